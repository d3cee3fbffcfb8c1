// A whole Program for the exclusive-table screens: the memory console on a fixed today
// (21.12.2026) with every screen kept, a fixture index table in work area 1, TAB_EXCL in
// area 5 and the worksheet tables in areas 2 and 3, all DBF files in a temporary folder.
#pragma once

#include <array>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "indices/index_table.h"
#include "platform/console/console.h"
#include "platform/console/memory_backend.h"
#include "platform/dbf/tables.h"
#include "platform/os/env.h"
#include "shared/program.h"
#include "support/recording_launcher.h"
#include "support/screen_recorder.h"
#include "support/temp_dir.h"
#include <gtest/gtest.h>

namespace trq::testing {

using platform::Month;

/// A pause longer than every timed notice, so the notice ends by itself.
inline constexpr platform::Pause kNoticeOver{std::chrono::seconds(2)};
inline platform::Event key(platform::Key k) { return platform::Event::of(k); }
inline platform::Event ch(char c) { return platform::Event::character(static_cast<unsigned char>(c)); }

/// One table's fields in one record.
struct Cell {
    double var = 0.0, ind = 0.0;
    std::string des;
    friend bool operator==(const Cell&, const Cell&) = default;
    friend void PrintTo(const Cell& c, std::ostream* os) { *os << "{" << c.var << ", " << c.ind << ", \"" << c.des << "\"}"; }
};
/// One record of TAB_EXCL.
struct ExclRow {
    Month month;
    std::array<Cell, 4> t{};
    bool deleted = false;
};

/// The fixture index table, months 01/1986 to 12/2026 (i = months since 01/1986):
///  - IGP-DI: MENS_IGP = 0,1 + 0,05 (i mod 7) up to the month before `igp_last`; INDICE2
///    1000 + i before 06/1994, then from 2.750.000 at 06/1994 chained by MENS_IGP with 4
///    decimals (divided by 2750 on leaving 06/1994) up to `igp_last`;
///  - TR: MENS_TR 0,05 before 2024 and 0 from 2024, BTN_TR = 1 + 0,001 i, to 11/2026;
///  - minimum wage: IND_SM = 1000 + i to 12/2026, VAR_SM 0,1 to 11/2026;
///  - TBF from 01/1995: VAR_TBF 0,5, IND_TBF = 1 + 0,001 i, to 11/2026;
///  - VAR_TAASP 1,5 and JAM_3 = JAM_6 = 2 every month to 11/2026.
[[nodiscard]] indices::IndexTable official_fixture(Month igp_last = Month(2026, 9));

struct ExclProgram {
    explicit ExclProgram(const indices::IndexTable& official, const std::vector<ExclRow>& rows = {});
    ExclProgram(const ExclProgram&) = delete;
    ExclProgram& operator=(const ExclProgram&) = delete;
    // Every screen shown was CP850: a UTF-8 text drawn without its conversion fails.
    ~ExclProgram() {
        if (const auto& slip = inner.utf8_slip()) ADD_FAILURE() << "UTF-8 text on the screen, " << *slip;
    }

    TempDir dir;
    platform::ManualClock clock{platform::Date::parse("21.12.2026")};
    platform::MemoryBackend inner{clock};
    ScreenRecorder tape{inner};
    platform::Console con{tape, clock};
    platform::Tables db{clock};
    Publics pub;
    RecordingLauncher launcher;
    platform::Env env{dir.path(), clock, platform::EnvServices{&launcher, nullptr, nullptr}};
    Program prg{con, db, pub, env};

    void keys(std::initializer_list<platform::MemoryBackend::Step> steps) { inner.script(steps); }
    /// Runs a routine; a script that runs dry fails the test with the screen it stopped on,
    /// and a script not used up fails it too.
    void run(void (*routine)(Program&));
    /// Types a UTF-8 text; each '\r' in it is the Enter key.
    void type(std::string_view utf8);
    void enters(int n);
    /// A worksheet header with its index code.
    void add_header(std::string_view planilha, char code);

    /// TAB_EXCL's records as the engine reads them now (deleted ones left out).
    [[nodiscard]] std::vector<ExclRow> rows();
    /// Table n's cell of month m (a default cell when the month is missing).
    [[nodiscard]] Cell cell(int n, Month m);
    [[nodiscard]] bool has_month(Month m);
    /// TAB_EXCL.DBF as bytes, after a commit.
    [[nodiscard]] std::string file_bytes();
};

}  // namespace trq::testing
