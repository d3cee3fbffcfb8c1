// Small TABELASB and TAB_EXCL tables for the index-choice tests, opened in work areas 1
// and 5 with their month orders, as the start-up leaves them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/dbf/table.h"
#include "support/program_fixture.h"

namespace trq::testing {

/// One month of an index table: its "mm" and "yyyy" and the fields that are not blank.
struct MonthRow {
    std::string mes, ano;
    std::vector<std::pair<std::string, double>> numbers;
    std::vector<std::pair<std::string, std::string>> texts;
};

/// Creates TABELASB.DBF with the columns of the index table, fills it in the given
/// (physical) order and opens it in area 1 with the order ANOMES_C.
platform::Table& open_tabelasb(ProgramFixture& f, const std::vector<MonthRow>& rows);
/// Creates TAB_EXCL.DBF (four groups VAR_0n, IND_0n, DES_0n), fills and opens it in area
/// 5 with the order ANOMES_B.
platform::Table& open_tab_excl(ProgramFixture& f, const std::vector<MonthRow>& rows);
void append_month(platform::Table& t, const MonthRow& row);

}  // namespace trq::testing
