// Planilha > Impressão: the kind of print, its page format and the print itself.
#pragma once

#include "shared/program.h"
#include "startup/routines.h"

namespace trq {

void impressao_menu(Program& p, const Routines& r);

}  // namespace trq
