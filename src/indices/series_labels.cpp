/*
 * Turns a month, together with a series code, browse group or currency table, into the short label
 * shown for it. Fixed periods are data: lists of exclusive upper bounds as yyyymm numbers,
 * searched from the top, so a list works only in ascending order. Where series share their early
 * years or a label depends on an option, the code first decides by month or flag and then searches
 * the list that remains. Nothing is stored here; the option flags are read so that the labels
 * agree with the figures the rebuilds put in `M_BTN_IPC2`.
 */
#include "indices/series_labels.h"

#include <array>
#include <span>

namespace trq::indices {

namespace {

// A label in force on every month before `before` (and after the bound of the entry
// above it). The last entry of a list has no bound.
struct Until {
    int before;   // yyyymm
    std::string_view label;
};

constexpr int kNever = 999912;

// Year times 100 plus month keeps calendar order, so a plain integer comparison is enough: 03/1991
// becomes 199103, below 199201.
int ym(Month m) { return m.year() * 100 + m.month(); }

// The first bound greater than the month wins. With kCode1, 04/1986 is 198604: not below 198603 or
// 198604, but below 198703, so the label is OTN-PR, and the OTN entry before it covers 03/1986
// alone. A month past the last bound gets the last label, and an empty list gives an empty one.
std::string_view first_match(std::span<const Until> list, Month m) {
    for (const Until& u : list)
        if (ym(m) < u.before) return u.label;
    return list.empty() ? std::string_view{} : list.back().label;
}

// --- browse, groups 4, 5 and 11

constexpr std::string_view kOrtn = "  mes % = ORTN   ", kOtn = "  mes % = OTN    ", kIpc = "  mes % = IPC    ",
                           kBtn = "  mes % = BTN    ", kTr = "  mes % = TR      ", kInpcC = "  mes % = INPC    ",
                           kIpcr = "  mes % = IPCr   ", kMean = "  mes % = media IGP/INPC";

// The months whose mixed purge flag gives the mixed index with purges the IPC.
bool mixed_purge_month(Month m, const IndexOptions& o) {
    // These pairs of month and flag must match kMixed in rebuilds.cpp, or the label would name a
    // series other than the one whose figure is stored.
    return (m == Month(1987, 6) && o.EXP2_0687) || (m == Month(1989, 2) && o.EXP2_0289) ||
           (m == Month(1990, 3) && o.EXP2_0390) || (m == Month(1990, 4) && o.EXP2_0490) ||
           (m == Month(1990, 5) && o.EXP2_0590) || (m == Month(1991, 2) && o.EXP2_0291);
}

// Each test relies on those above having returned, so it gives only the end of its period. 01/1989
// is a single IPC month between OTN and BTN. `tr_or_inpc` covers 03/1991 to 06/1994, the same
// months copy_tr_or_inpc() fills.
std::string_view mixed_without_purges(Month m, std::string_view tr_or_inpc) {
    if (m < Month(1986, 3)) return kOrtn;
    if (m < Month(1989, 2)) return m == Month(1989, 1) ? kIpc : kOtn;
    if (m < Month(1991, 3)) return kBtn;
    if (m < Month(1994, 7)) return tr_or_inpc;
    if (m < Month(1995, 7)) return kIpcr;
    return kMean;
}

constexpr std::array<Until, 10> kGroup11{{
    {198603, kOrtn},
    {198604, kOtn},
    {198703, "  mes % = OTN PRO-RATA"},
    {198901, kOtn},
    {198902, kIpc},
    {198903, "  mes % = STJ Pr.G-36.676/02"},
    {199103, kIpc},
    {199407, "  mes % = INPC   "},
    {199507, kIpcr},
    {kNever, kMean},
}};

// --- browse, groups 7 and 8: the labels before 03/1991 are those of every federal code.
constexpr std::array<Until, 7> kFederalBefore1991{{
    {198603, "ORTN "},
    {198901, "OTN  "},
    {198902, "IPC  "},
    {199003, "BTN  "},
    {199006, "IPC  "},
    {199102, "BTN  "},
    {199103, "IPC  "},
}};
// Searched only from 03/1991, as federal_series_label() sends earlier months to
// kFederalBefore1991, so the INPC entry here means 03/1991 to 12/1991. The lists for E, F and G
// start at the same month.
constexpr std::array<Until, 3> kFederalD{{{199201, "INPC "}, {199601, "UFIR "}, {kNever, "SELIC"}}};
constexpr std::array<Until, 3> kFederalE{{{199201, "INPC "}, {200001, "UFIR "}, {kNever, "IPCA-E"}}};
constexpr std::array<Until, 1> kFederalF{{{kNever, "INPC "}}};
constexpr std::array<Until, 7> kFederalG{{
    {199301, "INPC "},
    {199403, "ISRM "},
    {199407, "URV  "},
    {199507, "IPC-R"},
    {199605, "INPC "},
    {200401, "IGP  "},
    {kNever, "INPC "},
}};

// --- printed tables

constexpr std::array<Until, 7> kCode1{{
    {198603, "ORTN"},
    {198604, "OTN"},
    {198703, "OTN-PR"},
    {198901, "OTN"},
    {198902, "IPC"},
    {199103, "BTN"},
    {kNever, "TR"},
}};

// The final TR entry of kCode1 is not reached from here, because months from 03/1991 on are
// decided by the later tests.
std::string_view printed_mixed(Month m, std::string_view tr_or_inpc) {
    if (m < Month(1991, 3)) return first_match(kCode1, m);
    if (m < Month(1994, 7)) return tr_or_inpc;
    if (m < Month(1995, 7)) return "IPCr";
    return "IGP/INPC";
}

// Codes J and P share their labels up to 02/1989 ("STJ").
constexpr std::array<Until, 6> kTaaspUntilStj{{
    {198603, "ORTN"},
    {198604, "OTN"},
    {198703, "OTN-PR"},
    {198901, "OTN"},
    {198902, "IPC"},
    {198903, "STJ"},
}};
constexpr std::array<Until, 5> kCodeJAfterStj{
    {{199003, "BTN"}, {199103, "IPC"}, {199407, "INPC"}, {199507, "IPCr"}, {kNever, "INPC"}}};
constexpr std::array<Until, 4> kCodePAfterStj{
    {{199103, "IPC"}, {199407, "INPC"}, {199507, "IPCr"}, {kNever, "IGP/INPC"}}};

// Codes D, E, F and G: one column each.
struct FederalRow {
    int before;   // yyyymm
    std::array<std::string_view, 4> label;   // D, E, F, G
};
// A row ends wherever at least one of the four columns changes, so labels repeat from row to row.
// The row bounded by 199605 is there because D turns to SELIC in 01/1996 while G keeps INPC until
// 04/1996.
constexpr std::array<FederalRow, 17> kFederalPrinted{{
    {198603, {"ORTN", "ORTN", "ORTN", "ORTN"}},
    {198901, {"OTN", "OTN", "OTN", "OTN"}},
    {198902, {"IPC", "IPC", "IPC", "IPC"}},
    {199003, {"BTN", "BTN", "BTN", "BTN"}},
    {199006, {"IPC", "IPC", "IPC", "IPC"}},
    {199102, {"BTN", "BTN", "BTN", "BTN"}},
    {199103, {"IPC", "IPC", "IPC", "IPC"}},
    {199201, {"INPC", "INPC", "INPC", "INPC"}},
    {199301, {"UFIR", "UFIR", "INPC", "INPC"}},
    {199403, {"UFIR", "UFIR", "INPC", "IRSM"}},
    {199407, {"UFIR", "UFIR", "INPC", "URV"}},
    {199507, {"UFIR", "UFIR", "INPC", "IPCr"}},
    {199601, {"UFIR", "UFIR", "INPC", "INPC"}},
    {199605, {"SELIC", "UFIR", "INPC", "INPC"}},
    {200001, {"SELIC", "UFIR", "INPC", "IGP-DI"}},
    {200401, {"SELIC", "IPCA-E", "INPC", "IGP-DI"}},
    {kNever, {"SELIC", "IPCA-E", "INPC", "INPC"}},
}};

// `code` must be D to G, since subtraction turns it into a column (E gives 1); the switch in
// printed_series_label() passes only those four.
std::string_view printed_federal(char code, Month m) {
    const std::size_t column = static_cast<std::size_t>(code - 'D');
    for (const FederalRow& r : kFederalPrinted)
        if (ym(m) < r.before) return r.label[column];
    return kFederalPrinted.back().label[column];
}

// --- currencies

constexpr std::array<Until, 8> kPrintedCurrency{{
    {196702, " Cr$"},
    {197006, "NCr$"},   // before 15.05.1970: 05.1970 starts on the 1st
    {198603, " Cr$"},
    {198901, " Cz$"},
    {199004, "NCz$"},
    {199308, " Cr$"},
    {199407, " CR$"},
    {kNever, "  R$"},
}};
// On or before the reform day: the month of each reform keeps the old currency.
constexpr std::array<Until, 8> kAppendixCurrency{{
    {196703, " Cr$"},   // on or before 13.02.1967
    {197006, "NCr$"},   // on or before 15.05.1970
    {198603, " Cr$"},   // on or before 28.02.1986
    {198902, " Cz$"},   // on or before 16.01.1989
    {199004, "NCz$"},   // on or before 16.03.1990
    {199309, " Cr$"},   // on or before 02.08.1993
    {199408, " CR$"},   // on or before 01.07.1994
    {kNever, "  R$"},
}};
// Has no 1967 or 1970 bound, so 01/1969 reads Cr$ here and NCr$ in the other two lists. From 1986
// on its bounds equal those of kPrintedCurrency.
constexpr std::array<Until, 6> kSelicCurrency{{
    {198603, " Cr$"},
    {198901, " Cz$"},
    {199004, "NCz$"},
    {199308, " Cr$"},
    {199407, " CR$"},
    {kNever, "  R$"},
}};

}  // namespace

std::string_view mixed_series_label(int group, Month m, const IndexOptions& o) {
    switch (group) {
        case 4: return mixed_without_purges(m, kTr);
        case 5:
            // The purge test comes first, since the period rules would still answer BTN for
            // 04/1990 with its flag on.
            if (mixed_purge_month(m, o)) return kIpc;
            return mixed_without_purges(m, o.TRXINPC ? kInpcC : kTr);
        case 11: return first_match(kGroup11, m);
        default: return {};
    }
}

std::string_view federal_series_label(char code, Month m) {
    // After this guard the `default` of the switch can only mean G.
    if (code < 'D' || code > 'G') return {};
    if (m < Month(1991, 3)) return first_match(kFederalBefore1991, m);
    switch (code) {
        case 'D': return first_match(kFederalD, m);
        case 'E': return first_match(kFederalE, m);
        case 'F': return first_match(kFederalF, m);
        default: return first_match(kFederalG, m);
    }
}

std::string printed_series_label(char code, Month m, const IndexOptions& o, std::string_view exclusive_name) {
    switch (code) {
        case '1': return std::string(first_match(kCode1, m));
        case '2': return "IGP-DI";
        case '3': return m < Month(1989, 7) ? "IGP-DI" : "IGPM-DI";
        case '4': return "INPC";
        case '5': return "IPCA";
        case '6': return "IPC/FGV";
        case '7': return "INCC";
        case '8': return "IPC/FIPE";
        case '9': return "ICV";
        case '0': return std::string(printed_mixed(m, "TR"));
        case 'C':
            if (mixed_purge_month(m, o)) return "IPC";
            return std::string(printed_mixed(m, o.TRXINPC ? "INPC" : "TR"));
        case 'J':
            return std::string(m < Month(1989, 3) ? first_match(kTaaspUntilStj, m) : first_match(kCodeJAfterStj, m));
        case 'P':
            return std::string(m < Month(1989, 3) ? first_match(kTaaspUntilStj, m) : first_match(kCodePAfterStj, m));
        case 'L': return "TJLP";
        case 'M': return "CDI";
        case 'N': return "TBF";
        case 'D': case 'E': case 'F': case 'G': return std::string(printed_federal(code, m));
        // substr() stops at the end of a shorter name, so names under 11 characters pass whole.
        // The copy frees the result from the caller's buffer.
        case 'Q': case 'R': case 'S': case 'T': return std::string(exclusive_name.substr(0, 11));
        default: return {};
    }
}

std::string_view month_currency(Month m, CurrencyBounds bounds) {
    switch (bounds) {
        case CurrencyBounds::PrintedTable: return first_match(kPrintedCurrency, m);
        case CurrencyBounds::IndexAppendix: return first_match(kAppendixCurrency, m);
        case CurrencyBounds::SelicAppendix: return first_match(kSelicCurrency, m);
    }
    // Reached only by a value outside the three enumerators.
    return {};
}

}  // namespace trq::indices
