// What the terminal backend writes: full screens presented to a pseudo-terminal, each one
// cell different from the last, and the bytes that reach the terminal per change.
//   build/bench/console/console_bench
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/console/terminal_backend.h"

namespace {

using namespace trq::platform;

// A pseudo-terminal whose other end is read (and counted) by a thread, so the backend
// never blocks on a full terminal.
class CountingPty {
public:
    CountingPty() {
        winsize ws{};
        ws.ws_row = kRows;
        ws.ws_col = kCols;
        if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty");
        reader_ = std::thread([this] { read_loop(); });
    }
    ~CountingPty() {
        stop_ = true;
        reader_.join();
        close(master_);
        close(slave_);
    }
    CountingPty(const CountingPty&) = delete;
    CountingPty& operator=(const CountingPty&) = delete;

    [[nodiscard]] int slave() const { return slave_; }

    // Bytes the terminal received so far, once everything written before is in: a marker
    // written after it comes out last.
    std::size_t settle() {
        seen_marker_ = false;
        (void)!write(slave_, kMarker.data(), kMarker.size());
        while (!seen_marker_) std::this_thread::yield();
        return bytes_ - kMarker.size();
    }
    void reset() { bytes_ = 0; }

private:
    static constexpr std::string_view kMarker = "\x01\x02\x03\x04";

    void read_loop() {
        std::string tail;
        char buf[65536];
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            ssize_t n = read(master_, buf, sizeof buf);
            if (n <= 0) continue;
            bytes_ += static_cast<std::size_t>(n);
            tail = (tail + std::string(buf, static_cast<std::size_t>(n)));
            if (tail.size() > kMarker.size()) tail.erase(0, tail.size() - kMarker.size());
            if (tail == kMarker) seen_marker_ = true;
        }
    }

    int master_ = -1, slave_ = -1;
    std::thread reader_;
    std::atomic<bool> stop_{false}, seen_marker_{false};
    std::atomic<std::size_t> bytes_{0};
};

Screen patterned(int seed) {
    Screen s;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            s.at(r, c) = Cell{static_cast<unsigned char>('A' + (r * 3 + c + seed * 11) % 26), make_attr((c + seed * 5) % 16, (r + c) % 8)};
    return s;
}

TerminalOptions options(const CountingPty& pty) {
    TerminalOptions o;
    o.in_fd = o.out_fd = pty.slave();
    o.term = "xterm-256color";
    o.handle_signals = false;
    return o;
}

// 10 000 full screens, each with one cell changed (a different cell each time).
void BM_OneCellChange(benchmark::State& state) {
    CountingPty pty;
    TerminalBackend backend(options(pty));
    Screen screen = patterned(0);
    backend.present(screen, 0, 0, CursorShape::Off);
    pty.settle();
    pty.reset();
    int i = 0;
    for (auto _ : state) {
        int r = (i * 7) % kRows, c = (i * 13) % kCols;
        screen.at(r, c).ch = static_cast<unsigned char>(screen.at(r, c).ch == '#' ? '*' : '#');
        backend.present(screen, 0, 0, CursorShape::Off);
        ++i;
    }
    double per_change = static_cast<double>(pty.settle()) / static_cast<double>(state.iterations());
    state.counters["bytes_per_change"] = per_change;
    // A cursor move, the cell's colours, its character and curses' return to the normal
    // colours (about 40 bytes); redrawing a row would take more than 80.
    if (per_change > 64) state.SkipWithError("the backend sends far more than the changed cell");
}
BENCHMARK(BM_OneCellChange)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// For scale: every cell changes on every screen.
void BM_WholeScreenChange(benchmark::State& state) {
    CountingPty pty;
    TerminalBackend backend(options(pty));
    int i = 0;
    for (auto _ : state) backend.present(patterned(++i % 2), 0, 0, CursorShape::Off);
    state.counters["bytes_per_screen"] = static_cast<double>(pty.settle()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeScreenChange)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// The same screen again sends nothing.
void BM_NoChange(benchmark::State& state) {
    CountingPty pty;
    TerminalBackend backend(options(pty));
    Screen screen = patterned(3);
    backend.present(screen, 0, 0, CursorShape::Off);
    pty.settle();
    pty.reset();
    for (auto _ : state) backend.present(screen, 0, 0, CursorShape::Off);
    double per_present = static_cast<double>(pty.settle()) / static_cast<double>(state.iterations());
    state.counters["bytes_per_present"] = per_present;
    if (per_present != 0) state.SkipWithError("an unchanged screen was sent again");
}
BENCHMARK(BM_NoChange)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
