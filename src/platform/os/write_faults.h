// Fault injection for the file layers: every write, truncation, sync and rename that the
// table engine and the whole-file writer make passes through here, so a test can make the
// N-th of them fail (as a full disk would) or end the process right there (as a power cut
// or kill -9 would) and then check what is left on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace trq::platform::faults {

/// What a counted operation is.
enum class Op { Write, Sync, Rename };

/// What happens at the operation that was aimed at.
enum class Action {
    Fail,   // that operation fails with EIO; the ones after it run normally
    Exit,   // the process ends at once (_exit), before that operation runs
    Stop,   // the process stops itself (SIGSTOP), for a test that kills it from outside
    Short,  // a full disk: a write puts down the first half of its bytes, then fails with
            // ENOSPC; any other operation fails with ENOSPC
};

/// Counts operations from now; the `n`-th (from 1) gets `action`, and with Fail or Short
/// so do the `times` - 1 after it (a disk that stays full). n = 0 only counts.
void arm(std::uint64_t n, Action action, std::uint64_t times = 1);
/// Stops aiming (the counting goes on).
void disarm();
/// Operations counted since the last arm(), of every kind or of one.
[[nodiscard]] std::uint64_t count();
[[nodiscard]] std::uint64_t count(Op op);
/// Bytes handed to counted writes since the last arm() (of a short write, the half it put).
[[nodiscard]] std::uint64_t bytes_written();
/// Counts apart, from the next arm() on, the syncs of the one file the file layers name
/// `name` (a table's name, or the journal's file name); an empty name counts none.
void watch_syncs(std::string_view name);
/// Syncs of the watched file since the last arm(); they count in count(Op::Sync) too.
[[nodiscard]] std::uint64_t watched_syncs();

/// Arms from the environment variable TRQ_WRITE_FAULT ("N" or "N:stop"/"N:exit"/"N:fail"/
/// "N:short", stop by default); nothing when it is unset. For end-to-end tests of the real
/// program.
void arm_from_environment();

/// Called by the file layers before each operation on the file they name `file`: 0 to go
/// on, or the errno the operation must fail with.
[[nodiscard]] int before(Op op, std::string_view file = {});

/// What a write of `n` bytes may do.
struct WriteVerdict {
    std::size_t length;   // the bytes to write (all of them, or the first part of a short write)
    int error;            // then the errno the write fails with; 0 when it goes through
};
/// Called by the file layers before each write instead of before(Op::Write).
[[nodiscard]] WriteVerdict before_write(std::size_t n);

}  // namespace trq::platform::faults
