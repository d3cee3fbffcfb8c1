/*
 * Checks how targets are handed to xdg-open and how a calculator is looked for. Several tests put
 * a fake xdg-open first on PATH; it records its start in files, the test waits for the last of
 * them and then compares the records. ScopedEnvVar and ScopedCwd restore process-wide state, so a
 * failed ASSERT does not carry over into the next test. is_address, shell_target and
 * find_calculator are checked over case tables.
 */
#include "platform/os/launcher.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "platform/os/instance_lock.h"
#include "platform/os/printer_route.h"
#include "support/temp_dir.h"

namespace trq::platform {
namespace {

namespace fs = std::filesystem;
using trq::testing::read_file;
using trq::testing::TempDir;
using trq::testing::write_file;

/// Sets an environment variable for the length of a test.
class ScopedEnvVar {
public:
    ScopedEnvVar(const char* name, const std::string& value) : name_(name) {
        // The old value is copied, since setenv may invalidate the pointer from getenv. old_ stays
        // empty for a variable that was not set, and the destructor then unsets it instead of
        // leaving an empty one.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvVar() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    ScopedEnvVar(const ScopedEnvVar&) = delete;
    ScopedEnvVar& operator=(const ScopedEnvVar&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

/// Changes the current directory for the length of a test.
class ScopedCwd {
public:
    // old_ is read in the initializer list, before the body changes the directory.
    explicit ScopedCwd(const fs::path& p) : old_(fs::current_path()) { fs::current_path(p); }
    ~ScopedCwd() { fs::current_path(old_); }
    ScopedCwd(const ScopedCwd&) = delete;
    ScopedCwd& operator=(const ScopedCwd&) = delete;

private:
    fs::path old_;
};

void make_executable(const fs::path& p, const std::string& script) {
    write_file(p, script);
    fs::permissions(p, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

/// A stand-in for xdg-open that writes down how it was started: its arguments (NUL
/// separated), where its standard streams lead, every descriptor it inherited, and its
/// process and session ids. "done" appears last, all at once.
void install_fake_opener(const fs::path& bin, const fs::path& rec) {
    // Each argument ends in NUL, so blanks inside it cannot be mistaken for a boundary. The set
    // line must come after the arguments are recorded, because it replaces them with the fields of
    // /proc/PID/stat, of which 1 is the process id and 6 the session id. The path of rec goes
    // between single quotes, so it must contain none.
    make_executable(bin / "xdg-open",
                    "#!/bin/sh\n"
                    "r='" + rec.string() + "'\n"
                    "printf '%s\\n' \"$#\" > \"$r/argc\"\n"
                    "printf '%s\\0' \"$@\" > \"$r/argv\"\n"
                    "s0=$(readlink /proc/$$/fd/0); s1=$(readlink /proc/$$/fd/1); s2=$(readlink /proc/$$/fd/2)\n"
                    "printf '%s\\n' \"$s0\" \"$s1\" \"$s2\" > \"$r/std\"\n"
                    "for f in /proc/$$/fd/*; do readlink \"$f\"; done > \"$r/fds\"\n"
                    "set -- $(cat /proc/$$/stat)\n"
                    "echo \"$1 $6\" > \"$r/sid\"\n"
                    "echo ok > \"$r/done.tmp\" && mv \"$r/done.tmp\" \"$r/done\"\n");
}

bool wait_for(const fs::path& p, std::chrono::seconds deadline = std::chrono::seconds(10)) {
    // steady_clock does not jump when the wall clock is set. After the deadline the result is
    // false, so a child that does not start fails the test instead of hanging it.
    auto end = std::chrono::steady_clock::now() + deadline;
    while (!fs::exists(p)) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(SpawnLauncher, HandsThePathOverAsOneArgumentAndNothingElseRuns) {
    TempDir t;
    fs::create_directories(t / "bin");
    fs::create_directories(t / "rec");
    fs::create_directories(t / "TRQ" / "temp");
    install_fake_opener(t / "bin", t / "rec");
    // The fake comes before a real xdg-open, while the system directories stay for readlink, cat
    // and mv in its script.
    ScopedEnvVar path("PATH", (t / "bin").string() + ":/usr/bin:/bin");
    ScopedCwd cwd(t / "TRQ");   // where an injected "touch" would leave its file

    // Quotes, blanks, a semicolon, both forms of command substitution and & would each mean
    // something to a shell. As part of a file name they have to arrive unchanged.
    const std::string name = "-x \"a b\" 'c'; touch PWNED $(touch PWNED2) `touch PWNED3` &.rtf";
    const fs::path doc = t / "TRQ" / "temp" / name;
    write_file(doc, "{}");
    // The lock and the route each keep a file open, TRQ.LCK and impr.txt; the opener's list of
    // descriptors is searched for both names below.
    InstanceLock lock;
    ASSERT_EQ(lock.acquire(t / "TRQ"), LockResult::Acquired);
    PrinterRoute route(t / "TRQ");
    route.route("impr.txt");

    SpawnLauncher launcher;
    ASSERT_FALSE(launcher.open(doc.string()));
    ASSERT_TRUE(wait_for(t / "rec" / "done"));

    EXPECT_EQ(read_file(t / "rec" / "argc"), "1\n");
    EXPECT_EQ(read_file(t / "rec" / "argv"), doc.string() + '\0');
    EXPECT_EQ(read_file(t / "rec" / "std"), "/dev/null\n/dev/null\n/dev/null\n");
    std::string fds = read_file(t / "rec" / "fds");
    EXPECT_EQ(fds.find("TRQ.LCK"), std::string::npos) << fds;
    EXPECT_EQ(fds.find("impr.txt"), std::string::npos) << fds;
    std::string ids = read_file(t / "rec" / "sid");
    std::string pid = ids.substr(0, ids.find(' '));
    // A session leader's session id equals its process id, so the record reads like "4321 4321".
    EXPECT_EQ(ids, pid + " " + pid + "\n") << "the opener leads a session of its own";
    for (const char* p : {"PWNED", "PWNED2", "PWNED3"}) EXPECT_FALSE(fs::exists(t / "TRQ" / p)) << p;

    // The ended opener is collected without anyone waiting on it.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The file done can appear before the script has exited, so reap() is repeated until pending()
    // falls to 0 or ten seconds pass.
    while (launcher.pending() > 0 && std::chrono::steady_clock::now() < end) {
        launcher.reap();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(launcher.pending(), 0u);
}

TEST(SpawnLauncher, PassesAnAddressUnchanged) {
    TempDir t;
    fs::create_directories(t / "bin");
    fs::create_directories(t / "rec");
    install_fake_opener(t / "bin", t / "rec");
    ScopedEnvVar path("PATH", (t / "bin").string() + ":/usr/bin:/bin");
    const std::string url = "https://example.com/tabela?a=1&b=2;c";
    SpawnLauncher launcher;
    ASSERT_FALSE(launcher.open(url));
    ASSERT_TRUE(wait_for(t / "rec" / "done"));
    EXPECT_EQ(read_file(t / "rec" / "argv"), url + '\0');
}

TEST(SpawnLauncher, RefusesTargetsThatAreNeitherAbsoluteNorAddresses) {
    TempDir t;
    fs::create_directories(t / "bin");
    fs::create_directories(t / "rec");
    install_fake_opener(t / "bin", t / "rec");
    ScopedEnvVar path("PATH", (t / "bin").string());
    SpawnLauncher launcher;
    // A path with a drive letter is refused as well, since a single letter before the colon is no
    // scheme. No child may be pending afterwards, and the fake must have recorded nothing.
    for (const char* target : {"", "temp/A0001-25.RTF", "-x", "--help", "temp\\a.rtf", "C:\\TRQ\\a.rtf"}) {
        EXPECT_EQ(launcher.open(target), std::errc::invalid_argument) << target;
    }
    EXPECT_EQ(launcher.pending(), 0u);
    EXPECT_TRUE(fs::is_empty(t / "rec"));
}

TEST(SpawnLauncher, ReportsAFailureToStart) {
    TempDir t;
    fs::create_directories(t / "empty");
    ScopedEnvVar path("PATH", (t / "empty").string());
    SpawnLauncher launcher;
    EXPECT_EQ(launcher.open("/tmp/x.rtf"), std::errc::no_such_file_or_directory);
    EXPECT_EQ(launcher.start(t / "empty" / "gnome-calculator"), std::errc::no_such_file_or_directory);
    write_file(t / "empty" / "notexec", "#!/bin/sh\n");
    // The file exists without execute permission, which gives another error than a missing one.
    EXPECT_EQ(launcher.start(t / "empty" / "notexec"), std::errc::permission_denied);
    EXPECT_EQ(launcher.pending(), 0u);
}

TEST(SpawnLauncher, StartsAProgramWithNoArguments) {
    TempDir t;
    // The count goes to argc.tmp and is then renamed, so wait_for does not see argc half written.
    make_executable(t / "calc", "#!/bin/sh\necho \"$#\" > '" + (t / "argc.tmp").string() + "' && mv '" +
                                    (t / "argc.tmp").string() + "' '" + (t / "argc").string() + "'\n");
    SpawnLauncher launcher;
    ASSERT_FALSE(launcher.start(t / "calc"));
    ASSERT_TRUE(wait_for(t / "argc"));
    EXPECT_EQ(read_file(t / "argc"), "0\n");
}

TEST(Launcher, XdgOpenIsInstalled) {
    const char* path = std::getenv("PATH");
    // Depends on the machine: it looks for the real xdg-open, on a default path if PATH is unset.
    EXPECT_TRUE(find_on_path("xdg-open", path ? path : "/usr/bin:/bin")) << "package xdg-utils";
}

TEST(IsAddress, NeedsASchemeOfTwoOrMoreCharacters) {
    struct Case {
        const char* target;
        bool address;
    };
    // A scheme starts with a letter, may hold + and has no blank. One character is too few, which
    // keeps C:\TRQ\a.rtf a path.
    const Case cases[] = {
        {"https://www.example.com.br/", true}, {"http://x", true},  {"mailto:suporte@example.com", true},
        {"svn+ssh://host/x", true},            {"C:\\TRQ\\a.rtf", false}, {"/home/u/TRQ/a.rtf", false},
        {"temp\\a.rtf", false},                {"1http://x", false}, {"ht tp://x", false},
        {"", false},                           {":x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_address(c.target), c.address) << c.target;
}

TEST(ShellTarget, AddressesStayAndNamesBecomeAbsolutePaths) {
    TempDir t;
    fs::create_directories(t / "TEMP");
    fs::create_directories(t / "ajuda");
    write_file(t / "ajuda" / "manual.htm", "");
    struct Case {
        const char* name;
        std::string expected;
    };
    // temp finds the existing TEMP, and B0012-25.RTF, which does not exist, keeps the spelling
    // given. MANUAL.HTM takes the spelling found on disk.
    const Case cases[] = {
        {"temp\\B0012-25.RTF", (t / "TEMP" / "B0012-25.RTF").string()},
        {"AJUDA\\MANUAL.HTM", (t / "ajuda" / "manual.htm").string()},
        {"https://www.example.com/atualiza", "https://www.example.com/atualiza"},
    };
    for (const auto& c : cases) EXPECT_EQ(shell_target(t.path(), c.name), c.expected) << c.name;
}

TEST(FindCalculator, TakesTheFirstOfTheListFoundOnPath) {
    TempDir t;
    for (const char* d : {"a", "b", "c", "d"}) fs::create_directories(t / d);
    make_executable(t / "b" / "xcalc", "#!/bin/sh\n");
    write_file(t / "b" / "kcalc", "not executable");
    fs::create_directories(t / "b" / "gnome-calculator");   // a directory, not a program
    make_executable(t / "c" / "galculator", "#!/bin/sh\n");
    make_executable(t / "d" / "qalculate-gtk", "#!/bin/sh\n");
    const std::string a = (t / "a").string(), b = (t / "b").string(), c = (t / "c").string(),
                      d = (t / "d").string();
    struct Case {
        std::string path;
        std::optional<fs::path> expected;
    };
    // In b the kcalc without execute permission and the directory gnome-calculator are passed
    // over, which leaves xcalc. The empty entry between d and b is no obstacle, and no match gives
    // nullopt.
    const Case cases[] = {
        {a + ":" + b + ":" + c, t / "c" / "galculator"},   // earlier in the list beats earlier on PATH
        {a + ":" + b, t / "b" / "xcalc"},
        {d + "::" + b, t / "d" / "qalculate-gtk"},
        {a, std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& k : cases) EXPECT_EQ(find_calculator(k.path), k.expected) << k.path;
}

}  // namespace
}  // namespace trq::platform
