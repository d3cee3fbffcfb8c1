#include "indices/selic.h"

#include "platform/text/number.h"

namespace trq::indices {

namespace {

using platform::round_to;

Month selic_start() { return Month(1996, 1); }

// Decimals of a compound Selic index: 4 for months before 09/1998, 8 from then on.
int compound_decimals(Month m) { return m < Month(1998, 9) ? 4 : 8; }

// The running value of the rebuild, carried month by month from 01/1996.
struct SelicWalk {
    SelicMode mode;
    double base;
    double sum = 0.0;        // simple: sum of the variations so far
    double product = 0.0;    // compound: running value, unrounded

    SelicWalk(SelicMode m, double b) : mode(m), base(b), product(b) {}

    // Takes the variation of a month; returns the stored index of the month after.
    double step(double variation, Month next) {
        if (mode == SelicMode::Simple) {
            sum += variation;
            return round_to(base * (1.0 + sum / 100.0), 8);
        }
        product *= 1.0 + variation / 100.0;
        return round_to(product, compound_decimals(next));
    }
};

}  // namespace

std::optional<Month> selic_limit(const IndexTable& rows) {
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if ((*it)[Col::VAR_SELIC] != 0.0) return it->month.plus(1);
    return std::nullopt;
}

platform::Date clamp_update_date(const platform::Date& update, std::optional<Month> limit) {
    if (!limit || update.empty()) return update;
    if (!(limit->first_day() < Month::of(update).first_day())) return update;
    platform::Date first = limit->first_day();
    return platform::Date::from_ymd(limit->year(), limit->month(), first.days_in_month());
}

int accumulate_selic(IndexTable& rows, Month target) {
    for (auto& r : rows) r.set(Col::SELIC, 0.0);
    auto t = find_month(rows, target);
    if (!t || *t == 0) return 0;
    std::size_t r = *t - 1;
    if (rows[r].month != target.plus(-1) || rows[r].month.year() < 1975) return 0;
    double s = 1.0;
    int valued = 0;
    for (;;) {
        rows[r].set(Col::SELIC, s);
        ++valued;
        if (r == 0 || rows[r - 1].month.year() < 1975 || rows[r - 1].month != rows[r].month.plus(-1)) break;
        double v = rows[r][Col::VAR_SELIC];
        if (v == 0.0) break;
        s += v;
        --r;
    }
    return valued;
}

SelicRebuild rebuild_selic(IndexTable& rows, SelicMode mode) {
    SelicRebuild out;
    auto start = find_month(rows, selic_start());
    if (!start) return out;
    SelicWalk walk(mode, rows[*start][Col::IND_J_FED]);
    for (std::size_t k = *start; next_is_following(rows, k); ++k) {
        double v = rows[k][Col::VAR_J_FED];
        if (!(v > 0.0)) break;
        double now = walk.step(v, rows[k + 1].month);
        out.changed |= now != rows[k + 1][Col::IND_J_FED];
        rows[k + 1].set(Col::IND_J_FED, now);
        out.last = k + 1;
    }
    return out;
}

}  // namespace trq::indices
