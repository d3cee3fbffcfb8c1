// The printed index table: the choices on the screen, the RTF body line by line, the
// page breaks, the file read back by an independent RTF reader, and the abandoned runs.
#include "indices/ui/table_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "browse_program.h"
#include "shared/index_choice.h"
#include "shared/work_tables.h"

namespace trq {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using indices::Col;
using indices::IndexTable;
using platform::Event;
using platform::Key;
using platform::Month;
using platform::Pause;
using testing::BrowseProgram;
using testing::key;
using testing::kNoticeOver;
using testing::month_range;


// IGP-DI from 05/1994 to 12/1994: a negative variation in 08 and 11, no index in 10, the
// Real from 07/1994; the final index 120,5 lies below three earlier ones.
IndexTable igp_1994() {
    const std::pair<double, double> figures[] = {{100.0, 10.0},   {110.0, 9.0909}, {120.0, 1.0},  {121.2, -0.5},
                                                 {120.594, 0.3}, {0.0, 0.0},      {121.0, -0.4132}, {120.5, 0.25}};
    IndexTable t = month_range(Month(1994, 5), 8);
    for (std::size_t i = 0; i < t.size(); ++i) {
        t[i].set(Col::INDICE2, figures[i].first);
        t[i].set(Col::MENS_IGP, figures[i].second);
    }
    return t;
}

// The choices of a run: the series by its letter, the writable test's notice, then the
// two months (Enter keeps the proposed one).
void choose_series(BrowseProgram& f, char letter) {
    f.keys({Event::character(static_cast<unsigned char>(letter)), kNoticeOver});
}

void run_table(BrowseProgram& f, const IndexTable& rows, char letter) {
    f.open_tables(rows);
    PESQIND(f.prg);
    choose_series(f, letter);
    f.keys({key(Key::Enter), key(Key::Enter)});
    TABAUT3(f.prg);
}

// Worked by hand (and with python3 decimal for the factors 120,5 / index, 8 places):
// month at 1, index at 9, variation at 27, label at 38, factor at 46, currency at 68, each
// colour word and its blank moving the rest 5 bytes on.
const std::vector<std::string> kBody1994 = {
    R"( 05/1994     100,00000000    10,0000  IGP-DI    1,20500000           CR$\par)",
    R"( 06/1994     110,00000000     9,0909  IGP-DI    1,09545455           CR$\par)",
    R"( 07/1994     120,00000000     1,0000  IGP-DI    1,00416667            R$\par)",
    R"( 08/1994     121,20000000  \cf6   -0,5000\cf1   IGP-DI  \cf6   0,99422442\cf1             R$\par)",
    R"( 09/1994     120,59400000     0,3000  IGP-DI  \cf6   0,99922053\cf1             R$\par)",
    R"( 10/1994       0,00000000     0,0000  IGP-DI                          R$\par)",
    R"( 11/1994     121,00000000  \cf6   -0,4132\cf1   IGP-DI  \cf6   0,99586777\cf1             R$\par)",
    R"( 12/1994     120,50000000     0,2500  IGP-DI    1,00000000            R$\par)",
};

const std::string kRule(72, '-');

TEST(PrintedTable, TheBodyLineByLine) {
    BrowseProgram f;
    run_table(f, igp_1994(), 'B');
    EXPECT_EQ(f.pub.SAI2, "N") << "the menu opens the file";
    EXPECT_EQ(f.pub.ARQ, "temp\\tabB0001.rtf");
    const auto lines = f.report_lines();
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[0].substr(0, 6), "{\\rtf1") << "the prolog from the first byte";
    EXPECT_NE(lines[49].find("TRQ-TABELA DE \\'cdNDICES: IGP-DI/FGV : "), std::string::npos)
        << "the page header names the series";
    const std::vector<std::string> header = {
        R"(\b\f1\fs24 TABELA DE \'cdNDICES \par)",
        R"(\b0\f0\fs20\par)",
        R"(\b0\i Assinante: \b\i0 Escrit\'f3rio Modelo\par)",
        R"(\pard\cf0\b0\f0\fs16\par)",
        R"(\pard\li1704\cf1\b\f3 \'cdNDICE IGP-DI/FGV \par)",
        R"(\'cdNDICES UTILIZADOS NA ATUALIZA\'C7\'C3O A PARTIR DE 05/1994\par)",
        R"(\pard\cf0\b0\f0\par)",
        R"(\pard\li1136\cf1\b\i0\f4\fs16)",
    };
    for (std::size_t i = 0; i < header.size(); ++i) EXPECT_EQ(lines[78 + i], header[i]) << "header line " << i + 1;
    EXPECT_TRUE(std::regex_match(
        lines[86], std::regex(R"(Data da Impress\\'e3o:  21\.12\.2026  Hora:  12:0\d:\d\d            Folha:   1  \\par)")))
        << lines[86];
    EXPECT_EQ(lines[87], kRule + "\\par");
    EXPECT_EQ(lines[88], R"( MES/ANO           Indice      m\'eas %                 Fator         Moeda\par)");
    EXPECT_EQ(lines[89], kRule + "\\par");
    for (std::size_t i = 0; i < kBody1994.size(); ++i) EXPECT_EQ(lines[90 + i], kBody1994[i]) << "month " << i + 1;
    EXPECT_EQ(lines[98], kRule + "\\par");
    EXPECT_EQ(lines[99], R"(Fatores de Atualiza\'e7\'e3o v\'e1lidos para 12.1994\par)") << "code 2 has no notes";
    EXPECT_EQ(lines[100], "}}");
    EXPECT_EQ(f.report_bytes().substr(f.report_bytes().size() - 2), "}}") << "nothing after the closing";
    EXPECT_EQ(f.pub.MMES + f.pub.MANO + f.pub.MMESF + f.pub.MANOF, "05199412" "1994");
    EXPECT_EQ(f.pub.MDATA2, "") << "the update date is not touched";
}

