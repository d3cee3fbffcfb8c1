// The current-account print on the memory console: the options dialog with its answers
// and corrections, Esc at every question, the report file read back by its columns and
// by pandoc, and the run log byte by byte.
#include <gtest/gtest.h>

#include <regex>

#include "account/dialog.h"
#include "account_rig.h"
#include "support/temp_dir.h"

namespace trq::account {
namespace {

using namespace testing;

HeaderSpec ipca_header() {
    HeaderSpec h;
    h.planilha = "0001-26";
    h.indice = "IPCA";
    h.indc = "5";
    h.dev_comp = "S", h.esp_comp = "S", h.tax_comp = 1.0;
    return h;
}

RecordSpec record(const char* due, double value, int fls = 1) {
    RecordSpec r;
    r.fls = fls;
    r.dt_vencto = due;
    r.vlr_vencto = value;
    return r;
}

// Enter on the eleven questions of a worksheet with compensatory interest only.
constexpr int kEnters = 11;

std::string pandoc(const std::filesystem::path& p) {
    return trq::testing::run_command("pandoc -f rtf -t plain --wrap=none '" + p.string() + "' 2>&1; echo EXIT=$?");
}

// ledger_expected.py: 1 000,00 due 15.01.2024, IPCA 0,50 % every month, compensatory 1 %
// simple and pending, up to today 21.12.2026: correction 191,87, interest 385,64.
TEST(AccountPrint, EnterEverywherePrintsTheStoredConditionsUpToToday) {
    AccountRig r(ipca_header(), {record("15.01.2024", 1000.0)});
    r.enter(kEnters);
    r.run();
    EXPECT_EQ(r.f.pub.S, 0);
    EXPECT_EQ(r.f.pub.SAI2, "N");
    // The summary of the answers.
    EXPECT_TRUE(r.screen_row(3).starts_with("  Correção Monet.. (S/N): S")) << r.screen_row(3);
    EXPECT_NE(r.screen_row(4).find("S Taxa de Juros:  1,0000%"), std::string::npos) << r.screen_row(4);
    EXPECT_NE(r.screen_row(4).find("Início: 15.01.2024"), std::string::npos) << r.screen_row(4);
    EXPECT_NE(r.screen_row(9).find("21.12.2026"), std::string::npos) << r.screen_row(9);
    // The run log: 71 bytes and the end-of-file byte.
    EXPECT_EQ(AccountRig::bytes(r.log()),
              std::string("SS  1.0000S15.01.2024N  0.0000S15.01.2024NSN  0.00PN  0.00S21.12.2026 N") + '\x1A');
    // TOTAL and the summary.
    const auto total = r.rows_starting("TOTAL");
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(col(total[0], 37, 4), "  R$");
    EXPECT_EQ(col(total[0], 52, 18), "          1.577,51");
    EXPECT_EQ(col(total[0], 80, 4), "\\par");
    const auto sum = r.rows_starting("Total.....");
    ASSERT_EQ(sum.size(), 1u);
    EXPECT_EQ(col(sum[0], 48, 22), "              1.577,51");
    EXPECT_EQ(col(r.rows_starting("Soma Correcao")[0], 48, 22), "                191,87");
    EXPECT_EQ(col(r.rows_starting("Soma Juros Compensatorios")[0], 48, 22), "                385,64");
    // The events went through the event table.
    platform::Table& ev = r.f.db.area(area::DADOS);
    // The 35 day 01s from 01.02.2024 to 01.12.2026, the update date (in place of the day
    // 01 after it), the two interest starts and the record.
    EXPECT_EQ(ev.record_count(), 39u);
    ev.set_order(1);
    std::vector<std::string> order;
    for (ev.go_top(); !ev.eof(); ev.skip()) order.push_back(ev.get_text(fld::DT_VENCTO));
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "15.01.2024");
    EXPECT_EQ(order.back(), "21.12.2026");
    const std::string text = pandoc(r.report());
    EXPECT_NE(text.find("EXIT=0"), std::string::npos) << text;
    EXPECT_NE(text.find("MEMÓRIA DO CÁLCULO"), std::string::npos);
    EXPECT_NE(text.find("Juros compensatórios taxa 1,00% ao mês, a contar de 15.01.2024."), std::string::npos) << text;
    EXPECT_NE(text.find("Juros Simples não capitalizados."), std::string::npos);
    for (unsigned char c : AccountRig::bytes(r.report())) ASSERT_LT(c, 0x80);
}

// The keys before two of the questions: Enter on the introduction, the correction, the
// interest kind, its rate and start, the moratory kind and the capitalisation reach the
// fine menu; the fees and the update date after it reach the confirmation.
constexpr int kBeforeFine = 7;
constexpr int kBeforeConfirmation = 10;

// A first print of the worksheet, complete: its report and its run log.
struct EarlierPrint {
    std::string report, log;
};
EarlierPrint print_once(AccountRig& r) {
    r.enter(kEnters);
    r.run();
    EXPECT_EQ(r.f.pub.S, 0);
    EXPECT_TRUE(AccountRig::bytes(r.report()).ends_with("}}"));
    return {AccountRig::bytes(r.report()), AccountRig::bytes(r.log())};
}

// A second print left with Esc at any question (Esc on the introduction goes on): the
// first print's report and run log stay byte for byte, and nothing is left beside them.
TEST(AccountPrint, EscAtAnyQuestionKeepsTheEarlierReport) {
    for (int before = 1; before < kEnters; ++before) {
        SCOPED_TRACE(before);
        AccountRig r(ipca_header(), {record("15.01.2024", 1000.0)});
        const EarlierPrint first = print_once(r);
        r.enter(before);
        r.key(Key::Esc);
        r.run();
        EXPECT_EQ(r.f.pub.S, 1);
        EXPECT_EQ(AccountRig::bytes(r.report()), first.report);
        EXPECT_EQ(AccountRig::bytes(r.log()), first.log);
        EXPECT_TRUE(trq::testing::temporaries_in(r.report().parent_path()).empty());
        if (before == kBeforeFine) {
            // Left in the fine menu, open under its question.
            EXPECT_TRUE(r.screen_row(10).starts_with("  Multa  moratória (SNE): N│ Sim")) << r.screen_row(10);
        }
        if (before == kBeforeConfirmation) {
            EXPECT_NE(r.screen_row(17).find("Confirma a Impressão com as Opções, acima (S/N) ?"), std::string::npos)
                << r.screen_row(17);
        }
    }
}

// The same worksheet printed without correction, then with it: the second report and
// run log replace the first.
TEST(AccountPrint, ACompletedPrintReplacesTheEarlierReport) {
    AccountRig r(ipca_header(), {record("15.01.2024", 1000.0)});
    r.enter();
    r.key(platform::Event::character('N'));   // no correction
    r.enter(kEnters - 2);
    r.run();
    EXPECT_TRUE(r.rows_starting("Atualiz.").empty());
    EXPECT_EQ(AccountRig::bytes(r.log()).substr(0, 2), "NS");
    const EarlierPrint second = print_once(r);
    EXPECT_FALSE(r.rows_starting("Atualiz.").empty());
    EXPECT_EQ(second.log.substr(0, 2), "SS");
    // The same as a print of its own of the stored conditions, but for the time printed.
    AccountRig alone(ipca_header(), {record("15.01.2024", 1000.0)});
    const std::string own = print_once(alone).report;
    const auto timeless = [](std::string b) { return std::regex_replace(b, std::regex("Hora:  \\d\\d:\\d\\d:\\d\\d"), ""); };
    EXPECT_TRUE(timeless(own) == timeless(second.report)) << "the report of the second print differs";
    EXPECT_TRUE(trq::testing::temporaries_in(r.report().parent_path()).empty());
}

// temp read-only: the writable test refuses with its notice, no question is asked, and
// the first report stays as it was.
TEST(AccountPrint, AReadOnlyTempIsRefusedAndTheEarlierReportKept) {
    AccountRig r(ipca_header(), {record("15.01.2024", 1000.0)});
    const EarlierPrint first = print_once(r);
    const auto temp = r.report().parent_path();
    std::filesystem::permissions(temp, std::filesystem::perms(0555));
    r.f.pub.S = 0;
    r.run();
    std::filesystem::permissions(temp, std::filesystem::perms(0755));
    EXPECT_EQ(r.f.pub.SAI2, "S");
    EXPECT_EQ(r.f.pub.MENS, "Arquivo C0001-26.RTF em uso !  Pressione qualquer tecla ...");
    EXPECT_EQ(r.f.pub.TEXTO, " Não é possível gerar o arquivo C0001-26.RTF por estar aberto ! "_cp);
    EXPECT_EQ(AccountRig::bytes(r.report()), first.report);
    EXPECT_EQ(AccountRig::bytes(r.log()), first.log);
    EXPECT_TRUE(trq::testing::temporaries_in(temp).empty());
}

TEST(AccountPrint, NoAsksAgainWithTheAnswersGiven) {
    AccountRig r(ipca_header(), {record("15.01.2024", 1000.0)});
    r.enter();                                     // introduction
    r.key(platform::Event::character('N'));                  // no correction
    r.enter(kEnters - 3);
    r.key(platform::Event::character('N'));                  // not confirmed
    r.enter(kEnters - 1);                          // every answer again as given
    r.run();
    EXPECT_EQ(AccountRig::bytes(r.log()).substr(0, 2), "NS");
    EXPECT_TRUE(r.rows_starting("Atualiz.").empty());
}

// A worksheet stored without moratory interest printed with the mixed kind: the rate of
// 0,5 % is put in, so the interest is computed (from the due date).
TEST(AccountPrint, MixedMoratoryChosenForAWorksheetWithoutIt) {
    HeaderSpec h = ipca_header();
    h.dev_comp = "N", h.tax_comp = 0.0;
    AccountRig r(h, {record("15.12.2002", 1000.0)});
    r.enter(3);                                   // introduction, correction, compensatory
    r.key(platform::Event::character('M'));
    r.enter(6);                                   // start, capitalisation, fine, fees, date, confirm
    r.run();
    const auto rows = r.rows_starting("Juros Mora ");
    ASSERT_FALSE(rows.empty());
    EXPECT_NE(col(rows[0], 11, 10), " 0,000000%");
    EXPECT_EQ(r.rows_starting("11.01.2003  In.Mora 1,0%").size(), 1u);
    const std::string log = AccountRig::bytes(r.log());
    EXPECT_EQ(log.substr(21, 1), "M");
    EXPECT_EQ(log.substr(41, 1), "N");   // the mixed kind alone proposes "Não - Nunca"
}

// Neither interest due: no capitalisation menu; the fee base proposed as the fine base
// was chosen.
TEST(AccountPrint, WithoutInterestAndTheFeeBaseProposedFromTheFineBase) {
    HeaderSpec h = ipca_header();
    h.dev_comp = "N", h.tax_comp = 0.0;
    h.multa_deve = "S", h.multa_perc = 2.0, h.hon_deve = "S", h.hon_perc = 10.0;
    AccountRig r(h, {record("15.01.2024", 1000.0)});
    r.enter(6);                                   // introduction, correction, both interests, fine, percent
    r.key(platform::Event::character('C'));       // the fine on the corrected principal
    r.enter(5);                                   // fees, percent, fee base, update date, confirm
    r.run();
    EXPECT_FALSE(r.rec.showed("Capitalizar Juros(S/N):"));
    const std::string log = AccountRig::bytes(r.log());
    EXPECT_EQ(log.substr(43, 8), "S  2.00C");
    EXPECT_EQ(log.substr(51, 8), "S 10.00C");
    EXPECT_EQ(log.substr(41, 1), "S");          // nothing pending without interest
}

// Interest dropped on the first pass and given again, compound, on the second: the
// capitalisation is asked again (it would otherwise stay "no interest" and never be asked).
TEST(AccountPrint, CapitalisationAskedAgainWhenInterestComesBack) {
    HeaderSpec h = ipca_header();
    h.esp_comp = "C";
    AccountRig r(h, {record("15.01.2024", 1000.0)});
    r.enter(2);                                   // introduction, correction
    r.key(platform::Event::character('N'));       // no compensatory interest
    r.enter(4);                                   // moratory, fine, fees, update date, then Não:
    r.key(platform::Event::character('N'));
    r.enter();                                    // correction
    r.key(platform::Event::character('S'));       // compensatory again, its rate typed
    r.key(platform::Event::character('1'));
    r.enter(3);                                   // rate, start, moratory
    r.key(platform::Event::character('T'));       // quarterly
    r.enter(5);                                   // its start, fine, fees, update date, confirm
    r.run();
    const std::string log = AccountRig::bytes(r.log());
    EXPECT_EQ(log.substr(1, 1), "S");
    EXPECT_EQ(log.substr(41, 1), "N");
    EXPECT_NE(AccountRig::bytes(r.report()).find("Juros Simples capitalizados a cada 3 meses a contar de 01.01.2024."),
              std::string::npos);
}

TEST(AccountPrint, CodeHAsksNoCorrection) {
    HeaderSpec h = ipca_header();
    h.indc = "H";
    h.indice = "SEM CORRE";
    AccountRig r(h, {record("15.01.2024", 1000.0)});
    r.enter(kEnters - 1);
    r.run();
    EXPECT_TRUE(r.screen_row(3).starts_with("  Sem Correção Monetária: ")) << r.screen_row(3);
    EXPECT_EQ(AccountRig::bytes(r.log()).substr(0, 1), "N");
}

TEST(AccountPrint, GaussIsNotedAndArrivesSimple) {
    HeaderSpec h = ipca_header();
    h.dev_comp = "N", h.tax_comp = 0.0;
    h.dev_mora = "G", h.esp_mora = "C", h.tax_mora = 1.0;
    AccountRig r(h, {record("15.01.2024", 1000.0)});
    r.enter(kEnters);
    r.run();
    EXPECT_TRUE(r.rec.showed("de Gauss, que poderão ser calculados no modo Simples, sem Capitalização."));
    const std::string log = AccountRig::bytes(r.log());
    EXPECT_EQ(log.substr(21, 1), "S");          // moratory kind
    EXPECT_EQ(log.substr(22, 8), "  1.0000");
    EXPECT_EQ(log.substr(30, 1), "S");          // simple
    EXPECT_EQ(log.substr(41, 1), "N");          // pending, proposed for simple interest
}

struct StartCase {
    const char* name;
    const char* due;
    char mora;                                    // 'N': the compensatory start is typed
    std::vector<const char*> typed;               // the start, then its re-entries
    const char* notice;
    const char* start;                            // as the log keeps it
    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class AccountStarts : public ::testing::TestWithParam<StartCase> {};

TEST_P(AccountStarts, AreCorrectedInPlace) {
    const StartCase& c = GetParam();
    HeaderSpec h = ipca_header();
    if (c.mora == 'E') h.dev_comp = "N", h.tax_comp = 0.0, h.dev_mora = "E", h.tax_mora = 0.0;
    AccountRig r(h, {record(c.due, 1000.0)});
    r.enter(2);                                   // introduction, correction
    r.enter(c.mora == 'E' ? 2 : 2);               // compensatory menu and rate, or menu and moratory menu
    for (const char* t : c.typed) r.type(t);
    r.enter(c.mora == 'E' ? 5 : 6);
    r.run();
    EXPECT_TRUE(r.rec.showed(c.notice)) << c.notice;
    const std::string log = AccountRig::bytes(r.log());
    EXPECT_EQ(log.substr(c.mora == 'E' ? 31 : 11, 10), c.start);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AccountStarts,
    ::testing::Values(
        StartCase{"before_first_due", "15.01.2020", 'N', {"10.01.2020"}, "INI_COMP < PRIMEIRO 10.01.2020 15.01.2020",
                  "15.01.2020"},
        StartCase{"three_invalid", "15.01.2020", 'N', {"32.13.2020", "00.00.0000", "31.02.2020"},
                  "Início dos Juros Compensatórios alterado !", "15.01.2020"},
        StartCase{"second_reentry_valid", "15.01.2020", 'N', {"32.13.2020", "00.00.0000", "20.02.2020"},
                  "Data Invalida !", "20.02.2020"},
        StartCase{"selic_before_1995", "01.03.1990", 'E', {"10.05.1990"}, "Início dos Juros Moratórios alterado !",
                  "01.01.1995"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AccountPrint, AnUpdateDateAfterTodayBecomesToday) {
    AccountRig r(ipca_header(), {record("15.01.2024", 1000.0)});
    r.enter(kEnters - 2);
    r.type("22.12.2026");
    r.enter();
    r.run();
    EXPECT_TRUE(r.rec.showed("Limite de atualização alterado para 21.12.2026 !"));
    EXPECT_EQ(AccountRig::bytes(r.log()).substr(59, 10), "21.12.2026");
}

TEST(AccountPrint, QuarterlyStartMovesToDay01AndToTheMonthOfTheInterest) {
    HeaderSpec h = ipca_header();
    h.esp_comp = "C";   // compound: the capitalisation menu keeps its position
    AccountRig r(h, {record("15.03.2021", 1000.0)});
    r.enter(4);                            // introduction, correction, compensatory, rate
    r.type("20.05.2021");                  // compensatory start
    r.enter();                             // no moratory interest
    r.key(platform::Event::character('T'));          // quarterly
    r.type("15.03.2021");
    r.enter(4);
    r.run();
    EXPECT_TRUE(r.rec.showed("Pela data, acima, a primeira capitalização ocorrerá em 01.06.2021.")) << r.rec.dump("Trimestral");
    EXPECT_TRUE(r.rec.showed("(1) Data inicial da capitalização alterada para 01.03.2021"));
    EXPECT_TRUE(r.rec.showed("(5) Data inicial da capitalização alterada para 01.05.2021"));
    const std::string text = pandoc(r.report());
    EXPECT_NE(text.find("Juros Simples capitalizados a cada 3 meses a contar de 01.05.2021."), std::string::npos)
        << text;
    EXPECT_EQ(AccountRig::bytes(r.log()).substr(41, 1), "N");
}

TEST(AccountDialog, FirstCapitalisationAnnounced) {
    EXPECT_EQ(first_capitalisation("20.01.2020", 3), "01.04.2020");
    EXPECT_EQ(first_capitalisation("01.01.2020", 12), "01.01.2021");
    EXPECT_EQ(dialog_index_name("OTN/BTN/IPCr"), "OTN/BTN/IPCr + media IGP/INPC");
    EXPECT_EQ(dialog_index_name("OTN/BT/SSSS"), "OTN/BTN/IPCr + media IGP/INPC (c/IPC)");
}

TEST(AccountPrint, MissingWorksheetOrRecordsWriteNothing) {
    HeaderSpec h = ipca_header();
    {
        AccountRig r(h, {});
        r.run();
        EXPECT_EQ(r.f.pub.SAI2, "S");
        EXPECT_TRUE(r.rec.showed("Esta Planilha não contém dados específicos !"));
    }
    {
        HeaderSpec counted = h;
        counted.registros = 2;   // the header counts records the worksheet no longer has
        AccountRig r(counted, {});
        r.run();
        EXPECT_EQ(r.f.pub.SAI2, "S");
        EXPECT_TRUE(r.rec.showed("Dados da Planilha não localizados !"));
        EXPECT_EQ(r.f.db.area(area::DADOS).record_count(), 0u);
    }
    {
        AccountRig r(h, {record("15.01.2024", 1000.0)});
        r.f.pub.MPLANILHA = "0009-26";
        r.run();
        EXPECT_EQ(r.f.pub.SAI2, "S");
        EXPECT_TRUE(r.rec.showed("Planilha não localizada !"));
    }
}

}  // namespace
}  // namespace trq::account
