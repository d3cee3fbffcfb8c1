// A journal meeting table files: it lands only on the files it was written for (in their
// state before the commit, after it, or on the way between), names only the program's own
// tables and follows no link; a waiting commit is put in place before a later commit, a
// pack or any replacement of a table; and a journal is read and applied in pieces.
#include <gtest/gtest.h>
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fixtures.h"
#include "platform/dbf/error.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/tables.h"
#include "platform/os/write_faults.h"
#include "platform/text/cp850.h"
#include "two_tables.h"

namespace trq::platform::testing {
namespace {

namespace fs = std::filesystem;
using trq::testing::DirImage;

const ManualClock& kClock = kTwoTablesClock;

// A commit of the two tables that waits in the journal, and the files before and after it.
struct Waiting {
    DirImage before, after;
    std::string journal;
};

Waiting waiting(const std::function<void(Areas&)>& change) {
    Waiting w;
    {
        Areas a;
        w.before = a.files.image();
        change(a);
        w.journal = waiting_journal(a);
        EXPECT_EQ(a.files.image(), w.before) << "nothing of it in the tables yet";
    }
    Areas a;
    change(a);
    a.db.commit_all();
    w.after = a.files.image();
    return w;
}

void the_change(Areas& a) { a.change(); }

// The directory of the two tables as they were before the commit, with its journal.
struct Laid {
    TempDir dir;
    explicit Laid(const Waiting& w) {
        for (const auto& [name, bytes] : w.before) write_file(dir / name, bytes);
        write_file(detail::journal_path(dir.path()), w.journal);
    }
    // The two tables' files (not a directory or a link put in the place of one).
    [[nodiscard]] DirImage image() const {
        DirImage out;
        for (const char* name : {"PLAN_ESP.DBF", "DADOSB.DBF"})
            if (fs::is_regular_file(fs::symlink_status(dir / name))) out[name] = read_file(dir / name);
        return out;
    }
};

// PLAN_ESP.DBF as a table of the same layout with `records` records, made apart.
std::string records_table(int records, double first_value = 100.0) {
    TempDir d;
    Table::create(d / "PLAN_ESP.DBF", plan_esp_fields(), kClock);
    Table t = Table::open(d / "PLAN_ESP.DBF", kClock);
    for (int i = 1; i <= records; ++i) {
        t.append_blank();
        t.put_text("PLANILHA", "0001-26");
        t.put_number("FLS", i);
        t.put_number("VLR_CORR", first_value * i);
    }
    t.close();
    return read_file(d / "PLAN_ESP.DBF");
}

TEST(JournalMeetsFiles, LandsOnlyOnTheFilesItWasWrittenFor) {
    const Waiting w = waiting(the_change);
    const std::string esp = w.before.at("PLAN_ESP.DBF");
    const std::size_t header = u16_le(esp, 8), record = u16_le(esp, 10);
    struct Case {
        const char* what;
        std::function<void(const fs::path& dir, const fs::path& outside)> replace;
    };
    const Case cases[] = {
        {"an older copy put back, of a record fewer",
         [](const fs::path& dir, const fs::path&) { write_file(dir / "PLAN_ESP.DBF", records_table(2)); }},
        {"a record that the commit leaves as it is changed since",
         [&](const fs::path& dir, const fs::path&) {
             std::string b = esp;
             b[header + 2 * record + 1] = 'X';   // record 3, which the commit does not write
             write_file(dir / "PLAN_ESP.DBF", b);
         }},
        {"the same records of another day",
         [&](const fs::path& dir, const fs::path&) {
             std::string b = esp;
             b[3] = static_cast<char>(b[3] ^ 1);
             write_file(dir / "PLAN_ESP.DBF", b);
         }},
        {"the file gone", [](const fs::path& dir, const fs::path&) { fs::remove(dir / "PLAN_ESP.DBF"); }},
        {"a link to the file elsewhere",
         [&](const fs::path& dir, const fs::path& outside) {
             write_file(outside, esp);
             fs::remove(dir / "PLAN_ESP.DBF");
             fs::create_symlink(outside, dir / "PLAN_ESP.DBF");
         }},
        {"a directory of that name",
         [](const fs::path& dir, const fs::path&) {
             fs::remove(dir / "PLAN_ESP.DBF");
             fs::create_directory(dir / "PLAN_ESP.DBF");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Laid l(w);
        TempDir elsewhere;
        const fs::path outside = elsewhere / "copia.dbf";
        c.replace(l.dir.path(), outside);
        const DirImage replaced = l.image();
        const RecoveryReport r = recover_journal(l.dir.path());
        EXPECT_EQ(r.what, Recovery::SetAside);
        EXPECT_EQ(r.not_applied, std::vector<std::string>{"PLAN_ESP.DBF"});
        EXPECT_FALSE(r.why.empty());
        EXPECT_EQ(r.kept_as, "TRQ_ANT.JNL");
        const DirImage now = l.image();
        if (replaced.contains("PLAN_ESP.DBF")) {
            EXPECT_EQ(now.at("PLAN_ESP.DBF"), replaced.at("PLAN_ESP.DBF"));
        }
        EXPECT_EQ(now.at("DADOSB.DBF"), w.after.at("DADOSB.DBF")) << "the other table is completed";
        if (fs::exists(outside)) {
            EXPECT_EQ(read_file(outside), esp) << "a link is not followed";
        }
        EXPECT_EQ(read_file(l.dir / "TRQ_ANT.JNL"), w.journal) << "kept aside as it was";
        EXPECT_EQ(recover_journal(l.dir.path()).what, Recovery::Nothing) << "never applied again";
        EXPECT_EQ(l.image(), now);
    }
}

// A stop in the apply, or a power cut after it, leaves any of the writes in place (a power
// cut, in any order), and the file may have grown to its new size with zeros: each such
// state is one the journal was written for, and its recovery gives the files after the
// commit.
TEST(JournalMeetsFiles, EveryStateOnTheWayIsCompleted) {
    const Waiting w = waiting(the_change);
    const auto tables = detail::parse_journal(w.journal);
    ASSERT_TRUE(tables);
    struct Write {
        std::string file;
        std::uint64_t at;
        std::string bytes;
        std::uint64_t final_size;
    };
    std::vector<Write> writes;
    for (const auto& t : *tables)
        for (const auto& [at, bytes] : t.writes) writes.push_back({t.file, at, std::string(bytes), t.final_size});
    ASSERT_LE(writes.size(), 8u);
    for (const bool grown : {false, true}) {
        for (unsigned subset = 0; subset < (1u << writes.size()); ++subset) {
            SCOPED_TRACE(std::string(grown ? "grown, " : "") + "writes " + std::to_string(subset));
            Laid l(w);
            for (std::size_t i = 0; i < writes.size(); ++i) {
                const Write& x = writes[i];
                std::string b = read_file(l.dir / x.file);
                if (grown && b.size() < x.final_size) b.resize(x.final_size, '\0');
                if (subset & (1u << i)) {
                    if (b.size() < x.at + x.bytes.size()) b.resize(x.at + x.bytes.size(), '\0');
                    b.replace(x.at, x.bytes.size(), x.bytes);
                }
                write_file(l.dir / x.file, b);
            }
            EXPECT_EQ(recover_journal(l.dir.path()).what, Recovery::Applied);
            EXPECT_EQ(l.image(), w.after);
        }
    }
}

// An emptying cuts the file: before the cut, the records it cuts away must be those of
// before; after the cut there is nothing of them to see.
TEST(JournalMeetsFiles, AnEmptyingLandsOnlyWhereTheRecordsItCutsAreThere) {
    const Waiting w = waiting([](Areas& a) {
        a.esp().zap();
        a.events().append_blank();
    });
    const std::string esp = w.before.at("PLAN_ESP.DBF"), emptied = w.after.at("PLAN_ESP.DBF");
    const std::size_t header = u16_le(esp, 8), record = u16_le(esp, 10);
    struct Case {
        const char* what;
        std::string file;
        Recovery expected;
    };
    std::string marked_first = esp;
    marked_first[header] = '\x1A';   // the end mark over the first record's flag, not cut yet
    std::string cut = esp.substr(0, emptied.size());   // cut, the end mark not written yet
    std::string changed = esp;
    changed[header + 2 * record + 3] = 'X';   // a record that goes, changed since
    const Case cases[] = {
        {"before", esp, Recovery::Applied},
        {"the end mark written", marked_first, Recovery::Applied},
        {"cut", cut, Recovery::Applied},
        {"emptied", emptied, Recovery::Applied},
        {"a record that goes changed since", changed, Recovery::SetAside},
        {"another table of as many records", records_table(3, 7.0), Recovery::SetAside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Laid l(w);
        write_file(l.dir / "PLAN_ESP.DBF", c.file);
        EXPECT_EQ(recover_journal(l.dir.path()).what, c.expected);
        EXPECT_EQ(read_file(l.dir / "PLAN_ESP.DBF"), c.expected == Recovery::Applied ? emptied : c.file);
    }
}

// A journal, checksums right, that names a file that is no table of the program: none of it
// is applied, not even to the tables it also names; it is set aside and the start goes on.
TEST(JournalMeetsFiles, NamesOnlyTheProgramsTables) {
    TwoTables s;
    const DirImage before = s.image();
    TempDir elsewhere;
    write_file(elsewhere / "alheio.txt", "nao mexa");
    fs::create_symlink(elsewhere / "alheio.txt", s.dir / "EXTRA.DBF");
    write_file(s.dir / "UNIDADES.TXT", "A=/media/usb\n");
    write_file(s.dir / "trq", "\x7f" "ELF programa");
    for (const char* name : {"EXTRA.DBF", "UNIDADES.TXT", "trq", "../alheio.txt", "PLAN_ESP.NTX"}) {
        SCOPED_TRACE(name);
        const std::vector<detail::TableWrites> hostile{
            {"DADOSB.DBF", 300, {}, {{0, "XXXX"}}},
            {name, 8, {}, {{0, "GRAVADO!"}}},
        };
        write_file(detail::journal_path(s.dir.path()), detail::journal_image(hostile));
        const RecoveryReport r = recover_journal(s.dir.path());
        EXPECT_EQ(r.what, Recovery::SetAside);
        EXPECT_TRUE(r.not_applied.empty());
        EXPECT_NE(r.why.find(std::string("nomeia ") + name + ","), std::string::npos) << "refused for its name: " << r.why;
        EXPECT_EQ(s.image(), before) << "nothing of it applied";
        EXPECT_EQ(read_file(elsewhere / "alheio.txt"), "nao mexa");
        EXPECT_EQ(read_file(s.dir / "UNIDADES.TXT"), "A=/media/usb\n");
        EXPECT_EQ(read_file(s.dir / "trq"), "\x7f" "ELF programa");
        EXPECT_FALSE(fs::exists(detail::journal_path(s.dir.path()))) << "set aside";
        for (const auto& e : fs::directory_iterator(s.dir.path()))
            if (e.path().filename().string().starts_with("TRQ_ANT")) fs::remove(e.path());
    }
}

// A commit that could not be put in place waits in the journal; a later commit of one table
// alone (a pack inside an operation) puts it in place first instead of taking the journal
// over it, or, while the disk is still full, is refused and leaves it waiting.
TEST(JournalPending, ALaterCommitCompletesTheWaitingOneFirstOrIsRefused) {
    for (const bool disk_full : {false, true}) {
        SCOPED_TRACE(disk_full ? "the disk still full" : "the disk free");
        Areas a;
        a.change();
        const std::string journal = waiting_journal(a);
        {
            Transaction op(a.db);
            a.esp().go_to(3);
            a.esp().mark_deleted();
            if (disk_full) faults::arm(1, faults::Action::Short, 1000);
            try {
                a.esp().pack();
                EXPECT_FALSE(disk_full) << "packed on a full disk";
                op.commit();
            } catch (const TableError& e) {
                EXPECT_TRUE(disk_full) << e.what();
            }
            faults::disarm();
        }
        if (disk_full) {
            std::string now = read_file(detail::journal_path(a.files.dir.path()));
            EXPECT_EQ(now.substr(0, journal.size()), journal) << "the waiting commit is still the journal";
        }
        a.db.close_all();
        (void)recover_journal(a.files.dir.path());   // as the next start: what still waits lands
        Table events = Table::open(a.files.events, kClock);
        EXPECT_EQ(events.record_count(), 2u) << "the events of the waiting commit";
        Table esp = Table::open(a.files.esp, kClock);
        EXPECT_EQ(esp.count(), disk_full ? 3u : 2u) << "records 1 and 4, and 3 unless packed away";
    }
}

// Before a table is replaced, settle_journal puts a waiting commit in place and clears the
// journal durably; when it cannot (the disk still full), it refuses, and nothing replaces a
// table: a pack leaves the file as it is, no shorter.
TEST(JournalPending, NothingReplacesATableWhileACommitWaits) {
    const Waiting w = waiting(the_change);
    {
        Laid l(w);
        settle_journal(l.dir.path());
        EXPECT_EQ(l.image(), w.after);
        EXPECT_EQ(read_file(detail::journal_path(l.dir.path())).substr(0, 32), std::string(32, '\0'));
    }
    {
        Laid l(w);
        faults::arm(1, faults::Action::Short, 1000);
        EXPECT_THROW(settle_journal(l.dir.path()), TableError);
        faults::disarm();
        EXPECT_TRUE(detail::parse_journal(read_file(detail::journal_path(l.dir.path())))) << "it still waits";
    }
    {
        Laid l(w);
        std::string esp = w.before.at("PLAN_ESP.DBF");
        esp[u16_le(esp, 8)] = '*';   // a marked record for the pack to take away
        write_file(l.dir / "PLAN_ESP.DBF", esp);
        Table t = Table::open(l.dir / "PLAN_ESP.DBF", kClock);
        faults::arm(1, faults::Action::Fail, 1000);
        EXPECT_THROW(t.pack(), TableError);
        faults::disarm();
        EXPECT_EQ(read_file(l.dir / "PLAN_ESP.DBF"), esp) << "not packed while the commit waits";
    }
}

TEST(JournalRecovery, AJournalThatCannotBeReadIsToldInPortugueseAndTouchesNoTable) {
    TwoTables s;
    const DirImage before = s.image();
    fs::remove(detail::journal_path(s.dir.path()));
    fs::create_directory(detail::journal_path(s.dir.path()));
    try {
        (void)recover_journal(s.dir.path());
        ADD_FAILURE() << "a journal that is a directory was read";
    } catch (const TableError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(cp850("diário")), std::string::npos) << what;
        EXPECT_NE(what.find(cp850("diretório")), std::string::npos) << what;
    }
    EXPECT_EQ(s.image(), before);
}

#if !defined(__SANITIZE_ADDRESS__)
// The peak of the resident memory since `reset_peak()`, against what was resident then (KiB).
long resident_kib(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field)) return std::stol(line.substr(std::string(field).size()));
    return -1;
}
bool reset_peak() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }
#endif

// A journal of tens of MB is read and applied a piece at a time: the memory of the recovery
// stays a few MB whatever the journal's size.
TEST(JournalRecovery, ALargeJournalIsAppliedInPieces) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps what is freed";
#else
    std::optional<TwoTables> files;
    files.emplace();
    {
        Tables db(kClock);
        Table& t = db.open(2, files->esp, "PLAN1");
        for (int i = 0; i < 120000; ++i) {
            t.append_blank();
            t.put_text("PLANILHA", "0009-26");
            t.put_number("FLS", i % 99999);
            t.put_number("VLR_CORR", i);
        }
        commit_stopped_at_its_journal(db, files->dir.path());
        db.rollback_all();   // this process stops nothing: what the child left is on disk
    }
    const auto journal = detail::journal_path(files->dir.path());
    ASSERT_GT(fs::file_size(journal), 30u << 20);
    ::malloc_trim(0);   // what the tables freed goes back, so that a whole journal read would show
    if (!reset_peak()) GTEST_SKIP() << "no peak of resident memory to read here";
    const long resident = resident_kib("VmRSS:");
    EXPECT_EQ(recover_journal(files->dir.path()).what, Recovery::Applied);
    const long peak = resident_kib("VmHWM:");
    EXPECT_LT(peak - resident, 12L * 1024) << "KiB resident beyond what was before";
    EXPECT_EQ(u32_le(read_file(files->esp), 4), 120003u);
#endif
}

}  // namespace
}  // namespace trq::platform::testing
