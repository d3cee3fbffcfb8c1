// A whole Program for the index-table screens and reports: the memory console with the
// screen kept at every key it read, TABELASB built from an IndexTable in work area 1,
// TAB_EXCL in area 5 and the worksheet tables in areas 2 and 3, a `temp` folder, and the
// report file read back as its lines.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "indices/index_table.h"
#include "platform/console/console.h"
#include "platform/console/memory_backend.h"
#include "platform/dbf/tables.h"
#include "platform/os/env.h"
#include "shared/program.h"
#include "support/recording_launcher.h"
#include "support/temp_dir.h"

namespace trq::testing {

/// A named key as the script gives it.
inline platform::Event key(platform::Key k) { return platform::Event::of(k); }
/// A pause longer than every timed notice of the index screens.
inline constexpr platform::Pause kNoticeOver{std::chrono::seconds(2)};

/// The memory backend, keeping the screen as it was shown when each event was read and
/// every screen it presented.
class SnapshotBackend final : public platform::ConsoleBackend {
public:
    explicit SnapshotBackend(platform::ManualClock& clock) : inner(clock) {}
    void present(const platform::Screen& screen, int row, int col, platform::CursorShape shape) override {
        last_ = screen;
        presented.push_back(screen);
        inner.present(screen, row, col, shape);
    }
    std::optional<platform::Event> poll(std::optional<std::chrono::milliseconds> timeout) override {
        auto e = inner.poll(timeout);
        if (e) at_event.push_back(last_);
        return e;
    }
    void set_title(std::string_view utf8) override { inner.set_title(utf8); }

    platform::MemoryBackend inner;
    std::vector<platform::Screen> at_event;    // the screen the user saw when typing event i
    std::vector<platform::Screen> presented;   // every screen shown

private:
    platform::Screen last_;
};

/// One record of a worksheet: due date, update date.
struct WorksheetRecord {
    std::string due, updated;
};

struct BrowseProgram {
    BrowseProgram();

    TempDir dir;
    platform::ManualClock clock{platform::Date::parse("21.12.2026")};
    SnapshotBackend backend{clock};
    platform::Console con{backend, clock};
    platform::Tables db{clock};
    Publics pub;
    RecordingLauncher launcher;
    platform::Env env{dir.path(), clock, platform::EnvServices{&launcher, nullptr, nullptr}};
    Program prg{con, db, pub, env};

    void keys(std::initializer_list<platform::MemoryBackend::Step> steps) { backend.inner.script(steps); }
    void type(std::string_view utf8) { backend.inner.type(utf8); }

    /// TABELASB from `rows` (every column of the program's layout) in area 1 with
    /// ANOMES_C, an empty TAB_EXCL in area 5 and empty PLAN_ESP and PLAN_GER in areas 2
    /// and 3; area 1 selected on its first record.
    platform::Table& open_tables(const indices::IndexTable& rows);
    /// A worksheet header (number, index code, parties) and its records.
    void add_worksheet(std::string_view planilha, char code, const std::vector<WorksheetRecord>& records);

    /// The months of area 1 as the engine reads them now (deleted months left out).
    [[nodiscard]] std::vector<std::string> months_in_table();

    /// Text of a row of a screen as UTF-8.
    [[nodiscard]] static std::string row_of(const platform::Screen& s, int r) { return platform::row_text(s, r); }
    [[nodiscard]] static std::string text_of(const platform::Screen& s, int r, int c, int len) {
        return platform::text_at(s, r, c, len);
    }
    /// True when some presented screen showed `utf8`.
    [[nodiscard]] bool showed(std::string_view utf8) const;
    /// Screen rows as shown when event i was read.
    [[nodiscard]] const platform::Screen& at(std::size_t i) const { return backend.at_event.at(i); }

    /// The report file `ARQ` as its bytes, and split into lines at CR LF.
    [[nodiscard]] std::string report_bytes() const;
    [[nodiscard]] std::vector<std::string> report_lines() const;
    [[nodiscard]] std::filesystem::path report_path() const;
};

/// `count` consecutive empty months from `first`.
[[nodiscard]] indices::IndexTable month_range(platform::Month first, int count);

}  // namespace trq::testing
