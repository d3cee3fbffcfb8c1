/*
 * Checks the boxes, questions, shadow, delays and message row by comparing two views of the
 * screen. The presented screen is what the user saw at the last wait, and the console screen is
 * what remains after the routine returned. Texts go in through the public variables or an
 * argument, and the box geometry comes back in LARGJAN, CES and LES. Keys and pauses are scripted
 * before the call, and time is read from the fixture's clock, so waits can be compared exactly.
 */
#include "shared/dialogs.h"

#include <gtest/gtest.h>

#include "platform/text/cp850.h"
#include "support/program_fixture.h"

namespace trq {
namespace {

using namespace std::chrono_literals;
using platform::Event;
using platform::Key;
using platform::Pause;
using testing::ProgramFixture;

// One byte per character in code page 850 also means that size() of the converted text is its
// width in screen columns.
std::string cp(std::string_view utf8) { return platform::cp850(utf8); }

// The width is the text length plus 2, but a result below 16 becomes 26. The second text has 32
// characters, giving LARGJAN 34 and CES (80 - 34) / 2 = 23. APRES "S" doubles the wait from 1.5 to
// 3 seconds.
TEST(TimedNotice, BoxWidthFromTheTextAndWaitOfTheSetting) {
    struct Case { const char* text; const char* apres; int largjan; int ces; std::chrono::milliseconds wait; };
    const Case cases[] = {
        {"0123456789", "N", 26, 27, 1500ms},                    // below 16: 26, not 12
        {" Aguarde: Gerando res-0001.rtf !", "N", 34, 23, 1500ms},
        {"12345678901234", "S", 16, 32, 3000ms},               // 14 + 2 = 16 stays
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        f.pub.TEXTO = cp(c.text);
        f.pub.APRES = c.apres;
        // Dots on the text row make the box overwrite something visible. On a blank screen, a box
        // that failed to put the row back could go unnoticed there.
        f.con.say(18, 0, std::string(80, '.'));
        auto before = f.con.screen();
        auto t0 = f.clock.monotonic();
        // Look at the box while it waits: a pause in the script lets the test see it.
        AVISO(f.prg);
        EXPECT_EQ(f.pub.LARGJAN, c.largjan) << c.text;
        EXPECT_EQ(f.pub.CES, c.ces) << c.text;
        EXPECT_EQ(f.pub.LES, 16);
        EXPECT_EQ(f.clock.monotonic() - t0, c.wait) << c.text;
        EXPECT_EQ(f.con.screen(), before) << "rows 16-21 restored";
        // What the user saw: the frame and the text centred on row 18.
        const auto& shown = f.backend.presented();
        EXPECT_EQ(platform::text_at(shown, 16, c.ces, 1), "┌");
        // LARGJAN is the inner width, without the frame. With CES 27 and LARGJAN 26 the corners
        // stand at columns 27 and 54, with 26 columns between them.
        EXPECT_EQ(platform::text_at(shown, 16, c.ces + c.largjan + 1, 1), "┐");
        EXPECT_EQ(platform::text_at(shown, 20, c.ces, 1), "└");
        std::string t = cp(c.text);
        EXPECT_EQ(platform::text_at(shown, 18, platform::centre_column(t), static_cast<int>(t.size())), c.text);
        EXPECT_EQ(shown.at(17, c.ces - 1).attr, platform::make_attr(8, 0)) << "shadow on the left";
    }
}

TEST(TimedNotice, AKeyEndsItIsConsumedAndStaysTheLastKey) {
    ProgramFixture f;
    f.pub.TEXTO = "Gravando";
    // The second character follows without a pause, so it is waiting when the first one ends the
    // notice after 200 ms. It must be thrown away, or it would answer the next prompt.
    f.keys({Pause{200ms}, Event::character('x'), Event::character('y')});
    auto t0 = f.clock.monotonic();
    AVISO(f.prg);
    EXPECT_EQ(f.clock.monotonic() - t0, 200ms);
    EXPECT_TRUE(f.con.last_key().is_char('x'));
    EXPECT_EQ(f.con.inkey(0.0).key, Key::None) << "AVISO empties the type-ahead";
}

TEST(ContinuarNotice, WidthsRowsAndResult) {
    struct Case {
        void (*routine)(Program&);
        const char* t0; const char* t1; const char* t2; const char* t3;
        int largjan;
        std::vector<platform::MemoryBackend::Step> keys;
        int seguir;
    };
    // Here a narrow box gets 16 columns, not the 26 of the timed notice. For MENS6 the longest
    // line has 20 characters, giving 22. The MENS7 case keeps 16 although TEXTO0 is far longer, so
    // that line does not count for the width. Esc gives 0 in SEGUIR, while Enter, the letter c and
    // even a click away from the label give 1.
    const Case cases[] = {
        {MENS4, "", "abcde", "fghij", "", 16, {Event::of(Key::Enter)}, 1},
        {MENS4, "", "abcde", "fghij", "", 16, {Event::of(Key::Esc)}, 0},
        {MENS6, "", "um", "uma linha mais longa", "tres", 22, {Event::character('c')}, 1},
        {MENS7, "a primeira linha, a mais longa de todas", "dois", "tres", "quatro", 16, {Event::click(3, 3)}, 1},
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        // MENS4 shows TEXTO and TEXTO2; the others TEXTO0-TEXTO3.
        if (c.routine == MENS4) {
            f.pub.TEXTO = c.t1;
            f.pub.TEXTO2 = c.t2;
        } else {
            f.pub.TEXTO0 = c.t0;
            f.pub.TEXTO1 = c.t1;
            f.pub.TEXTO2 = c.t2;
            f.pub.TEXTO3 = c.t3;
        }
        f.con.say(10, 0, "fundo");
        auto before = f.con.screen();
        for (const auto& k : c.keys) f.backend.script(k);
        c.routine(f.prg);
        EXPECT_EQ(f.pub.LARGJAN, c.largjan) << c.t1;
        EXPECT_EQ(f.pub.SEGUIR.num(), c.seguir) << c.t1;
        const auto& shown = f.backend.presented();
        EXPECT_EQ(platform::text_at(shown, 24, 67, 13), " Continuar > ");
        // The variants differ in what they leave behind. MENS4 restores the screen, whereas after
        // MENS6 and MENS7 the label is still on the message row and the caller has to clear it.
        if (c.routine == MENS4) {
            EXPECT_EQ(f.con.screen(), before) << "MENS4 gives rows 2-24 back";
        } else {
            // Rows above the box stay; the message row keeps the hint and the label.
            EXPECT_EQ(f.row(10).substr(0, 5), "fundo");
            EXPECT_EQ(f.at(24, 67, 13), " Continuar > ");
        }
    }
}

TEST(YesNoQuestion, KeysClicksAndStartingButton) {
    struct Case {
        int (*routine)(Program&, std::string_view);
        int confirma_before;
        std::vector<platform::MemoryBackend::Step> keys;
        int expected;
    };
    // The answers are 1 for Sim, 2 for Não and 0 for Esc. A click between the buttons takes the
    // highlighted one, which is why Right comes before the click at column 41. Left from the first
    // button wraps to the second.
    const Case cases[] = {
        {CONFIRMA, 2, {Event::of(Key::Enter)}, 1},                 // always starts on Sim
        {CONFIRMA, 1, {Event::character('n')}, 2},
        {CONFIRMA, 1, {Event::of(Key::Esc)}, 0},
        {CONFIRMA, 1, {Event::click(10, 40), Event::character('s')}, 1},   // click outside ignored
        {CONFIRMA, 1, {Event::of(Key::Right), Event::click(19, 41)}, 2},   // between buttons: highlighted
        {CONFIRMA, 1, {Event::click(19, 45)}, 2},                  // on Não
        {CONFIRM3, 2, {Event::of(Key::Enter)}, 2},                 // starts on the caller's answer
        {CONFIRM3, 1, {Event::of(Key::Left), Event::of(Key::Enter)}, 2},   // arrows wrap
        {CONFIRM4, 2, {Event::of(Key::Esc)}, 0},
        {CONFIRM8, 1, {Event::of(Key::Esc)}, 0},
    };
    int i = 0;
    for (const auto& c : cases) {
        ProgramFixture f;
        f.pub.CONFIRMA = c.confirma_before;
        // CONFIRM3 takes its row from the caller, so LES needs a value here. Row 16 puts the
        // buttons on row 19, where the clicks of the table aim.
        f.pub.LES = 16;
        f.con.set_color("gr+/g");
        auto before = f.con.screen();
        for (const auto& k : c.keys) f.backend.script(k);
        // The escapes are the code page 850 bytes of the two accented letters. The second one ends
        // before the letter o because that is no hexadecimal digit.
        EXPECT_EQ(c.routine(f.prg, "Confirma a grava\x87\xC6o (S/N) ?"), c.expected) << "case " << i;
        EXPECT_EQ(f.pub.CONFIRMA, c.expected) << "case " << i;
        // Stops before row 24, the message row, which the questions may change.
        for (int r = 0; r < 24; ++r) EXPECT_EQ(f.row(r), platform::row_text(before, r)) << "case " << i << " row " << r;
        if (c.routine == CONFIRMA) EXPECT_EQ(f.con.color(), f.pub.CORMENU);
        else EXPECT_EQ(f.con.color(), "gr+/g") << "the caller's colour is given back";
        ++i;
    }
}

// Only CONFIRM3 keeps the row it was given. The others set LES themselves, to 16, 5 and 6, and
// CONFIRMA alone leaves MENS empty.
TEST(YesNoQuestion, RowsOfEachVariant) {
    struct Case { int (*routine)(Program&, std::string_view); int les_before; int les; };
    const Case cases[] = {{CONFIRMA, 3, 16}, {CONFIRM3, 9, 9}, {CONFIRM4, 3, 5}, {CONFIRM8, 3, 6}};
    for (const auto& c : cases) {
        ProgramFixture f;
        f.pub.LES = c.les_before;
        f.keys({Event::character('s')});
        c.routine(f.prg, "Pergunta ?");
        EXPECT_EQ(f.pub.LES, c.les);
        EXPECT_EQ(f.pub.LARGJAN, 16);   // "Pergunta ?" + 2 is below 16
        EXPECT_EQ(f.pub.MENS, c.routine == CONFIRMA ? "" : cp("Pressione <S> para Sim ou <N> para Não !"));
    }
}

TEST(Shadow, LimitsAndDarkenedCells) {
    ProgramFixture f;
    // The shadow takes two columns to the left of the box and one row below it. Left column 1
    // leaves no room for the first, and bottom row 23 would put the second on row 24, so both
    // calls are refused.
    EXPECT_FALSE(SOMBRA(f.prg, 2, 1, 11, 20));
    EXPECT_FALSE(SOMBRA(f.prg, 2, 5, 23, 20));
    f.con.say(5, 3, "xy");
    EXPECT_TRUE(SOMBRA(f.prg, 4, 5, 10, 20));
    const auto grey = platform::make_attr(8, 0);
    EXPECT_EQ(f.con.screen().at(5, 3), (platform::Cell{'x', grey})) << "characters kept";
    EXPECT_EQ(f.con.screen().at(11, 18).attr, grey) << "row below the box up to right - 2";
    EXPECT_NE(f.con.screen().at(11, 19).attr, grey);
    EXPECT_NE(f.con.screen().at(4, 3).attr, grey) << "the column starts one row below the top";
    // The saved text begins with the box as two digits each for top, left, bottom and right: 4, 5,
    // 10 and 20.
    EXPECT_EQ(f.pub.C_SOM.substr(0, 8), "04051020");
    std::string saved = f.pub.C_SOM;
    // Saving again on a second call would store the grey cells and lose the original colours.
    EXPECT_TRUE(SOMBRA(f.prg, 4, 5, 10, 20));
    EXPECT_EQ(f.pub.C_SOM, saved) << "an already darkened shadow keeps the cells first saved";
}

TEST(Delays, ExactOrEndedByAKey) {
    struct Case { void (*routine)(Program&); std::chrono::milliseconds length; };
    // The lengths do not follow the routine numbers: TEMPO20 waits 1.5 seconds and TEMPO40 waits
    // 3.
    const Case cases[] = {{TEMPO03, 300ms}, {TEMPO05, 500ms}, {TEMPO10, 1000ms}, {TEMPO20, 1500ms}, {TEMPO40, 3000ms}};
    for (const auto& c : cases) {
        ProgramFixture f;
        auto t0 = f.clock.monotonic();
        c.routine(f.prg);
        EXPECT_EQ(f.clock.monotonic() - t0, c.length);
        f.keys({Pause{100ms}, Event::character('k')});
        // The clock runs on within the fixture, so the start has to be taken anew before the
        // second call.
        t0 = f.clock.monotonic();
        c.routine(f.prg);
        EXPECT_EQ(f.clock.monotonic() - t0, 100ms);
        EXPECT_TRUE(f.con.last_key().is_char('k'));
    }
    ProgramFixture f;
    f.keys({Pause{20ms}, Event::character('k')});
    auto t0 = f.clock.monotonic();
    // Unlike the longer delays, this one is not cut short: the key comes after 20 ms, the wait
    // still lasts 100 ms, and the key is left for the next read.
    TEMPO01(f.prg);
    EXPECT_EQ(f.clock.monotonic() - t0, 100ms);
    EXPECT_TRUE(f.con.inkey(0.0).is_char('k')) << "keys stay typed ahead";
}

TEST(MessageRow, CentredWithLeadingBlanksCounted) {
    ProgramFixture f;
    f.pub.BRILHO = "+*";
    f.pub.MENS = "  Aguarde...   ";
    MENSAGEM(f.prg);
    // 40 - len("  Aguarde...") / 2 = 40 - 6 = 34
    EXPECT_EQ(f.at(24, 34, 12), "  Aguarde...");
    // The suffix from BRILHO is added to the first, second and fifth colour pair only. In the next
    // check it turns black on white into 8 on 15, at column 0, so the row is painted across its
    // width and not just under the text.
    EXPECT_EQ(f.pub.CORMENU, "n/w+*,w+/r+*,W,W,n/w+*");
    EXPECT_EQ(f.con.screen().at(24, 0).attr, platform::make_attr(8, 15));
}

}  // namespace
}  // namespace trq
