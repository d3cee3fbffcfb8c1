#include "reports/worksheet_notes.h"

namespace trq {

// Placeholders until the blocks are written.
void MOEDASB(Program&) {}
void COMP_IND(Program&) {}

}  // namespace trq
