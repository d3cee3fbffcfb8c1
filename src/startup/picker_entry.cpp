/*
 * Runs the picker LEVANT3 through `with_clock_key`, which handles F2 meanwhile.
 */
#include "startup/picker_entry.h"

#include "startup/clock_key.h"
#include "worksheet/ui/picker.h"

namespace trq {

void pick_worksheet(Program& p) { with_clock_key(p, LEVANT3); }

}  // namespace trq
