/*
 * Turns the figures typed for one month into the two rows to store, that month and the next.
 * derive_entry copies row m, has compose_month write the typed variations into the copy, then
 * settles which series have a figure: first the entry series, then codes 0, C and P, then the
 * followers and the FGTS flag. Later steps read flags set by earlier ones, so this order must
 * hold. derive_next then builds both rows from the copy and the flags; the table passed in is not
 * changed.
 */
#include "indices/entry.h"

#include <stdexcept>

#include "indices/composition.h"
#include "platform/text/cp850.h"

namespace trq::indices {

namespace {

using namespace platform::literals;
using Z = ZeroTest;
using Q = Question;

// The position in this array also indexes EntryAnswers::repeat and the outcomes, so moving an
// entry changes which series an answer belongs to.
constexpr std::array<EntrySeries, kEntrySeries> kEntry = {{
    {'1', Z::Coverage, "MINDICEN1", Q::Confirma, true},  {'2', Z::Coverage, "MINDICEN2", Q::Confirma, true},
    {'3', Z::Coverage, "MINDICEN3", Q::Confirma, true},  {'4', Z::Coverage, "MINDICEN4", Q::Confirma, false},
    {'5', Z::Coverage, "MINDICEN5", Q::Confirma, false}, {'6', Z::Coverage, "MINDICEN6", Q::Confirma, false},
    {'7', Z::Coverage, "MINDICEN7", Q::Confirma, false}, {'8', Z::Coverage, "MINDICEN8", Q::Confirma, false},
    {'9', Z::Coverage, "MINDICEN9", Q::Confirma, false}, {'A', Z::Companion, "MINDICE11", Q::None, false},
    {'D', Z::Coverage, "MINDICE13", Q::Confirm4, false}, {'E', Z::Coverage, "MINDICE14", Q::Confirm4, false},
    {'F', Z::Companion, "MINDICE15", Q::None, false},    {'G', Z::Companion, "MINDICE16", Q::None, false},
    {'L', Z::Coverage, "MINDICE20", Q::Confirm4, false}, {'M', Z::Coverage, "MINDICE21", Q::Confirm4, false},
    {'N', Z::Coverage, "MINDICE22", Q::Confirm4, false},
}};

// Each typed field is set even when it is zero, so a typed zero replaces the stored variation.
// Primaries left out here, such as Ufir, stay empty.
PrimaryFigures typed_figures(const TypedEntry& t) {
    PrimaryFigures f;
    f.set(Primary::Tr, t.tr);          f.set(Primary::IgpDi, t.igp_di);   f.set(Primary::IgpM, t.igp_m);
    f.set(Primary::Inpc, t.inpc);      f.set(Primary::Ipca, t.ipca);      f.set(Primary::IpcFgv, t.ipc_fgv);
    f.set(Primary::Incc, t.incc);      f.set(Primary::IpcFipe, t.ipc_fipe); f.set(Primary::Icv, t.icv);
    f.set(Primary::Selic, t.selic);    f.set(Primary::IpcaE, t.ipca_e);   f.set(Primary::Tjlp, t.tjlp);
    f.set(Primary::Cdi, t.cdi);        f.set(Primary::Tbf, t.tbf);
    return f;
}

// The series a companion follows: the one whose variation it takes.
std::optional<char> followed(Primary p) {
    switch (p) {
        case Primary::Tr: return '1';
        case Primary::IgpDi: return '2';
        case Primary::Inpc: return '4';
        default: return std::nullopt;
    }
}

// The work of one derivation: row m as it will be stored and what each series has.
struct Entry {
    const IndexTable& rows;
    const TypedEntry& typed;
    const EntryAnswers& answers;
    const IndexOptions& options;
    MonthRow row;
    Figures figures;
    std::array<Outcome, kEntrySeries> outcome{};

    // The flag of the code must be settled before this is called. A figure alone is not enough:
    // without an index in m there is nothing to carry forward.
    [[nodiscard]] bool has_next(char code) const { return figures(code) && row[series(code).index] != 0.0; }
    // Row m itself does not count: with an index running to 06/2005, this is true for 05/2005 and
    // false for 06/2005.
    [[nodiscard]] bool later_months(const Series& s) const {
        auto last = last_covered(rows, s.index);
        return last && row.month < *last;
    }

