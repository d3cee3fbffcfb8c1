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
#include "account/impr3d.h"
#include "exclusive/ui/exclusive_routines.h"
#include "indices/ui/index_routines.h"
#include "maintenance/atualiz.h"
#include "maintenance/deletion.h"
#include "maintenance/record_screen.h"
#include "maintenance/worksheet_screen.h"
#include "worksheet/totals.h"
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

// The index table with the variations the monthly entry, the rebuild of the mixed series
// and the exclusive tables take; exclusive table 1 following the mixed series from 01/2026
// (4 named months, 05/2026 open), which the start-up extension carries on to 11/2026.
void lay_out_index_tables(const fs::path& dir) {
    {
        Table t = Table::open(dir / "TABELASB.DBF", kClock);
        for (std::uint32_t r = 1; r <= t.record_count(); ++r) {
            t.go_to(r);
            t.put_number("M_BTN_IPCR", 0.5);
            t.put_number("MENS_IGP", 0.25);
            t.put_number("MENS_TR", 0.1);
            t.put_number("M_BTN_IPC2", 0.5);
            t.put_number("INDICE2", 1000.0 + r);
            // A base index for every series the monthly entry chains.
            for (const char* f : {"INDICE3", "INDICE4", "INDICE5", "IPC_FGV", "INCC", "IPC_FIPE", "ICV_DIEESE",
                                  "IND_TRAB", "IND_J_FED", "IND_J_FED2", "IND_J_FED3", "IND_J_FED4", "IND_POUP",
                                  "IND_TAASP", "IND_TJLP", "IND_CDI", "IND_TBF", "IND_APADEC", "JAM_3", "JAM_6"})
                t.put_number(f, 2.0 + r);
            t.put_number("IND_SM", 1000.0);
        }
        t.close();
    }
    Table t = Table::open(dir / "TAB_EXCL.DBF", kClock);
    double c = 100.0;
    for (int m = 1; m <= 5; ++m) {
        t.append_blank();
        t.put_text("MES_C", platform::zero_pad(m, 2));
        t.put_text("ANO_C", "2026");
        t.put_number("IND_01", c);
        if (m < 5) {
            t.put_number("VAR_01", 0.5);
            t.put_text("DES_01", "IGP-DI/INPC");
        }
        c = platform::round_to(c * 1.005, 4);
    }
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
    std::string screen;   // the last one shown, for failure messages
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
        said = {e.fault() == platform::TableFault::Unfinished ? Told::Stored : Told::NotDone, e.what(), {}};
    } catch (const platform::ScriptExhausted&) {   // the routine waits on after its work
    }
    for (const std::string& text : op.not_done)
        if (said.told == Told::Done && d.rig.tape.showed(text)) said = {Told::NotDone, text, {}};
    said.screen = d.rig.screen_dump();
    if (const char* dump = std::getenv("TRQ_MATRIX_FRAMES"); dump && op.name == dump) {   // DEBUG
        std::string last;
        for (const auto& f : d.rig.tape.frames) {
            std::string t;
            for (int r = 0; r < platform::kRows; ++r) t += platform::row_text(f, r) + "\n";
            if (t != last) std::cout << "-----\n" << t;
            last = t;
        }
    }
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

std::map<std::string, std::string>& changed_files() {
    static std::map<std::string, std::string> t;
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
        EXPECT_EQ(said.told, Told::Done) << said.text << "\n" << said.screen;
        (void)platform::recover_journal(dir_);
        after_ = table_files(dir_);
        EXPECT_TRUE(after_ != before_) << "the operation changes its tables\n" << said.screen;
        for (const auto& [name, bytes] : after_)
            if (bytes != before_.at(name)) changed_files()[op_.name] += " " + name;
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

int failures() { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); }

