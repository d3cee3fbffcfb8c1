// Every kind of worksheet report read by a word processor (LibreOffice, headless): the
// pages it lays out are the pages the report counts ("\page" words and the sheet
// numbers), its text holds the totals, and the file's groups close with its last byte.
// The expected totals were worked out with python3 decimal from the stored values.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "indices/index_table.h"
#include "normal_run.h"
#include "platform/dbf/tables.h"
#include "reports/summaries.h"
#include "shared/index_choice.h"
#include "shared/work_tables.h"
#include "summary_support.h"
#include "support/office_reader.h"

namespace trq::reports::testing {
namespace {

namespace fs = std::filesystem;
using trq::testing::PdfReading;

// TABELASB in area 1 with IGP-DI (code 2) from 01/1995 to 11/2026, 0,5 % a month, and a
// Selic of 1 % a month; an empty TAB_EXCL in area 5.
void index_tables(trq::testing::ProgramFixture& f) { open_igp_tables(f, platform::Month(1995, 1), 0.5, 1.0); }

// 116 records of 1.001,00 to 1.116,00 due from 1995 on, corrected by 1,5, with 12,34 of
// compensatory and 5,67 of moratory interest each: blocks of ten lines with coefficients,
// of six with the correction alone (the pages of most lines).
const HeaderSpec kCorrection{.indice = "IGP-DI", .indc = "2"};
// Moratory interest by the Selic: the index table and the Selic table follow the prints.
const HeaderSpec kSelic{.indice = "IGP-DI", .indc = "2", .dev_comp = "S", .tax_comp = 0.5, .dev_mora = "E"};
const HeaderSpec kInterest{.indice = "IGP-DI", .indc = "2", .dev_comp = "S", .tax_comp = 0.5, .dev_mora = "S",
                           .tax_mora = 1.0};

std::vector<RecordSpec> interest_records(int count) {
    std::vector<RecordSpec> out;
    for (int i = 1; i <= count; ++i) {
        const double value = 1000.0 + i;
        out.push_back({.fls = i, .dt_vencto = "10.01.1995", .vlr_vencto = value, .coef_vc = 100.0, .coef_pg = 150.0,
                       .vlr_corr = value * 1.5, .meses_comp = 10, .jrs_comp = 5.0, .vlr_comp = 12.34,
                       .meses_mora = 10, .jrs_mora = 10.0, .vlr_mora = 5.67});
    }
    return out;
}

// Record lines of the summary print: 10,00 corrected to 15,00, with every charge, a
// history and interest starts of their own when `wide`.
std::vector<RecordSpec> summary_records(int count, bool wide) {
    std::vector<RecordSpec> out;
    for (int i = 1; i <= count; ++i) {
        RecordSpec r{.planilha = "0002-26", .fls = i, .dt_vencto = "10.01.2025", .vlr_vencto = 10.0, .coef_vc = 1.0,
                     .coef_pg = 1.5, .vlr_corr = 15.0};
        if (wide) {
            r.historico = "Aluguel";
            r.ini_comp = r.ini_mora = "10.02.2025";
            r.meses_comp = r.meses_mora = 22;
            r.jrs_comp = 11.0;
            r.jrs_mora = 22.0;
            r.vlr_comp = 1.65;
            r.vlr_mora = 3.30;
            r.vlr_multa = 0.40;
            r.vlr_hono = 2.04;
        }
        out.push_back(r);
    }
    return out;
}

const HeaderSpec kWide{.planilha = "0002-26", .dev_comp = "S", .tax_comp = 0.5, .dev_mora = "S", .tax_mora = 1.0,
                       .multa_deve = "S", .multa_perc = 2.0, .hon_deve = "S", .hon_perc = 10.0};
const HeaderSpec kMoratory{.planilha = "0002-26", .dev_comp = "S", .tax_comp = 0.5, .dev_mora = "S", .tax_mora = 1.0};

// One report made for the reading, and what the reading must find in it.
struct Made {
    std::string name;             // its file name in the common folder
    int counted_pages = 0;        // the sheet count the program kept (0: not kept)
    std::vector<std::string> texts;   // in the PDF's text
    std::string sheet_label;      // the label before each sheet's number ("Folha:"), when numbered
};

class OfficeReading : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<trq::testing::TempDir>();
        made_ = std::make_unique<std::vector<Made>>();
        make_reports();
        std::vector<fs::path> files;
        for (const Made& m : *made_) files.push_back(folder_->path() / m.name);
        if (trq::testing::office_reader_installed())
            readings_ = std::make_unique<std::map<std::string, PdfReading>>(
                trq::testing::read_with_office(files, folder_->path() / "office"));
    }
    static void TearDownTestSuite() {
        readings_.reset();
        made_.reset();
        folder_.reset();
    }

