// Stand-ins for backup, restore and the support e-mail, whose own code is not merged into
// this branch yet: the three utilities do nothing.
#include "startup/pending.h"

namespace trq {

void GERAR(Program&) {}
void RECUP(Program&) {}
void GERAMAIL(Program&) {}

}  // namespace trq
