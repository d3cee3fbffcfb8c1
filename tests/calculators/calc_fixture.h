// A whole Program for the calculators: the memory console with every screen kept, a
// temporary program directory with its temp folder, and readers of what was written.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/console/console.h"
#include "platform/console/memory_backend.h"
#include "platform/dbf/tables.h"
#include "platform/os/env.h"
#include "shared/program.h"
#include "support/recording_launcher.h"
#include "support/screen_recorder.h"
#include "support/temp_dir.h"

namespace trq::testing {

struct CalcProgram {
    CalcProgram() {
        std::filesystem::create_directory(dir / "temp");
        pub.BRILHO = "";
    }
    TempDir dir;
    platform::ManualClock clock{platform::Date::parse("21.12.2026")};
    platform::MemoryBackend inner{clock};
    ScreenRecorder backend{inner};
    platform::Console con{backend, clock};
    platform::Tables db{clock};
    Publics pub;
    RecordingLauncher launcher;
    platform::Env env{dir.path(), clock, platform::EnvServices{&launcher, nullptr, nullptr}};
    Program prg{con, db, pub, env};

    /// Typed text (UTF-8), then Enter; a text ending in '!' fills its field's last
    /// decimal place, which moves on by itself, so no Enter follows it.
    void field(std::string_view text) {
        const bool full = !text.empty() && text.back() == '!';
        inner.type(full ? text.substr(0, text.size() - 1) : text);
        if (!full) inner.script(platform::Event::of(platform::Key::Enter));
    }
    void key(platform::Key k) { inner.script(platform::Event::of(k)); }
    void ch(char c) { inner.script(platform::Event::character(static_cast<unsigned char>(c))); }
    /// Lets a timed notice run out before the next key.
    void wait() { inner.script(platform::Pause{std::chrono::milliseconds(4000)}); }

    [[nodiscard]] std::string at(int r, int c, int len) const { return platform::text_at(con.screen(), r, c, len); }
    [[nodiscard]] std::string row(int r) const { return platform::row_text(con.screen(), r); }
    [[nodiscard]] std::string file(std::string_view name) const { return read_file(dir / "temp" / std::string(name)); }
    [[nodiscard]] bool exists(std::string_view name) const { return std::filesystem::exists(dir / "temp" / std::string(name)); }
};

/// pandoc's plain-text reading of a file (UTF-8).
inline std::string pandoc_plain(const std::filesystem::path& file, std::string_view from) {
    return run_command("pandoc -f " + std::string(from) + " -t plain --wrap=none '" + file.string() + "' 2>&1");
}

}  // namespace trq::testing
