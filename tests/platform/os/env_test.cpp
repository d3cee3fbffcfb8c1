/*
 * Checks which services an Env hands out. Given a directory and a clock alone it supplies a
 * SpawnLauncher, LinuxProbes and a printer of its own; pointers in a third argument take the place
 * of these one by one. Addresses are compared, because Env has to refer to the caller's objects
 * and not to copies, so those objects must outlive it.
 */
#include "platform/os/env.h"

#include <gtest/gtest.h>

#include "support/recording_launcher.h"
#include "support/temp_dir.h"

namespace trq::platform {
namespace {

using trq::testing::RecordingLauncher;
using trq::testing::TempDir;

// Answers without looking at the machine. is_network_path says true for every path, which the
// second test reads back through env.probes.
class FixedProbes final : public SystemProbes {
public:
    std::filesystem::path executable() const override { return "/opt/TRQ/trq"; }
    std::filesystem::path current_dir() const override { return "/opt/TRQ"; }
    bool is_network_path(const std::filesystem::path&) const override { return true; }
    bool is_read_only(const std::filesystem::path&) const override { return false; }
    std::string os_description() const override { return "Linux"; }
    std::optional<std::uint64_t> available_memory() const override { return 1024; }
    std::optional<std::filesystem::path> calculator() const override { return std::nullopt; }
};

TEST(Env, BuildsTheRealServicesOverItsDirectory) {
    TempDir t;
    ManualClock clock(Date::from_ymd(2025, 8, 12));
    Env env(t.path(), clock);
    EXPECT_EQ(env.dir, t.path());
    EXPECT_EQ(&env.clock, &clock);
    // A dynamic_cast of a pointer gives null for another type, so a wrong service fails the
    // expectation instead of throwing.
    EXPECT_NE(dynamic_cast<SpawnLauncher*>(&env.launcher), nullptr);
    EXPECT_NE(dynamic_cast<LinuxProbes*>(&env.probes), nullptr);
    EXPECT_FALSE(env.printer.route_default());
    EXPECT_TRUE(std::filesystem::exists(t / "impr.txt"));
    EXPECT_EQ(env.lock.acquire(env.dir), LockResult::Acquired);
}

TEST(Env, TakesTheServicesATestGives) {
    TempDir t;
    ManualClock clock(Date::from_ymd(2025, 8, 12));
    RecordingLauncher launcher;
    FixedProbes probes;
    PrinterRoute printer(t.path(), "outro.txt");
    Env env(t.path(), clock, {&launcher, &probes, &printer});
    EXPECT_EQ(&env.launcher, &launcher);
    EXPECT_EQ(&env.probes, &probes);
    EXPECT_EQ(&env.printer, &printer);
    EXPECT_FALSE(env.launcher.open("/opt/TRQ/temp/A0001-25.RTF"));
    EXPECT_EQ(launcher.opened, std::vector<std::string>{"/opt/TRQ/temp/A0001-25.RTF"});
    EXPECT_TRUE(env.probes.is_network_path(env.dir));

    // Only the launcher is named, so the probes fall back to LinuxProbes as in the first test.
    Env partly(t.path(), clock, {.launcher = &launcher});
    EXPECT_EQ(&partly.launcher, &launcher);
    EXPECT_NE(dynamic_cast<LinuxProbes*>(&partly.probes), nullptr);
}

}  // namespace
}  // namespace trq::platform
