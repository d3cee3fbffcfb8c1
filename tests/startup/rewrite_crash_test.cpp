// Stopped at any write or sync, the write paths that rewrite stored records, delete
// worksheets, fill the event list or keep a calculator's last query leave every table
// reopening with its last commit, each worksheet whole or absent and each record its old
// or its new version, and the next start works with no false notice.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "account/impr3d.h"
#include "account/ledger_text.h"
#include "calculators/last_query.h"
#include "crash_fixture.h"
#include "exclusive/ui/exclusive_routines.h"
#include "maintenance/atualiz.h"
#include "maintenance/deletion.h"
#include "platform/console/memory_backend.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/table.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/text/strings.h"
#include "shared/index_choice.h"
#include "shared/report_file.h"
#include "shared/work_tables.h"
#include "startup/leftovers.h"
#include "startup/startup.h"
#include "support/crash_points.h"
#include "worksheet/record_store.h"

namespace trq::testing {
namespace {

namespace fs = std::filesystem;
using platform::Table;

// Every record of a table file, marks included, as the next run would open it: the
// deletion mark and every field, by record number.
using Rows = std::vector<std::string>;
Rows rows_of(const fs::path& file) {
    Table t = Table::open(file, kClock);
    Rows out;
    for (std::uint32_t r = 1; r <= t.record_count(); ++r) {
        t.go_to(r);
        std::string row = t.deleted() ? "*" : " ";
        for (const auto& f : t.fields()) row += t.get_text(f.name) + "|";
        out.push_back(row);
    }
    return out;
}

std::string number_of(const std::string& row) { return platform::trim(row.substr(1, 7)); }

// The program as the menus have it: the tables open, the index coverage known and the
// settings read.
struct Desk {
    explicit Desk(const fs::path& dir) : rig(dir) {
        ARQUIVOS(rig.prg);
        PESQIND(rig.prg);
    }
    void keys(const std::vector<Step>& steps) {
        for (const Step& s : steps) rig.script.script(s);
    }
    Rig rig;
};

// Runs a routine that shows notices after its writes: the writes are what is counted, so
// a script that runs dry once they are done ends the work.
void until_dry(const std::function<void()>& routine) {
    try {
        routine();
    } catch (const platform::ScriptExhausted&) {
    }
}

// ---- worksheet deletion

struct DeletionCase {
    const char* name;
    std::vector<std::string> gone;   // the worksheets the work deletes
    std::function<void(Desk&)> work;
};

std::vector<DeletionCase> deletion_cases() {
    return {
        {"the one routine", {"0002-26"},
         [](Desk& d) { armed([&] { (void)maintenance::delete_worksheet(d.rig.prg, "0002-26"); }); }},
        {"Excluir uma planilha", {"0002-26"},
         [](Desk& d) {
             d.rig.prg.pub.MPLANILHA = "0002-26";
             d.rig.prg.db.area(area::PLAN2).set_order(1);
             (void)d.rig.prg.db.area(area::PLAN2).seek(worksheet_key("0002-26"));
             d.keys({k::ch('S'), k::Enter, k::Enter});
             armed([&] { until_dry([&] { EXCLUSAO(d.rig.prg); }); });
         }},
        {"Excluir todas", {"0001-26", "0002-26", "0003-26"},
         [](Desk& d) {
             d.keys({k::ch('S'), k::ch('S'), k::Enter, k::Enter});
             armed([&] { until_dry([&] { LIMPARQ(d.rig.prg); }); });
         }},
    };
}

// The next start after a stop: no notice of records without a header (the deletion
// finished then never leaves any), then the checks of every point.
void next_start_tells_no_orphans(const fs::path& dir, std::uint64_t n) {
    {
        Rig rig(dir);
        (void)rig.run({k::Settle, k::Esc, k::Esc});
        EXPECT_FALSE(rig.tape.showed("sem cabeçalho")) << "a false notice at point " << n << "\n" << rig.screen_dump();
    }
    next_start_works(dir, n);
}

using Points = std::uint64_t (*)(const std::function<void()>&, const std::function<void()>&,
                                 const std::function<void(std::uint64_t)>&, std::uint64_t);
// The process stopped there, and the disk refusing that one operation.
const std::pair<const char*, Points> kStops[] = {{"stopped", for_every_crash_point}, {"refused", for_every_failure_point}};

TEST(RewriteCrash, ADeletedWorksheetIsWholeOrAbsentAfterTheNextStart) {
    Base base;
    for (const auto& [how, every_point] : kStops)
    for (const DeletionCase& c : deletion_cases()) {
        SCOPED_TRACE(std::string(c.name) + ", " + how);
        const auto points = every_point(
            [&] { base.restore(); },
            [&] {
                Desk d(base.path());
                c.work(d);
            },
            [&](std::uint64_t n) {
                next_start_tells_no_orphans(base.path(), n);
                for (const char* sheet : {"0001-26", "0002-26", "0003-26"}) {
                    const bool deleted = std::find(c.gone.begin(), c.gone.end(), sheet) != c.gone.end();
                    const int headers = live_of(base.path() / "PLAN_GER.DBF", sheet);
                    const int records = live_of(base.path() / "PLAN_ESP.DBF", sheet);
                    if (deleted) EXPECT_TRUE(headers + records == 0 || (headers == 1 && records == 1)) << sheet << " at " << n;
                    else EXPECT_TRUE(headers == 1 && records == 1) << sheet << " at " << n;
                }
            },
            2000);
        EXPECT_GE(points, 4u) << "the journal and both tables, each with its sync";
    }
}

// A deletion the disk refused is finished at the next start; a worksheet stored under the
// same number meanwhile (or any worksheet, after the emptying) is another one, and stays.
TEST(RewriteCrash, AWorksheetStoredAfterARefusedDeletionOutlivesItsFinish) {
    Base base;
    struct Case {
        const char* name;
        std::function<void(Program&)> deletion;
        std::uint32_t left;   // the records left when the deletion reached the table
    };
    const Case cases[] = {
        {"one worksheet", [](Program& p) { (void)maintenance::delete_worksheet(p, "0003-26"); }, 2},
        {"all of them", [](Program& p) { maintenance::delete_all_worksheets(p); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool stored_new = false;
        const auto points = for_every_failure_point(
            [&] {
                base.restore();
                stored_new = false;
            },
            [&] {
                Desk d(base.path());
                try {
                    armed([&] { c.deletion(d.rig.prg); });
                } catch (const std::exception&) {
                }
                auto& v = d.rig.pub;
                v.MPLANILHA = "0003-26";
                v.MRESP5 = "S";
                v.MFLS = 1;
                v.MAUTOR = "Ciclano";
                v.MDATA = v.MDATA2 = v.MDT_ATUALIZ = "21.12.2026";
                v.MDT_VENCTO = v.MINI_COMP = v.MINI_MORA = "10.01.2026";
                v.MDEV_COMP = v.MDEV_MORA = "N";
                v.MHIST = "Principal";
                v.MVLR_VENCTO = 1234.56;
                v.MVLR_PAGTO = 1300.01;
                if (d.rig.prg.db.area(area::PLAN1).count() == c.left) {   // the old one gone in this run
                    stored_new = worksheet::store_record(d.rig.prg);
                    EXPECT_TRUE(stored_new);
                }
            },
            [&](std::uint64_t n) {
                next_start_works(base.path(), n);
                const int headers = live_of(base.path() / "PLAN_GER.DBF", "0003-26");
                const int records = live_of(base.path() / "PLAN_ESP.DBF", "0003-26");
                if (stored_new) {
                    EXPECT_TRUE(headers == 1 && records == 1) << "the new one, point " << n;
                    Table t = Table::open(base.path() / "PLAN_GER.DBF", kClock);
                    for (std::uint32_t r = 1; r <= t.record_count(); ++r) {
                        t.go_to(r);
                        if (!t.deleted() && platform::trim(t.get_text("PLANILHA")) == "0003-26") {
                            EXPECT_EQ(platform::trim(t.get_text("AUTOR")), "Ciclano") << "point " << n;
                        }
                    }
                } else {
                    EXPECT_TRUE((headers == 0 && records == 0) || (headers == 1 && records == 1)) << "point " << n;
                }
            });
        EXPECT_GE(points, 4u);
    }
}

// The start-up removal of temporaries leaves the journals that the same start applies.
TEST(RewriteCrash, TheStartUpCleaningKeepsWhatTheRecoveryNeeds) {
    for (const char* name : {"TRQ.JNL", "PLAN_IMP.JNL"}) EXPECT_FALSE(is_own_temporary(name)) << name;
    ScratchDir dir;
    for (const char* name : {"TRQ.JNL", "PLAN_IMP.JNL"}) write_file(dir.path() / name, "x");
    EXPECT_TRUE(remove_leftovers(dir.path()).empty());
    // A temporary of the import's journal, left by a stop while it was written, goes.
    write_file(dir.path() / ".PLAN_IMP.JNL.a1B2c3.tmp", "x");
    EXPECT_EQ(remove_leftovers(dir.path()), std::vector<std::string>{".PLAN_IMP.JNL.a1B2c3.tmp"});
    // In the temp folder the writer's temporaries go, whatever file they were to replace.
    fs::create_directories(dir.path() / "temp");
    for (const char* name : {".GAUSS.CFG.a1B2c3.tmp", "GAUSS.CFG", "relat.tmp", ".GAUSS.CFG.a1B2.tmp"})
        write_file(dir.path() / "temp" / name, "x");
    EXPECT_EQ(remove_leftovers(dir.path()), std::vector<std::string>{"temp/.GAUSS.CFG.a1B2c3.tmp"});
    EXPECT_EQ(entries(dir.path() / "temp"), (std::vector<std::string>{".GAUSS.CFG.a1B2.tmp", "GAUSS.CFG", "relat.tmp"}));
}

// ---- records rewritten

// The rows of a worksheet table by worksheet and record number (a header by its worksheet
// alone), live ones only: what a user of the worksheets sees.
using Keyed = std::map<std::string, std::string>;
Keyed keyed(const Rows& rows, bool records) {
    Keyed out;
    for (const std::string& r : rows)
        if (r[0] != '*') out[number_of(r) + (records ? "/" + platform::trim(r.substr(9, 5)) : "")] = r;
    return out;
}

// Each row is its old or its new version, whole (an absent row counts as a version too).
void expect_old_or_new(const Keyed& before, const Keyed& after, const Keyed& now, const char* table, std::uint64_t n) {
    std::set<std::string> keys;
    for (const Keyed* k : {&before, &after, &now})
        for (const auto& [key, row] : *k) keys.insert(key);
    auto at = [](const Keyed& k, const std::string& key) { return k.contains(key) ? k.at(key) : std::string("-"); };
    for (const std::string& key : keys)
        EXPECT_TRUE(at(now, key) == at(before, key) || at(now, key) == at(after, key))
            << table << " " << key << " at " << n << ":\n" << at(now, key);
}

// Per worksheet: whether its rows are in their new version (a row the same in both
// versions says nothing).
std::map<std::string, std::set<bool>> moved(const Keyed& before, const Keyed& after, const Keyed& now) {
    std::map<std::string, std::set<bool>> out;
    auto at = [](const Keyed& k, const std::string& key) { return k.contains(key) ? k.at(key) : std::string("-"); };
    std::set<std::string> keys;
    for (const Keyed* k : {&before, &after})
        for (const auto& [key, row] : *k) keys.insert(key);
    for (const std::string& key : keys)
        if (at(before, key) != at(after, key)) out[key.substr(0, 7)].insert(at(now, key) == at(after, key));
    return out;
}

struct Pair {
    Keyed ger, esp;
};
Pair pair_of(const fs::path& dir) {
    return {keyed(rows_of(dir / "PLAN_GER.DBF"), false), keyed(rows_of(dir / "PLAN_ESP.DBF"), true)};
}

// Keys as typed: '~' lets the timed notices end, '\n' is Enter.
std::vector<Step> typed(std::string_view text) {
    std::vector<Step> out;
    for (char c : text) out.push_back(c == '~' ? k::Settle : c == '\n' ? k::Enter : k::ch(c));
    return out;
}

// The base worksheets with the general conditions a stored worksheet has: no interest,
// fine or fees, the first series, brought up to date to the last month of the index table.
void give_conditions(Base& base) {
    {
        Table t = Table::open(base.path() / "PLAN_GER.DBF", kClock);
        for (std::uint32_t r = 1; r <= t.record_count(); ++r) {
            t.go_to(r);
            for (const char* f : {"DEV_COMP", "DEV_MORA", "MULTA_DEVE", "HON_DEVE"}) t.put_text(f, "N");
            t.put_text("DATA", "01.12.2026");
            t.put_text("DATA2", "30.11.2026");
            t.put_text("AUTOR", "Fulano");
            t.put_text("INDC", r == 3 ? "C" : "1");   // the last one follows the mixed series
            t.put_text("INDICE", "BTN/TR");
        }
    }
    {   // the mixed series with the purges, for the worksheet that follows it
        Table t = Table::open(base.path() / "TABELASB.DBF", kClock);
        for (std::uint32_t r = 1; r <= t.record_count(); ++r) {
            t.go_to(r);
            t.put_number("BTN_TRIPC2", t.get_number("BTN_TRIPCR"));
        }
    }
    base.image = dir_image(base.path());
}

struct RewriteCase {
    const char* name;
    std::function<void(Desk&)> work;
};

std::vector<RewriteCase> rewrite_cases() {
    std::vector<Step> enters(40, k::Enter);
    return {
        {"the recalculation of every worksheet",
         [enters](Desk& d) {
             d.rig.pub.OP32 = 2;
             d.keys(enters);
             armed([&] { until_dry([&] { ATUALIZ1(d.rig.prg); }); });
         }},
        {"the recalculation after an index option",
         [enters](Desk& d) {
             d.rig.pub.OP42 = 3;
             d.keys(enters);
             armed([&] { until_dry([&] { ATUALIZ2(d.rig.prg); }); });
         }},
        {"the edit of one worksheet's records",
         [enters](Desk& d) {
             d.rig.pub.MRESP3 = "C";
             d.rig.pub.MPLANILHA = "0002-26";
             d.keys(enters);
             armed([&] { until_dry([&] { ATUALIZ(d.rig.prg); }); });
         }},
        {"the general conditions with every record recomputed",
         [enters](Desk& d) {
             d.rig.pub.MRESP3 = "B";
             d.rig.pub.MPLANILHA = "0002-26";
             d.keys(typed("~ANNNN31102026~~"));
             d.keys(enters);
             armed([&] { until_dry([&] { ATUALIZ(d.rig.prg); }); });
         }},
        {"the deletion of a record",
         [enters](Desk& d) {
             d.rig.pub.MRESP3 = "E";
             d.rig.pub.MPLANILHA = "0002-26";
             d.keys({k::ch('S')});
             d.keys(enters);
             armed([&] { until_dry([&] { ATUALIZ(d.rig.prg); }); });
         }},
    };
}

TEST(RewriteCrash, ARewrittenRecordIsItsOldOrItsNewVersionWithItsHeader) {
    Base base;
    give_conditions(base);
    const Pair before = pair_of(base.path());
    for (const auto& [how, every_point] : kStops)
    for (const RewriteCase& c : rewrite_cases()) {
        SCOPED_TRACE(std::string(c.name) + ", " + how);
        base.restore();
        {
            Desk d(base.path());
            c.work(d);
        }
        next_start_works(base.path(), 0);
        const Pair after = pair_of(base.path());
        EXPECT_NE(after.esp, before.esp) << "the work rewrites records";
        const auto points = every_point(
            [&] { base.restore(); },
            [&] {
                Desk d(base.path());
                c.work(d);
            },
            [&](std::uint64_t n) {
                next_start_works(base.path(), n);
                const Pair now = pair_of(base.path());
                expect_old_or_new(before.ger, after.ger, now.ger, "PLAN_GER", n);
                expect_old_or_new(before.esp, after.esp, now.esp, "PLAN_ESP", n);
                const auto headers = moved(before.ger, after.ger, now.ger), records = moved(before.esp, after.esp, now.esp);
                for (const auto& [sheet, header_moved] : headers) {
                    if (records.contains(sheet)) {
                        EXPECT_EQ(header_moved, records.at(sheet)) << sheet << ": header and records apart at " << n;
                    }
                }
            },
            2000);
        EXPECT_GE(points, 2u);
    }
}

// ---- the event list and the files of temp

// No temporary of a whole-file write outlives the next start, in the program directory or
// in its temp folder.
void no_temporary_in_temp(const fs::path& dir, std::uint64_t n) {
    for (const auto& e : fs::directory_iterator(dir / "temp"))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path().filename() << " left at point " << n;
}

TEST(RewriteCrash, TheEventListReopensWithTheOldOrTheNewEvents) {
    Base base;
    {   // the events of an earlier print
        Table t = Table::open(base.path() / "DADOSB.DBF", kClock);
        for (int i = 1; i <= 2; ++i) {
            t.append_blank();
            t.put_text("PLANILHA", "0001-26");
            t.put_text("DT_VENCTO", "05.03.2026");
            t.put_number("FLS", i);
        }
    }
    base.image = dir_image(base.path());
    const std::vector<account::Event> events{{"05.03.2026", "Principal", 100.0, 1},
                                             {"01.04.2026", "Inicio mes", 0.0, 0},
                                             {"30.11.2026", "Atualizacao", 0.0, 0}};
    for (const auto& [how, every_point] : kStops) {
        SCOPED_TRACE(how);
        const auto points = every_point(
            [&] { base.restore(); },
            [&] {
                Desk d(base.path());
                d.rig.pub.MPLANILHA = "0002-26";
                armed([&] { (void)account::events_through_table(d.rig.prg, events); });
            },
            [&](std::uint64_t n) {
                {
                    (void)platform::recover_journal(base.path());
                    Table t = Table::open(base.path() / "DADOSB.DBF", kClock);
                    // The start emptied the list; the print puts its own in place whole.
                    EXPECT_TRUE(t.count() == 0 || t.count() == 3) << t.count() << " at " << n;
                }
                next_start_works(base.path(), n);
            },
            2000);
        EXPECT_GE(points, 3u);
    }
}

// A calculator's last query, the current account's run log and its report: the old file
// or the new.
TEST(RewriteCrash, AFileOfTempIsTheOldOrTheNew) {
    Base base;
    const auto old_files = [&] {
        fs::create_directories(base.path() / "temp");
        for (const char* file : {"GAUSS.CFG", "C0002-26.LOG", "C0002-26.RTF"}) write_file(base.path() / "temp" / file, "old");
    };
    old_files();
    base.image = dir_image(base.path());
    auto restore = [&] {
        base.restore();
        fs::remove_all(base.path() / "temp");
        old_files();
    };
    const std::vector<QueryField> fields{{1000.0, 2}, {12, 0}, {1.5, 7}};
    const std::string query = last_query_text(fields, "21.12.2026") + '\x1A';
    struct Case {
        const char* name;
        const char* file;
        std::string after;
        std::function<void(Program&)> write;
    };
    const Case cases[] = {
        {"the last query", "GAUSS.CFG", query,
         [&](Program& p) { (void)write_last_query(p, "GAUSS.CFG", fields, "21.12.2026"); }},
        {"the run log", "C0002-26.LOG", "log\x1A",
         [&](Program& p) {
             (void)platform::replace_file(platform::resolve_program_path(p.env.dir, account::run_log_name("0002-26")),
                                          "log\x1A");
         }},
        {"the report", "C0002-26.RTF", "{novo\r\n}}",
         [&](Program& p) {
             set_report_name(p, worksheet_report_name('C', "0002-26"));
             ReportWriter w(p);
             w.put(0, 0, "{novo");
             (void)w.close(1, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto points = for_every_crash_point(
            restore,
            [&] {
                Desk d(base.path());
                armed([&] { c.write(d.rig.prg); });
            },
            [&](std::uint64_t n) {
                const std::string now = file_bytes(base.path() / "temp" / c.file);
                EXPECT_TRUE(now == "old" || now == c.after) << now << " at " << n;
                next_start_works(base.path(), n);
                no_temporary_in_temp(base.path(), n);
            });
        EXPECT_GE(points, 3u);
    }
}

// ---- the exclusive tables

// TAB_EXCL by month (live records), each of its four tables' variation, coefficient and name.
struct ExclCell {
    double var = 0.0, ind = 0.0;
    std::string des;
    friend bool operator==(const ExclCell&, const ExclCell&) = default;
};
using ExclMonths = std::map<std::string, std::array<ExclCell, 4>>;
ExclMonths excl_of(const fs::path& dir) {
    Table t = Table::open(dir / "TAB_EXCL.DBF", kClock);
    ExclMonths out;
    for (std::uint32_t r = 1; r <= t.record_count(); ++r) {
        t.go_to(r);
        if (t.deleted()) continue;
        auto& cells = out[t.get_text("ANO_C") + t.get_text("MES_C")];
        for (int n = 0; n < 4; ++n) {
            const std::string s = "0" + std::to_string(n + 1);
            cells[static_cast<std::size_t>(n)] = {t.get_number("VAR_" + s), t.get_number("IND_" + s),
                                                  platform::rtrim(t.get_text("DES_" + s))};
        }
    }
    return out;
}

// Table 1 followed the mixed series from 01/2026 (4 named months, 05/2026 open); a month
// of table 2 deleted, which the next extension packs away; the index table with the
// series the composition and the extension take.
void give_exclusive_tables(Base& base) {
    {
        Table t = Table::open(base.path() / "TABELASB.DBF", kClock);
        for (std::uint32_t r = 1; r <= t.record_count(); ++r) {
            t.go_to(r);
            t.put_number("M_BTN_IPCR", 0.5);
            t.put_number("MENS_IGP", 0.25);
            t.put_number("INDICE2", 1000.0 + r);
        }
    }
    Table t = Table::open(base.path() / "TAB_EXCL.DBF", kClock);
    t.append_blank();
    t.put_text("MES_C", "12");
    t.put_text("ANO_C", "2025");
    t.put_number("VAR_02", 1.0);
    t.put_number("IND_02", 5.0);
    t.put_text("DES_02", "TR");
    t.mark_deleted();
    append_followed_months(t);
    t.close();
    base.image = dir_image(base.path());
}

// Where the work walks month by month, each commit puts one more month whole; the month
// after it is open (its coefficient alone) until its own commit. `table` the one walked.
enum class Stage { Before = 0, Open = 1, After = 2 };
void expect_a_stage_of_the_walk(const ExclMonths& before, const ExclMonths& after, const ExclMonths& now, int table,
                                std::uint64_t n) {
    std::set<std::string> months;
    for (const ExclMonths* e : {&before, &after, &now})
        for (const auto& [m, cells] : *e) months.insert(m);
    auto at = [](const ExclMonths& e, const std::string& m) {
        return e.contains(m) ? std::optional<std::array<ExclCell, 4>>(e.at(m)) : std::nullopt;
    };
    int last = 2, opens = 0;
    for (const std::string& m : months) {
        if (at(before, m) == at(after, m)) {
            EXPECT_EQ(at(now, m), at(before, m)) << "month " << m << " untouched at " << n;
            continue;
        }
        auto open = at(after, m);
        if (open) {
            (*open)[static_cast<std::size_t>(table - 1)].var = 0.0;
            (*open)[static_cast<std::size_t>(table - 1)].des.clear();
        }
        const Stage stage = at(now, m) == at(after, m) ? Stage::After
                            : at(now, m) == open       ? Stage::Open
                            : at(now, m) == at(before, m) ? Stage::Before
                                                          : Stage(-1);
        ASSERT_NE(static_cast<int>(stage), -1) << "month " << m << " half written at " << n;
        EXPECT_LE(static_cast<int>(stage), last) << "month " << m << " written before the one before it, at " << n;
        last = static_cast<int>(stage);
        if (stage == Stage::Open) ++opens;
    }
    EXPECT_LE(opens, 1) << "at " << n;
}

const Step kHome = platform::Event::of(platform::Key::Home);
const Step kDel = platform::Event::of(platform::Key::Del);

struct ExclusiveCase {
    const char* name;
    bool walk;   // month by month (else one commit)
    int table;
    std::function<void(Desk&)> work;
};

TEST(RewriteCrash, AnExclusiveTableReopensWithItsLastCommit) {
    Base base;
    give_exclusive_tables(base);
    const ExclMonths before = excl_of(base.path());
    const ExclusiveCase cases[] = {
        {"a composed month", true, 2,
         [&](Desk& d) {
             d.keys(typed("B01092026Q"));
             d.keys(typed("MEU\n1\n\n\n\n\n\n\n\n\n\n"));
             armed([&] { until_dry([&] { ROTINA(d.rig.prg); }); });
         }},
        {"an edit with its re-chain", false, 1,
         [&](Desk& d) {
             d.keys({k::Settle, kHome, k::Down, k::Down, k::Enter, k::ch('Q'), k::Enter});
             d.keys(typed("2,5\n~"));
             d.keys({k::Esc});
             armed([&] { until_dry([&] { TABELAS(d.rig.prg); }); });
         }},
        {"a month deleted", false, 1,
         [&](Desk& d) {
             d.keys({k::Settle, kHome, kDel, k::Settle, k::ch('S'), k::Settle, k::Settle, k::Esc});
             armed([&] { until_dry([&] { TABELAS(d.rig.prg); }); });
         }},
        {"the start-up extension", false, 1,
         [&](Desk& d) { armed([&] { until_dry([&] { ATU_TAB(d.rig.prg); }); }); }},
    };
    for (const auto& [how, every_point] : kStops)
    for (const ExclusiveCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", " + how);
        base.restore();
        {
            Desk d(base.path());
            c.work(d);
        }
        const ExclMonths after = excl_of(base.path());
        ASSERT_NE(after, before) << "the work changes the tables";
        const auto points = every_point(
            [&] { base.restore(); },
            [&] {
                Desk d(base.path());
                c.work(d);
            },
            [&](std::uint64_t n) {
                (void)platform::recover_journal(base.path());
                const ExclMonths now = excl_of(base.path());
                if (c.walk) expect_a_stage_of_the_walk(before, after, now, c.table, n);
                else EXPECT_TRUE(now == before || now == after) << "at " << n;
                next_start_works(base.path(), n);
            },
            2000);
        EXPECT_GE(points, 2u);
    }
}

}  // namespace
}  // namespace trq::testing
