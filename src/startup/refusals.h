// The three reasons a start is refused, decided before anything is created, migrated or
// opened: the program is not in its directory, the index table is read-only, or another
// copy runs in the directory (it holds TRQ.LCK). A refused start writes nothing.
#pragma once

#include "shared/program.h"

namespace trq {

enum class Refusal {
    None,
    Directory,     // the program-directory rule refuses (shown by INF_DRV)
    ReadOnly,      // TABELASB.DBF cannot be written
    AnotherCopy,   // another copy holds the lock
    NoLock,        // the lock file cannot be created (the directory cannot be written)
};

/// Decides in this order and stops at the first refusal; takes the one-copy lock (held
/// for the rest of the run) only when the directory rule and the read-only test pass,
/// so a program in the wrong directory leaves no file behind.
[[nodiscard]] Refusal check_refusals(Program& p);

/// The notice of a read-only, second-copy or lock refusal, then the end of the start
/// (RunEnd::Refused). Nothing for None; Directory is INF_DRV's.
void refuse_if(Program& p, Refusal r);

}  // namespace trq
