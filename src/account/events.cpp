// The event list of a print and the small date rules of the walk: reforms, month starts,
// the update date, the interest starts, the rate change and the records; the currency
// symbol of a date and the series name of a month.
#include <algorithm>
#include <array>

#include "account/ledger.h"
#include "account/reforms.h"
#include "platform/text/strings.h"
#include "shared/calendar.h"
#include "shared/text_conv.h"

namespace trq::account {

namespace {

// The text of a record's event: its history without accents, dotted up to 9 bytes, or
// the kind of entry when it has none; the table's field keeps 15 bytes.
std::string record_text(const Record& r) {
    std::string h = platform::trim(strip_accents(r.historico));
    if (h.empty()) return r.vlr_vencto < 0.0 ? "Amortizacao" : "Principal";
    if (h.size() < 9) h.append(9 - h.size(), '.');
    return platform::left(h, 15);
}

}  // namespace

std::span<const Reform> reforms() {
    // Latest first. The 1993 reform stands on 01.08.1993, where the program's currency
    // table puts the Cruzeiro Real, so a record due that day is entered after it.
    static constexpr std::array<Reform, 7> kReforms{{
        {1994, 7, 1, "CR$/R$", 2750.0, "01.07.1994 Conversao (2750/1) ", "  R$"},
        {1993, 8, 1, "Cr$/CR$", 1000.0, "01.08.1993 Conversao (1000/1) ", " CR$"},
        {1990, 3, 16, "NCz$/Cr$", 1.0, "16.03.1990 Conversao (   1/1) ", " Cr$"},
        {1989, 1, 16, "Cz$/NCz$", 1000.0, "16.01.1989 Conversao (1000/1) ", "NCz$"},
        {1986, 2, 28, "Cr$/Cz$", 1000.0, "28.02.1986 Conversao (1000/1) ", " Cz$"},
        {1970, 5, 15, "NCr$/Cr$", 1.0, "15.05.1970 Conversao (   1/1) ", " Cr$"},
        {1967, 2, 13, "Cr$/NCr$", 1000.0, "13.02.1967 Conversao (1000/1) ", "NCr$"},
    }};
    return kReforms;
}

const Reform* reform_event(const Event& e) {
    if (e.value != 0.0) return nullptr;
    const Date d = Date::parse(e.date);
    for (const Reform& r : reforms())
        if (d == r.date() && platform::equals_lit(e.hist, r.hist)) return &r;
    return nullptr;
}

std::vector<Event> build_events(const Options& o, const std::vector<Record>& records) {
    std::vector<Event> out;
    if (records.empty()) return out;
    const Date first = Date::parse(records.front().dt_vencto);
    const Date data2 = Date::parse(o.data2);
    // A reform after the update date would divide the totals of the day of the update.
    for (const Reform& r : reforms())
        if (r.date() > first && r.date() <= data2) out.push_back({r.date().text(), std::string(r.hist), 0.0, 0});
    if (!first.empty() && !data2.empty() && first <= data2) {
        Date d = first;
        std::size_t last = 0;
        while (d <= data2) {
            if (d.day() != 1) d = Month::of(d).plus(1).first_day();
            last = out.size();
            out.push_back({d.text(), "Corr. Monet.", 0.0, 0});
            d = d.plus_days(1);
        }
        out[last] = {data2.text(), "Lim.Atualiz.", 0.0, 0};
    }
    if (platform::is_valid_date_text(o.ini_mora)) out.push_back({o.ini_mora, "In.Jrs.Mora", 0.0, 0});
    if (platform::is_valid_date_text(o.ini_comp)) out.push_back({o.ini_comp, "In.Jrs.Comp", 0.0, 0});
    const Date change = Date::from_ymd(2003, 1, 11);
    if (o.dev_mora == 'M' && Date::parse(o.ini_mora) < change) out.push_back({change.text(), "In.Mora 1,0%", 0.0, 0});
    for (const Record& r : records) out.push_back({r.dt_vencto, record_text(r), r.vlr_vencto, r.fls});
    return out;
}

std::vector<Event> in_date_order(std::vector<Event> events) {
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return Date::parse(a.date) < Date::parse(b.date); });
    return events;
}

std::string currency_symbol(const Date& d, const std::string& current) {
    if (const auto c = currency_on(d)) return std::string(c->symbol);
    return current;
}

int days_of_month(int month, int year) {
    switch (month) {
        case 4: case 6: case 9: case 11: return 30;
        case 2: return year % 4 == 0 ? 29 : 28;
        default: return 31;
    }
}

}  // namespace trq::account
