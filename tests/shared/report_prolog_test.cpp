#include "shared/report_prolog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/program_fixture.h"

namespace trq {
namespace {

using testing::ProgramFixture;
using testing::read_file;

const std::filesystem::path kData = TRQ_SHARED_TEST_DATA;

// The footer and header texts every golden file was written with.
void sign(Publics& v) {
    v.DEN_ASS = "Usu\\'e1rio   ";                 // trailing blanks dropped in the footer
    v.ASSINANTE = "Escrit\\'f3rio Modelo & Cia";
    v.MPLANILHA = "0012-25";
    v.MINDICE = "IGP-M";
}

// Writes a prolog alone into temp\p.rtf through the printer route and returns the file.
void conf(Program& p) { CONF(p); }
void conf2(Program& p) { CONF2(p); }

// The group depth at the end of a text: "{" opens, "}" closes, an escaped brace neither.
int depth(const std::string& rtf) {
    int d = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') ++i;
        else if (rtf[i] == '{') ++d;
        else if (rtf[i] == '}') --d;
    }
    return d;
}

std::string written(ProgramFixture& f, void (*prolog)(Program&)) {
    std::filesystem::create_directory(f.dir / "temp");
    f.env.printer.route("temp\\p.rtf");
    prolog(f.prg);
    f.env.printer.route_default();
    return read_file(f.dir / "temp" / "p.rtf");
}

TEST(PortraitProlog, MatchesTheGoldenFileOfEachPageFormat) {
    // Golden files: the 78 lines as the format gives them, one CR LF between rows; every
    // paragraph at an exact height that fits 82 lines (A4) or 76 (the others) to the page
    // body, the footer fields without results, the body in a group of its own.
    struct Case { const char* li_nhas; int op; int op34; int op6; const char* golden; };
    const Case cases[] = {
        {"74", 1, 1, 1, "conf_74.rtf"},   // A4 portrait; worksheet header
        {"26", 2, 1, 2, "conf_26.rtf"},   // A4 sideways, no landscape flag; index header
        {"80", 1, 4, 1, "conf_80.rtf"},   // all worksheets: the bare program name
        {"81", 3, 1, 1, "conf_81.rtf"},   // Letter narrow; another menu: bare name
        {"68", 1, 3, 2, "conf_68.rtf"},   // Letter portrait; current account: worksheet
        {"27", 2, 1, 1, "conf_27.rtf"},   // falls to Letter; the table sub-menu but not Impressão
    };
    for (const auto& c : cases) {
        ProgramFixture f;
        sign(f.pub);
        f.pub.LI_NHAS = c.li_nhas;
        f.pub.OP = c.op;
        f.pub.OP34 = c.op34;
        f.pub.OP6 = c.op6;
        f.pub.N = 7;
        const std::string expected = read_file(kData / c.golden);
        ASSERT_FALSE(expected.empty()) << c.golden;
        EXPECT_EQ(written(f, conf), expected) << c.golden;
        EXPECT_EQ(f.pub.MLINHA, 77) << "left at the row of the last line";
        EXPECT_EQ(f.pub.N, 0);
    }
}

TEST(LandscapeProlog, MatchesTheGoldenFileOfEachPaper) {
    struct Case { int op41; const char* golden; };
    const Case cases[] = {{2, "conf2_op41_2.rtf"}, {1, "conf2_op41_1.rtf"}, {3, "conf2_op41_1.rtf"}};
    for (const auto& c : cases) {
        ProgramFixture f;
        sign(f.pub);
        f.pub.OP41 = c.op41;
        f.pub.OP = 3;   // CONF2 shows the worksheet whatever the menu
        f.pub.LIM_LIN = 50;   // 55 lines to the page body
        const std::string expected = read_file(kData / c.golden);
        ASSERT_FALSE(expected.empty()) << c.golden;
        EXPECT_EQ(written(f, conf2), expected) << c.op41;
        EXPECT_EQ(f.pub.MLINHA, 26);
    }
}

TEST(Prologs, StartAtTheCallersRowAndLinesTwoToFiveOfTheLandscapeOneAtColumnN) {
    ProgramFixture f;
    sign(f.pub);
    f.pub.MLINHA = 2;
    f.pub.N = 3;
    std::string file = written(f, conf2);
    EXPECT_EQ(f.pub.MLINHA, 28);
    // Two rows down first; lines 2-5 shifted by three blanks, line 6 not.
    ASSERT_TRUE(file.starts_with("\r\n\r\n{\\rtf1"));
    const std::string line2 = "\r\n   {\\f0\\froman";
    const std::string line6 = "\r\n{\\colortbl;";
    EXPECT_NE(file.find(line2), std::string::npos);
    EXPECT_NE(file.find("\r\n   {\\f3\\fswiss"), std::string::npos);
    EXPECT_NE(file.find(line6), std::string::npos);

    ProgramFixture g;
    sign(g.pub);
    g.pub.MLINHA = 1;
    g.pub.N = 5;
    file = written(g, conf);
    EXPECT_EQ(g.pub.MLINHA, 78);
    EXPECT_TRUE(file.starts_with("\r\n{\\rtf1")) << "CONF writes at column 0 whatever N was";
    EXPECT_EQ(file.find("\r\n "), std::string::npos);
}

TEST(Prologs, LineFiftyCarriesTheIndexNameBetweenItsControlWords) {
    ProgramFixture f;
    sign(f.pub);
    f.pub.OP = 2;
    f.pub.OP6 = 2;
    const auto lines = conf_lines(f.pub);
    ASSERT_EQ(lines.size(), 78u);
    EXPECT_EQ(lines[49], "\\langfenp1046 {\\insrsid15298342 TRQ-TABELA DE \\'cdNDICES: IGP-M: }{\\insrsid8991755   }");
    EXPECT_EQ(conf2_lines(f.pub).size(), 27u);
}

// A report is the prolog, its body and "}}": the groups of every prolog balance there.
TEST(Prologs, TheClosingOfEveryReportBalancesTheirGroups) {
    for (const char* li_nhas : {"74", "26", "80", "81", "68"}) {
        ProgramFixture f;
        sign(f.pub);
        f.pub.LI_NHAS = li_nhas;
        EXPECT_EQ(depth(written(f, conf) + "\\par }}"), 0) << li_nhas;
    }
    for (int op41 : {1, 2}) {
        ProgramFixture f;
        sign(f.pub);
        f.pub.OP41 = op41;
        f.pub.LIM_LIN = 102;
        EXPECT_EQ(depth(written(f, conf2) + "\\par }}"), 0) << op41;
    }
}

// The exact line height fits the lines a report counts, and one spare, to the page body.
TEST(Prologs, TheLineHeightFitsTheCountedLinesToThePage) {
    struct Case { int body, lines, twips; };
    const Case cases[] = {
        {14404, 81, 175},   // A4 portrait, the normal print's 78 lines and its rules
        {13406, 75, 176},   // Letter
        {9525, 106, 89},    // A4 landscape, 102 lines at 4 points
        {9860, 110, 88},    // Letter landscape, 106 lines
        {14404, 10, 240},   // a short count stays at 12 points
        {1000, 100, 60},    // and a huge one at 3
    };
    for (const Case& c : cases) {
        EXPECT_EQ(prolog_line_twips(c.body, c.lines), c.twips) << c.body << " " << c.lines;
        if (c.twips > 60 && c.twips < 240) {
            EXPECT_LE(c.twips * (c.lines + 1), c.body);
        }
    }
    ProgramFixture f;
    sign(f.pub);
    f.pub.LI_NHAS = "80";
    EXPECT_NE(conf_lines(f.pub, 81)[13].find("\\sl-177\\slmult0 "), std::string::npos);   // 14515 / 82
    f.pub.OP41 = 2;
    EXPECT_NE(conf2_lines(f.pub, 106)[25].find("\\sl-89\\slmult0"), std::string::npos);   // 9525 / 107
}

}  // namespace
}  // namespace trq
