// Small index tables for the tests: consecutive months, and a long synthetic table built
// month by month the way the delivered-table builder builds the real one.
#pragma once

#include <cstdint>
#include <utility>

#include "indices/chain.h"
#include "indices/composition.h"
#include "indices/index_table.h"
#include "indices/options.h"
#include "platform/text/number.h"

namespace trq::indices::fixture {

/// `count` consecutive empty months from `first`.
inline IndexTable months(Month first, int count) {
    IndexTable t;
    for (int i = 0; i < count; ++i) t.emplace_back(first.plus(i));
    return t;
}

inline MonthRow& at(IndexTable& t, Month m) { return t.at(*find_month(t, m)); }
inline const MonthRow& at(const IndexTable& t, Month m) { return t.at(*find_month(t, m)); }

/// 12/1995 .. `last` with a Selic (`VAR_J_FED`) of 2 % a month from 01/1996; `IND_J_FED`
/// 0.5 in 12/1995, 10 in 01/1996 and `later` in every month after it.
inline IndexTable selic_since_1996(double later, Month last = Month(2005, 2)) {
    IndexTable t = months(Month(1995, 12), last.since(Month(1995, 12)) + 1);
    for (auto& r : t) {
        r.set(Col::VAR_J_FED, r.month < Month(1996, 1) ? 0.0 : 2.0);
        r.set(Col::IND_J_FED, later);
    }
    t[0].set(Col::IND_J_FED, 0.5);
    t[1].set(Col::IND_J_FED, 10.0);
    return t;
}

/// Deterministic figures: a linear congruential generator, 4 decimals in [lo, hi).
class Figures4 {
public:
    double next(double lo, double hi) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        double u = static_cast<double>(state_ >> 11) / 9007199254740992.0;
        return platform::round_to(lo + (hi - lo) * u, 4);
    }

private:
    std::uint64_t state_ = 20240601;
};

/// Monthly inflation range of an era, so the indices keep their size across the reforms.
inline std::pair<double, double> era_range(Month m) {
    if (m < Month(1980, 1)) return {0.5, 3.0};
    if (m < Month(1986, 1)) return {5.0, 15.0};
    if (m < Month(1994, 7)) return {10.0, 40.0};
    return {-0.5, 1.5};
}

/// `count` months from 01/1944, every primary figure present every month (the Selic from
/// 1974), every index anchored at 1 in the first month, the wage following the inflation.
inline IndexTable synthetic_table(int count, const IndexOptions& options) {
    IndexTable t = months(Month(1944, 1), 1);
    for (const Series& s : chained_series()) t[0].set(s.index, 1.0);
    t[0].set(Col::IND_SM, 380.0);
    t[0].set(Col::JAM_3, 1.0);
    t[0].set(Col::JAM_6, 1.0);
    Figures4 gen;
    for (std::size_t m = 0; m + 1 < static_cast<std::size_t>(count); ++m) {
        auto [lo, hi] = era_range(t[m].month);
        PrimaryFigures f;
        for (std::size_t p = 0; p < kPrimaryCount; ++p) f.set(static_cast<Primary>(p), gen.next(lo, hi));
        f.set(Primary::Tr, gen.next(lo < 0 ? 0.0 : lo, hi));
        f.set(Primary::Selic, t[m].month < Month(1974, 1) ? 0.0 : gen.next(lo < 0 ? 0.1 : lo, hi + 0.5));
        f.set(Primary::Mean, mean_variation(*f.get(Primary::IgpDi), *f.get(Primary::Inpc)));
        indices::Figures known = compose_month(t[m], f, options);
        known.fgts = true;
        Month next = t[m].month.plus(1);
        double wage = platform::round_to(
            t[m][Col::IND_SM] * (1.0 + *f.get(Primary::IgpDi) / 100.0) / currency_divisor(next), 2);
        store(t, m, derive_next(t, m, t[m], known, wage));
    }
    return t;
}

}  // namespace trq::indices::fixture
