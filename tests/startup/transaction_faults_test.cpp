// Every write operation of the program, at each of its writes, syncs and renames: the
// process ended there (as kill -9 ends it), or that operation failed in the process (an
// I/O error, or a full disk that took half a write). Once the next start has applied
// what the journal holds, every table file is byte for byte what it was before the
// operation or what the whole operation makes of it (a run of several commits: what its
// first commits make of it, in order); where the program said the operation was not
// done, it is what it was, even after a later commit of the same run; where it said the
// operation is stored, the next start completes it. The import and the export count the
// tables of the backup medium with the program's: the next start also puts back an import
// stopped in the middle, and each copy on the medium is the one before or a whole new one.
#include <sys/mount.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "account/impr3d.h"
#include "crash_fixture.h"
#include "exclusive/ui/exclusive_routines.h"
#include "indices/ui/index_routines.h"
#include "maintenance/atualiz.h"
#include "maintenance/deletion.h"
#include "maintenance/record_screen.h"
#include "maintenance/worksheet_screen.h"
#include "platform/console/memory_backend.h"
#include "platform/dbf/error.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/table.h"
#include "platform/os/write_faults.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "shared/index_choice.h"
#include "shared/program_end.h"
#include "shared/work_tables.h"
#include "startup/backup.h"
#include "startup/backup_screens.h"
#include "support/crash_points.h"
#include "worksheet/record_store.h"
#include "worksheet/totals.h"
#include "worksheet/ui/wizard.h"

namespace trq::testing {
namespace {

namespace fs = std::filesystem;
using platform::Table;
using platform::faults::Action;

// ---- the directories the cases start from

struct Sheet {
    std::string number;
    int records;
    char indc = '1';   // the index series: '1' BTN/TR, 'C' the mixed series with the purges
};

// Worksheets with their general conditions (no interest, fine or fees, up to date to the
// last month of the index table) and `records` records due monthly in 2026.
void lay_out_sheets(const fs::path& dir, const std::vector<Sheet>& sheets) {
    Table ger = Table::open(dir / "PLAN_GER.DBF", kClock);
    Table esp = Table::open(dir / "PLAN_ESP.DBF", kClock);
    for (const Sheet& s : sheets) {
        ger.append_blank();
        ger.put_text("PLANILHA", s.number);
        ger.put_number("REGISTROS", s.records);
        for (const char* f : {"DEV_COMP", "DEV_MORA", "MULTA_DEVE", "HON_DEVE"}) ger.put_text(f, "N");
        ger.put_text("DATA", "01.12.2026");
        ger.put_text("DATA2", "30.11.2026");
        ger.put_text("AUTOR", "Fulano");
        ger.put_text("INDC", std::string(1, s.indc));
        ger.put_text("INDICE", "BTN/TR");
        for (int k = 1; k <= s.records; ++k) {
            esp.append_blank();
            esp.put_text("PLANILHA", s.number);
            esp.put_number("FLS", k);
            esp.put_text("DT_VENCTO", "05." + platform::zero_pad(1 + (k - 1) % 10, 2) + ".2026");
            esp.put_number("VLR_VENCTO", 100 + k);
        }
    }
    ger.close();
    esp.close();
    // The mixed series with the purges, for the worksheets that follow it, and the
    // minimum wage of the batch entry.
    Table t = Table::open(dir / "TABELASB.DBF", kClock);
    for (std::uint32_t r = 1; r <= t.record_count(); ++r) {
        t.go_to(r);
        t.put_number("BTN_TRIPC2", t.get_number("BTN_TRIPCR"));
        t.put_number("IND_SM", 1000.0);
    }
    t.close();
}

// A program directory after a first start, with the worksheets laid out afterwards and
// whatever else the case needs, kept as bytes.
struct Start : Base {
    explicit Start(const std::vector<Sheet>& sheets, const std::function<void(const fs::path&)>& more = {})
        : Base(std::vector<std::string>{}) {
        lay_out_sheets(path(), sheets);
        if (more) more(path());
        image = dir_image(path());
    }
};

// The directory the backup letter E stands for (a medium), kept as bytes like the start
// and put back with it before every run.
struct Medium {
    explicit Medium(const std::function<void(const fs::path&)>& lay = {}) {
        if (lay) lay(path());
        image = dir_image(path());
    }
    void restore() const {
        for (const auto& e : fs::directory_iterator(path())) fs::remove_all(e.path());
        for (const auto& [name, bytes] : image) write_file(path() / name, bytes);
    }
    [[nodiscard]] const fs::path& path() const { return dir.path(); }