void run_matrix(const Operation& op, std::uint64_t at_most = 16) {
    SCOPED_TRACE(op.name);
    const int before = failures();
    Matrix m(op);
    EXPECT_GE(m.points(), 4u) << "a journal, its sync, a table and its sync at least";
    EXPECT_LE(m.points(), at_most) << "an operation costs a handful of writes, whatever its size";
    if (failures() != before) return;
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

// Keys of the consultation screens, each after whatever timed notice comes before it.
std::vector<Step> pressed(std::initializer_list<Step> keys) {
    std::vector<Step> out;
    for (const Step& s : keys) {
        out.push_back(platform::Pause{std::chrono::milliseconds(10000)});
        out.push_back(s);
    }
    return out;
}

const char* const kRunNotDone = "Nem todas as Planilhas foram atualizadas: as demais não mudaram.";

// The edit of worksheet 0002-26 in mode `mode` with `keys`.
std::function<void(Desk&)> edit(const char* mode, std::vector<Step> keys) {
    return [mode, keys](Desk& d) {
        d.v().MRESP3 = mode;
        d.v().MPLANILHA = "0002-26";
        d.keys(keys);
        d.keys(kEnters);
        ATUALIZ(d.p());
    };
}

TEST(TransactionFaults, EveryWriteOperationIsWholeOrAbsent) {
    const Start three({{"0001-26", 2}, {"0002-26", 3}, {"0003-26", 2, 'C'}});
    const Start indexed({{"0001-26", 1}, {"0002-26", 1}}, lay_out_index_tables);
    const Start early({{"0001-26", 1}}, lay_out_early_index_table);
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
        {"edit A", &three, edit("A", typed("Ciclano\n"))},
        {"edit B", &three, edit("B", typed("~ANNNN31102026~~"))},
        {"edit C", &three, edit("C", {})},
        {"edit E", &three, edit("E", {k::ch('S')})},
        {"record screen D", &three,
         [](Desk& d) {
             d.v().MPOSI = worksheet_key("0002-26");
             d.keys(pressed({k::Enter, k::ch('D'), k::Enter, k::Esc}));
             TRQMENU(d.p());
         }},
        {"ATUALIZ1 Todas", &three,
         [](Desk& d) {
             d.v().OP32 = 2;
             d.keys(kEnters);
             ATUALIZ1(d.p());
         },
         {}, {kRunNotDone}},
        {"ATUALIZ1 Uma", &three,
         [](Desk& d) {
             d.v().OP32 = 1;
             d.v().MPLANILHA = "0002-26";
             d.v().MREGISTROS = 3;
             d.keys(kEnters);
             ATUALIZ1(d.p());
         },
         {}, {kRunNotDone}},
        {"ATUALIZ2", &three,
         [](Desk& d) {
             d.v().OP42 = 3;
             d.keys(kEnters);
             ATUALIZ2(d.p());
         },
         {}, {kRunNotDone}},
        {"EXCLUSAO", &three,
         [](Desk& d) {
             d.v().MPLANILHA = "0002-26";
             d.p().db.area(area::PLAN2).set_order(1);
             (void)d.p().db.area(area::PLAN2).seek(worksheet_key("0002-26"));
             d.keys({k::ch('S'), k::Enter, k::Enter});
             EXCLUSAO(d.p());
         }},
        {"LIMPARQ", &three,
         [](Desk& d) {
             d.keys({k::ch('S'), k::ch('S'), k::Enter, k::Enter});
             LIMPARQ(d.p());
         }},
        {"worksheet screen D", &three,
         [](Desk& d) {
             d.v().MPOSI = worksheet_key("0002-26");
             d.keys(pressed({k::Enter, k::ch('D'), k::Enter, k::Esc}));
             TRQMENU1(d.p());
         },
         [](Desk& d) { LEVANT4(d.p()); }},
        {"LEVANT4", &three, [](Desk& d) { LEVANT4(d.p()); }},
        {"monthly index entry", &indexed,
         [](Desk& d) {
             d.p().db.select(area::TABELAS);
             ASSERT_TRUE(d.p().db.current().seek("202611"));
             for (const char* f : {"0,0123", "2,1700", "2,9400", "0,8600", "0,9300", "0,7100", "2,0000", "0,2300",
                                   "0,5000", "0,2000", "0,4800", "1100,00", "0,3700", "0,2000", "0,1367"})
                 d.rig.script.type(f);
             d.keys(pressed({k::Enter}));   // Sim: stored
             d.keys(kEnters);
             MLDALT(d.p());
         }},
        {"TR or INPC copy", &early, [](Desk& d) { CORRIGE6(d.p()); }},
        {"exclusive composition month", &indexed,
         [](Desk& d) {
             d.keys(typed("B01102026C"));   // table 2 from 10/2026 on the TR, published up to there
             d.keys(kEnters);
             ROTINA(d.p());
         }},
        {"exclusive edit with re-chain", &indexed,
         [](Desk& d) {
             d.keys({k::Settle, platform::Event::of(platform::Key::Home), k::Down, k::Down, k::Enter, k::ch('Q'),
                     k::Enter});
             d.keys(typed("2,5\n~"));
             d.keys({k::Esc});
             TABELAS(d.p());
         }},
        {"exclusive month deleted", &indexed,
         [](Desk& d) {
             d.keys({k::Settle, platform::Event::of(platform::Key::Home), platform::Event::of(platform::Key::Del),
                     k::Settle, k::ch('S'), k::Settle, k::Settle, k::Esc});
             TABELAS(d.p());
         }},
        {"exclusive extension", &indexed, [](Desk& d) { ATU_TAB(d.p()); }},
        {"event list", &indexed,
         [](Desk& d) {
             d.v().MPLANILHA = "0002-26";
             (void)account::events_through_table(d.p(), {{"05.03.2026", "Principal", 100.0, 1},
                                                         {"01.04.2026", "Inicio mes", 0.0, 0},
                                                         {"30.11.2026", "Atualizacao", 0.0, 0}});
         },
         [](Desk& d) {   // the list of an earlier print in this run
             d.v().MPLANILHA = "0002-26";
             (void)account::events_through_table(d.p(), {{"05.03.2026", "Principal", 100.0, 1}});
         }},
    };
    for (const Operation& op : ops) run_matrix(op);
    for (const auto& [name, by_fault] : fault_table())
        for (const auto& [how, t] : by_fault)
            std::cout << name << " |" << changed_files()[name] << " | " << how << " | " << t.points << " | " << t.before << " | " << t.between << " | "
                      << t.after << " | " << t.neither << "\n";
}

}  // namespace
}  // namespace trq::testing
