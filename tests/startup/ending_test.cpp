// How a run ends: the orderly shutdown and what it saves, the shutdown for an update,
// a work table that cannot be used, and failures reported by the routines of a menu item.
#include <gtest/gtest.h>

#include "install_dir.h"
#include "platform/text/error.h"
#include "scenario.h"
#include "shared/program_end.h"
#include "scratch_dir.h"
#include "support/temp_dir.h"

namespace trq::testing {
namespace {

namespace fs = std::filesystem;

TEST(Ending, ThePageFormatChosenIsSavedAtShutdown) {
    struct Case {
        const char* path;   // Planilha > Impressão > kind > format
        const char* li_nhas;
        // The worksheet is never chosen in that case, so the test also shows that the format is
        // kept although nothing was printed.
        bool picker;        // the worksheet picker opens (left with Esc)
    };
    // Voltar in the format menu, and Esc, both give A4; Letter gives 68.
    const Case cases[] = {{"PEAD", "74", false}, {"PEBC", "74", false}, {"PEAA", "68", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ScratchDir d;
        Rig rig(d.path());
        make_delivered_tables(d.path(), rig.clock);
        make_worksheets(d.path(), rig.clock, {"0001-26"});
        std::vector<Step> keys{k::Settle};
        for (const char* ch = c.path; *ch; ++ch) keys.push_back(k::ch(*ch));
        // One Esc more for the picker; without it the two Escs below would not be enough to leave
        // the program.
        if (c.picker) keys.insert(keys.end(), {k::Settle, k::Esc});
        keys.insert(keys.end(), {k::Settle, k::Esc, k::Esc});
        ASSERT_EQ(rig.run(keys), RunEnd::Orderly) << rig.screen_dump();
        // The stored settings keep LI_NHAS as two characters at offset 101. substr throws if the
        // text is shorter than that, so a settings file cut short fails the test too.
        EXPECT_EQ(stored_settings(d.path()).substr(101, 2), c.li_nhas);
    }
}

// The two runs differ only in the visit to T and H (Voltar). After it the closing message comes on
// row 24 alone; without it the box on row 18 appears as well.
TEST(Ending, AfterTabelaDeIndicesVoltarTheShutdownHasNoClosingBox) {
    ScratchDir d;
    Rig rig(d.path());
    make_delivered_tables(d.path(), rig.clock);
    ASSERT_EQ(rig.run({k::Settle, k::ch('T'), k::ch('H'), k::Settle, k::Esc, k::Esc}), RunEnd::Orderly);
    EXPECT_FALSE(rig.tape.showed(" Programa fechado corretamente ! ", 18));
    EXPECT_TRUE(rig.tape.showed("Programa fechado corretamente !", 24));

    ScratchDir e;
    Rig plain(e.path());
    make_delivered_tables(e.path(), plain.clock);
    ASSERT_EQ(plain.run({k::Settle, k::Esc, k::Esc}), RunEnd::Orderly);
    EXPECT_TRUE(plain.tape.showed(" Programa fechado corretamente ! ", 18));
    // The last frame is what stays on the screen when the program has ended, so the farewell texts
    // are read there and not searched for in the whole tape.
    const auto& last = plain.tape.frames.back();
    // Centred: column 40 minus half the length (44 and 63 characters).
    EXPECT_EQ(platform::text_at(last, 10, 18, 44), "Os Índices, face à necessidade de alteração,");
    // Half of 63 is taken as 31, so the text starts at 40 - 31 = 9; the line above starts at 40 -
    // 22 = 18.
    EXPECT_EQ(platform::text_at(last, 22, 9, 63), " Esta janela pode ser fechada pelo botão fechar [X] do Windows ");
    EXPECT_EQ(platform::text_at(last, 2, 1, 10), "21.12.2026");
    EXPECT_EQ(platform::text_at(last, 20, 2, 15), "www.trq.example");
}

TEST(Ending, AMissingIndexTableEndsAtOnceWithoutTheSettingsFile) {
    ScratchDir d;
    Rig rig(d.path());
    // Only the event table is made, so the start finds no index table.
    make_event_table(d.path(), rig.clock);
    ASSERT_EQ(rig.run({k::Settle, k::Enter}), RunEnd::TableFailure) << rig.screen_dump();
    EXPECT_TRUE(rig.tape.showed(" A última atualização da Tabela de Índices foi incompleta. "));
    // The directory held no settings file before the run, so its absence shows that this end
    // neither creates nor saves one.
    EXPECT_FALSE(fs::exists(d.path() / "TRQ5.CFG"));
}

TEST(Ending, RoutinesThatFailOrEndTheProgram) {
    struct Case {
        const char* name;
        std::function<void(Program&)> routine;
        RunEnd end;
        char mark;   // clean-exit mark stored at the end
        std::vector<Step> keys;
    };
    // A UserError is caught and told, and the menu goes on, so the first case needs Enter for the
    // notice and two Escs to leave; Grab keeps the screen while the notice is up. A ProgramEnd
    // ends the run from inside the routine, so those key lists stop at the letter of the item.
    const Case cases[] = {
        {"a failure is told and the menu goes on",
         [](Program&) { throw platform::UserError("Valor grande demais para o campo VLR_VENCTO"); }, RunEnd::Orderly,
         'S', {k::Settle, k::ch('J'), k::ch('A'), k::Grab, k::Enter, k::Settle, k::Esc, k::Esc}},
        {"a table that cannot be used ends at once",
         [](Program&) { throw ProgramEnd(ProgramEnd::Shutdown::Immediate); }, RunEnd::TableFailure, 'N',
         {k::Settle, k::ch('J'), k::ch('A')}},
        {"an orderly end asked for by a routine",
         [](Program&) { throw ProgramEnd(ProgramEnd::Shutdown::Orderly); }, RunEnd::Orderly, 'S',
         {k::Settle, k::ch('J'), k::ch('A')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir d;
        Rig rig(d.path());
        make_delivered_tables(d.path(), rig.clock);
        Routines r;
        // PRICE_CL is the routine of item JA, which the keys J and A of each case reach.
        r.set(Later::PRICE_CL, c.routine);
        ASSERT_EQ(rig.run(c.keys, r), c.end) << rig.screen_dump();
        // The clean-exit mark is the character at offset 105: an orderly end leaves S, an
        // immediate one leaves N.
        EXPECT_EQ(stored_settings(d.path())[105], c.mark);
        // Only the case with the Grab key has a screen to look at; for the others grabs is empty
        // and element 0 does not exist.
        if (!rig.grabs.empty()) {
            EXPECT_NE(rig.grabs[0].row(18).find("Valor grande demais para o campo VLR_VENCTO"), std::string::npos)
                << rig.grabs[0].row(18);
            EXPECT_NE(rig.grabs[0].row(19).find(" A operação foi interrompida. "), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace trq::testing
