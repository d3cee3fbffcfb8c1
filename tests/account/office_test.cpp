// The current-account report read by a word processor (LibreOffice, headless): with
// page breaks on A4 and on Letter, each page holds the lines the report counts for it
// (the PDF has the pages its "\page" words ask for, each with its own sheet number),
// and without breaks; the totals are in the text and the groups close with the file.
#include <gtest/gtest.h>

#include "account_rig.h"
#include "support/office_reader.h"
#include "support/temp_dir.h"

namespace trq::account {
namespace {

using namespace testing;

// ledger_expected.py: 1 000,00 due 15.01.2024, IPCA 0,50 % every month, compensatory 1 %
// simple and pending, up to 21.12.2026: correction 191,87, interest 385,64, 1.577,51 in all.
// The same from 15.01.2019 with a second record of 500,00 due 10.05.2020, moratory
// interest of 1 % and, on the sum, a fine of 2 % and fees of 10 %, the interest kept
// apart as proposed: sub-total 5.769,10, fine 115,38, fees 588,45, 6.472,93 in all,
// over many more pages. The same options on one record of 90.000.000.000,00 with fees of
// 999,99 % (case "large", with the program's rounding to 15 significant digits first):
// sub-total 364.534.002.413,28, fine 7.290.680.048,27, fees 3.718.209.642.147,25,
// 4.090.034.324.608,80 in all, in the wider columns of the ledger, each row on one line.
struct PaperCase {
    const char* name;
    const char* li_nhas;
    int op41;
    bool breaks;
    bool charges = false;
    bool large = false;
};

TEST(AccountOffice, PagesTotalsAndGroupsOfEveryPaper) {
    const PaperCase papers[] = {
        {"conta_a4.rtf", "74", 3, true},
        {"conta_carta.rtf", "68", 3, true},
        {"conta_a4_sem_quebras.rtf", "74", 2, false},
        {"conta_encargos_a4.rtf", "74", 3, true, true},
        {"conta_encargos_carta.rtf", "68", 3, true, true},
        {"conta_grande_a4.rtf", "74", 3, true, true, true},
        {"conta_grande_carta.rtf", "68", 3, true, true, true},
    };
    trq::testing::TempDir out;
    std::vector<trq::testing::OfficeCase> cases;
    for (const PaperCase& c : papers) {
        SCOPED_TRACE(c.name);
        HeaderSpec h;
        h.planilha = "0001-26";
        h.indice = "IPCA";
        h.indc = "5";
        h.dev_comp = "S", h.esp_comp = "S", h.tax_comp = 1.0;
        std::vector<RecordSpec> records(1);
        records[0].fls = 1;
        records[0].dt_vencto = c.charges ? "15.01.2019" : "15.01.2024";
        records[0].vlr_vencto = 1000.0;
        if (c.charges) {
            h.dev_mora = "S", h.esp_mora = "S", h.tax_mora = 1.0;
            h.multa_deve = "S", h.multa_perc = 2.0, h.hon_deve = "S", h.hon_perc = 10.0;
            h.registros = 2;
            h.comarca = "São Paulo", h.vara = "1ª", h.autos = "{2026} \\ 0001";
            records[0].historico = "Aluguel de março";
            RecordSpec second = records[0];
            second.fls = 2;
            second.dt_vencto = "10.05.2020";
            second.vlr_vencto = 500.0;
            records.push_back(second);
        }
        if (c.large) {
            h.hon_perc = 999.99;
            h.registros = 1;
            records.pop_back();
            records[0].vlr_vencto = 90000000000.0;
        }
        AccountRig r(h, records);
        r.f.pub.LI_NHAS = c.li_nhas;
        r.f.pub.OP41 = c.op41;
        r.enter(c.charges ? 17 : 11);
        r.run();
        ASSERT_EQ(r.f.pub.SAI2, "N");
        const auto file = out.path() / c.name;
        std::filesystem::copy_file(r.report(), file);
        const int asked = trq::testing::rtf_pages(trq::testing::read_file(file));
        if (c.breaks) {
            EXPECT_GT(asked, 1) << "the ledger runs over several pages";
        } else {
            EXPECT_EQ(asked, 1);
        }
        std::vector<std::string> texts{"MEMÓRIA DO CÁLCULO", "TOTAL"};
        if (c.large)
            texts.insert(texts.end(), {"364.534.002.413,28", "7.290.680.048,27", "3.718.209.642.147,25",
                                       "4.090.034.324.608,80"});
        else if (c.charges)
            texts.insert(texts.end(), {"5.769,10", "115,38", "588,45", "6.472,93", "São Paulo", "1ª",
                                       "{2026} \\ 0001", "Aluguel de"});
        else texts.insert(texts.end(), {"1.577,51", "191,87", "385,64"});
        cases.push_back({file, c.breaks ? 0 : -1, texts, c.breaks ? "Folha:" : ""});
    }
    trq::testing::check_office_reading(cases, out.path() / "office");
}

}  // namespace
}  // namespace trq::account
