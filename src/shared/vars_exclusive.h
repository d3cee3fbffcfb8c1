// Public variables of the exclusive index tables: the table in work and the names and
// months their notices put in, and the labels of the four tables.
#pragma once

#include <string>

#include "shared/text_vars.h"

namespace trq {

struct ExclusiveVars {
    std::string TXT2;         // "TABELA 01".."TABELA 04": the table being composed
    std::string XC;           // "1".."4": the table the start-up extension looks at
    std::string VDES;         // name of the series the extension follows
    std::string MDES;         // name of the series of the month in work
    std::string MDES_02;      // the last own name typed in a composition
    std::string DATA_CAD;     // first day of the month in work, dd.mm.yyyy
    std::string MES_ANT, ANO_ANT;   // month and year of the last edit
    std::string MEU_IND1 = "TABELA 01", MEU_IND2 = "TABELA 02", MEU_IND3 = "TABELA 03", MEU_IND4 = "TABELA 04";

    static TextVarList<ExclusiveVars> text_vars();
};

}  // namespace trq