    ScratchDir dir;
    DirImage image;
};

// UNIDADES.TXT of a program directory mapping E to the medium.
std::function<void(const fs::path&)> letter_e(const Medium& medium) {
    return [&medium](const fs::path& dir) { write_file(dir / "UNIDADES.TXT", "E=" + medium.path().string() + "\n"); };
}

// The two worksheet tables of a medium: `sheets` worksheets of `records` records each.
void lay_pair(const fs::path& dir, int sheets, int records) {
    Table::create(dir / "PLAN_GER.DBF", field_specs(kPlanGerLayout), kClock);
    Table::create(dir / "PLAN_ESP.DBF", field_specs(kPlanEspLayout), kClock);
    std::vector<Sheet> laid;
    for (int s = 1; s <= sheets; ++s) laid.push_back({"0" + platform::zero_pad(100 + s, 3) + "-25", records});
    Table ger = Table::open(dir / "PLAN_GER.DBF", kClock);
    Table esp = Table::open(dir / "PLAN_ESP.DBF", kClock);
    for (const Sheet& s : laid) {
        ger.append_blank();
        ger.put_text("PLANILHA", s.number);
        ger.put_number("REGISTROS", s.records);
        ger.put_text("AUTOR", "Backup");
        for (int k = 1; k <= s.records; ++k) {
            esp.append_blank();
            esp.put_text("PLANILHA", s.number);
            esp.put_number("FLS", k);
            esp.put_number("VLR_VENCTO", 10 + k);
        }
    }
    ger.close();
    esp.close();
}

// The index table with what the monthly entry chains and the exclusive tables take;
// exclusive table 1 following the mixed series from 01/2026 (4 named months, 05/2026
// open), which the start-up extension carries on to the end of the index table.
void lay_out_index_tables(const fs::path& dir) {
    {
        Table t = Table::open(dir / "TABELASB.DBF", kClock);
        for (std::uint32_t r = 1; r <= t.record_count(); ++r) {
            t.go_to(r);
            t.put_number("M_BTN_IPCR", 0.5);
            t.put_number("MENS_IGP", 0.25);
            t.put_number("MENS_TR", 0.1);
            t.put_number("INDICE2", 1000.0 + r);
            for (const char* f : {"INDICE3", "INDICE4", "INDICE5", "IPC_FGV", "INCC", "IPC_FIPE", "ICV_DIEESE",
                                  "IND_TRAB", "IND_J_FED", "IND_J_FED2", "IND_J_FED3", "IND_J_FED4", "IND_POUP",
                                  "IND_TAASP", "IND_TJLP", "IND_CDI", "IND_TBF", "IND_APADEC", "JAM_3", "JAM_6"})
                t.put_number(f, 2.0 + r);
        }
        t.close();
    }
    Table t = Table::open(dir / "TAB_EXCL.DBF", kClock);
    append_followed_months(t);
    t.close();
}

// An index table of 01/1990 to 12/1995 with the TR's variations, which the rebuild of the
// mixed series copies into 03/1991 to 06/1994.
void lay_out_early_index_table(const fs::path& dir) {
    std::vector<IndexMonth> months;
    for (int y = 1990; y <= 1995; ++y)
        for (int m = 1; m <= 12; ++m) months.push_back({m, y, 100.0 + m});
    fs::remove(dir / "TABELASB.DBF");
    make_index_table(dir, kClock, months);
    Table t = Table::open(dir / "TABELASB.DBF", kClock);
    for (std::uint32_t r = 1; r <= t.record_count(); ++r) {
        t.go_to(r);
        t.put_number("M_BTN_IPCR", 0.3);
    }
    t.close();
}

// The header of 0002-26 counting one record more than it has: a record of it deleted,
// and the program started again since (which packed the record away).
void stale_header(const fs::path& dir) {
    Table ger = Table::open(dir / "PLAN_GER.DBF", kClock);
    ger.go_to(2);
    ASSERT_EQ(platform::trim(ger.get_text("PLANILHA")), "0002-26");
    ger.put_number("REGISTROS", 4);
    ger.close();
}

// ---- the program and what it says

// The console of the operations: the keys and clock of the memory backend, and of what it
// shows only whether some screen had one of the texts watched. (Keeping every screen, and
// looking at each for stray UTF-8, is the start's business: next_start_works.)
class Watcher final : public platform::ConsoleBackend {
public:
    Watcher(platform::MemoryBackend& inner, const std::vector<std::string>& watched) : inner_(inner), watched_(watched) {}
    void present(const platform::Screen& screen, int, int, platform::CursorShape) override {
        for (const std::string& text : watched_)
            for (int r = 0; r < platform::kRows && !seen.contains(text); ++r)
                if (platform::row_text(screen, r).find(text) != std::string::npos) seen.insert(text);
    }
    std::optional<platform::Event> poll(std::optional<std::chrono::milliseconds> timeout) override {
        return inner_.poll(timeout);
    }
    void set_title(std::string_view utf8) override { inner_.set_title(utf8); }
    std::set<std::string> seen;

private:
    platform::MemoryBackend& inner_;
    const std::vector<std::string>& watched_;
};

// The program as the menus have it: the tables open, the index coverage known.
struct Desk {
    Desk(const fs::path& dir, const std::vector<std::string>& watched) : watcher(script, watched), env(dir, clock, {&launcher}) {
        ARQUIVOS(prg);
        PESQIND(prg);
    }
    void keys(const std::vector<Step>& steps) {
        for (const Step& s : steps) script.script(s);
    }
    Publics& v() { return pub; }
    Program& p() { return prg; }
    [[nodiscard]] std::string screen_dump() const {
        std::string out;
        for (int r = 0; r < platform::kRows; ++r) out += platform::row_text(con.screen(), r) + "\n";
        return out;
    }

