// Routines of the help keys and of backup and the support e-mail that this branch calls
// before their own headers are merged into it (stand-ins in help_backup_pending.cpp).
#pragma once

#include "shared/program.h"

namespace trq {

// --- help keys
void HELP(Program& p);
void INFORMA(Program& p);
void MEMORIA(Program& p);
void CALCUL(Program& p);
void bind_help_keys(Program& p);

// --- backup and support e-mail
void GERAR(Program& p);
void RECUP(Program& p);
void GERAMAIL(Program& p);

}  // namespace trq
