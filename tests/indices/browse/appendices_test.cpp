// The index and Selic tables the worksheet prints append to their report.
#include <gtest/gtest.h>

#include "browse_program.h"
#include "indices/ui/table_print.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "shared/index_choice.h"
#include "shared/report_file.h"
#include "shared/work_tables.h"

namespace trq {
namespace {

using namespace std::chrono_literals;
using indices::Col;
using indices::IndexTable;
using platform::Month;
using testing::BrowseProgram;
using testing::month_range;
using testing::WorksheetRecord;

const std::string kRule(72, '-');

// 05/1994 .. 12/1994: IGP-DI (none in 10/1994) and the Selic (none in 08/1994).
IndexTable fixture() {
    const double igp[][2] = {{100.0, 10.0}, {110.0, 9.0909}, {120.0, 1.0}, {121.2, -0.5},
                             {120.594, 0.3}, {0.0, 0.0},      {121.0, -0.4132}, {120.5, 0.25}};
    const double selic[] = {3.0, 4.5, 5.0, 0.0, 3.5, 2.75, 2.5, 2.25};
    IndexTable t = month_range(Month(1994, 5), 8);
    for (std::size_t i = 0; i < t.size(); ++i) {
        t[i].set(Col::INDICE2, igp[i][0]);
        t[i].set(Col::MENS_IGP, igp[i][1]);
        t[i].set(Col::VAR_SELIC, selic[i]);
        t[i].set(Col::SELIC, 99.0);   // left over from an older accumulation
    }
    return t;
}

// A normal print of worksheet 0001-26 (code 2, Selic moratory interest, updated to
// 30.11.1994) that reached its appendices: the report file is open at row `MLINHA`.
struct PrintRun {
    BrowseProgram f;
    explicit PrintRun(char code = '2', const char* mora = "E") {
        f.open_tables(fixture());
        PESQIND(f.prg);
        f.add_worksheet("0001-26", code, {{"10.06.1994", "30.11.1994"}, {"15.09.1994", "31.10.1994"}});
        auto& v = f.pub;
        v.OP = 1;
        v.MPLANILHA = "0001-26";
        v.MINDC = std::string(1, code);
        v.MINDICE = v.MINDICEN2;
        v.MDEV_MORA = mora;
        v.MRESP2 = "S";
        v.MDATA2 = "30.11.1994";
        v.MAUTOR = platform::cp850("JOSÉ DA SILVA");
        v.MREU = "BANCO S.A.";
        v.DEN_REU = "Devedor";
        v.MFOLHA = 3;   // the print's own pages
        v.MFOLHA2 = 0;
        set_report_name(f.prg, worksheet_report_name('A', "0001-26"));
        f.env.printer.route(v.ARQ);
        f.env.printer.set_counters(0, 0);
        v.MLINHA = 0;
        f.env.printer.put(0, 0, "{print body\\par");
    }
    std::vector<std::string> finish() {
        f.env.printer.put(f.pub.MLINHA, 0, "}}");
        f.env.printer.route("prn");
        return f.report_lines();
    }
};

std::size_t find(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i] == text) return i;
    return lines.size();
}

// Hand-worked: months 06/1994 (earliest due date) to 11/1994 (latest update date); the
// factor is 121,0 / index; 07/1994 still in cruzeiros reais in the appendix.
const std::vector<std::string> kIndexBody = {
    R"( 06/1994     110,00000000     9,0909  IGP-DI    1,10000000           CR$\par)",
    R"( 07/1994     120,00000000     1,0000  IGP-DI    1,00833333           CR$\par)",
    R"( 08/1994     121,20000000  \cf6   -0,5000\cf1   IGP-DI  \cf6   0,99834983\cf1             R$\par)",
    R"( 09/1994     120,59400000     0,3000  IGP-DI    1,00336667            R$\par)",
    R"( 10/1994       0,00000000     0,0000  IGP-DI                          R$\par)",
    R"( 11/1994     121,00000000  \cf6   -0,4132\cf1   IGP-DI    1,00000000            R$\par)",
};