    // The zero rule of one entry series; returns whether it carries its index into m+1.
    bool settle(std::size_t i, Outcome& o) const {
        const EntrySeries& e = kEntry[i];
        const Series& s = series(e.code);
        double v = row[s.variation];
        // A non-zero variation counts as a figure even without an index in m; has_next still
        // answers false then, because it tests the index as well.
        if (v != 0.0) {
            o = row[s.index] != 0.0 ? Outcome::Chained : Outcome::NoBase;
            return true;
        }
        if (row[s.index] == 0.0) {
            o = Outcome::NoValue;
            return false;
        }
        // The series followed depends on the month: code G looks at code 2 in 12/2003, when it
        // takes the IGP-DI, and at code 4 in 01/2004, when it takes the INPC. A primary that
        // followed does not map, such as Ufir, never carries.
        if (e.test == ZeroTest::Companion) {
            auto c = followed(primary_for(e.code, row.month, options));
            bool carries = c && has_next(*c);
            o = carries ? Outcome::Repeats : Outcome::NoValue;
            return carries;
        }
        // Here the series' own answer is not read; only the last question can stop the repeat. The
        // outcome stays Repeats either way.
        if (later_months(s)) {
            o = Outcome::Repeats;
            return answers.keep_repeats;
        }
        // The outcome says a question applies, whatever was answered; the return value holds the
        // decision.
        o = Outcome::Ask;
        return answers.repeat[i] && answers.keep_repeats;
    }

    // Coverage series first, then the companions, which look at their index of m+1.
    void settle_entry_series() {
        for (ZeroTest pass : {ZeroTest::Coverage, ZeroTest::Companion})
            for (std::size_t i = 0; i < kEntry.size(); ++i)
                if (kEntry[i].test == pass) figures.set(kEntry[i].code, settle(i, outcome[i]));
    }

    // Codes 0, C and P: the mean when both figures are typed or both indices carry on,
    // else their stored variation of m (none without it); refused with a zero IGP-DI or INPC.
    void settle_mixed() {
        // A zero in either figure refuses the mixed codes only after Não at the last question.
        bool refused = !answers.keep_repeats && (typed.igp_di == 0.0 || typed.inpc == 0.0);
        bool mean_period = primary_for('0', row.month, options) == Primary::Mean;
        // The second case lets a zero take part in the mean: IGP-DI 0.40 and INPC 0.00, with both
        // indices carrying on, give 0.20.
        bool both = (typed.igp_di != 0.0 && typed.inpc != 0.0) || (has_next('2') && has_next('4'));
        bool mean_applied = mean_period && both && !refused;
        if (mean_applied) {
            // Only the mean is set, so this second compose_month leaves the columns of series on
            // other primaries as the first call wrote them.
            PrimaryFigures mean;
            mean.set(Primary::Mean, mean_variation(typed.igp_di, typed.inpc));
            compose_month(row, mean, options);
        }
        for (char code : {'0', 'C', 'P'}) {
            Col variation = series(code).variation;
            // An applied mean counts as a figure even when it is zero, as with 0.50 and -0.50.
            bool known = !refused && (mean_applied || row[variation] != 0.0);
            figures.set(code, known);
            if (!known) row.set(variation, 0.0);
        }
    }

