// The new-worksheet wizard with the composition of the exclusive tables within reach.
#include "exclusive/ui/exclusive_routines.h"
#include "worksheet/ui/wizard.h"

namespace trq {

void JUROS_EXCL(Program& p) { JUROS(p, ROTINA); }

}  // namespace trq
