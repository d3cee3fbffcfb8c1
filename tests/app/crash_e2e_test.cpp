// The real program killed (kill -9) in the middle of its start-up writes: the pack of the
// worksheet records, the index files, the settings file. The next start reaches the menu
// bar, and the records read back by python3-dbfread are the ones kept.
#include <signal.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../startup/install_dir.h"
#include "../startup/scratch_dir.h"
#include "e2e_steps.h"
#include "platform/dbf/table.h"
#include "platform/text/clock.h"
#include "shared/work_tables.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"

namespace trq::testing {
namespace {

namespace fs = std::filesystem;

// An installation directory with three worksheets, the record of the second marked, so
// that the start packs PLAN_ESP.
fs::path install(const ScratchDir& d) {
    const fs::path dir = d.path() / "TRQ";
    fs::create_directories(dir / "temp");
    fs::create_directories(dir / "ajuda");
    fs::copy_file(TRQ_PROGRAM, dir / "trq");
    fs::permissions(dir / "trq", fs::perms::owner_all, fs::perm_options::add);
    platform::SystemClock clock;
    make_delivered_tables(dir, clock);
    make_worksheets(dir, clock, {"0001-26", "0002-26", "0003-26"});
    platform::Table::create(dir / "TAB_EXCL.DBF", field_specs(kTabExclLayout), clock);
    platform::Table t = platform::Table::open(dir / "PLAN_ESP.DBF", clock);
    t.go_to(2);
    t.mark_deleted();
    t.close();
    write_settings_file(dir, 'S');
    return dir;
}

// The date notice of the opening screen, ended at once by a key (as a user may).
void skip_date_notice(PtySession& s) {
    if (s.wait_for_screen("Data do Micro:")) s.send(" ");
}

using e2e::at_menu_bar;
using e2e::stopped;

TEST(KilledEndToEnd, AStartKilledAtItsWritesLeavesTablesTheNextStartOpens) {
    // Points in the pack (its file, sync, rename, directory sync), in the index builds
    // after it, and further on.
    for (int point : {5, 7, 11, 19}) {
        ScratchDir d;   // a memory filesystem where there is one: syncs would set the pace
        const fs::path dir = install(d);
        {
            PtySession::Options o;
            o.argv = {(dir / "trq").string()};
            o.cwd = dir;
            o.env = {"TRQ_WRITE_FAULT=" + std::to_string(point)};
            PtySession s(o);
            skip_date_notice(s);
            ASSERT_TRUE(s.wait_until([&] { return stopped(s.pid()); }, 20s)) << "point " << point << "\n" << s.screen_text();
            s.signal(SIGKILL);
            const auto end = s.wait_exit();
            ASSERT_TRUE(end && !end->exited && end->signal == SIGKILL) << "point " << point;
        }
        PtySession::Options o;
        o.argv = {(dir / "trq").string()};
        o.cwd = dir;
        PtySession s(o);
        skip_date_notice(s);
        // Timed notices go by themselves; the menu bar comes with no question asked.
        ASSERT_TRUE(s.wait_until([&] { return at_menu_bar(s); }, 20s)) << "point " << point << "\n" << s.screen_text();
        s.send(keys::Esc);
        ASSERT_TRUE(s.wait_for_screen("Deseja finalizar o programa (S/N) ?")) << s.screen_text();
        s.send(keys::Esc);
        // The closing notice and the pause after it, each ended by a key.
        ASSERT_TRUE(s.wait_for_text(18, "Programa fechado corretamente !")) << s.screen_text();
        s.send(" ");
        ASSERT_TRUE(s.wait_for_text(24, "Programa fechado corretamente !")) << s.screen_text();
        s.send(" ");
        const auto end = s.wait_exit(20s);
        ASSERT_TRUE(end && end->exited && end->code == 0) << "point " << point << "\n" << s.screen_text();

        const std::string kept = run_command("/usr/bin/python3 -c \"import dbfread,sys; "
                                             "print(' '.join(r['PLANILHA'] for r in dbfread.DBF(sys.argv[1])))\" '" +
                                             (dir / "PLAN_ESP.DBF").string() + "' 2>&1");
        EXPECT_EQ(kept, "0001-26 0003-26\n") << "point " << point;
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().extension().string().find(".tmp"), std::string::npos)
                << e.path() << " left, point " << point;
    }
}

}  // namespace
}  // namespace trq::testing
