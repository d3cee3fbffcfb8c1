// Crash and failure points of a piece of file work, for the tests that prove nothing is
// lost wherever the work stops. The file layers count every write, sync and rename
// (platform/os/write_faults.h); these helpers run the work once per point:
//  - for_every_crash_point: in a child process that ends (as kill -9 or a power cut
//    would) just before its n-th operation, for n = 1, 2, ... until the work gets through;
//  - for_every_failure_point: in this process, with the n-th operation failing (as a full
//    disk would) and the work going on or giving up as it does.
// Each run starts from prepare() and is followed by check(n) on what is left on disk.
//
// A new write path joins with a few lines:
//     for_every_crash_point(
//         [&] { /* lay out the directory */ },
//         [&] { /* open what the work needs, then: */ armed([&] { /* the write path */ }); },
//         [&](std::uint64_t n) { /* every table opens and holds its old or its new state */ });
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>

#include "platform/os/write_faults.h"

namespace trq::testing {

namespace crash_detail {
// The point the current child or run aims at; 0 outside one.
inline std::uint64_t& aimed() {
    static std::uint64_t n = 0;
    return n;
}
inline platform::faults::Action& action() {
    static platform::faults::Action a = platform::faults::Action::Exit;
    return a;
}
// How many operations from the aimed one get a Fail or Short (a disk that stays full).
inline std::uint64_t& times() {
    static std::uint64_t n = 1;
    return n;
}
inline std::uint64_t& counted_armed() {
    static std::uint64_t n = 0;
    return n;
}
}  // namespace crash_detail

/// The operations the last armed() counted: those of the write path alone, without what the
/// work did before or after it (opening and closing tables).
inline std::uint64_t operations_armed() { return crash_detail::counted_armed(); }

/// Inside the work of for_every_crash_point / for_every_failure_point: counts from here,
/// so that what the work does to get ready (opening tables) is not a point.
inline void armed(const std::function<void()>& write_path) {
    struct Disarm {
        ~Disarm() {
            crash_detail::counted_armed() = platform::faults::count();
            platform::faults::disarm();
        }
    } disarm;
    platform::faults::arm(crash_detail::aimed(), crash_detail::action(), crash_detail::times());
    write_path();
}

/// How the work of a crash run ended.
enum class CrashRun { Crashed, Finished, Threw };

/// Runs `work` in a child process that ends just before its `n`-th counted operation.
inline CrashRun run_crashing_at(std::uint64_t n, const std::function<void()>& work) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        crash_detail::aimed() = n;
        crash_detail::action() = platform::faults::Action::Exit;
        try {
            work();
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return CrashRun::Crashed;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return CrashRun::Finished;
    return CrashRun::Threw;
}

/// Every crash point of `work` (see above); returns how many there were.
inline std::uint64_t for_every_crash_point(const std::function<void()>& prepare, const std::function<void()>& work,
                                           const std::function<void(std::uint64_t)>& check,
                                           std::uint64_t limit = 2000) {
    for (std::uint64_t n = 1; n <= limit; ++n) {
        prepare();
        const CrashRun run = run_crashing_at(n, work);
        if (run == CrashRun::Threw) ADD_FAILURE() << "the work failed on its own before point " << n;
        if (run != CrashRun::Crashed) return n - 1;
        check(n);
        if (::testing::Test::HasFatalFailure()) return n;
    }
    ADD_FAILURE() << "more than " << limit << " crash points";
    return limit;
}

/// Runs `work` in this process with its `n`-th counted operation, and the `times` - 1 after
/// it, failing as `action` (Fail or Short) does; a TableError the work lets through is
/// caught here. Whether the work reached that operation.
inline bool run_failing_at(std::uint64_t n, const std::function<void()>& work,
                           platform::faults::Action action = platform::faults::Action::Fail, std::uint64_t times = 1) {
    platform::faults::arm(0, action);   // the count from zero
    crash_detail::aimed() = n;
    crash_detail::action() = action;
    crash_detail::times() = times;
    try {
        work();
    } catch (const std::exception&) {   // the failure injected, let through by the work
    }
    crash_detail::aimed() = 0;
    crash_detail::times() = 1;
    const bool reached = platform::faults::count() >= n;
    platform::faults::disarm();
    return reached;
}

/// Every failure point of `work`, in this process: the n-th operation fails (with Fail, or
/// with Short: half a write, then a full disk), the work reacts as it does. Returns the points.
inline std::uint64_t for_every_failure_point(const std::function<void()>& prepare, const std::function<void()>& work,
                                             const std::function<void(std::uint64_t)>& check, std::uint64_t limit,
                                             platform::faults::Action action) {
    for (std::uint64_t n = 1; n <= limit; ++n) {
        prepare();
        if (!run_failing_at(n, work, action)) return n - 1;
        check(n);
        if (::testing::Test::HasFatalFailure()) return n;
    }
    ADD_FAILURE() << "more than " << limit << " failure points";
    return limit;
}
inline std::uint64_t for_every_failure_point(const std::function<void()>& prepare, const std::function<void()>& work,
                                             const std::function<void(std::uint64_t)>& check,
                                             std::uint64_t limit = 2000) {
    return for_every_failure_point(prepare, work, check, limit, platform::faults::Action::Fail);
}

/// The bytes of a file; empty when it cannot be read.
inline std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in) return {};
    return bytes;
}

/// Every regular file of a directory and its bytes.
using DirImage = std::map<std::string, std::string>;
inline DirImage dir_image(const std::filesystem::path& dir) {
    DirImage out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file()) out[e.path().filename().string()] = file_bytes(e.path());
    return out;
}

/// The named files of a directory and their bytes (a missing one reads empty).
inline DirImage files_of(const std::filesystem::path& dir, std::initializer_list<const char*> names) {
    DirImage out;
    for (const char* n : names) out[n] = file_bytes(dir / n);
    return out;
}

/// What a run of an operation left: its tables as they were before it, as they are after
/// it, or neither (a fault).
enum class Image { Before, After, Neither };

inline Image which_image(const DirImage& now, const DirImage& before, const DirImage& after) {
    if (now == before) return Image::Before;
    if (now == after) return Image::After;
    return Image::Neither;
}

}  // namespace trq::testing
