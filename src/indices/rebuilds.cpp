/*
 * Puts the variations chosen by the index options into the table, then recomputes the index
 * columns that grow out of them. Data runs one way: a flag picks a variation, and a chain turns
 * the variations into an index, so a chain has to follow the writes to the column it reads. The
 * start-up runs the groups in sequence, while an option setter stores the new answer first and
 * then runs only the steps it affects. The purge tables are shared by the table writes, the answer
 * checks and the captions, which keeps the three in agreement.
 */
#include "indices/rebuilds.h"

#include <optional>

#include "indices/chain.h"
#include "indices/selic.h"

namespace trq::indices {

namespace {

using O = IndexOptions;

// The stored figures include the 0.5 % monthly interest, while the question text quotes the bare
// rates: for 06/1987 the IPC of 26.06 gives 1.2606 x 1.005 = 1.266903, stored as 26.6903. The
// position of an entry is also the position of its answer in set_savings_purges().
constexpr std::array<Purge, 5> kSavings = {{
    {1987, 6, &O::EXP_0687, 26.6903, 18.6106, "06/1987 = 18,0205 pelo IPC = 26,06 ? "},
    {1989, 1, &O::EXP_0189, 43.4336, 22.9708, "01/1989 = 22,3590 pelo IPC = 42,72 ? "},
    {1990, 4, &O::EXP_0490, 45.524, 0.5, "04/1990 =  0,0000 pelo IPC = 44,80 ? "},
    {1990, 5, &O::EXP_0590, 8.40935, 5.9069, "05/1990 =  5,3800 pelo IPC =  7,87 ? "},
    {1991, 2, &O::EXP_0291, 22.47935, 7.535, "02/1991 =  7,0000 pelo IPC = 21,87 ? "},
}};

constexpr std::array<Purge, 6> kMixed = {{
    {1987, 6, &O::EXP2_0687, 26.06, 18.02, " 06/1987 = 18,02 pelo IPC = 26,06 ? "},
    {1989, 2, &O::EXP2_0289, 10.14, 3.60, " 02/1989 =  3,60 pelo IPC = 10,14 ? "},
    {1990, 3, &O::EXP2_0390, 84.32, 41.28, " 03/1990 = 41,28 pelo IPC = 84,32 ? "},
    {1990, 4, &O::EXP2_0490, 44.80, 0.00, " 04/1990 =  0,00 pelo IPC = 44,80 ? "},
    {1990, 5, &O::EXP2_0590, 7.87, 5.38, " 05/1990 =  5,38 pelo IPC =  7,87 ? "},
    {1991, 2, &O::EXP2_0291, 21.87, 7.00, " 02/1991 =  7,00 pelo IPC = 21,87 ? "},
}};

// Stores a value; true when the stored value changed.
bool write(MonthRow& row, Col c, double value) {
    double before = row[c];
    row.set(c, value);
    // Compares with the cell as read back, not with `value`, so the answer is about what the row
    // holds after set().
    return row[c] != before;
}

// Writes a figure for both settings of the flag, so turning a purge off puts the official
// variation back. Months absent from the table are skipped.
bool apply_purges(IndexTable& rows, std::span<const Purge> purges, Col c, const IndexOptions& o) {
    bool changed = false;
    for (const Purge& p : purges)
        if (auto k = find_month(rows, Month(p.year, p.month)))
            changed |= write(rows[*k], c, o.*p.flag ? p.purged : p.official);
    return changed;
}

// First row of a chain: 01/1970, or, when the series begins after it, its first month
// with an index (the delivered savings series starts where the monthly savings credits
// do); nothing when the table lacks 01/1970 or no month from there has an index.
std::optional<std::size_t> chain_start(const IndexTable& rows, Col index) {
    auto k = find_month(rows, Month(1970, 1));
    if (!k) return std::nullopt;
    for (std::size_t i = *k; i < rows.size(); ++i)
        if (rows[i][index] != 0.0) return i;
    return std::nullopt;
}

template <std::size_t N>
bool any(const IndexOptions& o, const std::array<Purge, N>& purges) {
    for (const Purge& p : purges)
        if (o.*p.flag) return true;
    return false;
}

template <std::size_t N>
bool same_answers(const IndexOptions& o, const std::array<Purge, N>& purges, const std::array<bool, N>& a) {
    for (std::size_t i = 0; i < N; ++i)
        if (o.*purges[i].flag != a[i]) return false;
    return true;
}

template <std::size_t N>
void take_answers(IndexOptions& o, const std::array<Purge, N>& purges, const std::array<bool, N>& a) {
    for (std::size_t i = 0; i < N; ++i) o.*purges[i].flag = a[i];
}

}  // namespace

std::span<const Purge> savings_purges() { return kSavings; }
std::span<const Purge> mixed_purges() { return kMixed; }

bool apply_savings_purges(IndexTable& rows, const IndexOptions& options) {
    return apply_purges(rows, kSavings, Col::VAR_POUP, options);
}

// The variation of month k moves the index of month k + 1, so the 06/1987 purge first shows in the
// index of 07/1987. The walk must go forward: each turn reads the index that the turn before has
// just stored, rounding included.
bool chain_savings(IndexTable& rows) {
    auto start = chain_start(rows, Col::IND_POUP);
    if (!start) return false;
    bool changed = false;
    for (std::size_t k = *start; next_is_following(rows, k); ++k) {
        double v = rows[k][Col::VAR_POUP];
        double now = v != 0.0 ? next_index(rows[k][Col::IND_POUP], v, rows[k + 1].month, 8) : 0.0;
        changed |= write(rows[k + 1], Col::IND_POUP, now);
    }
    return changed;
}

bool rebuild_savings(IndexTable& rows, const IndexOptions& options) {
    // Kept in two locals because `||` on the calls themselves would skip the chain whenever a
    // purge changed something.
    bool purged = apply_savings_purges(rows, options);
    bool chained = chain_savings(rows);
    return purged || chained;
}

bool apply_mixed_purges(IndexTable& rows, const IndexOptions& options) {
    return apply_purges(rows, kMixed, Col::M_BTN_IPC2, options);
}

// These 40 months begin right after the last mixed purge month, 02/1991, so this copy and
// apply_mixed_purges() never write the same row.
bool copy_tr_or_inpc(IndexTable& rows, const IndexOptions& options) {
    bool changed = false;
    for (Month m(1991, 3); m < Month(1994, 7); m = m.plus(1))
        if (auto k = find_month(rows, m)) {
            MonthRow& r = rows[*k];
            changed |= write(r, Col::M_BTN_IPC2, options.TRXINPC ? r[Col::VAR_APADEC] : r[Col::M_BTN_IPCR]);
        }
    return changed;
}

bool chain_mixed(IndexTable& rows) {
    auto start = chain_start(rows, Col::BTN_TRIPC2);
    if (!start) return false;
    std::size_t end = *start;
    while (next_is_following(rows, end)) ++end;
    // Has to be known before the walk, since a zero inside the series repeats the index but a zero
    // after its end stops it. If March holds the last variation, April still gets an index and May
    // gets 0.
    std::optional<std::size_t> last;   // last month with a variation
    for (std::size_t k = *start; k <= end; ++k)
        if (rows[k][Col::M_BTN_IPC2] != 0.0) last = k;
    bool changed = false;
    for (std::size_t k = *start; k < end; ++k) {
        bool carries = last && k <= *last;
        double now = carries ? next_index(rows[k][Col::BTN_TRIPC2], rows[k][Col::M_BTN_IPC2], rows[k + 1].month, 4)
                             : 0.0;
        changed |= write(rows[k + 1], Col::BTN_TRIPC2, now);
    }
    return changed;
}

bool selic_needs_simple(const IndexTable& rows, const IndexOptions& options) {
    if (options.selic != SelicMode::Simple) return false;
    auto probe = find_month(rows, Month(2005, 1));
    return probe && rows[*probe][Col::IND_J_FED] > 50.0;
}

bool convert_selic_to_simple(IndexTable& rows, const IndexOptions& options) {
    return selic_needs_simple(rows, options) && rebuild_selic(rows, SelicMode::Simple).changed;
}

StartupChanges startup_rebuilds(IndexTable& rows, const IndexOptions& options) {
    StartupChanges out;
    out.selic = convert_selic_to_simple(rows, options);
    out.savings = rebuild_savings(rows, options);
    bool purges = apply_mixed_purges(rows, options);
    bool copy = copy_tr_or_inpc(rows, options);
    // Comes last because it reads `M_BTN_IPC2`, which both steps above write.
    bool chain = chain_mixed(rows);
    out.mixed = purges || copy || chain;
    return out;
}

std::string_view savings_name(const IndexOptions& o) { return any(o, kSavings) ? "POUP. c/EXP." : "POUPANCA    "; }
std::string_view savings_caption(const IndexOptions& o) { return any(o, kSavings) ? "com Expurgos" : "sem Expurgos"; }
std::string_view mixed_caption(const IndexOptions& o) {
    return any(o, kMixed) ? " com expurgos do IPC" : " permite expurgos do IPC";
}

bool choose_selic_mode(IndexTable& rows, IndexOptions& options, SelicMode mode) {
    bool mode_changed = options.selic != mode;
    options.selic = mode;
    // Runs even when the mode stays the same, as the column may not be in that form yet.
    bool column_changed = rebuild_selic(rows, mode).changed;
    return mode_changed || column_changed;
}

bool set_savings_purges(IndexTable& rows, IndexOptions& options, const std::array<bool, 5>& answers) {
    if (same_answers(options, kSavings, answers)) return false;
    take_answers(options, kSavings, answers);
    rebuild_savings(rows, options);
    return true;
}

bool set_mixed_purges(IndexTable& rows, IndexOptions& options, const std::array<bool, 6>& answers) {
    // This flag has no entry in kMixed, so the comparison below cannot see it. It is cleared even
    // when the answers match and nothing is rebuilt.
    options.EXP2_0189 = false;
    if (same_answers(options, kMixed, answers)) return false;
    take_answers(options, kMixed, answers);
    apply_mixed_purges(rows, options);
    chain_mixed(rows);
    return true;
}

bool set_tr_or_inpc(IndexTable& rows, IndexOptions& options, bool inpc) {
    bool changed = options.TRXINPC != inpc;
    options.TRXINPC = inpc;
    copy_tr_or_inpc(rows, options);
    chain_mixed(rows);
    return changed;
}

}  // namespace trq::indices