// The accumulated Selic for the update month 11/1994, by hand from VAR_SELIC: 1 on 10/1994,
// 1 + 2,75 on 09/1994, + 3,5 on 08/1994; the zero Selic of 08/1994 ends the walk, so 07 and
// 06 show 0; the update month itself 0.
const std::vector<std::string> kSelicBody = {
    R"( 06/1994                       4,50                 0,00             CR$\par)",
    R"( 07/1994                       5,00                 0,00              R$\par)",
    R"( 08/1994                       0,00                 7,25              R$\par)",
    R"( 09/1994                       3,50                 3,75              R$\par)",
    R"( 10/1994                       2,75                 1,00              R$\par)",
    R"( 11/1994                       2,50                 0,00              R$\par)",
};

TEST(WorksheetAppendices, NormalPrintIndexThenSelicTable) {
    PrintRun run;
    print_worksheet_appendices(run.f.prg, WorksheetPrint::Normal);
    EXPECT_EQ(run.f.pub.MDATA2, "30.11.1994") << "the caller's update date is kept";
    const auto lines = run.finish();
    const std::vector<std::string> head = {
        R"(\page)",
        R"(\b\f1\fs16 TABELA DE \'cdNDICES \par)",
        R"(\b0\f0\fs16\par)",
        R"(\cf1\i\f1 Credor: \b\i0 JOS\'c9 DA SILVA \i\b0 Planilha n.: \b\i0 0001-26\b0\par)",
        R"(\b0\i Devedor: \b\i0 BANCO S.A.\par)",
        R"(\b0\i Assinante: \b\i0 Escrit\'f3rio Modelo\par)",
        R"(\pard\cf0\b0\f0\fs16\par)",
        R"(\pard\li1136\cf1\b\f3 \'cdNDICE IGP-DI/FGV \par)",
        R"(\'cdNDICES UTILIZADOS NA ATUALIZA\'C7\'C3O A PARTIR DE 06/1994\par)",
        R"(\pard\cf0\b0\f0\par)",
        R"(\pard\li1136\cf1\b\i0\f4\fs16)",
    };
    // Row 0 holds the print's body, the appendix starts on the row after the next.
    ASSERT_GE(lines.size(), 2 + head.size() + 4 + kIndexBody.size());
    EXPECT_EQ(lines[1], "") << "MLINHA + 1 before the appendices";
    for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[2 + i], head[i]) << "header line " << i;
    EXPECT_EQ(lines[13].find("Folha"), std::string::npos) << "no page number without page breaks";
    EXPECT_EQ(lines[14], kRule + "\\par");
    EXPECT_EQ(lines[15], R"( MES/ANO           Indice      m\'eas %                 Fator         Moeda\par)");
    for (std::size_t i = 0; i < kIndexBody.size(); ++i) EXPECT_EQ(lines[17 + i], kIndexBody[i]) << "month " << i;
    EXPECT_EQ(lines[23], kRule + "\\par");
    EXPECT_EQ(lines[24], R"(Fatores de Atualiza\'e7\'e3o v\'e1lidos para 11.1994\par)");
    // The Selic table: a rule closes the index table's page, then its own page.
    const std::size_t selic = find(lines, R"(\b\f1\fs16 TABELA SELIC \par)");
    ASSERT_LT(selic, lines.size());
    EXPECT_EQ(lines[selic - 1], R"(\page)");
    EXPECT_EQ(lines[selic - 2], kRule + "\\par");
    EXPECT_EQ(lines[selic + 6], R"(\pard\li1136\cf1\b\f3 Juros Moratorios = Taxa Selic \par)");
    EXPECT_EQ(lines[selic + 7], R"(Tabela utilizada no calculo a partir de  06/1994\par)");
    EXPECT_EQ(lines[selic + 12], R"( MES/ANO           Indice mensal (%)  Indice Acumulado (%)            Moeda\par)");
    for (std::size_t i = 0; i < kSelicBody.size(); ++i)
        EXPECT_EQ(lines[selic + 14 + i], kSelicBody[i]) << "Selic month " << i;
    EXPECT_EQ(lines[selic + 20], kRule + "\\par");
    EXPECT_EQ(run.f.pub.MFOLHA2, 2) << "two appendix pages begun";
    EXPECT_EQ(run.f.db.selected(), area::PLAN1) << "work area 2 selected after the normal print's appendices";
    EXPECT_TRUE(run.f.showed(" Ajustando a Tabela Selic para o vencimento 30.11.1994 "));
}

