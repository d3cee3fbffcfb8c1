/*
 * Carries a table forward from its first unnamed month. find_open_month gives the position and the
 * series name, extension_series turns that name into columns and limits, and extend_month computes
 * one month at a time, its next coefficient being the input for the following month. No state is
 * kept between calls.
 */
#include "exclusive/extension.h"

#include "exclusive/chain_rule.h"
#include "exclusive/options.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"

namespace trq::exclusive {

namespace {

Date d(int year, int month) { return Date::from_ymd(year, month, 1); }

// ORTN, OTN and BTN read the same columns as TR but with a later start. The JAM rows also use the
// TR variation, plus 0.25 or 0.50 points.
const ExtensionSeries kSeries[] = {
    {"SAL. MIN.", Col::VAR_SM, 0.0, Col::IND_SM, 'B', d(1944, 1)},
    {"IGP-DI/FGV", Col::MENS_IGP, 0.0, Col::INDICE2, '2', d(1944, 1)},
    {"IGPM-DI/FGV", Col::MENS_IGPM, 0.0, Col::INDICE3, '3', d(1987, 7)},
    {"ORTN", Col::MENS_TR, 0.0, Col::BTN_TR, '1', d(1996, 1)},
    {"OTN", Col::MENS_TR, 0.0, Col::BTN_TR, '1', d(1996, 1)},
    {"BTN", Col::MENS_TR, 0.0, Col::BTN_TR, '1', d(1996, 1)},
    {"TR", Col::MENS_TR, 0.0, Col::BTN_TR, '1', d(1991, 3)},
    {"ICV/DIEESE", Col::MENS_ICV, 0.0, Col::ICV_DIEESE, '9', d(1964, 10)},
    {"IPC/FIPE", Col::MENS_IPCFI, 0.0, Col::IPC_FIPE, '8', d(1964, 10)},
    {"IPC/FGV", Col::MENS_IPC, 0.0, Col::IPC_FGV, '6', d(1986, 6)},
    {"INCC/FGV", Col::MENS_INCC, 0.0, Col::INCC, '7', d(1944, 1)},
    {"INPC/IBGE", Col::MENS_INPC, 0.0, Col::INDICE4, '4', d(1979, 9)},
    {"IPCA/IBGE", Col::MENS_IPCA, 0.0, Col::INDICE5, '5', d(1980, 1)},
    {"CDI", Col::VAR_CDI, 0.0, Col::IND_CDI, 'M', d(1986, 3)},
    {"IPCA-E/IBGE", Col::VAR_J_FED2, 0.0, Col::IND_J_FED2, 'E', d(2000, 1)},
    {"REND.POUP.", Col::VAR_POUP, 0.0, Col::IND_POUP, 'I', d(1966, 10)},
    {"IGP-DI/INPC", Col::M_BTN_IPCR, 0.0, Col::BTN_TRIPCR, '0', d(1995, 7)},
    {"TJLP", Col::VAR_TJLP, 0.0, Col::IND_TJLP, 'L', d(1995, 1)},
    {"TBF", Col::VAR_TBF, 0.0, Col::IND_TBF, 'N', d(1995, 7)},
    {"SELIC", Col::VAR_SELIC, 0.0, Col::IND_J_FED, 'D', d(1996, 1)},
    {"JAM-3", Col::MENS_TR, 0.25, Col::JAM_3, '1', d(1990, 1)},
    {"JAM-6", Col::MENS_TR, 0.50, Col::JAM_6, '1', d(1990, 1)},
};

}  // namespace

const ExtensionSeries* extension_series(std::string_view name) {
    for (const auto& s : kSeries)
        if (is_name(name, s.name)) return &s;
    return nullptr;
}

ExtensionStep extend_month(const ExtensionSeries& s, Month m, const indices::MonthRow* row,
                           std::optional<Month> last, double coef) {
    // The outcome starts as Ends, so the early returns below need set nothing.
    ExtensionStep step;
    if (!row || !last) return step;
    const double own = (*row)[s.own_index];
    const double v = platform::round_to((*row)[s.variation] + s.addition, 4);
    // Both limits are strict: CDI, with its start at 03/1986, is first extended in 04/1986, and
    // the last covered month is itself not extended.
    if (!(m.first_day() > s.start) || !(m.first_day() < last->first_day())) return step;
    // A series with an index value for the month has its variation even when it is zero.
    if (own == 0.0 || (own < 0.0 && v == 0.0) || !variation_fits(v)) return step;
    step.variation = v;
    // Chained from the rounded variation that gets stored, so both figures agree: JAM-3 with a TR
    // of 1.0 stores 1.25 and takes 100 to 101.25 outside the reform months.
    step.next = chain_next(coef, m, v, s.name);
    step.outcome = over_limit(step.next) ? ExtensionStep::Outcome::OverLimit : ExtensionStep::Outcome::Extended;
    return step;
}

std::optional<OpenMonth> find_open_month(std::span<const TableCell> cells) {
    // Once the first name is met, unnamed records count too. With names in records 0 to 2 and a
    // bare positive coefficient in record 3, the result is index 3 with the name of record 2.
    int counted = 0;
    std::string series;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::size_t len = platform::rtrim(cells[i].name).size();
        if (counted == 0 && len < 2) continue;
        ++counted;
        if (len >= 2) series = cells[i].name;
        else if (cells[i].coef > 0.0 && counted > 3) return OpenMonth{i, series};
    }
    return std::nullopt;
}

}  // namespace trq::exclusive
