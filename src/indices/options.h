// The index options that change how some series of the index table are composed. The
// settings file keeps them as "S"/"N" texts; here each is what it means ("S" is true,
// any other text, a blank included, is false, as every screen and label reads it).
#pragma once

namespace trq::indices {

/// `TX_SELIC`: the federal Selic series (code D) from 01/1996 as a simple sum of the
/// monthly rates ("S") or compounded month by month ("C").
enum class SelicMode { Simple, Compound };

struct IndexOptions {
    SelicMode selic = SelicMode::Simple;
    // Savings (code I) takes the purged IPC of these months.
    bool EXP_0687 = false, EXP_0189 = false, EXP_0490 = false, EXP_0590 = false, EXP_0291 = false;
    // The mixed index with purges (code C) takes the IPC of these months. `EXP2_0189` is
    // kept false: the IPC of 01/1989 is in every mixed series already.
    bool EXP2_0687 = false, EXP2_0189 = false, EXP2_0289 = false, EXP2_0390 = false,
         EXP2_0490 = false, EXP2_0590 = false, EXP2_0291 = false;
    /// `TRXINPC`: code C takes the INPC instead of the TR from 03/1991 to 06/1994.
    bool TRXINPC = false;

    friend bool operator==(const IndexOptions&, const IndexOptions&) = default;
};

}  // namespace trq::indices
