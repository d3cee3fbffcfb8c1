// Small index tables for the comparison tests: consecutive empty months, and a series'
// value put by its index code.
#pragma once

#include <stdexcept>

#include "indices/index_table.h"
#include "shared/catalog.h"

namespace trq::comparisons::testing_rows {

using platform::Month;

inline indices::IndexTable months(Month first, int count) {
    indices::IndexTable t;
    for (int i = 0; i < count; ++i) t.emplace_back(first.plus(i));
    return t;
}

inline indices::MonthRow& at(indices::IndexTable& t, Month m) { return t.at(*indices::find_month(t, m)); }

/// The index of an official code at a month.
inline void put(indices::IndexTable& t, char code, Month m, double value) {
    const CatalogEntry* e = catalog_by_code(code);
    if (!e || e->exclusive) throw std::invalid_argument("code");
    at(t, m).set(*indices::column_named(e->index_column), value);
}

}  // namespace trq::comparisons::testing_rows
