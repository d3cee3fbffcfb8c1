// The summary print's own example end to end (5 records, no history, R$ throughout, no
// charges, A4 portrait), the history column, a record without coefficients, deflation,
// a worksheet without correction, Selic moratory interest, and every abandoned print:
// SAI2 "S" and the report file never routed to.
#include <gtest/gtest.h>

#include "indices/index_table.h"
#include "platform/dbf/tables.h"
#include "platform/text/number.h"
#include "platform/text/cp850.h"
#include "shared/report_prolog.h"
#include "shared/work_tables.h"
#include "summary_support.h"
#include "support/index_fields.h"

namespace trq::reports::testing {
namespace {

using platform::Event;
using namespace platform::literals;

// Largest original value 1.234,56, factor 1,5, corrected value and sub-total 2.000,00;
// the payment of -500,00 counts 5000; record 5 has no coefficient at its due date, so its
// 0,5 / 0 takes part neither in the largest factor nor in the deflation flag.
std::vector<RecordSpec> example_records(double coef_pg_3 = 1.0) {
    return {
        {.planilha = "0005-26", .fls = 1, .dt_vencto = "10.01.2025", .vlr_vencto = 1234.56, .coef_vc = 1.0,
         .coef_pg = 1.5, .vlr_corr = 1851.84},
        {.planilha = "0005-26", .fls = 2, .dt_vencto = "10.02.2025", .vlr_vencto = 1000.00, .coef_vc = 1.0,
         .coef_pg = 1.2, .vlr_corr = 1200.00},
        {.planilha = "0005-26", .fls = 3, .dt_vencto = "10.03.2025", .vlr_vencto = -500.00, .coef_vc = 1.0,
         .coef_pg = coef_pg_3, .vlr_corr = -500.00 * coef_pg_3},
        {.planilha = "0005-26", .fls = 4, .dt_vencto = "10.04.2025", .vlr_vencto = 1333.33, .coef_vc = 1.0,
         .coef_pg = 1.5, .vlr_corr = 2000.00},
        {.planilha = "0005-26", .fls = 5, .dt_vencto = "10.05.2025", .vlr_vencto = 100.00, .coef_vc = 0.0,
         .coef_pg = 0.5, .vlr_corr = 100.00},
    };
}

const HeaderSpec kExample{.planilha = "0005-26", .indice = "IPCA-E", .indc = "I"};

std::size_t find_row(const std::vector<std::string>& rows, const std::string& text) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == text) return i;
    return rows.size();
}

