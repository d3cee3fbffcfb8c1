/*
 * Forks a program onto a pseudo-terminal and plays the terminal for it: bytes read from the master
 * side go through feed into libvterm, and the query methods read its screen and cursor. Output
 * moves only while pump runs, called by the waits and by send when the terminal is full, so a
 * query shows the screen as of the last pump. Two members steer the rest: eof_ says no more output
 * can come, and exit_ is set once the child has been reaped.
 */
#include "support/pty_session.h"

#include "platform/text/cp850.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace trq::testing {

namespace {

using Clock = std::chrono::steady_clock;

// The child's environment: ours, with the terminal type, a UTF-8 locale and the extras.
std::vector<std::string> child_environment(const PtySession::Options& o) {
    std::vector<std::string> env;
    // The name keeps its "=", so "TERM=" matches TERM alone and not TERMINFO. LINES and COLUMNS
    // are dropped because curses programs prefer them to the real window size.
    auto overridden = [&](std::string_view entry) {
        auto name = entry.substr(0, entry.find('=') + 1);
        if (name == "TERM=" || name == "LC_ALL=" || name == "LINES=" || name == "COLUMNS=") return true;
        for (const auto& e : o.env)
            if (e.compare(0, name.size(), name) == 0) return true;
        return false;
    };
    for (char** e = environ; *e != nullptr; ++e)
        if (!overridden(*e)) env.emplace_back(*e);
    env.push_back("TERM=" + o.term);
    env.emplace_back("LC_ALL=C.UTF-8");
    for (const auto& e : o.env) env.push_back(e);
    return env;
}

// The pointers lead into the strings of v, so v must outlive them unchanged; execve finds the end
// of the list by the closing null.
std::vector<char*> pointers(std::vector<std::string>& v) {
    std::vector<char*> p;
    for (auto& s : v) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

}  // namespace

struct PtySessionCallbacks {
    static int settermprop(VTermProp prop, VTermValue* val, void* user) {
        auto& m = static_cast<PtySession*>(user)->modes_;
        switch (prop) {
        case VTERM_PROP_TITLE: m.title = val->string != nullptr ? val->string : ""; break;
        case VTERM_PROP_ALTSCREEN: m.alt_screen = val->boolean != 0; break;
        case VTERM_PROP_CURSORVISIBLE: m.cursor_visible = val->boolean != 0; break;
        case VTERM_PROP_CURSORSHAPE: m.cursor_shape = val->number; break;
        case VTERM_PROP_MOUSE: m.mouse = val->number; break;
        default: break;
        }
        // Nonzero accepts the change; on 0 libvterm would leave the property, the alternate screen
        // included, as it was.
        return 1;
    }
    // Answers the terminal owes the program (device status and the like).
    static void output(const char* s, std::size_t len, void* user) {
        auto* self = static_cast<PtySession*>(user);
        (void)!::write(self->master_, s, len);
    }
};

PtySession::PtySession(const Options& o) : rows_(o.rows), cols_(o.cols) {
    if (o.argv.empty()) throw std::invalid_argument("PtySession: no program");
    std::vector<std::string> args = o.argv, env = child_environment(o);
    auto argp = pointers(args), envp = pointers(env);
    std::string cwd = o.cwd.string();
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(o.rows);
    ws.ws_col = static_cast<unsigned short>(o.cols);
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ < 0) throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
    if (pid_ == 0) {
        // The program starts as from a shell, whatever this process ignores or blocks.
        for (int sig = 1; sig < NSIG; ++sig) ::signal(sig, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // A failure before the program starts can only show as an exit code: 126 for the
        // directory, 127 for execve.
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
        execve(argp[0], argp.data(), envp.data());
        _exit(127);
    }
    // pump reads until EAGAIN, and a blocking send could wait forever on a child that is itself
    // stuck writing.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    vt_ = vterm_new(o.rows, o.cols);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, &PtySessionCallbacks::output, this);
    screen_ = vterm_obtain_screen(vt_);
    // Static because libvterm keeps the pointer, not a copy.
    static const VTermScreenCallbacks callbacks = {nullptr, nullptr, nullptr, &PtySessionCallbacks::settermprop,
                                                   nullptr, nullptr, nullptr, nullptr};
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

PtySession::~PtySession() {
    // An unset exit_ means the child was not reaped yet, so pid_ still names it and cannot have
    // passed to another process.
    if (!exit_) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(master_);
    vterm_free(vt_);
}

void PtySession::send(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t w = ::write(master_, bytes.data(), bytes.size());
        // EAGAIN means the input queue is full. Reading the child's output here lets one that is
        // blocked on writing get back to its input.
        if (w < 0 && (errno == EINTR || errno == EAGAIN)) {
            pump(1ms);
            continue;
        }
        if (w <= 0) throw std::runtime_error("PtySession: the program's terminal is closed");
        bytes.remove_prefix(static_cast<std::size_t>(w));
    }
}

void PtySession::feed(const char* bytes, std::size_t n) {
    vterm_input_write(vt_, bytes, n);
    vterm_screen_flush_damage(screen_);
}

void PtySession::pump(std::chrono::milliseconds timeout) {
    if (eof_) {   // nothing more can come; just let the time pass
        std::this_thread::sleep_for(std::min(timeout, std::chrono::milliseconds(10)));
        return;
    }
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return;
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) {
            feed(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || errno != EAGAIN) eof_ = true;   // EIO: every copy of the terminal is closed
        return;
    }
}

