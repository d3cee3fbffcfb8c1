// The four sub-menus of the menu bar, each served in its own file.
#pragma once

#include "shared/program.h"
#include "startup/routines.h"

namespace trq {

void planilha_menu(Program& p, const Routines& r);
void tabela_menu(Program& p, const Routines& r);
void juros_menu(Program& p, const Routines& r);
void utilitarios_menu(Program& p, const Routines& r);

}  // namespace trq
