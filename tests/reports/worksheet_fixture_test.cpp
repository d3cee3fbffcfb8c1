#include <gtest/gtest.h>

#include "platform/dbf/tables.h"
#include "shared/work_tables.h"
#include "worksheet_fixture.h"

namespace trq::reports::testing {

// The fixture's tables hold what the tests give them, seekable by the position key.
TEST(WorksheetFixture, TablesHoldTheGivenWorksheet) {
    trq::testing::ProgramFixture f;
    open_worksheet_tables(f, {{}}, {{.fls = 1, .vlr_vencto = 100.0}, {.fls = 2, .deleted = true}});
    platform::Table& ger = f.db.area(area::PLAN2);
    EXPECT_EQ(ger.get_number(fld::REGISTROS), 1.0);
    platform::Table& esp = f.db.area(area::PLAN1);
    EXPECT_EQ(esp.get_number(fld::VLR_VENCTO), 100.0);
}

}  // namespace trq::reports::testing