// What the calculation reads is the table's SELIC column: rebuilt for the update month,
// and equal to what the appendix printed.
TEST(WorksheetAppendices, TheSelicTableIsTheColumnTheCalculationReads) {
    PrintRun run('H');
    print_worksheet_appendices(run.f.prg, WorksheetPrint::Normal);
    run.finish();
    const std::pair<Month, double> expected[] = {
        {{1994, 5}, 0.0},  {{1994, 6}, 0.0}, {{1994, 7}, 0.0}, {{1994, 8}, 7.25},
        {{1994, 9}, 3.75}, {{1994, 10}, 1.0}, {{1994, 11}, 0.0}, {{1994, 12}, 0.0},
    };
    platform::Table& t = run.f.db.area(area::TABELAS);
    for (const auto& [month, selic] : expected) {
        ASSERT_TRUE(t.seek(month.yyyymm()));
        EXPECT_DOUBLE_EQ(t.get_number("SELIC"), selic) << month.mm_yyyy();
    }
}

TEST(WorksheetAppendices, WhichTablesAPrintGets) {
    struct Case { char code; const char* mora; const char* resp2; bool index; bool selic; };
    const Case cases[] = {
        {'2', "E", "S", true, true},
        {'2', "S", "S", true, false},    // own-rate interest: no Selic table
        {'H', "E", "S", false, true},    // no correction: only the Selic table
        {'H', "N", "S", false, false},
        {'2', "E", "N", false, false},   // the print did not ask for the tables
    };
    for (const auto& c : cases) {
        PrintRun run(c.code, c.mora);
        run.f.pub.MRESP2 = c.resp2;
        print_worksheet_appendices(run.f.prg, WorksheetPrint::Normal);
        const auto lines = run.finish();
        const std::string what = std::string(1, c.code) + " " + c.mora + " " + c.resp2;
        EXPECT_EQ(find(lines, R"(\b\f1\fs16 TABELA DE \'cdNDICES \par)") < lines.size(), c.index) << what;
        EXPECT_EQ(find(lines, R"(\b\f1\fs16 TABELA SELIC \par)") < lines.size(), c.selic) << what;
    }
}

// The normal print gives up its index table when the final month has no index; the
// summary print writes it with the factors left empty.
TEST(WorksheetAppendices, AFinalMonthWithoutIndex) {
    for (const auto print : {WorksheetPrint::Normal, WorksheetPrint::Summary}) {
        PrintRun run('2', "N");
        run.f.pub.LIM_LIN = 60;
        // Updated to 31.10.1994: the final month 10/1994 has no IGP-DI.
        platform::Table& records = run.f.db.area(area::PLAN1);
        for (records.go_top(); !records.eof(); records.skip(1)) records.put_text(fld::DT_ATUALIZ, "31.10.1994");
        print_worksheet_appendices(run.f.prg, print);
        const auto lines = run.finish();
        if (print == WorksheetPrint::Normal) {
            EXPECT_TRUE(run.f.showed(" O Índice desta Planilha foi Descadastrado ! "));
            EXPECT_EQ(lines.size(), 2u) << "nothing written: the print's body and its closing";
        } else {
            const std::size_t first = find(lines, R"( 06/1994     110,00000000     9,0909  IGP-DI                         CR$\par)");
            EXPECT_LT(first, lines.size()) << "no factor on any month";
        }
    }
}

