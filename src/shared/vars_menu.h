// Public variables of the start-up, the main menu and the hot keys that the settings
// screen and the hot-key pop-ups read or set: the main menu's background picture, the
// positions of the configuration menus, the environment texts, the publication date, the
// worksheet counts, the re-entry guard of the pop-ups and the saved help context.
#pragma once

#include <string>

#include "platform/console/screen.h"
#include "shared/text_vars.h"

namespace trq {

struct MenuVars {
    platform::SavedRect TELA1;        // rows 2-22 behind the main menu (the opening picture)
    int OPA = 1, OPB = 1, OPC = 1, OPD = 1, OPE = 1, OPF = 1;   // items chosen for labels 1-6
    int OP_PAR = 1;                   // item chosen for the intensity (1 Branco, 2 Cinza)

    std::string NC = "*";             // operating-system tag shown on row 20
    std::string DT_PROG = "12.08.2025";   // build date of the program
    std::string DIVULGA;              // next publication date "dd.mm.yyyy"; empty: no calendar
    std::string MANO_C;               // year of the publication calendar div<yyyy>.txt
    int CONT_PLA = 0;                 // worksheets in the tables
    int CONT_REG = 0;                 // worksheet records in the tables

    int T0 = 0;                       // 1 while a help-key pop-up is open
    std::string VAR02;                // the whole text the help viewer shows
    std::string ARQ_VEL, LIN_VEL, TIT_VEL;   // help context saved by a sub-screen

    static TextVarList<MenuVars> text_vars();
};

}  // namespace trq
