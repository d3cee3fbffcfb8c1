// The index table of the record-calculation tests (record_expected.py works out the
// expected values from the same definition), in memory and as the DBF files of work
// areas 1 and 5.
#pragma once

#include <vector>

#include "indices/index_table.h"
#include "shared/program.h"
#include "support/program_fixture.h"

namespace trq::worksheet::testing {

/// Months 01/1966 to 12/2027; with i the months since 01/1966:
///   BTN_TR (code 1) = 1 + 0.0125 i, INDICE2 (code 2) = 40 - 0.05 i (falling),
///   IND_J_FED (code D) = 1 + 0.02 i, VAR_J_FED = VAR_SELIC = 1 + month / 100.
[[nodiscard]] indices::IndexTable test_table();

/// One month of the exclusive tables: the coefficient of IND_01 (code Q) and IND_03 (code S).
struct ExclusiveMonth {
    indices::Month month;
    double ind_01 = 0.0;
    double ind_03 = 0.0;
};

/// TABELASB.DBF with every column of the index table, holding `rows`, open in area 1 with
/// its order ANOMES_C.
void open_official(trq::testing::ProgramFixture& f, const indices::IndexTable& rows);
/// TAB_EXCL.DBF with its layout, holding `rows`, open in area 5 with its order ANOMES_B.
void open_exclusive(trq::testing::ProgramFixture& f, const std::vector<ExclusiveMonth>& rows);

/// The test table in work area 1, its Selic accumulated for 06/2021, and `exclusive` in
/// work area 5; work area 2 is left selected.
void open_tables(trq::testing::ProgramFixture& f, const std::vector<ExclusiveMonth>& exclusive = {});

/// The worked record of record_calc_test (TheWorkedRecordWithEveryCharge), as a caller
/// fills the public variables for IND_VENC; on grid row 17 (N1 2).
void fill_worked_record(Publics& v, const char* code);

}  // namespace trq::worksheet::testing
