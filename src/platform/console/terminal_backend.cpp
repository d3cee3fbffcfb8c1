/*
 * Shows the screen model on a real terminal through curses and turns the terminal's bytes into
 * events. A presented screen is stored as wanted, compared with what was last shown, and the
 * differing runs are sent. Polling loops over one wait at a time, which feeds the decoder, handles
 * resizes and lets a pending escape time out. Some sequences bypass curses and go straight to the
 * descriptor, so they are written only when curses has flushed its own output or has none pending.
 * Capabilities can be looked up only while the curses screen exists.
 */
#include "platform/console/terminal_backend.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/console/input_decoder.h"
#include "platform/console/terminal_signals.h"
#include "platform/text/cp850.h"

// Last, and without its function-like macros (clear, scroll, timeout...), which would
// collide with ordinary names.
#define NCURSES_NOMACROS
// Must come before the include: it makes the header declare cchar_t and the wide-character calls
// used below.
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace trq::platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kMouseOn = "\033[?1000h\033[?1006h";    // press/release, SGR form
constexpr std::string_view kMouseOff = "\033[?1006l\033[?1000l";

// tigetstr answers null for an absent capability and -1 for a name that is not a string
// capability; both become an empty string, which callers read as "not supported". Needs a terminal
// already opened by newterm.
std::string capability(const char* name) {
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
    return s;
}

// Continues after partial writes and interruptions; on another error the rest is dropped without
// report.
void write_all(int fd, std::string_view s) {
    while (!s.empty()) {
        ssize_t w = ::write(fd, s.data(), s.size());
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        s.remove_prefix(static_cast<std::size_t>(w));
    }
}

// The glyphs need a UTF-8 character type; only LC_CTYPE is touched, so numbers keep
// the "C" conventions everywhere else in the program.
void use_utf8_ctype() {
    std::setlocale(LC_CTYPE, "");
    // Falls back when the user's locale is not UTF-8. This has to happen before newterm, since
    // curses takes its character handling from the locale.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// The title without control characters (C0, DEL and the UTF-8 form of C1), so it cannot
// end the title sequence early or start another one.
std::string clean_title(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x20 || c == 0x7F) continue;
        // C1 controls are C2 80 to C2 9F in UTF-8, so both bytes are dropped. C2 BA ("º") and C3
        // AD ("í") pass.
        if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0) {
            ++i;
            continue;
        }
        out += static_cast<char>(c);
    }
    return out;
}

// Greedy word wrap. Width is counted in bytes, which for accented text is never less than the
// columns used. A word longer than the width is kept whole on its own line.
std::vector<std::string> wrap(std::string_view text, std::size_t width) {
    std::vector<std::string> lines(1);
    std::size_t start = 0;
    while (start < text.size()) {
        auto space = std::min(text.find(' ', start), text.size());
        std::string_view word = text.substr(start, space - start);
        start = space + 1;
        // The 1 is the joining space: with width 10, "uma" and "janela" make 3 + 1 + 6 = 10 and
        // still share a line.
        if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width) lines.emplace_back();
        if (!lines.back().empty()) lines.back() += ' ';
        lines.back() += word;
    }
    return lines;
}

// poll(2)'s time-out for a wait until `until` (-1: none); long waits go in pieces.
int poll_timeout(std::optional<Clock::time_point> until) {
    if (!until) return -1;
    // Rounded up, because 0.4 ms cut to 0 would make the caller spin until the deadline. A
    // deadline already past gives 0, and one beyond an hour is reached by waiting again.
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(*until - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(ms, 0, 3'600'000));
}

}  // namespace

// The curses session and the state of both directions. The signals member is built before curses
// changes the terminal, so it saves the original settings, and it is destroyed after the
// destructor's body, so the handlers stay in place until curses has closed.
struct TerminalBackend::Impl {
    TerminalOptions opt;
    detail::TerminalSignals signals;
    FILE* out = nullptr;
    FILE* in = nullptr;
    SCREEN* scr = nullptr;
    ColorMode mode = ColorMode::Mono;
    bool mouse = false;
    std::string title_start, title_end, cursor_shape_cap;
    InputDecoder decoder;
    // The last screen asked for, and the cells already handed to curses.
    Screen wanted, shown;
    // False until the first drawing and after a resize: the shown cells then say nothing about the
    // terminal, and each cell is sent.
    bool shown_valid = false;
    int cursor_row = 0, cursor_col = 0;
    CursorShape shape = CursorShape::Normal;
    // Empty while the terminal's cursor form is unknown, which forces the next visible cursor to
    // send it.
    std::optional<CursorShape> shown_shape;
    bool too_small = false;