    // Copies a finished report into the common folder under `name`.
    static void keep(const fs::path& report, const std::string& name, int counted, std::vector<std::string> texts,
                     std::string sheet_label = "") {
        ASSERT_TRUE(fs::exists(report)) << report;
        fs::copy_file(report, folder_->path() / name, fs::copy_options::overwrite_existing);
        made_->push_back({name, counted, std::move(texts), std::move(sheet_label)});
    }

    static void normal(const std::string& name, const std::string& li_nhas, int op41, std::string_view answers,
                       bool tables, bool interest = true, bool selic = false) {
        NormalRun r({selic ? kSelic : interest ? kInterest : kCorrection}, interest_records(116));
        if (tables) {
            index_tables(r.f);
            PESQIND(r.f.prg);
        }
        r.f.pub.LI_NHAS = li_nhas;
        r.f.pub.OP41 = op41;
        r.run("0001-26", answers);
        ASSERT_EQ(r.f.pub.SAI2, "N") << name;
        std::vector<std::string> texts{"TOTAL", "184.179,00"};
        if (interest) texts.insert(texts.end(), {"186.268,16", "1.431,44", "657,72"});
        if (tables) texts.push_back("11/2026");
        if (selic) texts.push_back("TABELA SELIC");
        keep(r.path(), name, op41 == 3 ? r.f.pub.MFOLHA : 0, texts, op41 == 3 ? "Folha:" : "");
    }

    // 60 records of Cr$ 1.000.000,00 due 15.07.1993 corrected by the IPCA to 15.09.1993,
    // CR$ 1.738,05 each (x 3.895,5212 / 2.241.313,1061, python3 decimal), 104.283,00 in
    // all, with their coefficients of seven integer places and the IPCA table appended,
    // whose wider index column moves the columns after it.
    static void normal_ipca_1993(const std::string& name, const std::string& li_nhas) {
        std::vector<RecordSpec> records;
        for (int i = 1; i <= 60; ++i)
            records.push_back({.fls = i, .dt_vencto = "15.07.1993", .simb_vc = "Cr$", .simb_pg = "CR$",
                               .vlr_vencto = 1000000.0, .dt_atualiz = "15.09.1993", .coef_vc = 2241313.1061,
                               .coef_pg = 3895.5212, .vlr_corr = 1738.05});
        NormalRun r({{.data2 = "15.09.1993", .indice = "IPCA", .indc = "5", .simb_pg = "CR$"}}, records);
        open_index_tables(r.f, "INDICE5", "MENS_IPCA",
                          {{platform::Month(1993, 7), 2241313.1061, 30.72},
                           {platform::Month(1993, 8), 2929.8445, 32.96},
                           {platform::Month(1993, 9), 3895.5212, 35.69}});
        PESQIND(r.f.prg);
        r.f.pub.LI_NHAS = li_nhas;
        r.f.pub.OP41 = 3;
        r.run("0001-26", "SS");
        ASSERT_EQ(r.f.pub.SAI2, "N") << name;
        keep(r.path(), name, r.f.pub.MFOLHA,
             {"Coef.1 de 07.1993: 2241313,1061", "Coef.2 de 09.1993: 3895,5212", "104.283,00",
              "07/1993 2.241.313,10610000 30,7200 IPCA 0,00173805 Cr$", "09/1993 3.895,52120000 35,6900"},
             "Folha:");
    }