// IPCA from 06/1993 to 09/1993: the indices of 06 and 07/1993 have seven integer places,
// so the table takes the wider index column from column 10 and moves every later column,
// the headings and the rules 3 on (08/1993 in cruzeiros reais in this table). The factors
// to 09/1993, 3.895,5212 / index in 8 decimals, by python3 decimal.
TEST(PrintedTable, IndicesOfSevenIntegerPlacesInAWiderColumn) {
    BrowseProgram f;
    IndexTable t = month_range(Month(1993, 6), 4);
    const double ipca[][2] = {{1723159.1498, 30.07}, {2241313.1061, 30.72}, {2929.8445, 32.96}, {3895.5212, 35.69}};
    for (std::size_t i = 0; i < t.size(); ++i) {
        t[i].set(Col::INDICE5, ipca[i][0]);
        t[i].set(Col::MENS_IPCA, ipca[i][1]);
    }
    run_table(f, t, 'E');
    ASSERT_EQ(f.pub.SAI2, "N");
    const auto lines = f.report_lines();
    const std::vector<std::string> body = {
        R"( 06/1993  1.723.159,14980000    30,0700  IPCA      0,00226069           Cr$\par)",
        R"( 07/1993  2.241.313,10610000    30,7200  IPCA      0,00173805           Cr$\par)",
        R"( 08/1993      2.929,84450000    32,9600  IPCA      1,32959998           CR$\par)",
        R"( 09/1993      3.895,52120000    35,6900  IPCA      1,00000000           CR$\par)",
    };
    const auto first = std::find(lines.begin(), lines.end(), body[0]);
    ASSERT_NE(first, lines.end());
    for (std::size_t i = 1; i < body.size(); ++i) EXPECT_EQ(first[static_cast<long>(i)], body[i]);
    const std::string rule = std::string(75, '-') + "\\par";
    EXPECT_EQ(first[-1], rule);
    EXPECT_EQ(first[-2], R"( MES/ANO              Indice      m\'eas %                 Fator         Moeda\par)");
    EXPECT_EQ(first[-3], rule);
    EXPECT_EQ(first[4], rule);
}

