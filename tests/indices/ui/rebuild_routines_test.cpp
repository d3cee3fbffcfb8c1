// The start-up rebuilds as routines over the table file, each on a fixture whose expected
// values were worked out with Python decimal (ROUND_HALF_UP, one rounding per stored value,
// the currency divisions of 03/1986, 01/1989, 08/1993 (1000) and 07/1994 (2750)).
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "index_program.h"
#include "indices/index_fixture.h"
#include "indices/rebuilds.h"
#include "indices/ui/index_routines.h"
#include "rebuild_fixtures.h"

namespace trq {
namespace {

using indices::Col;
using indices::IndexTable;
using platform::Month;
using testing::IndexProgram;
using testing::read_file;
using testing::set_mixed_flags;
using testing::set_savings_flags;

TEST(Corrige2, SavingsPurgeValuesByFlagThenTheChainAcrossTheReforms) {
    struct Chain { Month m; double on; double off; };
    const Chain chain[] = {
        {Month(1986, 2), 1902.59118845, 1902.59118845}, {Month(1986, 3), 2.37823899, 2.37823899},   // / 1000
        {Month(1988, 12), 3802.93828049, 3560.40510731}, {Month(1989, 1), 4.75367285, 4.45050638},  // / 1000
        {Month(1989, 2), 6.81836410, 5.47282330},     {Month(1993, 7), 923092.19023056, 438886.51203029},
        {Month(1993, 8), 1153.86523779, 548.60814004}, {Month(1994, 6), 10746.20744020, 5109.31145436},
        {Month(1994, 7), 4.88463975, 2.32241430},     {Month(1994, 12), 5.13380547, 2.44088077},    // / 2750
    };
    struct Purge { Month m; double on; double off; };
    const Purge purges[] = {
        {Month(1987, 6), 26.6903, 18.6106}, {Month(1989, 1), 43.4336, 22.9708}, {Month(1990, 4), 45.524, 0.5},
        {Month(1990, 5), 8.40935, 5.9069},  {Month(1991, 2), 22.47935, 7.535},
    };
    for (const char* flag : {"S", "N"}) {
        SCOPED_TRACE(flag);
        const bool on = std::string(flag) == "S";
        IndexProgram f;
        f.open_tables(testing::savings_fixture());
        set_savings_flags(f.pub, flag);
        CORRIGE2(f.prg);
        auto stored = f.read_with_python();
        for (const auto& p : purges)
            EXPECT_EQ(IndexProgram::number(stored[p.m.yyyymm()], "VAR_POUP"), on ? p.on : p.off) << p.m.mm_yyyy();
        EXPECT_EQ(IndexProgram::number(stored["198705"], "VAR_POUP"), 25.0);
        for (const auto& c : chain)
            EXPECT_EQ(IndexProgram::number(stored[c.m.yyyymm()], "IND_POUP"), on ? c.on : c.off) << c.m.mm_yyyy();
        EXPECT_EQ(IndexProgram::number(stored["197001"], "IND_POUP"), 1.0);
    }
}



// CORRIGE3 (purge values), CORRIGE6 (TR or INPC), CORRIGE7 (the chain), in start-up order.
TEST(Corrige3To7, MixedPurgesTrOrInpcAndTheChain) {
    struct Case { const char* flags; const char* trxinpc; std::map<Month, double> chain; std::map<Month, double> variation; };
    const Case cases[] = {
        {"S", "N",
         {{Month(1986, 2), 1902.6324}, {Month(1986, 3), 2.3783}, {Month(1989, 1), 4.7302}, {Month(1990, 4), 174.6766},
          {Month(1990, 5), 252.9317}, {Month(1991, 3), 1981.8963}, {Month(1993, 7), 388880.8540},
          {Month(1993, 8), 468.6014}, {Month(1994, 6), 3107.0034}, {Month(1994, 7), 1.3727},
          {Month(1995, 10), 1.5937}, {Month(1995, 11), 1.6096}, {Month(1995, 12), 0.0}},
         {{Month(1987, 6), 26.06}, {Month(1989, 2), 10.14}, {Month(1990, 3), 84.32}, {Month(1990, 4), 44.80},
          {Month(1990, 5), 7.87}, {Month(1991, 2), 21.87}, {Month(1991, 3), 20.5}, {Month(1994, 6), 21.5}}},
        // The BTN of 04/1990 is 0.00 %: 05/1990 repeats the index of 04/1990.
        {"N", "S",
         {{Month(1986, 2), 1902.6324}, {Month(1986, 3), 2.3783}, {Month(1989, 1), 4.4285}, {Month(1990, 4), 117.9044},
          {Month(1990, 5), 117.9044}, {Month(1991, 3), 792.4143}, {Month(1993, 7), 219514.4684},
          {Month(1993, 8), 268.3564}, {Month(1994, 6), 2000.7648}, {Month(1994, 7), 0.8903},
          {Month(1995, 10), 1.0335}, {Month(1995, 11), 1.0438}, {Month(1995, 12), 0.0}},
         {{Month(1987, 6), 18.02}, {Month(1989, 2), 3.60}, {Month(1990, 3), 41.28}, {Month(1990, 4), 0.0},
          {Month(1990, 5), 5.38}, {Month(1991, 2), 7.00}, {Month(1991, 3), 22.5}, {Month(1994, 6), 22.375}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trxinpc);
        IndexProgram f;
        f.open_tables(testing::mixed_fixture());
        set_mixed_flags(f.pub, c.flags);
        f.pub.TRXINPC = c.trxinpc;
        CORRIGE3(f.prg);
        CORRIGE6(f.prg);
        CORRIGE7(f.prg);
        auto stored = f.read_with_python();
        for (const auto& [m, v] : c.variation) EXPECT_EQ(IndexProgram::number(stored[m.yyyymm()], "M_BTN_IPC2"), v) << m.mm_yyyy();
        for (const auto& [m, v] : c.chain) EXPECT_EQ(IndexProgram::number(stored[m.yyyymm()], "BTN_TRIPC2"), v) << m.mm_yyyy();
        EXPECT_EQ(IndexProgram::number(stored["199407"], "M_BTN_IPC2"), 1.0) << "07/1994 is not copied";
    }
}

// CORRIGE converts the Selic column to the simple sum, its notice first, only in simple
// mode and only while IND_J_FED of 01/2005 is above 50 (here a stale 77); compound mode
// leaves the column as it is. 2 % a month from 01/1996 on the base 10 gives, k months on,
// 10 x (1 + 2k / 100): 10.2 in 02/1996, 31.6 in 01/2005 (k = 108), 31.8 in 02/2005.
TEST(Corrige, ConvertsToSimpleOnlyInSimpleModeWhileNotSimpleYet) {
    struct Case { const char* mode; bool converts; double feb96; double jan05; double feb05; };
    const Case cases[] = {
        {"S", true, 10.2, 31.6, 31.8},
        {"C", false, 77.0, 77.0, 77.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        IndexProgram f;
        f.open_tables(indices::fixture::selic_since_1996(77.0));
        const std::string delivered = read_file(f.table_path());
        f.pub.TX_SELIC = c.mode;
        CORRIGE(f.prg);
        EXPECT_EQ(f.showed(" Convertendo a Taxa Selic para Juros Simples ! "), c.converts);
        EXPECT_EQ(read_file(f.table_path()) == delivered, !c.converts);
        auto stored = f.read_with_python();
        EXPECT_EQ(IndexProgram::number(stored["199512"], "IND_J_FED"), 0.5);
        EXPECT_EQ(IndexProgram::number(stored["199601"], "IND_J_FED"), 10.0);
        EXPECT_EQ(IndexProgram::number(stored["199602"], "IND_J_FED"), c.feb96);
        EXPECT_EQ(IndexProgram::number(stored["200501"], "IND_J_FED"), c.jan05);
        EXPECT_EQ(IndexProgram::number(stored["200502"], "IND_J_FED"), c.feb05);

        // A second start: nothing to convert, no notice, not a byte changed.
        const std::string before = read_file(f.table_path());
        const auto shown = f.backend.screens.size();
        CORRIGE(f.prg);
        EXPECT_TRUE(read_file(f.table_path()) == before);
        bool notice_again = false;
        for (std::size_t i = shown; i < f.backend.screens.size(); ++i)
            notice_again |= platform::row_text(f.backend.screens[i], 18).find("Convertendo") != std::string::npos;
        EXPECT_FALSE(notice_again);
    }
}


// After a monthly entry in simple mode: the simple rebuild whatever the mode in force, its
// notice and the panel that says so.
TEST(Converte, RebuildsTheSimpleSumAndSaysSo) {
    IndexProgram f;
    f.open_tables(testing::selic_fixture());
    f.pub.TX_SELIC = "S";
    CONVERTE(f.prg);
    EXPECT_TRUE(f.showed(" Convertendo a Taxa Selic para Juros Simples ! "));
    EXPECT_TRUE(f.showed(14, " TABELA DE INDICES CONVERTIDA PARA TAXA DE JUROS SIMPLES"));
    EXPECT_TRUE(f.showed(15, "    a partir de janeiro de 1996 (início da Taxa Selic)."));
    EXPECT_EQ(f.at(13, 11, 1), "╔");
    auto stored = f.read_with_python();
    EXPECT_EQ(IndexProgram::number(stored["199809"], "IND_J_FED"), 1.64);
    EXPECT_EQ(IndexProgram::number(stored["199810"], "IND_J_FED"), 1.66);
}

// The bytes of a table file without the last-update date (header bytes 1-3).
std::string without_date(std::string bytes) {
    if (bytes.size() > 4) bytes.replace(1, 3, "...");
    return bytes;
}

// The program's layout with every number 19 places wide: the synthetic table's wage
// outgrows the real field over 83 years of made-up inflation.
std::vector<platform::FieldDecl> wide_layout() {
    auto fields = testing::index_table_fields();
    for (auto& fd : fields)
        if (fd.type == 'N') fd.width = 19;
    return fields;
}

// A delivered table of 1 000 months (01/1944 .. 04/2027) built without purges, started
// twice with purges, the INPC in the mixed index and the simple Selic: the second start
// leaves every byte as the first left it.
TEST(StartupRebuilds, RunningThemTwiceLeavesTheSameTable) {
    for (const char* selic : {"S", "C"}) {
        SCOPED_TRACE(selic);
        IndexProgram f;
        f.open_tables(indices::fixture::synthetic_table(1000, indices::IndexOptions{}), wide_layout());
        const std::string delivered = read_file(f.table_path());
        f.pub.TX_SELIC = selic;
        set_savings_flags(f.pub, "S");
        set_mixed_flags(f.pub, "S");
        f.pub.EXP2_0289 = "N";
        f.pub.TRXINPC = "S";
        testing::startup_rebuilds(f.prg);
        const std::string first = read_file(f.table_path());
        EXPECT_FALSE(without_date(first) == without_date(delivered));
        f.clock.advance(std::chrono::hours(24 * 3));   // another day: a write would change the date
        testing::startup_rebuilds(f.prg);
        EXPECT_TRUE(read_file(f.table_path()) == first);
        // And it is what the calculation core makes of the delivered table.
        IndexTable expected = indices::fixture::synthetic_table(1000, indices::IndexOptions{});
        indices::startup_rebuilds(expected, index_options(f.pub));
        EXPECT_EQ(f.read_back(), expected);
    }
}

}  // namespace
}  // namespace trq
