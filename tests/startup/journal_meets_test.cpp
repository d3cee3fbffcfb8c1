// What a journal meets at the start: a table put back by hand, a name that is no table of
// the program, a symbolic link in place of a table. Nothing of the journal lands there, the
// start tells it, and the journal is kept aside.
#include <gtest/gtest.h>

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
#include "shared/table_setup.h"
#include "shared/work_tables.h"
#include "worksheet/wizard.h"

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

// The first record of worksheet 0004-26 with its header, stored while the disk refuses the
// tables: the journal is written and synced (points 1 and 2), the first write that puts it
// in place fails, and so does the retry. The program says it is stored; the commit waits.
// With `stays_full` the disk stays full after it, until faults::disarm().
void store_while_the_disk_refuses(Session& s, bool stays_full) {
    fill_record(s.rig.pub, "0004-26", 1, true);
    platform::faults::arm(3, stays_full ? Action::Short : Action::Fail, stays_full ? 1'000'000 : 2);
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

// A commit left complete in the journal (the first record of 0004-26 and its header; the
// disk refused their tables), then an older copy of PLAN_ESP put back by hand: the start
// puts PLAN_GER's part in place and nothing in the copy, says so naming it, and keeps the
// journal aside; a second start has nothing to say.
TEST(JournalMeets, ATablePutBackByHandGetsNothingAndIsNamed) {
    GrownTables grown;
    const fs::path dir = grown.base.path();
    {   // the tables as a store without faults leaves them
        Session s(dir);
        fill_record(s.rig.pub, "0004-26", 1, true);
        ASSERT_TRUE(worksheet::store_record(s.rig.prg));
    }
    const std::string stored_ger = file_bytes(dir / "PLAN_GER.DBF");
    grown.base.restore();
    {
        Session s(dir);
        store_while_the_disk_refuses(s, false);
    }
    ASSERT_TRUE(journal_complete(dir));
    write_file(dir / "PLAN_ESP.DBF", grown.older);

    const Started first = start_program(dir, true);
    EXPECT_EQ(first.end, RunEnd::Orderly);
    EXPECT_TRUE(first.told) << "no notice of the journal set aside";
    EXPECT_NE(first.notice.find("PLAN_ESP.DBF"), std::string::npos) << first.notice;
    EXPECT_NE(first.notice.find("TRQ_ANT.JNL"), std::string::npos) << first.notice;
    EXPECT_TRUE(file_bytes(dir / "PLAN_ESP.DBF") == grown.older) << "the copy put back was written";
    EXPECT_TRUE(file_bytes(dir / "PLAN_GER.DBF") == stored_ger) << "PLAN_GER's part not put in place";
    EXPECT_FALSE(journal_complete(dir));
    EXPECT_TRUE(platform::detail::parse_journal(file_bytes(dir / "TRQ_ANT.JNL"))) << "the journal kept aside whole";

    const Started second = start_program(dir, false);
    EXPECT_EQ(second.end, RunEnd::Orderly);
    EXPECT_FALSE(second.told) << second.notice;
    EXPECT_TRUE(file_bytes(dir / "PLAN_ESP.DBF") == grown.older);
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

}  // namespace
}  // namespace trq::testing