    explicit Impl(const TerminalOptions& o) : opt(o), signals(o.in_fd, o.out_fd, o.handle_signals) {
        if (!isatty(opt.in_fd) || !isatty(opt.out_fd))
            throw TerminalError("O TRQ precisa ser executado num terminal.");
        use_utf8_ctype();
        open_curses();
        init_colors();
        probe_capabilities();
        // Prepared now, because a signal handler may not look up capabilities. It depends on the
        // mouse and cursor findings of the probe just before.
        signals.set_restore_bytes(restore_bytes());
        werase(stdscr);
        // Makes the first update clear and repaint the physical screen, whatever was on it.
        clearok(curscr, TRUE);
        wnoutrefresh(stdscr);
        doupdate();
        if (mouse) write_all(opt.out_fd, kMouseOn);
        check_size();
    }

    // Undoes the modes set outside curses while capabilities can still be looked up, then ends
    // curses, and closes the streams last because curses writes to them until then.
    ~Impl() {
        std::string bytes;
        if (mouse) bytes += kMouseOff;
        if (!cursor_shape_cap.empty()) bytes += capability("Se");
        write_all(opt.out_fd, bytes);
        endwin();
        delscreen(scr);
        close_files();
    }

    void close_files() {
        if (out != nullptr) std::fclose(out);
        if (in != nullptr) std::fclose(in);
        out = in = nullptr;
    }

    void open_curses() {
        // Duplicates, so that closing the streams leaves the caller's descriptors open.
        out = fdopen(dup(opt.out_fd), "w");
        in = fdopen(dup(opt.in_fd), "r");
        if (out == nullptr || in == nullptr) {
            close_files();
            throw TerminalError("Não foi possível abrir o terminal.");
        }
        // Both settings must precede newterm, which consults them when it works out the screen
        // size.
        use_env(TRUE);
        use_tioctl(TRUE);
        const char* env_term = std::getenv("TERM");
        std::string term = !opt.term.empty() ? opt.term : env_term != nullptr ? env_term : "";
        scr = newterm(term.c_str(), out, in);
        if (scr == nullptr) {
            // An exception from the constructor means ~Impl does not run, so each failure path
            // here releases what it has opened.
            close_files();
            throw TerminalError("Tipo de terminal desconhecido: TERM=\"" + term + "\".");
        }
        if (capability("cup").empty()) {   // a screen needs cursor addressing
            endwin();
            delscreen(scr);
            close_files();
            throw TerminalError("O terminal TERM=\"" + term + "\" não permite posicionar o cursor.");
        }
        set_term(scr);
        // Ctrl-C and Ctrl-Z arrive as bytes instead of raising signals.
        raw();
        noecho();
        // Enter is then read as CR, without translation to a newline.
        nonl();
        intrflush(stdscr, FALSE);
        keypad(stdscr, FALSE);   // keys are decoded by InputDecoder from the raw bytes
        scrollok(stdscr, FALSE);
        set_escdelay(static_cast<int>(InputDecoder::kEscDelay.count()));
    }

    // Leaves the mode at Mono when colours are missing or too few. Needs newterm to have run.
    void init_colors() {
        if (!has_colors() || start_color() != OK) return;
        if (COLORS >= 16 && COLOR_PAIRS >= 256) mode = ColorMode::Colors16;
        else if (COLORS >= 8 && COLOR_PAIRS >= 64) mode = ColorMode::Colors8;
        else return;
        assume_default_colors(COLOR_WHITE, COLOR_BLACK);   // pair 0: white on black
        // Starts at 1, since pair 0 was set just above. In 16 colours attribute 0x1F uses pair
        // 0x1F ^ 0x07 = 24, which maps back to foreground 15 and background 4, the ANSI number of
        // DOS blue.
        for (int p = 1; p < color_pair_count(mode); ++p) {
            PairColors c = pair_colors(p, mode);
            init_pair(static_cast<short>(p), static_cast<short>(c.fg), static_cast<short>(c.bg));
        }
    }

    void probe_capabilities() {
        mouse = !capability("kmous").empty();
        cursor_shape_cap = capability("Ss");
        // Compared with zero because tigetflag returns -1 for a name that is not a flag. With
        // neither title method found, title_start stays empty and set_title does nothing.
        if (tigetflag("XT") > 0) {
            title_start = "\033]2;";
            title_end = "\007";
        } else if (tigetflag("hs") > 0 && !capability("tsl").empty() && !capability("fsl").empty()) {
            title_start = capability("tsl");
            title_end = capability("fsl");
        }
    }