// The colour words and their blanks take no place on the page: once they are gone every
// column stands where it stands on the lines without them.
TEST(PrintedTable, ColourWordsKeepThePrintedColumns) {
    for (const auto& line : kBody1994) {
        const std::string printed = std::regex_replace(line, std::regex(R"(\\cf[16] |\\par)"), "");
        EXPECT_EQ(printed.size(), 72u) << line;
        EXPECT_EQ(printed.substr(38, 6), "IGP-DI") << line;
        EXPECT_EQ(printed.substr(68, 4).back(), '$') << line;
        if (printed[57] != ' ') {
            EXPECT_EQ(printed.substr(46, 2), "  ") << "factor at 46: " << line;
            EXPECT_EQ(printed[49], ',') << line;
        }
    }
}

// pandoc reads the file as RTF; the numbers of each month read back equal the table's.
TEST(PrintedTable, AnIndependentReaderReadsTheNumbersBack) {
    BrowseProgram f;
    const IndexTable rows = igp_1994();
    run_table(f, rows, 'B');
    const std::string text = testing::run_command("pandoc -f rtf -t plain --wrap=none '" + f.report_path().string() + "'");
    ASSERT_NE(text.find("TABELA DE ÍNDICES"), std::string::npos) << text;
    EXPECT_NE(text.find("ÍNDICES UTILIZADOS NA ATUALIZAÇÃO A PARTIR DE 05/1994"), std::string::npos);
    EXPECT_NE(text.find("Fatores de Atualização válidos para 12.1994"), std::string::npos);
    const std::regex month_line(R"((\d\d)/(\d{4}) +([\d.]+,\d{8}) +(-?[\d]+,\d{4}) +IGP-DI +(?:([\d]+,\d{8}) +)?R?\$?)");
    std::size_t found = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), month_line), end; it != end; ++it) {
        const auto& m = *it;
        const Month month(std::stoi(m[2]), std::stoi(m[1]));
        const auto& row = *std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.month == month; });
        auto number = [](std::string s) {
            std::erase(s, '.');
            std::replace(s.begin(), s.end(), ',', '.');
            return std::stod(s);
        };
        EXPECT_DOUBLE_EQ(number(m[3]), row[Col::INDICE2]) << month.mm_yyyy();
        EXPECT_DOUBLE_EQ(number(m[4]), row[Col::MENS_IGP]) << month.mm_yyyy();
        if (row[Col::INDICE2] == 0.0) {
            EXPECT_FALSE(m[5].matched) << "no factor on a month without index";
        } else {
            EXPECT_NEAR(number(m[5]), 120.5 / row[Col::INDICE2], 5e-9) << month.mm_yyyy();
        }
        ++found;
    }
    EXPECT_EQ(found, rows.size()) << text;
}

// 01/2010 on, code 1 (the TR from 03/1991, with notes), A4 with page breaks: 72 lines a
// page ("68" is the Letter paper). A page holds 17 header lines and 56 months.
IndexTable tr_months(int count) {
    IndexTable t = month_range(Month(2010, 1), count);
    for (std::size_t i = 0; i < t.size(); ++i) {
        t[i].set(Col::BTN_TR, 1.0 + static_cast<double>(i) / 1000.0);
        t[i].set(Col::MENS_TR, 0.1);
    }
    return t;
}

std::vector<std::size_t> positions_of(const std::vector<std::string>& lines, const std::string& text) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == text) out.push_back(i);
    return out;
}

