// Whole runs of the program on the memory console: a Program over a given directory, a
// script of keys, and MAIN from its start to its end. Every screen the program showed is
// kept, F10 (bound by the rig) grabs the screen and the help context inside any wait
// state, and the run reports how the program ended.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/memory_backend.h"
#include "platform/dbf/tables.h"
#include "platform/os/env.h"
#include "shared/program.h"
#include "startup/startup.h"
#include "support/recording_launcher.h"

namespace trq::testing {

using Step = platform::MemoryBackend::Step;

/// The memory backend with every presented screen kept.
class TapeBackend final : public platform::ConsoleBackend {
public:
    explicit TapeBackend(platform::MemoryBackend& inner) : inner_(inner) {}
    void present(const platform::Screen& screen, int row, int col, platform::CursorShape shape) override {
        inner_.present(screen, row, col, shape);
        frames.push_back(screen);
    }
    std::optional<platform::Event> poll(std::optional<std::chrono::milliseconds> timeout) override {
        return inner_.poll(timeout);
    }
    void set_title(std::string_view utf8) override { inner_.set_title(utf8); }

    /// Whether some screen shown had `utf8` on row `row` (-1: any row).
    [[nodiscard]] bool showed(std::string_view utf8, int row = -1) const;
    std::vector<platform::Screen> frames;

private:
    platform::MemoryBackend& inner_;
};

/// What F10 saw.
struct Grab {
    platform::Screen screen;
    std::string help_file, help_line, help_title;   // UTF-8
    std::string settings;                           // the settings record stored then
    [[nodiscard]] std::string row(int r) const { return platform::row_text(screen, r); }
    [[nodiscard]] std::string at(int r, int c, int len) const { return platform::text_at(screen, r, c, len); }
};

/// The keys of the pseudo-keyboard, and a pause long enough for every timed notice of
/// the start-up to end on its own.
namespace k {
inline const Step Esc = platform::Event::of(platform::Key::Esc);
inline const Step Enter = platform::Event::of(platform::Key::Enter);
inline const Step Down = platform::Event::of(platform::Key::Down);
inline const Step Grab = platform::Event::of(platform::Key::F10);
inline const Step Settle = platform::Pause{std::chrono::minutes(2)};
inline Step ch(char c) { return platform::Event::character(static_cast<unsigned char>(c)); }
inline Step click(int row, int col) { return platform::Event::click(row, col); }
}  // namespace k

struct RigOptions {
    platform::SystemProbes* probes = nullptr;   // null: this machine
    platform::Launcher* launcher = nullptr;     // null: the rig's recorder
};

/// MAIN on `p`, whose console reads `script`, with `keys` scripted first; nothing (and a
/// test failure) when the program waited for a key after the script ran dry, or ended
/// with keys left. Works with any Program over the memory console (ProgramFixture too).
std::optional<RunEnd> run_scenario(Program& p, platform::MemoryBackend& script, const std::vector<Step>& keys,
                                   const Routines& routines = Routines{});

/// One copy of the program over `dir`, on a manual clock at noon of 21.12.2026.
class Rig {
public:
    explicit Rig(std::filesystem::path dir, RigOptions options = {});
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;
    /// A UTF-8 text drawn on a screen of the run fails the test.
    ~Rig();

    /// MAIN with `keys`; nothing (and a test failure) when the program waited for a key
    /// after the script ran dry, or ended with keys left.
    std::optional<RunEnd> run(std::vector<Step> keys, const Routines& routines = Routines{});

    platform::ManualClock clock{platform::Date::parse("21.12.2026")};
    platform::MemoryBackend script{clock};
    TapeBackend tape{script};
    platform::Console con{tape, clock};
    platform::Tables db{clock};
    Publics pub;
    RecordingLauncher recorder;
    std::filesystem::path dir;
    platform::Env env;
    Program prg{con, db, pub, env};
    std::vector<Grab> grabs;

    /// The last screen shown, as text rows, for failure messages.
    [[nodiscard]] std::string screen_dump() const;
};

/// CP850 bytes of a UTF-8 text.
[[nodiscard]] std::string cp(std::string_view utf8);

}  // namespace trq::testing
