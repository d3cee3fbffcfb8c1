// Public variables of date entry and of the currency names: the four date fields of
// worksheet entry, the grid row, the pass counter and the currency in force.
#pragma once

#include <string>

#include "shared/text_vars.h"

namespace trq {

struct DateVars {
    std::string MDT_VENCTO;   // due date of the record being entered, dd.mm.yyyy
    std::string MDATA2;       // update date of the worksheet
    std::string MINI_COMP;    // start of compensatory interest of the record
    std::string MINI_MORA;    // start of moratory interest of the record
    std::string MRESP3;       // "S" once the user chose to abandon the entry
    int OK = 1;               // answer of the last abandon question: 1 Sim, 2 Não, 0 Esc
    int CONT1 = 0;            // pass counter of the date re-entry; items read by the migration
    int N1 = 0;               // row of the record on the entry grid (screen row 15 + N1)
    std::string MVENCTO;      // date stepped by NOVMES and named by MOEDA
    std::string MMOEDA;       // currency name in force on MVENCTO
    std::string SIMBOLO;      // its symbol, four characters

    static TextVarList<DateVars> text_vars();
};

}  // namespace trq
