/*
 * Starts other programs with posix_spawnp and works out what to hand them. shell_target turns a
 * name into an address or a path for open(), and find_calculator gives a path for start(). Both
 * starters go through spawn(), which prepares a SpawnSetup, starts the child and keeps its pid in
 * children_. reap() takes a pid off that list once the child has ended, and runs before each new
 * start so that ended children do not pile up.
 */
#include "platform/os/launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/os/paths.h"

extern char** environ;

namespace trq::platform {

namespace {

// The posix_spawn functions return the error number instead of setting errno.
std::error_code spawn_error(int rc) { return {rc, std::system_category()}; }

/// Spawn attributes and file actions, released on every path out.
class SpawnSetup {
public:
    SpawnSetup() {
        ok_ = posix_spawnattr_init(&attr_) == 0;
        // ok_ stands last so that this init runs even when the first one failed.
        ok_ = posix_spawn_file_actions_init(&actions_) == 0 && ok_;
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attr_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    /// Streams on /dev/null, own session, empty signal mask, default dispositions.
    int prepare() {
        if (!ok_) return ENOMEM;
        int rc = posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
        if (rc == 0) rc = posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0);
        if (rc == 0) rc = posix_spawn_file_actions_addopen(&actions_, 2, "/dev/null", O_WRONLY, 0);
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        if (rc == 0) rc = posix_spawnattr_setsigmask(&attr_, &none);
        if (rc == 0) rc = posix_spawnattr_setsigdefault(&attr_, &all);
        // The mask and the default set above take effect only when their flags are set here.
        short flags = POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        if (rc == 0) rc = posix_spawnattr_setflags(&attr_, flags);
        return rc;
    }
    const posix_spawnattr_t* attr() const { return &attr_; }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }

private:
    posix_spawnattr_t attr_{};
    posix_spawn_file_actions_t actions_{};
    bool ok_ = false;
};

bool is_executable_file(const std::filesystem::path& p) {
    struct stat st {};
    // One of the three execute bits is enough. The regular-file test matters because directories
    // usually carry execute bits too.
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0;
}

}  // namespace

std::error_code SpawnLauncher::open(const std::string& target) {
    if (target.empty() || (target.front() != '/' && !is_address(target)))
        return std::make_error_code(std::errc::invalid_argument);
    return spawn(opener_, {opener_, target});
}

std::error_code SpawnLauncher::start(const std::filesystem::path& program) {
    if (program.empty()) return std::make_error_code(std::errc::invalid_argument);
    return spawn(program.string(), {program.string()});
}

std::error_code SpawnLauncher::spawn(const std::string& file, const std::vector<std::string>& args) {
    reap();
    SpawnSetup setup;
    if (int rc = setup.prepare()) return spawn_error(rc);
    std::vector<char*> argv;
    // The argument list type wants char*, though the strings are not changed; args owns them and
    // outlives the call.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // glibc reports a program that cannot be executed (missing, not executable) as the
    // result of posix_spawnp itself, so a failure to start reaches the caller.
    int rc = posix_spawnp(&pid, file.c_str(), setup.actions(), setup.attr(), argv.data(), environ);
    if (rc != 0) return spawn_error(rc);
    children_.push_back(pid);
    return {};
}

void SpawnLauncher::reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 for a child still running, which stays in the list. An error such as
        // ECHILD leaves nothing to wait for, so the pid is dropped; after EINTR it stays for the
        // next round.
        return r == pid || (r < 0 && errno != EINTR);
    });
}

bool is_address(std::string_view target) {
    std::size_t colon = target.find(':');
    // In C:\x the colon is at index 1, so it is refused; in mailto:x it is at index 6.
    if (colon == std::string_view::npos || colon < 2) return false;
    if (!std::isalpha(static_cast<unsigned char>(target[0]))) return false;
    return std::all_of(target.begin(), target.begin() + static_cast<long>(colon), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || c == '+' || c == '-' || c == '.';
    });
}

std::string shell_target(const std::filesystem::path& program_dir, std::string_view name) {
    if (is_address(name)) return std::string(name);
    std::filesystem::path p = resolve_program_path(program_dir, name);
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(p, ec);
    // lexically_normal folds "." and ".." by text alone, without looking at the disk.
    return (ec ? p : abs).lexically_normal().string();
}

std::optional<std::filesystem::path> find_on_path(std::string_view name, std::string_view path_var) {
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    std::size_t start = 0;
    // The last component sets start to size + 1, which ends the loop. In /bin::/usr/bin the middle
    // component is empty and skipped.
    while (start <= path_var.size()) {
        std::size_t end = path_var.find(':', start);
        if (end == std::string_view::npos) end = path_var.size();
        std::string_view dir = path_var.substr(start, end - start);
        if (!dir.empty()) {
            std::filesystem::path candidate = std::filesystem::path(std::string(dir)) / std::string(name);
            if (is_executable_file(candidate)) return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> find_calculator(std::string_view path_var) {
    constexpr std::array<std::string_view, 5> kCalculators = {"gnome-calculator", "kcalc", "galculator",
                                                              "qalculate-gtk", "xcalc"};
    // The order is the preference: one name is sought in the whole of path_var before the next is
    // tried.
    for (std::string_view name : kCalculators)
        if (auto p = find_on_path(name, path_var)) return p;
    return std::nullopt;
}

}  // namespace trq::platform
