// Two small tables of the worksheet layouts in one directory, in work areas, and the
// operation the commit tests store over them; with the journal a commit leaves waiting.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fixtures.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/tables.h"
#include "platform/os/write_faults.h"
#include "support/crash_points.h"

namespace trq::platform::testing {

using trq::testing::DirImage;
using trq::testing::files_of;

inline const ManualClock kTwoTablesClock(Date::from_ymd(2026, 12, 21));

// Two small tables of the worksheet layouts in one directory.
struct TwoTables {
    TempDir dir;
    std::filesystem::path esp = dir / "PLAN_ESP.DBF", events = dir / "DADOSB.DBF";
    TwoTables() {
        Table::create(esp, plan_esp_fields(), kTwoTablesClock);
        Table::create(events, dadosb_fields(), kTwoTablesClock);
        Table t = Table::open(esp, kTwoTablesClock);
        for (int i = 1; i <= 3; ++i) {
            t.append_blank();
            t.put_text("PLANILHA", "0001-26");
            t.put_number("FLS", i);
            t.put_number("VLR_CORR", 100.0 * i);
        }
        t.close();
    }
    [[nodiscard]] DirImage image() const { return files_of(dir.path(), {"PLAN_ESP.DBF", "DADOSB.DBF"}); }
};

// The two tables in work areas, with an order on the records.
struct Areas {
    TwoTables files;
    Tables db{kTwoTablesClock};
    Areas() {
        db.open(2, files.esp, "PLAN1").add_order(dados2());
        db.open(4, files.events, "DADOS");
        db.area(2).set_order(1);
    }
    Table& esp() { return db.area(2); }
    Table& events() { return db.area(4); }
    // The operation every case below commits: a record rewritten (its key too), one
    // marked, one appended, and two events.
    void change() {
        esp().go_to(1);
        esp().put_number("FLS", 9);
        esp().put_number("VLR_CORR", 1.5);
        esp().go_to(2);
        esp().mark_deleted();
        esp().append_blank();
        esp().put_text("PLANILHA", "0002-26");
        esp().put_number("FLS", 1);
        for (int i = 1; i <= 2; ++i) {
            events().append_blank();
            events().put_text("HIST", "evento " + std::to_string(i));
        }
    }
    // What the records hold as the program reads them: key order, value, mark.
    std::string seen() {
        std::string out;
        esp().set_order(1);
        for (esp().go_top(); !esp().eof(); esp().skip())
            out += esp().get_text("PLANILHA") + "/" + std::to_string(esp().get_number("FLS")) + "=" +
                   std::to_string(esp().get_number("VLR_CORR")) + " ";
        out += "| " + std::to_string(esp().record_count()) + " " + std::to_string(events().record_count());
        return out;
    }
};

// The journal a commit leaves when it cannot put itself in place: whole, and nothing of it
// in the tables. Its first write into a table fails, and so does the retry.
inline std::string waiting_journal(Areas& a) {
    faults::arm(3, faults::Action::Fail, 2);
    try {
        a.db.commit_all();
        ADD_FAILURE() << "the commit went through";
    } catch (const TableError& e) {
        EXPECT_EQ(e.fault(), TableFault::Unfinished) << e.what();
    }
    faults::disarm();
    std::string image = read_file(detail::journal_path(a.files.dir.path()));
    image.resize(32 + u32_le(image, 8));   // the file may run on with an older, longer journal
    return image;
}

// The commit of `db` stopped as a power cut would stop it just after its journal's sync:
// each point is tried in a child process, from the first, until the journal on disk is
// whole; the tables then hold nothing of it yet.
inline void commit_stopped_at_its_journal(Tables& db, const std::filesystem::path& dir) {
    for (std::uint64_t n = 1; n < 1000; ++n) {
        const auto run = trq::testing::run_crashing_at(n, [&] { trq::testing::armed([&] { db.commit_all(); }); });
        ASSERT_EQ(run, trq::testing::CrashRun::Crashed) << "point " << n;
        if (detail::parse_journal(read_file(detail::journal_path(dir)))) return;
    }
    FAIL() << "the journal was never whole";
}

}  // namespace trq::platform::testing
