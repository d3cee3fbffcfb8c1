/*
 * Checks an index table and the data behind it, returning one Portuguese message per problem, so
 * an empty vector means nothing was found. For the table, a Checker collects messages while its
 * passes compare each stored value with one recomputed from the neighbouring rows, the anchors or
 * the indices library. The month sequence is checked first and gates the rest, because the later
 * passes take row k + 1 as the month after row k. Separate entry points check the source price
 * variations and the extra conditions on a delivered table. Comparisons with recomputed values are
 * exact, without tolerance.
 */
#include "tools/tabelas/validator.h"

#include <cmath>
#include <functional>
#include <optional>

#include "indices/chain.h"
#include "indices/rebuilds.h"
#include "indices/selic.h"
#include "platform/text/number.h"

namespace trq::tabelas {

namespace {

using indices::Col;
using indices::IndexTable;
using indices::Reforms;

// Each row is year, month, JAM_3 factor, JAM_6 factor. The factors are compared with the table by
// exact equality, so a digit changed here must change in the table's data too.
constexpr FgtsBase kFgtsBase[kFgtsBaseCount] = {
    {1989, 3, 0.075396, 0.083934},
    {1990, 5, 6.936777, 7.989195},
};

// Largest coefficient the worksheet fields (N 16.8, 7 integer digits) take.
constexpr double kCoefficientLimit = 10'000'000.0;

// Used for messages only. Comparisons work on the raw doubles, so two values that differ past the
// printed decimals can look equal in a message.
std::string text(double x, int decimals) { return platform::decimal_text(x, decimals); }

// Holds references to the caller's table, anchors and options, so it must not outlive them. The
// passes read the table and only append to problems; those that need a rebuild work on a copy.
struct Checker {
    const IndexTable& rows;
    const std::vector<Anchor>& anchors;
    const indices::IndexOptions& options;
    std::vector<std::string> problems;

    void add(Month m, Col c, const std::string& what) {
        problems.push_back(m.mm_yyyy() + " " + std::string(indices::field(c).name) + ": " + what);
    }
    // A stored value the table must hold, when it has the month.
    void expect(Month m, Col c, double want) {
        // A month missing from the table adds no message here.
        for (const auto& r : rows)
            if (r.month == m && r[c] != want) add(m, c, text(r[c], 8) + " em vez de " + text(want, 8));
    }

    [[nodiscard]] const Anchor* anchor(Col c, Month m) const {
        for (const Anchor& a : anchors)
            if (a.column == c && a.month == m) return &a;
        return nullptr;
    }
    // False also when the column has no anchor in that month.
    [[nodiscard]] bool lone(Col c, Month m) const {
        const Anchor* a = anchor(c, m);
        return a && a->lone;
    }

    // The runs of non-zero values of column c: each begins at an anchor with its value, at
    // most one outlives its first month, and inside a run the next month is `expected`.
    using Expected = std::function<std::optional<double>(std::size_t)>;
    using MayEnd = std::function<bool(std::size_t)>;
    // Both callbacks receive the row k of the current month and may read row k + 1, since they are
    // called only when that row exists. The expected value normally starts from the stored value
    // of row k, so a single wrong index does not spread messages down the rest of the run. An
    // empty optional skips the comparison.
    void runs(Col c, const Expected& expected, const MayEnd& may_end) {
        int carried_runs = 0;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const Month m = rows[k].month;
            const double cur = rows[k][c];
            if (cur != 0.0 && (k == 0 || rows[k - 1][c] == 0.0)) {
                const Anchor* a = anchor(c, m);
                if (!a) add(m, c, "índice sem âncora no início da série");
                else if (a->value != cur) add(m, c, text(cur, 8) + " difere da âncora " + text(a->value, 8));
                // Lone anchors are not counted, while a run without an anchor is. With values 0,
                // 5, 0, 7, 8, a lone anchor at 5 and a normal one at 7, the count stops at 1.
                // Testing for exactly 2 reports the second run once and stays quiet on later ones.
                if ((!a || !a->lone) && ++carried_runs == 2)
                    add(m, c, "segunda série de índices na coluna (a razão entre as duas seria falsa)");
            }
            if (k + 1 == rows.size() || cur == 0.0) continue;
            const double next = rows[k + 1][c];
            // A lone anchor's value must stand for one month only, so the next month has to be
            // zero and the chain formula is not applied.
            if (lone(c, m)) {
                if (next != 0.0) add(rows[k + 1].month, c, "a âncora isolada do mês anterior foi encadeada");
            } else if (next == 0.0) {
                if (!may_end(k)) add(rows[k + 1].month, c, "índice zerado apesar da variação do mês anterior");
            } else if (auto want = expected(k); want && *want != next) {
                add(rows[k + 1].month, c, text(next, 8) + " em vez de " + text(*want, 8));
            }
        }
    }

