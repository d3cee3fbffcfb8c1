/*
 * Checks and derives the values a new worksheet needs: its number, its update date, the dates of a
 * batch series and the minimum wage for a due month. Most functions work on their arguments alone,
 * but narrow_to_selic and minimum_wage read the program's public variables, and narrow_to_selic
 * also writes two of them back. Month arithmetic rests on day_of, which cuts a day to the length
 * of its month. series_dates takes its two dates as given, so the day rules of series_bounds have
 * to be applied to them first.
 */
#include "worksheet/wizard_rules.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "platform/dbf/tables.h"
#include "shared/work_tables.h"

namespace trq {

std::string NOVDIA(std::string& date) {
    date = platform::Date::parse(date).plus_days(1).text();
    return date;
}

}  // namespace trq

namespace trq::worksheet {

using platform::Date;

namespace {

bool blank(char c) { return c == ' '; }

// The remainder keeps the century out and the zero in: 2026 gives "26" and 2005 gives "05".
std::string two_digits(int n) {
    std::array<char, 8> b{};
    std::snprintf(b.data(), b.size(), "%02d", n % 100);
    return b.data();
}

// Day `day` of the month of `m`, cut to the month's last day.
Date day_of(int year, int month, int day) {
    // The length is asked of day 1, which exists in any month, so no invalid date is built on the
    // way: day 31 of 02.2023 becomes 28.02.2023.
    const int last = Date::from_ymd(year, month, 1).days_in_month();
    return Date::from_ymd(year, month, day < last ? day : last);
}

// The wanted day comes separately from `d`, so a cut in a short month does not carry on: with day
// 31, one month after 31.01.2023 is 28.02.2023 and two months after is 31.03.2023.
Date plus_months(const Date& d, int months, int day) {
    const platform::Month m = platform::Month::of(d).plus(months);
    return day_of(m.year(), m.month(), day);
}

}  // namespace

std::string complete_year(std::string number, int year) {
    // Padding to seven characters makes positions 5 and 6, the year's digits, exist even for a
    // short input.
    number.resize(7, ' ');
    if (blank(number[5]) && blank(number[6])) {
        const std::string yy = two_digits(year);
        number[5] = yy[0];
        number[6] = yy[1];
    } else if (blank(number[5])) {
        number[5] = '0';
    } else if (blank(number[6])) {
        number[6] = '0';
    }
    return number;
}

bool number_partly_typed(std::string_view number) {
    const std::string_view part = number.substr(0, 4);
    // Fewer than four characters count as a gap. Zeros do not count as a digit, so "12  " is
    // partly typed but "00  " is not; number_wanted accepts that one.
    bool digit = false, gap = part.size() < 4;
    for (char c : part) {
        // The cast is needed because isdigit is undefined for a negative char, as accented letters
        // can be.
        if (std::isdigit(static_cast<unsigned char>(c)) != 0 && c != '0') digit = true;
        if (blank(c)) gap = true;
    }
    return digit && gap;
}

bool number_wanted(std::string_view number) {
    for (char c : number.substr(0, 4))
        if (c != ' ' && c != '0') return false;
    return true;
}

std::optional<std::string> first_free_number(int year, const std::function<bool(std::string_view)>& taken) {
    const std::string yy = two_digits(year);
    // Numbers are tried in rising order, so a gap is filled before the end is extended: with
    // 0001-26 and 0003-26 taken, the result is 0002-26.
    for (int n = 1; n <= 9999; ++n) {
        std::array<char, 8> b{};
        std::snprintf(b.data(), b.size(), "%04d", n);
        std::string candidate = std::string(b.data()) + "-" + yy;
        if (!taken(candidate)) return candidate;
    }
    return std::nullopt;
}

Date month_end(const Date& d) { return day_of(d.year(), d.month(), 31); }

std::string month_end_text(const std::string& date) {
    const Date d = Date::parse(date);
    return d.empty() ? std::string() : month_end(d).text();
}

// Moratory Selic interest: the coverage narrowed to the Selic's.
void narrow_to_selic(Program& p) {
    auto& v = p.pub;
    const auto mtk = platform::Month::parse_mm_yyyy(v.MT('K'));
    const auto mdk = platform::Month::parse_mm_yyyy(v.MD('K'));
    const Date first = Date::parse(v.MDATA4), last = Date::parse(v.MDATA3);
    // Whole months are compared, so a last date inside the final Selic month keeps its day. A
    // month that does not parse or an empty date leaves its side unchanged.
    if (mdk && !last.empty() && mdk->first_day() < platform::Month::of(last).first_day())
        v.MDATA3 = month_end(mdk->first_day()).text();
    if (mtk && !first.empty() && mtk->first_day() > first) v.MDATA4 = mtk->first_day().text();
}

UpdateDate adjust_update_date(const Date& d, const Date& last_covered) {
    // The currency changes: a date strictly inside a window is moved to its start.
    static constexpr std::array<std::array<int, 6>, 9> kWindows{{
        {{1964, 11, 30, 1964, 12, 30}},
        {{1967, 2, 12, 1967, 3, 12}},
        {{1970, 5, 14, 1970, 6, 14}},
        {{1984, 8, 14, 1984, 9, 14}},
        {{1986, 2, 27, 1986, 3, 27}},
        {{1989, 1, 15, 1989, 2, 15}},
        {{1990, 3, 15, 1990, 4, 15}},
        {{1993, 7, 31, 1993, 8, 31}},
        {{1994, 6, 30, 1994, 7, 30}},
    }};
    UpdateDate out{d};
    for (const auto& w : kWindows) {
        const Date from = Date::from_ymd(w[0], w[1], w[2]);
        const Date to = Date::from_ymd(w[3], w[4], w[5]);
        // Both bounds stay as they are: 20.07.1994 moves to 30.06.1994, while 30.07.1994 is kept.
        // No window's start lies strictly inside another window, so a date moves at most once.
        if (out.date > from && out.date < to) {
            out.date = from;
            out.windowed = true;
        }
    }
    // This comes after the windows, so the coverage limit also applies to a moved date and both
    // flags can be set. An empty `last_covered` means no limit.
    if (!last_covered.empty() && out.date > last_covered) {
        out.date = last_covered;
        out.clamped = true;
    }
    return out;
}

SeriesBounds series_bounds(SeriesMode mode, Date first, Date last) {
    SeriesBounds b{first, last};
    if (mode == SeriesMode::FixedDaily || first.empty() || last.empty()) return b;
    // The last date can move later as well as earlier: 15.01.2020 to 10.03.2020 ends on
    // 15.03.2020. Days below 28 exist in every month, so day_of cuts nothing here.
    if (first.day() < 28 && last.day() != first.day()) {
        b.last = day_of(last.year(), last.month(), first.day());
        b.last_day_matched = true;
    }
    if (mode == SeriesMode::Wage) {
        if (b.first.day() >= 28 && b.first != month_end(b.first)) {
            b.first = month_end(b.first);
            b.first_to_month_end = true;
        }
        // A last day below 28 stays even when the first date went to its month's end, so a series
        // from 31.01 to 15.03 has no March record.
        if (b.last.day() >= 28 && b.last != month_end(b.last)) {
            b.last = month_end(b.last);
            b.last_to_month_end = true;
        }
    }
    return b;
}

std::vector<SeriesRecord> series_dates(SeriesMode mode, const Date& first, const Date& last, bool thirteenth) {
    std::vector<SeriesRecord> out;
    if (first.empty() || last.empty() || last < first) return out;
    if (mode == SeriesMode::FixedDaily) {
        for (Date d = first; d <= last; d = d.plus_days(1)) out.push_back({d});
        return out;
    }
    const bool with_13 = thirteenth && mode == SeriesMode::Wage;
    // A wage series from day 28 on was moved to the month's last day: it stays on the
    // last days of the months.
    const int day = mode == SeriesMode::Wage && first.day() >= 28 ? 31 : first.day();
    // Stays empty when even the first month's date falls after `last`: a wage series from
    // 28.01.2023 to 30.01.2023 would begin on 31.01.2023.
    Date made;   // the last monthly record
    // Each date is counted from `first`, not from the previous record, so the series returns to
    // its own day after a short month.
    for (int k = 0;; ++k) {
        const Date d = plus_months(first, k, day);
        if (d > last) break;
        made = d;
        out.push_back({d});
        // A series from 10.03.2022 counts 12 - 3 + 1 = 10 twelfths in December 2022 and 12 in
        // December 2023.
        if (with_13 && d.month() == 12) out.push_back({d, d.year() == first.year() ? 12 - first.month() + 1 : 12});
    }
    // The last 13th salary follows the last record made (a last date earlier in its month
    // than the series' day has no record in that month) and counts the months of the
    // final year the series covers.
    if (with_13 && !made.empty() && made.month() != 12) {
        // A series begun in an earlier year and ending in May counts 5 twelfths; one from March to
        // May of the same year counts 3.
        const int from = made.year() == first.year() ? first.month() : 1;
        out.push_back({made, made.month() - from + 1});
    }
    return out;
}

double minimum_wage(Program& p) {
    platform::Table& t = p.db.area(area::TABELAS);
    const Date due = Date::parse(p.pub.MDT_VENCTO);
    // The search key is the year and month as text, so the table's active order must be by that
    // key.
    if (due.empty() || !t.seek(platform::Month::of(due).yyyymm())) return 0.0;
    return t.get_number("IND_SM");
}

double wage_scale(const std::string& due_text) {
    const Date d = Date::parse(due_text);
    // Both ends are included, and an invalid date is in no range, which leaves the factor at 1.
    auto within = [&d](int y, int m, int from, int to) {
        return !d.empty() && d >= Date::from_ymd(y, m, from) && d <= Date::from_ymd(y, m, to);
    };
    if (within(1989, 1, 1, 15) || within(1967, 2, 1, 12)) return 1000.0;
    if (within(1986, 2, 28, 28)) return 0.001;
    return 1.0;
}

}  // namespace trq::worksheet
