// Public variables of the record calculation: the conditions of the worksheet and the
// data of the record that the callers fill, the results the calculation leaves for them
// to store, and the working values it overwrites on the way.
#pragma once

#include <string>

#include "shared/text_vars.h"

namespace trq {

struct RecordVars {
    // Inputs (with MINDC, TX_SELIC, MDT_VENCTO, MDATA2, MINI_COMP, MINI_MORA and N1 of
    // their own groups).
    int DESVIO = 0;               // days cut off a due day 29-31: the real due date is MDT_VENCTO + DESVIO
    double MVLR_VENCTO = 0.0;     // value in the due date's currency, negative for a payment
    std::string MDEV_COMP = "N";  // compensatory interest due: "S"/"N"
    double MTAX_COMP = 0.0;       // monthly rate in percent, 4 decimals
    std::string MESP_COMP = "S";  // "S" simple, "C" compound
    std::string MDEV_MORA = "N";  // moratory: "S" own rate, "N" none, "E" Selic, "M" mixed, "G" Gauss
    double MTAX_MORA = 0.0;       // monthly rate in percent; set to 0 by the Selic kind
    std::string MESP_MORA = "S";  // "S" simple, "C" compound (also the daily fine's accrual)
    std::string MMULTA_DEVE = "N";// fine: "S" percent, "N" none, "E" daily on the uncorrected value
    double MMULTA_PERC = 0.0;     // fine percent, or the cap of the daily fine
    std::string MHON_DEVE = "N";  // attorney fees due
    double MHON_PERC = 0.0;       // their percent
    std::string MSIMB_VC;         // currency symbol of the due date (four characters)

    // Results (PLAN_ESP field in brackets).
    double MCOEF_VC = 0.0;        // [COEF_VC] coefficient of the due month
    double MCOEF_PG = 0.0;        // [COEF_PG] coefficient of the update month
    double MFATOR = 0.0;          // correction factor, shown only
    double MVLR_CORR = 0.0;       // [VLR_CORR] corrected value
    std::string MDT_ATUALIZ;      // [DT_ATUALIZ] date the record is updated to
    int MMESES_ATRA = 0;          // [MESES_ATRA] months late
    int MMESES_COMP = 0;          // [MESES_COMP] months of compensatory interest
    int MMESES_MORA = 0;          // [MESES_MORA] months of moratory interest
    int MMESES_05 = 0;            // moratory months at 0.5 % (mixed kind)
    double MJRS_COMP = 0.0;       // [JRS_COMP] accumulated compensatory interest, percent
    double MJRS_MORA = 0.0;       // [JRS_MORA] accumulated moratory interest, percent
    double MVLR_COMP = 0.0;       // [VLR_COMP]
    double MVLR_MORA = 0.0;       // [VLR_MORA]
    double MVLR_MULTA = 0.0;      // [VLR_MULTA]
    double MVLR_HONO = 0.0;       // [VLR_HONO]
    double MVLR_PAGTO = 0.0;      // [VLR_PAGTO] updated total
    std::string MMOEDA_PG;        // currency name of MDT_ATUALIZ
    std::string MSIMB_PG;         // [SIMB_PG] its symbol
    std::string MCALCULO = "S";   // "S" the last calculation ran to its end, "N" it stopped for a missing index
    std::string MRESP = "S";      // "S" store the record (the limit check turns it to "N"); the prints' mode letter

    // Working values the calculation overwrites.
    double DIVISOR = 1.0;         // currency-reform divisor of the due date
    double MDIAS = 0.0;           // days late of the daily fine
    double PERC = 0.0;            // percent of the daily fine
    double MTXJUROS = 0.0;        // annual rate of the Gauss method
    double MP = 0.0;              // Gauss instalment
    double MPND = 0.0;            // Gauss weighted index

    static TextVarList<RecordVars> text_vars();
};

}  // namespace trq
