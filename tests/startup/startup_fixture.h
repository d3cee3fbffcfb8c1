// A whole Program for the start-up's screen tests, as ProgramFixture, with machine probes
// that the test answers: network filesystem, read-only files, operating system, memory,
// calculator.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "platform/os/probes.h"
#include "support/program_fixture.h"

namespace trq::testing {

// Answers the machine probes from public fields that a test may set at any time before it runs a
// routine. The network answer ignores the path asked about, while the read-only answer needs a
// path equal to one in the set, which is not normalised.
class FakeProbes final : public platform::SystemProbes {
public:
    [[nodiscard]] std::filesystem::path executable() const override { return exe; }
    [[nodiscard]] std::filesystem::path current_dir() const override { return cwd; }
    [[nodiscard]] bool is_network_path(const std::filesystem::path&) const override { return network; }
    [[nodiscard]] bool is_read_only(const std::filesystem::path& p) const override { return read_only.count(p) != 0; }
    [[nodiscard]] std::string os_description() const override { return os; }
    [[nodiscard]] std::optional<std::uint64_t> available_memory() const override { return memory; }
    [[nodiscard]] std::optional<std::filesystem::path> calculator() const override { return calc; }

    std::filesystem::path exe, cwd;
    bool network = false;
    std::set<std::filesystem::path> read_only;
    std::string os = "Debian GNU/Linux 12 (bookworm) - Linux 6.1.0 x86_64";
    std::optional<std::uint64_t> memory;
    std::optional<std::filesystem::path> calc;
};

struct StartupFixture {
    // The order of the members matters: each is built from those above it, and they are destroyed
    // in reverse. Env takes the addresses of the launcher and the probes, and prg comes last
    // because it refers to con, db, pub and env.
    TempDir dir;
    platform::ManualClock clock{platform::Date::parse("21.12.2026")};
    platform::MemoryBackend backend{clock};
    platform::Console con{backend, clock};
    platform::Tables db{clock};
    Publics pub;
    RecordingLauncher launcher;
    FakeProbes probes;
    platform::Env env{dir.path(), clock, platform::EnvServices{&launcher, &probes, nullptr}};
    Program prg{con, db, pub, env};

    StartupFixture() = default;
    // Not copyable, since the members are tied to one another by reference and address.
    StartupFixture(const StartupFixture&) = delete;
    StartupFixture& operator=(const StartupFixture&) = delete;
    // Runs while the backend still exists, so every test with this fixture also fails if UTF-8
    // reached the screen unconverted.
    ~StartupFixture() {
        if (const auto& slip = backend.utf8_slip()) ADD_FAILURE() << "UTF-8 text on the screen, " << *slip;
    }

    [[nodiscard]] std::string row(int r) const { return platform::row_text(con.screen(), r); }
    [[nodiscard]] std::string at(int r, int c, int len) const { return platform::text_at(con.screen(), r, c, len); }
    void keys(std::initializer_list<platform::MemoryBackend::Step> steps) { backend.script(steps); }
};

}  // namespace trq::testing
