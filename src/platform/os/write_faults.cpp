/*
 * Counts the file operations announced to it and decides, by position in that count, whether one
 * is to fail or end the process. arm() sets the aim and clears the counts, before() counts one
 * operation and gives the verdict, and before_write() adds how many bytes may go out. The counters
 * keep running when nothing is aimed at.
 */
#include "platform/os/write_faults.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace trq::platform::faults {

namespace {

// A test seam, not program state: one process-wide counter that every file layer shares.
std::atomic<std::uint64_t> counted{0};
// Indexed by the value of Op, so a new kind needs another slot.
std::atomic<std::uint64_t> by_kind[3]{};
std::atomic<std::uint64_t> target{0};
std::atomic<Action> planned{Action::Fail};
std::atomic<std::uint64_t> span{1};
std::atomic<std::uint64_t> bytes{0};
// The file whose syncs are counted apart (set by a test before it arms, read by the layers).
char watched_name[64] = {};
std::size_t watched_length = 0;
std::atomic<std::uint64_t> watched{0};

}  // namespace

void arm(std::uint64_t n, Action action, std::uint64_t times) {
    planned = action;
    span = times == 0 ? 1 : times;
    counted = 0;
    for (auto& k : by_kind) k = 0;
    bytes = 0;
    watched = 0;
    // Set last, so that whoever sees the new aim finds the action in place and the old counts
    // already cleared.
    target = n;
}

void disarm() { target = 0; }

std::uint64_t count() { return counted; }

std::uint64_t count(Op op) { return by_kind[static_cast<int>(op)]; }

std::uint64_t bytes_written() { return bytes; }

void watch_syncs(std::string_view name) {
    watched_length = std::min(name.size(), sizeof watched_name);
    std::memcpy(watched_name, name.data(), watched_length);
}

std::uint64_t watched_syncs() { return watched; }

void arm_from_environment() {
    const char* setting = std::getenv("TRQ_WRITE_FAULT");
    if (!setting || !*setting) return;
    char* end = nullptr;
    // Text without a leading number gives 0, which only counts. An unrecognised suffix leaves the
    // action at Stop.
    const unsigned long long n = std::strtoull(setting, &end, 10);
    const std::string_view rest = end ? std::string_view(end) : std::string_view();
    Action a = Action::Stop;
    if (rest == ":exit") a = Action::Exit;
    if (rest == ":fail") a = Action::Fail;
    if (rest == ":short") a = Action::Short;
    arm(n, a);
}

int before(Op op, std::string_view file) {
    ++by_kind[static_cast<int>(op)];
    if (op == Op::Sync && watched_length > 0 && file == std::string_view(watched_name, watched_length)) ++watched;
    const std::uint64_t n = ++counted;
    const std::uint64_t t = target;
    if (t == 0 || n < t) return 0;
    const Action a = planned.load();
    // With n = 3 and times = 2, operations 3 and 4 fail and 5 goes through. Exit and Stop act at
    // the exact position only, whatever the span.
    if (n != t && (n >= t + span || (a != Action::Fail && a != Action::Short))) return 0;
    switch (a) {
        case Action::Fail: return EIO;
        case Action::Short: return ENOSPC;
        case Action::Exit: ::_exit(77);
        case Action::Stop:
            ::raise(SIGSTOP);
            ::_exit(77);   // resumed instead of killed: end as the test meant
    }
    return 0;
}

WriteVerdict before_write(std::size_t n) {
    const bool short_one = planned.load() == Action::Short;
    const int err = before(Op::Write);
    // A short write of 9 bytes may put down 4 before ENOSPC; under Fail the length is 0.
    const WriteVerdict v = err == 0 ? WriteVerdict{n, 0} : WriteVerdict{short_one ? n / 2 : 0, err};
    bytes += v.length;
    return v;
}

}  // namespace trq::platform::faults
