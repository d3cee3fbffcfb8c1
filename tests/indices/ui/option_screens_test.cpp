// The four index option screens on the memory console: the answers, `AT`, the option
// flags as the settings file keeps them, and the table they leave, which the next
// start-up leaves as it is.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "index_program.h"
#include "indices/selic.h"
#include "indices/ui/index_routines.h"
#include "rebuild_fixtures.h"
#include "startup/settings.h"

namespace trq {
namespace {

using indices::Col;
using indices::IndexTable;
using indices::SelicMode;
using platform::Event;
using platform::Key;
using platform::Month;
using platform::Pause;
using testing::IndexProgram;
using testing::read_file;

using Steps = std::vector<platform::MemoryBackend::Step>;

// The steps are queued before the screen runs, and the screen then takes them in order. A test's
// later script_empty() check fails if the screen returned with answers still waiting.
void script(IndexProgram& f, const Steps& steps) {
    for (const auto& s : steps) f.backend.inner.script(s);
}
// The cast goes through unsigned char because plain char may be signed, and a code above 127 would
// otherwise widen to a negative number.
Event ch(char c) { return Event::character(static_cast<unsigned char>(c)); }
Event key(Key k) { return Event::of(k); }

// The flags as a restart finds them: the settings file written as the shutdown writes it,
// then read into a fresh program.
std::string settings_after_restart(IndexProgram& f, std::string Publics::*flag) {
    // EXPECT rather than ASSERT, since googletest's ASSERT macros need a function that returns
    // void and this one returns the flag. A failed write is reported and the read goes on.
    EXPECT_TRUE(write_settings(f.prg, ExitMark::Clean));
    IndexProgram next;
    // The second program has its own console, tables and variables but is pointed at the directory
    // of f, so the flag it returns can only have come through the settings written there.
    platform::Env env{f.dir.path(), next.clock, platform::EnvServices{&next.launcher, nullptr, nullptr}};
    Program p{next.con, next.db, next.pub, env};
    read_settings(p);
    SET_DIV(p);
    return next.pub.*flag;
}

// After a screen changed the table, a restart's rebuilds leave every byte.
void restart_leaves_the_table(IndexProgram& f) {
    // The snapshot is taken after the screen has finished, so this checks that the rebuilds have
    // nothing left to change under the flags now in f.pub. It runs last in each case because it
    // rebuilds the table of f itself.
    const std::string before = read_file(f.table_path());
    testing::startup_rebuilds(f.prg);
    EXPECT_TRUE(read_file(f.table_path()) == before);
}

TEST(Convers, SimpleOrCompoundAndAT) {
    struct Case {
        const char* what;
        const char* mode;   // in force before
        Steps keys;
        // AT tells that a mode was chosen, not that the table changed: choosing A while simple is
        // already in force expects "S" although the file keeps its bytes.
        const char* at;
        const char* mode_after;
        double sep98;       // IND_J_FED of 09/1998 afterwards
        // Null skips the notice check, as in the Enter row, where the stored mode and the index
        // still prove the choice.
        const char* notice;
    };
    const Case cases[] = {
        {"A from compound", "C", {ch('A')}, "S", "S", 1.64, " Tabela Selic computada de forma Simples ! "},
        {"B from simple", "S", {ch('B')}, "S", "C", 1.88454059, " Tabela Selic computada de forma Composta ! "},
        {"Enter takes the mode not in force", "S", {key(Key::Enter)}, "S", "C", 1.88454059, nullptr},
        {"the same mode again rebuilds it the same", "S", {ch('A')}, "S", "S", 1.64, " Tabela Selic computada de forma Simples ! "},
        {"C leaves", "S", {ch('C')}, "N", "S", 1.64, " Selic continua sendo computada de forma Simples ! "},
        {"Esc leaves", "C", {key(Key::Esc)}, "N", "C", 1.88454059, " Selic continua sendo computada de forma Composta ! "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IndexProgram f;
        // The column has to match the mode in force before the screen opens. Otherwise choosing
        // the same mode again would rewrite it, and the byte comparison further down would fail
        // for a reason outside the screen.
        IndexTable column = testing::selic_fixture();   // in the form of the mode in force
        // Wrapped in std::string because == between two const char pointers compares addresses,
        // not text.
        indices::rebuild_selic(column, std::string(c.mode) == "S" ? SelicMode::Simple : SelicMode::Compound);
        f.open_tables(column);
        f.pub.TX_SELIC = c.mode;
        const std::string before = read_file(f.table_path());
        script(f, c.keys);
        CONVERS(f.prg);
        EXPECT_TRUE(f.backend.inner.script_empty());
        EXPECT_EQ(f.pub.AT, c.at);
        EXPECT_EQ(f.pub.TX_SELIC, c.mode_after);
        if (c.notice) {
            EXPECT_TRUE(f.showed(c.notice));
        }
        EXPECT_TRUE(f.showed(5, " Tabela de Índices do Programa de Cálculo - TRQ "));
        // The light bar starts on the mode not in force, its line on the message row.
        EXPECT_TRUE(f.showed(24, std::string(c.mode) == "S"
                                     ? " Computa a Taxa Selic de forma Composta a partir de 01/1996 (mês a mês) "
                                     : " Computa a Taxa Selic de forma Simples  a partir de 01/1996 (acumulado) "));
        EXPECT_EQ(IndexProgram::number(f.read_with_python()["199809"], "IND_J_FED"), c.sep98);
        // The file must stay as it was both when the user leaves and when the chosen mode was
        // already in force. The row that repeats A has AT "S", so only the second half of the
        // condition catches it.
        if (std::string(c.at) == "N" || std::string(c.mode) == c.mode_after) {
            EXPECT_TRUE(read_file(f.table_path()) == before) << "the column already in the form of the mode";
        }
        EXPECT_EQ(settings_after_restart(f, &Publics::TX_SELIC), c.mode_after);
        restart_leaves_the_table(f);
    }
}

// Savings purge answers, in the order 06/1987, 01/1989, 04/1990, 05/1990, 02/1991.
TEST(Expurgos, ChangedAnswersRebuildTheSavingsAndSetAT) {
    struct Case {
        const char* what;
        // One letter per question, so "NSSSS" turns off 06/1987 alone and 04/1990 keeps its purge
        // figure.
        const char* typed;   // nothing typed: Esc
        const char* at;
        const char* exp_0687;
        // The correction compounded with 0.5 % interest. Purge off: 1.180205 x 1.005 = 1.186106,
        // stored as 18.6106; purge on: 1.2606 x 1.005 = 1.266903, stored as 26.6903.
        double var_0687;     // VAR_POUP of 06/1987 afterwards
        // 45.524 with the purge. Without it only the interest is left, 0.5, as for a month of zero
        // correction.
        double var_0490;
        // Both names are twelve characters wide and the comparison is exact, so the trailing
        // blanks of "POUPANCA    " count. The name changes only in the row that turns every purge
        // off; one "N" among five keeps "c/EXP.".
        const char* name;    // MINDICE18
        const char* xx;
    };
    const Case cases[] = {
        {"one purge off", "NSSSS", "S", "N", 18.6106, 45.524, "POUP. c/EXP.", "com Expurgos"},
        {"every purge off", "NNNNN", "S", "N", 18.6106, 0.5, "POUPANCA    ", "sem Expurgos"},
        {"the same answers", "SSSSS", "N", "S", 26.6903, 45.524, "POUP. c/EXP.", "com Expurgos"},
        {"Esc", nullptr, "N", "S", 26.6903, 45.524, "POUP. c/EXP.", "com Expurgos"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IndexProgram f;
        f.open_tables(testing::savings_fixture());
        testing::set_savings_flags(f.pub, "S");
        f.pub.MINDICE18 = "POUP. c/EXP.";
        f.pub.XX = "com Expurgos";
        // Brings the table into the form of the "S" flags before the snapshot, so that any later
        // difference comes from the answers.
        testing::startup_rebuilds(f.prg);
        const std::string before = read_file(f.table_path());
        if (c.typed) {
            f.type(c.typed);
        } else {
            f.key(Key::Esc);
        }
        EXPURGOS(f.prg);
        EXPECT_TRUE(f.backend.inner.script_empty());
        EXPECT_EQ(f.pub.AT, c.at);
        EXPECT_EQ(f.pub.EXP_0687, c.exp_0687);
        EXPECT_EQ(f.pub.MINDICE18, c.name);
        EXPECT_EQ(f.pub.XX, c.xx);
        auto stored = f.read_with_python();
        EXPECT_EQ(IndexProgram::number(stored["198706"], "VAR_POUP"), c.var_0687);
        EXPECT_EQ(IndexProgram::number(stored["199004"], "VAR_POUP"), c.var_0490);
        if (std::string(c.at) == "N") {
            EXPECT_TRUE(read_file(f.table_path()) == before);
        } else {
            // The answers concern months up to 02/1991, so a different index in 12/1994 shows that
            // the change ran down the chain and did not stop at the edited months. The raw field
            // text is compared here, not a number.
            EXPECT_NE(stored["199412"]["IND_POUP"], "5.13380547") << "the chain was rebuilt";
        }
        EXPECT_TRUE(f.showed(6, "06/1987 = 18,0205 pelo IPC = 26,06 ? <"));
        // The label reflects the flag in force when the screen opened, "S" in every case here,
        // whatever is typed afterwards. With "N" flags the same row shows (OTN), as the blank
        // answer test expects.
        EXPECT_TRUE(f.showed(6, "(IPC)"));
        EXPECT_TRUE(f.showed(4, "  Substituir o Indice OTN/BTN de:"));
        EXPECT_TRUE(f.showed(17, "Tecle <S> para computar ou tecle <N> para não computar os Expurgos."));
        EXPECT_EQ(settings_after_restart(f, &Publics::EXP_0687), c.exp_0687);
        restart_leaves_the_table(f);
    }
}

// Row 23 holds the menu's longer status text when a purge screen opens: it is cleared
// before the key hint, so nothing of the old text is left beside it.
TEST(Expurgos, TheStatusRowHoldsOnlyTheKeyHint) {
    for (const bool mixed : {false, true}) {
        IndexProgram f;
        f.open_tables(testing::savings_fixture());
        testing::set_savings_flags(f.pub, "S");
        f.con.say(23, 0, " <F1>=Ajuda;  <F8>=Calculadora; <ESC>=Menu");
        f.key(Key::Esc);
        if (mixed) EXPURGO2(f.prg);
        else EXPURGOS(f.prg);
        // The hint is 14 characters and 66 blanks fill the 80 columns. If the row were not cleared
        // first, the old text would go on from column 14 and leave "<F8>=Calculadora; <ESC>=Menu"
        // behind the hint.
        EXPECT_TRUE(f.showed(23, "  <Esc> = Menu" + std::string(66, ' '))) << mixed;
        EXPECT_FALSE(f.showed(23, "Menuiona")) << mixed;
    }
}

// A blank answer counts as "N": typed over an "N" it is no change.
TEST(Expurgos, ABlankAnswerIsNoChangeOverN) {
    IndexProgram f;
    f.open_tables(testing::savings_fixture());
    testing::set_savings_flags(f.pub, "N");
    CORRIGE2(f.prg);
    // The leading blank answers 06/1987. The flag must still read "N" afterwards, so the blank
    // itself is not stored.
    f.type(" NNNN");
    EXPURGOS(f.prg);
    EXPECT_EQ(f.pub.AT, "N");
    EXPECT_EQ(f.pub.EXP_0687, "N");
    EXPECT_TRUE(f.showed(6, "(OTN)"));
    EXPECT_TRUE(f.showed(8, "(BTN)"));
}

// Mixed purge answers, in the order 06/1987, 02/1989, 03/1990, 04/1990, 05/1990, 02/1991.
TEST(Expurgo2, ChangedAnswersRebuildTheMixedIndexAndSetAT) {
    struct Case {
        const char* what;
        const char* typed;
        const char* at;
        const char* exp2_0390;
        double var_0390;
        const char* xy;
    };
    const Case cases[] = {
        {"every purge on", "SSSSSS", "S", "S", 84.32, " com expurgos do IPC"},
        {"the same answers", "NNNNNN", "N", "N", 41.28, " permite expurgos do IPC"},
        {"Esc", nullptr, "N", "N", 41.28, " permite expurgos do IPC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IndexProgram f;
        f.open_tables(testing::mixed_fixture());
        testing::set_mixed_flags(f.pub, "N");
        // No question covers this flag, so it starts at "S" to make the later check meaningful:
        // the screen must turn it to "N" even on Esc, and that alone must not set AT.
        f.pub.EXP2_0189 = "S";
        f.pub.XY = " permite expurgos do IPC";
        testing::startup_rebuilds(f.prg);
        const std::string before = read_file(f.table_path());
        if (c.typed) {
            f.type(c.typed);
        } else {
            f.key(Key::Esc);
        }
        EXPURGO2(f.prg);
        EXPECT_TRUE(f.backend.inner.script_empty());
        EXPECT_EQ(f.pub.AT, c.at);
        EXPECT_EQ(f.pub.EXP2_0189, "N") << "always, whatever the answers";
        EXPECT_EQ(f.pub.EXP2_0390, c.exp2_0390);
        EXPECT_EQ(f.pub.XY, c.xy);
        auto stored = f.read_with_python();
        EXPECT_EQ(IndexProgram::number(stored["199003"], "M_BTN_IPC2"), c.var_0390);
        // Without a changed answer the file must match the snapshot, even though EXP2_0189 went
        // from "S" to "N" in between.
        if (std::string(c.at) == "N") {
            EXPECT_TRUE(read_file(f.table_path()) == before);
        } else {
            // The chain follows: 04/1990 was 117.9044 with the BTN figures (see the rebuild test).
            EXPECT_NE(IndexProgram::number(stored["199004"], "BTN_TRIPC2"), 117.9044);
        }
        EXPECT_TRUE(f.showed(16, " 02/1991 =  7,00 pelo IPC = 21,87 ? <"));
        EXPECT_TRUE(f.showed(20, "Tecle <S> para computar IPC ou tecle <N> para computar OTN/BTN."));
        EXPECT_EQ(settings_after_restart(f, &Publics::EXP2_0390), c.exp2_0390);
        restart_leaves_the_table(f);
    }
}

// CORRIGE4 only sets the flag; the menu then runs CORRIGE6 and CORRIGE7.
TEST(Corrige4, TheTrOrInpcAnswerAndAT) {
    struct Case { const char* before; Steps keys; const char* at; const char* after; double var_0391; };
    // The remainders give the expected values: 254 % 5 = 4 and 4 / 8 = 0.5, so 22.5; 254 % 7 = 2
    // and 2 / 4 = 0.5, so 20.5. The lower-case n must be accepted and stored as "N".
    const Case cases[] = {
        {"N", {ch('S')}, "S", "S", 22.5},    // the INPC of 03/1991 (22 + 254 % 5 / 8)
        {"S", {ch('n')}, "S", "N", 20.5},    // the TR (20 + 254 % 7 / 4)
        {"N", {ch('N')}, "N", "N", 20.5},
        {"N", {ch(' ')}, "N", "N", 20.5},
        {"N", {key(Key::Esc)}, "N", "N", 20.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        IndexProgram f;
        f.open_tables(testing::mixed_fixture());
        // Set before the start-up rebuilds so that the table begins in the form of the old answer.
        f.pub.TRXINPC = c.before;
        testing::set_mixed_flags(f.pub, "N");
        testing::startup_rebuilds(f.prg);
        script(f, c.keys);
        CORRIGE4(f.prg);
        EXPECT_TRUE(f.backend.inner.script_empty());
        EXPECT_EQ(f.pub.AT, c.at);
        EXPECT_EQ(f.pub.TRXINPC, c.after);
        // Both run in every case, also when AT is "N", where they must give the same 20.5 again.
        // The value of 03/1991 can be read only after them.
        CORRIGE6(f.prg);
        CORRIGE7(f.prg);
        EXPECT_EQ(IndexProgram::number(f.read_with_python()["199103"], "M_BTN_IPC2"), c.var_0391);
        EXPECT_TRUE(f.showed(4, " Substituir a TR de 03.91 a 06.94 pelo INPC (S/N) ? <"));
        // The label names the choice in force on opening, so it is checked against the old flag
        // and not the new one.
        EXPECT_TRUE(f.showed(4, std::string(c.before) == "S" ? "Atual=INPC" : "Atual = TR"));
        EXPECT_TRUE(f.showed(12, "Composição atual: ORTN de 01.70 a 02.86;"));
        EXPECT_TRUE(f.showed(16, "BTN de 02.91; TR de 03.91 a 06.94; IPCr de 07.94 a 06.95;"));
        EXPECT_EQ(settings_after_restart(f, &Publics::TRXINPC), c.after);
        restart_leaves_the_table(f);
    }
}

}  // namespace
}  // namespace trq