    platform::ManualClock clock{platform::Date::parse("21.12.2026")};
    platform::MemoryBackend script{clock};
    Watcher watcher;
    platform::Console con{watcher, clock};
    platform::Tables db{clock};
    Publics pub;
    RecordingLauncher launcher;
    platform::Env env;
    Program prg{con, db, pub, env};
};

// Keys as typed: '~' lets the timed notices end, '\n' is Enter.
std::vector<Step> typed(std::string_view text) {
    std::vector<Step> out;
    for (char c : text) out.push_back(c == '~' ? k::Settle : c == '\n' ? k::Enter : k::ch(c));
    return out;
}

// Keys of the consultation screens, each after whatever timed notice comes before it.
std::vector<Step> pressed(std::initializer_list<Step> keys) {
    std::vector<Step> out;
    for (const Step& s : keys) {
        out.push_back(platform::Pause{std::chrono::milliseconds(10000)});
        out.push_back(s);
    }
    return out;
}

// For the notices a routine shows after its work.
const std::vector<Step> kEnters(40, k::Enter);

// What the program told of the operation.
enum class Told { Done, NotDone, Stored };

struct Said {
    Told told = Told::Done;
    std::string text;
    std::string screen;           // the last one shown, for failure messages
    std::set<std::string> seen;   // every notice of `not_done` shown
};

using Check = std::function<void(const fs::path&)>;

struct Operation {
    std::string name;
    const Base* start;
    std::function<void(Desk&)> run;         // the operation, its keys scripted
    Check after = {};                       // what the whole operation leaves (once, without faults)
    std::function<void(Desk&)> ready = {};  // what comes before it in the same run, not counted
    // The routine's own notices (UTF-8) that say the operation, or a part of it, was not done.
    std::vector<std::string> not_done = {};
    // A run that commits more than once: its worksheets in the order it takes them, and
    // the records it commits at a time (rounded up to a whole worksheet).
    std::vector<Sheet> run_order = {};
    int rows_per_commit = 0;
    // The directory of the backup letter, put back with the start; its tables count with
    // the program's (named "E:PLAN_GER.DBF", ...).
    const Medium* medium = nullptr;
    // Each file whole on its own, its own before or after (the export copies one table after
    // the other and tells each). A notice of `not_done` that names files here says the failure
    // put nothing new in place of those (a copy that stood already may stay: the medium's
    // directory sync after it failed), one not named here the same of every file.
    bool each_file = false;
    std::map<std::string, std::vector<std::string>> left_as_before = {};
    // Whether the operation commits through the tables' journal (the import's and export's
    // copies do not: no commit of theirs can end unfinished).
    bool journaled = true;
    // A bound of its own for the points, where files are copied; 0: 12 a commit.
    std::uint64_t most_points = 0;
};

// The operation in its program, as the menus run it: what it let through or told is
// noted, and the main loop commits what is left before it shows its menu again.
Said perform(const Operation& op) {
    Desk d(op.start->path(), op.not_done);
    if (op.ready) op.ready(d);
    Said said;
    try {
        armed([&] { op.run(d); });
    } catch (const platform::TableError& e) {
        said = {e.fault() == platform::TableFault::Unfinished ? Told::Stored : Told::NotDone, e.what(), {}, {}};
    } catch (const platform::ScriptExhausted&) {   // the routine waits on after its work
    } catch (const ProgramEnd&) {   // a table the reopen could not write ended the program, as told
    }
    for (const std::string& text : op.not_done)
        if (said.told == Told::Done && d.watcher.seen.contains(text)) said = {Told::NotDone, text, {}, {}};
    said.seen = d.watcher.seen;
    said.screen = d.screen_dump();
    d.db.commit_all();
    return said;
}

// ---- the images

// Every table file of the directory, by name.
DirImage table_files(const fs::path& dir) {
    DirImage out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".DBF") out[e.path().filename().string()] = file_bytes(e.path());
    return out;
}

// A file of an image; nothing when it is absent.
std::optional<std::string> file_in(const DirImage& image, const std::string& name) {
    const auto at = image.find(name);
    if (at == image.end()) return std::nullopt;
    return at->second;
}

// The files in any of the images.
std::set<std::string> names_in(std::initializer_list<const DirImage*> images) {
    std::set<std::string> out;
    for (const DirImage* image : images)
        for (const auto& [name, bytes] : *image) out.insert(name);
    return out;
}

// The files neither as before nor as after (absent counts as a state of its own).
std::string torn_files(const DirImage& now, const DirImage& before, const DirImage& after) {
    std::string out;
    for (const std::string& name : names_in({&now, &before, &after})) {
        const auto bytes = file_in(now, name);
        if (bytes != file_in(before, name) && bytes != file_in(after, name)) out += " " + name;
    }
    return out;
}

std::string differing(const DirImage& now, const DirImage& before, const DirImage& after) {
    const std::string out = torn_files(now, before, after);
    return out.empty() ? " each file is one of them, not all of the same one" : out;
}

// Where the records of a table file begin, their length, their count, and where a field
// lies in a record (the dBASE III header and its 32-byte field descriptors).
struct Layout {
    std::size_t header = 0, record = 0, field = 0, width = 0;
    std::uint32_t count = 0;
};
std::size_t little_endian(const std::string& b, std::size_t at, int bytes) {
    std::size_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v * 256 + static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}
Layout layout_of(const std::string& b, std::string_view field) {
    Layout l{little_endian(b, 8, 2), little_endian(b, 10, 2), 0, 0, static_cast<std::uint32_t>(little_endian(b, 4, 4))};
    std::size_t at = 1;   // past the deletion flag
    for (std::size_t d = 32; d + 32 <= l.header && b[d] != '\r'; d += 32) {
        const std::size_t width = static_cast<unsigned char>(b[d + 16]);
        if (b.substr(d, b.find('\0', d) - d) == field) l.field = at, l.width = width;
        at += width;
    }
    return l;
}

// The tables once the commits of a run that took the worksheets `done` are stored: their
// records and headers as after the whole run, every other as before it (a run rewrites
// records in place).
DirImage after_commits(const DirImage& before, const DirImage& after, const std::set<std::string>& done) {
    DirImage out = before;
    for (const char* name : {"PLAN_ESP.DBF", "PLAN_GER.DBF"}) {
        std::string& b = out.at(name);
        const std::string& a = after.at(name);
        const Layout l = layout_of(b, "PLANILHA");
        b.replace(0, 32, a.substr(0, 32));   // the date and count a commit writes
        for (std::uint32_t r = 0; r < l.count; ++r) {
            const std::size_t at = l.header + std::size_t{r} * l.record;
            if (done.contains(platform::trim(b.substr(at + l.field, l.width)))) b.replace(at, l.record, a.substr(at, l.record));
        }
    }
    return out;
}

// The states an operation may leave, in order: before it, and after each of its commits.
std::vector<DirImage> stages_of(const Operation& op, const DirImage& before, const DirImage& after) {
    if (op.run_order.empty()) return {before, after};
    std::vector<DirImage> out{before};
    std::set<std::string> done;
    int batch = 0;
    for (std::size_t i = 0; i < op.run_order.size(); ++i) {
        done.insert(op.run_order[i].number);
        batch += op.run_order[i].records;
        const bool last = i + 1 == op.run_order.size();
        if (batch >= op.rows_per_commit || last) {
            out.push_back(last ? after : after_commits(before, after, done));
            batch = 0;
        }
    }
    return out;
}

// ---- the table of faults, printed after the tests

enum class Fault { Stop, Fail, Short, Unfinished };
constexpr std::string_view kFaultName[] = {"stop", "fail", "short", "unfinished"};

struct Tally {
    std::uint64_t runs = 0, before = 0, between = 0, after = 0, neither = 0;
};

struct Row {
    std::uint64_t points = 0;
    std::string tables;
    std::array<Tally, 4> by_fault{};
};

std::vector<std::pair<std::string, Row>>& fault_table() {
    static std::vector<std::pair<std::string, Row>> rows;
    return rows;
}

class PrintFaultTable : public ::testing::Environment {
public:
    void TearDown() override {
        if (fault_table().empty()) return;
        // B before, +k after a commit of several (or with some of the copies made), A after,
        // N neither; a short write only where a file changes; "-" where nothing was run.
        std::cout << "\noperation | tables | points | stop B/A/N | fail B/A/N | short B/A/N | unfinished A/N\n";
        for (const auto& [name, row] : fault_table()) {
            std::cout << name << " |" << row.tables << " | " << row.points;
            for (std::size_t f = 0; f < 4; ++f) {
                const Tally& t = row.by_fault[f];
                std::cout << " | ";
                if (t.runs == 0) {
                    std::cout << "-";
                    continue;
                }
                if (f < 3) std::cout << t.before << (t.between ? "+" + std::to_string(t.between) : "") << "/";
                std::cout << t.after << "/" << t.neither;
            }
            std::cout << "\n";
        }
    }
};
[[maybe_unused]] ::testing::Environment* const kPrintFaultTable =
    ::testing::AddGlobalTestEnvironment(new PrintFaultTable);

// ---- the runs of an operation at every point

class Matrix {
public:
    Matrix(const Operation& op, Row& row) : op_(op), dir_(op.start->path()), row_(row) {
        // Before: what the next start makes of the files that come before the operation (a
        // commit left waiting there is completed by it).
        restore();
        {
            Desk d(dir_, op_.not_done);
            if (op_.ready) op_.ready(d);
        }
        next_start_recovers();
        before_ = tables();
        restore();
        const Said said = perform(op_);
        points_ = operations_armed();
        EXPECT_EQ(said.told, Told::Done) << said.text << "\n" << said.screen;
        left_by_whole_run_ = files_left();
        next_start_recovers();
        if (op_.after) op_.after(dir_);
        after_ = tables();
        EXPECT_TRUE(after_ != before_) << "the operation changes its tables\n" << said.screen;
        for (const std::string& name : names_in({&before_, &after_}))
            if (file_in(after_, name) != file_in(before_, name)) row_.tables += " " + name;
        row_.points = points_;
        stages_ = stages_of(op_, before_, after_);
        stop_stage_.assign(points_ + 1, 0);
        writes_.assign(points_ + 1, true);
        stopped_.assign(points_ + 1, before_);
    }