// The summary print: code and parties from the worksheet header, its own header and a page
// break once more than LIM_LIN - 1 lines are on the page.
TEST(WorksheetAppendices, SummaryPrintTablesWithTheirOwnHeaders) {
    PrintRun run;
    run.f.pub.MINDC = "0";   // the header's code counts
    run.f.pub.LIM_LIN = 8;
    print_worksheet_appendices(run.f.prg, WorksheetPrint::Summary);
    const auto lines = run.finish();
    const std::vector<std::string> head = {
        R"(\page)",
        R"(\b TABELA DE \'cdNDICES - \'cdNDICE IGP-DI/FGV \b0 \par)",
        kRule + R"(  \b \par)",
        R"( MES/ANO           Indice      m\'eas %                 Fator         Moeda \b0 \par)",
        kRule + R"(\par)",
    };
    for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[2 + i], head[i]) << "header line " << i;
    // 4 header lines and 4 months reach 8 > 7: the rule and the header again.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[7 + i], kIndexBody[i]) << "month " << i;
    EXPECT_EQ(lines[11], kRule + "  \\par");
    for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[12 + i], head[i]) << "header again " << i;
    EXPECT_EQ(lines[17], kIndexBody[4]);
    EXPECT_EQ(lines[18], kIndexBody[5]);
    EXPECT_EQ(lines[19], kRule + "  \\par");
    EXPECT_EQ(lines[20], R"(Fatores de Atualiza\'e7\'e3o v\'e1lidos para 11.1994\par)");
    const std::size_t selic = find(lines, R"(\li1260\cf1\b\ TABELA DE \'cdNDICES - \'cdNDICE  TAXA SELIC  \b0 \par)");
    ASSERT_LT(selic, lines.size());
    EXPECT_EQ(lines[selic - 1], R"(\page)");
    EXPECT_EQ(lines[selic + 1], R"(\li1260)" + kRule + R"( \b  \par)");
    EXPECT_EQ(lines[selic + 2], R"( MES/ANO           Indice mensal (%)  Indice Acumulado (%)         Moeda \b0 \par)");
    EXPECT_EQ(lines[selic + 3], kRule + R"(\par)");
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[selic + 4 + i], kSelicBody[i]) << "Selic month " << i;
    EXPECT_EQ(lines[selic + 8], R"(\li1260)" + kRule + R"(  \par)");
    EXPECT_EQ(lines[selic + 11], R"(\li1260)" + kRule + R"(  \b \par)") << "after a page break";
    EXPECT_EQ(platform::rtrim(run.f.pub.MAUTOR), platform::cp850("JOSÉ DA SILVA"));
    EXPECT_EQ(run.f.pub.MINDC, "2");
    EXPECT_EQ(run.f.pub.MDATA2, "30.11.1994");
}

// IPCA 06/1993 to 09/1993 (code 5): the index of 07/1993, 2.241.313,1061, has seven
// integer places; the factors to 09/1993 (3.895,5212 / index) by python3 decimal.
IndexTable ipca_1993() {
    const double ipca[][2] = {{1723159.1498, 30.07}, {2241313.1061, 30.72}, {2929.8445, 32.96}, {3895.5212, 35.69}};
    IndexTable t = month_range(Month(1993, 6), 4);
    for (std::size_t i = 0; i < t.size(); ++i) {
        t[i].set(Col::INDICE5, ipca[i][0]);
        t[i].set(Col::MENS_IPCA, ipca[i][1]);
    }
    return t;
}

