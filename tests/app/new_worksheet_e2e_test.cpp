// A new worksheet typed into the real program on a pseudo-terminal, in a fresh
// installation directory with the delivered index table: Planilha > Nova, the number,
// the parties, the IPCA/IBGE series, a fine and fees, an update date and three records;
// then the worksheet picker (which recounts the header) and a clean exit. The tables are
// read back with python3-dbfread, and every corrected value is worked out again in Python
// (decimal) from the delivered index table, whose factors are checked against the
// published monthly variations of the series.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/clock.h"
#include "platform/text/date.h"
#include "e2e_steps.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"

namespace trq::testing {
namespace {

namespace fs = std::filesystem;
using namespace e2e;

// A condition's boxed menu open beside its label, its first item "Sim".
::testing::AssertionResult menu_on(PtySession& s, int row, std::string_view label) {
    auto open = [&] {
        const std::string r = s.row_text(row);
        return r.find(label) == 2 && r.find(" Sim ", 2 + label.size()) != std::string::npos;
    };
    if (s.wait_until(open)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waiting for the menu of \"" << label << "\"\n" << s.screen_text();
}

// "name=value" lines.
std::map<std::string, std::string> parse(const std::string& out) {
    std::map<std::string, std::string> m;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (eq != std::string::npos) m[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return m;
}

// One record as typed: the due date keys (empty: Enter on the date suggested), its real
// due date, the value keys (a value whose last decimal is typed fills the field, which
// then ends by itself), the value as stored and the history (9 characters fill it).
struct Entry {
    std::string_view date_keys, due, value_keys, value, history;
};

constexpr Entry kEntries[] = {
    {"10012025", "10.01.2025", "1000\r", "1000.00", "Parcela 1"},
    {"", "10.02.2025", "2345,67", "2345.67", "Parcela 2"},
    {"15042025", "15.04.2025", "-500\r", "-500.00", "Pagamento"},
};
// The record added to the stored worksheet through Editar > Acrescentar Registros, and
// the worksheet's four records then.
constexpr Entry kAdded = {"10052025", "10.05.2025", "750\r", "750.00", "Parcela 4"};
constexpr Entry kFourEntries[] = {kEntries[0], kEntries[1], kEntries[2], kAdded};
constexpr std::string_view kUpdate = "30.06.2025";
constexpr std::string_view kFine = "2", kFees = "10";

// The tables read back, with the expected record values worked out in Python.
std::map<std::string, std::string> read_back(const fs::path& dir, std::span<const Entry> entries = kEntries) {
    std::string cmd = std::string("/usr/bin/python3 '") + TRQ_READ_WORKSHEET + "' '" + dir.string() + "' '" +
                      TRQ_DATA_DIR + "' " + std::string(kUpdate) + " " + std::string(kFine) + " " +
                      std::string(kFees) + " INDICE5 ipca.txt";
    for (const Entry& e : entries) cmd += " " + std::string(e.due) + "=" + std::string(e.value);
    return parse(run_command(cmd + " 2>&1"));
}

// Number (Enter: the first free one), parties and court data, index E (IPCA/IBGE), no
// compensatory or moratory interest, fine 2 %, fees 10 %, the update date.
// `at` is told each screen it may look at ("number", "conditions", "update date").
using Moment = std::function<void(std::string_view)>;

void header_half(PtySession& s, const Moment& at = [](std::string_view) {}) {
    ASSERT_TRUE(shows(s, 24, " Cadastre o número da Planilha (obrigatório)... <ESC> Abandona... "));
    at("number");
    s.send("\r");
    ASSERT_TRUE(end_notice(s, " Aguarde a Seleção Automática do primeiro número disponível. "));
    ASSERT_TRUE(shows(s, 24, " Cadastre os dados solicitados (não obrigatórios); <ESC> Abandona !"));
    s.send("Fulano de Tal\rBeltrano Comercio Ltda\rCuritiba\r3a\r0012345-67.2024\r");
    ASSERT_TRUE(shows(s, "   <ENTER> = Seleciona;   <F1> = Composição do Índice em destaque;"));
    s.send("E");
    ASSERT_TRUE(shows(s, 3, "INDICE: IPCA/IBGE"));
    ASSERT_TRUE(menu_on(s, 8, "Juros Compensat..(S/N)"));
    at("conditions");
    s.send("N");
    ASSERT_TRUE(menu_on(s, 9, "Juros Moratórios(SNEMG)"));
    s.send("N");
    ASSERT_TRUE(menu_on(s, 10, "Multa  Moratória (SNE)"));
    s.send("S");
    ASSERT_TRUE(shows(s, 24, " Informe a Percentagem da Multa Moratória... Multa 0,00% = Não !"));
    s.send(std::string(kFine) + "\r");
    ASSERT_TRUE(menu_on(s, 11, "Honorários  adv. (S/N)"));
    s.send("S");
    ASSERT_TRUE(shows(s, 24, " Informe a Percentagem dos Honorários... Honorários 0,00% = Não !"));
    s.send(std::string(kFees) + "\r");
    ASSERT_TRUE(shows(s, 24, " Informe termo final da atualização... <ENTER> Confirma a data, acima..."));
    at("update date");
    s.send("30062025");
}

// A value as the screen shows it: thousands points and a decimal comma.
std::string shown(const std::string& stored) {
    const auto dot = stored.find('.');
    std::string ints = stored.substr(0, dot), out;
    const bool minus = !ints.empty() && ints[0] == '-';
    if (minus) ints.erase(0, 1);
    for (std::size_t i = 0; i < ints.size(); ++i) {
        if (i > 0 && (ints.size() - i) % 3 == 0) out += '.';
        out += ints[i];
    }
    return (minus ? "-" : "") + out + "," + stored.substr(dot + 1);
}

// One record from its number to the question whether to go on, answered by `go_on`;
// the updated total shown before the storage question is `total` (as stored), answered
// by `store` (Enter: the button highlighted, Sim). `at` is told the screens it may look
// at ("number", "due date", "confirm").
void one_record(PtySession& s, const Entry& e, const std::string& total, std::string_view go_on,
                const Moment& at = [](std::string_view) {}, std::string_view store = "\r") {
    ASSERT_TRUE(shows(s, 24, " Informe um número de Referência... <ENTER> Confirma o número sugerido..."));
    at("number");
    s.send("\r");
    ASSERT_TRUE(shows(s, 24, " Digite a Data do Vencimento do Título... <ESC> Abandona..."));
    at("due date");
    s.send(e.date_keys.empty() ? std::string_view("\r") : e.date_keys);
    ASSERT_TRUE(shows(s, 24, " Informe o valor Original do T"));
    s.send(e.value_keys);
    ASSERT_TRUE(shows(s, 24, " Informe o histórico do Título ou Dívida"));
    s.send(e.history);
    ASSERT_TRUE(shows(s, "Confirma os Dados para Gravação (S/N) ?"));
    const std::string row = s.row_text(3);
    EXPECT_NE(row.find("Valor atualizado deste Registro (com encargos)  R$"), std::string::npos) << row;
    EXPECT_NE(row.find(" " + shown(total) + " "), std::string::npos) << shown(total) << "\n" << row;
    at("confirm");
    s.send(store);
    ASSERT_TRUE(shows(s, " Continua atualizando verbas para as mesmas partes ? "));
    s.send(go_on);
}

// After the last record: the offer to show the worksheet, when the program makes it,
// answered Não; then the menu bar.
void leave_wizard(PtySession& s) {
    constexpr std::string_view view = " Deseja visualizar a Planilha cadastrada ? ";
    ASSERT_TRUE(s.wait_until([&] { return s.screen_text().find(view) != std::string::npos || at_menu_bar(s); }))
        << s.screen_text();
    if (!at_menu_bar(s)) {
        s.send("N");
        ASSERT_TRUE(back_at_menu_bar(s));
    }
}

// The worksheet picker, which recounts every header before it lists them: the list, past
// its first notice.
void past_the_recount(PtySession& s) {
    ASSERT_TRUE(end_notice(s, " Aguarde o levantamento das Planilhas ! "));
    ASSERT_TRUE(shows(s, "<ENTER> seleciona a Planilha"));
    s.send(" ");
    ASSERT_TRUE(s.wait_until([&] { return s.screen_text().find("<ENTER> seleciona a Planilha") == std::string::npos; }))
        << s.screen_text();
    ASSERT_TRUE(shows(s, 24, "Esc=Sair"));
}

// Planilha > Editar > Acrescentar Registros opens the worksheet picker.
void open_the_picker(PtySession& s) {
    ASSERT_TRUE(planilha_item(s, "B"));
    ASSERT_TRUE(shows(s, " D Acrescentar Registros "));
    s.send("D");
    past_the_recount(s);
}

// The picker's recount, then Esc: nothing is added.
void through_the_picker(PtySession& s) {
    open_the_picker(s);
    if (::testing::Test::HasFatalFailure()) return;
    s.send(keys::Esc);
    ASSERT_TRUE(end_notice(s, " Abandonando a Seleção ! "));
    ASSERT_TRUE(back_at_menu_bar(s));
}

std::string value_of(const std::map<std::string, std::string>& m, const std::string& key) {
    auto it = m.find(key);
    return it == m.end() ? "<" + key + " missing>" : it->second;
}

// Planilha > Nova: the header and the three records, each total checked against
// `expected`; the view declined, the menu bar back.
void three_records(PtySession& s, const std::map<std::string, std::string>& expected) {
    ASSERT_TRUE(planilha_item(s, "A"));
    header_half(s);
    if (::testing::Test::HasFatalFailure()) return;
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
        one_record(s, kEntries[i], value_of(expected, "exp." + std::to_string(i + 1) + ".VLR_PAGTO"),
                   i + 1 < std::size(kEntries) ? "S" : "N");
        if (::testing::Test::HasFatalFailure()) return;
    }
    leave_wizard(s);
}

// The header as the wizard stores it with the first record; `count` and `totals` differ
// between the wizard's header and the recounted one.
void check_header(const std::map<std::string, std::string>& t, const std::string& number, const std::string& today,
                  const std::string& registros, bool totals) {
    struct Case {
        std::string field, expected;
    };
    const std::vector<Case> cases = {
        {"PLANILHA", number}, {"AUTOR", "Fulano de Tal"}, {"REU", "Beltrano Comercio Ltda"},
        {"COMARCA", "Curitiba"}, {"VARA", "3a"}, {"AUTOS", "0012345-67.2024"},
        {"DATA", today}, {"INDICE", "IPCA/IBGE"}, {"INDC", "5"},
        {"DEV_COMP", "N"}, {"TAX_COMP", "0.0000"}, {"DEV_MORA", "N"}, {"TAX_MORA", "0.0000"},
        {"MULTA_DEVE", "S"}, {"MULTA_PERC", "2.00"}, {"HON_DEVE", "S"}, {"HON_PERC", "10.00"},
        {"DATA2", std::string(kUpdate)}, {"REGISTROS", registros},
    };
    EXPECT_EQ(value_of(t, "ger.count"), "1");
    for (const Case& c : cases) EXPECT_EQ(value_of(t, "ger." + c.field), c.expected) << c.field;
    for (const char* f : {"CORR", "COMP", "MORA", "MULTA", "HONO", "PAGTO"}) {
        const std::string stored = value_of(t, std::string("ger.TOT_") + f);
        if (totals)
            EXPECT_EQ(stored, value_of(t, std::string("exp.TOT_") + f)) << "TOT_" << f;
        else
            EXPECT_EQ(stored, "") << "TOT_" << f << " is left to the picker";
    }
    EXPECT_EQ(value_of(t, "ger.SIMB_PG"), totals ? "  R$" : "");
}

void check_records(const std::map<std::string, std::string>& t, const std::string& number,
                   std::span<const Entry> entries = kEntries) {
    ASSERT_EQ(value_of(t, "esp.count"), std::to_string(entries.size()));
    EXPECT_EQ(value_of(t, "esp.deleted"), "0");
    int n = 0;
    for (const Entry& e : entries) {
        const std::string at = std::to_string(++n);
        SCOPED_TRACE("record " + at);
        struct Case {
            std::string field, expected;
        };
        const std::vector<Case> typed = {
            {"PLANILHA", number}, {"FLS", at}, {"DT_VENCTO", std::string(e.due)}, {"SIMB_VC", "  R$"},
            {"VLR_VENCTO", std::string(e.value)}, {"INI_COMP", std::string(e.due)}, {"INI_MORA", std::string(e.due)},
            {"HISTORICO", std::string(e.history)}, {"SIMB_PG", "  R$"}, {"MESES_COMP", "0"},
            {"JRS_COMP", "0.0000"}, {"VLR_COMP", "0.00"}, {"MESES_MORA", "0"}, {"JRS_MORA", "0.0000"},
            {"VLR_MORA", "0.00"},
        };
        for (const Case& c : typed) EXPECT_EQ(value_of(t, "esp." + at + "." + c.field), c.expected) << c.field;
        for (const char* f :
             {"DT_ATUALIZ", "MESES_ATRA", "COEF_VC", "COEF_PG", "VLR_CORR", "VLR_MULTA", "VLR_HONO", "VLR_PAGTO"})
            EXPECT_EQ(value_of(t, "esp." + at + "." + f), value_of(t, "exp." + at + "." + f)) << f;
        EXPECT_EQ(value_of(t, "chk." + at + ".series"), "ok");
    }
}

TEST(NewWorksheetEndToEnd, ThreeRecordsTypedAreStoredCorrectedByTheDeliveredTable) {
    TempDir d;
    const fs::path dir = install(d);
    platform::SystemClock clock;
    const std::string today = clock.today().text();
    const std::string number = "0001-" + today.substr(8, 2);
    const auto expected = read_back(dir);   // no worksheet tables yet: what the records must hold
    ASSERT_EQ(expected.count("ger.count"), 0u);
    PtySession s(program_in(dir));
    first_start(s);
    if (HasFatalFailure()) return;
    three_records(s, expected);
    if (HasFatalFailure()) return;

    {
        // Each record is committed as it is saved: the tables as another reader sees
        // them while the program runs, the header as the wizard wrote it.
        SCOPED_TRACE("after the wizard");
        const auto t = read_back(dir);
        check_header(t, number, today, "1", false);
        check_records(t, number);
    }

    through_the_picker(s);
    if (HasFatalFailure()) return;
    leave_program(s);
    if (HasFatalFailure()) return;

    SCOPED_TRACE("after the picker and the exit");
    const auto t = read_back(dir);
    check_header(t, number, today, "3", true);
    check_records(t, number);
}

// The texts of the wizard's screens on the way to the first record, which is then
// given the value 0 (the record starts again) and abandoned: nothing is stored. The
// explanation panels, the row-22 hint, the general conditions' title and the accented
// value messages as the terminal shows them.
TEST(NewWorksheetEndToEnd, WizardScreensShowTheirTexts) {
    struct Case {
        std::string_view moment;
        int row;   // -1: anywhere on the screen
        std::string_view text;
    };
    const Case cases[] = {
        {"number", -1, "   Cadastre o número da Planilha:"},
        {"number", -1, "   <ENTER> Seleciona o primeiro número disponível !"},
        {"conditions", 0, "Planilha: 0001-"},
        {"conditions", 0, " Condições Gerais"},
        {"update date", -1, " Informe o termo final da atualização:"},
        {"record number", -1, "   Pressione <Enter> para efetuar os lançamentos separadamente, um a um;"},
        {"record number", 22, "<Shift>+F2 = Perc.Salário;  <Shift>+F3 = Vlr.Fixo;  <Shift>+F4 = Vlr.Diário;"},
        {"due date", -1, " Cadastre a data de vencimento da obrigação:"},
        {"value", 24, " Informe o valor Original do Título ou Dívida"},
        {"value", -1, " Cadastre o valor devido na data do vencimento da obrigação:"},
        {"value 0", -1, " Valor 0,00.  Retornando ao início deste Registro ! "},
    };
    // The screen is received in pieces: a text is given a moment to arrive.
    auto check = [&](PtySession& s, std::string_view moment) {
        for (const Case& c : cases) {
            if (c.moment != moment) continue;
            const bool there = s.wait_until(
                [&] {
                    return (c.row < 0 ? s.screen_text() : s.row_text(c.row)).find(c.text) != std::string::npos;
                },
                std::chrono::milliseconds(500));
            EXPECT_TRUE(there) << moment << ": \"" << c.text << "\"\n" << s.screen_text();
        }
    };

    TempDir d;
    const fs::path dir = install(d);
    PtySession s(program_in(dir));
    first_start(s);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(planilha_item(s, "A"));
    header_half(s, [&](std::string_view m) { check(s, m); });
    if (HasFatalFailure()) return;

    ASSERT_TRUE(shows(s, 24, " Informe um número de Referência... <ENTER> Confirma o número sugerido..."));
    check(s, "record number");
    s.send("\r");
    ASSERT_TRUE(shows(s, 24, " Digite a Data do Vencimento do Título... <ESC> Abandona..."));
    check(s, "due date");
    s.send("10012025");
    ASSERT_TRUE(shows(s, 24, " Informe o valor Original do T"));
    check(s, "value");
    s.send("0\r");
    ASSERT_TRUE(shows(s, "Retornando ao in"));
    check(s, "value 0");
    s.send(" ");
    ASSERT_TRUE(shows(s, 24, " Informe um número de Referência... <ENTER> Confirma o número sugerido..."));
    s.send(keys::Esc);
    ASSERT_TRUE(back_at_menu_bar(s));
    leave_program(s);
    if (HasFatalFailure()) return;
    const auto t = read_back(dir);
    EXPECT_EQ(value_of(t, "ger.count"), "0") << "a worksheet without a saved record leaves nothing";
    EXPECT_EQ(value_of(t, "esp.count"), "0");
}

// Right-aligned in `width` columns.
std::string right(std::string_view text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

// A record's row on the wizard's grid: number, due date, currency, value, the starts of
// the two interests ("----------": not due on this worksheet) and the history.
std::string grid_row(int number, const Entry& e) {
    return " " + right(std::to_string(number), 5) + "  " + std::string(e.due) + "    R$  " +
           right(shown(std::string(e.value)), 18) + "  ----------  ----------  " + std::string(e.history);
}

std::string trimmed_row(const PtySession& s, int row) {
    std::string r = s.row_text(row);
    r.erase(r.find_last_not_of(' ') + 1);
    return r;
}

// Waits for a row to read `text` (trailing blanks aside): the screen is received in
// pieces, a row below the one waited for may still be on its way.
::testing::AssertionResult row_reads(PtySession& s, int row, const std::string& text) {
    if (s.wait_until([&] { return trimmed_row(s, row) == text; })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row " << row << " is not\n\"" << text << "\"\n" << s.screen_text();
}

// The stored worksheet as the wizard shows it before more records: the identification
// and the general conditions (checked while the stored records are still being drawn,
// since the record entry clears those rows), then the three records on the grid.
void shows_the_stored_worksheet(PtySession& s, const std::string& number) {
    ASSERT_TRUE(row_reads(s, 15, grid_row(1, kEntries[0])));
    struct Case {
        int row;
        std::string text;
    };
    const Case cases[] = {
        {3, number},
        {3, "Fulano de Tal"},
        {4, "Beltrano Comercio Ltda"},
        {5, "Curitiba"},
        {5, "3a"},
        {5, "0012345-67.2024"},
        {7, "CONDIÇÕES GERAIS - INDICE: IPCA/IBGE"},
        {8, "Juros Compensat..(S/N) N"},
        {9, "Juros Moratórios(SNEMG)N"},
        {10, "Multa  moratória (S/N) S  Percentagem:    2,00%"},
        {11, "Honorários  adv. (S/N) S  Percentagem:   10,00%"},
        {11, "Atualizar até: " + std::string(kUpdate)},
    };
    for (const Case& c : cases)
        EXPECT_NE(s.row_text(c.row).find(c.text), std::string::npos) << "row " << c.row << ": " << c.text << "\n"
                                                                    << s.screen_text();
}

// Planilha > Editar > Acrescentar Registros on the worksheet typed before: the picker
// (its recount shows the three records), the stored worksheet shown, a fourth record on
// the suggested number 4 stored by the key `store`, the view declined. The header stays
// as the picker left it until the picker recounts again: REGISTROS 4 and the totals of
// the four records.
void add_a_record(std::string_view store) {
    using ::testing::Test;
    TempDir d;
    const fs::path dir = install(d);
    platform::SystemClock clock;
    const std::string today = clock.today().text();
    const std::string number = "0001-" + today.substr(8, 2);
    const auto expected = read_back(dir, kFourEntries);
    PtySession s(program_in(dir));
    first_start(s);
    if (Test::HasFatalFailure()) return;
    three_records(s, expected);
    if (Test::HasFatalFailure()) return;

    open_the_picker(s);
    if (Test::HasFatalFailure()) return;
    const std::string listed = " " + number + "  Fulano de Tal" + std::string(11, '.') + "  Beltrano Comercio Ltda.." +
                               "  IPCA/IBGE..    3";
    EXPECT_EQ(s.row_text(3).substr(0, listed.size()), listed) << s.screen_text();
    s.send("\r");
    shows_the_stored_worksheet(s, number);
    if (Test::HasFatalFailure()) return;

    auto at = [&](std::string_view moment) {
        if (moment == "number") {
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(row_reads(s, 15 + i, grid_row(i + 1, kEntries[i])));
            EXPECT_TRUE(s.wait_until([&] { return s.row_text(18).substr(0, 6) == "     4"; }))
                << "the last number plus 1\n" << s.screen_text();
            EXPECT_TRUE(s.wait_for_screen(" <Enter> confirma o número automático sequencial sugerido.")) << s.screen_text();
            EXPECT_EQ(s.screen_text().find(" As Condições Específicas (DADOS DO TÍTULO) podem ser editadas"),
                      std::string::npos)
                << "the later-editing lines are for a new worksheet\n" << s.screen_text();
        } else if (moment == "due date") {
            // The last record's due date, 15.04.2025, one month on.
            EXPECT_TRUE(s.wait_until([&] { return s.row_text(18).substr(8, 10) == "15.05.2025"; })) << s.screen_text();
        } else if (moment == "confirm") {
            EXPECT_TRUE(row_reads(s, 18, grid_row(4, kAdded)));
        }
    };
    one_record(s, kAdded, value_of(expected, "exp.4.VLR_PAGTO"), "N", at, store);
    if (Test::HasFatalFailure()) return;
    leave_wizard(s);
    if (Test::HasFatalFailure()) return;

    {
        // The record is committed and the header left alone: one header, still as the
        // first recount wrote it.
        SCOPED_TRACE("after the wizard");
        check_header(read_back(dir), number, today, "3", true);
        check_records(read_back(dir, kFourEntries), number, kFourEntries);
    }

    through_the_picker(s);
    if (Test::HasFatalFailure()) return;
    leave_program(s);
    if (Test::HasFatalFailure()) return;

    SCOPED_TRACE("after the picker and the exit");
    const auto t = read_back(dir, kFourEntries);
    check_header(t, number, today, "4", true);
    check_records(t, number, kFourEntries);
}

// S chooses Sim whichever button is highlighted.
TEST(NewWorksheetEndToEnd, RecordAddedToTheStoredWorksheet) { add_a_record("S"); }

// Enter on the storage question saves the record, although the last yes/no answer (the
// Não to the view offer after the first three records) was Não: the question starts on Sim.
TEST(NewWorksheetEndToEnd, EnterOnTheStorageQuestionStoresTheAddedRecord) { add_a_record("\r"); }

// One record, then Sim to the view: the summary print written into temp/B<number>.RTF
// and handed to the application associated with it, here a stand-in xdg-open found
// first on PATH that notes what it was given.
TEST(NewWorksheetEndToEnd, ViewWritesTheSummaryAndOpensIt) {
    TempDir d;
    const fs::path dir = install(d);
    platform::SystemClock clock;
    const std::string number = "0001-" + clock.today().text().substr(8, 2);
    const fs::path bin = d.path() / "bin", note = d.path() / "opened";
    const PtySession::Options o = with_opener(program_in(dir), bin, note);
    const auto expected = read_back(dir, std::span(kEntries).first(1));
    PtySession s(o);
    first_start(s);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(planilha_item(s, "A"));
    header_half(s);
    if (HasFatalFailure()) return;
    one_record(s, kEntries[0], value_of(expected, "exp.1.VLR_PAGTO"), "N");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(shows(s, " Deseja visualizar a Planilha cadastrada ? "));
    s.send("\r");   // Sim
    ASSERT_TRUE(end_notice(s, " Aguarde: Abrindo "));
    ASSERT_TRUE(s.wait_until([&] { return at_menu_bar(s) && fs::exists(note); })) << s.screen_text();

    const fs::path rtf = dir / "temp" / ("B" + number + ".RTF");
    ASSERT_TRUE(fs::exists(rtf)) << rtf;
    const std::string text = read_file(rtf);
    EXPECT_TRUE(text.starts_with("{\\rtf")) << text.substr(0, 40);
    EXPECT_TRUE(text.ends_with("}}")) << text.substr(text.size() > 40 ? text.size() - 40 : 0);
    EXPECT_NE(text.find(number), std::string::npos);
    const std::string opened = read_file(note);
    EXPECT_TRUE(fs::exists(opened) && fs::equivalent(opened, rtf)) << opened;
    leave_program(s);
}


// The three records typed, then Planilha > Impressão > C Especial > A4 c/quebra on that
// worksheet: the options dialog answered with the stored conditions and a typed update
// date. The picker the print starts with recounts the header first, as it does for every
// print. The report read with pandoc gives the TOTAL and the summary that the ledger's
// rules give over the delivered index table (worked out in Python); the run log holds
// the options byte by byte; the worksheet tables are as they were before the print.
TEST(NewWorksheetEndToEnd, CurrentAccountPrintOfTheStoredWorksheet) {
    TempDir d;
    const fs::path dir = install(d);
    platform::SystemClock clock;
    const std::string number = "0001-" + clock.today().text().substr(8, 2);
    const fs::path bin = d.path() / "bin", note = d.path() / "opened";
    const PtySession::Options o = with_opener(program_in(dir), bin, note);
    const auto expected = read_back(dir);
    PtySession s(o);
    first_start(s);
    if (HasFatalFailure()) return;
    three_records(s, expected);
    if (HasFatalFailure()) return;
    // The picker recounts the header before any print: the tables as the print finds them.
    through_the_picker(s);
    if (HasFatalFailure()) return;
    const auto before = read_back(dir);

    ASSERT_TRUE(planilha_item(s, "E"));
    ASSERT_TRUE(shows(s, " C Especial  > "));
    s.send("C");
    ASSERT_TRUE(shows(s, " C Formato A4 c/quebra  "));
    s.send("C");
    past_the_recount(s);
    if (HasFatalFailure()) return;
    s.send("\r");
    ASSERT_TRUE(shows(s, " Continuar > "));
    ASSERT_TRUE(shows(s, "Planilha: " + number + " Impressão em forma de Conta-Corrente, formato A4"));
    s.send("\r");
    ASSERT_TRUE(end_notice(s, " Confirme ou altere as opcões seguintes !"));
    ASSERT_TRUE(menu_on(s, 6, "Correção Monet.. (S/N):"));
    s.send("\r");
    ASSERT_TRUE(shows(s, 7, "Juros Compensat..(S/N):"));
    ASSERT_TRUE(shows(s, 8, " Não "));
    s.send("\r");
    ASSERT_TRUE(shows(s, 8, "Juros Moratórios(SNEM):"));
    ASSERT_TRUE(shows(s, 9, " Não "));
    s.send("\r");
    ASSERT_TRUE(menu_on(s, 10, "Multa  moratória (SNE):"));
    s.send("\r");
    ASSERT_TRUE(shows(s, 24, "Informe o percentual de Multa !"));
    s.send("\r");
    ASSERT_TRUE(shows(s, " Calcular a Multa sobre "));
    s.send("\r");
    ASSERT_TRUE(menu_on(s, 11, "Honorários...... (S/N):"));
    s.send("\r");
    ASSERT_TRUE(shows(s, 24, "Informe o percentual de Honorários !"));
    s.send("\r");
    ASSERT_TRUE(shows(s, " Calcular os Honorários sobre "));
    s.send("\r");
    ASSERT_TRUE(shows(s, 24, " Informe a data limite de Atualização ! "));
    s.send("30062025");
    ASSERT_TRUE(shows(s, "Confirma a Impressão com as Opções, acima (S/N) ?"));
    s.send("S");
    ASSERT_TRUE(end_notice(s, " Aguarde: Abrindo "));
    ASSERT_TRUE(s.wait_until([&] { return at_menu_bar(s) && fs::exists(note); })) << s.screen_text();

    const fs::path rtf = dir / "temp" / ("C" + number + ".RTF");
    EXPECT_TRUE(fs::equivalent(read_file(note), rtf));
    const auto sums = parse(run_command("/usr/bin/python3 '" TRQ_LEDGER_EXPECTED "' table '" +
                                        (dir / "TABELASB.DBF").string() + "' MENS_IPCA " + std::string(kUpdate) +
                                        " " + std::string(kFine) + " " + std::string(kFees) +
                                        " 10.01.2025=1000.00 10.02.2025=2345.67 15.04.2025=-500.00 2>&1"));
    const std::string text = run_command("pandoc -f rtf -t plain --wrap=none '" + rtf.string() + "' 2>&1");
    auto line_of = [&](std::string_view start) {
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);)
            if (l.starts_with(start)) return l.erase(l.find_last_not_of(' ') + 1), l;
        return std::string("<no line " + std::string(start) + ">");
    };
    const std::string total = shown(value_of(sums, "total"));
    EXPECT_TRUE(line_of("TOTAL").ends_with(" " + total)) << line_of("TOTAL") << " / " << total << "\n" << text;
    EXPECT_TRUE(line_of("Total....").ends_with(" " + total)) << line_of("Total....");
    EXPECT_TRUE(line_of("Soma Correcao").ends_with(" " + shown(value_of(sums, "corr")))) << line_of("Soma Correcao");
    EXPECT_TRUE(line_of("Multa Moratoria....").ends_with(" " + shown(value_of(sums, "fine"))));
    EXPECT_TRUE(line_of("Honorarios.....").ends_with(" " + shown(value_of(sums, "fees"))));
    EXPECT_NE(text.find("CORREÇÃO MONETÁRIA - ÍNDICE IPCA/IBGE"), std::string::npos) << text;
    EXPECT_NE(text.find("Multa moratória de 2,00% calc. s/ Principal Corrigido."), std::string::npos) << text;
    // The run log: the stored texts of the interest kinds kept as they are.
    auto one = [&](const std::string& field) {
        const std::string v = value_of(before, "ger." + field);
        return v.empty() ? std::string(" ") : v.substr(0, 1);
    };
    const std::string log = std::string("SN  0.0000") + one("ESP_COMP") + "10.01.2025N  0.0000" + one("ESP_MORA") +
                            "10.01.2025S" + one("ESP_MORA") + "S  2.00SS 10.00S" + std::string(kUpdate) + " N\x1A";
    EXPECT_EQ(read_file(dir / "temp" / ("C" + number + ".LOG")), log);
    // Nothing of the worksheet changed.
    EXPECT_EQ(read_back(dir), before);
    leave_program(s);
}

// ---- the stored worksheet edited and brought up to date

// The tables read back, with the records worked out for an update date ("auto": the one a
// recalculation run takes) and compensatory interest of 1 % a month, compound.
std::map<std::string, std::string> read_back_with_interest(const fs::path& dir, std::string_view update) {
    std::string cmd = std::string("/usr/bin/python3 '") + TRQ_READ_WORKSHEET + "' '" + dir.string() + "' '" +
                      TRQ_DATA_DIR + "' " + std::string(update) + " " + std::string(kFine) + " " +
                      std::string(kFees) + " INDICE5 ipca.txt comp=1:C";
    for (const Entry& e : kEntries) cmd += " " + std::string(e.due) + "=" + std::string(e.value);
    return parse(run_command(cmd + " 2>&1"));
}

void check_recomputed(const std::map<std::string, std::string>& t, const std::string& number) {
    ASSERT_EQ(value_of(t, "esp.count"), "3");
    for (int n = 1; n <= 3; ++n) {
        const std::string at = std::to_string(n);
        SCOPED_TRACE("record " + at);
        const Entry& e = kEntries[n - 1];
        EXPECT_EQ(value_of(t, "esp." + at + ".PLANILHA"), number);
        EXPECT_EQ(value_of(t, "esp." + at + ".DT_VENCTO"), std::string(e.due));
        EXPECT_EQ(value_of(t, "esp." + at + ".VLR_VENCTO"), std::string(e.value));
        EXPECT_EQ(value_of(t, "esp." + at + ".HISTORICO"), std::string(e.history));
        for (const char* f : {"DT_ATUALIZ", "MESES_ATRA", "COEF_VC", "COEF_PG", "VLR_CORR", "MESES_COMP", "JRS_COMP",
                              "VLR_COMP", "VLR_MULTA", "VLR_HONO", "VLR_PAGTO"})
            EXPECT_EQ(value_of(t, "esp." + at + "." + f), value_of(t, "exp." + at + "." + f)) << f;
        EXPECT_NE(value_of(t, "esp." + at + ".VLR_COMP"), "0.00") << "months of compensatory interest";
    }
}

// Planilha > Editar > Condições Gerais: the index kept, compensatory interest of 1 %
// compound, the fine and fees kept, the update date 31.07.2025; every record recomputed.
void edit_conditions(PtySession& s) {
    ASSERT_TRUE(planilha_item(s, "B"));
    ASSERT_TRUE(shows(s, " B Condições Gerais "));
    s.send("B");
    past_the_recount(s);
    if (::testing::Test::HasFatalFailure()) return;
    s.send("\r");
    ASSERT_TRUE(end_notice(s, "Confirme ou altere o índice cadastrado..."));
    ASSERT_TRUE(shows(s, "   <ENTER> = Seleciona;   <F1> = Composição do Índice em destaque;"));
    s.send("E");
    ASSERT_TRUE(shows(s, 24, " N = Não - sem Juros Compensatórios; "));
    s.send("S");
    ASSERT_TRUE(shows(s, 24, "Informe a Taxa de Juros... Taxa 0,00 = Sem Taxa de Juros!"));
    s.send("1\r");
    ASSERT_TRUE(shows(s, 8, "Modo (S/C):"));
    ASSERT_TRUE(shows(s, 24, " Selecione uma das Opções ! "));
    s.send("C");
    ASSERT_TRUE(shows(s, 24, " N = Não - sem Juros Moratórios; "));
    s.send("N");
    ASSERT_TRUE(shows(s, 24, " S = Sim com a opção de cadastrar a Multa até 999,99%; "));
    s.send("S");
    ASSERT_TRUE(shows(s, 24, " Informe a Percentagem da Multa Moratória... Multa 00,00% = Não !"));
    s.send("\r");
    ASSERT_TRUE(shows(s, 24, " S = Sim com a opção de cadastrar a taxa mensal até 999,99%; "));
    s.send("S");
    ASSERT_TRUE(shows(s, 24, " Informe a Percentagem dos Honorários... Honorários 00,00% = Não !"));
    s.send("\r");
    ASSERT_TRUE(shows(s, 24, "Informe termo final da atualização... <ENTER> Confirma a data, acima..."));
    s.send("31072025");
    ASSERT_TRUE(end_notice(s, "Fim da Rotina !"));
    ASSERT_TRUE(back_at_menu_bar(s));
}

// Planilha > Atualizar > Todas as Planilhas: the run, to its end.
void update_all(PtySession& s) {
    ASSERT_TRUE(planilha_item(s, "C"));
    ASSERT_TRUE(shows(s, " B Todas as Planilhas "));
    s.send("B");
    ASSERT_TRUE(shows(s, "Aguarde Atualização Geral"));
    ASSERT_TRUE(back_at_menu_bar(s, kPlanilhaItem, std::chrono::seconds(30)));
}

TEST(EditWorksheetEndToEnd, ConditionsChangedThenEveryWorksheetBroughtUpToDate) {
    TempDir d;
    const fs::path dir = install(d);
    platform::SystemClock clock;
    const std::string today = clock.today().text();
    const std::string number = "0001-" + today.substr(8, 2);
    PtySession s(program_in(dir));
    first_start(s);
    if (HasFatalFailure()) return;
    three_records(s, read_back(dir));
    if (HasFatalFailure()) return;

    edit_conditions(s);
    if (HasFatalFailure()) return;
    {
        SCOPED_TRACE("after the edit of the general conditions");
        const auto t = read_back_with_interest(dir, "31.07.2025");
        for (auto [field, expected] : {std::pair{"DEV_COMP", "S"}, {"TAX_COMP", "1.0000"}, {"ESP_COMP", "C"},
                                       {"DEV_MORA", "N"}, {"MULTA_DEVE", "S"}, {"MULTA_PERC", "2.00"},
                                       {"HON_DEVE", "S"}, {"HON_PERC", "10.00"}, {"DATA2", "31.07.2025"},
                                       {"INDC", "5"}, {"INDICE", "IPCA/IBGE"}, {"AUTOR", "Fulano de Tal"}})
            EXPECT_EQ(value_of(t, std::string("ger.") + field), expected) << field;
        EXPECT_EQ(value_of(t, "ger.DATA"), today);
        check_recomputed(t, number);
    }

    update_all(s);
    if (HasFatalFailure()) return;
    leave_program(s);
    if (HasFatalFailure()) return;
    SCOPED_TRACE("after Atualizar > Todas");
    const auto t = read_back_with_interest(dir, "auto");
    EXPECT_EQ(value_of(t, "ger.DATA2"), value_of(t, "exp.update"));
    EXPECT_EQ(value_of(t, "ger.TAX_COMP"), "1.0000");
    EXPECT_EQ(value_of(t, "ger.ESP_COMP"), "C");
    check_recomputed(t, number);
}

}  // namespace
}  // namespace trq::testing
