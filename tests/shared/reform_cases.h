// The Brazilian currency reforms seen from both sides of each date, for the tests of the
// currency by date and of the routine that sets it. Worked from the reform laws' dates:
// a date is in the new currency only after the reform day.
#pragma once

namespace trq::testing {

struct ReformCase {
    const char* date;
    const char* name;
    const char* symbol;
};

inline constexpr ReformCase kReformCases[] = {
    {"01.07.1994", "Reais", "  R$"},           {"30.06.1994", "Cruzeiros Reais", " CR$"},
    {"01.08.1993", "Cruzeiros Reais", " CR$"}, {"31.07.1993", "Cruzeiros", " Cr$"},
    {"16.03.1990", "Cruzeiros", " Cr$"},       {"15.03.1990", "Cruzados Novos", "NCz$"},
    {"16.01.1989", "Cruzados Novos", "NCz$"},  {"15.01.1989", "Cruzados", " Cz$"},
    {"28.02.1986", "Cruzados", " Cz$"},        {"27.02.1986", "Cruzeiro", " Cr$"},
    {"15.08.1984", "Cruzeiro", " Cr$"},        {"15.05.1970", "Cruzeiro", " Cr$"},
    {"14.05.1970", "Cruzeiro Novo", "NCr$"},   {"13.02.1967", "Cruzeiro Novo", "NCr$"},
    {"12.02.1967", "Cruzeiro", " Cr$"},        {"01.11.1942", "Cruzeiro", " Cr$"},
    {"21.12.2026", "Reais", "  R$"},
};

/// On or before the first reform, or no valid date: no currency.
inline constexpr const char* kNoCurrencyDates[] = {"31.10.1942", "01.01.1940", "  .  .    ", "31.02.2021"};

}  // namespace trq::testing
