// Fixture tables of the rebuild and option-screen tests, each a run of months from 01/1970
// (or around 01/1996 for the Selic) with figures chosen so the chains keep a size the fields
// hold, and the option flags set in one go.
#pragma once

#include "indices/index_fixture.h"
#include "indices/rebuilds.h"
#include "indices/ui/index_routines.h"

namespace trq::testing {

using indices::Col;
using indices::IndexTable;
using indices::MonthRow;
using platform::Month;

inline IndexTable months_from_1970(int count) { return indices::fixture::months(Month(1970, 1), count); }

// Monthly variations by era, so the chains keep a size the fields hold.
inline double era(Month m) {
    if (m.year() < 1980) return 1.5;
    if (m.year() < 1986) return 8.0;
    if (m < Month(1994, 7)) return 25.0;
    return 1.0;
}

inline void set_savings_flags(Publics& v, const char* flag) {
    for (std::string* f : {&v.EXP_0687, &v.EXP_0189, &v.EXP_0490, &v.EXP_0590, &v.EXP_0291}) *f = flag;
}

inline void set_mixed_flags(Publics& v, const char* flag) {
    for (std::string* f : {&v.EXP2_0687, &v.EXP2_0289, &v.EXP2_0390, &v.EXP2_0490, &v.EXP2_0590, &v.EXP2_0291}) *f = flag;
}

// 01/1970 .. 12/1994: VAR_POUP by era, 99 in the five purge months until the rebuild
// writes them, IND_POUP 1 in 01/1970 and a stale 5 everywhere else.
inline IndexTable savings_fixture() {
    IndexTable t = months_from_1970(300);
    for (auto& r : t) {
        r.set(Col::VAR_POUP, era(r.month));
        r.set(Col::IND_POUP, 5.0);
    }
    t[0].set(Col::IND_POUP, 1.0);
    for (const auto& p : indices::savings_purges())
        t[static_cast<std::size_t>(Month(p.year, p.month).since(Month(1970, 1)))].set(Col::VAR_POUP, 99.0);
    return t;
}

// 01/1970 .. 12/1995: M_BTN_IPC2 by era, the TR (M_BTN_IPCR) and the INPC (VAR_APADEC)
// from 03/1991 to 06/1994, no variation from 11/1995; 99 wherever a rebuild must write.
inline IndexTable mixed_fixture() {
    IndexTable t = months_from_1970(312);
    for (std::size_t i = 0; i < t.size(); ++i) {
        MonthRow& r = t[i];
        r.set(Col::M_BTN_IPC2, r.month < Month(1995, 11) ? era(r.month) : 0.0);
        r.set(Col::BTN_TRIPC2, 5.0);
        if (!(r.month < Month(1991, 3)) && r.month < Month(1994, 7)) {
            r.set(Col::M_BTN_IPCR, 20.0 + static_cast<double>(i % 7) / 4.0);
            r.set(Col::VAR_APADEC, 22.0 + static_cast<double>(i % 5) / 8.0);
            r.set(Col::M_BTN_IPC2, 99.0);
        }
    }
    t[0].set(Col::BTN_TRIPC2, 1.0);
    for (const auto& p : indices::mixed_purges())
        t[static_cast<std::size_t>(Month(p.year, p.month).since(Month(1970, 1)))].set(Col::M_BTN_IPC2, 99.0);
    return t;
}

// 12/1995 .. 11/1998 with a Selic of 2 % a month from 01/1996 to 09/1998 and none in
// 10/1998; IND_J_FED of 12/1995 is 0.5, of 01/1996 1, and a stale 77 after that.
inline IndexTable selic_fixture() {
    IndexTable t = indices::fixture::months(Month(1995, 12), 36);
    for (auto& r : t) {
        r.set(Col::VAR_J_FED, r.month < Month(1996, 1) || !(r.month < Month(1998, 10)) ? 0.0 : 2.0);
        r.set(Col::IND_J_FED, 77.0);
    }
    t[0].set(Col::IND_J_FED, 0.5);
    t[1].set(Col::IND_J_FED, 1.0);
    return t;
}

/// CORRIGE, CORRIGE2, CORRIGE3, CORRIGE6 and CORRIGE7, in the start-up order.
inline void startup_rebuilds(Program& p) {
    for (auto* routine : {CORRIGE, CORRIGE2, CORRIGE3, CORRIGE6, CORRIGE7}) routine(p);
}

}  // namespace trq::testing
