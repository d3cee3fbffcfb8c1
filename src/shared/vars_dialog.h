// Public variables of the dialog layer: the message row, the notice lines, the geometry
// of the current box and the answers of questions and notices.
#pragma once

#include <string>

#include "shared/text_vars.h"
#include "shared/var.h"

namespace trq {

struct DialogVars {
    std::string MENS;                      // text of the message row
    std::string TEXTO, TEXTO0, TEXTO1, TEXTO2, TEXTO3;   // notice lines
    int LES = 0;                           // top row of the current box
    int CES = 0;                           // left column of the current box
    int LARGJAN = 0;                       // inner width of the current box
    std::string APRES = "N";               // "S" while the opening notice runs
    int CONFIRMA = 1;                      // last yes/no answer: 1 Sim, 2 Não, 0 Esc
    Var SEGUIR = 0;                        // result of the last Continuar notice, or a go-on flag
    std::string BRILHO;                    // colour suffix: "+*" bright screen, "" plain
    std::string CORMENU;                   // menu colour string
    std::string C_SOM, L_SOM;              // cells under the last shadow drawn

    static TextVarList<DialogVars> text_vars();
};

}  // namespace trq
