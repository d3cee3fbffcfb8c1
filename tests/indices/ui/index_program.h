// A whole Program for the index-table routines: the memory console with every screen it
// presented kept (so a test sees each notice and question the routine showed), TABELASB
// built from an IndexTable in work area 1 and an empty TAB_EXCL in area 5, as the
// start-up leaves them, and an independent reader of the table file (python3 dbfread).
#pragma once

#include <filesystem>
#include <map>
#include <span>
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
#include "startup/scratch_dir.h"
#include "support/temp_dir.h"
#include "support/index_fields.h"

namespace trq::testing {

/// The memory backend, keeping a copy of every screen presented.
class RecordingBackend final : public platform::ConsoleBackend {
public:
    explicit RecordingBackend(platform::ManualClock& clock) : inner(clock) {}

    void present(const platform::Screen& screen, int row, int col, platform::CursorShape shape) override {
        screens.push_back(screen);
        inner.present(screen, row, col, shape);
    }
    std::optional<platform::Event> poll(std::optional<std::chrono::milliseconds> timeout) override {
        return inner.poll(timeout);
    }
    void set_title(std::string_view utf8) override { inner.set_title(utf8); }

    platform::MemoryBackend inner;
    std::vector<platform::Screen> screens;
};

/// One month of the table file as stored: field name to its bytes, blanks trimmed.
using StoredMonth = std::map<std::string, std::string>;

struct IndexProgram {
    IndexProgram();

    ScratchDir dir;   // on a memory filesystem when there is one: the routines commit often
    platform::ManualClock clock{platform::Date::parse("21.12.2026")};
    RecordingBackend backend{clock};
    platform::Console con{backend, clock};
    platform::Tables db{clock};
    Publics pub;
    RecordingLauncher launcher;
    platform::Env env{dir.path(), clock, platform::EnvServices{&launcher, nullptr, nullptr}};
    Program prg{con, db, pub, env};

    void keys(std::initializer_list<platform::MemoryBackend::Step> steps) { backend.inner.script(steps); }
    void type(std::string_view utf8) { backend.inner.type(utf8); }
    void key(platform::Key k) { backend.inner.script(platform::Event::of(k)); }

    /// Creates TABELASB.DBF with `fields` (the program's layout when empty), fills it
    /// with `rows` and opens it in area 1 with the order ANOMES_C; area 5 gets an empty
    /// TAB_EXCL with ANOMES_B. Area 1 is left selected, on its first record.
    platform::Table& open_tables(const indices::IndexTable& rows, std::span<const platform::FieldDecl> fields = {});
    [[nodiscard]] std::filesystem::path table_path() const { return dir.path() / "TABELASB.DBF"; }
    /// Positions area 1 on a month.
    void go_to_month(platform::Month m);
    /// The months of the table in area 1, read through the engine (what the file holds
    /// once committed).
    [[nodiscard]] indices::IndexTable read_back();

    /// Every month of the file as python3 dbfread reads its bytes, by "yyyymm".
    [[nodiscard]] std::map<std::string, StoredMonth> read_with_python() const;
    /// The number a stored field holds (fails the test when it is no number).
    [[nodiscard]] static double number(const StoredMonth& month, const std::string& field);

    /// True when some presented screen had `utf8` on row `row` (any column).
    [[nodiscard]] bool showed(int row, std::string_view utf8) const;
    /// True when some presented screen had `utf8` on any row.
    [[nodiscard]] bool showed(std::string_view utf8) const;
    [[nodiscard]] std::string row(int r) const { return platform::row_text(con.screen(), r); }
    [[nodiscard]] std::string at(int r, int c, int len) const { return platform::text_at(con.screen(), r, c, len); }
};

/// Writes a table file of the months `rows` with `fields` (the program's layout when empty).
void write_index_table(const std::filesystem::path& file, const indices::IndexTable& rows, const platform::Clock& clock,
                       std::span<const platform::FieldDecl> fields = {});

}  // namespace trq::testing
