// What the recalculation runs and the worksheet edit share: the header loaded into its
// variables, the identification block, the conditions normalised for the calculation,
// the Selic step, and one stored record recomputed and rewritten.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "shared/program.h"

namespace trq::maintenance {

/// The header of MPLANILHA in PLAN_GER (order 1) made current; false when there is none.
bool seek_header(Program& p);
/// The current header's fields into MAUTOR ... MHON_PERC, MDATA and MDATA2.
void load_header(Program& p);
/// Rows 3-5: the worksheet's number, parties and court under their labels, the values of
/// the header variables (AUTOR, REU and COMARCA in capitals with `capitals`).
void identification_block(Program& p, bool capitals);
/// A double line across row `row`.
void double_line(Program& p, int row);
/// OP2: the index menu position of the code MINDC (10 for every code outside the menu).
void index_position(Program& p);
/// The title centred on row 1 in the title colours.
void title_row(Program& p, const std::string& title);

/// Compensatory interest is computed: kind S with a rate above 0.
[[nodiscard]] bool comp_on(const Publics& v);
/// Moratory interest has a start date: kinds S, E, G, and M when `mixed` counts.
[[nodiscard]] bool mora_start_on(const Publics& v, bool mixed);

/// The Selic step of a worksheet with moratory kind E: MDATA2 cut to the last day of
/// MDK's month when it lies later, and the SELIC column accumulated for MDATA2's month
/// (not again while the table stays accumulated for that month in this run).
void selic_step(Program& p, std::string& accumulated_for);

enum class Outcome {
    Stored,    // recomputed and rewritten
    Refused,   // the calculation refused it (no coefficient, too wide): stored values kept
    Skipped,   // a stored value 0 or a due date that is no date: not computed at all
};

struct RecordRules {
    bool mixed_start = false;   // kind M checks its moratory start (the run after an index option)
    bool header_dates = true;   // an accepted record moves the header's DATA and DATA2
};

/// The interest starts a record keeps through a recalculation: each as stored when it is
/// a date (also one after the update date, or of a charge that is off), else the real due
/// date.
struct KeptStarts {
    std::string comp;   // INI_COMP
    std::string mora;   // INI_MORA
};
/// The current record of PLAN_ESP into MFLS, MDT_VENCTO, MVLR_VENCTO, MINI_COMP,
/// MINI_MORA and MHIST (first 9 characters), every result zeroed; each start date that is
/// no date or lies after MDATA2 becomes the due date, the start the calculation counts
/// from. Gives back the starts the record keeps.
KeptStarts load_record(Program& p);
/// A stored record that cannot be computed (value 0, due date no date) is told, naming
/// the worksheet and the record; true when it can be computed.
bool computable(Program& p);
/// The same, silently.
[[nodiscard]] bool can_compute(const Publics& v);
/// The record's line on grid row 15 + N1.
void grid_line(Program& p, bool mixed);
/// The record of the variables (already cut to day 28, with its starts settled) computed
/// by IND_VENC at MDATA2 and checked; accepted, the current PLAN_ESP record is
/// rewritten (`whole`: its own data too) and the current header gets DATA today and
/// DATA2 (with `header_dates`). Refused, nothing is written. `between` runs after the
/// calculation and before the check (the history question of the edit).
Outcome compute_and_store(Program& p, bool whole, bool header_dates, const std::function<void()>& between = {});
/// The record of PLAN_ESP recomputed as stored, asking nothing; it keeps its own starts.
Outcome recompute_record(Program& p, const RecordRules& rules);

/// " Atenção: Esta Planilha ficou inconsistente." with the Continuar button.
void inconsistent_notice(Program& p);
/// Looks at the keyboard without waiting, at most every 50 ms (a look shows the screen).
class EscapeWatch {
public:
    /// Esc pressed last (ending a notice or a field), or typed since the last look.
    [[nodiscard]] bool requested(Program& p);

private:
    std::chrono::steady_clock::time_point next_{};
};
/// Esc pressed last, ending a notice or a field.
[[nodiscard]] bool escape_pressed_last(const Program& p);
/// The bar of row 22: 80 × done / full blanks in "w/r", drawn when it grows past `drawn`.
void progress_bar(Program& p, int done, double full, long long& drawn);
/// The end of a pass that left records unrecalculated: how many, in a notice.
void not_recalculated_notice(Program& p, int refused, int skipped);

}  // namespace trq::maintenance
