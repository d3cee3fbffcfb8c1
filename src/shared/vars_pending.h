// Public variables of the settings file and the hot keys that the
// start-up and the main menu read or set, declared here only until the groups that own
// them are merged (then this group goes away).
#pragma once

#include <array>
#include <string>

#include "platform/console/screen.h"
#include "shared/text_vars.h"
#include "shared/var.h"

namespace trq {

struct PendingVars {
    // Settings file.
    std::array<std::string, 8> VARIA{"", "Assinante", "Credor   ", "Devedor  ", "Comarca  ", "Vara     ", "Autos    ",
                                     "Assinante"};   // 1-7 used
    std::string MINDICENA = "N";
    std::string MINDICENN = std::string(35, ' ');
    std::string DRI_VE = "A";
    std::string PA_REDE = "0";
    std::string COR_FUNDO = "0";
    std::string NORMAL = "S";
    std::string MPOSI = "0000-00";
    std::string EXP_0687 = "S", EXP_0189 = "S", EXP_0291 = "S", EXP_0490 = "S", EXP_0590 = "S";
    std::string EXP2_0687 = "N", EXP2_0189 = "S", EXP2_0289 = "N", EXP2_0390 = "S", EXP2_0490 = "S",
                EXP2_0590 = "S", EXP2_0291 = "S";
    std::string TRXINPC = "N";
    std::string DEN_REU;

    // Start-up, menu and hot keys.
    platform::SavedRect TELA1;
    int OPA = 1, OPB = 1, OPC = 1, OPD = 1, OPE = 1, OPF = 1;
    int OP_PAR = 1;
    std::string NC = "*";
    std::string DT_PROG = "12.08.2025";
    std::string DIVULGA;
    std::string MANO_C;
    int CONT_PLA = 0;
    int CONT_REG = 0;
    int T0 = 0;

    static TextVarList<PendingVars> text_vars();
};

}  // namespace trq
