// Public variables of the worksheet prints (normal print, summary print, the worksheet
// summaries and the record print): page counters, the sums of a worksheet, the largest
// value of each column of the summary print and its column positions.
#pragma once

#include <string>

#include "shared/text_vars.h"

namespace trq {

struct WorksheetPrintVars {
    // Page and block state.
    std::string REPETE = "S";     // "S" while the report head is still to be written
    std::string DEFLACAO = "N";   // "S": some factor below 1 after 01.01.1996 was printed
    std::string COEF = "N";       // "S": the normal print shows the coefficients
    int CONT4 = 0;                // active items of a record block
    int CONT5 = 0;                // lines of the last record block
    std::string MINI_TAB;         // earliest due date, for the composition of an exclusive index

    // Sums of the normal print: corrected values, compensatory interest, fines, fees,
    // moratory interest; the record's sub-total.
    double SOMA1 = 0.0, SOMA2 = 0.0, SOMA3 = 0.0, SOMA4 = 0.0, SOMA5 = 0.0;
    double MSUBTOTAL = 0.0;
    // Items of the record block already written.
    bool IMP1 = false, IMP2 = false, IMP3 = false, IMP4 = false, IMP5 = false;
    bool IMP10 = false, IMP20 = false, IMP60 = false, IMP70 = false;

    // Summary print: largest value of each column (first pass).
    double TFLS = 0.0;
    std::string THIST, TSIMB_VC, TSIMB_PG;
    double TVLR_VENCTO = 0.0, TCOEF = 0.0, TVLR_CORR = 0.0;
    double TMESES_COMP = 0.0, TMESES_MORA = 0.0, TJRS_COMP = 0.0, TJRS_MORA = 0.0;
    double TVLR_COMP = 0.0, TVLR_MORA = 0.0, TVLR_MULTA = 0.0, TVLR_HONO = 0.0, TSUB_TOTAL = 0.0;
    // Sums of the summary print.
    double SVLR_VENCTO = 0.0, SVLR_CORR = 0.0, SVLR_COMP = 0.0, SVLR_MORA = 0.0;
    double SVLR_MULTA = 0.0, SVLR_HONO = 0.0, SSUB_TOTAL = 0.0;
    double MSUB_TOTAL = 0.0;      // the record's sub-total in the summary print
    std::string MIMPR_COMP = "N"; // "S": some record's interest starts away from its due date
    std::string MIMPR_MORA = "N";
    // Column positions and the table width.
    int POS01 = 0, POS01B = 0, POS02 = 0, POS03 = 0, POS04 = 0, POS05 = 0, POS06 = 0, POS07 = 0;
    int POS08 = 0, POS09 = 0, POS10 = 0, POS11 = 0, POS12 = 0, POS13 = 0, POS14 = 0, POS15 = 0;
    int POS16 = 0, POS17 = 0, POS18 = 0, POS19 = 0, POS20 = 0, POS21 = 0, POS22 = 0, POS23 = 0;
    int POS24 = 0, POS25 = 0;
    int LARG = 0;
    // Head texts of the summary print.
    std::string TXT, TXT0, MM;
    double MJUR_ANO = 0.0;

    // Worksheet summaries: grand totals (TVLR_CORR .. TVLR_HONO above serve them too).
    double TVLR_PAGTO = 0.0;
    long TREGISTROS = 0;

    static TextVarList<WorksheetPrintVars> text_vars();
};

}  // namespace trq