    static void summary(const std::string& name, const HeaderSpec& h, int records, bool wide, int op41,
                        const std::string& li_nhas_after, std::vector<std::string> texts) {
        SummaryRun run;
        run.print(h, summary_records(records, wide), op41, {platform::Event::character('n')});
        ASSERT_EQ(run.f.pub.SAI2, "N") << name;
        EXPECT_EQ(run.f.pub.LI_NHAS, li_nhas_after) << name;
        keep(run.report(), name, 0, std::move(texts));
    }

    static void make_reports() {
        normal("normal_a4.rtf", "74", 3, "SN", false);
        normal("normal_a4_correcao.rtf", "74", 3, "SN", false, false);
        normal("normal_carta_correcao.rtf", "68", 3, "SN", false, false);
        normal("normal_carta.rtf", "68", 3, "SN", false);
        normal("normal_a4_sem_quebras.rtf", "74", 2, "SN", false);
        normal("normal_a4_tabela.rtf", "74", 3, "SS", true);
        normal("normal_carta_tabela.rtf", "68", 3, "SS", true);
        normal("normal_a4_selic.rtf", "74", 3, "SS", true, true, true);
        normal_ipca_1993("normal_ipca_1993_a4.rtf", "74");
        normal_ipca_1993("normal_ipca_1993_carta.rtf", "68");
        // 300 records of 15,00: 4.500,00 corrected, the sub-totals of the charges on top.
        summary("resumida_a4.rtf", {.planilha = "0002-26"}, 300, false, 2, "80", {"TOTAIS", "3.000,00", "4.500,00"});
        summary("resumida_carta.rtf", {.planilha = "0002-26"}, 300, false, 1, "81", {"TOTAIS", "4.500,00"});
        // Both interests: landscape at 8 points; everything, with histories and starts: 6 (A4), 5 (Letter).
        summary("resumida_paisagem_a4.rtf", kMoratory, 300, false, 2, "26", {"TOTAIS", "4.500,00"});
        summary("resumida_paisagem_a4_larga.rtf", kWide, 300, true, 2, "26",
                {"TOTAIS", "4.500,00", "495,00", "990,00", "120,00", "612,00", "6.717,00"});
        summary("resumida_paisagem_carta_larga.rtf", kWide, 300, true, 1, "27", {"TOTAIS", "6.717,00"});
        summary_with_tables();
        all_worksheets();
    }

    // The summary with the index and Selic tables appended: 1995 to 2026 after the totals.
    static void summary_with_tables() {
        SummaryRun run;
        index_tables(run.f);
        PESQIND(run.f.prg);
        auto records = summary_records(100, false);
        for (auto& r : records) r.dt_vencto = "10.01.1995";
        run.print({.planilha = "0002-26", .indice = "IGP-DI", .indc = "2", .dev_mora = "E"}, records, 2,
                  {platform::Event::character('s')});
        ASSERT_EQ(run.f.pub.SAI2, "N");
        ASSERT_EQ(run.f.pub.MRESP2, "S");
        keep(run.report(), "resumida_tabela.rtf", 0, {"TOTAIS", "1.500,00", "01/1995", "11/2026", "TAXA SELIC"});
    }

    // Seven worksheets: three blocks a sheet, the grand totals on the third.
    static void all_worksheets() {
        trq::testing::ProgramFixture f;
        fs::create_directory(f.dir / "temp");
        std::vector<HeaderSpec> headers;
        for (int i = 1; i <= 7; ++i) {
            HeaderSpec h;
            h.planilha = "000" + std::to_string(i) + "-26";
            h.registros = i;
            h.tot_corr = 1000.0 * i + 0.25;
            h.tot_mora = 10.5;
            headers.push_back(h);
        }
        open_worksheet_tables(f, headers, {});
        f.pub.DEN_ASS = "Assinante";
        f.pub.ASSINANTE = R"(Escrit\'f3rio Modelo)";
        f.pub.TIPO = "G";
        GERALD(f.prg);
        // 28.000 + 7 x 0,25 = 28.001,75 corrected; 73,50 of interest; 28.075,25 in all.
        keep(f.dir / "temp" / "res-0001.rtf", "todas.rtf", f.pub.MFOLHA, {"SOMA DE TODAS AS PLANILHAS", "28.001,75", "73,50", "28.075,25"},
             "Folha:");
    }