TEST(PrintedTable, PageBreaksEveryPageButTheFirstStartsWithPage) {
    BrowseProgram f;
    f.pub.OP41 = 3;
    f.pub.LI_NHAS = "68";
    run_table(f, tr_months(60), 'A');
    const auto lines = f.report_lines();
    const auto pages = positions_of(lines, "\\page");
    ASSERT_EQ(pages.size(), 1u);
    // CONF (78), the first header (12), 56 months, then the rule that closes the page.
    EXPECT_EQ(pages[0], 78u + 12u + 56u + 1u);
    EXPECT_EQ(lines[pages[0] - 1], kRule + "\\par");
    EXPECT_EQ(lines[pages[0] - 2].substr(0, 8), " 08/2014") << "the 56th month ends the first page";
    EXPECT_EQ(lines[pages[0] + 1], R"(\b\f1\fs24 TABELA DE \'cdNDICES \par)");
    EXPECT_NE(lines[pages[0] + 9].find("Folha:   2"), std::string::npos);
    EXPECT_EQ(lines[pages[0] + 13].substr(0, 8), " 09/2014");
    // The notes of code 1 and the final line after the last month.
    const auto last = positions_of(lines, R"(\'cdNDICE ORTN/OTN/BTN/TR: \par)");
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(lines[last[0] - 1], kRule + "\\par");
    EXPECT_EQ(lines[last[0] + 3], R"(Fatores de Atualiza\'e7\'e3o v\'e1lidos para 12.2014\par)");
}

// With fewer than five lines left for the notes they start on a page of their own, and the
// notes' own page check writes the appendix header without the parties.
TEST(PrintedTable, NotesMoveToANewPageWhenTheyDoNotFit) {
    struct Case { int months; const char* first_after_page; };
    const Case cases[] = {
        {56 + 52, R"(\b\f1\fs24 TABELA DE \'cdNDICES \par)"},   // 69 lines: the step before the notes
        {56 + 49, R"(\b\f1\fs16 TABELA DE \'cdNDICES \par)"},   // 66 + 3 counted: the notes' check
    };
    for (const auto& c : cases) {
        BrowseProgram f;
        f.pub.OP41 = 3;
        f.pub.LI_NHAS = "68";
        f.pub.MAUTOR = "NOT PRINTED";
        run_table(f, tr_months(c.months), 'A');
        const auto lines = f.report_lines();
        const auto pages = positions_of(lines, "\\page");
        ASSERT_EQ(pages.size(), 2u) << c.months;
        EXPECT_EQ(lines[pages[1] - 1], kRule + "\\par") << c.months;
        EXPECT_EQ(lines[pages[1] + 1], c.first_after_page) << c.months;
        const auto notes = positions_of(lines, R"(\'cdNDICE ORTN/OTN/BTN/TR: \par)");
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_GT(notes[0], pages[1]) << c.months;
        EXPECT_EQ(f.report_bytes().find("NOT PRINTED"), std::string::npos) << "no parties in the printed table";
    }
}

TEST(PrintedTable, MonthsAreAskedWithinTheSeriesCoverage) {
    struct Case {
        const char* what;
        const char* first;   // typed over the proposed month; "" keeps it
        const char* final_typed;
        std::vector<const char*> notices;
        const char* mm_yyyy_first;
        const char* mm_yyyy_final;
    };
    const Case cases[] = {
        {"proposals", "", "", {}, "051994", "121994"},
        {"before the coverage", "011990", "", {" Não há Índice para o mês solicitado !"}, "051994", "121994"},
        {"final after the coverage", "", "032000", {" O término será alterado para o último Índice cadastrado..."},
         "051994", "121994"},
        {"final month 00: the last covered", "", "002000", {}, "051994", "121994"},
        {"final equal to the first, asked again", "071994", "071994\r101994",
         {" O data final devera ser posterior a data inicial !"}, "071994", "101994"},
        {"a month 13, asked again", "131994\r061994", "", {}, "061994", "121994"},
    };
    for (const auto& c : cases) {
        BrowseProgram f;
        f.open_tables(igp_1994());
        PESQIND(f.prg);
        choose_series(f, 'B');
        auto type_field = [&](std::string_view typed) {
            if (typed.empty()) {
                f.keys({key(Key::Enter)});
                return;
            }
            // A full field ends by itself; '\r' separates an answer asked again.
            for (char ch : typed) {
                if (ch == '\r') f.keys({kNoticeOver});
                else f.keys({Event::character(static_cast<unsigned char>(ch))});
            }
            f.keys({kNoticeOver});
        };
        type_field(c.first);
        type_field(c.final_typed);
        TABAUT3(f.prg);
        for (const char* n : c.notices) EXPECT_TRUE(f.showed(n)) << c.what << ": " << n;
        EXPECT_EQ(f.pub.MMES + f.pub.MANO, c.mm_yyyy_first) << c.what;
        EXPECT_EQ(f.pub.MMESF + f.pub.MANOF, c.mm_yyyy_final) << c.what;
        EXPECT_EQ(f.pub.SAI2, "N") << c.what;
    }
}