TEST(SummaryCases, TheExampleWorksheet) {
    SummaryRun run;
    run.print(kExample, example_records(), 2, {Event::character('n')});
    ASSERT_EQ(run.f.pub.SAI2, "N");
    EXPECT_EQ(run.f.pub.LARG, 64);
    EXPECT_EQ(run.f.pub.LIM_LIN, 77);
    EXPECT_EQ(run.f.pub.LI_NHAS, "80");
    EXPECT_EQ(run.f.pub.MRESP2, "N") << "the question answered no";
    EXPECT_EQ(run.f.pub.DEFLACAO, "N");
    EXPECT_DOUBLE_EQ(run.f.pub.TCOEF, 1.5);
    const auto rows = run.rows();
    const auto prolog = conf_lines(run.f.pub, 77 + 4);   // the counted lines and the head's others
    ASSERT_EQ(prolog.size(), 78u);
    for (std::size_t i = 0; i < prolog.size(); ++i) EXPECT_EQ(rows[i], prolog[i]) << "prolog line " << i + 1;
    EXPECT_EQ(rows[35], R"(\paperw11907\paperh16840\margl1191\margr1418\margt1191\margb1134 )") << "A4 portrait";
    EXPECT_NE(rows[49].find("TRQ-PLANILHA: 0005-26: "), std::string::npos) << "OP 1: the worksheet in the header";
    EXPECT_EQ(rows[78], "\\qc \\fs16");
    const std::size_t head = find_row(rows, placed({{0, "FLS"}, {5, "VENCTO"}, {14, "VLR.ORIGINAL"}, {29, "F.ATUALIZ"},
                                                    {41, "VLR.CORRIG"}, {55, "SUB-TOTAL\\par"}}));
    ASSERT_EQ(head + 14, rows.size()) << "the table, the totals, the notes and the closing follow";
    const std::vector<std::string> lines = {
        placed({{0, "1"}, {3, "10.01.2025"}, {15, "R$"}, {18, "1.234,56"}, {28, "1,50000000"}, {40, "R$"},
                {43, "1.851,84"}, {53, "R$"}, {56, "1.851,84"}, {66, "\\par"}}),
        placed({{0, "2"}, {3, "10.02.2025"}, {15, "R$"}, {18, "1.000,00"}, {28, "1,20000000"}, {40, "R$"},
                {43, "1.200,00"}, {53, "R$"}, {56, "1.200,00"}, {66, "\\par"}}),
        placed({{0, "3"}, {3, "10.03.2025"}, {15, "R$"}, {18, " -500,00"}, {28, "1,00000000"}, {40, "R$"},
                {43, " -500,00"}, {53, "R$"}, {56, " -500,00"}, {66, "\\par"}}),
        placed({{0, "4"}, {3, "10.04.2025"}, {15, "R$"}, {18, "1.333,33"}, {28, "1,50000000"}, {40, "R$"},
                {43, "2.000,00"}, {53, "R$"}, {56, "2.000,00"}, {66, "\\par"}}),
        placed({{0, "5"}, {3, "10.05.2025"}, {15, "R$"}, {18, "  100,00"}, {40, "R$"}, {43, "  100,00"}, {53, "R$"},
                {56, "  100,00"}, {66, "\\par"}}),   // no factor without a coefficient
    };
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(rows[head + 2 + i], lines[i]) << "record " << i + 1;
    // 1234,56 + 1000 - 500 + 1333,33 + 100 = 3167,89; 1851,84 + 1200 - 500 + 2000 + 100 = 4651,84
    EXPECT_EQ(rows[head + 8], placed({{0, "TOTAIS"}, {18, "3.167,89"}, {40, "R$"}, {43, "4.651,84"}, {53, "R$"},
                                      {56, "4.651,84"}, {66, " \\par"}}));
    // No charges: the short "Atualizado" line after an empty row, notes on the factor only.
    const std::size_t updated =
        find_row(rows, R"(\b Atualizado em: 21.12.2026  Corre\'e7\'e3o at\'e9 \b\ 30.11.2026\b0\par)");
    ASSERT_LT(updated, rows.size());
    EXPECT_EQ(rows[updated - 1], "") << "the fine and fee row stays empty";
    EXPECT_EQ(rows[head + 10], R"(\li1260\ql )");
    EXPECT_EQ(rows[head + 12], R"(monet\'e1rias). Valor Original X Fator de Atualiza\'e7\'e3o = Valor Corrigido.\par)");
    EXPECT_EQ(rows[head + 13], "}}");
    expect_readable(run);
}

// A factor below 1 for a due date after 01.01.1996 adds the deflation note.
TEST(SummaryCases, DeflationNote) {
    SummaryRun run;
    run.print(kExample, example_records(0.9), 2, {Event::character('n')});
    EXPECT_EQ(run.f.pub.DEFLACAO, "S");
    const auto rows = run.rows();
    const std::size_t at = find_row(rows, R"(\cf6 Defla\'e7\'e3o pontual desconsiderada. \par)");
    ASSERT_LT(at, rows.size());
    EXPECT_EQ(rows[at + 1], R"(O Valor Corrigido = Valor Original sempre que o fator de atualiza\'e7\'e3o \par)");
    EXPECT_EQ(rows[at + 2], R"(foi negativo em raz\'e3o da infla\'e7\'e3o negativa.\cf1\par)");
    expect_readable(run);
}

