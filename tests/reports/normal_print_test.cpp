// The normal print of stored worksheets, read back from its file and through pandoc.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <sstream>

#include "normal_run.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"

namespace trq::reports::testing {
namespace {

// An amount as printed ("-1.234,56") in cents.
long long cents(const std::string& printed) {
    std::string digits;
    for (const char c : printed)
        if (c == '-' || (c >= '0' && c <= '9')) digits += c;
    return std::stoll(digits);
}

// The first amount after `label` on a line of the text; nothing when the label is absent.
std::optional<long long> amount_after(const std::string& line, const std::string& label) {
    const auto at = line.find(label);
    if (at == std::string::npos) return std::nullopt;
    static const std::regex kAmount(R"((-?[0-9.]+,[0-9]{2})(?![0-9]))");
    std::smatch m;
    const std::string rest = line.substr(at + label.size());
    if (!std::regex_search(rest, m, kAmount)) return std::nullopt;
    return cents(m[1]);
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

bool has_high_byte(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::size_t count_of(const std::string& s, const std::string& what) {
    std::size_t n = 0;
    for (auto at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

// Every charge due: compensatory 1% simple, moratory 0,5% simple, fine 2%, fees 10%;
// a payment in the middle. The stored totals are the sums of the stored values (by hand):
// corrected 1100,00 - 314,29 + 512,19 = 1297,90; compensatory 220,00 - 47,14 + 61,46 =
// 234,32; moratory 104,50 - 22,00 + 28,17 = 110,67; fines 28,49 + 12,03 = 40,52; fees
// 145,30 - 38,34 + 61,39 = 168,35; in all 1851,76.
HeaderSpec charged_header() {
    HeaderSpec h;
    h.dev_comp = "S", h.esp_comp = "S", h.tax_comp = 1.0;
    h.dev_mora = "S", h.esp_mora = "S", h.tax_mora = 0.5;
    h.multa_deve = "S", h.multa_perc = 2.0;
    h.hon_deve = "S", h.hon_perc = 10.0;
    h.tot_corr = 1297.90, h.tot_comp = 234.32, h.tot_mora = 110.67;
    h.tot_multa = 40.52, h.tot_hono = 168.35, h.tot_pagto = 1851.76;
    return h;
}

std::vector<RecordSpec> charged_records() {
    return {
        {.fls = 1, .dt_vencto = "10.01.2025", .vlr_vencto = 1000.00, .coef_vc = 2.0, .coef_pg = 2.2,
         .vlr_corr = 1100.00, .meses_comp = 22, .jrs_comp = 20.0, .vlr_comp = 220.00, .meses_mora = 22,
         .jrs_mora = 9.5, .vlr_mora = 104.50, .vlr_multa = 28.49, .vlr_hono = 145.30},
        {.fls = 2, .historico = "Pagamento", .dt_vencto = "10.06.2025", .vlr_vencto = -300.00, .coef_vc = 2.1,
         .coef_pg = 2.2, .vlr_corr = -314.29, .vlr_comp = -47.14, .vlr_mora = -22.00, .vlr_hono = -38.34},
        {.fls = 3, .historico = "Devolução", .dt_vencto = "15.09.2025", .vlr_vencto = 500.55, .coef_vc = 2.15,
         .coef_pg = 2.2, .vlr_corr = 512.19, .vlr_comp = 61.46, .vlr_mora = 28.17, .vlr_multa = 12.03,
         .vlr_hono = 61.39},
    };
}

// The printed sums equal the stored totals and the sum of the records' sub-totals.
TEST(NormalPrint, SumsEqualStoredTotalsWithPayments) {
    const HeaderSpec h = charged_header();
    NormalRun r({h}, charged_records());
    r.run("0001-26", "SN");
    ASSERT_EQ(r.f.pub.SAI2, "N");
    const auto text = lines_of(r.plain());
    std::map<std::string, long long> sums;
    long long subtotals = 0;
    int blocks = 0;
    const std::pair<const char*, const char*> labels[] = {
        {"corr", "SOMA DO(S) VALOR(ES) CORRIGIDOS"},          {"comp", "JUROS COMPENSATÓRIOS"},
        {"mora", "JUROS MORATÓRIOS"},                         {"fine", "MULTA(S) MORATÓRIA(S)"},
        {"fees", "SOMA DOS HONORÁRIOS ADVOCATÍCIOS"},          {"total", "TOTAL ....."}};
    for (const std::string& l : text) {
        if (const auto a = amount_after(l, "Sub-total.....:")) subtotals += *a, ++blocks;
        for (const auto& [key, label] : labels)
            if (l.starts_with("SOMA") || l.starts_with("TOTAL"))
                if (const auto a = amount_after(l, label)) sums[key] = *a;
    }
    EXPECT_EQ(blocks, 3);
    const std::map<std::string, long long> expected = {{"corr", 129790}, {"comp", 23432}, {"mora", 11067},
                                                       {"fine", 4052},   {"fees", 16835}, {"total", 185176}};
    EXPECT_EQ(sums, expected);
    EXPECT_EQ(subtotals, expected.at("total"));
    const double stored[] = {h.tot_corr, h.tot_comp, h.tot_mora, h.tot_multa, h.tot_hono, h.tot_pagto};
    const char* keys[] = {"corr", "comp", "mora", "fine", "fees", "total"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(sums[keys[i]], std::llround(stored[i] * 100)) << keys[i];
    EXPECT_EQ(r.f.launcher.opened.size(), 1u);
}

// The file: the prolog first, "}}" last, no byte of 0x80 or more; pandoc reads it with
// its accents (parties, literals, the history without accents).
TEST(NormalPrint, FileIsCleanRtfWithAccents) {
    NormalRun r({charged_header()}, charged_records());
    r.run("0001-26", "SN");
    const std::string file = r.file();
    EXPECT_TRUE(file.starts_with(R"({\rtf1\ansi\ansicpg1252)"));
    EXPECT_TRUE(file.ends_with("}}"));
    EXPECT_FALSE(has_high_byte(file));
    const std::string plain = r.plain();
    for (const char* text : {"MEMÓRIA DO CÁLCULO", "José da Silva", "CORREÇÃO MONETÁRIA - ÍNDICE", "Honorários",
                             "JUROS COMPENSATÓRIOS", "Fator de Atualização", "Devolucao:", "Pagamento:",
                             "Coef.1 de 01.2025:", "Escritório Modelo"})
        EXPECT_NE(plain.find(text), std::string::npos) << text;
}

// A stored currency symbol with an accented letter reaches the sums escaped, like the
// blocks: the pound sign (CP850 0x9C) is Windows-1252 0xA3, "\'a3", 4 bytes at 47, so
// the amount stands at 51 and "\par" at 72.
TEST(NormalPrint, StoredSymbolEscapedInTheSums) {
    NormalRun r({HeaderSpec{}}, {{.simb_vc = "£", .simb_pg = "£", .vlr_vencto = 100.0, .coef_vc = 1.0,
                                  .coef_pg = 1.0, .vlr_corr = 100.0}});
    r.run("0001-26");
    ASSERT_EQ(r.f.pub.SAI2, "N");
    const std::string file = r.file();
    EXPECT_FALSE(has_high_byte(file));
    const std::string amount = std::string(12, ' ') + "100,00";
    const std::string sums[] = {
        "SOMA DO(S) VALOR(ES) CORRIGIDOS ..............." + std::string(R"(\'a3)") + amount + R"(   \par)",
        "TOTAL ........................................." + std::string(R"(\'a3)") + amount + R"(   \par)"};
    for (const std::string& line : sums) EXPECT_NE(file.find("\r\n" + line + "\r\n"), std::string::npos) << line;
}

// A worksheet that cannot be printed: nothing written, nothing opened, `SAI2` "S".
TEST(NormalPrint, AbandonedPrintOpensNothing) {
    struct Case {
        const char* name;
        std::vector<HeaderSpec> headers;
        std::vector<RecordSpec> records;
    } const cases[] = {
        {"header not found", {{.planilha = "0002-26"}}, {{.planilha = "0002-26", .vlr_vencto = 1.0}}},
        {"no records", {{.registros = 0}}, {}},
        {"records counted but none stored", {{.registros = 2}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NormalRun r(c.headers, c.records);
        r.run("0001-26");
        EXPECT_EQ(r.f.pub.SAI2, "S");
        EXPECT_TRUE(r.f.launcher.opened.empty());
        EXPECT_EQ(r.file().find("rtf1"), std::string::npos);
    }
}

// Esc after the first record stops the print: a report without all its records would
// show totals that are not the worksheet's, so it is never opened and never takes the
// place of the earlier print, which stays byte for byte (a first print leaves no file).
TEST(NormalPrint, EscStopsTheRecordsAndTheEarlierReportStays) {
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "after a whole print" : "first print");
        NormalRun r({charged_header()}, charged_records());
        std::string before;
        if (earlier) {
            r.run("0001-26");
            before = r.file();
            ASSERT_NE(before.find("Num:    2"), std::string::npos);
            ASSERT_TRUE(before.ends_with("}}"));
            r.f.launcher.opened.clear();
        }
        r.run("0001-26", "NN", platform::Key::Esc);
        EXPECT_EQ(r.f.pub.SAI2, "S");
        EXPECT_EQ(r.f.pub.TEXTO, platform::cp850(" Relatório A0001-26.RTF interrompido: o arquivo não será aberto ! "));
        EXPECT_TRUE(r.f.launcher.opened.empty());
        EXPECT_EQ(std::filesystem::exists(r.path()), earlier);
        EXPECT_EQ(r.file(), before);
        EXPECT_TRUE(trq::testing::temporaries_in(r.path().parent_path()).empty());
    }
}

// Page breaks only with `OP41` 3: the head counts 12 lines and each block of a worksheet
// without charges 4, so the page passes its 72 lines (Letter) after block 15 and its 78
// (A4) after block 16.
TEST(NormalPrint, PageBreaksOnlyWithPageFormat3) {
    struct Case {
        int op41;
        const char* li_nhas;
        int break_after;   // 0: no page break
    } const cases[] = {{2, "74", 0}, {3, "68", 15}, {3, "74", 16}};
    std::vector<RecordSpec> records;
    for (int i = 1; i <= 20; ++i)
        records.push_back({.fls = i, .vlr_vencto = 100.0, .coef_vc = 1.0, .coef_pg = 1.0, .vlr_corr = 100.0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.break_after);
        NormalRun r({HeaderSpec{}}, records);
        r.f.pub.OP41 = c.op41;
        r.f.pub.LI_NHAS = c.li_nhas;
        r.run("0001-26");
        const std::string file = r.file();
        EXPECT_EQ(count_of(file, R"(\page)"), c.break_after ? 1u : 0u);
        EXPECT_EQ(count_of(file, "Folha:"), c.break_after ? 2u : 0u);
        if (c.break_after) {
            const auto page = file.find(R"(\page)");
            const auto num = [&](int n) { return file.find("Num:" + platform::pad_left(std::to_string(n), 5)); };
            EXPECT_LT(num(c.break_after), page);
            EXPECT_GT(num(c.break_after + 1), page);
            EXPECT_NE(file.find("Folha:  2"), std::string::npos);
        }
        EXPECT_TRUE(file.ends_with("}}"));
    }
}

// Without page breaks the rule stands between the last block and the sums, on a short
// worksheet and on one whose line count passed the page long before (12 + 4 x 20 lines).
TEST(NormalPrint, RuleBeforeTheSumsWithoutPageBreaks) {
    struct Case {
        int records;
    } const cases[] = {{1}, {20}};
    const std::string rule = std::string(69, '-') + R"(   \par)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        std::vector<RecordSpec> records;
        for (int i = 1; i <= c.records; ++i)
            records.push_back({.fls = i, .vlr_vencto = 100.0, .coef_vc = 1.0, .coef_pg = 1.0, .vlr_corr = 100.0});
        NormalRun r({HeaderSpec{}}, records);
        r.run("0001-26");
        const std::string file = r.file();
        EXPECT_NE(file.find("\r\n\\par\r\n" + rule + "\r\nSOMA DO(S) VALOR(ES) CORRIGIDOS"), std::string::npos);
    }
}

// A factor below 1 after 01.01.1996 adds the deflation note; the coefficients printed.
TEST(NormalPrint, DeflationNote) {
    struct Case {
        const char* due;
        bool note;
    } const cases[] = {{"10.01.2025", true}, {"10.01.1995", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.due);
        NormalRun r({HeaderSpec{}},
                    {{.dt_vencto = c.due, .vlr_vencto = 100.0, .coef_vc = 2.0, .coef_pg = 1.9, .vlr_corr = 100.0}});
        r.run("0001-26", "SN");
        const std::string plain = r.plain();
        EXPECT_EQ(plain.find("Deflação pontual desconsiderada.") != std::string::npos, c.note);
        EXPECT_NE(r.file().find(R"(\cf6)"), std::string::npos);   // red either way (after 01.07.1994)
    }
}

// A file that cannot be written after the writable test (its folder gone): the print
// ends, `SAI2` "S", nothing opened.
TEST(NormalPrint, WriteErrorOpensNothing) {
    NormalRun r({charged_header()}, charged_records());
    r.before_print = [&] { std::filesystem::remove_all(r.f.dir / "temp"); };
    r.run("0001-26", "NN");
    EXPECT_EQ(r.f.pub.SAI2, "S");
    EXPECT_TRUE(r.f.launcher.opened.empty());
}

// Without correction (code H) the notes give the currency table of the worksheet's
// span: from the earliest due date 10.05.1988 to the update date 31.12.1995 the Cruzado
// Novo, the Cruzeiro of 1990, the Cruzeiro Real and the Real; no questions are asked.
TEST(NormalPrint, WithoutCorrectionTheCurrencyTable) {
    HeaderSpec h{.data2 = "31.12.1995", .indice = "SEM CORRECAO", .indc = "H"};
    NormalRun r({h}, {{.fls = 1, .dt_vencto = "10.05.1988", .simb_vc = "Cz$", .simb_pg = "R$", .vlr_vencto = 1000.0,
                       .coef_vc = 1.0, .coef_pg = 0.000000363636, .vlr_corr = 0.00036},
                      {.fls = 2, .dt_vencto = "10.05.1990", .vlr_vencto = 10.0}});
    r.run("0001-26", "");
    ASSERT_EQ(r.f.pub.SAI2, "N");
    const std::string file = r.file();
    EXPECT_NE(file.find(R"(SEM CORRE\'C7\'C3O MONET\'c1RIA.\par)"), std::string::npos);
    EXPECT_NE(file.find("Conversor:"), std::string::npos);
    EXPECT_EQ(file.find("Fator de Atualiza"), std::string::npos);
    std::vector<std::string> currencies;
    for (const char* row : {"Cruzeiro Novo-", "Cruzeiro     -Cr$ -de 15/05/1970", "Cruzado      -", "Cruzado Novo -",
                            "Cruzeiro     -Cr$ -de 16/03/1990", "Cruzeiro Real-", "Real         -"})
        if (file.find(row) != std::string::npos) currencies.push_back(row);
    const std::vector<std::string> expected = {"Cruzado Novo -", "Cruzeiro     -Cr$ -de 16/03/1990", "Cruzeiro Real-",
                                               "Real         -"};
    EXPECT_EQ(currencies, expected);
    EXPECT_NE(file.find(R"(Equival\'eancia)"), std::string::npos);
    EXPECT_NE(file.find(" Cz$             1.000,00"), std::string::npos);   // the symbol right-aligned
    EXPECT_TRUE(file.ends_with("}}"));
}

}  // namespace
}  // namespace trq::reports::testing
