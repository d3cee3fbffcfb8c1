// The main menu: the loop that redraws the main screen, shows the menu bar, opens the
// chosen sub-menu and calls the routine that serves the choice, until the program ends.
#pragma once

#include "shared/program.h"
#include "startup/routines.h"

namespace trq {

/// Every menu position among `OP`, `OP2`, `OP3`, `OP5`, `OP6`, `OP7`, `OP31`-`OP35` and
/// `OP41` that is 0 becomes 1.
void OPCAO(Program& p);

/// One pass of the loop: the main screen, the bar and the choice served. Returns when the
/// choice was served (or abandoned); the exit question ends the program through FECHA.
void menu_pass(Program& p, const Routines& routines);
/// The loop; it ends only by ending the program.
[[noreturn]] void main_loop(Program& p, const Routines& routines);

/// Planilha's sub-menu dispatchers: Editar (`OP31`), Atualizar (`OP32`), Excluir
/// (`OP33`), the prints (`OP34` with `OP41`) and Consultar (`OP35`).
void AP1A6(Program& p, const Routines& routines);
void AP6A7(Program& p, const Routines& routines);
void OP8A9(Program& p, const Routines& routines);
void OP10A12(Program& p, const Routines& routines);
void OP13A14(Program& p, const Routines& routines);

}  // namespace trq
