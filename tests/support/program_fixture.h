// A whole Program for screen tests: the memory console on a manual clock, empty work
// areas, default public variables, and a temporary program directory whose shell
// launcher records calls instead of opening anything.
#pragma once

#include <string_view>

#include "platform/console/console.h"
#include "platform/console/memory_backend.h"
#include "platform/dbf/tables.h"
#include "platform/os/env.h"
#include "shared/program.h"
#include "support/recording_launcher.h"
#include "support/screen_recorder.h"
#include <gtest/gtest.h>

#include <span>

#include "shared/work_tables.h"
#include "support/temp_dir.h"

namespace trq::testing {

struct ProgramFixture {
    TempDir dir;
    platform::ManualClock clock{platform::Date::parse("21.12.2026")};
    platform::MemoryBackend backend{clock};
    platform::Console con{backend, clock};
    platform::Tables db{clock};
    Publics pub;
    RecordingLauncher launcher;
    platform::Env env{dir.path(), clock, platform::EnvServices{&launcher, nullptr, nullptr}};
    Program prg{con, db, pub, env};

    ProgramFixture() = default;
    ProgramFixture(const ProgramFixture&) = delete;
    ProgramFixture& operator=(const ProgramFixture&) = delete;
    // Every screen a test showed was CP850: a UTF-8 text drawn without its conversion
    // fails the test that showed it.
    ~ProgramFixture() {
        if (const auto& slip = backend.utf8_slip()) ADD_FAILURE() << "UTF-8 text on the screen, " << *slip;
    }

    /// Row of the screen as UTF-8.
    [[nodiscard]] std::string row(int r) const { return platform::row_text(con.screen(), r); }
    [[nodiscard]] std::string at(int r, int c, int len) const { return platform::text_at(con.screen(), r, c, len); }
    void keys(std::initializer_list<platform::MemoryBackend::Step> steps) { backend.script(steps); }
    /// A table created empty from its layout in the program directory, open in `area`.
    platform::Table& create_table(int area, const char* file, const char* alias, std::span<const FieldLayout> layout) {
        platform::Table::create(dir / file, field_specs(layout), clock);
        return db.open(area, dir / file, alias);
    }
    void type(std::string_view utf8) { backend.type(utf8); }
};

// The fixture's Program drawn through a recorder that keeps every screen shown, so that
// notices that come and go can be checked after the run.
struct RecordedProgram {
    ProgramFixture f;
    ScreenRecorder rec{f.backend};
    platform::Console con{rec, f.clock};
    Program prg{con, f.db, f.pub, f.env};

    /// The screen as the program left it (UTF-8).
    [[nodiscard]] std::string row(int r) const { return platform::row_text(con.screen(), r); }
    [[nodiscard]] std::string at(int r, int c, int len) const { return platform::text_at(con.screen(), r, c, len); }
    [[nodiscard]] bool showed(std::string_view utf8) const { return rec.showed(utf8); }
};

}  // namespace trq::testing