    [[nodiscard]] std::uint64_t points() const { return points_; }
    [[nodiscard]] std::uint64_t commits() const { return stages_.size() - 1; }

    // The process ends just before the n-th operation (`first_commit`: up to the first
    // point that leaves the first commit).
    void stop_at_every_point(bool first_commit = false) {
        Tally& t = row_.by_fault[static_cast<std::size_t>(Fault::Stop)];
        std::vector<DirImage> left(points_ + 2);   // by point: the files a stop there leaves
        left[points_ + 1] = left_by_whole_run_;
        for (std::uint64_t n = 1; n <= points_; ++n) {
            restore();
            const CrashRun run = run_crashing_at(n, [&] { (void)perform(op_); });
            EXPECT_EQ(run, CrashRun::Crashed) << op_.name << ": point " << n << " is one of a run without faults";
            if (run != CrashRun::Crashed) return;
            ++t.runs;
            left[n] = files_left();
            const auto stage = check(n, Fault::Stop, std::nullopt, t);
            stopped_[n] = recovered_;
            if (!stage) continue;
            stop_stage_[n] = *stage;
            // The commits reach the tables in the order of the run.
            EXPECT_GE(*stage, stop_stage_[n - 1]) << op_.name << ", stopped at " << n;
            if (first_commit && *stage >= 1) return;
        }
        for (std::uint64_t n = 1; n <= points_; ++n) writes_[n] = left[n + 1] != left[n];
    }

    // The n-th operation fails, once; the routine goes on or gives up as it does. A full
    // disk is a failure of its own only where the operation changes a file: elsewhere (a
    // sync, a rename, a write of the bytes the file holds) it leaves what Fail leaves.
    void fail_at_every_point(Fault fault) {
        Tally& t = row_.by_fault[static_cast<std::size_t>(fault)];
        for (std::uint64_t n = 1; n <= points_; ++n) {
            if (fault == Fault::Short && !writes_[n]) continue;
            restore();
            Said said;
            (void)run_failing_at(n, [&] { said = perform(op_); }, fault == Fault::Fail ? Action::Fail : Action::Short);
            ++t.runs;
            (void)check(n, fault, said, t);
        }
    }

    // The first write that puts a commit in place, right after its journal's sync, fails,
    // and so does its retry: the routine says the operation is stored, and the next start
    // completes it (with several commits, the first stands and the run ends there).
    void unfinished() {
        Tally& t = row_.by_fault[static_cast<std::size_t>(Fault::Unfinished)];
        const std::uint64_t n = first_journal_sync() + 1;
        restore();
        Said said;
        (void)run_failing_at(n, [&] { said = perform(op_); }, Action::Fail, 2);
        ++t.runs;
        EXPECT_EQ(said.told, Told::Stored) << op_.name << ", apply failing twice at " << n << ": " << said.text;
        EXPECT_NE(said.text.find(cp("será completada na próxima abertura")), std::string::npos) << said.text;
        next_start_recovers();
        const DirImage now = tables();
        const bool whole = now == stages_[1];
        ++(whole ? t.after : t.neither);
        EXPECT_TRUE(whole) << op_.name << ", apply failing twice at " << n << ":" << differing(now, before_, after_);
        next_start_works(dir_, n);
    }

private:
    void restore() const {
        op_.start->restore();
        if (op_.medium) op_.medium->restore();
    }

    // What the next start does before it opens a table: the journal put in place, an import
    // stopped in the middle undone.
    void next_start_recovers() const {
        (void)platform::recover_journal(dir_);
        settle_import(dir_);
    }

    // The tables of the program and those of the medium.
    [[nodiscard]] DirImage tables() const {
        DirImage out = table_files(dir_);
        if (op_.medium)
            for (auto& [name, bytes] : table_files(op_.medium->path())) out["E:" + name] = std::move(bytes);
        return out;
    }

    // The table files and the journal as the process left them; with a medium, every file of
    // both directories (the copies are written under temporary names first).
    [[nodiscard]] DirImage files_left() const {
        DirImage out = tables();
        out[std::string(platform::kJournalFile)] = file_bytes(dir_ / platform::kJournalFile);
        if (op_.medium) {
            for (auto& [name, bytes] : dir_image(dir_)) out["P:" + name] = std::move(bytes);
            for (auto& [name, bytes] : dir_image(op_.medium->path())) out["E:" + name] = std::move(bytes);
        }
        return out;
    }

    // The first commit's journal sync: the first point where a stop leaves that commit (its
    // journal is written whole, and the writes of a process that ends stay in the system).
    [[nodiscard]] std::uint64_t first_journal_sync() const {
        for (std::uint64_t n = 1; n <= points_; ++n)
            if (stop_stage_[n] >= 1) return n;
        return 0;
    }

    [[nodiscard]] std::string where(std::uint64_t n, Fault fault) const {
        return op_.name + ", " + std::string(kFaultName[static_cast<int>(fault)]) + " at " + std::to_string(n);
    }

    // What the next start finds once it has applied the journal: one of the stages, and
    // the one the program said.
    std::optional<std::size_t> check(std::uint64_t n, Fault fault, const std::optional<Said>& said, Tally& t) {
        next_start_recovers();
        recovered_ = tables();
        if (op_.each_file) return check_each_file(n, fault, said, t);
        const DirImage& now = recovered_;
        std::optional<std::size_t> stage;
        for (std::size_t i = 0; i < stages_.size() && !stage; ++i)
            if (now == stages_[i]) stage = i;
        const std::size_t last = stages_.size() - 1;
        ++(!stage ? t.neither : *stage == 0 ? t.before : *stage == last ? t.after : t.between);
        const std::string at = where(n, fault);
        EXPECT_TRUE(stage) << at << ": neither before nor after it, nor after a commit of it:"
                           << differing(now, before_, after_);
        if (said && stage) {
            if (said->told == Told::NotDone) {
                // Nothing of the commit that failed, and every commit before it: what a stop
                // just before the operation ahead of the failed one leaves.
                EXPECT_EQ(*stage, stop_stage_[n - 1]) << at << ": said not done (" << said->text << ")";
                EXPECT_LT(*stage, last) << at << ": said not done (" << said->text << ")";
                if (!op_.run_order.empty()) {
                    EXPECT_EQ(said->text, op_.not_done.front()) << at << ": a commit of the run failed";
                }
            } else {
                EXPECT_EQ(*stage, last) << at << ": said done, or stored (" << said->text << ")\n" << said->screen;
            }
        }
        next_start_works(dir_, n);
        return stage;
    }

