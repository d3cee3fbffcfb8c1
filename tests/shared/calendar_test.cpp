#include "shared/calendar.h"

#include <gtest/gtest.h>

namespace trq {
namespace {

TEST(NextMonth, AddsTheDaysOfTheDatesOwnMonth) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"15.01.2021", "15.02.2021"}, {"28.02.2021", "28.03.2021"}, {"29.01.2021", "01.03.2021"},
        {"31.01.2021", "03.03.2021"}, {"31.03.2021", "01.05.2021"}, {"31.01.2020", "02.03.2020"},
        {"28.02.2024", "28.03.2024"}, {"28.02.2100", "29.03.2100"}, {"30.04.2021", "30.05.2021"},
        {"31.12.2021", "31.01.2022"}, {"29.02.2000", "29.03.2000"}, {"31.05.1994", "01.07.1994"},
        {"15.13.2021", "          "}, {"  .  .    ", "          "}, {"31.02.2021", "  .  .    "},
    };
    for (const auto& c : cases) EXPECT_EQ(next_month(c.in), c.out) << c.in;
}

TEST(CurrencyOn, BothSidesOfEveryReform) {
    struct Case { const char* date; const char* name; const char* symbol; };
    const Case cases[] = {
        {"01.07.1994", "Reais", "  R$"},          {"30.06.1994", "Cruzeiros Reais", " CR$"},
        {"01.08.1993", "Cruzeiros Reais", " CR$"}, {"31.07.1993", "Cruzeiros", " Cr$"},
        {"16.03.1990", "Cruzeiros", " Cr$"},       {"15.03.1990", "Cruzados Novos", "NCz$"},
        {"16.01.1989", "Cruzados Novos", "NCz$"},  {"15.01.1989", "Cruzados", " Cz$"},
        {"28.02.1986", "Cruzados", " Cz$"},        {"27.02.1986", "Cruzeiro", " Cr$"},
        {"15.08.1984", "Cruzeiro", " Cr$"},        {"15.05.1970", "Cruzeiro", " Cr$"},
        {"14.05.1970", "Cruzeiro Novo", "NCr$"},   {"13.02.1967", "Cruzeiro Novo", "NCr$"},
        {"12.02.1967", "Cruzeiro", " Cr$"},        {"01.11.1942", "Cruzeiro", " Cr$"},
        {"21.12.2026", "Reais", "  R$"},
    };
    for (const auto& c : cases) {
        auto cur = currency_on(c.date);
        ASSERT_TRUE(cur) << c.date;
        EXPECT_EQ(cur->name, c.name) << c.date;
        EXPECT_EQ(cur->symbol, c.symbol) << c.date;
    }
    for (const char* none : {"31.10.1942", "01.01.1940", "  .  .    ", "31.02.2021"}) EXPECT_FALSE(currency_on(none)) << none;
}

TEST(MonthDays, TwoDigitYearRuleForFebruary) {
    EXPECT_EQ(month_days(2, 2024), 29);
    EXPECT_EQ(month_days(2, 2100), 29);
    EXPECT_EQ(month_days(2, 2023), 28);
    EXPECT_EQ(month_days(4, 2023), 30);
    EXPECT_EQ(month_days(12, 2023), 31);
}

}  // namespace
}  // namespace trq
