#include "indices/index_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/text/number.h"
#include "indices/index_fixture.h"

namespace trq::indices {
namespace {

TEST(TableFields, KeyFirstThenEveryColumnOnceInEnumOrder) {
    auto f = table_fields();
    ASSERT_EQ(f.size(), 2 + kNumericColumns);
    EXPECT_EQ(f[0].name, "MES_C");
    EXPECT_EQ(f[0].width, 2);
    EXPECT_EQ(f[1].name, "ANO_C");
    EXPECT_EQ(f[1].width, 4);
    std::set<std::string_view> names;
    for (const auto& layout : f) {
        EXPECT_LE(layout.name.size(), 10u) << layout.name;   // DBF field names
        EXPECT_TRUE(names.insert(layout.name).second) << layout.name;
    }
    for (std::size_t i = 0; i < kNumericColumns; ++i) {
        Col c = static_cast<Col>(i);
        EXPECT_EQ(column_named(field(c).name), c) << field(c).name;
    }
    EXPECT_FALSE(column_named("MES_C"));
}

TEST(TableFields, WidthsHoldTheValuesTheProgramHandles) {
    // Largest value of each kind, and the field that must hold it.
    struct Case { Col col; double value; };
    const Case cases[] = {
        {Col::MENS_TR, -9999.9999},      // the TR entry mask, signed
        {Col::MENS_IPC, 84.32},          // IPC of 03/1990
        {Col::VAR_SM, -99.9636},         // a nominal wage change of the size of a reform
        {Col::M_BTN_IPCR, -1234.56789},  // a 5-decimal mean
        {Col::VAR_POUP, 45.524},
        {Col::INDICE2, 9999999.9999},    // 7 integer digits, as COEF_VC 16.8
        {Col::BTN_TR, 9999999.99999999},
        {Col::IND_TAASP, 9999999.999999},
        {Col::CONVERSAO, 2750000.0},     // conversion index before 03/1986
        {Col::IND_SM, 99999999.99},      // the wage entry mask
        {Col::SELIC, 3600.0},            // 1 + simple sum of the Selic since 1975
        {Col::JAM_3, 0.075396},
    };
    for (const auto& c : cases) {
        const ColumnLayout& layout = field(c.col);
        EXPECT_TRUE(platform::fixed_field(c.value, layout.width, layout.decimals)) << layout.name;
    }
    // Every index of a chained series keeps 7 integer digits and its chain's decimals.
    for (const Series& s : chained_series()) {
        const ColumnLayout& layout = field(s.index);
        EXPECT_EQ(layout.decimals, s.decimals) << layout.name;
        EXPECT_EQ(layout.width - layout.decimals - 1, 7) << layout.name;
        EXPECT_TRUE(field(s.variation).decimals >= 4) << field(s.variation).name;
    }
}

TEST(MonthRow, HoldsValuesAsTheirFieldsStoreThem) {
    struct Case { Col col; double in; double stored; };
    const Case cases[] = {
        {Col::INDICE2, 1.23455, 1.2346},           // half away from zero at 4 places
        {Col::BTN_TR, 0.123456785, 0.12345679},
        {Col::M_BTN_IPCR, (0.1 + 0.2) / 2, 0.15},  // binary noise of a mean is dropped
        {Col::IND_SM, 1099.999, 1100.0},
        {Col::MENS_TR, -0.00005, -0.0001},
    };
    for (const auto& c : cases) {
        MonthRow r(Month(2021, 1));
        r.set(c.col, c.in);
        EXPECT_EQ(r[c.col], c.stored) << field(c.col).name;
    }
    MonthRow r(Month(1994, 7));
    EXPECT_EQ(r.mes_c(), "07");
    EXPECT_EQ(r.ano_c(), "1994");
}

TEST(FindMonth, ByKeyAndGapsAreSeen) {
    IndexTable t = fixture::months(Month(2020, 11), 4);   // 11/2020 .. 02/2021
    t.erase(t.begin() + 2);                               // 01/2021 deleted in the browse
    EXPECT_EQ(find_month(t, Month(2020, 12)), 1u);
    EXPECT_EQ(find_month(t, Month(2021, 2)), 2u);
    EXPECT_FALSE(find_month(t, Month(2021, 1)));
    EXPECT_FALSE(find_month(t, Month(2019, 1)));
    EXPECT_TRUE(next_is_following(t, 0));
    EXPECT_FALSE(next_is_following(t, 1));
    EXPECT_FALSE(next_is_following(t, 2));
}

TEST(Series, CodesAndTheirColumns) {
    EXPECT_EQ(series('I').index, Col::IND_POUP);
    EXPECT_EQ(series('I').variation, Col::VAR_POUP);
    EXPECT_EQ(series('J').decimals, 6);
    EXPECT_EQ(series('D').decimals, 8);
    EXPECT_FALSE(series_slot('B'));
    EXPECT_FALSE(series_slot('H'));
    EXPECT_FALSE(series_slot('K'));
    EXPECT_THROW((void)series('O'), std::invalid_argument);
}

TEST(LastCovered, LastNonZeroMonthWhateverZerosLieBetween) {
    IndexTable t = fixture::months(Month(2021, 1), 4);
    t[0].set(Col::INDICE4, 1.0);
    t[2].set(Col::INDICE4, 1.1);
    EXPECT_EQ(last_covered(t, Col::INDICE4), Month(2021, 3));
    EXPECT_FALSE(last_covered(t, Col::INDICE5));
}

}  // namespace
}  // namespace trq::indices
