// What a journal meets at the start: a table put back by hand, a name that is no table of
// the program, a symbolic link in place of a table. Nothing of the journal lands there, the
// start tells it, and the journal is kept aside. And what waits in it when the tables are
// about to be replaced or read again: a commit the disk refused is put in place before an
// import, an export or the tables' reopening, or they change nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crash_fixture.h"
#include "platform/dbf/error.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/table.h"
#include "platform/os/write_faults.h"
#include "scenario.h"
#include "shared/index_choice.h"
#include "shared/program_end.h"
#include "shared/table_setup.h"
#include "shared/work_tables.h"
#include "startup/backup.h"
#include "startup/backup_screens.h"
#include "worksheet/record_store.h"

namespace trq::testing {
namespace {

namespace fs = std::filesystem;
using platform::Table;
using platform::faults::Action;

// ---- the program and its files

// The program as the menus have it, over `dir`: the tables open, the index coverage known.
struct Session {
    explicit Session(const fs::path& dir) : rig(dir) {
        ARQUIVOS(rig.prg);
        PESQIND(rig.prg);
    }
    Rig rig;
};

// The journal of `dir` as a start finds it: a commit it would apply, or not.
bool journal_complete(const fs::path& dir) {
    return platform::detail::parse_journal(file_bytes(platform::detail::journal_path(dir))).has_value();
}

// The first record of worksheet 0004-26 with its header, stored while the disk is full: the
// journal is written and synced (points 1 and 2), the first write that puts it in place
// takes half its bytes and fails, and so does the retry. The program says it is stored; the
// commit waits. With `stays_full` the disk stays full after it, until faults::disarm().
void store_while_the_disk_refuses(Session& s, bool stays_full) {
    fill_record(s.rig.pub, "0004-26", 1, true);
    platform::faults::arm(3, Action::Short, stays_full ? 1'000'000 : 2);
    try {
        (void)worksheet::store_record(s.rig.prg);
        ADD_FAILURE() << "the store went through a disk that refused it";
    } catch (const platform::TableError& e) {
        EXPECT_EQ(e.fault(), platform::TableFault::Unfinished) << e.what();
        EXPECT_NE(std::string(e.what()).find(cp("será completada na próxima abertura")), std::string::npos) << e.what();
    }
    if (!stays_full) platform::faults::disarm();
}

// A start to the menu and out again, with Continuar on the notice of a journal set aside
// when `told` (and a pause after the notice: the indexing of the start takes the keys typed
// ahead): how it ended, and whether that notice was shown and what it said.
struct Started {
    std::optional<RunEnd> end;
    bool told = false;
    std::string notice;   // the rows of the screen that told it
};

Started start_program(const fs::path& dir, bool told) {
    Rig rig(dir);
    Started out;
    out.end = told ? rig.run({k::Settle, k::Enter, k::Settle, k::Esc, k::Esc}) : rig.run({k::Settle, k::Settle, k::Esc, k::Esc});
    const std::string_view heading = "A última operação gravada não foi aplicada";
    for (const platform::Screen& f : rig.tape.frames) {
        std::string rows;
        for (int r = 0; r < platform::kRows; ++r) rows += platform::row_text(f, r) + "\n";
        if (rows.find(heading) == std::string::npos) continue;
        out.told = true;
        out.notice = rows;
        break;
    }
    return out;
}

// PLAN_ESP of 600 records of 0001-26, and the copy of it when it held 450.
struct GrownTables {
    GrownTables() {
        const fs::path esp = base.path() / "PLAN_ESP.DBF";
        grow(esp, 449);
        older = file_bytes(esp);
        grow(esp, 150);
        Table ger = Table::open(base.path() / "PLAN_GER.DBF", kClock);
        ger.go_to(1);
        ger.put_number("REGISTROS", 600);
        ger.close();
        base.image = dir_image(base.path());
    }
    static void grow(const fs::path& file, int records) {
        Table t = Table::open(file, kClock);
        const std::uint32_t from = t.record_count();
        for (int r = 1; r <= records; ++r) {
            t.append_blank();
            t.put_text("PLANILHA", "0001-26");
            t.put_number("FLS", static_cast<double>(from + static_cast<std::uint32_t>(r)));
            t.put_number("VLR_VENCTO", 100.0 + r);
        }
        t.close();
    }
    Base base{{"0001-26"}};
    std::string older;
};

// A commit left complete in the journal (the first record of 0004-26 and its header), then
// an older copy of PLAN_ESP put back by hand: the start puts PLAN_GER's part in place and
// nothing in the copy, says so naming it, and keeps the journal aside; a second start has
// nothing to say. The journal was left either by a disk that refused the commit's tables, or
// by a commit whose clear never reached the disk (its journal written back after it).
TEST(JournalMeets, ATablePutBackByHandGetsNothingAndIsNamed) {
    for (const bool clear_lost : {false, true}) {
        SCOPED_TRACE(clear_lost ? "the clear lost" : "the tables refused");
        GrownTables grown;
        const fs::path dir = grown.base.path();
        {   // the tables as a store without faults leaves them
            Session s(dir);
            fill_record(s.rig.pub, "0004-26", 1, true);
            ASSERT_TRUE(worksheet::store_record(s.rig.prg));
        }
        const DirImage stored = files_of(dir, {"PLAN_GER.DBF", "PLAN_ESP.DBF"});
        grown.base.restore();
        {
            Session s(dir);
            store_while_the_disk_refuses(s, false);
        }
        ASSERT_TRUE(journal_complete(dir));
        if (clear_lost) {
            const std::string journal = file_bytes(platform::detail::journal_path(dir));
            for (const auto& [name, bytes] : stored) write_file(dir / name, bytes);
            write_file(platform::detail::journal_path(dir), journal);
        }
        write_file(dir / "PLAN_ESP.DBF", grown.older);

        const Started first = start_program(dir, true);
        EXPECT_EQ(first.end, RunEnd::Orderly);
        EXPECT_TRUE(first.told) << "no notice of the journal set aside";
        EXPECT_NE(first.notice.find("PLAN_ESP.DBF"), std::string::npos) << first.notice;
        EXPECT_NE(first.notice.find("TRQ_ANT.JNL"), std::string::npos) << first.notice;
        EXPECT_TRUE(file_bytes(dir / "PLAN_ESP.DBF") == grown.older) << "the copy put back was written";
        EXPECT_TRUE(file_bytes(dir / "PLAN_GER.DBF") == stored.at("PLAN_GER.DBF")) << "PLAN_GER's part not in place";
        EXPECT_FALSE(journal_complete(dir));
        EXPECT_TRUE(platform::detail::parse_journal(file_bytes(dir / "TRQ_ANT.JNL"))) << "the journal kept aside whole";

        const Started second = start_program(dir, false);
        EXPECT_EQ(second.end, RunEnd::Orderly);
        EXPECT_FALSE(second.told) << second.notice;
        EXPECT_TRUE(file_bytes(dir / "PLAN_ESP.DBF") == grown.older);
    }
}

// A journal of one table's writes that names `name`: a short text at its start, the file cut
// after it.
void journal_naming(const fs::path& dir, const std::string& name) {
    const std::vector<platform::detail::TableWrites> writes{{name, 9, {}, {{0, "ESCRITO!!"}}}};
    write_file(platform::detail::journal_path(dir), platform::detail::journal_image(writes));
}

// The table files of a directory, by name.
DirImage tables_of(const fs::path& dir) {
    DirImage out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".DBF" && !e.is_symlink()) out[e.path().filename().string()] = file_bytes(e.path());
    return out;
}

// A journal whole and with its checksums right, as a commit writes one, that names a file
// that is no table of the program: the start applies nothing of it, neither to that file
// (nor through a link to one outside the directory) nor to any table; it tells so, keeps
// the journal aside and goes on to the menu.
TEST(JournalMeets, AJournalNamingAnotherFileIsNeverApplied) {
    struct Case {
        const char* name;
        bool link_outside;   // the name is a link to a file outside the directory
        std::string bytes;
    };
    const Case cases[] = {
        {"EXTRA.DBF", true, "um arquivo fora do diretório do programa\n"},
        {"UNIDADES.TXT", false, "A=/media/usb\nE=/media/backup\n"},
        {"trq", false, std::string("\x7f" "ELF\x02\x01\x01\0", 8) + "o programa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Base base;
        const ScratchDir outside;
        const fs::path dir = base.path();
        const fs::path file = c.link_outside ? outside.path() / "ALVO.TXT" : dir / c.name;
        write_file(file, c.bytes);
        if (c.link_outside) fs::create_symlink(file, dir / c.name);
        if (std::string_view(c.name) == "trq") fs::permissions(file, fs::perms::owner_all, fs::perm_options::add);
        journal_naming(dir, c.name);
        const DirImage tables = tables_of(dir);

        const Started first = start_program(dir, true);
        EXPECT_EQ(first.end, RunEnd::Orderly);
        EXPECT_TRUE(first.told) << "no notice of the journal set aside";
        EXPECT_NE(first.notice.find("Nenhuma tabela foi alterada"), std::string::npos) << first.notice;
        EXPECT_EQ(file_bytes(file), c.bytes) << "the file the journal names was written";
        if (c.link_outside) {
            EXPECT_TRUE(fs::is_symlink(dir / c.name));
        }
        EXPECT_TRUE(tables_of(dir) == tables) << "a table was written";
        EXPECT_FALSE(journal_complete(dir));
        EXPECT_TRUE(fs::exists(dir / "TRQ_ANT.JNL"));
        const Started second = start_program(dir, false);
        EXPECT_EQ(second.end, RunEnd::Orderly);
        EXPECT_FALSE(second.told) << second.notice;
    }
}

// A commit left complete in the journal (the disk refused its tables), and in place of
// PLAN_ESP.DBF a symbolic link to the very file, moved out of the directory: the journal's
// part for PLAN_ESP is not written through the link; PLAN_GER's is put in place, and the
// start says which table did not get its part and why.
TEST(JournalMeets, ALinkInPlaceOfATableIsNotFollowed) {
    const Base base;
    const ScratchDir outside;
    const fs::path dir = base.path();
    {
        Session s(dir);
        store_while_the_disk_refuses(s, false);
    }
    ASSERT_TRUE(journal_complete(dir));
    const fs::path moved = outside.path() / "PLAN_ESP.DBF";
    fs::rename(dir / "PLAN_ESP.DBF", moved);
    fs::create_symlink(moved, dir / "PLAN_ESP.DBF");
    const std::string esp = file_bytes(moved);

    const Started first = start_program(dir, true);
    EXPECT_TRUE(first.told) << "no notice of the journal set aside";
    EXPECT_NE(first.notice.find("a PLAN_ESP.DBF: o arquivo é"), std::string::npos) << first.notice;
    EXPECT_NE(first.notice.find("link simbólico"), std::string::npos) << first.notice;
    // The tables are not opened through a link either: the start says so and ends.
    EXPECT_EQ(first.end, RunEnd::TableFailure);
    EXPECT_TRUE(fs::is_symlink(dir / "PLAN_ESP.DBF"));
    EXPECT_TRUE(file_bytes(moved) == esp) << "written through the link";
    EXPECT_EQ(live_of(dir / "PLAN_GER.DBF", "0004-26"), 1) << "PLAN_GER's part not put in place";
    EXPECT_FALSE(journal_complete(dir));
    EXPECT_TRUE(platform::detail::parse_journal(file_bytes(dir / "TRQ_ANT.JNL"))) << "the journal kept aside whole";
}

// ---- a commit the disk refused, then the pair replaced or copied

// A program directory whose letter E stands for a medium, in another directory.
struct WithMedium {
    WithMedium() { write_file(base.path() / "UNIDADES.TXT", "E=" + medium.path().string() + "\n"); }
    Base base;
    ScratchDir medium;
};

// The records a table file holds, marked ones too.
std::uint32_t records_in(const fs::path& file) { return Table::open(file, kClock).record_count(); }

// RECUP or GERAR through the letter E and Sim; whatever notices follow are let go.
struct Told {
    bool ended = false;   // the program ended (a table it could not write again)
    std::vector<std::string> shown;
};
Told through_letter_e(Session& s, void (*routine)(Program&), const std::vector<std::string>& watched) {
    s.rig.script.script({k::ch('e'), k::ch('s'), platform::Pause{std::chrono::milliseconds(1000)}});
    for (int i = 0; i < 12; ++i) s.rig.script.script({k::Enter, k::Settle});
    Told out;
    try {
        routine(s.rig.prg);
    } catch (const ProgramEnd&) {
        out.ended = true;
    } catch (const platform::ScriptExhausted&) {
    }
    for (const std::string& text : watched)
        if (s.rig.tape.showed(text)) out.shown.push_back(text);
    return out;
}

// How the disk stands after the store it refused.
enum class Disk {
    RoomAgain,
    FullAtFirstWrite,   // full again for the first write of the import or export, then room
    StillFull,
};
struct DiskCase {
    const char* what;
    Disk disk;
};
constexpr DiskCase kDiskCases[] = {
    {"room again", Disk::RoomAgain},
    {"full at the first write, then room", Disk::FullAtFirstWrite},
    {"the disk still full", Disk::StillFull},
};

// After the store it refused, the disk full again for the next write alone (then room).
void full_again_for_one_write(Disk disk) {
    if (disk == Disk::FullAtFirstWrite) platform::faults::arm(1, Action::Short);
}

// The first record of 0004-26 stored while the disk is full; then an import of an older pair
// of 200 worksheets of one record each. With room again, the waiting commit is put in place
// in the pair the import keeps aside and the import goes through: no start applies anything
// to the imported pair, which stays byte for byte the medium's. Otherwise the import refuses
// with its notice and changes nothing: with room at the reopen, the commit is put in place
// before the tables are read again, and a record stored after it does not take its place;
// with the disk still full the program ends at the reopen, and the next start, with room,
// completes the commit.
TEST(JournalMeets, AnImportAfterACommitTheDiskRefusedPutsItInPlaceFirstOrChangesNothing) {
    const std::string imported = "Arquivo eSPECIAL de Planilhas recuperado", refused = "Nada foi recuperado.";
    for (const DiskCase& c : kDiskCases) {
        SCOPED_TRACE(c.what);
        WithMedium w;
        const fs::path dir = w.base.path();
        std::vector<std::string> sheets;
        for (int n = 1; n <= 200; ++n) sheets.push_back(platform::zero_pad(n, 4) + "-25");
        make_worksheets(w.medium.path(), kClock, sheets);
        for (const char* t : {"PLAN_GER.DBF", "PLAN_ESP.DBF"})
            fs::last_write_time(w.medium.path() / t, fs::last_write_time(dir / t) - std::chrono::hours(24));
        const DirImage medium = files_of(w.medium.path(), {"PLAN_GER.DBF", "PLAN_ESP.DBF"});
        Told told;
        DirImage at_import;   // as the refused store left them (a full disk may take half a write)
        {
            Session s(dir);
            store_while_the_disk_refuses(s, c.disk == Disk::StillFull);
            at_import = files_of(dir, {"PLAN_GER.DBF", "PLAN_ESP.DBF"});
            full_again_for_one_write(c.disk);
            told = through_letter_e(s, RECUP, {imported, refused});
            platform::faults::disarm();
            if (c.disk == Disk::FullAtFirstWrite) {
                fill_record(s.rig.pub, "0005-26", 1, true);
                EXPECT_TRUE(worksheet::store_record(s.rig.prg));
            }
        }
        const DirImage pair = files_of(dir, {"PLAN_GER.DBF", "PLAN_ESP.DBF"});
        EXPECT_EQ(told.ended, c.disk == Disk::StillFull);
        if (c.disk == Disk::RoomAgain) {
            EXPECT_EQ(told.shown, std::vector<std::string>{imported});
            EXPECT_TRUE(pair == medium) << "not the medium's pair";
            EXPECT_EQ(live_of(dir / "PLAN_GER.BAK", "0004-26"), 1) << "the stored header, in the pair kept aside";
            EXPECT_EQ(live_of(dir / "PLAN_ESP.BAK", "0004-26"), 1) << "the stored record, in the pair kept aside";
            EXPECT_EQ(platform::recover_journal(dir).what, platform::Recovery::Nothing) << "a journal left for the pair";
        } else {
            EXPECT_EQ(told.shown, std::vector<std::string>{refused});
            EXPECT_FALSE(fs::exists(dir / "PLAN_GER.BAK"));
        }
        if (c.disk == Disk::StillFull) {
            EXPECT_TRUE(pair == at_import) << "the pair changed";
            EXPECT_TRUE(journal_complete(dir)) << "the commit stored no longer waits";
        }
        next_start_works(dir, 0);
        if (c.disk == Disk::RoomAgain) {
            EXPECT_TRUE(files_of(dir, {"PLAN_GER.DBF", "PLAN_ESP.DBF"}) == medium) << "after the next start";
            continue;
        }
        const std::vector<const char*> stored =
            c.disk == Disk::FullAtFirstWrite ? std::vector<const char*>{"0004-26", "0005-26"} : std::vector<const char*>{"0004-26"};
        for (const char* number : stored) {
            EXPECT_EQ(live_of(dir / "PLAN_GER.DBF", number), 1) << number;
            EXPECT_EQ(live_of(dir / "PLAN_ESP.DBF", number), 1) << number;
        }
        for (const char* number : {"0001-26", "0002-26", "0003-26"}) EXPECT_EQ(live_of(dir / "PLAN_ESP.DBF", number), 1);
    }
}

// The same with the export, a record of 0002-26 deleted earlier in the session (so that the
// reopen packs PLAN_ESP). With room again, the copies hold the record the program said it
// stored and the reopen packs once the journal is clear. With the disk full at the export's
// first write only, nothing is copied and the reopen's pack puts the commit in place before
// it packs. With the disk still full, nothing is copied, nothing replaces PLAN_ESP and the
// program ends at the reopen (no index file can be written). Each time the next start, with
// room, leaves the tables whole: the record stored there once, the deleted one packed away.
TEST(JournalMeets, AnExportAfterACommitTheDiskRefusedCopiesItOrCopiesNothing) {
    const std::string copied = "Arquivo com as Condicoes Especificas copiado", refused = "Nenhum arquivo foi copiado.";
    for (const DiskCase& c : kDiskCases) {
        SCOPED_TRACE(c.what);
        WithMedium w;
        const fs::path dir = w.base.path();
        std::string deleted_esp;   // PLAN_ESP with the record deleted, as the refused store left it
        Told told;
        {
            Session s(dir);
            Table& esp = s.rig.db.area(area::PLAN1);
            esp.set_order(0);
            esp.go_to(2);
            ASSERT_EQ(platform::trim(esp.get_text("PLANILHA")), "0002-26");
            esp.mark_deleted();
            s.rig.db.commit_all();
            store_while_the_disk_refuses(s, c.disk == Disk::StillFull);
            deleted_esp = file_bytes(dir / "PLAN_ESP.DBF");
            full_again_for_one_write(c.disk);
            told = through_letter_e(s, GERAR, {copied, refused});
            platform::faults::disarm();
        }
        const fs::path copy = w.medium.path() / "PLAN_ESP.DBF";
        EXPECT_EQ(told.ended, c.disk == Disk::StillFull);
        if (c.disk == Disk::RoomAgain) {
            EXPECT_EQ(told.shown, std::vector<std::string>{copied});
            EXPECT_EQ(live_of(copy, "0004-26"), 1) << "the stored record is not in the copy";
            EXPECT_EQ(live_of(w.medium.path() / "PLAN_GER.DBF", "0004-26"), 1) << "the stored header";
        } else {
            EXPECT_EQ(told.shown, std::vector<std::string>{refused});
            EXPECT_TRUE(testing::entries(w.medium.path()).empty()) << "a file copied";
        }
        if (c.disk == Disk::StillFull) {
            EXPECT_TRUE(file_bytes(dir / "PLAN_ESP.DBF") == deleted_esp) << "PLAN_ESP replaced while the commit waits";
            EXPECT_TRUE(journal_complete(dir)) << "the commit stored no longer waits";
        } else {
            EXPECT_EQ(records_in(dir / "PLAN_ESP.DBF"), 3u) << "not packed on the reopen";
            EXPECT_EQ(live_of(dir / "PLAN_ESP.DBF", "0004-26"), 1) << "packed without the record stored";
            EXPECT_EQ(platform::recover_journal(dir).what, platform::Recovery::Nothing) << "a journal left for the pack";
        }
        next_start_works(dir, 0);
        EXPECT_EQ(records_in(dir / "PLAN_ESP.DBF"), 3u) << "0002-26's record packed away";
        for (const char* number : {"0001-26", "0003-26", "0004-26"})
            EXPECT_EQ(live_of(dir / "PLAN_ESP.DBF", number), 1) << number;
        EXPECT_EQ(live_of(dir / "PLAN_GER.DBF", "0004-26"), 1);
    }
}

// A commit the disk refused, the tables closed, and PLAN_ESP put back by hand from an older
// copy before they are opened again: the journal is set aside (nothing of it in the copy),
// the notice says so, and the tables open, the copy as it was put back.
TEST(JournalMeets, TablesOpenedAgainAfterAJournalSetAsideGoOn) {
    const Base base;
    const fs::path dir = base.path();
    const std::string older = base.image.at("PLAN_ESP.DBF");
    Session s(dir);
    store_while_the_disk_refuses(s, false);
    s.rig.db.close_all();
    write_file(dir / "PLAN_ESP.DBF", older.substr(0, older.size() - 1));   // without its end mark
    const std::string put_back = file_bytes(dir / "PLAN_ESP.DBF");
    s.rig.script.script({k::Enter, k::Settle});
    ARQUIVOS(s.rig.prg);
    EXPECT_TRUE(s.rig.tape.showed("última operação gravada não foi aplicada")) << "no notice";
    EXPECT_TRUE(s.rig.tape.showed("o arquivo foi trocado desde a gravação")) << "no cause";
    for (int a = 1; a <= platform::Tables::kAreaCount; ++a) EXPECT_TRUE(s.rig.db.is_open(a)) << "area " << a;
    s.rig.db.close_all();
    EXPECT_TRUE(file_bytes(dir / "PLAN_ESP.DBF") == put_back) << "the copy put back was written";
    EXPECT_EQ(live_of(dir / "PLAN_GER.DBF", "0004-26"), 1) << "PLAN_GER's part not put in place";
    EXPECT_TRUE(fs::exists(dir / "TRQ_ANT.JNL"));
}

}  // namespace
}  // namespace trq::testing
