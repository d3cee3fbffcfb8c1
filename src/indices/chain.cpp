/*
 * Computes the figures of month m+1 from those of month m, dividing by a reform's factor where the
 * currency changes. derive_next works on copies and returns a pair of rows, so the table stays as
 * it was until store writes them. rechain then carries a changed month through the later rows in
 * place. Both use next_index and fgts_next, whose single rounding lets recomputed and stored
 * values be compared exactly.
 */
#include "indices/chain.h"

#include <stdexcept>
#include <utility>

#include "indices/rebuilds.h"
#include "platform/text/number.h"

namespace trq::indices {

namespace {

using platform::round_to;

// The reforms the index chains cross, latest first.
struct Reform {
    int year;
    int month;
    double divisor;
};
// Shared by the chains, which divide by these values, and conversion_index, which multiplies them
// back, so a change here moves both.
constexpr std::array<Reform, 4> kReforms = {{{1994, 7, 2750.0}, {1993, 8, 1000.0},
                                             {1989, 1, 1000.0}, {1986, 3, 1000.0}}};

constexpr std::array<std::pair<Col, double>, 2> kFgts = {{{Col::JAM_3, kJam3Monthly},
                                                         {Col::JAM_6, kJam6Monthly}}};

// One series walked on from row `from`; see rechain().
void rechain_walk(IndexTable& rows, std::size_t from, const Series& s, bool zero_repeats) {
    for (std::size_t k = from; next_is_following(rows, k); ++k) {
        double cur = rows[k][s.index];
        if (cur == 0.0) break;
        double v = rows[k][s.variation];
        // Read before the row is overwritten: the old value decides whether a zero variation
        // counts as a figure, and it is also what ends the walk.
        double old = rows[k + 1][s.index];
        bool carries = v != 0.0 || (zero_repeats && old != 0.0);
        double now = carries ? next_index(cur, v, rows[k + 1].month, s.decimals) : 0.0;
        // Later months rest on this one, so an unchanged value ends the walk. A variation changed
        // further down is therefore not reached; start from the month that changed.
        if (now == old) break;
        rows[k + 1].set(s.index, now);
    }
}

// The FGTS factors follow the TR: derived while the TR of the month is 0 or more and the
// TR index of the month after has a value.
void rechain_fgts(IndexTable& rows, std::size_t from) {
    for (auto [col, monthly] : kFgts) {
        for (std::size_t k = from; next_is_following(rows, k); ++k) {
            double cur = rows[k][col];
            if (!(cur > 0.0)) break;
            double tr = rows[k][Col::MENS_TR];
            bool known = tr >= 0.0 && rows[k + 1][Col::BTN_TR] != 0.0;
            // An underivable factor becomes 0, and that 0 ends the walk on the next turn.
            double now = known ? fgts_next(cur, tr, rows[k + 1].month, monthly) : 0.0;
            if (now == rows[k + 1][col]) break;
            rows[k + 1].set(col, now);
        }
    }
}

}  // namespace

double currency_divisor(Month entering) {
    for (const auto& r : kReforms)
        if (entering == Month(r.year, r.month)) return r.divisor;
    return 1.0;
}

double currency_divisor(Month entering, Reforms reforms) {
    // Tested apart from kReforms so that chains with the default reforms do not divide on entering
    // 02/1967.
    if (reforms == Reforms::SinceCruzeiroNovo && entering == Month(1967, 2)) return 1000.0;
    return currency_divisor(entering);
}

// An index of 5500 with a variation of 10 gives 5500 x 1.1 / 2750 = 2.2 on entering 07/1994, but
// 6050 on entering 08/1994.
double next_index(double index, double variation, Month next, int decimals, Reforms reforms) {
    return round_to(index * (1.0 + variation / 100.0) / currency_divisor(next, reforms), decimals);
}

// A base of 1 gives (1.01 x 1.005 - 1) x 100 = 1.505, and a base of 0 still yields 0.5.
double savings_variation(double base) {
    return round_to(((1.0 + base / 100.0) * 1.005 - 1.0) * 100.0, 4);
}

double mean_variation(double igp_di, double inpc) { return round_to((igp_di + inpc) / 2.0, 5); }

double wage_variation(double wage, double wage_next) {
    if (!(wage > 0.0) || !(wage_next > 0.0)) return 0.0;
    return round_to((wage_next / wage - 1.0) * 100.0, 4);
}

// A wage of 2750 in 06/1994 followed by 1.1 in 07/1994 is first brought to 1, so the variation is
// 10 and not a fall of almost 100.
double wage_variation(double wage, double wage_next, Month next, Reforms reforms) {
    return wage_variation(wage / currency_divisor(next, reforms), wage_next);
}

double conversion_index(Month m) {
    if (m < Month(1967, 2)) return 0.0;
    double x = 0.000001;
    // The comparison is strict, so a reform's own month is already in the new currency: 07/1994
    // keeps 0.000001, while 12/1993 is before that reform alone and gets 0.00275.
    for (const auto& r : kReforms)
        if (m < Month(r.year, r.month)) x *= r.divisor;
    return round_to(x, 6);
}

double fgts_next(double factor, double tr, Month next, double monthly) {
    return round_to(factor * (1.0 + tr / 100.0) * monthly / currency_divisor(next), 6);
}

NextMonth derive_next(const IndexTable& rows, std::size_t m, const Figures& figures,
                      std::optional<double> wage_next, Reforms reforms) {
    // Checked here too, because rows[m] is read to make the call below.
    if (m >= rows.size()) throw std::out_of_range("derive_next: no such month in the table");
    return derive_next(rows, m, rows[m], figures, wage_next, reforms);
}

NextMonth derive_next(const IndexTable& rows, std::size_t m, const MonthRow& month, const Figures& figures,
                      std::optional<double> wage_next, Reforms reforms) {
    if (m >= rows.size() || month.month != rows[m].month)
        throw std::out_of_range("derive_next: no such month in the table");
    NextMonth out;
    out.month = month;
    const Month next = rows[m].month.plus(1);
    // A gap counts as a missing month: if the row after m is a later month, a new row is made and
    // flagged for insertion between them.
    if (next_is_following(rows, m)) {
        out.next = rows[m + 1];
    } else {
        out.next = MonthRow(next);
        out.appended = true;
    }
    const auto all = chained_series();
    // known is read with the same position as chained_series(), so the two orders must stay in
    // step.
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Series& s = all[i];
        double cur = out.month[s.index];
        double v = out.month[s.variation];
        out.next.set(s.index, figures.known[i] && cur != 0.0 ? next_index(cur, v, next, s.decimals, reforms) : 0.0);
    }
    // The next wage must be in place before VAR_SM is derived from it. Without wage_next the
    // stored wage serves, and the 0 of an appended month gives a variation of 0.
    if (wage_next) out.next.set(Col::IND_SM, *wage_next);
    out.month.set(Col::VAR_SM, wage_variation(out.month[Col::IND_SM], out.next[Col::IND_SM], next, reforms));
    out.next.set(Col::CONVERSAO, conversion_index(next));
    for (auto [col, monthly] : kFgts) {
        double f = out.month[col];
        out.next.set(col, figures.fgts && f > 0.0 ? fgts_next(f, out.month[Col::MENS_TR], next, monthly) : 0.0);
    }
    return out;
}

// The pair must come from the table as it stands, since its flag decides between inserting and
// overwriting row m + 1. An insertion shifts the later rows by one position.
void store(IndexTable& rows, std::size_t m, const NextMonth& pair) {
    rows.at(m) = pair.month;
    if (pair.appended)
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(m) + 1, pair.next);
    else
        rows.at(m + 1) = pair.next;
}

void rechain(IndexTable& rows, std::size_t from) {
    // An empty table or a position past the end is left alone, including the savings and mixed
    // chains.
    if (from >= rows.size()) return;
    for (const Series& s : chained_series()) rechain_walk(rows, from, s, s.code != 'I');
    rechain_fgts(rows, from);
    chain_savings(rows);
    chain_mixed(rows);
}

}  // namespace trq::indices
