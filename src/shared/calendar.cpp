#include "shared/calendar.h"

#include <array>

#include "platform/text/date.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"

namespace trq {

using platform::Date;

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
    return d.plus_days(month_days(month, d.year())).text();
}

namespace {

struct Reform {
    const char* after;   // dd.mm.yyyy
    const char* name;
    const char* symbol;
};

// The Brazilian currency reforms, latest first: the first date the given date is after wins.
constexpr std::array<Reform, 8> kReforms{{
    {"30.06.1994", "Reais", "  R$"},
    {"31.07.1993", "Cruzeiros Reais", " CR$"},
    {"15.03.1990", "Cruzeiros", " Cr$"},
    {"15.01.1989", "Cruzados Novos", "NCz$"},
    {"27.02.1986", "Cruzados", " Cz$"},
    {"14.05.1970", "Cruzeiro", " Cr$"},
    {"12.02.1967", "Cruzeiro Novo", "NCr$"},
    {"31.10.1942", "Cruzeiro", " Cr$"},
}};

}  // namespace

std::optional<Currency> currency_on(std::string_view date_text) {
    Date d = Date::parse(date_text);
    if (d.empty()) return std::nullopt;
    for (const auto& r : kReforms)
        if (d > Date::parse(r.after)) return Currency{r.name, r.symbol};
    return std::nullopt;
}

}  // namespace trq
