/*
 * Checks the start-up's small tools: the screen of index periods, the memory box, the calculator
 * and the clock page. A test fills the public variables and the probe answers, scripts the keys,
 * runs the routine to its end and then looks at the variables, the launcher's record and the
 * screen. INFORMA and MEMORIA give the screen back before they return, so what they showed is
 * caught by a Snapshot bound to F9. F9 must therefore be scripted ahead of the key that closes the
 * screen.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/console/event.h"
#include "platform/text/cp850.h"
#include "startup/hot_keys.h"
#include "startup/settings.h"
#include "startup/startup_fixture.h"

namespace trq {
namespace {

using namespace std::chrono_literals;
using platform::Event;
using platform::Key;
using platform::Pause;
using testing::StartupFixture;
using testing::write_file;

// Keeps a copy of the screen as it stands when F9 is handled; a second F9 would replace it. The
// bound handler holds the address of this object, so it must stay alive and in place while the
// routine reads its keys.
struct Snapshot {
    explicit Snapshot(StartupFixture& f) : f_(f) {
        f.con.bind(Key::F9, [this] { shot = f_.con.screen(); });
    }
    [[nodiscard]] std::string at(int r, int c, int len) const { return platform::text_at(shot, r, c, len); }
    platform::Screen shot;

private:
    StartupFixture& f_;
};

// Gives the series a first month in MT and a last month in MD. The values are set after INF_IND so
// that it cannot overwrite them, and the odd cases after the loop so that they replace its common
// dates: 1 starts in 1964, Q is blank and R has a period of its own.
void coverage(StartupFixture& f) {
    INF_IND(f.prg);
    auto& v = f.pub;
    for (char code : std::string_view("1234567890ABDEFGHIJLMNP")) {
        v.MT(code) = "01.1990";
        v.MD(code) = "11.2026";
    }
    v.MT('1') = "01.1964";
    v.MT('Q') = "  ";                      // never composed
    v.MT('R') = "03.2001";
    v.MD('R') = "12.2010";
    v.NOM_IND2 = "MINHA TAB.  ";
    v.CONT_PLA = 3;
    v.CONT_REG = 27;
}

TEST(InformaScreen, SeriesExclusiveTablesAndCounts) {
    StartupFixture f;
    coverage(f);
    Snapshot snap(f);
    f.con.say(5, 5, "fundo");
    // Taken after the background text is written, so the comparison at the end shows that the text
    // under the screen came back too.
    const auto before = f.con.screen();
    f.keys({Event::of(Key::F9), Event::of(Key::Enter)});
    INFORMA(f.prg);
    struct Case { int row, col; std::string text; };
    const Case cases[] = {
        {0, 18, "Relação dos índices com o período cadastrado"},
        {2, 3, "   Indice         mes/ano a mes/ano     Indice          mes/ano a mes/ano"},
        {3, 3, " A BTN/TR      de 01.1964 a 11.2026 "},
        {12, 3, " J MISTO/MEDIA de 01.1990 a 11.2026 "},
        {13, 3, " K TRABALHISTA de 01.1990 a 11.2026 "},
        {15, 3, " M MISTO C/EXP de 01.1990 a 11.2026 "},
        {3, 40, " O MISTO/IPCA-E de 01.1990 a 11.2026 "},
        {4, 40, " P MISTO/INPC   de 01.1990 a 11.2026 "},
        {12, 40, " Y MED-IGP/INPC de 01.1990 a 11.2026 "},
        {13, 40, "F2 IND.EXCL.1      Não Cadastrado    "},
        {14, 40, "F3 MINHA TAB.   de 03.2001 a 12.2010 "},
        {19, 6, "Arquivo de Planilhas"},
        {20, 8, "    3 planilhas"},
        {21, 8, "   27 registros"},
    };
    // The width is counted in code page 850, one byte per column. In UTF-8 "Não" has four bytes
    // but fills three columns, and the comparison would read too far.
    for (const auto& c : cases)
        EXPECT_EQ(snap.at(c.row, c.col, static_cast<int>(platform::cp850(c.text).size())), c.text) << c.row;
    // Built by appending, because the half block takes several bytes in UTF-8 and cannot be
    // repeated as a single char.
    std::string edge;
    for (int i = 0; i < 76; ++i) edge += "▄";
    EXPECT_EQ(snap.at(17, 2, 76), edge);
    EXPECT_EQ(snap.at(19, 41, 26), "                          ") << "no calendar: no publication lines";
    EXPECT_EQ(snap.at(24, 67, 13), " Continuar > ");
    EXPECT_EQ(f.con.screen(), before) << "the whole screen given back";
    EXPECT_EQ(f.pub.T0, 0);
    EXPECT_EQ(f.pub.SEGUIR.num(), 1);
}

// The clock stands at 21.12.2026. A date before it reads "foram", while a later date or today
// itself reads "serão", and the line below changes with it. The month shown is that of DIVULGA:
// 08.01.2027 gives 01.2027.
TEST(InformaScreen, PublicationLinesFromTheCalendar) {
    struct Case { const char* divulga; const char* line20; const char* line21; };
    const Case cases[] = {
        {"08.01.2027", " serão atualizados em  08.01.2027", " na página:  www.trq.example"},
        {"08.12.2026", " foram atualizados em  08.12.2026", " Acesse:  www.trq.example"},
        {"21.12.2026", " serão atualizados em  21.12.2026", " na página:  www.trq.example"},   // today is not after
    };
    for (const auto& c : cases) {
        StartupFixture f;
        coverage(f);
        std::filesystem::create_directories(f.dir / "ajuda");
        // These lines appear only when the calendar file of the year in MANO_C is there. Its
        // content here is no calendar, so the date on the screen can only come from DIVULGA.
        write_file(f.dir / "ajuda" / "div2026.txt", "calendário");
        f.pub.MANO_C = "2026";
        f.pub.DIVULGA = c.divulga;
        Snapshot snap(f);
        f.keys({Event::of(Key::F9), Event::of(Key::Esc)});
        INFORMA(f.prg);
        const std::string month = std::string(c.divulga).substr(3, 2) + "." + std::string(c.divulga).substr(6, 4);
        EXPECT_EQ(snap.at(19, 41, 33), " Os demais índices do mês " + month) << c.divulga;
        EXPECT_EQ(snap.at(20, 41, static_cast<int>(platform::cp850(c.line20).size())), c.line20) << c.divulga;
        EXPECT_EQ(snap.at(21, 41, static_cast<int>(platform::cp850(c.line21).size())), c.line21) << c.divulga;
        EXPECT_EQ(f.pub.SEGUIR.num(), 0) << "Esc on Continuar";
    }
}

TEST(MemoriaScreen, AvailableMemoryWithThousandsPointsAndAWiderBoxWhenNeeded) {
    struct Case { std::optional<std::uint64_t> bytes; const char* shown; int bytes_col; int right; };
    const Case cases[] = {
        {12'345'678, "12.345.678", 54, 61},                 // 8 digits: one blank, then "bytes."
        {999, "999", 53, 61},
        {17'179'869'184, "17.179.869.184", 58, 65},         // 16 GiB: the field widened
        {std::nullopt, "indisponível", 0, 61},
    };
    for (const auto& c : cases) {
        StartupFixture f;
        f.probes.memory = c.bytes;
        Snapshot snap(f);
        f.con.say(12, 30, "embaixo");
        const auto before = f.con.screen();
        f.keys({Event::of(Key::F9), Event::of(Key::Enter)});
        MEMORIA(f.prg);
        const std::string shown = c.shown;
        EXPECT_EQ(snap.at(12, 23, 19), "Memória disponível:") << shown;
        EXPECT_EQ(snap.at(12, 42, static_cast<int>(platform::cp850(shown).size()) + 1), " " + shown)
            << "a blank between the label and the figure";
        // A column of 0 marks the case without a figure, where no "bytes." is looked for.
        if (c.bytes_col) {
            EXPECT_EQ(snap.at(12, c.bytes_col, 6), "bytes.") << shown;
        }
        EXPECT_EQ(snap.at(10, c.right, 1), "┐") << shown;
        EXPECT_EQ(snap.at(13, 20, 1), "└") << shown;
        EXPECT_EQ(snap.at(11, 31, 19), "Informação técnica:") << shown;
        EXPECT_EQ(f.con.screen(), before) << shown;
        // LES and CES are left at the top row and left column of the box, the same in every case
        // because only its right edge moves.
        EXPECT_EQ(f.pub.LES, 10);
        EXPECT_EQ(f.pub.CES, 20);
        EXPECT_EQ(f.pub.T0, 0);
    }
}

// A start that fails is still counted by the launcher, so the third case expects one program
// started and differs from the first only in the notice. With no calculator found nothing may be
// started at all.
TEST(Calculator, StartsTheFirstFoundOrSaysThereIsNone) {
    struct Case { std::optional<std::filesystem::path> calc; bool fails; std::size_t started; const char* notice; };
    const Case cases[] = {
        {"/usr/bin/gnome-calculator", false, 1, " Aguarde: Abrindo /usr/bin/gnome-calculator !"},
        {std::nullopt, false, 0, " Nenhuma calculadora encontrada neste computador ! "},
        {"/usr/bin/xcalc", true, 1, " Não foi possível abrir a calculadora ! "},
    };
    for (const auto& c : cases) {
        StartupFixture f;
        f.probes.calc = c.calc;
        if (c.fails) f.launcher.result = std::make_error_code(std::errc::no_such_file_or_directory);
        CALCUL(f.prg);
        EXPECT_EQ(f.launcher.started.size(), c.started) << c.notice;
        if (c.started) {
            EXPECT_EQ(f.launcher.started[0], *c.calc);
        }
        EXPECT_EQ(f.pub.TEXTO, platform::cp850(c.notice));
        EXPECT_TRUE(f.launcher.opened.empty()) << "a program is started, not opened as a document";
    }
}

// The page is opened by its full path under the program directory, in lower case, while ARQ2 holds
// the name in capitals whether the file is there or not. When it is missing nothing is opened and
// the notice gives the relative path.
TEST(ClockPage, OpenedWhenPresentANoticeWhenMissing) {
    for (bool present : {true, false}) {
        StartupFixture f;
        if (present) {
            std::filesystem::create_directories(f.dir / "clock");
            write_file(f.dir / "clock" / "clock.htm", "<html></html>");
        }
        HORA_DIA(f.prg);
        EXPECT_EQ(f.pub.ARQ2, "CLOCK.HTM");
        if (present) {
            ASSERT_EQ(f.launcher.opened.size(), 1u);
            EXPECT_EQ(f.launcher.opened[0], (f.dir / "clock" / "clock.htm").string());
        } else {
            EXPECT_TRUE(f.launcher.opened.empty());
            EXPECT_EQ(f.pub.TEXTO, platform::cp850(" Arquivo não encontrado: clock/clock.htm ! "));
        }
    }
}

}  // namespace
}  // namespace trq
