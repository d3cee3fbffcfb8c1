// Starting other programs: a document or address handed to the application the desktop
// associates with it (xdg-open), and the calculator. Nothing goes through a shell, and
// the program never waits for what it starts.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace trq::platform {

/// What Env holds; tests put a recorder in its place so nothing is really started.
class Launcher {
public:
    virtual ~Launcher() = default;
    /// Opens an absolute file path or an address ("https://...", "mailto:...") with its
    /// associated application. An error when it could not be started; what the
    /// application then does is not followed.
    virtual std::error_code open(const std::string& target) = 0;
    /// Starts a program (a full path, as find_calculator() gives) with no arguments.
    virtual std::error_code start(const std::filesystem::path& program) = 0;
};

/// The real launcher: posix_spawnp of `opener` (xdg-open) with the target as its one
/// argument; standard streams on /dev/null, a session of its own (so the terminal's
/// signals and hang-up do not reach it), default signal handling, our descriptors not
/// inherited.
///
/// Children are reaped without blocking: every started process is remembered and
/// waitpid(pid, WNOHANG) collects the ones that have ended at every later start, at
/// reap() and at destruction. A SIGCHLD handler (or SIGCHLD ignored) would act on every
/// child of the process, including ones other code waits for; this way only our own are
/// touched. xdg-open ends as soon as it has handed over, so at most a few ended children
/// wait between two starts.
class SpawnLauncher final : public Launcher {
public:
    explicit SpawnLauncher(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
    ~SpawnLauncher() override { reap(); }
    SpawnLauncher(const SpawnLauncher&) = delete;
    SpawnLauncher& operator=(const SpawnLauncher&) = delete;

    /// A target that is neither absolute nor an address is refused (invalid_argument):
    /// a relative name would depend on the current directory and one starting with "-"
    /// would read as an option.
    std::error_code open(const std::string& target) override;
    std::error_code start(const std::filesystem::path& program) override;

    /// Collects the children that have ended; never blocks.
    void reap();
    /// Children started and not yet collected.
    [[nodiscard]] std::size_t pending() const { return children_.size(); }

private:
    std::error_code spawn(const std::string& file, const std::vector<std::string>& args);

    std::string opener_;
    std::vector<pid_t> children_;
};

/// True for "scheme:..." with a scheme of two or more letters (so "C:\x" is no address).
[[nodiscard]] bool is_address(std::string_view target);

/// What to hand to Launcher::open for a name as the program writes it: an address as it
/// is, otherwise the absolute path under the program directory (see paths.h).
[[nodiscard]] std::string shell_target(const std::filesystem::path& program_dir, std::string_view name);

/// The first executable regular file called `name` in the directories of `path_var`
/// (a PATH value); empty components are skipped, not taken as the current directory.
[[nodiscard]] std::optional<std::filesystem::path> find_on_path(std::string_view name, std::string_view path_var);

/// The calculator of F8: the first of gnome-calculator, kcalc, galculator,
/// qalculate-gtk and xcalc found on `path_var`.
[[nodiscard]] std::optional<std::filesystem::path> find_calculator(std::string_view path_var);

}  // namespace trq::platform
