/*
 * Scripts key presses and mouse clicks into ALTERAR, then checks the public variables it leaves
 * behind and the text and colours it painted. A ProgramFixture supplies the program, its publics,
 * the console and a scratch directory. The whole dialogue is queued with keys() before the routine
 * is called, so the order of the events must follow the order of the menus. Settings are read
 * first because the menus start from the labels held in VARIA. The later tests cover labels that
 * pass through the settings file, the opening screen in both intensities and the directory names.
 */
#include "startup/config_screen.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/console/event.h"
#include "platform/text/cp850.h"
#include "shared/dialogs.h"
#include "startup/environment.h"
#include "startup/opening.h"
#include "startup/settings.h"
#include "support/program_fixture.h"

namespace trq {
namespace {

using namespace std::chrono_literals;
using platform::Event;
using platform::Key;
using platform::Pause;
using testing::ProgramFixture;

// The timed notice before the first menu lasts 1.5 s; this pause outlasts it, so the
// keys after it reach the menus.
const Pause kPastNotice{1600ms};

// F9, bound by the test, photographs the screen while a menu waits.
struct Snapshots {
    // The binding captures this, so the object must stay where it was built and outlive the run
    // that presses F9. Build it before calling ALTERAR.
    explicit Snapshots(ProgramFixture& f) : f_(f) {
        f.con.bind(Key::F9, [this] { shots.push_back(f_.con.screen()); });
    }
    // Screens in the order F9 was pressed. Take references to elements only after the run, since a
    // further push_back may move them.
    std::vector<platform::Screen> shots;

private:
    ProgramFixture& f_;
};

using platform::text_at;

// Items count from 1, and 1 is also the answer when nothing matches. A stored label may have lost
// its dot: "Reqte    " still finds item 4 of label 2, but "Eng      " does not find item 9 of
// label 1 and falls back to 1.
TEST(ConfigurationScreen, StartItemOfEachLabelMenu) {
    struct Case { int label; const char* current; int item; };
    const Case cases[] = {
        {1, "Assinante", 17}, {1, "Advogado ", 1}, {1, "Advogados", 2}, {1, "Perito   ", 7},
        {1, "Usuaria  ", 13}, {1, "Eng.     ", 9}, {1, "Eng      ", 1},   // stored without its dot
        {1, "Advocacia", 1},                                             // the 18th item is not searched
        {1, "Advogado", 1},                                              // compared at 9 characters
        {2, "Credor   ", 2}, {2, "Reqte.   ", 4}, {2, "Reqte    ", 4}, {2, "Reclte   ", 5}, {2, "Fulano   ", 1},
        {3, "Reu      ", 1}, {3, "Mutuario ", 3}, {3, "Recldo   ", 5}, {3, "Reqdo    ", 4},
        {4, "Cidade   ", 2}, {4, "Comarca  ", 1}, {5, "Ref.1    ", 2}, {5, "Ref      ", 1},
        {6, "Ref.2    ", 2}, {6, "Autos    ", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(label_start_item(c.label, c.current), c.item) << c.label << " " << c.current;
}

TEST(ConfigurationScreen, ChoosesTheSixLabelsAndTheIntensityAndRedrawsTheBackground) {
    ProgramFixture f;
    take_settings_defaults(f.pub);
    read_settings(f.prg);
    Snapshots snap(f);
    // One event too many or too few shifts the later answers into the wrong menu. F9 answers
    // nothing, so the menu it photographs still needs its own key. A letter or a click on an item
    // chooses at once, while Up, Down and End just move the bar and need Enter after them.
    f.keys({kPastNotice,
            Event::of(Key::F9), Event::of(Key::Enter),          // 1: starts on Assinante, kept
            Event::character('r'),                              // 2: the first item with R, Reqte.
            Event::of(Key::Up), Event::of(Key::Enter),          // 3: from Devedor up to Reu
            Event::click(12, 60),                               // 4: a click on Cidade
            Event::click(5, 10), Event::of(Key::Enter),         // 5: a click outside is ignored; Vara
            Event::of(Key::End), Event::of(Key::Enter),         // 6: Ref.2
            Event::of(Key::F9), Event::of(Key::Down), Event::of(Key::Enter)});   // intensity: Cinza
    ALTERAR(f.prg);

    const auto& v = f.pub;
    struct Case { std::string got; std::string expected; };
    // Labels are stored at 9 characters, blanks included. VARIA[7] ends up equal to the choice for
    // label 1; TELA_ENT prints it in front of the name. Cinza gives COR_FUNDO "1" and an empty
    // BRILHO.
    const Case labels[] = {
        {v.VARIA[1], "Assinante"}, {v.VARIA[2], "Reqte.   "}, {v.VARIA[3], "Reu      "}, {v.VARIA[4], "Cidade   "},
        {v.VARIA[5], "Vara     "}, {v.VARIA[6], "Ref.2    "}, {v.VARIA[7], "Assinante"},
        {v.COR_FUNDO, "1"},        {v.BRILHO, ""},
    };
    for (const auto& c : labels) EXPECT_EQ(c.got, c.expected);
    // Item numbers in menu order: 17 Assinante, 4 Reqte., 1 Reu, 2 Cidade, 1 Vara, 2 Ref.2, and 2
    // for Cinza in the intensity menu.
    EXPECT_EQ((std::vector<int>{v.OPA, v.OPB, v.OPC, v.OPD, v.OPE, v.OPF, v.OP_PAR}),
              (std::vector<int>{17, 4, 1, 2, 1, 2, 2}));

    // An assertion that stops the test, because the two shots are indexed below.
    ASSERT_EQ(snap.shots.size(), 2u);
    const auto& first = snap.shots[0];   // label 1's menu
    EXPECT_EQ(text_at(first, 3, 27, 11), " Atual     ");
    EXPECT_EQ(text_at(first, 3, 41, 11), " Seleção   ");
    EXPECT_EQ(text_at(first, 5, 27, 11), " Assinante ");
    EXPECT_EQ(text_at(first, 7, 27, 11), " Credor    ");
    EXPECT_EQ(text_at(first, 20, 27, 11), " Branco    ");
    // The frame is 1 + 13 + 1 + 13 + 1 = 29 cells from column 25, so its divider stands at column
    // 39 and the two text columns are read from 27 and 41.
    EXPECT_EQ(text_at(first, 2, 25, 29), "╔═════════════╦═════════════╗");
    EXPECT_EQ(text_at(first, 2, 58, 13), "┌───────────┐");
    EXPECT_EQ(text_at(first, 3, 59, 11), " Advogado  ");
    EXPECT_EQ(text_at(first, 20, 59, 11), " Advocacia ");
    EXPECT_EQ(text_at(first, 21, 58, 13), "└───────────┘");
    // Items start on row 3, so item 17 lies on row 3 + 16 = 19. A wrong start item would light
    // another row.
    EXPECT_EQ(first.at(19, 59).attr, platform::make_attr(15, 12)) << "Assinante highlighted (w+/r+*)";
    EXPECT_EQ(first.at(10, 57).attr, platform::make_attr(8, 0)) << "the box's shadow";
    // 44 characters centred: from column 40 - 22 = 18.
    EXPECT_EQ(platform::row_text(first, 24),
              std::string(18, ' ') + " Setas ↑ ↓ para alterar; <ENTER> seleciona !" + std::string(18, ' '));

    const auto& second = snap.shots[1];   // the intensity menu
    EXPECT_EQ(text_at(second, 3, 27, 11), " Anterior  ");
    EXPECT_EQ(text_at(second, 3, 41, 11), " Nova      ");
    // Label n stands on row 3 + 2n: label 2 on row 7, label 6 on row 15. Column 41 shows the new
    // choices, column 27 the previous ones.
    EXPECT_EQ(text_at(second, 7, 41, 11), " Reqte.    ");
    EXPECT_EQ(text_at(second, 15, 41, 11), " Ref.2     ");
    EXPECT_EQ(text_at(second, 19, 59, 11), " Branco    ");
    EXPECT_EQ(text_at(second, 20, 59, 11), " Cinza     ");
    EXPECT_EQ(text_at(second, 23, 0, 34), " <F1>=Ajuda; <ESC>=Menu Principal ");
    EXPECT_EQ(text_at(second, 23, 68, 12), "Assinante:  ") << "empty name: from column 68";
    // Centred by its 27 characters without the trailing blank: from column 40 - 13 = 27; the
    // intensity items bring no message of their own.
    EXPECT_EQ(platform::row_text(second, 24), std::string(27, ' ') + " Selecione uma das Opções ! " + std::string(25, ' '));

    // The opening picture in the plain intensity became the menu's background.
    EXPECT_EQ(f.at(2, 0, 3), "▀▀▀");
    EXPECT_EQ(f.at(22, 77, 3), "▄▄▄");
    // 56 characters centred: from column 40 - 28 = 12.
    EXPECT_EQ(f.at(19, 11, 58), " <F1> = Ajuda;  <F8> = Calculadora;  <F6> =  Inf. Tabela; ");
    // The leading slash is dropped, the rest cut to 34 characters, and the slash put back by the
    // expected text. The 20 added to the length is the 19 fixed characters before the directory
    // plus the closing semicolon.
    std::string dir = f.dir.path().string().substr(1);
    dir = dir.substr(0, 34);
    EXPECT_EQ(f.at(20, 6, static_cast<int>(dir.size()) + 20), " Win = *;   Dir.: /" + dir + ";");
    // TELA1 must match rows 2 to 22 at full width as they stand on the screen after the routine
    // returns.
    EXPECT_EQ(f.pub.TELA1, f.con.save(2, 0, 22, 79));
}

TEST(ConfigurationScreen, EscInTheThirdLabelKeepsTheFirstTwoAndTheIntensity) {
    ProgramFixture f;
    read_settings(f.prg);
    // Emptied beforehand so that a redraw would show: the comparison with an empty SavedRect below
    // depends on it.
    f.pub.TELA1 = {};
    f.keys({kPastNotice, Event::character('p'), Event::character('a'), Event::of(Key::Esc)});
    ALTERAR(f.prg);
    EXPECT_EQ(f.pub.VARIA[1], "Perito   ");
    EXPECT_EQ(f.pub.VARIA[2], "Autor    ");
    EXPECT_EQ(f.pub.VARIA[3], "Devedor  ");
    EXPECT_EQ(f.pub.COR_FUNDO, "0");
    EXPECT_EQ(f.pub.BRILHO, "+*");
    EXPECT_EQ(f.pub.TELA1, platform::SavedRect{}) << "the background is not redrawn";
    // The chosen labels remain painted in the new column after Esc, on the rows of labels 1 and 2.
    EXPECT_EQ(f.at(5, 41, 11), " Perito    ");
    EXPECT_EQ(f.at(7, 41, 11), " Autor     ");
}

TEST(ConfigurationScreen, AChosenLabelWithADotIsStoredWithoutItAndFoundAgain) {
    ProgramFixture f;
    read_settings(f.prg);
    f.keys({kPastNotice, Event::character('e'), Event::character('r'), Event::of(Key::Esc)});
    ALTERAR(f.prg);
    EXPECT_EQ(f.pub.VARIA[1], "Eng.     ");
    EXPECT_EQ(f.pub.VARIA[2], "Reqte.   ");
    // Writing also changes the publics in memory: the dot becomes a blank and the length stays 9.
    ASSERT_TRUE(write_settings(f.prg, ExitMark::Clean));
    EXPECT_EQ(f.pub.VARIA[1], "Eng      ");
    EXPECT_EQ(f.pub.VARIA[2], "Reqte    ");

    // The next visit: Enter keeps the start item, item 1 for Eng and item 4 for Reqte.
    read_settings(f.prg);
    // Enter stores the text of the start item, even when that item was merely the fallback. Esc
    // then leaves at the third label, with the first two already stored.
    f.keys({kPastNotice, Event::of(Key::Enter), Event::of(Key::Enter), Event::of(Key::Esc)});
    ALTERAR(f.prg);
    EXPECT_EQ(f.pub.VARIA[1], "Advogado ");
    EXPECT_EQ(f.pub.VARIA[2], "Reqte.   ");
}

}  // namespace
}  // namespace trq

namespace trq {
namespace {

TEST(OpeningScreen, StatusRowsPanelsAndTheIntensityMarks) {
    struct Case { const char* brilho; bool bars; };
    const Case cases[] = {{"+*", true}, {"", false}};
    for (const auto& c : cases) {
        testing::ProgramFixture f;
        f.pub.BRILHO = c.brilho;
        f.pub.VARIA[7] = "Perito   ";
        // Converted to code page 850 before padding, so that ú is one byte and the name counts as
        // 9 characters; the name then starts from column 68 - 9 = 59.
        f.pub.MINDICENN = platform::pad_right(platform::cp850("Ana Lúcia"), 35);
        TELA_ENT(f.prg);
        EXPECT_EQ(f.at(0, 15, 50), " Sistema de Cálculo de Correção Monetária e Juros ");
        EXPECT_EQ(f.at(23, 2, 20), "Gerado em 12.08.2025");
        // From column 68 minus the 9 characters of the trimmed name.
        EXPECT_EQ(f.at(23, 59, 18), "Perito: Ana Lúcia ");
        EXPECT_EQ(f.con.screen().at(0, 0).attr, platform::make_attr(7, 1)) << "w/b";
        EXPECT_EQ(f.at(4, 4, 1), "┌");
        EXPECT_EQ(f.con.screen().at(4, 4).attr, platform::make_attr(15, 7)) << "the raised panel's top edge is lit";
        EXPECT_EQ(f.con.screen().at(17, 4).attr, platform::make_attr(0, 7)) << "and its bottom edge shaded";
        EXPECT_EQ(f.con.screen().at(5, 6).attr, platform::make_attr(0, 7)) << "the inner frame swaps the tones";
        EXPECT_EQ(f.at(18, 4, 1), "┌");
        EXPECT_EQ(f.at(21, 75, 1), "┘");
        EXPECT_EQ(f.at(7, 26, 8), "┌──────┐") << "the T";
        // Comparing against the flag checks absence as well as presence: the block letters' bars
        // belong to "+*", the half-block rows 2 and 22 to the empty mark.
        EXPECT_EQ(f.at(11, 15, 4) == "▄▄▄▄", c.bars) << c.brilho;
        EXPECT_EQ(f.at(2, 0, 3) == "▀▀▀", !c.bars) << c.brilho;
        EXPECT_EQ(f.at(22, 0, 3) == "▄▄▄", !c.bars) << c.brilho;
    }
}

// With no drive, DIR_INST holds the path without its leading slash and the path text puts it back.
// With a drive set, the two parts are joined by a backslash instead.
TEST(DirectoryNames, TheAbsolutePathInPlaceOfDriveAndDirectory) {
    testing::ProgramFixture f;
    take_directory_names(f.prg);
    const std::string dir = f.dir.path().string();
    EXPECT_EQ(f.pub.UNIDADE, "");
    EXPECT_EQ(f.pub.DIR_INST, dir.substr(1));
    EXPECT_EQ(f.pub.DIR_NAME, dir);
    EXPECT_EQ(installation_path_text(f.prg), dir);
    f.pub.UNIDADE = "C:";
    f.pub.DIR_INST = "TRQ";
    EXPECT_EQ(installation_path_text(f.prg), "C:\\TRQ");
}

}  // namespace
}  // namespace trq