// One record with a one-letter history brings the column to every line; the others get
// dots. The accented letter loses its accent.
TEST(SummaryCases, HistoryColumnComesWithOneHistory) {
    SummaryRun run;
    std::vector<RecordSpec> records = example_records();
    records[1].historico = "É";
    run.print(kExample, records, 2, {Event::character('n')});
    EXPECT_EQ(run.f.pub.POS01B, 3);
    EXPECT_EQ(run.f.pub.LARG, 75);
    const auto rows = run.rows();
    const std::size_t head = find_row(rows, placed({{0, "FLS"}, {5, "HISTORICO"}, {16, "VENCTO"}, {25, "VLR.ORIGINAL"},
                                                    {40, "F.ATUALIZ"}, {52, "VLR.CORRIG"}, {66, "SUB-TOTAL\\par"}}));
    ASSERT_LT(head, rows.size());
    EXPECT_EQ(rows[head + 2].substr(0, 26), "1  .........  10.01.2025  ");
    EXPECT_EQ(rows[head + 3].substr(0, 26), "2  E........  10.02.2025  ");
    expect_readable(run);
}

// A worksheet without correction asks nothing (no Selic interest), prints its heading and
// leaves two empty paragraphs for the currency table.
TEST(SummaryCases, WithoutCorrection) {
    SummaryRun run;
    HeaderSpec h = kExample;
    h.indc = "H";
    h.indice = "SEM CORRECAO";
    run.print(h, example_records(), 2, {});
    ASSERT_EQ(run.f.pub.SAI2, "N");
    EXPECT_EQ(run.f.pub.MRESP2, "N");
    const auto rows = run.rows();
    EXPECT_LT(find_row(rows, R"(\pard\li1260\cf1\b\f3 SEM CORRE\'C7\'C3O MONET\'c1RIA.\par)"), rows.size());
    const std::size_t notes = find_row(rows, R"(\li1260\ql )");
    ASSERT_LT(notes + 2, rows.size());
    EXPECT_EQ(rows[notes + 1], "\\par");
    EXPECT_EQ(rows[notes + 2], "\\par");
    expect_readable(run);
}

// Selic moratory interest: its regime line on the row of the line before, after a bare
// carriage return; the Selic table is asked for.
TEST(SummaryCases, SelicRegimeOnTheRowBefore) {
    SummaryRun run;
    HeaderSpec h = kExample;
    h.indc = "H";
    h.dev_mora = "E";
    run.print(h, example_records(), 2, {Event::character('n')});
    ASSERT_EQ(run.f.pub.SAI2, "N");
    EXPECT_EQ(run.f.pub.MRESP2, "N");
    const auto rows = run.rows();
    EXPECT_LT(find_row(rows, std::string(R"(\pard\li1260\cf1\b\f3 SEM CORRE\'C7\'C3O MONET\'c1RIA.\par)") + "\r" +
                                 R"(\b JUROS MORAT\'d3RIOS \b\i0= TAXA SELIC ACUMULADA. \b0\par)"),
              rows.size());
    EXPECT_LT(find_row(rows, R"(MM = N\'famero de meses de Juros Morat\'f3rios, computados do vencimento. \par)"),
              rows.size());
    expect_readable(run);
}