    // What the signal handlers write before ending: the program's modes off and the
    // shell's screen back (cleared where the terminal has no second screen). CAN first
    // ends any sequence the signal cut short.
    [[nodiscard]] std::string restore_bytes() const {
        std::string b = "\x18";
        if (mouse) b += kMouseOff;
        if (!cursor_shape_cap.empty()) b += capability("Se");
        b += capability("sgr0") + capability("cnorm");
        std::string rmcup = capability("rmcup");
        b += rmcup.empty() ? capability("clear") : rmcup;
        return b;
    }

    // Translates a model cell into a curses one: the CP850 byte becomes its Unicode glyph, and
    // colours the mode cannot show become bold or reverse.
    [[nodiscard]] cchar_t cell(const Cell& c) const {
        cchar_t cc{};
        wchar_t text[2] = {static_cast<wchar_t>(cp850_glyph(c.ch)), L'\0'};
        attr_t a = A_NORMAL;
        if (needs_bold(c.attr, mode)) a |= A_BOLD;
        if (needs_reverse(c.attr, mode)) a |= A_REVERSE;
        setcchar(&cc, text, a, static_cast<short>(color_pair_of(c.attr, mode)), nullptr);
        return cc;
    }

    // Only the runs of cells that differ from what the terminal already shows.
    void draw_changes() {
        std::vector<cchar_t> run;
        for (int r = 0; r < kRows; ++r) {
            int c = 0;
            while (c < kCols) {
                if (shown_valid && shown.at(r, c) == wanted.at(r, c)) {
                    ++c;
                    continue;
                }
                int start = c;
                run.clear();
                while (c < kCols && (!shown_valid || shown.at(r, c) != wanted.at(r, c))) {
                    run.push_back(cell(wanted.at(r, c)));
                    // Recorded as shown while the run is gathered, so the outer loop resumes after
                    // it.
                    shown.at(r, c) = wanted.at(r, c);
                    ++c;
                }
                // Copies the cells without wrapping or scrolling, so the bottom right corner can
                // be written too.
                mvwadd_wchnstr(stdscr, r, start, run.data(), static_cast<int>(run.size()));
            }
        }
        shown_valid = true;
    }

    void place_cursor() {
        if (shape == CursorShape::Off) {
            // With the cursor hidden, curses may leave it wherever the output ends and save the
            // movement.
            leaveok(stdscr, TRUE);
            curs_set(0);
            return;
        }
        leaveok(stdscr, FALSE);
        wmove(stdscr, std::clamp(cursor_row, 0, kRows - 1), std::clamp(cursor_col, 0, kCols - 1));
        curs_set(1);
    }

    // The cursor's form (underline for the normal cursor, a block), where the terminal
    // can change it; written after curses has flushed its own output.
    void shape_cursor() {
        // A hidden cursor leaves shown_shape alone, so showing the same form again sends nothing.
        if (shape == CursorShape::Off || shown_shape == shape || cursor_shape_cap.empty()) return;
        write_all(opt.out_fd, tiparm(cursor_shape_cap.c_str(), shape == CursorShape::Block ? 2 : 4));
        shown_shape = shape;
    }

    // The order matters: cells first, then the cursor position, then the flush, and last the form,
    // which is written past curses.
    void redraw() {
        draw_changes();
        place_cursor();
        wnoutrefresh(stdscr);
        doupdate();
        shape_cursor();
    }

    void show_size_message() {
        werase(stdscr);
        wattr_set(stdscr, A_NORMAL, 0, nullptr);
        std::string text = "A janela do terminal é pequena demais: o TRQ precisa de 80 colunas e 25 linhas "
                           "(agora tem " + std::to_string(getmaxx(stdscr)) + " colunas e " +
                           std::to_string(getmaxy(stdscr)) + " linhas). Aumente a janela para continuar.";
        // At least 10, so a very narrow window does not put each word on its own line.
        auto width = static_cast<std::size_t>(std::max(getmaxx(stdscr), 10));
        int row = 0;
        for (const auto& line : wrap(text, width)) mvwaddnstr(stdscr, row++, 0, line.c_str(), -1);
        curs_set(0);
        wnoutrefresh(stdscr);
        doupdate();
    }

    void check_size() {
        too_small = getmaxy(stdscr) < kRows || getmaxx(stdscr) < kCols;
        if (too_small) show_size_message();
    }

