// Runs a program on a pseudo-terminal and reads its screen through libvterm, for the
// end-to-end tests: send keys and mouse bytes, wait (always with a deadline) for a text
// on a row, read a cell's colours, resize, signal. The child is killed on destruction.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace trq::testing {

using namespace std::chrono_literals;

/// Colours of a cell as terminal palette indices (0-255); -1 is the terminal's default.
struct CellColors {
    int fg = -1, bg = -1;
    bool bold = false;
};

/// How the child ended.
struct ExitStatus {
    bool exited = false;   // by exit(): `code`; otherwise killed by `signal`
    int code = 0;
    int signal = 0;
};

/// Modes the program set on the terminal, as the terminal saw them.
struct TerminalModes {
    std::string title;
    bool alt_screen = false;
    bool cursor_visible = true;
    int cursor_shape = 1;   // 1 block, 2 underline, 3 bar
    int mouse = 0;          // 0 none, 1 clicks, 2 drags, 3 moves
};

class PtySession {
public:
    struct Options {
        std::vector<std::string> argv;   // argv[0] is the program's path
        int rows = 25, cols = 80;
        std::string term = "xterm-256color";
        std::vector<std::string> env;    // extra "NAME=value"
        std::filesystem::path cwd;       // empty: the current directory
    };

    explicit PtySession(const Options& options);
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    void send(std::string_view bytes);
    /// Reads what the program wrote, waiting at most `timeout` for something to come.
    void pump(std::chrono::milliseconds timeout);
    /// Pumps until `done` holds; false when the deadline passed first.
    bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s);
    /// Whether `utf8` appears on the row (0-based) before the deadline.
    bool wait_for_text(int row, std::string_view utf8, std::chrono::milliseconds timeout = 10s);
    /// Whether `utf8` appears anywhere on the screen before the deadline.
    bool wait_for_screen(std::string_view utf8, std::chrono::milliseconds timeout = 10s);
    /// The child's end, waiting at most `timeout`; nothing when it still runs.
    std::optional<ExitStatus> wait_exit(std::chrono::milliseconds timeout = 10s);

    /// A row as UTF-8, blanks included, as wide as the terminal.
    [[nodiscard]] std::string row_text(int row) const;
    [[nodiscard]] CellColors colors(int row, int col) const;
    [[nodiscard]] const TerminalModes& modes() const { return modes_; }
    /// Row and column (0-based) of the terminal's cursor.
    [[nodiscard]] std::pair<int, int> cursor() const;
    /// Every row, numbered, for failure messages.
    [[nodiscard]] std::string screen_text() const;

    void resize(int rows, int cols);
    void signal(int sig);
    [[nodiscard]] pid_t pid() const { return pid_; }

private:
    void feed(const char* bytes, std::size_t n);
    void reap(int status);

    pid_t pid_ = -1;
    int master_ = -1;
    bool eof_ = false;
    std::optional<ExitStatus> exit_;
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    int rows_, cols_;
    TerminalModes modes_;

    friend struct PtySessionCallbacks;
};

/// Terminal bytes of keys as xterm sends them.
namespace keys {
inline constexpr std::string_view Esc = "\x1b", Enter = "\r", Tab = "\t", Backspace = "\x7f";
inline constexpr std::string_view Up = "\x1b[A", Down = "\x1b[B", Right = "\x1b[C", Left = "\x1b[D";
inline constexpr std::string_view Home = "\x1b[H", End = "\x1b[F", PgUp = "\x1b[5~", PgDn = "\x1b[6~";
inline constexpr std::string_view Ins = "\x1b[2~", Del = "\x1b[3~", ShiftTab = "\x1b[Z", CtrlU = "\x15";
inline constexpr std::string_view F1 = "\x1bOP", F2 = "\x1bOQ", F3 = "\x1bOR", F4 = "\x1bOS", F5 = "\x1b[15~",
                                  F6 = "\x1b[17~", F7 = "\x1b[18~", F8 = "\x1b[19~", F9 = "\x1b[20~",
                                  F10 = "\x1b[21~";
inline constexpr std::string_view ShiftF2 = "\x1b[1;2Q", ShiftF3 = "\x1b[1;2R", ShiftF4 = "\x1b[1;2S";
}  // namespace keys

/// A left press and its release at a 0-based cell, in the SGR form (the X10 form with
/// `x10`).
[[nodiscard]] std::string mouse_click(int row, int col, bool x10 = false);

}  // namespace trq::testing
