// Public variables of the report files and of the text conversions: the file being
// written and its display name, the abandon flag, the printer row and column offset,
// the page format and the texts of the page header and footer.
#pragma once

#include <string>

#include "shared/text_vars.h"

namespace trq {

struct ReportVars {
    std::string ARQ;                   // file to test, write or open, e.g. temp\A0012-25.RTF
    std::string ARQ2;                  // the same without "temp\", for the notices
    std::string SAI2 = "N";            // "N" go on, "S" the report is abandoned
    int MLINHA = 0;                    // printer row of the report's current line
    int N = 0;                         // column offset of report lines
    std::string LI_NHAS;               // page-format code ("74" A4 portrait, ...)
    int OP41 = 1;                      // page format: 1 Letter, 2 A4, 3 A4 with page breaks
    int OP = 1;                        // choice on the main menu bar
    int OP34 = 1;                      // choice in Planilha > Impressão
    int OP6 = 1;                       // choice in the Tabela de Indices sub-menu
    std::string MPLANILHA;             // worksheet number "0012-25"
    std::string DEN_ASS;               // user title label, accents as RTF escapes
    std::string ASSINANTE;             // user's or firm's name, accents as RTF escapes
    std::string DISP_IMP = "impr.txt"; // default printer file between reports
    std::string MM1, MM2;              // input and output of the accent conversions

    static TextVarList<ReportVars> text_vars();
};

}  // namespace trq