    // Takes the new size from the kernel; a failed call or a zero size keeps the old one. The
    // terminal may have moved or cut its contents, so the whole screen is repainted and the cursor
    // form sent again. If the window is still too small, only the message appears.
    void on_resize() {
        winsize ws{};
        if (ioctl(opt.out_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
            resize_term(ws.ws_row, ws.ws_col);
        werase(stdscr);
        clearok(curscr, TRUE);
        shown_valid = false;
        shown_shape.reset();
        check_size();
        if (!too_small) redraw();
    }

    void hang_up() {
        // Does not return: the process ends there. The exception below is for backends without
        // handlers.
        if (opt.handle_signals) signals.hang_up();
        throw TerminalError("O terminal foi fechado.");
    }

    void read_input() {
        char buf[4096];
        ssize_t n = ::read(opt.in_fd, buf, sizeof buf);
        // End of file or a real error means the terminal is gone; an interrupted or empty read is
        // left to the next wait.
        if (n > 0) decoder.feed(std::string_view(buf, static_cast<std::size_t>(n)), Clock::now());
        else if (n == 0 || (errno != EINTR && errno != EAGAIN)) hang_up();
    }

    // One wait of the input loop: until input, a resize, the escape delay or `deadline`.
    void wait_once(std::optional<Clock::time_point> deadline) {
        auto until = deadline;
        // The earlier limit wins: with 500 ms left for the caller and 20 ms for a pending escape,
        // the wait lasts 20 ms and poll_event then goes round again.
        if (auto d = decoder.deadline(); d && (!until || *d < *until)) until = d;
        pollfd fds[2];
        nfds_t n = 0;
        // While the screen cannot be shown, typing waits in the terminal; without the
        // resize signal there is no way out of that, so input is read regardless.
        bool hold = too_small && signals.wake_fd() >= 0;
        // Input, when watched, takes slot 0; otherwise the wake pipe does, which is why the
        // descriptor is compared below.
        if (!hold) fds[n++] = pollfd{opt.in_fd, POLLIN, 0};
        if (signals.wake_fd() >= 0) fds[n++] = pollfd{signals.wake_fd(), POLLIN, 0};
        // An interrupted poll returns -1 and falls through; the caller's loop waits again.
        if (::poll(fds, n, poll_timeout(until)) > 0) {
            if (signals.take_resize()) on_resize();
            // Hang-up and error count as input, so that the read discovers the closed terminal.
            bool input = n > 0 && fds[0].fd == opt.in_fd && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
            if (input) read_input();
        }
        // After the read, so that bytes already received reach the decoder before a pending escape
        // is given up.
        decoder.expire(Clock::now());
    }

    // Events already decoded are returned without touching the terminal. One read may hold
    // several, handed out one per call. Without a time-out the loop ends only by an event or an
    // exception.
    std::optional<Event> poll_event(std::optional<std::chrono::milliseconds> timeout) {
        std::optional<Clock::time_point> deadline;
        if (timeout) deadline = Clock::now() + *timeout;
        bool looked = false;   // even a zero time-out reads what has already arrived
        for (;;) {
            if (auto e = decoder.next()) return e;
            // Checked after the decoder, so an event that arrived during the last wait is not lost
            // to the deadline.
            if (looked && deadline && Clock::now() >= *deadline) return std::nullopt;
            wait_once(deadline);
            looked = true;
        }
    }
};

TerminalBackend::TerminalBackend(const TerminalOptions& options) : impl_(std::make_unique<Impl>(options)) {}

// Defined here, where Impl is complete, as unique_ptr needs in order to delete it.
TerminalBackend::~TerminalBackend() = default;

void TerminalBackend::present(const Screen& screen, int cursor_row, int cursor_col, CursorShape shape) {
    // A resize noted since the last wait is handled first, so the size test below is current.
    if (impl_->signals.take_resize()) impl_->on_resize();
    // Stored even when the window is too small: on_resize draws it once there is room.
    impl_->wanted = screen;
    impl_->cursor_row = cursor_row;
    impl_->cursor_col = cursor_col;
    impl_->shape = shape;
    if (!impl_->too_small) impl_->redraw();
}

std::optional<Event> TerminalBackend::poll(std::optional<std::chrono::milliseconds> timeout) {
    return impl_->poll_event(timeout);
}

void TerminalBackend::set_title(std::string_view utf8) {
    if (impl_->title_start.empty()) return;
    write_all(impl_->opt.out_fd, impl_->title_start + clean_title(utf8) + impl_->title_end);
}

ColorMode TerminalBackend::color_mode() const { return impl_->mode; }

bool TerminalBackend::size_ok() const { return !impl_->too_small; }

}  // namespace trq::platform