    static std::unique_ptr<trq::testing::TempDir> folder_;
    static std::unique_ptr<std::vector<Made>> made_;
    static std::unique_ptr<std::map<std::string, PdfReading>> readings_;
};

std::unique_ptr<trq::testing::TempDir> OfficeReading::folder_;
std::unique_ptr<std::vector<Made>> OfficeReading::made_;
std::unique_ptr<std::map<std::string, PdfReading>> OfficeReading::readings_;

TEST_F(OfficeReading, TheReaderIsInstalled) {
    ASSERT_TRUE(trq::testing::office_reader_installed()) << "tools/install-deps.sh installs libreoffice-writer-nogui "
                                                            "and poppler-utils";
}

TEST_F(OfficeReading, EveryReportClosesItsGroupsWithItsLastByte) {
    for (const Made& m : *made_) {
        const std::string bytes = trq::testing::read_file(folder_->path() / m.name);
        const auto depth = trq::testing::rtf_group_depth(bytes);
        EXPECT_EQ(depth.end, 0) << m.name;
        EXPECT_EQ(depth.closed_at, bytes.size() - 1) << m.name;
    }
}

TEST_F(OfficeReading, ThePagesLaidOutAreThePagesTheReportCounts) {
    ASSERT_TRUE(readings_);
    for (const Made& m : *made_) {
        SCOPED_TRACE(m.name);
        const PdfReading& r = readings_->at(m.name);
        ASSERT_GT(r.pages, 0) << r.log;
        const std::string bytes = trq::testing::read_file(folder_->path() / m.name);
        const int asked = trq::testing::rtf_pages(bytes);
        if (m.name.find("sem_quebras") == std::string::npos) {
            EXPECT_GT(asked, 1) << "each report here runs over several pages";
            EXPECT_EQ(r.pages, asked);
        }
        if (m.counted_pages > 0) {
            EXPECT_EQ(r.pages, m.counted_pages);
        }
        // The sheet number each page shows is the page's own.
        ASSERT_EQ(static_cast<int>(r.page_text.size()), r.pages);
        int numbered = 0;
        if (!m.sheet_label.empty()) {
            for (int page = 1; page <= r.pages; ++page) {
                const std::string& text = r.page_text[static_cast<std::size_t>(page - 1)];
                const auto at = text.find(m.sheet_label);
                if (at == std::string::npos) continue;   // an appendix page without a number
                ++numbered;
                EXPECT_EQ(text.substr(at, m.sheet_label.size() + 1 + std::to_string(page).size()),
                          m.sheet_label + " " + std::to_string(page))
                    << "page " << page;
            }
            EXPECT_GE(numbered * 2, r.pages) << "most pages carry their sheet number";
        }
        // The page header's fields: "FL.<n>/<pages>", the footer without stale results.
        if (!r.page_text.empty()) {
            EXPECT_NE(r.page_text.back().find("FL." + std::to_string(r.pages) + "/" + std::to_string(r.pages)),
                      std::string::npos)
                << r.page_text.back();
            EXPECT_EQ(r.text.find("Assinante: Escritório Modelo 1"), std::string::npos);
            EXPECT_NE(r.text.find("Assinante: Escritório Modelo"), std::string::npos);
        }
    }
}

TEST_F(OfficeReading, TheTextHoldsTheTotals) {
    ASSERT_TRUE(readings_);
    for (const Made& m : *made_) {
        const PdfReading& r = readings_->at(m.name);
        for (const std::string& t : m.texts) {
            EXPECT_NE(r.text.find(t), std::string::npos) << m.name << ": " << t;
        }
    }
}

}  // namespace
}  // namespace trq::reports::testing