    // Each file on its own: as before or as after. The stage is 0 when all are as before, 2
    // when all are as after, 1 in between (some copies made).
    std::optional<std::size_t> check_each_file(std::uint64_t n, Fault fault, const std::optional<Said>& said,
                                               Tally& t) {
        const DirImage& now = recovered_;
        const std::string at = where(n, fault);
        const std::string torn = torn_files(now, before_, after_);
        EXPECT_TRUE(torn.empty()) << at << ": neither before nor after:" << torn;
        const std::optional<std::size_t> stage =
            !torn.empty() ? std::nullopt : now == before_ ? 0 : now == after_ ? 2 : std::optional<std::size_t>(1);
        ++(!stage ? t.neither : *stage == 0 ? t.before : *stage == 2 ? t.after : t.between);
        if (said && said->told == Told::NotDone) {
            const std::set<std::string> every = names_in({&before_, &after_});
            for (const std::string& text : said->seen) {
                const auto named = op_.left_as_before.find(text);
                const std::set<std::string> left =
                    named == op_.left_as_before.end() ? every : std::set<std::string>(named->second.begin(), named->second.end());
                for (const std::string& name : left) {
                    const auto bytes = file_in(now, name);
                    EXPECT_TRUE(bytes == file_in(before_, name) || bytes == file_in(stopped_[n], name))
                        << at << ": " << name << " put in place by the failure, said: " << text;
                }
            }
        } else if (said) {
            EXPECT_EQ(stage, std::optional<std::size_t>(2)) << at << ": said done\n" << said->screen;
        }
        next_start_works(dir_, n);
        return stage;
    }

    const Operation& op_;
    fs::path dir_;
    Row& row_;
    DirImage before_, after_;
    std::vector<DirImage> stages_;
    DirImage left_by_whole_run_;            // the files and journal after the run without faults
    std::vector<std::size_t> stop_stage_;   // by point: the stage a stop there leaves
    std::vector<bool> writes_;              // by point: the operation there changes a file
    std::vector<DirImage> stopped_;         // by point: the tables a stop there leaves
    DirImage recovered_;                    // the tables the last check found
    std::uint64_t points_ = 0;
};

int failures() { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); }

// How much of the table an operation gets: every point with every fault, or (for a case
// whose every run takes seconds in the sanitizers' build) the stops up to its first
// commit's journal and the unfinished commit, which take the journal through the start.
enum class Coverage { Every, Journal };

// The table of `op`. An operation costs a handful of points, whatever its size: at most
// 12 for each commit.
void run_matrix(const Operation& op, Coverage coverage = Coverage::Every) {
    SCOPED_TRACE(op.name);
    const int before = failures();
    fault_table().emplace_back(op.name, Row{});
    Matrix m(op, fault_table().back().second);
    EXPECT_GE(m.points(), 4u) << "a journal, its sync, a table and its sync at least";
    if (op.most_points != 0) {
        EXPECT_LE(m.points(), op.most_points) << "a handful of writes per file";
    } else {
        EXPECT_LE(m.points(), 12 * m.commits()) << "a handful of writes per commit";
    }
    if (failures() != before) return;
    m.stop_at_every_point(coverage == Coverage::Journal);
    if (coverage == Coverage::Every) {
        m.fail_at_every_point(Fault::Fail);
        m.fail_at_every_point(Fault::Short);
    }
    if (op.journaled) m.unfinished();
}

// ---- the operations

// The live headers and records of each worksheet named, as the next run opens them.
Check sheets_left(std::vector<std::tuple<const char*, int, int>> sheets) {
    return [sheets](const fs::path& dir) {
        for (const auto& [number, headers, records] : sheets) {
            EXPECT_EQ(live_of(dir / "PLAN_GER.DBF", number), headers) << number;
            EXPECT_EQ(live_of(dir / "PLAN_ESP.DBF", number), records) << number;
        }
    };
}

// The records of a table file, marked ones too, and the live ones.
Check records_of(const char* file, std::uint32_t records, std::uint32_t live) {
    return [file, records, live](const fs::path& dir) {
        Table t = Table::open(dir / file, kClock);
        EXPECT_EQ(t.record_count(), records) << file;
        EXPECT_EQ(t.count(), live) << file;
    };
}

const char* const kRunNotDone = "Nem todas as Planilhas foram atualizadas: as demais não mudaram.";

// The edit of worksheet 0002-26 in mode `mode`, `keys` first.
std::function<void(Desk&)> edit(const char* mode, std::vector<Step> keys) {
    return [mode, keys](Desk& d) {
        d.v().MRESP3 = mode;
        d.v().MPLANILHA = "0002-26";
        d.keys(keys);
        d.keys(kEnters);
        ATUALIZ(d.p());
    };
}

void todas(Desk& d) {
    d.v().OP32 = 2;
    d.keys(kEnters);
    ATUALIZ1(d.p());
}

// Uma on 0002-26, whose header counts `records`.
std::function<void(Desk&)> uma(int records) {
    return [records](Desk& d) {
        d.v().OP32 = 1;
        d.v().MPLANILHA = "0002-26";
        d.v().MREGISTROS = records;
        d.keys(kEnters);
        ATUALIZ1(d.p());
    };
}

void exclusao(Desk& d) {
    d.p().con.set_last_key(platform::Event::of(platform::Key::Enter));   // chosen from its menu
    d.v().MPLANILHA = "0002-26";
    d.p().db.area(area::PLAN2).set_order(1);
    (void)d.p().db.area(area::PLAN2).seek(worksheet_key("0002-26"));
    d.keys({k::ch('S'), k::Enter, k::Enter});
    EXCLUSAO(d.p());
}

// D on the record screen: the first record of 0002-26 deleted.
void record_screen_d(Desk& d) {
    d.v().MPOSI = worksheet_key("0002-26");
    d.keys(pressed({k::Enter, k::ch('D'), k::Enter, k::Esc}));
    TRQMENU(d.p());
}

const std::vector<Sheet> kThree{{"0001-26", 2}, {"0002-26", 3}, {"0003-26", 2, 'C'}};

TEST(TransactionFaults, StoringRecordsIsWholeOrAbsent) {
    const Start three(kThree);
    const Operation ops[] = {
        {"store_record: first record with its header", &three,
         [](Desk& d) {
             fill_record(d.v(), "0004-26", 1, true);
             EXPECT_TRUE(worksheet::store_record(d.p()));
         },
         sheets_left({{"0004-26", 1, 1}})},
        {"store_record: a later record", &three,
         [](Desk& d) {
             fill_record(d.v(), "0002-26", 4, false);
             EXPECT_TRUE(worksheet::store_record(d.p()));
         },
         sheets_left({{"0002-26", 1, 4}})},
        {"ALIMENTOS: batch of a new worksheet", &three,
         [](Desk& d) {
             d.v().P = 1;
             d.keys({k::Enter, k::Settle});   // the number proposed
             d.keys(typed("Fulano\nBeltrano\n\n\n\nANNNN\n\n~"));   // the update date capped: Continuar
             d.keys({platform::Event::of(platform::Key::ShiftF2)});
             // 05.01.2026 to 05.06.2026 at 100 % of the wage, confirmed, no 13th, no more records.
             d.keys(typed("0501202605062026100\n\ns~n~~~n~n"));
             JUROS(d.p());
         },
         sheets_left({{"0004-26", 1, 6}})},
    };
    for (const Operation& op : ops) run_matrix(op);
}

