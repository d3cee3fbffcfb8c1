/*
 * Answers, from constant tables, which series a month may use and what it takes from the chosen
 * one. A date leads to an era, the era to its menu, and a menu position to an option whose row
 * names the stored text and the index columns. Positions are also what the remembered choices
 * hold, so the menus and the table of moves have to change together. The only data modified is the
 * Choices array the caller passes to enter_era.
 */
#include "exclusive/options.h"

#include <algorithm>

#include "platform/text/number.h"
#include "platform/text/strings.h"

namespace trq::exclusive {

namespace {

using O = Option;

// Rows must stay in the order of the Option enumeration, because info() indexes by its value and
// does not compare the id. An option without a coverage column counts as published for any month.
constexpr std::array<OptionInfo, 27> kOptions{{
    {O::SalMin, "SAL.MIN.", "SAL. MIN.", Col::VAR_SM, Col::IND_SM},
    {O::IgpDi, "IGP-DI/FGV", "IGP-DI/FGV", Col::MENS_IGP, Col::INDICE2},
    {O::Tr, "TR", "TR", Col::MENS_TR, Col::BTN_TR},
    {O::Btn, "BTN", "BTN", Col::MENS_TR, Col::BTN_TR},
    {O::Otn, "OTN", "OTN", Col::MENS_TR, Col::BTN_TR},
    {O::Ortn, "ORTN", "ORTN", Col::MENS_TR, Col::BTN_TR},
    {O::Icv, "ICV/DIEESE", "ICV/DIEESE", Col::MENS_ICV, Col::ICV_DIEESE},
    {O::IpcFipe, "IPC/FIPE", "IPC/FIPE", Col::MENS_IPCFI, Col::IPC_FIPE},
    {O::Incc, "INCC/FGV", "INCC/FGV", Col::MENS_INCC, Col::INCC},
    {O::Poup, "REND. POUP.", "REND.POUP.", Col::VAR_POUP, Col::IND_POUP},
    {O::Inpc, "INPC/IBGE", "INPC/IBGE", Col::MENS_INPC, Col::INDICE4},
    {O::Ipca, "IPCA/IBGE", "IPCA/IBGE", Col::MENS_IPCA, Col::INDICE5},
    {O::Cdi, "CDI", "CDI", Col::VAR_CDI, Col::IND_CDI},
    {O::Igpm, "IGPM-DI/FGV", "IGPM-DI/FGV", Col::MENS_IGPM, Col::INDICE3},
    {O::IpcaE, "IPCA-E/IBGE", "IPCA-E/IBGE", Col::VAR_J_FED2, Col::IND_J_FED2},
    {O::Ufir, "UFIR", "UFIR", Col::VAR_J_FED2, Col::IND_J_FED2},
    {O::IgpDiInpc, "IGP-DI/INPC", "IGP-DI/INPC", Col::M_BTN_IPCR, Col::BTN_TRIPCR},
    {O::Ipcr, "IPCr", "IPCr", Col::VAR_J_FED4, Col::IND_J_FED4},
    {O::Urv, "URV", "URV", Col::VAR_J_FED4, Col::IND_J_FED4},
    {O::Irsm, "IRSM", "IRSM", Col::VAR_J_FED4, Col::IND_J_FED4},
    {O::Tjlp, "TJLP", "TJLP", Col::VAR_TJLP, Col::IND_TJLP},
    {O::Tbf, "TBF", "TBF", Col::VAR_TBF, Col::IND_TBF},
    {O::Selic, "SELIC", "SELIC", Col::VAR_SELIC, Col::IND_J_FED},
    {O::IpcIbge, "IPC/IBGE", "IPC/IBGE", Col::VAR_TAASP, std::nullopt},
    {O::IpcIbgeFixed, "IPC/IBGE", "IPC/IBGE", std::nullopt, std::nullopt},
    {O::Own, "Meu Indice", "", std::nullopt, std::nullopt},
    {O::Leave, "Sair", "", std::nullopt, std::nullopt},
}};

// The first-coefficient list: stored name and the index-table column.
struct FirstCoefficient {
    std::string_view name;
    Col column;
};
// Looked up by stored name and not by option, as a name read back from a table is all that is
// needed. The spelling must therefore match the stored column of kOptions, "REND.POUP." without a
// blank for instance.
constexpr FirstCoefficient kFirst[] = {
    {"SAL. MIN.", Col::IND_SM},      {"IGP-DI/FGV", Col::INDICE2},  {"TR", Col::BTN_TR},
    {"BTN", Col::BTN_TR},            {"OTN", Col::BTN_TR},          {"ORTN", Col::BTN_TR},
    {"ICV/DIEESE", Col::ICV_DIEESE}, {"IPC/FIPE", Col::IPC_FIPE},   {"INCC/FGV", Col::INCC},
    {"REND.POUP.", Col::IND_POUP},   {"INPC/IBGE", Col::INDICE4},   {"IPCA/IBGE", Col::INDICE5},
    {"CDI", Col::IND_CDI},           {"IPCA-E/IBGE", Col::IND_J_FED2}, {"UFIR", Col::IND_J_FED2},
    {"IGP-DI/INPC", Col::BTN_TRIPCR}, {"IPCr", Col::IND_J_FED4},    {"URV", Col::IND_J_FED4},
    {"IRSM", Col::IND_J_FED4},       {"TJLP", Col::IND_TJLP},       {"TBF", Col::IND_TBF},
    {"SELIC", Col::IND_J_FED},
};

// The era menus, newest first. D..J: ICV/DIEESE, IPC/FIPE, INCC/FGV, REND. POUP.,
// INPC/IBGE, IPCA/IBGE, CDI; D..K adds IGPM-DI/FGV.
#define DJ O::Icv, O::IpcFipe, O::Incc, O::Poup, O::Inpc, O::Ipca, O::Cdi
#define DK DJ, O::Igpm
// Order gives the menu letter and the remembered position. TBF stands 15th here, the number
// zero_stop tests for, so inserting an item before it would break that rule.
constexpr Option kEra1[] = {O::SalMin, O::IgpDi, O::Tr, DK, O::IpcaE, O::IgpDiInpc, O::Tjlp, O::Tbf, O::Selic, O::Own, O::Leave};
constexpr Option kEra2[] = {O::SalMin, O::IgpDi, O::Tr, DK, O::Ufir, O::IgpDiInpc, O::Tjlp, O::Tbf, O::Selic, O::Own, O::Leave};
constexpr Option kEra3[] = {O::SalMin, O::IgpDi, O::Tr, DK, O::Ufir, O::IgpDiInpc, O::Tjlp, O::Tbf, O::Own, O::Leave};
constexpr Option kEra4[] = {O::SalMin, O::IgpDi, O::Tr, DK, O::Ufir, O::Ipcr, O::Tjlp, O::Own, O::Leave};
constexpr Option kEra5[] = {O::SalMin, O::IgpDi, O::Tr, DK, O::Ufir, O::Ipcr, O::Own, O::Leave};
// A position can mean another series in the next era: 13 is URV here but IPCr in kEra5, and a
// choice of 13 carried over follows the position.
constexpr Option kEra6[] = {O::SalMin, O::IgpDi, O::Tr, DK, O::Ufir, O::Urv, O::Own, O::Leave};
constexpr Option kEra7[] = {O::SalMin, O::IgpDi, O::Tr, DK, O::Ufir, O::Irsm, O::Own, O::Leave};
constexpr Option kEra8[] = {O::SalMin, O::IgpDi, O::Tr, DK, O::Ufir, O::Own, O::Leave};
constexpr Option kEra9[] = {O::SalMin, O::IgpDi, O::Tr, DK, O::Own, O::Leave};
// Used by eras 10 and 11, which is why no kEra11 exists; kEra15 likewise serves eras 15 and 16.
constexpr Option kEra10[] = {O::SalMin, O::IgpDi, O::Btn, DK, O::IpcIbge, O::Own, O::Leave};
constexpr Option kEra12[] = {O::SalMin, O::IgpDi, O::Otn, DK, O::IpcIbge, O::Own, O::Leave};
constexpr Option kEra13[] = {O::SalMin, O::IgpDi, O::Otn, DK, O::Own, O::Leave};
constexpr Option kEra14[] = {O::SalMin, O::IgpDi, O::Otn, DJ, O::IpcIbgeFixed, O::Own, O::Leave};
constexpr Option kEra15[] = {O::SalMin, O::IgpDi, O::Otn, DJ, O::Own, O::Leave};
constexpr Option kEra17[] = {O::SalMin, O::IgpDi, O::Ortn, O::Icv, O::IpcFipe, O::Incc, O::Poup, O::Inpc, O::Ipca, O::Own, O::Leave};
constexpr Option kEra18[] = {O::SalMin, O::IgpDi, O::Ortn, O::Icv, O::IpcFipe, O::Incc, O::Poup, O::Inpc, O::Own, O::Leave};
constexpr Option kEra19[] = {O::SalMin, O::IgpDi, O::Ortn, O::Icv, O::IpcFipe, O::Incc, O::Poup, O::Own, O::Leave};
constexpr Option kEra20[] = {O::SalMin, O::IgpDi, O::Ortn, O::Icv, O::IpcFipe, O::Incc, O::Own, O::Leave};
constexpr Option kEra21[] = {O::SalMin, O::IgpDi, O::Incc, O::Own, O::Leave};
#undef DK
#undef DJ

struct Era {
    int year, month;
    std::span<const Option> items;
};
// Element k - 1 is era k. The start dates must go on descending, since era_of takes the first one
// that is not after its date.
const std::array<Era, kEraCount> kEras{{
    {2000, 1, kEra1},  {1996, 1, kEra2},  {1995, 7, kEra3},  {1995, 1, kEra4},  {1994, 7, kEra5},
    {1994, 3, kEra6},  {1993, 1, kEra7},  {1992, 1, kEra8},  {1991, 3, kEra9},  {1989, 3, kEra10},
    {1989, 2, kEra10}, {1989, 1, kEra12}, {1987, 7, kEra13}, {1987, 6, kEra14}, {1986, 6, kEra15},
    {1986, 3, kEra15}, {1980, 1, kEra17}, {1979, 9, kEra18}, {1966, 10, kEra19}, {1964, 10, kEra20},
    {1944, 1, kEra21},
}};

// Entering era k from era k + 1: the positions that move.
struct Move {
    int era, from, to;
};
// Mostly the shifts of "Meu Indice" as menus gain items: SELIC pushes it from 16 to 17 on entering
// era 2. Entering era 9 it goes back from 13 to 12 because IPC/IBGE leaves the menu. The last row
// with 3 to 6 follows INCC/FGV instead.
constexpr Move kMoves[] = {{2, 16, 17}, {3, 15, 16}, {4, 14, 15}, {7, 13, 14}, {8, 12, 13}, {9, 13, 12},
                           {12, 12, 13}, {14, 11, 12}, {16, 10, 11}, {17, 9, 10}, {18, 8, 9}, {19, 7, 8},
                           {20, 4, 7},  {20, 3, 6}};

}  // namespace

const OptionInfo& info(Option o) { return kOptions[static_cast<std::size_t>(o)]; }

// The stored name goes first and the listed one second; the listed text is the prefix looked for,
// so the arguments cannot be swapped.
bool is_name(std::string_view name, std::string_view listed) { return platform::equals_lit(name, listed); }

Col first_coefficient_column(std::string_view name) {
    for (const auto& f : kFirst)
        if (is_name(name, f.name)) return f.column;
    return Col::INDICE2;
}

// Scans from the newest era: for 15.07.1994 eras 1 to 4 begin later, and era 5, from 01.07.1994,
// is the answer.
int era_of(const Date& d) {
    for (int k = 1; k <= kEraCount; ++k)
        if (era_start(k) <= d) return k;
    return kEraCount;
}

Date era_start(int era) {
    // An era outside 1 to 21 throws from at(); era 0 wraps to a huge index and is caught the same
    // way.
    const Era& e = kEras.at(static_cast<std::size_t>(era - 1));
    return Date::from_ymd(e.year, e.month, 1);
}

std::span<const Option> era_items(int era) { return kEras.at(static_cast<std::size_t>(era - 1)).items; }

char item_letter(int era, int position) {
    char c = static_cast<char>('A' + position - 1);
    // Letters from the 11th position on move up by one: position 10 is J, 11 is L and 12 is M.
    if (era == 14 && c >= 'K') ++c;
    return c;
}

std::string item_text(int era, int position) {
    // The position is not range-checked, so it must lie between 1 and the size of that era's menu.
    const Option o = era_items(era)[static_cast<std::size_t>(position - 1)];
    return std::string(" ") + item_letter(era, position) + " " + platform::pad_right(info(o).label, 12);
}

Taken take(Option o, int era, const indices::MonthRow* row) {
    const OptionInfo& i = info(o);
    Taken t{std::string(i.stored), 0.0};
    // Only the name changes; the variation still comes from OTN's own column.
    if (o == O::Otn && era == 12) t.name = "IPC/IBGE";
    // The fixed figure does not depend on the row. For the other options a missing row or a
    // missing variation column leaves 0.
    if (o == O::IpcIbgeFixed) t.variation = kJune1987Ipc;
    else if (i.variation && row) t.variation = platform::round_to((*row)[*i.variation], 4);
    return t;
}

bool published(Option o, Month m, std::optional<Month> last) {
    const OptionInfo& i = info(o);
    if (!i.coverage) return true;
    // The last month with an index is itself not published yet: with 05/2020 as the last, 04/2020
    // passes and 05/2020 does not.
    return last && m < *last;
}

Choices initial_choices() {
    Choices c;
    c.fill(2);
    return c;
}

// Eras must be entered one after another, from older to newer, for a choice to travel: "Meu
// Indice" chosen in era 21 at 4 becomes 7 in era 20, 8 in 19 and 9 in 18. What era k remembered
// before is overwritten.
void enter_era(Choices& c, int era) {
    // Era 21 has no older era to inherit from, and its index would run past the array.
    if (era < 1 || era >= kEraCount) return;
    const int carried = c[static_cast<std::size_t>(era)];   // era k + 1 is index k
    int moved = carried;
    // Compares with the carried position and not with the moved one, so two moves cannot add up.
    for (const Move& m : kMoves)
        if (m.era == era && carried == m.from) moved = m.to;
    c[static_cast<std::size_t>(era - 1)] = moved;
}

}  // namespace trq::exclusive
