/*
 * Steps dates written as dd.mm.yyyy on by one month and finds the currency in force on a date.
 * next_month takes its step from month_days, and both currency_on forms end in one search of a
 * constant table whose row order decides the result. Nothing is kept between calls.
 */
#include "shared/calendar.h"

#include <array>
#include <chrono>

#include "platform/text/date.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"

namespace trq {

using platform::Date;

// A month outside 1 to 12 falls to the default and gets 31, so next_month checks the range before
// it calls.
int month_days(int month, int year) {
    switch (month) {
    case 4: case 6: case 9: case 11: return 30;
    case 2: return (year % 100) % 4 == 0 ? 29 : 28;
    default: return 31;
    }
}

std::string next_month(std::string_view date_text) {
    int month = static_cast<int>(platform::leading_value(platform::substr1(date_text, 4, 2)));
    if (month < 1 || month > 12) return std::string(10, ' ');
    Date d = Date::parse(date_text);
    if (d.empty()) return std::string(platform::kBlankDate);
    // 01.12.2021 plus 31 days gives 01.01.2022, so the year needs no handling of its own.
    return d.plus_days(month_days(month, d.year())).text();
}

namespace {

// The Brazilian currency reforms, latest first: the first date the given date is after wins.
constexpr std::array<CurrencyReform, 8> kReforms{{
    {19940630, "Reais", "  R$", 1.0, 2750.0},
    {19930731, "Cruzeiros Reais", " CR$", 2750.0, 1000.0},
    {19900315, "Cruzeiros", " Cr$", 2750000.0, 1.0},
    {19890115, "Cruzados Novos", "NCz$", 2750000.0, 1000.0},
    {19860227, "Cruzados", " Cz$", 2750000000.0, 1000.0},
    {19700514, "Cruzeiro", " Cr$", 2750000000000.0, 1.0},
    {19670212, "Cruzeiro Novo", "NCr$", 2750000000000.0, 1000.0},
    {19421031, "Cruzeiro", " Cr$", 2750000000000000.0, 1000.0},
}};

}  // namespace

std::span<const CurrencyReform> currency_reforms() { return kReforms; }

std::optional<Currency> currency_on(std::string_view date_text) { return currency_on(Date::parse(date_text)); }

std::optional<Currency> currency_on(const Date& d) {
    if (d.empty()) return std::nullopt;
    const std::chrono::year_month_day ymd{d.days()};
    const int key = static_cast<int>(ymd.year()) * 10000 + static_cast<int>(static_cast<unsigned>(ymd.month())) * 100 +
                    static_cast<int>(static_cast<unsigned>(ymd.day()));
    // The test is strict and the rows must stay latest first: 19940630 fails the first row and
    // stops at 19930731, Cruzeiros Reais, while 19940701 already gives Reais.
    for (const auto& r : kReforms)
        if (key > r.after) return Currency{r.name, r.symbol, r.per_real};
    return std::nullopt;
}

}  // namespace trq
