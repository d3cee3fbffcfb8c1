// The calculators' RTF reports read by a word processor (LibreOffice, headless): the
// pages laid out are the pages the reports ask for ("\page" words, the ledgers' sheet
// numbers each on its own page), the results are in the text, the groups close with the
// file and no byte is left unescaped. Expected figures from expected.py and python3
// decimal: Price 10.000,00 at 1 % paying 300,00 owes 222,73 after 40 months; paying
// 143,47 over 120 months it owes 0,22; SAC 12.000,00 at 1 % over 120 months pays
// 220,00 first, 101,00 last, 19.260,00 in all; the savings of 1.000,00 and 100,00 a
// month raised by 1 %, earning 0,5 %, reach 31.405,36 in 120 months.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc_fixture.h"
#include "calculators/calculators.h"
#include "support/office_reader.h"
#include "support/temp_dir.h"

namespace trq {
namespace {

using testing::CalcProgram;

struct Report {
    const char* name;        // under the common folder
    const char* written;     // as the calculator names it
    std::string li_nhas;
    std::function<void(CalcProgram&)> run;
    int counted;             // see OfficeCase
    std::vector<std::string> texts;
    std::string sheet_label;
};

void fields(CalcProgram& f, std::initializer_list<const char*> values) {
    for (const char* v : values) f.field(v);
}

void price_ledger(CalcProgram& f, const char* query) {
    testing::write_file(f.dir / "temp" / "PRICE.CFG", query);
    f.inner.type("31012024");
    f.ch('i');
    PRICE_CC(f.prg);
}

void sac_ledger(CalcProgram& f, std::initializer_list<const char*> values) {
    f.inner.type("01012025");
    fields(f, values);
    f.ch('i');
    SAC_CC(f.prg);
}

TEST(CalculatorsOffice, EveryReportAsTheWordProcessorLaysItOut) {
    const Report reports[] = {
        {"price.rtf", "jrsA0001.rtf", "74",
         [](CalcProgram& f) {
             fields(f, {"1000", "", "12", "", "1066,20!"});
             f.ch('i');
             PRICE_CL(f.prg);
         },
         0, {"Tabela Price", "1.000,00", "88,85", "1.066,20", "1,0002100%"}, ""},
        {"price_40_a4.rtf", "jrsB0001.rtf", "74",
         [](CalcProgram& f) { price_ledger(f, "    10000.00      300.00          40   1.0000000\x1A"); }, 2,
         {"CONTA-CORRENTE DE JUROS", "10.100,00", "9.800,00", "40/ 40", "222,73"}, "Folha"},
        {"price_40_carta.rtf", "jrsB0001.rtf", "68",
         [](CalcProgram& f) { price_ledger(f, "    10000.00      300.00          40   1.0000000\x1A"); }, 2,
         {"40/ 40", "222,73"}, "Folha"},
        {"price_120_a4.rtf", "jrsB0001.rtf", "74",
         [](CalcProgram& f) { price_ledger(f, "    10000.00      143.47         120   1.0000000\x1A"); }, 0,
         {"120/120", "0,22"}, "Folha"},
        {"price_120_carta.rtf", "jrsB0001.rtf", "68",
         [](CalcProgram& f) { price_ledger(f, "    10000.00      143.47         120   1.0000000\x1A"); }, 0,
         {"120/120", "0,22"}, "Folha"},
        {"sac.rtf", "jrsC0001.rtf", "74",
         [](CalcProgram& f) {
             fields(f, {"1000", "1", "10"});
             f.ch('i');
             SAC_CL(f.prg);
         },
         0, {"110,00", "101,00", "1.055,00"}, ""},
        {"sac_10.rtf", "jrsD0001.rtf", "74", [](CalcProgram& f) { sac_ledger(f, {"1000", "1", "10"}); }, 1,
         {"110,00", "101,00", "1.055,00", "10/ 10"}, "Folha"},
        {"sac_120_a4.rtf", "jrsD0001.rtf", "74", [](CalcProgram& f) { sac_ledger(f, {"12000", "1", "120!"}); }, 0,
         {"220,00", "101,00", "19.260,00", "120/120"}, "Folha"},
        {"sac_120_carta.rtf", "jrsD0001.rtf", "68", [](CalcProgram& f) { sac_ledger(f, {"12000", "1", "120!"}); }, 0,
         {"19.260,00", "120/120"}, "Folha"},
        {"deposito.rtf", "jrsF0001.rtf", "74",
         [](CalcProgram& f) {
             fields(f, {"", "1", "1000", "1126,83!"});
             f.ch('i');
             CAP_FUT(f.prg);
         },
         0, {"1.000,00", "1.126,83"}, ""},
        {"mensal.rtf", "jrsM0001.rtf", "74",
         [](CalcProgram& f) {
             fields(f, {"12", "", "100", "1280,93!"});
             f.ch('i');
             CAP_MEN(f.prg);
         },
         0, {"100,00", "1.280,93"}, ""},
        {"simulacao.rtf", "jrsY0001.rtf", "74",
         [](CalcProgram& f) {
             fields(f, {"12", "1000", "100", "0,5", "1"});
             f.ch('i');
             f.inner.type("31012024");
             CAP_MEN2(f.prg);
         },
         0, {"31.01.2025", "2.264,97", "11,32", "10,05"}, ""},
        // Ten years: the statement has no breaks, the reader lays its pages out.
        {"simulacao_120.rtf", "jrsY0001.rtf", "74",
         [](CalcProgram& f) {
             fields(f, {"120!", "1000", "100", "0,5", "1"});
             f.ch('i');
             f.inner.type("31012024");
             CAP_MEN2(f.prg);
         },
         -1, {"31.12.2033", "31.01.2034", "31.405,36"}, ""},
    };
    trq::testing::TempDir out;
    std::vector<trq::testing::OfficeCase> cases;
    for (const Report& r : reports) {
        SCOPED_TRACE(r.name);
        CalcProgram f;
        f.pub.LI_NHAS = r.li_nhas;
        r.run(f);
        ASSERT_TRUE(f.exists(r.written));
        std::filesystem::copy_file(f.dir / "temp" / r.written, out.path() / r.name);
        cases.push_back({out.path() / r.name, r.counted, r.texts, r.sheet_label});
    }
    trq::testing::check_office_reading(cases, out.path() / "office");
}

}  // namespace
}  // namespace trq