    // Savings and TAASP follow the index of m+1 of the TR and of the INPC; a follower left
    // without a figure stores a zero variation, as the start-up chains read it.
    void settle_followers() {
        struct Follower { char code; Primary on; char leader; Col variation; };
        for (Follower f : {Follower{'I', Primary::SavingsOnTr, '1', Col::VAR_POUP},
                           Follower{'J', Primary::Inpc, '4', Col::VAR_TAASP}}) {
            bool known = primary_for(f.code, row.month, options) == f.on ? has_next(f.leader)
                                                                          : row[f.variation] != 0.0;
            figures.set(f.code, known);
            if (!known) row.set(f.variation, 0.0);
        }
        figures.fgts = has_next('1') && row[Col::MENS_TR] >= 0.0;
    }
};

}  // namespace

TypedEntry stored_entry(const IndexTable& rows, std::size_t m) {
    const MonthRow& r = rows.at(m);
    TypedEntry t;
    t.tr = r[Col::MENS_TR];        t.igp_di = r[Col::MENS_IGP];    t.igp_m = r[Col::MENS_IGPM];
    t.inpc = r[Col::MENS_INPC];    t.ipca = r[Col::MENS_IPCA];     t.ipc_fgv = r[Col::MENS_IPC];
    t.incc = r[Col::MENS_INCC];    t.ipc_fipe = r[Col::MENS_IPCFI]; t.icv = r[Col::MENS_ICV];
    t.selic = r[Col::VAR_J_FED];   t.ipca_e = r[Col::VAR_J_FED2];  t.tjlp = r[Col::VAR_TJLP];
    t.cdi = r[Col::VAR_CDI];       t.tbf = r[Col::VAR_TBF];
    // After a gap the row at m+1 belongs to a later month, so its wage must not be offered.
    t.wage_next = next_is_following(rows, m) ? rows[m + 1][Col::IND_SM] : 0.0;
    return t;
}

// The argument is the month after the typed one: 12/1999 can be typed, since its next month is
// 01/2000.
bool entry_accepts(Month next) { return !(next < Month(2000, 1)); }

std::optional<std::string> entry_error(const TypedEntry& t) {
    struct Field { double value; std::string_view label; };
    const Field fields[] = {{t.tr, "TR"},       {t.igp_di, "IGP-DI"}, {t.igp_m, "IGP-M"},     {t.inpc, "INPC"},
                            {t.ipca, "IPCA"},   {t.ipc_fgv, "IPC/FGV"}, {t.incc, "INCC"},     {t.ipc_fipe, "IPC/FIPE"},
                            {t.icv, "ICV/DIEESE"}, {t.selic, "SELIC"}, {t.ipca_e, "IPCA-E"}, {t.tjlp, "TJLP"},
                            {t.cdi, "CDI"},     {t.tbf, "TBF"}};
    // As a monthly factor, 1 + v/100, a value of -100 gives 0, while -99.99 still passes. The
    // array order decides which notice appears when several values fail, and the wage is tested
    // last.
    for (const Field& f : fields)
        if (f.value <= -100.0)
            return std::string(" Variação do "_cp) + std::string(f.label) +
                   std::string(" de -100% ou menos zeraria o Índice ! "_cp);
    if (t.wage_next < 0.0) return std::string(" O Salário Mínimo não pode ser negativo ! "_cp);
    return std::nullopt;
}

std::span<const EntrySeries, kEntrySeries> entry_series() { return kEntry; }

EntryResult derive_entry(const IndexTable& rows, std::size_t m, const TypedEntry& typed,
                         const EntryAnswers& answers, const IndexOptions& options) {
    if (m >= rows.size()) throw std::out_of_range("derive_entry: no such month in the table");
    Entry e{rows, typed, answers, options, rows[m], {}, {}};
    // The returned flags are dropped because a typed zero would count as known there; the settle
    // steps decide that instead, reading the variations this call writes.
    compose_month(e.row, typed_figures(typed), options);
    e.settle_entry_series();
    e.settle_mixed();
    e.settle_followers();
    EntryResult out;
    out.rows = derive_next(rows, m, e.row, e.figures, typed.wage_next);
    out.outcome = e.outcome;
    for (const EntrySeries& s : kEntry) {
        const Series& c = series(s.code);
        // Counted on the derived rows rather than on the outcomes, so a series counts only if its
        // index is really present in m+1. Companions are left out because their variation is not
        // typed.
        if (s.test == ZeroTest::Coverage && out.rows.month[c.variation] == 0.0 && out.rows.next[c.index] != 0.0)
            ++out.repeated_zeros;
    }
    return out;
}

}  // namespace trq::indices
