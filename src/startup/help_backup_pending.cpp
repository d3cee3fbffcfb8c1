// Stand-ins for the help keys and for backup and the support e-mail, whose own code is
// not merged into this branch yet: the keys stay unbound and the utilities do nothing.
#include "startup/pending.h"

namespace trq {

void HELP(Program&) {}
void INFORMA(Program&) {}
void MEMORIA(Program&) {}
void CALCUL(Program&) {}
void bind_help_keys(Program&) {}

void GERAR(Program&) {}
void RECUP(Program&) {}
void GERAMAIL(Program&) {}

}  // namespace trq