// The summary print's table of a worksheet due 15.07.1993: the wider index column from
// column 10, every column after it and the headings 3 on, the rules 75 long, on the page
// after a break too.
TEST(WorksheetAppendices, SummaryPrintTableWithAnIndexOfSevenIntegerPlaces) {
    BrowseProgram f;
    f.open_tables(ipca_1993());
    PESQIND(f.prg);
    f.add_worksheet("0002-26", '5', {{"15.07.1993", "15.09.1993"}});
    auto& v = f.pub;
    v.MPLANILHA = "0002-26";
    v.MRESP2 = "S";
    v.MDEV_MORA = "N";
    v.LIM_LIN = 6;
    set_report_name(f.prg, worksheet_report_name('B', "0002-26"));
    f.env.printer.route(v.ARQ);
    f.env.printer.set_counters(0, 0);
    v.MLINHA = 0;
    f.env.printer.put(0, 0, "{print body\\par");
    print_worksheet_appendices(f.prg, WorksheetPrint::Summary);
    f.env.printer.put(v.MLINHA, 0, "}}");
    f.env.printer.route("prn");
    const auto lines = f.report_lines();
    const std::string rule(75, '-');
    const std::vector<std::string> head = {
        R"(\page)",
        R"(\b TABELA DE \'cdNDICES - \'cdNDICE IPCA/IBGE  \b0 \par)",
        rule + R"(  \b \par)",
        R"( MES/ANO              Indice      m\'eas %                 Fator         Moeda \b0 \par)",
        rule + R"(\par)",
    };
    const std::vector<std::string> body = {
        R"( 07/1993  2.241.313,10610000    30,7200  IPCA      0,00173805           Cr$\par)",
        R"( 08/1993      2.929,84450000    32,9600  IPCA      1,32959998           Cr$\par)",
        R"( 09/1993      3.895,52120000    35,6900  IPCA      1,00000000           CR$\par)",
    };
    ASSERT_GE(lines.size(), 17u);
    for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[2 + i], head[i]) << "header line " << i;
    // 4 header lines and 2 months pass 5: the rule and the header again.
    EXPECT_EQ(lines[7], body[0]);
    EXPECT_EQ(lines[8], body[1]);
    EXPECT_EQ(lines[9], rule + R"(  \par)");
    for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[10 + i], head[i]) << "header again " << i;
    EXPECT_EQ(lines[15], body[2]);
    EXPECT_EQ(lines[16], rule + R"(  \par)");
}

// The mixed series' header name follows the earliest due date.
TEST(WorksheetAppendices, HeaderNameOfTheMixedSeriesByTheFirstDueDate) {
    struct Case { const char* due; const char* name; };
    const Case cases[] = {
        {"10.07.1995", R"(M\'e9dia IGP/INPC)"},
        {"30.06.1995", R"(OTN/BTN/IPCr/+m\'e9dia IGP/INPC)"},
    };
    for (const auto& c : cases) {
        BrowseProgram f;
        IndexTable t = month_range(Month(1995, 6), 3);
        for (auto& r : t) r.set(Col::BTN_TRIPCR, 2.0);
        f.open_tables(t);
        f.add_worksheet("0002-26", '0', {{c.due, "31.08.1995"}});
        f.pub.MPLANILHA = "0002-26";
        f.pub.MINDC = "0";
        f.pub.MRESP2 = "S";
        f.pub.MDEV_MORA = "N";
        f.env.printer.route("temp\\A0002-26.RTF");
        print_worksheet_appendices(f.prg, WorksheetPrint::Normal);
        f.env.printer.route("prn");
        EXPECT_NE(testing::read_file(f.dir / "temp" / "A0002-26.RTF").find(R"(\'cdNDICE )" + std::string(c.name) + R"(\par)"),
                  std::string::npos)
            << c.due;
    }
}

TEST(WorksheetAppendices, EscAfterAMonthEndsTheTablesThere) {
    PrintRun run;
    run.f.keys({platform::Event::character('x'), platform::Event::of(platform::Key::Esc)});
    print_worksheet_appendices(run.f.prg, WorksheetPrint::Normal);
    const auto lines = run.finish();
    ASSERT_EQ(lines.size(), 19u) << "two months written, nothing after them";
    EXPECT_EQ(lines[17], kIndexBody[0]);
    EXPECT_EQ(lines[18].substr(0, kIndexBody[1].size()), kIndexBody[1]);
    EXPECT_EQ(find(lines, R"(\b\f1\fs16 TABELA SELIC \par)"), lines.size()) << "the Selic table is not begun";
}

TEST(WorksheetAppendices, AWorksheetWithoutRecords) {
    PrintRun run;
    run.f.pub.MPLANILHA = "0009-26";
    print_worksheet_appendices(run.f.prg, WorksheetPrint::Normal);
    const auto lines = run.finish();
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_NE(BrowseProgram::row_of(run.f.con.screen(), 24).find("Planilha näo Cadastrada. Verifique o número na Opçäo Dados Tela !"),
              std::string::npos);
}

}  // namespace
}  // namespace trq