// Every way out before the report is routed in: SAI2 "S", the report of an earlier print
// left byte for byte, the printer route not on it, the reason on the screen.
TEST(SummaryCases, AbandonedPrintsOpenNothing) {
    struct Case {
        const char* what;
        std::vector<HeaderSpec> headers;
        std::vector<RecordSpec> records;
        double exclusive_coefficient;   // TAB_EXCL's IND_01 for 01.2025 (codes Q)
        std::string mens;               // UTF-8: the message row's text, or
        std::string texto;              // the last notice's
    };
    const Case cases[] = {
        {"no header", {{.planilha = "0004-26"}}, example_records(), 0,
         "Planilha não Cadastrada. Verifique o número na Opção Dados Tela !", ""},
        {"no records counted", {{.planilha = "0005-26", .registros = 0}}, {}, 0, "",
         " Abandonando a Impressão ! "},
        {"records missing", {{.planilha = "0005-26", .registros = 5}}, {}, 0,
         "Dados não Cadastrados. Verifique o número na Opção Dados Tela !", ""},
        {"exclusive table without coefficient", {{.planilha = "0005-26", .indc = "Q"}}, example_records(), 0,
         "", " O Índice desta Planilha foi Descadastrado ! "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SummaryRun run;
        open_worksheet_tables(run.f, c.headers, c.records);
        platform::Table::create(run.f.dir / "TAB_EXCL.DBF", field_specs(kTabExclLayout), run.f.clock);
        platform::Table& x = run.f.db.open(area::EXCL, run.f.dir / "TAB_EXCL.DBF", "EXCL");
        x.append_blank();
        x.put_text(fld::MES_C, "01");
        x.put_text(fld::ANO_C, "2025");
        x.put_number(fld::IND_01, c.exclusive_coefficient);
        x.add_order(order_spec(index_file("ANOMES_B")));
        x.set_order(1);
        run.planilha = "0005-26";
        run.f.pub.MPLANILHA = "0005-26";
        set_report_name(run.f.prg, worksheet_report_name('B', "0005-26"));
        trq::testing::write_file(run.report(), "{\\rtf1 impressão anterior}}");
        TESTE2(run.f.prg);
        IMPRD(run.f.prg);
        EXPECT_EQ(run.f.pub.SAI2, "S");
        EXPECT_EQ(run.bytes(), "{\\rtf1 impressão anterior}}") << "nothing written";
        EXPECT_TRUE(trq::testing::temporaries_in(run.report().parent_path()).empty());
        EXPECT_NE(run.f.env.printer.file().filename(), run.report().filename());
        if (!c.mens.empty()) {
            EXPECT_EQ(run.f.pub.MENS, platform::cp850(c.mens));
            EXPECT_NE(run.f.row(24).find(c.mens), std::string::npos) << run.f.row(24);
        }
        if (!c.texto.empty()) {
            EXPECT_EQ(run.f.pub.TEXTO, platform::cp850(c.texto));
        }
        EXPECT_TRUE(run.f.launcher.opened.empty());
    }
}

// With the coefficient there the exclusive worksheet prints.
TEST(SummaryCases, ExclusiveTableWithCoefficientPrints) {
    SummaryRun run;
    std::vector<RecordSpec> records = example_records();
    records.resize(1);
    open_worksheet_tables(run.f, {{.planilha = "0005-26", .indice = "TABELA 1", .indc = "Q"}}, records);
    platform::Table::create(run.f.dir / "TAB_EXCL.DBF", field_specs(kTabExclLayout), run.f.clock);
    platform::Table& x = run.f.db.open(area::EXCL, run.f.dir / "TAB_EXCL.DBF", "EXCL");
    x.append_blank();
    x.put_text(fld::MES_C, "01");
    x.put_text(fld::ANO_C, "2025");
    x.put_number(fld::IND_01, 1.2345);
    x.add_order(order_spec(index_file("ANOMES_B")));
    x.set_order(1);
    run.planilha = "0005-26";
    run.f.pub.MPLANILHA = "0005-26";
    set_report_name(run.f.prg, worksheet_report_name('B', "0005-26"));
    TESTE2(run.f.prg);
    run.f.keys({Event::character('n')});
    IMPRD(run.f.prg);
    EXPECT_EQ(run.f.pub.SAI2, "N");
    const std::string b = run.bytes();
    EXPECT_EQ(b.substr(b.size() - 2), "}}");
    expect_readable(run);
}

}  // namespace
}  // namespace trq::reports::testing

