// Small builders for the ledger tests: options, a context on a fixed day, index months of
// one variation, and the rows of one kind.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "account/ledger.h"

namespace trq::account::testing {

inline Options plain_options(const std::string& data2) {
    Options o;
    o.corr = 'S';
    o.credjuro = 'S';
    o.data2 = data2;
    return o;
}

inline Context context_on(const std::string& today, char code = '5') {
    Context c;
    c.code = code;
    c.today = Date::parse(today);
    return c;
}

/// Every month from `from` to `to` with variation `v`, with changes by "yyyy-mm".
inline IndexMonths months(Month from, Month to, double v, const std::map<std::string, double>& changes = {}) {
    IndexMonths m;
    for (Month x = from; x <= to; x = x.plus(1)) {
        char key[8];
        std::snprintf(key, sizeof key, "%04d-%02d", x.year(), x.month());
        const auto it = changes.find(key);
        const double var = it == changes.end() ? v : it->second;
        m.correction.push_back({x, var, {}});
        m.selic.push_back({x, var});
    }
    return m;
}

inline std::vector<Row> rows_of(const Ledger& l, RowKind k) {
    std::vector<Row> out;
    for (const Row& r : l.rows)
        if (r.kind == k) out.push_back(r);
    return out;
}

inline const Row& last_of(const Ledger& l, RowKind k) {
    for (auto it = l.rows.rbegin(); it != l.rows.rend(); ++it)
        if (it->kind == k) return *it;
    static const Row none;
    return none;
}

}  // namespace trq::account::testing