    void months();
    void chains();
    void fgts();
    void derived();
    void purges();
    void widths();
    void startup();
};

void Checker::months() {
    if (rows.empty()) {
        problems.emplace_back("tabela vazia");
        return;
    }
    for (std::size_t k = 0; k + 1 < rows.size(); ++k)
        if (!indices::next_is_following(rows, k))
            problems.push_back(rows[k + 1].month.mm_yyyy() + ": mês fora de sequência depois de " +
                               rows[k].month.mm_yyyy());
}

void Checker::chains() {
    IndexTable selic = rows;
    // Last row the Selic rebuild reached, or empty if it gave none; past it the ordinary chain
    // formula applies.
    const std::optional<std::size_t> reached = indices::rebuild_selic(selic, options.selic).last;
    for (const indices::Series& s : indices::chained_series()) {
        auto expected = [&](std::size_t k) -> std::optional<double> {
            // The test is on month k but the value is for k + 1, so 02/1996 is the first month
            // taken from the rebuild; 01/1996 is still chained from 12/1995. If the rebuild
            // reached row 30, k = 29 uses it and k = 30 falls through to the formula.
            if (s.code == 'D' && reached && !(rows[k].month < Month(1996, 1)) && k + 1 <= *reached)
                return selic[k + 1][s.index];
            return indices::next_index(rows[k][s.index], rows[k][s.variation], rows[k + 1].month, s.decimals,
                                       Reforms::SinceCruzeiroNovo);
        };
        // A run may stop after month k only if that month has no variation to carry forward.
        runs(s.index, expected, [&](std::size_t k) { return rows[k][s.variation] == 0.0; });
    }
}

void Checker::fgts() {
    for (auto [col, monthly] : {std::pair{Col::JAM_3, indices::kJam3Monthly}, std::pair{Col::JAM_6, indices::kJam6Monthly}}) {
        runs(
            col,
            [&](std::size_t k) -> std::optional<double> {
                // The step uses month k's MENS_TR together with the column's own monthly interest,
                // which is the only difference between the two columns.
                return indices::fgts_next(rows[k][col], rows[k][Col::MENS_TR], rows[k + 1].month, monthly);
            },
            [&](std::size_t k) { return rows[k + 1][Col::BTN_TR] == 0.0; });
    }
}

void Checker::derived() {
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const auto& r = rows[k];
        if (r[Col::CONVERSAO] != indices::conversion_index(r.month))
            add(r.month, Col::CONVERSAO, "difere do índice de conversão do mês");
        // The change from month k to k + 1 is stored on row k, so the last row has nothing to
        // compare with and must hold zero.
        double want_sm = 0.0;
        if (k + 1 < rows.size())
            want_sm = indices::wage_variation(r[Col::IND_SM], rows[k + 1][Col::IND_SM], rows[k + 1].month,
                                              Reforms::SinceCruzeiroNovo);
        if (r[Col::VAR_SM] != want_sm) add(r.month, Col::VAR_SM, "não é a variação do salário mínimo");
        if (r[Col::COR_POUP] != r[Col::MENS_TR]) add(r.month, Col::COR_POUP, "difere de MENS_TR");
        if (r[Col::VAR_TRAB] != r[Col::MENS_TR]) add(r.month, Col::VAR_TRAB, "difere de MENS_TR");
        if (!(r.month < Month(1996, 1)) && r[Col::VAR_J_FED] != r[Col::VAR_SELIC])
            add(r.month, Col::VAR_J_FED, "difere de VAR_SELIC");
    }
    // Needs at least one row, which validate_table ensures by returning early when months()
    // reports an empty table.
    const auto& open = rows.back();
    for (const indices::Series& s : indices::chained_series())
        if (open[s.variation] != 0.0) add(open.month, s.variation, "o mês aberto não tem variação");
}

void Checker::purges() {
    // The option flag named by each purge selects between its purged and official variation.
    // Months where the index is zero are skipped, as the series does not cover them.
    auto check = [&](std::span<const indices::Purge> list, Col variation, Col index) {
        for (const indices::Purge& p : list) {
            const Month m(p.year, p.month);
            for (const auto& r : rows)
                if (r.month == m && r[index] != 0.0) expect(m, variation, options.*p.flag ? p.purged : p.official);
        }
    };
    check(indices::savings_purges(), Col::VAR_POUP, Col::IND_POUP);
    check(indices::mixed_purges(), Col::M_BTN_IPC2, Col::BTN_TRIPC2);
}

