#include "indices/entry.h"

#include <gtest/gtest.h>

#include "indices/rebuilds.h"
#include "indices/selic.h"
#include "platform/text/cp850.h"
#include "indices/index_fixture.h"

namespace trq::indices {
namespace {

using fixture::at;
using fixture::months;

// Indices of 03/2021, the month typed; 01 and 02/2021 hold nothing later than it.
struct Start { char code; double index; };
constexpr Start kStart[] = {
    {'1', 1.23456789}, {'2', 1234.5678}, {'3', 2345.6789}, {'4', 3456.7890}, {'5', 4567.8901},
    {'6', 5678.9012},  {'7', 6789.0123}, {'8', 7890.1234}, {'9', 8901.2345}, {'0', 5.4321},
    {'A', 2.34567891}, {'C', 6.5432},    {'D', 12.34567891}, {'E', 3.4567}, {'F', 4.5678},
    {'G', 5.6789},     {'I', 0.98765432}, {'J', 1.234567}, {'L', 1.1111},   {'M', 2.2222},
    {'N', 3.3333},     {'P', 7.6543},
};

IndexTable open_month_2021() {
    IndexTable t = months(Month(2021, 1), 3);
    MonthRow& m = t[2];
    for (const auto& s : kStart) m.set(series(s.code).index, s.index);
    m.set(Col::IND_SM, 1045.0);
    m.set(Col::JAM_3, 0.123456);
    m.set(Col::JAM_6, 0.234567);
    m.set(Col::CONVERSAO, 0.000001);
    return t;
}

TypedEntry typed_2021() {
    TypedEntry t;
    t.tr = 0.0123; t.igp_di = 2.17; t.igp_m = 2.94; t.inpc = 0.86; t.ipca = 0.93; t.ipc_fgv = 0.71;
    t.incc = 2.00; t.ipc_fipe = 0.23; t.icv = 0.50; t.selic = 0.20; t.ipca_e = 0.48; t.tjlp = 0.37;
    t.cdi = 0.20; t.tbf = 0.1367; t.wage_next = 1100.0;
    return t;
}

// Every derived column of the entry of 03/2021, from Python decimal (ROUND_HALF_UP):
// mean (2.17 + 0.86) / 2 = 1.515; savings ((1.000123 x 1.005) - 1) x 100 = 0.5123615 ->
// 0.5124; wage (1100 / 1045 - 1) x 100 = 5.263157 -> 5.2632; each index of 04/2021 is
// the index of 03/2021 x (1 + v / 100) to its decimals; JAM 0.123456 x 1.000123 x 1.002466.
TEST(MonthlyEntry, EveryDerivedColumnOfANewMonth) {
    IndexTable t = open_month_2021();
    EntryResult r = derive_entry(t, 2, typed_2021(), EntryAnswers{}, IndexOptions{});
    ASSERT_TRUE(r.rows.appended);
    const MonthRow& m = r.rows.month;
    const MonthRow& n = r.rows.next;
    EXPECT_EQ(n.month, Month(2021, 4));
    struct Var { Col col; double value; };
    const Var vars[] = {
        {Col::MENS_TR, 0.0123},   {Col::MENS_IGP, 2.17},   {Col::MENS_IGPM, 2.94},   {Col::MENS_INPC, 0.86},
        {Col::MENS_IPCA, 0.93},   {Col::MENS_IPC, 0.71},   {Col::MENS_INCC, 2.00},   {Col::MENS_IPCFI, 0.23},
        {Col::MENS_ICV, 0.50},    {Col::M_BTN_IPCR, 1.515}, {Col::M_BTN_IPC2, 1.515}, {Col::VAR_APADEC, 1.515},
        {Col::VAR_TRAB, 0.0123},  {Col::VAR_POUP, 0.5124}, {Col::COR_POUP, 0.0123},  {Col::VAR_SM, 5.2632},
        {Col::VAR_TAASP, 0.86},   {Col::VAR_J_FED, 0.20},  {Col::VAR_J_FED2, 0.48},  {Col::VAR_J_FED3, 0.86},
        {Col::VAR_J_FED4, 0.86},  {Col::VAR_SELIC, 0.20},  {Col::VAR_TJLP, 0.37},    {Col::VAR_CDI, 0.20},
        {Col::VAR_TBF, 0.1367},
    };
    for (const auto& v : vars) EXPECT_EQ(m[v.col], v.value) << field(v.col).name;
    struct Next { char code; double index; };
    const Next next[] = {
        {'1', 1.23471974}, {'2', 1261.3579}, {'3', 2414.6419}, {'4', 3486.5174}, {'5', 4610.3715},
        {'6', 5719.2214},  {'7', 6924.7925}, {'8', 7908.2707}, {'9', 8945.7407}, {'0', 5.5144},
        {'A', 2.34596743}, {'C', 6.6423},    {'D', 12.37037027}, {'E', 3.4733}, {'F', 4.6071},
        {'G', 5.7277},     {'I', 0.99271506}, {'J', 1.245184}, {'L', 1.1152},   {'M', 2.2266},
        {'N', 3.3379},     {'P', 7.7703},
    };
    for (const auto& x : next) EXPECT_EQ(n[series(x.code).index], x.index) << x.code;
    EXPECT_EQ(n[Col::IND_SM], 1100.0);
    EXPECT_EQ(n[Col::CONVERSAO], 0.000001);
    EXPECT_EQ(n[Col::JAM_3], 0.123776);
    EXPECT_EQ(n[Col::JAM_6], 0.235738);
    for (Outcome o : r.outcome) EXPECT_EQ(o, Outcome::Chained);
    EXPECT_EQ(r.repeated_zeros, 0);
}

// The FGTS factors keep growing by their interest when the TR is exactly zero (as it was
// for many months from 2017): 0.123456 x 1.002466 = 0.1237604..., 0.234567 x 1.004867.
TEST(MonthlyEntry, AZeroTrRepeatsTrAndKeepsTheFgtsFactorsGrowing) {
    IndexTable t = open_month_2021();
    TypedEntry typed = typed_2021();
    typed.tr = 0.0;
    EntryAnswers sim;
    sim.repeat[0] = true;   // "Confirma a Inflação 0.0000 para o Índice BTN/TR ?": Sim
    EntryResult r = derive_entry(t, 2, typed, sim, IndexOptions{});
    EXPECT_EQ(r.outcome[0], Outcome::Ask);
    EXPECT_EQ(r.outcome[9], Outcome::Repeats);   // Trabalhista follows the TR index
    EXPECT_EQ(r.rows.next[Col::BTN_TR], 1.23456789);
    EXPECT_EQ(r.rows.next[Col::IND_TRAB], 2.34567891);
    EXPECT_EQ(r.rows.month[Col::VAR_POUP], 0.5);
    EXPECT_EQ(r.rows.next[Col::IND_POUP], 0.99259259);   // savings still earn 0.5 %
    EXPECT_EQ(r.rows.next[Col::JAM_3], 0.12376);
    EXPECT_EQ(r.rows.next[Col::JAM_6], 0.235709);
    EXPECT_EQ(r.repeated_zeros, 1);

    EntryResult no = derive_entry(t, 2, typed, EntryAnswers{}, IndexOptions{});   // Não
    for (Col c : {Col::BTN_TR, Col::IND_TRAB, Col::IND_POUP, Col::JAM_3, Col::JAM_6})
        EXPECT_EQ(no.rows.next[c], 0.0) << field(c).name;
    EXPECT_EQ(no.rows.month[Col::VAR_POUP], 0.0);   // no savings figure without a TR
}

// One table of the zero rules: which outcome each case gets and the index of 04/2021.
TEST(MonthlyEntry, ZeroRules) {
    using Setup = void (*)(IndexTable&, TypedEntry&);
    struct Case { const char* what; Setup setup; bool sim; std::size_t slot; Outcome outcome; double next; };
    const Case cases[] = {
        {"IGP-DI typed, no index of m", [](IndexTable& t, TypedEntry&) { t[2].set(Col::INDICE2, 0.0); },
         false, 1, Outcome::NoBase, 0.0},
        {"IGP-M zero, no index of m", [](IndexTable& t, TypedEntry& e) { t[2].set(Col::INDICE3, 0.0); e.igp_m = 0; },
         true, 2, Outcome::NoValue, 0.0},
        {"IPCA zero, nothing later, Sim", [](IndexTable&, TypedEntry& e) { e.ipca = 0; }, true, 4, Outcome::Ask, 4567.8901},
        {"IPCA zero, nothing later, Nao", [](IndexTable&, TypedEntry& e) { e.ipca = 0; }, false, 4, Outcome::Ask, 0.0},
        {"INPC zero, later month stored", [](IndexTable& t, TypedEntry& e) {
             e.inpc = 0;
             t.emplace_back(Month(2021, 4));
             t[3].set(Col::INDICE4, 9.0);
         }, false, 3, Outcome::Repeats, 3456.7890},
        {"Selic zero, nothing later, Sim", [](IndexTable&, TypedEntry& e) { e.selic = 0; }, true, 10, Outcome::Ask,
         12.34567891},
        {"F follows a repeated INPC", [](IndexTable& t, TypedEntry& e) {
             e.inpc = 0;
             t.emplace_back(Month(2021, 4));
             t[3].set(Col::INDICE4, 9.0);
         }, false, 12, Outcome::Repeats, 4.5678},
        {"F without the INPC of m+1", [](IndexTable&, TypedEntry& e) { e.inpc = 0; }, false, 12, Outcome::NoValue, 0.0},
        {"G (INPC in 2021) without it", [](IndexTable&, TypedEntry& e) { e.inpc = 0; }, false, 13, Outcome::NoValue, 0.0},
        {"A follows a repeated TR", [](IndexTable&, TypedEntry& e) { e.tr = 0; }, true, 9, Outcome::Repeats, 2.34567891},
    };
    for (const auto& c : cases) {
        IndexTable t = open_month_2021();
        TypedEntry typed = typed_2021();
        c.setup(t, typed);
        EntryAnswers a;
        a.repeat.fill(c.sim);
        EntryResult r = derive_entry(t, 2, typed, a, IndexOptions{});
        EXPECT_EQ(r.outcome[c.slot], c.outcome) << c.what;
        EXPECT_EQ(r.rows.next[series(entry_series()[c.slot].code).index], c.next) << c.what;
    }
    EXPECT_EQ(entry_series()[10].code, 'D');
    EXPECT_EQ(entry_series()[10].question, Question::Confirm4);
    EXPECT_EQ(entry_series()[12].question, Question::None);
}

TEST(MonthlyEntry, NaoAtTheLastQuestionZeroesTheRepeatsAndTheirFollowers) {
    IndexTable t = open_month_2021();
    for (Col c : {Col::M_BTN_IPCR, Col::M_BTN_IPC2, Col::VAR_APADEC}) t[2].set(c, 1.0);   // an earlier entry's mean
    TypedEntry typed = typed_2021();
    typed.tr = 0;
    typed.igp_di = 0;
    EntryAnswers a;
    a.repeat.fill(true);
    EntryResult keep = derive_entry(t, 2, typed, a, IndexOptions{});
    EXPECT_EQ(keep.repeated_zeros, 2);
    EXPECT_EQ(keep.rows.month[Col::M_BTN_IPCR], 0.43);   // (0 + 0.86) / 2: both indices carry on
    a.keep_repeats = false;
    EntryResult zeroed = derive_entry(t, 2, typed, a, IndexOptions{});
    for (char code : {'1', 'A', 'I', '2', '0', 'C', 'P'}) {
        EXPECT_EQ(zeroed.rows.next[series(code).index], 0.0) << code;
        EXPECT_EQ(zeroed.rows.month[series(code).variation], 0.0) << code;   // stored without a figure
    }
    EXPECT_EQ(zeroed.rows.next[Col::JAM_3], 0.0);
    EXPECT_EQ(zeroed.rows.next[series('4').index], 3486.5174);   // typed, untouched
    EXPECT_EQ(zeroed.rows.next[series('G').index], 5.7277);      // G follows the INPC in 2021
    EXPECT_EQ(zeroed.repeated_zeros, 0);

    // A repeat without a question (the series had later months) is zeroed the same way.
    IndexTable later = open_month_2021();
    later.emplace_back(Month(2021, 4));
    later[3].set(Col::INDICE4, 9.0);
    TypedEntry inpc_zero = typed_2021();
    inpc_zero.inpc = 0;
    EntryAnswers refuse;
    refuse.keep_repeats = false;
    EntryResult r = derive_entry(later, 2, inpc_zero, refuse, IndexOptions{});
    EXPECT_EQ(r.outcome[3], Outcome::Repeats);
    for (char code : {'4', 'F', 'J', 'G', '0', 'C', 'P'}) EXPECT_EQ(r.rows.next[series(code).index], 0.0) << code;
}

// Code G takes the IGP-DI up to 12/2003 and the INPC from 01/2004, and follows that series
// on a zero; code E takes the stored UFIR variation of 12/1999, not the typed IPCA-E.
TEST(MonthlyEntry, PreviousAndIpcaESeriesByTheirPeriods) {
    struct Case { Month m; double expected_g; };
    const Case cases[] = {{Month(2003, 12), 101.2}, {Month(2004, 1), 100.5}};
    for (const auto& c : cases) {
        IndexTable t = months(c.m, 1);
        t[0].set(Col::IND_J_FED4, 100.0);
        t[0].set(Col::INDICE2, 10.0);
        TypedEntry typed;
        typed.igp_di = 1.2;
        typed.inpc = 0.5;
        EntryResult r = derive_entry(t, 0, typed, EntryAnswers{}, IndexOptions{});
        EXPECT_EQ(r.rows.next[Col::IND_J_FED4], c.expected_g) << c.m.mm_yyyy();
    }
    IndexTable t = months(Month(2003, 12), 1);
    t[0].set(Col::IND_J_FED4, 100.0);
    t[0].set(Col::INDICE2, 10.0);
    TypedEntry typed;
    typed.inpc = 0.5;   // IGP-DI zero, repeated with Sim: G repeats with it
    EntryAnswers sim;
    sim.repeat.fill(true);
    EntryResult r = derive_entry(t, 0, typed, sim, IndexOptions{});
    EXPECT_EQ(r.outcome[13], Outcome::Repeats);
    EXPECT_EQ(r.rows.next[Col::IND_J_FED4], 100.0);

    IndexTable y2k = months(Month(1999, 12), 1);
    y2k[0].set(Col::IND_J_FED2, 2.0);
    y2k[0].set(Col::VAR_J_FED2, 0.98);   // the UFIR of 12/1999
    TypedEntry e;
    e.ipca_e = 5.0;
    EntryResult ufir = derive_entry(y2k, 0, e, EntryAnswers{}, IndexOptions{});
    EXPECT_EQ(ufir.rows.month[Col::VAR_J_FED2], 0.98);
    EXPECT_EQ(ufir.rows.next[Col::IND_J_FED2], 2.0196);
}

// The mean keeps its fifth decimal, so a rebuild from the stored variation gives the index
// the entry gave: (0.1234 + 0.0001) / 2 = 0.06175; 6.5432 x 1.0006175 = 6.54724042 -> 6.5472.
TEST(MonthlyEntry, TheMeanIsStoredWithFiveDecimals) {
    IndexTable t = open_month_2021();
    TypedEntry typed = typed_2021();
    typed.igp_di = 0.1234;
    typed.inpc = 0.0001;
    EntryResult r = derive_entry(t, 2, typed, {}, IndexOptions{});
    EXPECT_EQ(r.rows.month[Col::M_BTN_IPC2], 0.06175);
    EXPECT_EQ(r.rows.next[Col::BTN_TRIPC2], 6.5472);
    EXPECT_EQ(r.rows.next[Col::BTN_TRIPC2],
              next_index(r.rows.month[Col::BTN_TRIPC2], r.rows.month[Col::M_BTN_IPC2], Month(2021, 4), 4));
}

// 01/1996 .. 03/2000 with a Selic of 1.5, 1.6, 1.7, 1.8, 1.9 % in turn from 01/1996, the
// index 1 in 01/1996 and the column in the form of `mode`, as the Selic mode screen leaves it.
IndexTable selic_table(SelicMode mode) {
    const double selic[] = {1.5, 1.6, 1.7, 1.8, 1.9};
    IndexTable t = months(Month(1996, 1), 51);
    for (std::size_t k = 0; k < t.size(); ++k) t[k].set(Col::VAR_J_FED, selic[k % 5]);
    t[0].set(Col::IND_J_FED, 1.0);
    rebuild_selic(t, mode);
    return t;
}

// The Selic of 01/2000 re-entered as 1.47 %: 02/2000 is the stored index of 01/2000 x 1.0147
// to 8 places in either mode, and the re-chain carries 03/2000 on by its 1.9 %. Python
// decimal (ROUND_HALF_UP). Compound column: I(01/2000) = the running product 2.2392608606...
// to 8 places, 2.23926086; x 1.0147 = 2.272177994642 -> 2.27217799 (the running product
// x 1.0147 would give 2.27217800); x 1.019 = 2.31534937181 -> 2.31534937. Simple column:
// I(01/2000) = 1 x (1 + 81.3 / 100) = 1.813; x 1.0147 = 1.8396511; x 1.019 = 1.8746044709
// -> 1.87460447 (the browse then rebuilds the simple sum).
TEST(MonthlyEntry, SelicChainsTheStoredIndexInEitherMode) {
    struct Case { SelicMode mode; const char* name; double stored; double next; double after; };
    const Case cases[] = {
        {SelicMode::Compound, "composta", 2.23926086, 2.27217799, 2.31534937},
        {SelicMode::Simple, "simples", 1.813, 1.8396511, 1.87460447},
    };
    for (const Case& c : cases) {
        IndexOptions o;
        o.selic = c.mode;
        IndexTable t = selic_table(c.mode);
        const std::size_t m = *find_month(t, Month(2000, 1));
        EXPECT_EQ(t[m][Col::IND_J_FED], c.stored) << c.name;
        TypedEntry typed = stored_entry(t, m);
        typed.selic = 1.47;
        EntryResult r = derive_entry(t, m, typed, {}, o);
        EXPECT_EQ(r.rows.next[Col::IND_J_FED], c.next) << c.name;
        store(t, m, r.rows);
        rechain(t, m + 1);
        EXPECT_EQ(t[m + 1][Col::IND_J_FED], c.next) << c.name << " 02/2000";
        EXPECT_EQ(t[m + 2][Col::IND_J_FED], c.after) << c.name << " 03/2000";
    }
}

// INPC of 02/2021 re-entered, 0.82 -> 0.30, in a table that runs to the open month
// 06/2021. Old and new chains from Python decimal (the script gives both).
TEST(MonthlyEntry, ReenteredOlderMonthThenLaterMonthsRechained) {
    IndexTable t = months(Month(2021, 2), 5);
    const double igp[] = {2.53, 2.17, 1.50, 4.10, 0.0};
    const double inpc[] = {0.82, 0.86, 0.38, 0.96, 0.0};
    const double mean[] = {1.675, 1.515, 0.94, 2.53, 0.0};
    struct Chain { Col col; double old_values[5]; double new_values[5]; };
    const Chain chains[] = {
        {Col::INDICE4, {100, 100.82, 101.6871, 102.0735, 103.0534}, {100, 100.30, 101.1626, 101.5470, 102.5219}},
        {Col::IND_J_FED3, {200, 201.64, 203.3741, 204.1469, 206.1067}, {200, 200.60, 202.3252, 203.0940, 205.0437}},
        {Col::IND_J_FED4, {300, 302.46, 305.0612, 306.2204, 309.1601}, {300, 300.90, 303.4877, 304.6410, 307.5656}},
        {Col::IND_TAASP, {1.5, 1.5123, 1.525306, 1.531102, 1.545801}, {1.5, 1.5045, 1.517439, 1.523205, 1.537828}},
        {Col::BTN_TRIPCR, {50, 50.8375, 51.6077, 52.0928, 53.4107}, {50, 50.7075, 51.4757, 51.9596, 53.2742}},
        {Col::BTN_TRIPC2, {60, 61.005, 61.9292, 62.5113, 64.0928}, {60, 60.849, 61.7709, 62.3515, 63.9290}},
        {Col::IND_APADEC, {70, 71.1725, 72.2508, 72.9300, 74.7751}, {70, 70.9905, 72.0660, 72.7434, 74.5838}},
        {Col::INDICE2, {1000, 1025.3, 1047.549, 1063.2622, 1106.856}, {1000, 1025.3, 1047.549, 1063.2622, 1106.856}},
    };
    for (std::size_t i = 0; i < t.size(); ++i) {
        MonthRow& r = t[i];
        r.set(Col::MENS_IGP, igp[i]);
        for (Col c : {Col::MENS_INPC, Col::VAR_J_FED3, Col::VAR_J_FED4, Col::VAR_TAASP}) r.set(c, inpc[i]);
        for (Col c : {Col::M_BTN_IPCR, Col::M_BTN_IPC2, Col::VAR_APADEC}) r.set(c, mean[i]);
        for (const auto& ch : chains) r.set(ch.col, ch.old_values[i]);
    }
    TypedEntry typed = stored_entry(t, 0);
    EXPECT_EQ(typed.inpc, 0.82);
    typed.inpc = 0.30;
    EntryResult r = derive_entry(t, 0, typed, {}, IndexOptions{});
    EXPECT_EQ(r.rows.month[Col::M_BTN_IPCR], 1.415);
    store(t, 0, r.rows);
    rechain(t, 1);
    for (const auto& ch : chains)
        for (std::size_t i = 0; i < t.size(); ++i)
            EXPECT_EQ(t[i][ch.col], ch.new_values[i]) << field(ch.col).name << " " << t[i].month.mm_yyyy();
}

// On a long table already rebuilt at start-up, an older month re-entered and re-chained
// (in simple mode followed by the browse's simple Selic rebuild) leaves nothing for the
// next start-up to change, and every later month follows the rule.
TEST(MonthlyEntry, TheNextStartupFindsNothingToChange) {
    for (SelicMode mode : {SelicMode::Simple, SelicMode::Compound}) {
        SCOPED_TRACE(mode == SelicMode::Simple ? "simples" : "composta");
        auto entered = [mode](IndexTable& t, std::size_t m, const EntryResult& r) {
            store(t, m, r.rows);
            rechain(t, m + 1);
            if (mode == SelicMode::Simple) rebuild_selic(t, SelicMode::Simple);
        };
        IndexOptions o;
        o.selic = mode;
        o.EXP2_0687 = true;
        IndexTable t = fixture::synthetic_table(1000, o);
        startup_rebuilds(t, o);
        std::size_t m = *find_month(t, Month(2010, 3));
        TypedEntry typed = stored_entry(t, m);
        typed.tr += 0.05;
        typed.inpc += 0.11;
        typed.selic += 0.07;
        typed.igp_di -= 0.2;
        entered(t, m, derive_entry(t, m, typed, {}, o));
        IndexTable after = t;
        StartupChanges again = startup_rebuilds(t, o);
        EXPECT_FALSE(again.selic || again.savings || again.mixed);
        EXPECT_EQ(t, after);

        // The same month entered with a zero TR and IGP-DI, and Não at the last question:
        // the savings and mixed series lose their figure there, and the re-chain leaves
        // what the start-up chains make of it.
        IndexTable refused = t;
        TypedEntry zeros = stored_entry(refused, m);
        zeros.tr = 0;
        zeros.igp_di = 0;
        EntryAnswers no;
        no.keep_repeats = false;
        entered(refused, m, derive_entry(refused, m, zeros, no, o));
        IndexTable refused_after = refused;
        StartupChanges restart = startup_rebuilds(refused, o);
        EXPECT_FALSE(restart.selic || restart.savings || restart.mixed);
        EXPECT_EQ(refused, refused_after);
        EXPECT_EQ(refused.back()[Col::IND_POUP], 0.0);   // no savings after a month without yield

        for (std::size_t k = m + 1; k + 1 < t.size(); ++k)
            for (char code : {'1', '4', 'F', 'J', '0', 'P', 'I'}) {
                const Series& s = series(code);
                EXPECT_EQ(t[k + 1][s.index], next_index(t[k][s.index], t[k][s.variation], t[k + 1].month, s.decimals))
                    << code << " " << t[k + 1].month.mm_yyyy();
            }
    }
}

TEST(MonthlyEntry, AcceptsMonthsFrom2000AndRefusesVariationsThatZeroAnIndex) {
    EXPECT_FALSE(entry_accepts(Month(1999, 12)));
    EXPECT_FALSE(entry_accepts(Month(1969, 1)));   // older months belong to the delivered table
    EXPECT_TRUE(entry_accepts(Month(2000, 1)));
    EXPECT_FALSE(entry_error(typed_2021()));
    TypedEntry bad = typed_2021();
    bad.tr = -100.0;
    using namespace platform::literals;
    EXPECT_EQ(entry_error(bad), std::string(" Variação do TR de -100% ou menos zeraria o Índice ! "_cp));
    bad = typed_2021();
    bad.wage_next = -1.0;
    EXPECT_TRUE(entry_error(bad));
    TypedEntry negative = typed_2021();
    negative.ipca = -99.99;
    EXPECT_FALSE(entry_error(negative));
}

}  // namespace
}  // namespace trq::indices