// The first printable month is the series' own first month: a series from 1944 prints
// 05.1964 as asked (and not from 10.1964).
TEST(PrintedTable, ASeriesFrom1944PrintsItsEarlyMonths) {
    BrowseProgram f;
    IndexTable t = month_range(Month(1944, 1), 300);
    for (auto& r : t) {
        r.set(Col::INDICE2, 1.0);
        r.set(Col::MENS_IGP, 0.0);
    }
    f.open_tables(t);
    PESQIND(f.prg);
    ASSERT_EQ(f.pub.MT('2'), "01.1944");
    choose_series(f, 'B');
    f.type("051964");
    f.keys({key(Key::Enter)});
    TABAUT3(f.prg);
    EXPECT_EQ(f.pub.MMES + "." + f.pub.MANO, "05.1964");
    const auto lines = f.report_lines();
    EXPECT_EQ(lines[90].substr(0, 8), " 05/1964");
}

TEST(PrintedTable, AbandonedRunsOpenNothing) {
    struct Case { const char* what; std::function<void(BrowseProgram&)> prepare; const char* notice; };
    const Case cases[] = {
        {"Esc in the index menu", [](BrowseProgram& f) { f.keys({key(Key::Esc)}); }, nullptr},
        {"Esc at the first month", [](BrowseProgram& f) {
             choose_series(f, 'B');
             f.keys({key(Key::Esc)});
         }, nullptr},
        {"Esc at the final month", [](BrowseProgram& f) {
             choose_series(f, 'B');
             f.keys({key(Key::Enter), key(Key::Esc)});
         }, nullptr},
        {"a series without values", [](BrowseProgram& f) { f.keys({Event::character('C'), kNoticeOver}); },
         " Tabela não cadastrada ! "},
        {"Esc while the months are written", [](BrowseProgram& f) {
             choose_series(f, 'B');
             f.keys({key(Key::Enter), key(Key::Enter), key(Key::Esc), kNoticeOver});
         }, " Relatório tabB0001.rtf interrompido: o arquivo não será aberto ! "},
        {"the first month deleted after the coverage scan", [](BrowseProgram& f) {
             f.db.area(area::TABELAS).go_top();
             f.db.area(area::TABELAS).mark_deleted();
             choose_series(f, 'B');
             f.keys({key(Key::Enter), key(Key::Enter), kNoticeOver});
         }, " O mês 05.1994 não está na Tabela de Índices ! "},
    };
    for (const auto& c : cases) {
        BrowseProgram f;
        f.open_tables(igp_1994());
        PESQIND(f.prg);
        c.prepare(f);
        TABAUT3(f.prg);
        EXPECT_EQ(f.pub.SAI2, "S") << c.what;
        if (c.notice) {
            EXPECT_TRUE(f.showed(c.notice)) << c.what;
        }
        EXPECT_FALSE(fs::exists(f.dir / "temp" / "tabB0001.rtf")) << c.what << ": no file is left behind";
        EXPECT_TRUE(f.launcher.opened.empty()) << c.what;
    }
}

