// An exclusive table composed in the real program on a pseudo-terminal, in a fresh
// installation directory with the delivered index table: Tabela de Indices > G > A, table
// 1 from 01.01.2024 with IGP-DI/FGV for three months, left at 04/2024; the next start
// carries it on to the IGP-DI's last month. TAB_EXCL.DBF is read back with dbfread and set
// against TABELASB.DBF. And Planilha > Nova on an empty table 2 reaching the composition.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "e2e_steps.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"

namespace trq::testing {
namespace {

namespace fs = std::filesystem;
using namespace e2e;

constexpr std::string_view kIndexItem = "Cadastrar, alterar, excluir e imprimir Tabela de Indices !";

// From the table menu (table `letter` highlighted or typed): the first month 01.01.2024,
// Enter (IGP-DI/FGV) for three months, then Esc and Sim at 04/2024.
void compose_three_months(PtySession& s, std::string_view letter) {
    ASSERT_TRUE(shows(s, "Selecione uma Tabela a Cadastrar"));
    s.send(letter);
    ASSERT_TRUE(shows(s, "Informe o Primeiro mês da Tabela, ENTER = Confirma."));
    s.send("01012024");
    for (const char* month : {"01.2024", "02.2024", "03.2024"}) {
        ASSERT_TRUE(s.wait_until([&] { return s.row_text(10).find(month) != std::string::npos &&
                                              s.screen_text().find(" B IGP-DI/FGV") != std::string::npos; }))
            << month << "\n" << s.screen_text();
        s.send("\r");
    }
    ASSERT_TRUE(s.wait_until([&] { return s.row_text(10).find("04.2024") != std::string::npos; })) << s.screen_text();
    s.send(keys::Esc);
    ASSERT_TRUE(shows(s, " Deseja Sair da rotina de Cadastramento de Índices ? "));
    s.send("S");
    ASSERT_TRUE(end_notice(s, "Abandonando o Cadastramento !"));
}

struct Read {
    std::map<std::string, std::pair<std::string, std::string>> igp;   // month: MENS_IGP, INDICE2
    std::map<std::string, std::string> excl[5];                         // month: "VAR IND DES"
    std::string deleted;
};

Read read_tables(const fs::path& dir) {
    Read r;
    std::istringstream in(run_command("/usr/bin/python3 '" TRQ_READ_EXCLUSIVE "' '" + dir.string() + "' 2>&1"));
    for (std::string line; std::getline(in, line);) {
        std::istringstream l(line);
        std::string kind, month, a, b, c;
        l >> kind;
        if (kind == "igp") {
            l >> month >> a >> b;
            r.igp[month] = {a, b};
        } else if (kind == "excl") {
            int n = 0;
            l >> n >> month >> a >> b >> c;
            if (n >= 1 && n <= 4) r.excl[n][month] = a + " " + b + " " + c;
        } else if (kind == "deleted") {
            l >> r.deleted;
        } else {
            ADD_FAILURE() << line;
        }
    }
    return r;
}

std::string month_text(int m, int y) { return (m < 10 ? "0" : "") + std::to_string(m) + "." + std::to_string(y); }

TEST(ExclusiveEndToEnd, ComposedThenCarriedOnAtTheNextStart) {
    TempDir d;
    const fs::path dir = install(d);
    {
        PtySession s(program_in(dir));
        first_start(s);
        if (HasFatalFailure()) return;
        s.send("T");
        ASSERT_TRUE(shows(s, " G Tabela Exclusiva >"));
        s.send("G");
        ASSERT_TRUE(shows(s, " A Criar Tab. Exclusiva "));
        s.send("A");
        compose_three_months(s, "A");
        if (HasFatalFailure()) return;
        ASSERT_TRUE(back_at_menu_bar(s, kIndexItem));
        leave_program(s);
        if (HasFatalFailure()) return;
    }
    {
        const Read r = read_tables(dir);
        ASSERT_EQ(r.excl[1].size(), 4u) << "01 to 04/2024";
        EXPECT_EQ(r.excl[1].at("04.2024"), "0.0000 " + r.igp.at("04.2024").second + " -") << "the open month";
    }
    {
        PtySession s(program_in(dir));
        later_start(s);
        if (HasFatalFailure()) return;
        leave_program(s);
        if (HasFatalFailure()) return;
    }
    const Read r = read_tables(dir);
    std::string last;   // the months in the maps are "mm.yyyy": walked in calendar order
    for (int y = 2024; y <= 2030; ++y)
        for (int m = 1; m <= 12; ++m)
            if (r.igp.count(month_text(m, y)) && r.igp.at(month_text(m, y)).second != "0.0000") last = month_text(m, y);
    ASSERT_FALSE(last.empty());
    SCOPED_TRACE("IGP-DI's last month " + last);
    int count = 0;
    for (int y = 2024; y <= 2030; ++y)
        for (int m = 1; m <= 12; ++m) {
            const std::string k = month_text(m, y);
            if (!r.igp.count(k) || r.igp.at(k).second == "0.0000") continue;
            ASSERT_TRUE(r.excl[1].count(k)) << k;
            const auto& [var, ind] = r.igp.at(k);
            const std::string expected = k == last ? "0.0000 " + ind + " -" : var + " " + ind + " IGP-DI/FGV";
            EXPECT_EQ(r.excl[1].at(k), expected) << k;
            ++count;
        }
    EXPECT_EQ(static_cast<std::size_t>(count), r.excl[1].size()) << "no month past the IGP-DI's last";
    EXPECT_GT(count, 12);
    EXPECT_EQ(r.deleted, "0");
}

TEST(ExclusiveEndToEnd, NewWorksheetOnAnEmptyTableReachesTheComposition) {
    TempDir d;
    const fs::path dir = install(d);
    PtySession s(program_in(dir));
    first_start(s);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(planilha_item(s, "A"));
    ASSERT_TRUE(shows(s, " Cadastre o número da Planilha (obrigatório)... <ESC> Abandona... "));
    s.send("\r");
    ASSERT_TRUE(end_notice(s, " Aguarde a Seleção Automática do primeiro número disponível. "));
    ASSERT_TRUE(shows(s, " Cadastre os dados solicitados (não obrigatórios); <ESC> Abandona !"));
    s.send("Fulano\rBeltrano\r\r\r\r");
    ASSERT_TRUE(shows(s, "   <ENTER> = Seleciona;   <F1> = Composição do Índice em destaque;"));
    for (int i = 0; i < 16; ++i) s.send(keys::Down);   // from J (position 10) to F3 (26)
    ASSERT_TRUE(shows(s, "F3 IND.EXCL.2"));
    s.send("\r");
    ASSERT_TRUE(end_notice(s, " O Índice Selecionado não está Cadastrado ! "));
    ASSERT_TRUE(shows(s, " Deseja cadastrar o Índice agora ? "));
    s.send("S");
    compose_three_months(s, "\r");   // the menu opens on table 2
    if (HasFatalFailure()) return;
    ASSERT_TRUE(end_notice(s, " Retorne ao Cadastramento da Planilha Nova ! "));
    ASSERT_TRUE(back_at_menu_bar(s));
    leave_program(s);
    if (HasFatalFailure()) return;
    const Read r = read_tables(dir);
    EXPECT_EQ(r.excl[2].size(), 4u);
    EXPECT_EQ(r.excl[2].at("01.2024"),
              r.igp.at("01.2024").first + " " + r.igp.at("01.2024").second + " IGP-DI/FGV");
    EXPECT_EQ(r.excl[2].at("04.2024"), "0.0000 " + r.igp.at("04.2024").second + " -");
}

}  // namespace
}  // namespace trq::testing