TEST(TransactionFaults, EditsAndDeletionsAreWholeOrAbsent) {
    const Start three(kThree);
    const Operation ops[] = {
        {"ATUALIZ A: identification", &three, edit("A", typed("Ciclano\n"))},
        {"ATUALIZ B: conditions and records", &three, edit("B", typed("~ANNNN31102026~~"))},
        {"ATUALIZ C: records", &three, edit("C", {})},
        {"ATUALIZ E: a record deleted", &three, edit("E", pressed({k::ch('S'), k::ch('N'), k::ch('N')})), sheets_left({{"0002-26", 1, 2}})},
        {"TRQMENU D: a record deleted", &three, record_screen_d, sheets_left({{"0002-26", 1, 2}})},
        {"EXCLUSAO", &three, exclusao, sheets_left({{"0001-26", 1, 2}, {"0002-26", 0, 0}, {"0003-26", 1, 2}})},
        {"LIMPARQ", &three,
         [](Desk& d) {
             d.keys({k::ch('S'), k::ch('S'), k::Enter, k::Enter});
             LIMPARQ(d.p());
         },
         [](const fs::path& dir) {
             records_of("PLAN_ESP.DBF", 0, 0)(dir);
             records_of("PLAN_GER.DBF", 0, 0)(dir);
         }},
        {"TRQMENU1 D: a worksheet deleted", &three,
         [](Desk& d) {
             d.v().MPOSI = worksheet_key("0002-26");
             d.keys(pressed({k::Enter, k::ch('D'), k::Enter, k::Esc}));
             TRQMENU1(d.p());
         },
         sheets_left({{"0001-26", 1, 2}, {"0002-26", 0, 0}, {"0003-26", 1, 2}}),
         [](Desk& d) { LEVANT4(d.p()); }},   // the screen's own recount, already made
        {"LEVANT4: the headers recounted", &three, [](Desk& d) { LEVANT4(d.p()); }},
    };
    for (const Operation& op : ops) run_matrix(op);
}

TEST(TransactionFaults, RunsAreWholeOrAbsent) {
    const Start three(kThree);
    const Operation ops[] = {
        {"ATUALIZ1 Todas", &three, todas, {}, {}, {kRunNotDone}},
        {"ATUALIZ1 Uma", &three, uma(3), {}, {}, {kRunNotDone}},
        {"ATUALIZ2", &three,
         [](Desk& d) {
             d.v().OP42 = 3;
             d.keys(kEnters);
             ATUALIZ2(d.p());
         },
         {}, {}, {kRunNotDone}},
    };
    for (const Operation& op : ops) run_matrix(op);
}

// 6 000 records are one transaction still, of the same few writes. Each run recomputes
// every record, which takes seconds in the sanitizers' build: there the journal of the
// large commit goes through the start, and the rest of the table is the normal build's.
TEST(TransactionFaults, ALargeWorksheetIsOneTransactionOfAFewWrites) {
    const Start big({{"0001-26", 6000}, {"0002-26", 3}});
#if defined(__SANITIZE_ADDRESS__)
    constexpr Coverage kCoverage = Coverage::Journal;
#else
    constexpr Coverage kCoverage = Coverage::Every;
#endif
    run_matrix({"ATUALIZ1 Todas, 6 000 records", &big, todas, sheets_left({{"0001-26", 1, 6000}}), {}, {kRunNotDone}},
               kCoverage);
}

// A header whose count is out of date (a record of the worksheet deleted since it was
// counted) does not part the deletion or the recalculation of its worksheet.
TEST(TransactionFaults, AStaleHeaderDoesNotPartAWorksheet) {
    const Start restarted(kThree, stale_header);
    const Start three(kThree);
    const Operation ops[] = {
        {"EXCLUSAO, header stale", &restarted, exclusao, sheets_left({{"0002-26", 0, 0}})},
        {"ATUALIZ1 Uma, header stale", &restarted, uma(4), {}, {}, {kRunNotDone}},
        {"EXCLUSAO after TRQMENU D", &three, exclusao, sheets_left({{"0002-26", 0, 0}}), record_screen_d},
        {"ATUALIZ1 Uma after TRQMENU D", &three, uma(3), {}, record_screen_d, {kRunNotDone}},
    };
    for (const Operation& op : ops) run_matrix(op);
}

// A run over more records than a commit takes: each commit stores whole worksheets, the
// commits come in the order of the run, and a failed one is told and ends the run.
TEST(TransactionFaults, ARunOfSeveralCommitsStoresWholeWorksheetsInOrder) {
    // Four records a commit: 0001-26 and 0002-26, then 0003-26 and 0004-26, then 0005-26.
    const std::vector<Sheet> sheets{{"0001-26", 3}, {"0002-26", 2}, {"0003-26", 2}, {"0004-26", 3}, {"0005-26", 1}};
    const Start five(sheets);
    struct Seam {
        Seam() { maintenance::set_rows_per_commit(4); }
        ~Seam() { maintenance::set_rows_per_commit(0); }
    } seam;
    run_matrix({"ATUALIZ1 Todas, 3 commits", &five, todas, {}, {}, {kRunNotDone}, sheets, 4});
}

TEST(TransactionFaults, IndexExclusiveAndEventTablesAreWholeOrAbsent) {
    const Start indexed({{"0001-26", 1}, {"0002-26", 1}}, lay_out_index_tables);
    const Start early({{"0001-26", 1}}, lay_out_early_index_table);
    const Step home = platform::Event::of(platform::Key::Home), del = platform::Event::of(platform::Key::Del);
    const Operation ops[] = {
        {"MLDALT: a month entered", &indexed,
         [](Desk& d) {
             d.p().db.select(area::TABELAS);
             ASSERT_TRUE(d.p().db.current().seek("202611"));
             for (const char* f : {"0,0123", "2,1700", "2,9400", "0,8600", "0,9300", "0,7100", "2,0000", "0,2300",
                                   "0,5000", "0,2000", "0,4800", "1100,00", "0,3700", "0,2000", "0,1367"})
                 d.script.type(f);
             d.keys(pressed({k::Enter}));   // Sim: stored
             d.keys(kEnters);
             MLDALT(d.p());
         },
         records_of("TABELASB.DBF", 12, 12)},   // 12/2026 added
        {"CORRIGE6: the TR or INPC copied", &early, [](Desk& d) { CORRIGE6(d.p()); }},
        {"ROTINA: a month composed", &indexed,
         [](Desk& d) {
             d.keys(typed("B01102026C"));   // table 2 from 10/2026 on the TR, published up to there
             d.keys(kEnters);
             ROTINA(d.p());
         },
         records_of("TAB_EXCL.DBF", 7, 7)},   // 10/2026 and its open 11/2026
        {"TABELAS: a month edited and the table chained again", &indexed,
         [home](Desk& d) {
             d.keys({k::Settle, home, k::Down, k::Down, k::Enter, k::ch('Q'), k::Enter});
             d.keys(typed("2,5\n~"));
             d.keys({k::Esc});
             TABELAS(d.p());
         }},
        {"TABELAS: a month deleted", &indexed,
         [home, del](Desk& d) {
             d.keys({k::Settle, home, del, k::Settle, k::ch('S'), k::Settle, k::Settle, k::Esc});
             TABELAS(d.p());
         },
         records_of("TAB_EXCL.DBF", 5, 4)},
        {"ATU_TAB: the start-up extension", &indexed, [](Desk& d) { ATU_TAB(d.p()); },
         records_of("TAB_EXCL.DBF", 11, 11)},   // table 1 named to 10/2026, 11/2026 open
        {"events_through_table: the event list", &indexed,
         [](Desk& d) {
             d.v().MPLANILHA = "0002-26";
             (void)account::events_through_table(d.p(), {{"05.03.2026", "Principal", 100.0, 1},
                                                         {"01.04.2026", "Inicio mes", 0.0, 0},
                                                         {"30.11.2026", "Atualizacao", 0.0, 0}});
         },
         records_of("DADOSB.DBF", 3, 3),
         [](Desk& d) {   // the list of an earlier print in this run
             d.v().MPLANILHA = "0002-26";
             (void)account::events_through_table(d.p(), {{"05.03.2026", "Principal", 100.0, 1}});
         }},
    };
    for (const Operation& op : ops) run_matrix(op);
}