void Checker::widths() {
    // Marks the columns that also face the worksheet limit; the others need only fit their own
    // field.
    std::vector<bool> coefficient(indices::kNumericColumns, false);
    for (const auto& s : indices::chained_series()) coefficient[static_cast<std::size_t>(s.index)] = true;
    for (Col c : {Col::IND_SM, Col::CONVERSAO, Col::JAM_3, Col::JAM_6}) coefficient[static_cast<std::size_t>(c)] = true;
    for (const auto& r : rows)
        for (std::size_t i = 0; i < indices::kNumericColumns; ++i) {
            const Col c = static_cast<Col>(i);
            const auto& f = indices::field(c);
            // At most one message per value. The limit is strict and ignores sign: 9,999,999.99
            // passes and 10,000,000 does not.
            if (!platform::fixed_field(r[c], f.width, f.decimals)) add(r.month, c, "não cabe no campo");
            else if (coefficient[i] && !(std::fabs(r[c]) < kCoefficientLimit))
                add(r.month, c, "índice com mais de 7 dígitos inteiros");
        }
}

void Checker::startup() {
    IndexTable again = rows;
    indices::startup_rebuilds(again, options);
    for (std::size_t k = 0; k < rows.size(); ++k)
        for (std::size_t i = 0; i < indices::kNumericColumns; ++i) {
            const Col c = static_cast<Col>(i);
            // Indexing both tables by k relies on the rebuild keeping the number and order of
            // rows. Only the first difference, by month and then column, is reported.
            if (again[k][c] != rows[k][c]) {
                add(rows[k].month, c, "a abertura do programa mudaria o valor para " + text(again[k][c], 8));
                return;
            }
        }
}

}  // namespace

const FgtsBase* fgts_base() { return kFgtsBase; }

std::vector<std::string> validate_figures(const DataSet& data) {
    using indices::Primary;
    constexpr Primary kPrices[] = {Primary::Ipc,  Primary::CourtIpc, Primary::IgpDi,   Primary::IgpM,
                                   Primary::Inpc, Primary::Ipca,     Primary::IpcFgv,  Primary::Incc,
                                   Primary::IpcFipe, Primary::Icv,   Primary::Ipcr,    Primary::Irsm,
                                   Primary::IpcaE};
    std::vector<std::string> problems;
    for (Primary p : kPrices) {
        std::string file(file_of(p));
        if (file.empty()) file = "série " + std::to_string(static_cast<int>(p));
        // The floor itself is accepted: -10.0 passes, while -36.0 typed for -0.36 is reported.
        for (const auto& [m, v] : data.figures[static_cast<std::size_t>(p)])
            if (v < kPriceVariationFloor)
                problems.push_back(file + " " + m.mm_yyyy() + ": variação de " + text(v, 2) +
                                   " % num índice de preços (abaixo de " + text(kPriceVariationFloor, 0) + " %)");
    }
    return problems;
}

std::vector<std::string> validate_table(const IndexTable& rows, const std::vector<Anchor>& anchors,
                                        const indices::IndexOptions& options) {
    Checker c{rows, anchors, options, {}};
    c.months();
    // Stops here on any sequence problem, since a gap would make the neighbour-based passes report
    // misleading differences.
    if (!c.problems.empty()) return c.problems;
    c.chains();
    c.fgts();
    c.derived();
    c.purges();
    c.widths();
    c.startup();
    return c.problems;
}

std::vector<std::string> validate_delivered(const IndexTable& rows) {
    std::vector<std::string> problems;
    // The empty test must come first, because front() is invalid on an empty table. A table
    // starting exactly in 01/1944 passes.
    if (rows.empty() || Month(1944, 1) < rows.front().month)
        problems.emplace_back("a tabela entregue deve começar em 01.1944 ou antes");
    for (const FgtsBase& b : kFgtsBase) {
        const Month m(b.year, b.month);
        auto k = indices::find_month(rows, m);
        // An absent month yields a message for each of the two columns, and testing k first avoids
        // reading a row that was not found.
        for (auto [col, want] : {std::pair{Col::JAM_3, b.jam3}, std::pair{Col::JAM_6, b.jam6}})
            if (!k || rows[*k][col] != want)
                problems.push_back(m.mm_yyyy() + " " + std::string(indices::field(col).name) +
                                   ": falta o fator de base do FGTS " + text(want, 6));
    }
    return problems;
}

}  // namespace trq::tabelas
