// Public variables of the worksheet picker and of the recount of the worksheet totals:
// the running sums of one worksheet's records, the identification of the header last
// drawn in the list and the list counter.
#pragma once

#include <string>

#include "shared/text_vars.h"
#include "shared/var.h"

namespace trq {

struct PickerVars {
    // Running sums of the records of the worksheet being recounted.
    double MTOT_CORR = 0.0;    // VLR_CORR
    double MTOT_COMP = 0.0;    // VLR_COMP
    double MTOT_MORA = 0.0;    // VLR_MORA
    double MTOT_MULTA = 0.0;   // VLR_MULTA
    double MTOT_HONO = 0.0;    // VLR_HONO
    double MTOT_PAGTO = 0.0;   // VLR_PAGTO
    Var CONTADOR = 0;          // records counted (a shared name: other routines use it as a flag)

    // The header last drawn in the list.
    std::string MAUTOR;        // plaintiff
    std::string MREU;          // defendant
    int XN = 0;                // its record number in the header table
    int YN = 0;                // the header table's record count

    static TextVarList<PickerVars> text_vars();
};

}  // namespace trq