namespace trq::reports::testing {
namespace {

// The index table with the months 01.2025 to 11.2026 (all series empty), in area 1.
void open_index_table(SummaryRun& run) {
    const std::vector<platform::FieldDecl> fields = trq::testing::index_table_fields();
    const auto file = run.f.dir / "TABELASB.DBF";
    platform::Table::create(file, fields, run.f.clock);
    platform::Table& t = run.f.db.open(area::TABELAS, file, "TABELAS");
    for (int i = 0; i < 23; ++i) {
        t.append_blank();
        t.put_text(fld::MES_C, platform::zero_pad(i % 12 + 1, 2));
        t.put_text(fld::ANO_C, std::to_string(2025 + i / 12));
    }
    t.add_order(order_spec(index_file("ANOMES_C")));
    t.set_order(1);
}

// Asked for, the index table follows the notes on a page of its own; the closing "}}"
// still ends the file and the print is opened.
TEST(SummaryCases, IndexTableAppended) {
    SummaryRun run;
    open_index_table(run);
    run.print(kExample, example_records(), 2, {platform::Event::character('s')});
    EXPECT_EQ(run.f.pub.MRESP2, "S");
    EXPECT_EQ(run.f.pub.SAI2, "N");
    const auto rows = run.rows();
    const std::size_t page = find_row(rows, "\\page");
    ASSERT_LT(page, rows.size());
    EXPECT_EQ(rows[page - 1], "") << "one row further on";
    EXPECT_EQ(rows[page - 2], R"(monet\'e1rias). Valor Original X Fator de Atualiza\'e7\'e3o = Valor Corrigido.\par)");
    EXPECT_EQ(rows[page + 1].rfind(R"(\b TABELA DE \'cdNDICES - \'cdNDICE )", 0), 0u) << rows[page + 1];
    EXPECT_EQ(rows.back(), "}}");
    const std::string b = run.bytes();
    EXPECT_EQ(b.substr(b.size() - 4), "\r\n}}");
    EXPECT_EQ(run.f.env.printer.file().filename(), "impr.txt");
    const std::string text = pandoc_plain(run.report());
    EXPECT_NE(text.find("EXIT=0"), std::string::npos) << text;
    EXPECT_NE(text.find("TABELA DE ÍNDICES"), std::string::npos) << text;
    expect_readable(run);
}

}  // namespace
}  // namespace trq::reports::testing

namespace trq::reports::testing {
namespace {

// The money rule of the first pass: a negative value counts ten times its absolute value,
// for its minus sign; a negative fee never lowers the fee column.
TEST(SummaryCases, NegativeValuesCountTenTimes) {
    struct Case {
        double payment;
        double largest;     // TVLR_VENCTO after the pass (sums joined, floor 9000)
        int value_width;    // POS05 - POS04
    };
    const Case cases[] = {{-950.0, 9500.0, 10}, {-9500.0, 95000.0, 11}, {-95.0, 9000.0, 10}};
    for (const Case& c : cases) {
        SummaryRun run;
        HeaderSpec h = kExample;
        h.hon_deve = "S";
        h.hon_perc = 10.0;
        run.print(h,
                  {{.planilha = "0005-26", .fls = 1, .dt_vencto = "10.01.2025", .vlr_vencto = 100.0, .coef_vc = 1.0,
                    .coef_pg = 1.0, .vlr_corr = 100.0, .vlr_hono = 10.0},
                   {.planilha = "0005-26", .fls = 2, .dt_vencto = "10.02.2025", .vlr_vencto = c.payment,
                    .coef_vc = 1.0, .coef_pg = 1.0, .vlr_corr = c.payment, .vlr_hono = -99999.0}},
                  2, {Event::character('n')});
        SCOPED_TRACE(c.payment);
        EXPECT_DOUBLE_EQ(run.f.pub.TVLR_VENCTO, c.largest);
        EXPECT_EQ(run.f.pub.POS05 - run.f.pub.POS04, c.value_width);
        EXPECT_DOUBLE_EQ(run.f.pub.TVLR_HONO, 999990.0) << "-99.999,00 counts 999.990";
        EXPECT_EQ(run.f.pub.POS24 - run.f.pub.POS23, 12) << "its class: below 1.000.000";
    }
}

}  // namespace
}  // namespace trq::reports::testing
