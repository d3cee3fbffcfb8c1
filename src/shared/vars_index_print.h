// Public variables of the index-table browse, the printed index table and the worksheet
// appendices: the group of columns shown, the months and indices of the table being
// written, its page counters and the worksheet data the appendices print.
#pragma once

#include <string>

#include "shared/text_vars.h"

namespace trq {

struct IndexPrintVars {
    int COLUNA = 1;            // group of columns of the browse, 1 to 11

    // The table being written.
    std::string MMES, MANO;    // first month: "mm", "yyyy"
    std::string MMESF, MANOF;  // final month: "mm", "yyyy"
    std::string MPOSF;         // key of the final month, yyyymm
    std::string MPOS22;        // key of the first month of a Selic appendix, yyyymm
    double MIND = 0.0;         // index of the month being written
    double MVAR = 0.0;         // its variation, percent (0 for the codes B and H)
    double MINDF = 0.0;        // index of the final month
    int MLIMITE = 72;          // lines per page
    int MFOLHA = 0;            // page number printed
    int MFOLHA2 = 0;           // pages begun (an appendix's own pages)
    int index_shift = 0;       // columns the headings after the index move on in a table
                               // whose index takes a wider column (0: the usual places)

    // Set by the worksheet prints before they call the appendices.
    std::string MRESP2 = "N";  // "S": the print appends the index (and Selic) tables
    int LIM_LIN = 0;           // lines per page of the summary print
    // District, court and case number are the wizard's `MCOMARCA`, `MVARA`, `MAUTOS`;
    // the parties `MAUTOR`, `MREU` are the picker's.

    static TextVarList<IndexPrintVars> text_vars();
};

}  // namespace trq
