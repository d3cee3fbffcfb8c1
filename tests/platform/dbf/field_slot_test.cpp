// A field slot follows the table in its place: a work area reopened on another table
// (at the same address) finds the field again; a missing field is nothing to the optional
// look-up and the table's own error to the required one.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "fixtures.h"
#include "platform/dbf/field_slot.h"
#include "platform/dbf/tables.h"

namespace trq::platform::testing {
namespace {

const ManualClock kClock(Date::from_ymd(2024, 3, 15));

// DADOSB.DBF and PLAN_ESP.DBF, each with one record whose FLS is told apart.
struct TwoLayouts {
    TempDir dir;
    std::filesystem::path dadosb = dir / "DADOSB.DBF", plan_esp = dir / "PLAN_ESP.DBF";
    TwoLayouts() {
        Tables db{kClock};
        for (const auto& [file, fields, fls] : {std::tuple{dadosb, dadosb_fields(), 7.0}, {plan_esp, plan_esp_fields(), 9.0}}) {
            Table::create(file, fields, kClock);
            Table& t = db.open(1, file, "T");
            t.append_blank();
            t.put_number("FLS", fls);
        }
        db.close_all();
    }
};

TEST(FieldSlot, FindsTheFieldAgainWhenAnotherTableTakesTheAreasPlace) {
    TwoLayouts files;
    Tables db{kClock};
    FieldSlot fls{"FLS"};
    Table& first = db.open(2, files.dadosb, "PLAN1");
    first.go_top();
    EXPECT_EQ(fls.field(first).index, 4u);   // PLANILHA, DT_VENCTO, HIST, VLR_VENCTO, FLS
    EXPECT_EQ(first.get_number(fls.field(first)), 7.0);

    Table& second = db.open(2, files.plan_esp, "PLAN1");
    ASSERT_EQ(&first, &second) << "the area holds the new table where the old one was";
    second.go_top();
    EXPECT_EQ(fls.field(second).index, 1u);   // PLANILHA, FLS
    EXPECT_EQ(second.get_number(fls.field(second)), 9.0);

    Table& again = db.open(2, files.dadosb, "PLAN1");   // the first layout, opened anew
    again.go_top();
    EXPECT_EQ(fls.field(again).index, 4u);
    EXPECT_EQ(again.get_number(fls.field(again)), 7.0);
    EXPECT_EQ(fls.name(), "FLS");
}

TEST(FieldSlot, OptionalLookUpIsNothingOnATableWithoutTheField) {
    TwoLayouts files;
    Tables db{kClock};
    FieldSlot hist{"hist"};   // any letter case, as Table::find_field
    EXPECT_FALSE(hist.find(db.open(3, files.plan_esp, "PLAN2")));   // HISTORICO is another field
    EXPECT_FALSE(hist.find(db.area(3))) << "asked again on the same table";
    const auto& found = hist.find(db.open(3, files.dadosb, "PLAN2"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->index, 2u);
    EXPECT_FALSE(hist.find(db.open(3, files.plan_esp, "PLAN2")));
}

TEST(FieldSlot, RequiredLookUpThrowsTheTablesNoSuchField) {
    TwoLayouts files;
    Tables db{kClock};
    FieldSlot hist{"HIST"};
    Table& t = db.open(4, files.plan_esp, "DADOS");
    for (int attempt = 1; attempt <= 2; ++attempt) {
        try {
            (void)hist.field(t);
            ADD_FAILURE() << "attempt " << attempt << ": PLAN_ESP has no HIST";
        } catch (const TableError& e) {
            EXPECT_EQ(e.fault(), TableFault::NoSuchField) << attempt;
            EXPECT_EQ(e.table(), "PLAN_ESP") << attempt;
            EXPECT_EQ(e.field(), "HIST") << attempt;
        }
    }
    EXPECT_EQ(hist.field(db.open(4, files.dadosb, "DADOS")).index, 2u);
}

}  // namespace
}  // namespace trq::platform::testing