// The condition is tested before the clock, so one that already holds succeeds even with a timeout
// of 0, and what the last pump read still counts. Slices of at most 50 ms recheck conditions that
// no output announces, such as the child's exit: 120 ms of silence is waited as about 50, 50 and
// 20.
bool PtySession::wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    for (;;) {
        if (done()) return true;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= 0ms) return false;
        pump(std::min(left, std::chrono::milliseconds(50)));
    }
}

bool PtySession::wait_for_text(int row, std::string_view utf8, std::chrono::milliseconds timeout) {
    return wait_until([&] { return row_text(row).find(utf8) != std::string::npos; }, timeout);
}

bool PtySession::wait_for_screen(std::string_view utf8, std::chrono::milliseconds timeout) {
    return wait_until([&] { return screen_text().find(utf8) != std::string::npos; }, timeout);
}

std::pair<int, int> PtySession::cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return {pos.row, pos.col};
}

// Each number is read only under its own test, so the other stays 0. Setting exit_ also stops the
// destructor from killing a pid that is free again.
void PtySession::reap(int status) {
    ExitStatus s;
    s.exited = WIFEXITED(status);
    s.code = s.exited ? WEXITSTATUS(status) : 0;
    s.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    exit_ = s;
}

std::optional<ExitStatus> PtySession::wait_exit(std::chrono::milliseconds timeout) {
    wait_until(
        [&] {
            int status = 0;
            // Once exit_ is set waitpid is not called again, so wait_exit can be repeated.
            // wait_until keeps draining output meanwhile, which lets a child with much left to
            // write finish.
            if (!exit_ && waitpid(pid_, &status, WNOHANG) == pid_) reap(status);
            return exit_.has_value();
        },
        timeout);
    // Output may still sit in the terminal after the exit. The 100 rounds are a bound for when a
    // grandchild holds the terminal open and the end of file does not come.
    if (exit_)
        for (int i = 0; i < 100 && !eof_; ++i) pump(0ms);   // what it wrote last
    return exit_;
}

std::string PtySession::row_text(int row) const {
    std::string out;
    for (int col = 0; col < cols_; ++col) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
        if (cell.chars[0] == 0) {
            out += ' ';
            continue;
        }
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i)
            platform::append_utf8(out, cell.chars[i]);
        // A character two cells wide at column 10 moves on to 12, past the second cell it covers.
        if (cell.width > 1) col += cell.width - 1;
    }
    return out;
}

namespace {

// Palette index of a colour as libvterm holds it (indexed, or RGB from the palette).
int palette_index(const VTermState* state, const VTermColor& c, bool is_default) {
    if (is_default) return -1;
    if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
    // An RGB value shared by two entries gives the lower index; -2 is a colour outside the
    // palette.
    for (int i = 0; i < 256; ++i) {
        VTermColor p;
        vterm_state_get_palette_color(state, i, &p);
        if (p.rgb.red == c.rgb.red && p.rgb.green == c.rgb.green && p.rgb.blue == c.rgb.blue) return i;
    }
    return -2;
}

}  // namespace

CellColors PtySession::colors(int row, int col) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
    const VTermState* state = vterm_obtain_state(vt_);
    CellColors c;
    c.fg = palette_index(state, cell.fg, VTERM_COLOR_IS_DEFAULT_FG(&cell.fg));
    c.bg = palette_index(state, cell.bg, VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
    c.bold = cell.attrs.bold != 0;
    return c;
}

std::string PtySession::screen_text() const {
    std::string out;
    for (int r = 0; r < rows_; ++r) out += (r < 10 ? " " : "") + std::to_string(r) + "|" + row_text(r) + "|\n";
    return out;
}

// row_text and screen_text take their bounds from rows_ and cols_, so these, libvterm and the
// kernel must agree on the size. A changed size set by TIOCSWINSZ also sends SIGWINCH to the
// foreground program.
void PtySession::resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    vterm_set_size(vt_, rows, cols);
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &ws);
}

void PtySession::signal(int sig) { ::kill(pid_, sig); }

std::string mouse_click(int row, int col, bool x10) {
    if (x10) {
        // X10 sends each number as one byte, 32 plus the value, with positions counted from 1 and
        // the column first: row 4, column 9 become 42 and 37. Button 3 is the release, and 223 is
        // the largest position a byte can hold.
        auto b = [](int v) { return static_cast<char>(32 + v); };
        return std::string("\x1b[M") + b(0) + b(col + 1) + b(row + 1) + "\x1b[M" + b(3) + b(col + 1) + b(row + 1);
    }
    std::string at = std::to_string(col + 1) + ";" + std::to_string(row + 1);
    return "\x1b[<0;" + at + "M" + "\x1b[<0;" + at + "m";
}

}  // namespace trq::testing
