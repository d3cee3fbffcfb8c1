// The name of the series that corrects a month of the ledger, shown on each date row.
#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "account/ledger.h"

namespace trq::account {

namespace {

// An entry of a table kept in rising month order, on which first_before depends.
struct Bound {
    int year, month;            // the name holds for the months before this one
    std::string_view name;
};

// Turns a month into a number that sorts in calendar order: March 1986 becomes 198603.
int key(Month m) { return m.year() * 100 + m.month(); }

// Takes the name at the first bound strictly after `m`, or `later` once the list is exhausted. A
// bound's own month is already outside it: March 1986 fails against {1986, 3, "ORTN"} and gets
// "OTN" from the next entry.
std::string first_before(Month m, std::span<const Bound> list, std::string_view later) {
    for (const Bound& b : list)
        if (key(m) < b.year * 100 + b.month) return std::string(b.name);
    return std::string(later);
}

// The ORTN/OTN years every old series starts with.
constexpr std::array<Bound, 5> kOld{{
    {1986, 3, "ORTN"}, {1986, 4, "OTN"}, {1987, 3, "OTN-PR"}, {1989, 1, "OTN"}, {1989, 2, "IPC"},
}};

std::string code_1(Month m) {
    static constexpr std::array<Bound, 6> list{{
        kOld[0], kOld[1], kOld[2], kOld[3], kOld[4], {1991, 3, "BTN"},
    }};
    return first_before(m, list, "TR");
}

std::string code_0(Month m) {
    static constexpr std::array<Bound, 8> list{{
        kOld[0], kOld[1], kOld[2], kOld[3], kOld[4], {1991, 3, "BTN"}, {1994, 7, "TR"}, {1995, 7, "IPCr"},
    }};
    return first_before(m, list, "IGP/INPC");
}

// The tests run in rising order, so each needs just its upper limit, and a new one must go in at
// its place. The exp2_ flags switch single months to "IPC": with exp2_0687 set, June 1987 reads
// "IPC" while May and July stay "OTN".
std::string code_c(const Context& c, Month m) {
    const int k = key(m);
    if (k < 198603) return "ORTN";
    if (k < 198604) return "OTN";
    if (k < 198703) return "OTN-PR";
    if (k < 198901) return (k == 198706 && c.exp2_0687) ? "IPC" : "OTN";
    if (k < 198902) return "IPC";
    if (k < 199003) return (k == 198902 && c.exp2_0289) ? "IPC" : "BTN";
    if (k == 199003) return c.exp2_0390 ? "IPC" : "BTN";
    if (k == 199004) return c.exp2_0490 ? "IPC" : "BTN";
    if (k == 199005) return c.exp2_0590 ? "IPC" : "BTN";
    if (k < 199102) return "BTN";
    if (k == 199102) return c.exp2_0291 ? "IPC" : "BTN";
    // trxinpc renames the whole stretch from March 1991 to June 1994.
    if (k < 199407) return c.trxinpc ? "INPC" : "TR";
    if (k < 199507) return "IPCr";
    return "IGP/INPC";
}

// Both lists agree up to February 1989. From March 1989 the J list has a year of "BTN" before
// "IPC", while the P list goes straight to "IPC". After June 1995 J returns to "INPC" and P ends
// with "IGP/INPC".
std::string code_j_p(Month m, bool p) {
    static constexpr std::array<Bound, 10> j{{
        kOld[0], kOld[1], kOld[2], kOld[3], kOld[4], {1989, 3, "STJ"}, {1990, 3, "BTN"}, {1991, 3, "IPC"},
        {1994, 7, "INPC"}, {1995, 7, "IPCr"},
    }};
    static constexpr std::array<Bound, 9> pp{{
        kOld[0], kOld[1], kOld[2], kOld[3], kOld[4], {1989, 3, "STJ"}, {1991, 3, "IPC"}, {1994, 7, "INPC"},
        {1995, 7, "IPCr"},
    }};
    return p ? first_before(m, pp, "IGP/INPC") : first_before(m, j, "INPC");
}

// The four court series, column by column.
std::string court(char code, Month m, const Date& data2) {
    struct Line {
        // An exclusive limit in the form key() gives: 198603 covers the months up to February
        // 1986.
        int before;
        std::array<std::string_view, 4> names;   // D, E, F, G
    };
    static constexpr std::array<Line, 15> lines{{
        {198603, {"ORTN", "ORTN", "ORTN", "ORTN"}},   {198901, {"OTN", "OTN", "OTN", "OTN"}},
        {198902, {"IPC", "IPC", "IPC", "IPC"}},       {199003, {"BTN", "BTN", "BTN", "BTN"}},
        {199006, {"IPC", "IPC", "IPC", "IPC"}},       {199102, {"BTN", "BTN", "BTN", "BTN"}},
        {199103, {"IPC", "IPC", "IPC", "INPC"}},      {199201, {"INPC", "INPC", "INPC", "INPC"}},
        {199301, {"UFIR", "UFIR", "INPC", "INPC"}},   {199403, {"UFIR", "UFIR", "INPC", "IRSM"}},
        {199407, {"UFIR", "UFIR", "INPC", "URV"}},    {199507, {"UFIR", "UFIR", "INPC", "IPCr"}},
        {199601, {"UFIR", "UFIR", "INPC", "INPC"}},   {199605, {"SELIC", "UFIR", "INPC", "INPC"}},
        {200001, {"SELIC", "UFIR", "INPC", "IGP-DI"}},
    }};
    // The letter is the column index, so 'F' gives 2. Nothing checks the range here; callers must
    // pass D to G, as series_name does.
    const auto col = static_cast<std::size_t>(code - 'D');
    for (const Line& l : lines)
        if (key(m) < l.before) return std::string(l.names[col]);
    static constexpr std::array<std::string_view, 4> late{"SELIC", "IPCA-E", "INPC", "IGP-DI"};
    // The choice hangs on data2, not on the month: with data2 in 2004 or later, a G month from
    // January 2000 on reads "INPC", even one in 2001; with an earlier data2 it reads "IGP-DI".
    if (code == 'G' && data2 >= Date::from_ymd(2004, 1, 1)) return "INPC";
    return std::string(late[col]);
}

}  // namespace

std::string series_name(const Context& c, Month m, const Date& data2, const IndexMonths& months) {
    switch (c.code) {
        case '1': return code_1(m);
        case '0': return code_0(m);
        case 'C': return code_c(c, m);
        case '2': return "IGP-DI";
        case '3': return key(m) < 198907 ? "IGP-DI" : "IGPM-DI";
        case '4': return "INPC";
        case '5': return "IPCA";
        case '6': return "IPC/FGV";
        case '7': return "INCC";
        case '8': return "IPC/FIPE";
        case '9': return "ICV";
        case 'J': return code_j_p(m, false);
        case 'P': return code_j_p(m, true);
        case 'L': return "TJLP";
        case 'M': return "CDI";
        case 'N': return "TBF";
        case 'D': case 'E': case 'F': case 'G': return court(c.code, m, data2);
        case 'Q': case 'R': case 'S': case 'T': {
            // For these codes the name comes from the index rows themselves. The binary search
            // needs them in ascending month order, and a month without a row gives an empty name.
            const auto& rows = months.correction;
            const auto it = std::lower_bound(rows.begin(), rows.end(), m,
                                             [](const IndexMonth& r, Month x) { return r.month < x; });
            return it != rows.end() && it->month == m ? it->name : std::string();
        }
        // An unlisted code leaves the name blank on the date row instead of failing.
        default: return {};
    }
}

}  // namespace trq::account
