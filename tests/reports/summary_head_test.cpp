// The head of the summary print for the charge kinds and index codes: the index line with
// the index's display name, the interest lines (Gauss always simple, the 0,5 %/1,0 %
// moratory kind on the row of the line before), the fine and fee line, the charges
// remark and the update line; and the head's line count, seen in CONT2 after the print
// (head + 3 heading rows + one per record, no page break, + one per counted note: simple
// or compound interest, MC, MM). Expected rows written by hand.
#include <gtest/gtest.h>

#include "summary_support.h"

namespace trq::reports::testing {
namespace {

using platform::Event;

const std::string kIndex = R"(\pard\li1260\cf1\b\f3 CORRE\'C7\'C3O MONET\'c1RIA - \'cdNDICE \b\i0)";
const std::string kUpdatedCharged =
    R"(\b Atualizado em: 21.12.2026  Corre\'e7\'e3o e encargos at\'e9 \b\ 30.11.2026\b0\par)";

std::vector<RecordSpec> due_on(std::initializer_list<const char*> dates) {
    std::vector<RecordSpec> out;
    int fls = 0;
    for (const char* d : dates)
        out.push_back({.planilha = "0009-26", .fls = ++fls, .dt_vencto = d, .vlr_vencto = 100.0, .coef_vc = 1.0,
                       .coef_pg = 1.0, .vlr_corr = 100.0});
    return out;
}

struct HeadCase {
    const char* what;
    HeaderSpec header;
    std::vector<RecordSpec> records;
    std::string tx_selic;
    std::vector<std::string> rows;   // from the index line on
    int cont2;                       // after the print
};

HeaderSpec with(HeaderSpec h) {
    h.planilha = "0009-26";
    return h;
}

const HeadCase kCases[] = {
    // 3 + 2 parties + 2 signature and rule + index + 0,5/1,0 % line + fine + remark +
    // update + date + centring = 14; + 3 + 1 record + notes "Juros simples" and MM
    {"fine per day, fees, moratory 0,5 % / 1,0 %",
     with({.indice = "IPCA-E", .indc = "I", .dev_mora = "M", .multa_deve = "E", .multa_perc = 10.0,
           .hon_deve = "S", .hon_perc = 20.0}),
     due_on({"10.01.2025"}),
     "N",
     {kIndex + R"(IPCA-E\par)" + "\r" +
          R"(\b JUROS MORAT\'d3RIOS \b\i0SIMPLES (at\'e9 jan/2003 0,5%, ap\'f3s 1,0%). \b0\par)",
      R"(\b \b MULTA 0,33% AO DIA (M\'c1XIMO  10,00%). \b0\b HONOR\'c1RIOS: \b\  20,00% \b0 \b0\par)",
      R"(\b Encargos computados sobre o valor sem corre\'e7\'e3o. \b0\par)", kUpdatedCharged,
      R"(\pard\li1260\cf1\b\i0\f3)"},
     20},
    // (1,005^12 - 1) x 100 = 6,1678 -> 6,17; Gauss 1 % simple: 12,00. Head 13; + 3 + 2
    // records + notes "Juros compostos", MC and MM.
    {"compound compensatory, Gauss moratory, code 0 before July 1995",
     with({.indice = "INPC", .indc = "0", .dev_comp = "S", .esp_comp = "C", .tax_comp = 0.5, .dev_mora = "G",
           .esp_mora = "C", .tax_mora = 1.0}),
     due_on({"10.08.1996", "10.05.1993"}),
     "N",
     {kIndex + R"(OTN/BTN/IPCr/+m\'e9dia IGP/INPC\par)",
      R"(\b JUROS COMPENSAT\'d3RIOS \b\i0COMPOSTOS, TAXA   0,50% AO M\'caS (=6,17% ao ano) \b0\par)",
      R"(\b JUROS MORAT\'d3RIOS \b\i0= METODO DE GAUSS, TAXA   1,00% AO M\'caS (=12,00% ao ano) \b0\par)", "",
      kUpdatedCharged},
     21},
    // The fee alone is counted only with the fine "N": here the fine is "S" at 0 %, so
    // the fee line goes uncounted. The venue alone gives its short court line. Head 12.
    {"fees with a fine of 0 %, venue only",
     with({.comarca = "Santos", .indice = "IGP-M", .indc = "G", .multa_deve = "S", .hon_deve = "S",
           .hon_perc = 15.0}),
     due_on({"10.01.2025"}),
     "N",
     {kIndex + R"(IGP-M\par)", R"(\b \b HONOR\'c1RIOS: \b\  15,00% \b0 \b0\par)", kUpdatedCharged},
     16},
    {"code P after June 1995", with({.indc = "P"}), due_on({"01.07.1995"}), "N",
     {kIndex + R"(M\'e9dia IGP/INPC\par)"}, 15},
    {"code P on 30.06.1995", with({.indc = "P"}), due_on({"10.02.2000", "30.06.1995"}), "N",
     {kIndex + R"(OTN/IPC/INPC/IPCr/+m\'e9dia IGP/INPC\par)"}, 16},
    {"code C before March 1991", with({.indc = "C"}), due_on({"28.02.1991"}), "N",
     {kIndex + R"(OTN/BTN/IPCr/(IGP/INPC) (*IPC)\par)"}, 15},
    {"code C from March 1991", with({.indc = "C"}), due_on({"01.03.1991"}), "N",
     {kIndex + R"(OTN/BTN/IPCr/(IGP/INPC)\par)"}, 15},
    {"code C, dues after 2020 (the earliest starts at 01.01.2020)", with({.indc = "C"}), due_on({"10.01.2025"}),
     "N", {kIndex + R"(M\'e9dia IGP/INPC\par)"}, 15},
    {"pension index", with({.indice = "PREVIDENCIARIO", .indc = "A"}), due_on({"10.01.2025"}), "N",
     {kIndex + R"(PREVIDENCI\'c1RIO\par)"}, 15},
    {"mixed IPCA-E", with({.indice = "MISTO/IPCA-E/SELIC", .indc = "B"}), due_on({"10.01.2025"}), "N",
     {kIndex + R"(MISTO/IPCA-E\par)"}, 15},
    {"mixed Selic, simple", with({.indice = "MISTO/SELIC", .indc = "D"}), due_on({"10.01.2025"}), "S",
     {kIndex + R"(MISTO/SELIC-JUROS SIMPLES\par)"}, 15},
    {"mixed Selic, compound", with({.indice = "MISTO/SELIC", .indc = "D"}), due_on({"10.01.2025"}), "N",
     {kIndex + R"(MISTO/SELIC-JUROS COMPOSTOS\par)"}, 15},
    {"without correction named by the index", with({.indice = "SEM CORRECAO MONETARIA", .indc = "E"}),
     due_on({"10.01.2025"}), "N", {kIndex + R"(SEM CORRECAO\par)"}, 15},
};

TEST(SummaryHead, ChargeKindsAndIndexNames) {
    for (const HeadCase& c : kCases) {
        SCOPED_TRACE(c.what);
        SummaryRun run;
        run.f.pub.TX_SELIC = c.tx_selic;
        run.print(c.header, c.records, 2, {Event::character('n')});
        ASSERT_EQ(run.f.pub.SAI2, "N");
        const auto rows = run.rows();
        std::size_t at = 0;
        while (at < rows.size() && rows[at].rfind(R"(\pard\li1260\cf1\b\f3 )", 0) != 0) ++at;
        ASSERT_LT(at + c.rows.size(), rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(rows[at + i], c.rows[i]) << "row " << i;
        EXPECT_EQ(run.f.pub.CONT2, c.cont2);
        expect_readable(run);
    }
}

}  // namespace
}  // namespace trq::reports::testing
