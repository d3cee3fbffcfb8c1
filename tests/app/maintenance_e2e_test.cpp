// The maintenance of stored worksheets in the real program on a pseudo-terminal: three
// worksheets laid in the tables before the start; Localizar with an accented part of a
// name opens the record screen on the worksheet chosen, where one record is deleted;
// Consultar > por Planilha deletes a whole worksheet; after the exit dbfread shows the
// deletion marks, and every other record as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_steps.h"
#include "laid_worksheets.h"
#include "platform/dbf/table.h"
#include "platform/text/clock.h"
#include "platform/text/cp850.h"
#include "shared/work_tables.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/tables.h"
#include "platform/os/write_faults.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"

namespace trq::testing {
namespace {
using namespace e2e;

bool record_of(const std::string& line, std::string_view planilha, int fls) {
    return line.find("|PLAN_ESP.DBF|" + std::string(planilha) + "|" + std::to_string(fls) + "|") != std::string::npos;
}

TEST(MaintenanceEndToEnd, FindDeleteARecordAndAWorksheet) {
    TempDir d;
    const fs::path dir = install(d);
    lay_worksheets(dir);
    const std::vector<std::string> before = dump(dir, "PLAN_ESP.DBF");
    ASSERT_EQ(before.size(), 7U) << before.front();
    PtySession s(program_in(dir));
    later_start(s);
    if (HasFatalFailure()) return;

    // Planilha > Localizar, "joão": JOAO DA SILVA and the defendant João Pereira.
    ASSERT_TRUE(planilha_item(s, "G"));
    ASSERT_TRUE(shows(s, 10, "Localizar:"));
    s.send("joão\r");
    ASSERT_TRUE(end_notice(s, "Achei    2 NOMES contendo > joão < no nome:"));
    ASSERT_TRUE(shows(s, 21, "Tot.    2"));
    ASSERT_TRUE(s.wait_until([&] { return s.row_text(4).find("0003-25") != std::string::npos; })) << s.screen_text();
    s.send(keys::Down);
    ASSERT_TRUE(shows(s, 20, "Reg.    2"));
    s.send("\r");
    ASSERT_TRUE(end_notice(s, " Planilha Selecionada: 0003-25 ! "));

    // The record screen on that worksheet's first record: D and Sim.
    ASSERT_TRUE(shows(s, "Consulta aos Registros da Planilha de Cálculos"));
    ASSERT_TRUE(end_notice(s, "<F1> = Ajuda;  <Esc> = Menu !"));
    ASSERT_TRUE(shows(s, 5, "João Pereira"));
    ASSERT_TRUE(shows(s, 14, "PARCELA 1"));
    // The key line is written when the screen waits for a key (it empties the type-ahead
    // first, so nothing is sent before).
    ASSERT_TRUE(shows(s, 24, "Enter=Editar;"));
    s.send("\r");
    ASSERT_TRUE(shows(s, " D-Deletar este Registro desta Planilha "));
    s.send("D");
    ASSERT_TRUE(shows(s, " Confirma a Exclusão deste Registro (S/N) ? "));
    s.send("\r");
    ASSERT_TRUE(end_notice(s, " Registro 1 da Planilha 0003-25 excluído ! "));
    ASSERT_TRUE(shows(s, 14, "PARCELA 2"));
    s.send(keys::Esc);
    ASSERT_TRUE(back_at_menu_bar(s));

    // Planilha > Consultar > por Planilha: up to 0002-25, D and Sim.
    ASSERT_TRUE(planilha_item(s, "F"));
    ASSERT_TRUE(shows(s, " B por Planilha "));
    s.send("B");
    ASSERT_TRUE(end_notice(s, " Aguarde o levantamento das Planilhas ! "));
    ASSERT_TRUE(shows(s, "Verificação de Planilhas"));
    ASSERT_TRUE(end_notice(s, "<F1> = Ajuda;  <Esc> = Menu !"));
    ASSERT_TRUE(shows(s, 5, "João Pereira"));
    ASSERT_TRUE(shows(s, 18, "Total de Registros:     2")) << "recounted after the deletion";
    ASSERT_TRUE(shows(s, 24, "Enter=Editar;"));
    s.send(keys::Up);
    ASSERT_TRUE(shows(s, 4, "Maria Souza"));
    s.send("\r");
    ASSERT_TRUE(shows(s, " D-Deletar esta Planilha (todos Registros) "));
    s.send("D");
    ASSERT_TRUE(shows(s, "Confirma a exclusão da Planilha 0002-25 (S/N)"));
    s.send("\r");
    ASSERT_TRUE(shows(s, " Total: 2 registros."));
    ASSERT_TRUE(s.wait_until([&] { return s.row_text(5).find("João Pereira") != std::string::npos; }))
        << "the page on the next worksheet\n"
        << s.screen_text();
    s.send(keys::Esc);
    ASSERT_TRUE(back_at_menu_bar(s));
    leave_program(s);
    if (HasFatalFailure()) return;

    // The marks, and every other record byte for byte as it was laid.
    const std::vector<std::string> after = dump(dir, "PLAN_ESP.DBF");
    const std::vector<std::string> deleted = with_mark(after, 'D');
    ASSERT_EQ(deleted.size(), 3U);
    EXPECT_TRUE(record_of(deleted[0], "0002-25", 1)) << deleted[0];
    EXPECT_TRUE(record_of(deleted[1], "0002-25", 2)) << deleted[1];
    EXPECT_TRUE(record_of(deleted[2], "0003-25", 1)) << deleted[2];
    std::vector<std::string> kept;
    for (const std::string& l : with_mark(before, 'L'))
        if (!record_of(l, "0002-25", 1) && !record_of(l, "0002-25", 2) && !record_of(l, "0003-25", 1)) kept.push_back(l);
    EXPECT_EQ(with_mark(after, 'L'), kept);
    const std::vector<std::string> headers = dump(dir, "PLAN_GER.DBF");
    ASSERT_EQ(with_mark(headers, 'D').size(), 1U);
    EXPECT_NE(with_mark(headers, 'D')[0].find("|PLAN_GER.DBF|0002-25|Maria Souza|"), std::string::npos);
    EXPECT_EQ(with_mark(headers, 'L').size(), 2U);
}

// The deletion of worksheet `number` from both tables, committed as the program commits
// it, but stopped once its journal is whole: its first write into a table fails, and so
// does the retry. The tables are left as they were, the journal waits.
void deletion_left_in_journal(const fs::path& dir, std::string_view number) {
    const platform::ManualClock clock(platform::Date::from_ymd(2026, 12, 21));
    platform::Tables db(clock);
    for (const auto& [area, table] : {std::pair{2, "PLAN_ESP"}, std::pair{3, "PLAN_GER"}}) {
        platform::Table& t = db.open(area, dir / (std::string(table) + ".DBF"), table);
        for (std::uint32_t r = 1; r <= t.record_count(); ++r) {
            t.go_to(r);
            if (t.get_text("PLANILHA").starts_with(number)) t.mark_deleted();
        }
    }
    platform::faults::arm(3, platform::faults::Action::Fail, 2);
    EXPECT_THROW(db.commit_all(), platform::TableError);
    platform::faults::disarm();
}

// A deletion whose commit a stop left in the journal, before any of it reached the
// tables, is completed by the next start before the menu bar: both tables at once.
TEST(MaintenanceEndToEnd, TheNextStartCompletesADeletionLeftInTheJournal) {
    TempDir d;
    const fs::path dir = install(d);
    lay_worksheets(dir);
    const std::string esp = read_file(dir / "PLAN_ESP.DBF"), ger = read_file(dir / "PLAN_GER.DBF");
    deletion_left_in_journal(dir, "0001-25");
    ASSERT_EQ(read_file(dir / "PLAN_ESP.DBF"), esp);
    ASSERT_EQ(read_file(dir / "PLAN_GER.DBF"), ger);
    ASSERT_TRUE(platform::detail::parse_journal(read_file(dir / "TRQ.JNL")));
    {
        PtySession s(program_in(dir));
        later_start(s);
        if (HasFatalFailure()) return;
        leave_program(s);
        if (HasFatalFailure()) return;
    }
    const std::vector<std::string> records = dump(dir, "PLAN_ESP.DBF");
    const std::vector<std::string> deleted = with_mark(records, 'D');
    ASSERT_EQ(deleted.size(), 0U) << "marked, then packed away by the same start";
    EXPECT_EQ(with_mark(records, 'L').size(), 5U);
    for (const std::string& r : records) EXPECT_FALSE(record_of(r, "0001-25", 1) || record_of(r, "0001-25", 2)) << r;
    const std::vector<std::string> headers = with_mark(dump(dir, "PLAN_GER.DBF"), 'D');
    ASSERT_EQ(headers.size(), 1U);
    EXPECT_NE(headers[0].find("|PLAN_GER.DBF|0001-25|JOAO DA SILVA|"), std::string::npos) << headers[0];
    EXPECT_EQ(read_file(dir / "TRQ.JNL").substr(0, 32), std::string(32, '\0')) << "the journal cleared";
}

}  // namespace
}  // namespace trq::testing
