// The column rebuilds that keep the index table in line with the index options: the
// savings and mixed-index purges, the TR-or-INPC copy, the savings and mixed chains and
// the Selic mode; and the calculation part of the four option screens. Every rebuild is
// idempotent: running it twice leaves the same table. Each returns true when it changed
// a stored value.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "indices/index_table.h"
#include "indices/options.h"

namespace trq::indices {

/// One purge month: the variation stored with the purge on (the IPC) or off (the
/// official OTN/BTN figure), the option flag that chooses, and the screen's question.
struct Purge {
    int year;
    int month;
    bool IndexOptions::*flag;
    double purged;
    double official;
    std::string_view question;
};

/// `VAR_POUP` of the five savings purge months: (1 + base / 100) x 1.005 - 1, in percent,
/// on the IPC (purged) or the OTN/BTN (official), 5 decimals.
[[nodiscard]] std::span<const Purge> savings_purges();
/// `M_BTN_IPC2` of the six mixed-index purge months.
[[nodiscard]] std::span<const Purge> mixed_purges();

/// `CORRIGE2`, first step: `VAR_POUP` of each purge month in the table by its flag.
bool apply_savings_purges(IndexTable& rows, const IndexOptions& options);
/// `CORRIGE2`, second step: `IND_POUP` chained from 01/1970 to the end of the table, 8
/// decimals; a series that begins later is chained from its first month with an index
/// (otherwise a purge option would change `VAR_POUP` and leave the index stale). A
/// savings month with a zero yield has no figure (the savings interest alone is 0.5 %),
/// so the month after it gets 0 and so do all later months. A missing 01/1970, no index
/// from 01/1970 on, or a gap in the table, leaves the months it cannot reach as they are.
bool chain_savings(IndexTable& rows);
/// `CORRIGE2`: both steps.
bool rebuild_savings(IndexTable& rows, const IndexOptions& options);

/// `CORRIGE3`: `M_BTN_IPC2` of each mixed purge month in the table by its flag.
bool apply_mixed_purges(IndexTable& rows, const IndexOptions& options);
/// `CORRIGE6`: `M_BTN_IPC2` of 03/1991 to 06/1994 (each month the table has) copied from
/// the INPC (`VAR_APADEC`) when `TRXINPC`, else from the TR (`M_BTN_IPCR`).
bool copy_tr_or_inpc(IndexTable& rows, const IndexOptions& options);
/// `CORRIGE7`: `BTN_TRIPC2` chained from 01/1970, 4 decimals. A zero variation inside
/// the series repeats the index (the BTN of 04/1990 was 0.00 %); the month after the last
/// month with a variation keeps its index and only the months beyond it get 0. A series
/// that begins after 01/1970 is chained from its first month with an index; a missing
/// 01/1970, no index from 01/1970 on, or a gap, leaves the months it cannot reach as they are.
bool chain_mixed(IndexTable& rows);
/// `CORRIGE`, the question: the simple mode is in force and `IND_J_FED` of 01/2005 is above
/// 50, the sign of a column not yet in simple form (as a replaced table arrives). A table
/// without 01/2005 is never converted.
[[nodiscard]] bool selic_needs_simple(const IndexTable& rows, const IndexOptions& options);
/// `CORRIGE`: the simple Selic rebuild when selic_needs_simple(). The start-up never
/// compounds the column: only the Selic mode screen does.
bool convert_selic_to_simple(IndexTable& rows, const IndexOptions& options);

/// What the start-up rebuilds changed, for their notices.
struct StartupChanges {
    bool selic = false;
    bool savings = false;
    bool mixed = false;
};
/// The start-up order: `CORRIGE`, `CORRIGE2`, `CORRIGE3`, `CORRIGE6`, `CORRIGE7`.
StartupChanges startup_rebuilds(IndexTable& rows, const IndexOptions& options);

/// Captions that follow the purge flags: `MINDICE18` ("POUP. c/EXP." while a savings
/// purge is on, else "POUPANCA    "), `XX` ("com Expurgos" / "sem Expurgos") and `XY`
/// (" permite expurgos do IPC" when no mixed purge is on, else " com expurgos do IPC").
[[nodiscard]] std::string_view savings_name(const IndexOptions& options);
[[nodiscard]] std::string_view savings_caption(const IndexOptions& options);
[[nodiscard]] std::string_view mixed_caption(const IndexOptions& options);

// The option screens, once the user has answered (Esc never reaches them). Each returns
// `AT`: true when the worksheets of the affected series must be recalculated.

/// `CONVERS`, choice A (simple) or B (compound): sets the mode and rebuilds `IND_J_FED`.
/// True when the mode or the column changed.
bool choose_selic_mode(IndexTable& rows, IndexOptions& options, SelicMode mode);
/// `EXPURGOS`: the five savings answers in table order. Answers equal to the flags in force
/// change nothing; otherwise the flags are set and `CORRIGE2` runs.
bool set_savings_purges(IndexTable& rows, IndexOptions& options, const std::array<bool, 5>& answers);
/// `EXPURGO2`: the six mixed answers in table order; `EXP2_0189` is always left false.
/// Answers equal to the flags change nothing; otherwise `CORRIGE3` and `CORRIGE7` run.
bool set_mixed_purges(IndexTable& rows, IndexOptions& options, const std::array<bool, 6>& answers);
/// `CORRIGE4` with the menu's follow-up: sets `TRXINPC`, then `CORRIGE6` and `CORRIGE7`.
/// True when the answer differs from the flag in force.
bool set_tr_or_inpc(IndexTable& rows, IndexOptions& options, bool inpc);

}  // namespace trq::indices
