// Every write operation of the program, at each of its writes, syncs and renames: the
// process ended there (as kill -9 or a power cut ends it), or that operation failed in
// the process (an I/O error, or a full disk that took half a write). Once the next start
// has applied what the journal holds, every table file is byte for byte what it was
// before the operation or what the whole operation makes of it; where the program said
// the operation was not done, it is what it was, even after a later commit of the same
// run; where it said the operation is stored, the next start completes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "crash_fixture.h"
#include "maintenance/atualiz.h"
#include "platform/console/memory_backend.h"
#include "platform/dbf/error.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/table.h"
#include "platform/os/write_faults.h"
#include "platform/text/number.h"
#include "shared/index_choice.h"
#include "shared/work_tables.h"
#include "support/crash_points.h"
#include "worksheet/wizard.h"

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
    // The mixed series with the purges, for the worksheets that follow it.
    Table t = Table::open(dir / "TABELASB.DBF", kClock);
    for (std::uint32_t r = 1; r <= t.record_count(); ++r) {
        t.go_to(r);
        t.put_number("BTN_TRIPC2", t.get_number("BTN_TRIPCR"));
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

// ---- the program and what it says

// The program as the menus have it: the tables open, the index coverage known.
struct Desk {
    explicit Desk(const fs::path& dir) : rig(dir) {
        ARQUIVOS(rig.prg);
        PESQIND(rig.prg);
    }
    void keys(const std::vector<Step>& steps) {
        for (const Step& s : steps) rig.script.script(s);
    }
    Publics& v() { return rig.pub; }
    Program& p() { return rig.prg; }
    Rig rig;
};

// Keys as typed: '~' lets the timed notices end, '\n' is Enter.
std::vector<Step> typed(std::string_view text) {
    std::vector<Step> out;
    for (char c : text) out.push_back(c == '~' ? k::Settle : c == '\n' ? k::Enter : k::ch(c));
    return out;
}

// What the program told of the operation.
enum class Told { Done, NotDone, Stored };

struct Said {
    Told told = Told::Done;
    std::string text;
};

struct Operation {
    std::string name;
    const Base* start;
    std::function<void(Desk&)> run;         // the operation, its keys scripted
    std::function<void(Desk&)> ready = {};  // what comes before it, not counted
    // The routine's own notices (UTF-8) that say the operation, or a part of it, was not done.
    std::vector<std::string> not_done = {};
    // The worksheets of a run in the order it takes them, for a run that commits more than once.
    std::vector<Sheet> run_order = {};
    int rows_per_commit = 0;
};

// The operation in its program, as the menus run it: an error it lets through is told, and
// the main loop commits what is left before it shows its menu again.
Said perform(const Operation& op) {
    Desk d(op.start->path());
    if (op.ready) op.ready(d);
    Said said;
    try {
        armed([&] { op.run(d); });
    } catch (const platform::TableError& e) {
        said = {e.fault() == platform::TableFault::Unfinished ? Told::Stored : Told::NotDone, e.what()};
    } catch (const platform::ScriptExhausted&) {   // the routine waits on after its work
    }
    for (const std::string& text : op.not_done)
        if (said.told == Told::Done && d.rig.tape.showed(text)) said = {Told::NotDone, text};
    d.rig.db.commit_all();
    return said;
}

// ---- the images

// Every table file of the directory, by name.
DirImage table_files(const fs::path& dir) {
    DirImage out;
    for (const auto& [name, bytes] : dir_image(dir))
        if (fs::path(name).extension() == ".DBF") out[name] = bytes;
    return out;
}

std::string differing(const DirImage& now, const DirImage& before, const DirImage& after) {
    std::string out;
    for (const auto& [name, bytes] : now)
        if (bytes != before.at(name) && bytes != after.at(name)) out += " " + name;
    return out.empty() ? " (each file is one of them, not all of the same one)" : out;
}

// The fixed layout of a table file: where its records begin, their length, and where a
// field lies in a record.
struct Layout {
    std::size_t header = 0, record = 0, field = 0, width = 0;
    std::uint32_t count = 0;
};
std::size_t le(const std::string& b, std::size_t at, int bytes) {
    std::size_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v * 256 + static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}
Layout layout_of(const std::string& b, std::string_view field) {
    Layout l{le(b, 8, 2), le(b, 10, 2), 0, 0, static_cast<std::uint32_t>(le(b, 4, 4))};
    std::size_t at = 1;
    for (std::size_t d = 32; d + 32 <= l.header && b[d] != '\r'; d += 32) {
        const std::string name = b.substr(d, b.find('\0', d) - d);
        const std::size_t width = static_cast<unsigned char>(b[d + 16]);
        if (name == field) l.field = at, l.width = width;
        at += width;
    }
    return l;
}

// The tables after the commits of a run that took `done` whole: their records and headers
// as after the run, every other as before it (a run rewrites records in place).
DirImage after_commits(const DirImage& before, const DirImage& after, const std::set<std::string>& done) {
    DirImage out = before;
    if (done.empty()) return out;
    for (const char* name : {"PLAN_ESP.DBF", "PLAN_GER.DBF"}) {
        std::string& b = out.at(name);
        const std::string& a = after.at(name);
        const Layout l = layout_of(b, "PLANILHA");
        b.replace(0, 32, a.substr(0, 32));   // the date and count of the commit
        for (std::uint32_t r = 0; r < l.count; ++r) {
            const std::size_t at = l.header + std::size_t{r} * l.record;
            if (done.contains(platform::trim(b.substr(at + l.field, l.width)))) b.replace(at, l.record, a.substr(at, l.record));
        }
    }
    return out;
}

// The states a run may leave, in order: before it, after each of its commits.
std::vector<DirImage> stages_of(const Operation& op, const DirImage& before, const DirImage& after) {
    if (op.run_order.empty()) return {before, after};
    std::vector<DirImage> out{before};
    std::set<std::string> done;
    int batch = 0;
    for (std::size_t i = 0; i < op.run_order.size(); ++i) {
        done.insert(op.run_order[i].number);
        batch += op.run_order[i].records;
        if (batch >= op.rows_per_commit || i + 1 == op.run_order.size()) {
            out.push_back(i + 1 == op.run_order.size() ? after : after_commits(before, after, done));
            batch = 0;
        }
    }
    return out;
}

// ---- the table of faults

enum class Fault { Stop, Fail, Short };
constexpr const char* kFaultName[] = {"stop", "fail", "short"};

struct Tally {
    std::uint64_t points = 0, before = 0, between = 0, after = 0, neither = 0;
};

std::map<std::string, std::map<std::string, Tally>>& fault_table() {
    static std::map<std::string, std::map<std::string, Tally>> t;
    return t;
}

class Matrix {
public:
    explicit Matrix(const Operation& op) : op_(op), dir_(op.start->path()) {
        op_.start->restore();
        {
            Desk d(dir_);
            if (op_.ready) op_.ready(d);
        }
        before_ = table_files(dir_);
        op_.start->restore();
        const Said said = perform(op_);
        points_ = operations_armed();
        EXPECT_EQ(said.told, Told::Done) << said.text;
        (void)platform::recover_journal(dir_);
        after_ = table_files(dir_);
        EXPECT_NE(after_, before_) << "the operation changes its tables";
        stages_ = stages_of(op_, before_, after_);
    }

    [[nodiscard]] std::uint64_t points() const { return points_; }

    void stop_at_every_point() {
        Tally& t = fault_table()[op_.name]["stop"];
        std::optional<std::size_t> last;
        for (std::uint64_t n = 1; n <= points_ + 1; ++n) {
            op_.start->restore();
            const CrashRun run = run_crashing_at(n, [&] { (void)perform(op_); });
            if (run == CrashRun::Threw) ADD_FAILURE() << "the work failed on its own at point " << n;
            if (run != CrashRun::Crashed) {
                EXPECT_EQ(n, points_ + 1) << "the points of a run without faults";
                break;
            }
            ++t.points;
            const std::optional<std::size_t> stage = check(n, "stop", std::nullopt, t);
            // The commits reach the tables in the order of the run.
            if (stage && last) {
                EXPECT_GE(*stage, *last) << "stopped at " << n;
            }
            if (stage) last = stage;
        }
    }

    void fail_at_every_point(Fault fault) {
        const Action action = fault == Fault::Fail ? Action::Fail : Action::Short;
        const char* how = kFaultName[static_cast<int>(fault)];
        Tally& t = fault_table()[op_.name][how];
        for (std::uint64_t n = 1; n <= points_; ++n) {
            op_.start->restore();
            Said said;
            (void)run_failing_at(n, [&] { said = perform(op_); }, action);
            ++t.points;
            (void)check(n, how, said, t);
        }
    }

    // Both the apply of the first commit and its retry fail: the routine says the operation
    // is stored, and the next start completes it.
    void unfinished() {
        Tally& t = fault_table()[op_.name]["unfinished"];
        for (std::uint64_t n = 1; n <= points_; ++n) {
            op_.start->restore();
            Said said;
            (void)run_failing_at(n, [&] { said = perform(op_); }, Action::Fail, 2);
            if (said.told != Told::Stored) continue;
            EXPECT_NE(said.text.find(cp("será completada na próxima abertura")), std::string::npos) << said.text;
            ++t.points;
            (void)platform::recover_journal(dir_);
            const DirImage now = table_files(dir_);
            // With several commits, the first one stands and the run ends there.
            const DirImage& expected = stages_.size() > 2 ? stages_[1] : after_;
            if (now == expected) ++t.after;
            else ++t.neither;
            EXPECT_TRUE(now == expected) << op_.name << ", apply failing twice at " << n << ":" << differing(now, before_, after_);
            next_start_works(dir_, n);
            return;
        }
        ADD_FAILURE() << op_.name << ": no point leaves the operation unfinished";
    }

private:
    // The next start applies the journal first; the tables then hold one of the stages.
    std::optional<std::size_t> check(std::uint64_t n, const char* how, const std::optional<Said>& said, Tally& t) {
        (void)platform::recover_journal(dir_);
        const DirImage now = table_files(dir_);
        std::optional<std::size_t> stage;
        for (std::size_t i = 0; i < stages_.size() && !stage; ++i)
            if (now == stages_[i]) stage = i;
        const std::size_t last = stages_.size() - 1;
        if (!stage) ++t.neither;
        else if (*stage == 0) ++t.before;
        else if (*stage == last) ++t.after;
        else ++t.between;
        const std::string where = op_.name + ", " + how + " at " + std::to_string(n);
        EXPECT_TRUE(stage) << where << ": neither before nor after:" << differing(now, before_, after_);
        if (said && stage) {
            if (said->told == Told::NotDone) {
                EXPECT_LT(*stage, last) << where << ": said not done (" << said->text << ")";
            } else {
                EXPECT_EQ(*stage, last) << where << ": said done or stored, " << said->text;
            }
        }
        next_start_works(dir_, n);
        return stage;
    }

    const Operation& op_;
    fs::path dir_;
    DirImage before_, after_;
    std::vector<DirImage> stages_;
    std::uint64_t points_ = 0;
};

void run_matrix(const Operation& op, std::uint64_t at_most = 16) {
    SCOPED_TRACE(op.name);
    Matrix m(op);
    EXPECT_GE(m.points(), 4u) << "a journal, its sync, a table and its sync at least";
    EXPECT_LE(m.points(), at_most) << "an operation costs a handful of writes, whatever its size";
    if (::testing::Test::HasFailure()) return;
    m.stop_at_every_point();
    m.fail_at_every_point(Fault::Fail);
    m.fail_at_every_point(Fault::Short);
    m.unfinished();
}

// ---- the operations

void fill_record(Publics& v, std::string_view number, int fls, bool first) {
    v.MPLANILHA = std::string(number);
    v.MRESP5 = first ? "S" : "N";
    v.MFLS = fls;
    v.MAUTOR = "Ciclano";
    v.MDATA = v.MDATA2 = v.MDT_ATUALIZ = "21.12.2026";
    v.MDT_VENCTO = v.MINI_COMP = v.MINI_MORA = "10.01.2026";
    v.DESVIO = 0;
    v.MDEV_COMP = v.MDEV_MORA = "N";
    v.MHIST = "Principal";
    v.MVLR_VENCTO = 1234.56;
    v.MVLR_PAGTO = 1300.01;
}

const std::vector<Step> kEnters(40, k::Enter);
[[maybe_unused]] const auto kTyped = typed;

const char* const kRunNotDone = "Nem todas as Planilhas foram atualizadas: as demais não mudaram.";

TEST(TransactionFaults, EveryWriteOperationIsWholeOrAbsent) {
    const Start three({{"0001-26", 2}, {"0002-26", 3}, {"0003-26", 2, 'C'}});
    const std::vector<Operation> ops = {
        {"first record with its header", &three,
         [](Desk& d) {
             fill_record(d.v(), "0004-26", 1, true);
             EXPECT_TRUE(worksheet::store_record(d.p()));
         }},
        {"a later record", &three,
         [](Desk& d) {
             fill_record(d.v(), "0002-26", 4, false);
             EXPECT_TRUE(worksheet::store_record(d.p()));
         }},
        {"Todas", &three,
         [](Desk& d) {
             d.v().OP32 = 2;
             d.keys(kEnters);
             ATUALIZ1(d.p());
         },
         {}, {kRunNotDone}},
    };
    for (const Operation& op : ops) run_matrix(op);
    for (const auto& [name, by_fault] : fault_table())
        for (const auto& [how, t] : by_fault)
            std::cout << name << " | " << how << " | " << t.points << " | " << t.before << " | " << t.between << " | "
                      << t.after << " | " << t.neither << "\n";
}

}  // namespace
}  // namespace trq::testing
