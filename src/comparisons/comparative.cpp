/*
 * Corrects one value by the ratio of end to start value of each compared series and adds the
 * charges. compare first works out the interest months and factors, which do not depend on the
 * series, then fills one row per code through series_values and charges; a series without both
 * values leaves its row empty. adjust_starts has to run before compare, which takes the interest
 * starts as given. purge_notes builds its lines apart from the figures, from the options and the
 * months.
 */
#include "comparisons/comparative.h"

#include <algorithm>

#include "comparisons/rtf_back.h"
#include "indices/table_report.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "shared/calendar.h"
#include "shared/text_conv.h"

namespace trq::comparisons {

using namespace platform::literals;
using platform::round_to;

namespace {

double r2(double x) { return round_to(x, 2); }

// What a factor adds to a base, in cents: the base times the factor rounded, less the base.
double added_by(double base, double factor) { return r2(base * factor) - base; }

// Both interests are taken on the corrected value, the fine also on them, and the fees on the fine
// too. For 1000 corrected, factors 1.06 and 1.01, a fine of 10% and fees of 20%: 60, 10, 107 on
// 1070, 235.40 on 1177, total 1412.40.
void charges(const ComparativeInput& in, const Comparison& c, SeriesUpdate& s) {
    if (in.comp_due && c.comp_months > 0) s.comp = added_by(s.corrected, c.comp_factor);
    if (in.mora == MoraKind::Own && c.mora_months > 0) s.mora = added_by(s.corrected, c.mora_factor);
    if (in.mora == MoraKind::Selic && c.mora_selic_found) s.mora = added_by(s.corrected, c.mora_factor);
    double base = s.corrected + s.comp + s.mora;
    if (in.fine_due && in.fine_percent > 0.0) s.fine = added_by(base, 1.0 + in.fine_percent / 100.0);
    base += s.fine;
    if (in.fees_due && in.fees_percent > 0.0) s.fees = added_by(base, 1.0 + in.fees_percent / 100.0);
    s.total = s.corrected + s.comp + s.mora + s.fine + s.fees;
}

// The mixed-index purges, as the report writes them.
struct MixedPurge {
    Month month;
    bool indices::IndexOptions::*flag;
    std::string_view rtf;
};

const std::array<MixedPurge, 7>& mixed_purges() {
    static const std::array<MixedPurge, 7> k{{
        {Month(1987, 6), &indices::IndexOptions::EXP2_0687,
         R"(Varia\'e7\'e3o da OTN  de jun/87 (18,02%) substitu\'edda pelo IPC (26,06%))"},
        {Month(1989, 1), &indices::IndexOptions::EXP2_0189,
         R"(Varia\'e7\'e3o da btn  de jan/89 (70,30%) substitu\'edda pelo IPC (42,72%))"},
        {Month(1989, 2), &indices::IndexOptions::EXP2_0289,
         R"(Varia\'e7\'e3o da btn  de fev/89 ( 3,60%) substitu\'edda pelo IPC (10,14%))"},
        {Month(1990, 3), &indices::IndexOptions::EXP2_0390,
         R"(Varia\'e7\'e3o da btn  de mar/90 (41,28%) substitu\'edda pelo IPC (84,32%))"},
        {Month(1990, 4), &indices::IndexOptions::EXP2_0490,
         R"(Varia\'e7\'e3o da btn  de abr/90 (00,00%) substitu\'edda pelo IPC (44,80%))"},
        {Month(1990, 5), &indices::IndexOptions::EXP2_0590,
         R"(Varia\'e7\'e3o da btn  de mai/90 (05,38%) substitu\'edda pelo IPC (07,87%))"},
        {Month(1991, 2), &indices::IndexOptions::EXP2_0291,
         R"(Varia\'e7\'e3o da btn  de fev/91 (07,00%) substitu\'edda pelo IPC (21,87%))"},
    }};
    return k;
}

// The screen names the purged mixed months "OTN" throughout.
std::string mixed_on_screen(std::string_view rtf) {
    std::string s = cp850_from_rtf(rtf);
    // `find` stops at the first match, and both names have three letters, so the line keeps its
    // length. The RTF text keeps "btn".
    if (const auto at = s.find(" btn "); at != std::string::npos) s.replace(at + 1, 3, "OTN");
    return s;
}

void add(std::vector<NoteLine>& out, std::string_view screen) { out.push_back({std::string(screen), rtf_text(screen)}); }

const Month kPurgesEnd(1991, 2);   // a start from 01.02.1991 is past every purge

}  // namespace

int interest_months(const std::optional<Month>& from, Month end) {
    if (!from) return 0;
    // One month later at a time from the first day of the start month, until the date
    // passes the first day of the end month; the step that passed it does not count.
    const platform::Date limit = end.first_day();
    std::string day = from->first_day().text();
    int steps = 0;
    // The body runs at least once, so a start equal to or after the end gives 1 - 1 = 0. From
    // 03/1990 to 06/1990 the days are 01.04, 01.05, 01.06 and 01.07: four steps, three months.
    do {
        day = next_month(day);
        ++steps;
    } while (!(limit < platform::Date::parse(day)));
    return steps - 1;
}

SeriesValues series_values(char code, Month start, Month end, indices::SelicMode selic, const IndexSource& source) {
    // The simple Selic is summed, not compounded, so there is no pair of coefficients to read: a
    // sum of 25 gives 1 and 1.25.
    if (code == 'D' && selic == indices::SelicMode::Simple && start > Month(1996, 1))
        return {1.0, 1.0 + source.selic_sum(start, end) / 100.0};
    auto at = [&](Month m) {
        const auto v = source.coefficient(code, m);
        return v ? worksheet::currency_window(*v, m.first_day()) : 0.0;
    };
    return {at(start), at(end)};
}

Comparison compare(const ComparativeInput& in, const IndexSource& official) {
    Comparison c;
    if (in.comp_due) {
        c.comp_months = interest_months(in.comp_start, in.end);
        c.comp_factor = worksheet::interest_factor(in.comp_accrual, in.comp_rate, c.comp_months);
    }
    if (in.mora == MoraKind::Own) {
        c.mora_months = interest_months(in.mora_start, in.end);
        c.mora_factor = worksheet::interest_factor(in.mora_accrual, in.mora_rate, c.mora_months);
    } else if (in.mora == MoraKind::Selic && in.mora_start) {
        // Without an accumulated Selic the flag stays false and the factor 0, and charges adds no
        // moratory interest.
        if (const auto selic = official.accumulated_selic(*in.mora_start)) {
            c.mora_selic_found = true;
            c.mora_factor = 1.0 + *selic / 100.0;
        }
    }
    for (std::size_t k = 0; k < kComparedCount; ++k) {
        const SeriesValues v = series_values(kComparedCodes[k], in.start, in.end, in.selic, official);
        // A missing coefficient arrives here as 0. The negated test for positive values also turns
        // away a NaN, and it keeps the division below from a zero.
        if (!(v.start > 0.0 && v.end > 0.0)) continue;
        SeriesUpdate s;
        s.factor = v.end / v.start;
        s.corrected = r2(in.value * s.factor);
        charges(in, c, s);
        c.rows[k] = s;
    }
    return c;
}

void adjust_starts(InterestStarts& s, Month start, bool comp_due, MoraKind mora) {
    // The change is made in `s` itself and carries over to the next call: a start raised from
    // 05/1990 to 07/1990 stays there if the start month goes back to 06/1990, unless it follows. A
    // Selic start that does not follow is left alone even before the start month.
    if (comp_due && s.comp && (s.comp_follows || *s.comp < start)) s.comp = start;
    if (mora != MoraKind::None && s.mora && s.mora_follows) s.mora = start;
    if (mora == MoraKind::Own && s.mora && *s.mora < start) s.mora = start;
}

std::vector<NoteLine> purge_notes(const indices::IndexOptions& o, Month start, Month end) {
    std::vector<NoteLine> out;
    // A purge is listed only for a start before its month: that of 01/1989 appears from 12/1988
    // but not from 01/1989. The headings go by the flags alone, so one may say COM with no purge
    // below it.
    const bool before = start < kPurgesEnd;
    const auto savings = indices::savings_purge_notes();
    const bool savings_on = std::any_of(savings.begin(), savings.end(), [&](const auto& x) { return o.*x.flag; });
    add(out, savings_on ? "ÍNDICE DA POUPANÇA COM EXPURGOS:"_cp : "ÍNDICE DA POUPANÇA SEM EXPURGOS:"_cp);
    add(out, "");
    if (before) {
        for (const auto& x : savings)
            if (o.*x.flag && start < x.month) out.push_back({cp850_from_rtf(x.rtf), std::string(x.rtf)});
    } else {
        add(out, "Os expurgos não afetam este cálculo."_cp);
        add(out, std::string("Fatores de Atualização válidos para "_cp) + end.mm_yyyy() + ".");
    }
    add(out, "");
    const auto& mixed = mixed_purges();
    const bool mixed_on = std::any_of(mixed.begin(), mixed.end(), [&](const auto& x) { return o.*x.flag; });
    add(out, mixed_on ? "ÍNDICE MISTO + MÉDIA COM EXPURGOS:"_cp : "ÍNDICE MISTO + MÉDIA SEM EXPURGOS:"_cp);
    add(out, "");
    if (before) {
        for (const auto& x : mixed)
            if (o.*x.flag && start < x.month) out.push_back({mixed_on_screen(x.rtf), std::string(x.rtf)});
    } else {
        add(out, "Os expurgos não afetam este cálculo."_cp);
    }
    return out;
}

}  // namespace trq::comparisons
