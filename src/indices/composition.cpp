/*
 * Decides which primary series gives the variation of a code in a month, and writes a month's
 * figures into its row. The choice comes from constant lists of periods searched by start month,
 * with a switch that either searches a list or names one fixed series. compose_month asks
 * primary_for about each chained series in turn, stores the figures it finds and returns which
 * codes got one. No state is kept between calls.
 */
#include "indices/composition.h"

#include <span>

#include "indices/rebuilds.h"

namespace trq::indices {

namespace {

using P = Primary;

// A period runs from its first month until the next entry starts. No end is stored, so the entries
// of a list must stay in ascending order.
struct Period {
    int year;
    int month;
    Primary primary;
};

// Each list starts with year 0: the series it names holds for every earlier month.
constexpr Period kCode1[] = {{0, 1, P::Ortn},       {1986, 3, P::Otn},      {1986, 4, P::OtnProRata},
                             {1987, 3, P::Otn},     {1989, 1, P::CourtIpc}, {1989, 2, P::Btn},
                             {1991, 3, P::Tr}};
constexpr Period kCode0[] = {{0, 1, P::Ortn},       {1986, 3, P::Otn},      {1986, 4, P::OtnProRata},
                             {1987, 3, P::Otn},     {1989, 1, P::CourtIpc}, {1989, 2, P::Btn},
                             {1991, 3, P::Tr},      {1994, 7, P::Ipcr},     {1995, 7, P::Mean}};
constexpr Period kCodeP[] = {{0, 1, P::Ortn},       {1986, 3, P::Otn},      {1986, 4, P::OtnProRata},
                             {1987, 3, P::Otn},     {1989, 1, P::CourtIpc}, {1989, 3, P::Ipc},
                             {1991, 3, P::Inpc},    {1994, 7, P::Ipcr},     {1995, 7, P::Mean}};
constexpr Period kCodeJ[] = {{0, 1, P::Ortn},       {1986, 3, P::Otn},      {1986, 4, P::OtnProRata},
                             {1987, 3, P::Otn},     {1989, 1, P::CourtIpc}, {1989, 3, P::Btn},
                             {1990, 3, P::Ipc},     {1991, 3, P::Inpc},     {1994, 7, P::Ipcr},
                             {1995, 7, P::Inpc}};
// The four court series share their composition up to 02/1991; each tail starts 03/1991.
constexpr Period kCourt[] = {{0, 1, P::Ortn},    {1986, 3, P::Otn},      {1989, 1, P::CourtIpc},
                             {1989, 2, P::Btn},  {1990, 3, P::Ipc},      {1990, 6, P::Btn},
                             {1991, 2, P::Ipc}};
constexpr Period kTailD[] = {{1991, 3, P::Inpc}, {1992, 1, P::Ufir}, {1996, 1, P::Selic}};
constexpr Period kTailE[] = {{1991, 3, P::Inpc}, {1992, 1, P::Ufir}, {2000, 1, P::IpcaE}};
constexpr Period kTailF[] = {{1991, 3, P::Inpc}};
constexpr Period kTailG[] = {{1991, 3, P::Inpc}, {1993, 1, P::Irsm},  {1994, 3, P::Urv},
                             {1994, 7, P::Ipcr}, {1995, 7, P::Inpc},  {1996, 5, P::IgpDi},
                             {2004, 1, P::Inpc}};
constexpr Period kCode3[] = {{0, 1, P::IgpDi}, {1989, 7, P::IgpM}};
constexpr Period kCodeI[] = {{0, 1, P::Savings}, {1991, 2, P::SavingsOnTr}};

// The last period that does not start after m wins. The list must not be empty, because its first
// entry is the starting answer. With kCode3, 06/1989 gives IgpDi and 07/1989 gives IgpM.
Primary in_force(std::span<const Period> periods, Month m) {
    Primary p = periods.front().primary;
    for (const Period& period : periods)
        if (!(m < Month(period.year, period.month))) p = period.primary;
    return p;
}

// Months before 03/1991 must go to kCourt: searched in a tail they would fall back on its first
// entry, Inpc.
Primary court(std::span<const Period> tail, Month m) {
    return m < Month(1991, 3) ? in_force(kCourt, m) : in_force(tail, m);
}

// Code C departs from code 0 in the purge months and, by `TRXINPC`, from 03/1991 to 06/1994.
Primary mixed_with_purges(Month m, const IndexOptions& o) {
    // The flag is a pointer to a member of IndexOptions, read here from the caller's options. This
    // test comes first so that a flagged month overrides both the TR/INPC range and the list of
    // code 0.
    for (const Purge& p : mixed_purges())
        if (m == Month(p.year, p.month) && o.*p.flag) return m == Month(1989, 2) ? P::CourtIpc : P::Ipc;
    // 03/1991 is inside the range and 07/1994 is outside it; from there kCode0 answers with Ipcr.
    if (!(m < Month(1991, 3)) && m < Month(1994, 7)) return o.TRXINPC ? P::Inpc : P::Tr;
    return in_force(kCode0, m);
}

}  // namespace

Primary primary_for(char code, Month m, const IndexOptions& options) {
    switch (code) {
        case '1': case 'A': return in_force(kCode1, m);
        case '2': return P::IgpDi;
        case '3': return in_force(kCode3, m);
        case '4': return P::Inpc;
        case '5': return P::Ipca;
        case '6': return P::IpcFgv;
        case '7': return P::Incc;
        case '8': return P::IpcFipe;
        case '9': return P::Icv;
        case '0': return in_force(kCode0, m);
        case 'C': return mixed_with_purges(m, options);
        case 'D': return court(kTailD, m);
        case 'E': return court(kTailE, m);
        case 'F': return court(kTailF, m);
        case 'G': return court(kTailG, m);
        case 'I': return in_force(kCodeI, m);
        case 'J': return in_force(kCodeJ, m);
        case 'L': return P::Tjlp;
        case 'M': return P::Cdi;
        case 'N': return P::Tbf;
        case 'P': return in_force(kCodeP, m);
        default: break;
    }
    (void)series(code);   // throws for a code that is not a chained series
    // Needed only to end the function: each code in the chained series table has a case above, and
    // series throws for the others.
    return P::Count;
}

Figures compose_month(MonthRow& row, const PrimaryFigures& figures, const IndexOptions& options) {
    Figures out;
    const auto all = chained_series();
    for (std::size_t i = 0; i < all.size(); ++i) {
        Primary p = primary_for(all[i].code, row.month, options);
        std::optional<double> v;
        // This primary is not looked up itself: its figure is worked out from the TR, so without a
        // TR figure the savings variation stays as stored.
        if (p == P::SavingsOnTr) {
            if (auto tr = figures.get(P::Tr)) v = savings_variation(*tr);
        } else {
            v = figures.get(p);
        }
        if (!v) continue;
        row.set(all[i].variation, *v);
        out.known[i] = true;
    }
    if (auto selic = figures.get(P::Selic)) row.set(Col::VAR_SELIC, *selic);
    // Copied after the loop and from the row, so COR_POUP gets the TR already rounded to its
    // column.
    if (out('1')) row.set(Col::COR_POUP, row[Col::MENS_TR]);
    return out;
}

}  // namespace trq::indices
