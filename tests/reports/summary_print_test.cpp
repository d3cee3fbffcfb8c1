// The summary print of a worksheet with every charge, payments and the currency reforms
// of 1993 and 1994 inside, read back row by row: the head, the headings, each record line
// at its columns, the totals against the column sums and the totals stored in PLAN_GER,
// the notes, the prolog and the closing; and the same report through pandoc.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "shared/report_prolog.h"
#include "shared/work_tables.h"
#include "summary_support.h"

namespace trq::reports::testing {
namespace {

using platform::Event;

// Compensatory interest simple at 1 % from each record's own start (the last record's
// starts a month after its due date), moratory compound at 1 % from the due dates, a
// fine of 10 % and fees of 20 %. The totals were added up with python3 decimal.
HeaderSpec full_header() {
    // Each tot_ value is the sum of the matching amounts of worksheet 0007-26 in full_records.
    // tot_corr is 3000,00 + 1800,50 - 1805,00 + 12962,95 = 15958,45, with the payment counting as
    // negative, and tot_pagto is the sum of the other five, 25912,92. The fixture stores these
    // totals as given and adds nothing up, so a changed amount below has to be carried here, into
    // kRecordLines and into kTotals.
    return {.planilha = "0007-26", .comarca = "São Paulo", .vara = "2ª", .autos = "0012/93",
            .indice = "IGP-M", .indc = "G", .dev_comp = "S", .esp_comp = "S", .tax_comp = 1.0,
            .dev_mora = "S", .esp_mora = "C", .tax_mora = 1.0, .multa_deve = "S", .multa_perc = 10.0,
            .hon_deve = "S", .hon_perc = 20.0, .tot_corr = 15958.45, .tot_comp = 1800.21, .tot_mora = 1740.21,
            .tot_multa = 1776.35, .tot_hono = 4637.70, .tot_pagto = 25912.92};
}

// The first three records lie before, between and after the two reforms, so that Cr$, CR$ and R$
// all appear. Record 3 is a payment, with negative amounts and neither fine nor fee. Record 4 has
// no description and is the one with its own interest start; the others leave ini_comp empty and
// get the due date from append_record. The last record would widen the columns and spoil the sums
// if the print took it in.
std::vector<RecordSpec> full_records() {
    // Record 4 shows how the amounts hang together: 12345,67 x 2,1 / 2,0 = 12962,95. Ten percent
    // of that is 1296,30, for both kinds of interest and for the fine. The fee is 20 % of the four
    // together: 16851,85 x 0,20 = 3370,37.
    return {
        {.planilha = "0007-26", .fls = 1, .historico = "Cheque nº 1", .dt_vencto = "10.05.1993", .simb_vc = "Cr$",
         .vlr_vencto = 1500000.00, .coef_vc = 2.5, .coef_pg = 0.005, .vlr_corr = 3000.00, .meses_comp = 12,
         .jrs_comp = 12.0, .vlr_comp = 360.00, .meses_mora = 10, .jrs_mora = 10.0, .vlr_mora = 300.00,
         .vlr_multa = 300.00, .vlr_hono = 792.00},
        {.planilha = "0007-26", .fls = 2, .historico = "Parcela", .dt_vencto = "15.09.1993", .simb_vc = "CR$",
         .vlr_vencto = 2500.00, .coef_vc = 1.2, .coef_pg = 0.0042, .vlr_corr = 1800.50, .meses_comp = 11,
         .jrs_comp = 11.0, .vlr_comp = 198.06, .meses_mora = 11, .jrs_mora = 11.0, .vlr_mora = 198.06,
         .vlr_multa = 180.05, .vlr_hono = 475.33},
        {.planilha = "0007-26", .fls = 3, .historico = "Pagamento", .dt_vencto = "20.08.1994", .simb_vc = "R$",
         .vlr_vencto = -950.00, .coef_vc = 1.0, .coef_pg = 1.9, .vlr_corr = -1805.00, .meses_comp = 3,
         .jrs_comp = 3.0, .vlr_comp = -54.15, .meses_mora = 3, .jrs_mora = 3.0, .vlr_mora = -54.15},
        {.planilha = "0007-26", .fls = 4, .dt_vencto = "05.01.2026", .simb_vc = "R$", .vlr_vencto = 12345.67,
         .ini_comp = "05.02.2026", .coef_vc = 2.0, .coef_pg = 2.1, .vlr_corr = 12962.95, .meses_comp = 10,
         .jrs_comp = 10.0, .vlr_comp = 1296.30, .meses_mora = 10, .jrs_mora = 10.0, .vlr_mora = 1296.30,
         .vlr_multa = 1296.30, .vlr_hono = 3370.37},
        {.planilha = "0008-26", .fls = 1, .vlr_vencto = 99999999.0},   // another worksheet: not read
    };
}

// Widths 3 | 11 | 12, 4, 14, 12, 3, 11 | 12, 3, 10, 3, 10 | 3, 10, 3, 10 | 7, 3, 10 |
// 7, 3, 10 | 3, 11: the payment's -1.805,00 counts 18050 and gives the corrected value
// 5 digits, the sub-totals' sum 25.912,92 the same; LARG 186, A4 landscape at font 6.
constexpr int kLarg = 186;

// The factor column is coef_pg / coef_vc, as in 0,005 / 2,5 = 0,00200000 for record 1, while the
// corrected value is the stored vlr_corr and not a product made here. Descriptions fill nine
// characters: longer ones are cut, shorter ones padded with dots, and an empty one is all dots.
// The last money column adds the five amounts before it: 3.000,00 + 360,00 + 300,00 + 300,00 +
// 792,00 = 4.752,00. The payment keeps both percentages although its fine and fee are 0,00.
const std::vector<std::string> kRecordLines = {
    placed({{0, "1"}, {3, "Cheque no"}, {14, "10.05.1993"}, {26, "Cr$"}, {30, "1.500.000,00"}, {44, "0,00200000"},
            {56, "R$"}, {59, " 3.000,00"}, {70, "10.05.1993"}, {82, "12"}, {85, "12,0000%"}, {95, "R$"},
            {98, "  360,00"}, {108, "10"}, {111, "10,0000%"}, {121, "R$"}, {124, "  300,00"}, {134, " 10,00"},
            {141, "R$"}, {144, "  300,00"}, {154, " 20,00"}, {161, "R$"}, {164, "  792,00"}, {174, "R$"},
            {177, " 4.752,00"}, {188, "\\par"}}),
    placed({{0, "2"}, {3, "Parcela.."}, {14, "15.09.1993"}, {26, "CR$"}, {30, "    2.500,00"}, {44, "0,00350000"},
            {56, "R$"}, {59, " 1.800,50"}, {70, "15.09.1993"}, {82, "11"}, {85, "11,0000%"}, {95, "R$"},
            {98, "  198,06"}, {108, "11"}, {111, "11,0000%"}, {121, "R$"}, {124, "  198,06"}, {134, " 10,00"},
            {141, "R$"}, {144, "  180,05"}, {154, " 20,00"}, {161, "R$"}, {164, "  475,33"}, {174, "R$"},
            {177, " 2.852,00"}, {188, "\\par"}}),
    placed({{0, "3"}, {3, "Pagamento"}, {14, "20.08.1994"}, {26, " R$"}, {30, "     -950,00"}, {44, "1,90000000"},
            {56, "R$"}, {59, "-1.805,00"}, {70, "20.08.1994"}, {82, " 3"}, {85, " 3,0000%"}, {95, "R$"},
            {98, "  -54,15"}, {108, " 3"}, {111, " 3,0000%"}, {121, "R$"}, {124, "  -54,15"}, {134, " 10,00"},
            {141, "R$"}, {144, "    0,00"}, {154, " 20,00"}, {161, "R$"}, {164, "    0,00"}, {174, "R$"},
            {177, "-1.913,30"}, {188, "\\par"}}),
    placed({{0, "4"}, {3, "........."}, {14, "05.01.2026"}, {26, " R$"}, {30, "   12.345,67"}, {44, "1,05000000"},
            {56, "R$"}, {59, "12.962,95"}, {70, "05.02.2026"}, {82, "10"}, {85, "10,0000%"}, {95, "R$"},
            {98, "1.296,30"}, {108, "10"}, {111, "10,0000%"}, {121, "R$"}, {124, "1.296,30"}, {134, " 10,00"},
            {141, "R$"}, {144, "1.296,30"}, {154, " 20,00"}, {161, "R$"}, {164, "3.370,37"}, {174, "R$"},
            {177, "20.222,22"}, {188, "\\par"}}),
};

// The values stand at the same columns as in kRecordLines, which the column sums rely on. The
// closing \par comes one column later than in a record line, because of the blank in front of it.
const std::string kTotals =
    placed({{0, "TOTAIS"}, {30, "1.513.895,67"}, {56, "R$"}, {59, "15.958,45"}, {95, "R$"}, {98, "1.800,21"},
            {121, "R$"}, {124, "1.740,21"}, {141, "R$"}, {144, "1.776,35"}, {161, "R$"}, {164, "4.637,70"},
            {174, "R$"}, {177, "25.912,92"}, {188, " \\par"}});

// Headings are placed by where they end, not by where they start: VLR.CORRIG starts at 58 and its
// values at 59, and both end at 67. The \par follows SUB-TOTAL directly, without the padding that
// the record lines have.
const std::string kHeadings =
    placed({{0, "FLS"}, {5, "HISTORICO"}, {16, "VENCTO"}, {30, "VLR.ORIGINAL"}, {45, "F.ATUALIZ"},
            {58, "VLR.CORRIG"}, {71, "INI.COMP"}, {81, "MC"}, {85, "JRS.COMP"}, {98, "VLR.COMP"}, {107, "MM"},
            {111, "JRS.MORA"}, {124, "VLR.MORA"}, {133, "MULTA %"}, {143, "VLR.MULTA"}, {154, "HON. %"},
            {164, "VLR.HON."}, {177, "SUB-TOTAL\\par"}});

// The full worksheet printed once, with its rows already split. A test builds its own, so no state
// passes from one test to the next, and run stays alive beside the rows because later checks read
// its public variables, tables and file bytes.
struct Printed {
    SummaryRun run;
    std::vector<std::string> rows;
    Printed() {
        // The 2 is the op41 value. The page tests pass the same 2 and get 77 lines a page for a
        // table 65 or 66 wide; at the width of 186 reached here the limit is 67.
        run.print(full_header(), full_records(), 2, {Event::character('n')});
        rows = run.rows();
    }
};

TEST(SummaryPrint, HeadOfTheReport) {
    Printed p;
    ASSERT_EQ(p.run.f.pub.SAI2, "N") << "the dispatcher opens the file";
    // An assertion that stops the test, since the checks below index the rows without a bounds
    // check.
    ASSERT_GT(p.rows.size(), 60u);
    // The yearly rates in brackets depend on the kind of interest. Simple interest at 1 % a month
    // gives 12 x 1 = 12,00 %, compound interest gives (1,01^12 - 1) x 100 = 12,68 %. The accents
    // are written as RTF hex escapes, so an accented letter takes four characters of the row.
    const std::vector<std::string> head = {
        R"(\li1260\ql\b0\f0)",
        R"(\b \f1 MEM\'d3RIA DO C\'c1LCULO \b0 \i \b0 Planilha n.: \b\i0 0007-26 \b0 \par)",
        R"(\par)",
        R"(\cf1\i\f1 Credor: \b\i0 Jos\'e9 da Silva\par)",
        R"(\b0\i R\'e9u: \b\i0 Banco Alfa S.A.\par)",
        R"(\b0\i Comarca: \b\i0 S\'e3o Paulo \i\b0 Vara: \b\i0 2\'aa \i\b0 Autos: \b\i0 0012/93\b0\par)",
        R"(\b0\i Assinante: \b\i0 Escrit\'f3rio Modelo\par)",
        R"(\pard\cf0\b0\f0\par)",
        R"(\pard\li1260\cf1\b\f3 CORRE\'C7\'C3O MONET\'c1RIA - \'cdNDICE \b\i0IGP-M\par)",
        R"(\b JUROS COMPENSAT\'d3RIOS \b\i0SIMPLES,   TAXA   1,00% AO M\'caS (=12,00% ao ano) \b0\par)",
        R"(\b JUROS MORAT\'d3RIOS \b\i0COMPOSTOS, TAXA   1,00% AO M\'caS (=12,68% ao ano) \b0\par)",
        R"(\b \b MULTA: \b\  10,00% \b0\b HONOR\'c1RIOS: \b\  20,00% \b0 \b0\par)",
        R"(\b Atualizado em: 21.12.2026  Corre\'e7\'e3o e encargos at\'e9 \b\ 30.11.2026\b0\par)",
        R"(\pard\li1260\cf1\b\i0\f3)",
    };
    // CONF2 takes rows 0-26, the font line row 27, row 28 stays empty.
    EXPECT_EQ(p.rows[27], "\\qc \\fs12");
    EXPECT_EQ(p.rows[28], "");
    // The 14 head rows take rows 29 to 42, which puts the date line at 43. Adding a head row
    // shifts every fixed row number after it, in the other tests too.
    for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(p.rows[29 + i], head[i]) << "head row " << i;
    // The date is fixed, but the time is matched only by its shape. In the raw string the doubled
    // backslash stands for the single one of the RTF escape.
    EXPECT_TRUE(std::regex_match(p.rows[43], std::regex(R"(Data da Impress\\'e3o:  21\.12\.2026 +Hora:  \d\d:\d\d:\d\d +\\b0\\par)")))
        << p.rows[43];
    // Columns count characters of the RTF source, escapes included: the text up to the end of the
    // date is 33 characters long, then two blanks bring Hora: to 35.
    EXPECT_EQ(p.rows[43].find("Hora:"), 35u);
    EXPECT_EQ(p.rows[43].find("\\b0\\par"), 91u);
    // The centring command starts at column 91 on a row of its own, the same column as the \b0\par
    // above it.
    EXPECT_EQ(p.rows[44], std::string(91, ' ') + R"(\li0\qc\f4\par)");
    EXPECT_EQ(p.rows[45], "");
}

TEST(SummaryPrint, TableRowsAtTheirColumns) {
    Printed p;
    const std::string rule(kLarg, '-');
    // The rule above the headings ends by switching bold on and this one starts by switching it
    // off, so only the heading row is bold. The rules around the totals work the same way.
    EXPECT_EQ(p.rows[46], rule + R"(  \b \par)");
    EXPECT_EQ(p.rows[47], kHeadings);
    EXPECT_EQ(p.rows[48], R"(\b0 )" + rule + R"(  \par)");
    for (std::size_t i = 0; i < kRecordLines.size(); ++i) EXPECT_EQ(p.rows[49 + i], kRecordLines[i]) << "record " << i + 1;
    // 186 + 2 + 4 = 192 characters, the 4 being the closing \par itself.
    EXPECT_EQ(p.rows[49].size(), kLarg + 2 + 4u) << "LARG + 2 characters before the closing \\par";
    EXPECT_EQ(p.rows[53], rule + R"(  \b \par)");
    EXPECT_EQ(p.rows[54], kTotals);
    EXPECT_EQ(p.rows[55], R"(\b0 )" + rule + R"( \par)");
    const std::vector<std::string> notes = {
        R"(\li1260\ql )",
        R"(Fator de Atualiza\'e7\'e3o = Infla\'e7\'e3o acumulada (consideradas as reformas \par)",
        R"(monet\'e1rias). Valor Original X Fator de Atualiza\'e7\'e3o = Valor Corrigido.\par)",
        R"(Juros simples = taxa de juros mensal vezes o n\'famero de meses.\par)",
        R"(Juros compostos = taxa de juros mensal elevada ao n\'famero de meses.\par)",
        R"(MC = N\'famero de meses de Juros Compensat\'f3rios, computados de Ini. Comp. \par)",
        R"(MM = N\'famero de meses de Juros Morat\'f3rios, computados do vencimento. \par)",
    };
    // The notes take rows 56 to 62. The MC and MM notes are expected because the header charges
    // both kinds of interest.
    for (std::size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(p.rows[56 + i], notes[i]) << "note " << i;
}

// Read from the printed rows: each heading of a value column ends in the column where the
// values under it end (the last character of the heading over a printed character, the
// column after it blank in the heading row and in every record line).
TEST(SummaryPrint, HeadingsEndOverTheirValues) {
    Printed p;
    const std::string& headings = p.rows[47];
    const char* const labels[] = {"VLR.ORIGINAL", "F.ATUALIZ", "VLR.CORRIG", "JRS.COMP", "VLR.COMP",
                                  "JRS.MORA",     "VLR.MORA",  "MULTA %",    "VLR.MULTA", "HON. %",
                                  "VLR.HON.",     "SUB-TOTAL"};
    for (const char* label : labels) {
        SCOPED_TRACE(label);
        const std::size_t at = headings.find(label);
        ASSERT_NE(at, std::string::npos);
        // The column of the label's last character: VLR.ORIGINAL is found at 30 and has 12
        // characters, so 41. The string_view keeps the terminating null out of the length.
        const std::size_t last = at + std::string_view(label).size() - 1;
        for (std::size_t i = 0; i < kRecordLines.size(); ++i) {
            const std::string& line = p.rows[49 + i];
            ASSERT_GT(line.size(), last + 1);
            EXPECT_NE(line[last], ' ') << "record " << i + 1 << ": no value under the heading's end";
            // The blank also proves that a wider value has not run into the next column. For
            // SUB-TOTAL it falls on the padding before \par.
            EXPECT_EQ(line[last + 1], ' ') << "record " << i + 1 << ": the value goes on past the heading";
        }
    }
}

// Each money column of the record lines, cut at its positions, adds up to the printed
// total, and that total is the one PLAN_GER keeps.
TEST(SummaryPrint, ColumnSumsEqualPrintedAndStoredTotals) {
    Printed p;
    struct Column {
        const char* name;
        // Character positions, from included and to excluded. The cut leaves out the currency
        // symbol but takes in the minus sign of the payment.
        int from, to;
        std::string_view stored;   // PLAN_GER field; empty for the original values
    };
    const Column columns[] = {{"VLR.ORIGINAL", 30, 42, ""},   {"VLR.CORRIG", 59, 68, fld::TOT_CORR},
                              {"VLR.COMP", 98, 106, fld::TOT_COMP}, {"VLR.MORA", 124, 132, fld::TOT_MORA},
                              {"VLR.MULTA", 144, 152, fld::TOT_MULTA}, {"VLR.HON.", 164, 172, fld::TOT_HONO},
                              {"SUB-TOTAL", 177, 186, fld::TOT_PAGTO}};
    const auto first = p.rows.begin() + 49;
    const auto last = first + static_cast<long>(kRecordLines.size());
    platform::Table& ger = p.run.f.db.area(area::PLAN2);
    // Without a successful seek, the field reads below would come from whichever record the table
    // happens to be on.
    ASSERT_TRUE(ger.seek(worksheet_key("0007-26")));
    for (const Column& c : columns) {
        long long sum = 0;
        // The sum is taken in whole cents, so no rounding can hide a difference. For VLR.CORRIG it
        // is 300000 + 180050 - 180500 + 1296295 = 1595845, printed as 15.958,45.
        for (auto it = first; it != last; ++it) sum += cents(it->substr(static_cast<std::size_t>(c.from), static_cast<std::size_t>(c.to - c.from)));
        const long long printed = cents(p.rows[54].substr(static_cast<std::size_t>(c.from), static_cast<std::size_t>(c.to - c.from)));
        EXPECT_EQ(sum, printed) << c.name;
        if (!c.stored.empty()) {
            // The stored number is a double, so it is rounded to the nearest cent; cutting it off
            // could lose one when the product falls just under a whole number.
            EXPECT_EQ(printed, std::llround(ger.get_number(c.stored) * 100)) << c.name;
        }
    }
    EXPECT_EQ(cents(p.rows[54].substr(30, 12)), 151389567) << "1.513.895,67 by hand";
}

TEST(SummaryPrint, PrologAndClosingByteExact) {
    Printed p;
    // A copy, so that building the expected lines leaves the variables of the run as they are.
    Publics v = p.run.f.pub;   // as the print left them: OP41 2, MPLANILHA
    const std::vector<std::string> prolog = conf2_lines(v);
    ASSERT_EQ(prolog.size(), 27u);
    for (std::size_t i = 0; i < prolog.size(); ++i) EXPECT_EQ(p.rows[i], prolog[i]) << "prolog line " << i + 1;
    // The comparison with conf2_lines would not notice a mistake that both sides share, so the
    // opening row, the paper size and the worksheet number are also checked against text written
    // here.
    EXPECT_EQ(p.rows[0], R"({\rtf1\ansi\ansicpg1252\uc1\deff0\stshfdbch0\stshfloch0\stshfhich0\stshfbi0\deflang1046\deflangfe1046{\fonttbl)");
    EXPECT_EQ(p.rows[14], R"(\paperw16840\paperh11907\margl1418\margr1134\margt1191\margb1191 )") << "A4 landscape";
    EXPECT_NE(p.rows[18].find("TRQ-PLANILHA: 0007-26: "), std::string::npos);
    const std::string b = p.run.bytes();
    // On a shorter file the subtraction below would wrap round and substr would throw.
    ASSERT_GE(b.size(), 4u);
    EXPECT_EQ(b.substr(b.size() - 4), "\r\n}}") << "}} on its own row, the last bytes of the file";
    EXPECT_EQ(p.run.f.env.printer.file().filename(), "impr.txt") << "routed back to the default printer file";
    // The unsigned type matters: where char is signed, a byte of 0x80 or more would be negative
    // and pass the comparison.
    for (unsigned char c : b) ASSERT_LT(c, 0x80) << "no raw byte of 0x80 or more";
    EXPECT_EQ(p.run.f.pub.LI_NHAS, "26");
    EXPECT_EQ(p.run.f.pub.LIM_LIN, 67);
    EXPECT_EQ(p.run.f.pub.LARG, kLarg);
}

// Checks the report through an independent RTF reader: the escapes have to come out as the right
// letters, which the byte comparisons alone do not show.
TEST(SummaryPrint, PandocReadsItWithItsAccents) {
    Printed p;
    const std::string text = pandoc_plain(p.run.report());
    EXPECT_NE(text.find("EXIT=0"), std::string::npos) << text;
    EXPECT_NE(text.find("MEMÓRIA DO CÁLCULO"), std::string::npos) << text;
    EXPECT_NE(text.find("José da Silva"), std::string::npos);
    EXPECT_NE(text.find("São Paulo"), std::string::npos);
    EXPECT_NE(text.find("CORREÇÃO MONETÁRIA - ÍNDICE"), std::string::npos);
    EXPECT_NE(text.find("HONORÁRIOS"), std::string::npos);
    EXPECT_NE(text.find("Fator de Atualização"), std::string::npos);
    // Any run of blanks is accepted between the first columns, but the dot does not match a line
    // break, so the whole totals row has to stay on one line.
    const std::regex totals(R"(TOTAIS +1\.513\.895,67 +R\$ +15\.958,45 .*25\.912,92)");
    EXPECT_TRUE(std::regex_search(text, totals)) << text;
}

}  // namespace
}  // namespace trq::reports::testing