// ---- the import and the export

// A later record of 0002-26 stored while the disk refuses the tables: its journal is written
// and synced (points 1 and 2), the first write that puts it in place fails and so does its
// retry. The program says it is stored; the commit waits in the journal.
void store_left_waiting(Desk& d) {
    fill_record(d.v(), "0002-26", 4, false);
    platform::faults::arm(3, Action::Fail, 2);
    try {
        (void)worksheet::store_record(d.p());
        ADD_FAILURE() << "the store went through a disk that refused it";
    } catch (const platform::TableError& e) {
        EXPECT_EQ(e.fault(), platform::TableFault::Unfinished) << e.what();
    }
    platform::faults::disarm();
}

// Utilitários: the letter E, Sim, then whatever notices come (the pressed button of the
// question takes 0,8 s first).
std::function<void(Desk&)> through_letter_e(void (*routine)(Program&)) {
    return [routine](Desk& d) {
        d.keys({k::ch('e'), k::ch('s'), platform::Pause{std::chrono::milliseconds(1000)}});
        d.keys(kEnters);
        routine(d.p());
    };
}

// The program's pair is, byte for byte, the medium's.
Check pair_of(const Medium& medium) {
    return [&medium](const fs::path& dir) {
        for (const char* name : {"PLAN_GER.DBF", "PLAN_ESP.DBF"})
            EXPECT_TRUE(file_bytes(dir / name) == medium.image.at(name)) << name << " is not the medium's";
    };
}

// The copies on the medium are, byte for byte, the program's tables; with `stored`, PLAN_ESP's
// copy holds the record the program said it stored.
Check copies_of_tables(const Medium& medium, bool stored) {
    return [&medium, stored](const fs::path& dir) {
        for (const char* name : {"PLAN_GER.DBF", "PLAN_ESP.DBF"})
            EXPECT_TRUE(file_bytes(medium.path() / name) == file_bytes(dir / name)) << name << " is not copied whole";
        EXPECT_EQ(live_of(medium.path() / "PLAN_ESP.DBF", "0002-26"), stored ? 4 : 3);
    };
}

const char* const kNothingImported = "Nada foi recuperado.";
const char* const kNothingCopied = "Nenhum arquivo foi copiado.";
const char* const kGeneralNotCopied = "O Arquivo com as Condicoes Gerais NÃO foi copiado !";
const char* const kRecordsNotCopied = "O Arquivo com as Condicoes Especificas NÃO foi copiado !";

// Every run of the import or the export reopens the tables and starts the program again,
// which takes a good part of a second in the sanitizers' build: there the stops go up to the
// first one that leaves the operation done, and the rest of the table is the normal build's.
#if defined(__SANITIZE_ADDRESS__)
constexpr Coverage kCopiesCoverage = Coverage::Journal;
#else
constexpr Coverage kCopiesCoverage = Coverage::Every;
#endif

// The copies of the import (two tables and the import's journal, four points each, and the
// syncs around them), then the reopen, which writes the five index files again; a commit put
// in place first costs a commit's handful more.
constexpr std::uint64_t kCopiesAndReopen = 48;
constexpr std::uint64_t kWithAWaitingCommit = kCopiesAndReopen + 12;

// Stopped anywhere, the import leaves the program's pair as it was or as the medium has it,
// once the next start has put back an import stopped in the middle; a commit that waits is
// put in place first and never lands on the imported pair.
TEST(TransactionFaults, AnImportReplacesThePairWholeOrNotAtAll) {
    const Medium older([](const fs::path& dir) { lay_pair(dir, 2, 3); });
    const Start three(kThree, letter_e(older));
    const Operation ops[] = {
        {"RECUP: the pair of a medium", &three, through_letter_e(RECUP), pair_of(older), {}, {kNothingImported},
         {}, 0, &older, false, {}, false, kCopiesAndReopen},
        {"RECUP after a commit left waiting", &three, through_letter_e(RECUP), pair_of(older), store_left_waiting,
         {kNothingImported}, {}, 0, &older, false, {}, false, kWithAWaitingCommit},
    };
    for (const Operation& op : ops) run_matrix(op, kCopiesCoverage);
}

// Stopped anywhere, each copy on the medium is absent (or the copy it replaces) or a whole
// copy of its table; a copy told not made is not there; a commit that waits is in the copies.
TEST(TransactionFaults, AnExportCopiesEachTableWholeOrNotAtAll) {
    const Medium empty;
    const Medium older([](const fs::path& dir) { lay_pair(dir, 2, 3); });
    const Start to_empty(kThree, letter_e(empty));
    const Start to_older(kThree, letter_e(older));
    const std::map<std::string, std::vector<std::string>> told{{kGeneralNotCopied, {"E:PLAN_GER.DBF"}},
                                                              {kRecordsNotCopied, {"E:PLAN_ESP.DBF"}}};
    const std::vector<std::string> not_copied{kNothingCopied, kGeneralNotCopied, kRecordsNotCopied};
    const Operation ops[] = {
        {"GERAR: to an empty medium", &to_empty, through_letter_e(GERAR), copies_of_tables(empty, false), {},
         not_copied, {}, 0, &empty, true, told, false, kCopiesAndReopen},
        {"GERAR: over an earlier export", &to_older, through_letter_e(GERAR), copies_of_tables(older, false), {},
         not_copied, {}, 0, &older, true, told, false, kCopiesAndReopen},
        {"GERAR after a commit left waiting", &to_empty, through_letter_e(GERAR), copies_of_tables(empty, true),
         store_left_waiting, not_copied, {}, 0, &empty, true, told, false, kWithAWaitingCommit},
    };
    for (const Operation& op : ops) run_matrix(op, kCopiesCoverage);
}

