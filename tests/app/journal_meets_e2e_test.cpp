// The real program started over a journal that does not belong to the files it finds: a
// commit left waiting while an older copy of PLAN_ESP was put back by hand, and journals,
// whole and with their checksums right, that name the program itself or UNIDADES.TXT. The
// start tells what was not put in place, keeps the journal aside and reaches the menu bar;
// read back by python3-dbfread, the copy put back is as it was, and the files named are
// untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "../startup/scratch_dir.h"
#include "e2e_steps.h"
#include "laid_worksheets.h"
#include "platform/dbf/error.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/tables.h"
#include "platform/os/write_faults.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"

namespace trq::testing {
namespace {

using namespace e2e;

constexpr std::string_view kNotApplied = "A última operação gravada não foi aplicada";

bool journal_complete(const fs::path& dir) {
    return platform::detail::parse_journal(read_file(platform::detail::journal_path(dir))).has_value();
}

// The first record of 0004-25 and its header committed while the disk refused the tables:
// the journal written and synced (points 1 and 2), its first write into a table and the
// retry failing. The commit is made, complete in the journal, and nothing of it is in the
// tables.
void leave_a_commit_waiting(const fs::path& dir) {
    (void)platform::recover_journal(dir);   // the journal there, cleared, as after any start
    platform::SystemClock clock;
    platform::Tables db(clock);
    platform::Table& esp = db.open(area::PLAN1, dir / "PLAN_ESP.DBF", "PLAN1");
    platform::Table& ger = db.open(area::PLAN2, dir / "PLAN_GER.DBF", "PLAN2");
    esp.append_blank();
    put_utf8(esp, fld::PLANILHA, "0004-25");
    esp.put_number(fld::FLS, 1);
    ger.append_blank();
    put_utf8(ger, fld::PLANILHA, "0004-25");
    ger.put_number(fld::REGISTROS, 1);
    platform::faults::arm(3, platform::faults::Action::Fail, 2);
    EXPECT_THROW(db.commit_all(), platform::TableError);
    platform::faults::disarm();
}

// The start that finds a journal set aside: the opening screen's date, the notice (with
// `says` in it) and Continuar, the publication check, the menu bar, Sair.
void start_told(const fs::path& dir, std::string_view says) {
    PtySession s(program_in(dir));
    ASSERT_TRUE(shows(s, 18, "Data do Micro:"));
    s.send(" ");
    ASSERT_TRUE(shows(s, kNotApplied));
    EXPECT_TRUE(shows(s, says));
    s.send("\r");
    past_the_publication_check(s);
    leave_program(s);
}

// A second start, with nothing to tell.
void start_untold(const fs::path& dir) {
    PtySession s(program_in(dir));
    later_start(s);
    EXPECT_EQ(s.screen_text().find(kNotApplied), std::string::npos);
    leave_program(s);
}

TEST(JournalMeetsEndToEnd, ATablePutBackByHandIsNamedAndGetsNothing) {
    ScratchDir d;
    const fs::path dir = install(d.path());
    lay_worksheets(dir);
    // The copy of PLAN_ESP from before the first record of 0001-25 was edited.
    const fs::path older = d.path() / "older";
    fs::create_directories(older);
    fs::copy_file(dir / "PLAN_ESP.DBF", older / "PLAN_ESP.DBF");
    {
        platform::SystemClock clock;
        platform::Table t = platform::Table::open(older / "PLAN_ESP.DBF", clock);
        t.go_to(1);
        t.put_number(fld::VLR_VENCTO, 900.0);
        t.close();
    }
    leave_a_commit_waiting(dir);
    ASSERT_TRUE(journal_complete(dir));
    fs::copy_file(older / "PLAN_ESP.DBF", dir / "PLAN_ESP.DBF", fs::copy_options::overwrite_existing);
    const std::string put_back = read_file(dir / "PLAN_ESP.DBF");

    start_told(dir, "a PLAN_ESP.DBF: o arquivo foi");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(read_file(dir / "PLAN_ESP.DBF") == put_back) << "the copy put back was written";
    const std::vector<std::string> esp = dump(dir, "PLAN_ESP.DBF");
    EXPECT_EQ(esp, dump(older, "PLAN_ESP.DBF"));
    ASSERT_EQ(esp.size(), 7u) << ::testing::PrintToString(esp);
    EXPECT_EQ(esp.front().rfind("L|PLAN_ESP.DBF|0001-25|1|10.01.2025|  R$|900.00|", 0), 0u) << esp.front();
    bool header = false;
    for (const std::string& line : dump(dir, "PLAN_GER.DBF")) header = header || line.rfind("L|PLAN_GER.DBF|0004-25|", 0) == 0;
    EXPECT_TRUE(header) << "PLAN_GER's part of the commit not put in place";
    EXPECT_FALSE(journal_complete(dir));
    EXPECT_TRUE(platform::detail::parse_journal(read_file(dir / "TRQ_ANT.JNL"))) << "the journal kept aside whole";

    start_untold(dir);
    EXPECT_TRUE(read_file(dir / "PLAN_ESP.DBF") == put_back);
}

TEST(JournalMeetsEndToEnd, AJournalNamingTheProgramOrItsDrivesIsSetAside) {
    for (const char* name : {"trq", "UNIDADES.TXT"}) {
        SCOPED_TRACE(name);
        ScratchDir d;
        const fs::path dir = install(d.path());
        lay_worksheets(dir);
        write_file(dir / "UNIDADES.TXT", "E=/media/backup\n");
        const std::string bytes = read_file(dir / name);
        const std::vector<std::string> tables = dump(dir, {"PLAN_ESP.DBF", "PLAN_GER.DBF", "TAB_EXCL.DBF"});
        const std::vector<platform::detail::TableWrites> writes{{name, 9, {}, {{0, "ESCRITO!!"}}}};
        write_file(platform::detail::journal_path(dir), platform::detail::journal_image(writes));

        start_told(dir, "Nenhuma tabela foi alterada");
        if (HasFatalFailure()) return;
        EXPECT_TRUE(read_file(dir / name) == bytes) << "the file the journal names was written";
        EXPECT_EQ(dump(dir, {"PLAN_ESP.DBF", "PLAN_GER.DBF", "TAB_EXCL.DBF"}), tables);
        EXPECT_FALSE(journal_complete(dir));
        EXPECT_TRUE(fs::exists(dir / "TRQ_ANT.JNL"));
        start_untold(dir);
    }
}

}  // namespace
}  // namespace trq::testing
