#include "reports/summary_print.h"

namespace trq {

// Placeholder until the summary print is written: nothing printed, nothing to open.
void IMPRD(Program& p) { p.pub.SAI2 = "S"; }

}  // namespace trq