// The restore at the start after an import stopped between the renames of the pair, which
// the import's own seam stops at (the fault hook counts the writes, syncs and renames of the
// table engine and of the whole-file writer, not those): the restore itself to its end,
// stopped at each of its points, or failing there, and then the next start's. B is the old
// pair, whole; A the medium's.
TEST(TransactionFaults, AnImportStoppedBetweenItsRenamesIsPutBackWhole) {
    const Base base;
    const Medium medium([](const fs::path& dir) { lay_pair(dir, 2, 3); });
    const Medium earlier([](const fs::path& dir) { lay_pair(dir, 1, 1); });   // an earlier import's old pair
    const DirImage old_pair = files_of(base.path(), {"PLAN_GER.DBF", "PLAN_ESP.DBF"});
    const DirImage new_pair = files_of(medium.path(), {"PLAN_GER.DBF", "PLAN_ESP.DBF"});
    const fs::path& dir = base.path();
    struct Case {
        ImportStep step;
        const char* before;
    };
    const Case cases[] = {
        {ImportStep::KeepGeneral, "PLAN_GER kept"},
        {ImportStep::KeepRecords, "PLAN_ESP kept"},
        {ImportStep::PlaceGeneral, "PLAN_GER placed"},
        {ImportStep::PlaceRecords, "PLAN_ESP placed"},
    };
    auto lay = [&](const DirImage& image) {
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        for (const auto& [name, bytes] : image) write_file(dir / name, bytes);
    };
    for (const bool backup_there : {false, true}) {
        for (const Case& c : cases) {
            const std::string name = std::string("settle_import: import stopped before ") + c.before +
                                     (backup_there ? ", .BAK of an earlier one there" : "");
            SCOPED_TRACE(name);
            base.restore();
            if (backup_there)
                for (const char* t : {"PLAN_GER", "PLAN_ESP"})
                    write_file(dir / (std::string(t) + ".BAK"), earlier.image.at(std::string(t) + ".DBF"));
            const ImportFault stop_there = [&c](ImportStep s) {
                if (s == c.step) ::_exit(77);
                return std::error_code{};
            };
            ASSERT_EQ(run_crashing_at(0, [&] { (void)import_tables(dir, medium.path(), stop_there); }), CrashRun::Crashed);
            ASSERT_TRUE(fs::exists(dir / kImportJournal));
            const DirImage left = dir_image(dir);

            fault_table().emplace_back(name, Row{});
            Row& row = fault_table().back().second;
            auto check = [&](std::uint64_t n, Tally& t, const char* how) {
                (void)platform::recover_journal(dir);
                settle_import(dir);
                const DirImage pair = files_of(dir, {"PLAN_GER.DBF", "PLAN_ESP.DBF"});
                ++t.runs;
                ++(pair == old_pair ? t.before : pair == new_pair ? t.after : t.neither);
                EXPECT_TRUE(pair == old_pair) << "restore " << how << " at " << n << ": not the old pair, whole";
                EXPECT_FALSE(fs::exists(dir / kImportJournal)) << how << " at " << n;
                next_start_works(dir, n);
            };
            lay(left);
            armed([&] { settle_import(dir); });
            row.points = operations_armed();
            row.tables = " PLAN_ESP.DBF PLAN_GER.DBF";
            EXPECT_EQ(files_of(dir, {"PLAN_GER.DBF", "PLAN_ESP.DBF"}), old_pair) << "the restore without faults";
            EXPECT_GE(row.points, 2u) << "the directory synced before and after the journal goes";
            for (std::uint64_t n = 1; n <= row.points; ++n) {
                lay(left);
                EXPECT_EQ(run_crashing_at(n, [&] { armed([&] { settle_import(dir); }); }), CrashRun::Crashed) << n;
                check(n, row.by_fault[static_cast<std::size_t>(Fault::Stop)], "stopped");
                lay(left);
                (void)run_failing_at(n, [&] { armed([&] { settle_import(dir); }); });
                check(n, row.by_fault[static_cast<std::size_t>(Fault::Fail)], "failing");
            }
        }
    }
}

// A file made a mount point of itself, which no rename can move (EBUSY), for as long as the
// object lives. Needs the right to mount (root, as the tests run here and in CI).
class Unmovable {
public:
    explicit Unmovable(fs::path file) : file_(std::move(file)) {
        if (::mount(file_.c_str(), file_.c_str(), nullptr, MS_BIND, nullptr) == 0) mounted_ = true;
        else error_ = std::strerror(errno);
    }
    ~Unmovable() { release(); }
    Unmovable(const Unmovable&) = delete;
    Unmovable& operator=(const Unmovable&) = delete;
    void release() {
        if (mounted_) (void)::umount2(file_.c_str(), MNT_DETACH);
        mounted_ = false;
    }
    [[nodiscard]] bool mounted() const { return mounted_; }
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    fs::path file_;
    bool mounted_ = false;
    std::string error_;
};

// The restore of an import stopped after PLAN_GER was placed cannot move one of the tables
// kept back (its rename refused): the start goes on, and the next start's restore still finds
// what it needs to put the old pair back whole, whichever of the two was refused.
TEST(TransactionFaults, ARestoreThatCannotMoveATableBackIsCompletedByTheNextStart) {
    const Base base;
    const Medium medium([](const fs::path& dir) { lay_pair(dir, 2, 3); });
    const DirImage old_pair = files_of(base.path(), {"PLAN_GER.DBF", "PLAN_ESP.DBF"});
    const fs::path& dir = base.path();
    for (const char* refused : {"PLAN_GER.BAK", "PLAN_ESP.BAK"}) {
        SCOPED_TRACE(refused);
        base.restore();
        const ImportFault stop_there = [](ImportStep s) {
            if (s == ImportStep::PlaceRecords) ::_exit(77);
            return std::error_code{};
        };
        ASSERT_EQ(run_crashing_at(0, [&] { (void)import_tables(dir, medium.path(), stop_there); }), CrashRun::Crashed);
        {
            Unmovable held(dir / refused);
            if (!held.mounted()) GTEST_SKIP() << "no bind mount here (" << held.error() << ")";
            (void)platform::recover_journal(dir);
            settle_import(dir);
            held.release();
        }
        (void)platform::recover_journal(dir);
        settle_import(dir);
        EXPECT_TRUE(files_of(dir, {"PLAN_GER.DBF", "PLAN_ESP.DBF"}) == old_pair) << "not the old pair, whole";
        EXPECT_FALSE(fs::exists(dir / kImportJournal));
        next_start_works(dir, 0);
    }
}

}  // namespace
}  // namespace trq::testing
