// Backup, restore and the support e-mail, called by the Utilitários menu before their own
// header is merged into this branch (stand-ins in backup_pending.cpp).
#pragma once

#include "shared/program.h"

namespace trq {

void GERAR(Program& p);
void RECUP(Program& p);
void GERAMAIL(Program& p);

}  // namespace trq
