// Entry point: builds the real program object and runs it. Until the start-up sequence
// exists it shows the opening line and leaves on Esc.
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

void show(const char* s) { (void)!write(STDOUT_FILENO, s, std::strlen(s)); }

}  // namespace

int main() {
    termios saved{};
    bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (tty) {
        termios raw = saved;
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    show("\x1b[2J\x1b[H TRQ - Cálculos Judiciais e Financeiros\r\n\r\n <ESC> Sai\r\n");
    char c = 0;
    while (read(STDIN_FILENO, &c, 1) == 1 && c != 27) {
    }
    if (tty) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    show("\x1b[2J\x1b[H");
    return 0;
}