// Code D in simple Selic mode: from 01/1996 the factor is 1 + the Selic of the months up
// to the one before the final month; before, the ratio of the indices.
TEST(PrintedTable, SelicFactorOfCodeDInSimpleMode) {
    BrowseProgram f;
    f.pub.TX_SELIC = "S";
    IndexTable t = month_range(Month(1995, 11), 6);   // 11/1995 .. 04/1996
    const double index[] = {2.0, 2.5, 3.0, 3.1, 3.2, 3.3};
    const double selic[] = {4.0, 3.5, 2.58, 2.35, 2.22, 2.07};
    for (std::size_t i = 0; i < t.size(); ++i) {
        t[i].set(Col::IND_J_FED, index[i]);
        t[i].set(Col::VAR_J_FED, selic[i]);
    }
    run_table(f, t, 'N');
    EXPECT_DOUBLE_EQ(f.pub.ACUM, 1.0715) << "1 + (2,58 + 2,35 + 2,22) / 100";
    const auto lines = f.report_lines();
    struct Case { std::size_t line; const char* factor; };
    const Case cases[] = {
        {90, "  1,65000000"},   // 11/1995: 3,3 / 2,0
        {91, "  1,32000000"},   // 12/1995: 3,3 / 2,5
        {92, "  1,07150000"},   // 01/1996: 1 + 7,15 %
        {93, "  1,04570000"},   // 02/1996: 1 + (2,35 + 2,22) %
        {94, "  1,02220000"},   // 03/1996: 1 + 2,22 %
        {95, "  1,00000000"},   // 04/1996, the final month
    };
    for (const auto& c : cases) EXPECT_EQ(lines[c.line].substr(46, 12), c.factor) << lines[c.line];
    EXPECT_EQ(lines[83], R"(\'cdNDICES UTILIZADOS NA ATUALIZA\'C7\'C3O A PARTIR DE 11/1995\par)");
    EXPECT_EQ(lines[82], R"(\pard\li1704\cf1\b\f3 \'cdNDICE MISTO/SELIC Juros Simples\par)");
    EXPECT_EQ(lines[97], R"(\'cdNDICE MISTO/SELIC:\par)") << "the notes of code D";
}

// An exclusive series: its months in TAB_EXCL, 4 decimals, its monthly name as label and
// the factor at column 50; the file takes the digit of its key.
TEST(PrintedTable, AnExclusiveSeries) {
    BrowseProgram f;
    f.open_tables(igp_1994());
    platform::Table& excl = f.db.area(area::EXCL);
    const std::tuple<const char*, double, const char*> months[] = {
        {"11", 100.0, "ALUGUEL RESIDENCIAL"}, {"12", 102.5, "ALUGUEL RESIDENCIAL"}, {"01", 110.0, "IGPM"}};
    int year = 2019;
    for (const auto& [mm, index, name] : months) {
        if (std::string(mm) == "01") year = 2020;
        excl.append_blank();
        excl.put_text("MES_C", mm);
        excl.put_text("ANO_C", std::to_string(year));
        excl.put_number("IND_01", index);
        excl.put_number("VAR_01", 1.0);
        excl.put_text("DES_01", name);
    }
    PESQIND(f.prg);
    // The index menu starts on position 10; Down 15 times reaches "F2", the first exclusive.
    for (int i = 0; i < 15; ++i) f.keys({key(Key::Down)});
    f.keys({key(Key::Enter), kNoticeOver, key(Key::Enter), key(Key::Enter)});
    TABAUT3(f.prg);
    EXPECT_EQ(f.pub.ARQ, "temp\\tab10001.rtf");
    const auto lines = f.report_lines();
    EXPECT_EQ(lines[90], R"( 11/2019         100,0000     1,0000  ALUGUEL RES   1,10000000        R$\par)");
    EXPECT_EQ(lines[92], R"( 01/2020         110,0000     1,0000  IGPM          1,00000000        R$\par)");
}

}  // namespace
}  // namespace trq
