// The rules of the new-worksheet wizard that do not need the screen: the worksheet number
// (year completion, the first free number), the update date (uniform-currency windows, the
// coverage limit and the Selic months) and the due dates and minimum wages of a batch series.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/date.h"
#include "shared/program.h"

namespace trq {

/// One day later: written back into `date` and returned.
std::string NOVDIA(std::string& date);

}  // namespace trq

namespace trq::worksheet {

/// The number as typed ("9999-99", blanks where nothing was typed) with its year part
/// completed: both blank, the last two digits of `year`; one blank, a "0" in its place
/// ("5 " gives "50", " 5" gives "05").
[[nodiscard]] std::string complete_year(std::string number, int year);

/// The number part (characters 1-4) holds a digit and also a blank: partly typed.
[[nodiscard]] bool number_partly_typed(std::string_view number);
/// The number part is blank or 0000: the first free number is to be chosen.
[[nodiscard]] bool number_wanted(std::string_view number);

/// The first number n (1..9999) of the year `year` whose "nnnn-yy" is not `taken`;
/// nothing when all 9999 are taken.
[[nodiscard]] std::optional<std::string> first_free_number(int year,
                                                           const std::function<bool(std::string_view)>& taken);

/// The last day of the month of `d`.
[[nodiscard]] platform::Date month_end(const platform::Date& d);

/// The last day of a date's month, as text ("" for an invalid date).
[[nodiscard]] std::string month_end_text(const std::string& date);

/// Moratory Selic interest: MDATA4 and MDATA3 narrowed to the Selic months.
void narrow_to_selic(Program& p);

/// The update date inside a currency-change window moved to the window's start.
struct UpdateDate {
    platform::Date date;
    bool windowed = false;   // moved to uniform the currency
    bool clamped = false;    // cut to the last covered day
};
/// Windows first (both bounds exclusive), then a date after `last_covered` becomes it.
[[nodiscard]] UpdateDate adjust_update_date(const platform::Date& d, const platform::Date& last_covered);

/// Modes of a batch series.
enum class SeriesMode { Wage, FixedMonthly, FixedDaily };

/// One record of a series: its real due date and, for a 13th-salary record, the twelfths
/// it counts (0 for an ordinary record).
struct SeriesRecord {
    platform::Date due;
    int twelfths = 0;
    friend bool operator==(const SeriesRecord&, const SeriesRecord&) = default;
};

/// First and last date of a series after the day rules: in the monthly modes a last date
/// whose day differs from a first day below 28 takes that day; in the wage mode a day of
/// 28 or more becomes the month's last day.
struct SeriesBounds {
    platform::Date first, last;
    bool last_day_matched = false;   // " Dia inicial deve coincidir com dia final ! "
    bool first_to_month_end = false; // " Dia inicial = último dia do mês ! "
    bool last_to_month_end = false;  // " Dia final = último dia do mês ! "
};
[[nodiscard]] SeriesBounds series_bounds(SeriesMode mode, platform::Date first, platform::Date last);

/// The due dates of the series, first to last: the monthly modes keep the first date's
/// day every month, cut to the month's last day (a day 29-31 never skips February), and
/// a wage series from day 28 on keeps to the months' last days; the daily mode steps one
/// day. Nothing falls after `last`. With `thirteenth` (wage mode):
/// every December of the series is followed by a 13th-salary record, the first one
/// counting the months of the first year the series covers, later ones 12; when the
/// series does not end in December, its last record is followed by the last 13th salary,
/// counting the months the series covers in its final year.
[[nodiscard]] std::vector<SeriesRecord> series_dates(SeriesMode mode, const platform::Date& first,
                                                     const platform::Date& last, bool thirteenth);

/// The minimum wage of the due month of MDT_VENCTO (work area 1), 0 when missing.
[[nodiscard]] double minimum_wage(Program& p);

/// The minimum wage of a month whose currency changed inside it, brought to the currency
/// in force on the due date: times 1000 from 01.01.1989 to 15.01.1989 and from 01.02.1967
/// to 12.02.1967, divided by 1000 on 28.02.1986.
[[nodiscard]] double wage_scale(const std::string& due_text);

}  // namespace trq::worksheet
