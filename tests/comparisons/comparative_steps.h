// Inputs the tests of the comparison tools share: the 2020 table, the conditions typed on
// the comparative screen and the balances typed on the savings screen.
#pragma once

#include "indices/browse/browse_program.h"
#include "tests/comparisons/index_rows.h"

namespace trq::comparisons::steps {

inline void enter(trq::testing::BrowseProgram& f) { f.keys({trq::testing::key(platform::Key::Enter)}); }

// Every official series from 01/2020 to 03/2020; IGP-DI (code 2) 100, 101, 102,01.
inline indices::IndexTable table_2020() {
    indices::IndexTable rows = trq::testing::month_range(platform::Month(2019, 12), 6);
    testing_rows::put(rows, '2', platform::Month(2020, 1), 100.0);
    testing_rows::put(rows, '2', platform::Month(2020, 2), 101.0);
    testing_rows::put(rows, '2', platform::Month(2020, 3), 102.01);
    return rows;
}

// Due `start`, update `end` (MMYYYY), 1.000,00, compensatory 1 % simple from the due
// month, no moratory interest, fine or fees.
inline void type_conditions(trq::testing::BrowseProgram& f, const char* start = "012020", const char* end = "032020") {
    f.type(start);
    f.type(end);
    f.type("1000");
    enter(f);
    f.type("S");
    f.type("1");
    enter(f);
    f.type("S");
    enter(f);
    f.type("NNN");
}

// Savings anniversary day 10, balances 1.000,00 and 1.200,00, then PgDn to the action menu.
inline void type_savings(trq::testing::BrowseProgram& f) {
    f.type("10");
    f.type("1000");
    enter(f);
    f.type("1200");
    enter(f);
    f.keys({trq::testing::key(platform::Key::PgDn)});
}

}  // namespace trq::comparisons::steps
