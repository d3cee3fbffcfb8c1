// The month-by-month ledgers of a Price or SAC loan, on the screen and as RTF.
#pragma once

#include <string>

#include "shared/program.h"

namespace trq {

struct LedgerLoan {
    bool sac = false;
    double capital = 0, rate_pct = 0, instalment = 0;   // instalment: Price only
    int months = 0;
    std::string date;                                   // dd.mm.yyyy, a valid date
    double first = 0, last = 0, sum = 0;                // SAC summary lines
};

/// One month after another on rows 12 to 22, each shown up to 1.5 s or until a key;
/// Esc ends the ledger.
void screen_ledger(Program& p, const LedgerLoan& loan);
/// The RTF ledger with its sheet breaks (`jrsB` Price, `jrsD` SAC).
void rtf_ledger(Program& p, const LedgerLoan& loan);

/// The word, sign and colour of an amount follow its value rounded to 2 decimals.
[[nodiscard]] int ledger_sign(double amount);

}  // namespace trq
