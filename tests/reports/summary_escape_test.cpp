// Esc typed while the index table is appended: the print is abandoned (SAI2 "S"), so the
// dispatcher opens nothing, and the report of an earlier print stays as it was.
#include <gtest/gtest.h>

#include <functional>

#include "indices/index_table.h"
#include "platform/console/console.h"
#include "platform/console/memory_backend.h"
#include "platform/dbf/tables.h"
#include "platform/os/env.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "reports/summary_print.h"
#include "shared/report_file.h"
#include "shared/work_tables.h"
#include "summary_support.h"
#include "support/index_fields.h"

namespace trq::reports::testing {
namespace {

using platform::Event;

// The scripted console, plus one Esc handed out the first time the program looks for a
// key once `armed` holds (a key the user types while the appendix is being written).
class EscBackend final : public platform::ConsoleBackend {
public:
    explicit EscBackend(platform::ManualClock& clock) : inner(clock) {}
    void present(const platform::Screen& s, int r, int c, platform::CursorShape shape) override {
        inner.present(s, r, c, shape);
    }
    std::optional<Event> poll(std::optional<std::chrono::milliseconds> timeout) override {
        if (!sent && armed && armed()) {
            sent = true;
            return Event::of(platform::Key::Esc);
        }
        return inner.poll(timeout);
    }
    void set_title(std::string_view utf8) override { inner.set_title(utf8); }

    platform::MemoryBackend inner;
    std::function<bool()> armed;
    bool sent = false;
};

struct EscProgram {
    trq::testing::TempDir dir;
    platform::ManualClock clock{platform::Date::parse("21.12.2026")};
    EscBackend backend{clock};
    platform::Console con{backend, clock};
    platform::Tables db{clock};
    Publics pub;
    trq::testing::RecordingLauncher launcher;
    platform::Env env{dir.path(), clock, platform::EnvServices{&launcher, nullptr, nullptr}};
    Program prg{con, db, pub, env};

    platform::Table& open(int area, const char* file, const char* alias, std::initializer_list<const char*> orders) {
        platform::Table& t = db.open(area, dir / file, alias);
        for (const char* o : orders) t.add_order(order_spec(index_file(o)));
        t.set_order(1);
        return t;
    }
};

TEST(SummaryEscape, EscInTheIndexTableAbandonsThePrintAndKeepsTheEarlierReport) {
    EscProgram e;
    {
        // The worksheet written by the report fixture into the same directory.
        trq::testing::ProgramFixture f;
        std::vector<RecordSpec> records;
        for (int i = 1; i <= 3; ++i) records.push_back({.planilha = "0005-26", .fls = i, .dt_vencto = "10.01.2025",
                                                         .vlr_vencto = 100.0, .coef_vc = 1.0, .coef_pg = 1.1,
                                                         .vlr_corr = 110.0});
        open_worksheet_tables(f, {{.planilha = "0005-26"}}, records);
        f.db.close_all();
        for (const char* file : {"PLAN_ESP.DBF", "PLAN_GER.DBF"}) std::filesystem::copy_file(f.dir / file, e.dir / file);
    }
    e.open(area::PLAN1, "PLAN_ESP.DBF", "PLAN1", {"DADOS2", "DADOS3"});
    e.open(area::PLAN2, "PLAN_GER.DBF", "PLAN2", {"DADOS4"});
    const std::vector<platform::FieldDecl> fields = trq::testing::index_table_fields();
    platform::Table::create(e.dir / "TABELASB.DBF", fields, e.clock);
    {
        platform::Table& t = e.db.open(area::TABELAS, e.dir / "TABELASB.DBF", "TABELAS");
        for (int i = 0; i < 23; ++i) {
            t.append_blank();
            t.put_text(fld::MES_C, platform::zero_pad(i % 12 + 1, 2));
            t.put_text(fld::ANO_C, std::to_string(2025 + i / 12));
        }
        t.add_order(order_spec(index_file("ANOMES_C")));
        t.set_order(1);
    }
    std::filesystem::create_directories(e.dir / "temp");
    e.pub.MPLANILHA = "0005-26";
    e.pub.OP41 = 2;
    set_report_name(e.prg, worksheet_report_name('B', "0005-26"));
    const auto report = e.dir / "temp" / "B0005-26.RTF";
    const std::string earlier = "{\\rtf1 impress\\'e3o anterior}}";
    trq::testing::write_file(report, earlier);
    TESTE2(e.prg);
    e.backend.inner.script({Event::character('s')});   // yes, append the index table
    // Armed once the appendix has begun (its header leaves the line count at 4); the next
    // key read is the one after its first month.
    e.backend.armed = [&] { return e.pub.CONT2 == 4 && e.pub.MINDICE16 == R"(PREVIDENCI\'c1RIO)"; };
    IMPRD(e.prg);
    EXPECT_TRUE(e.backend.sent) << "the Esc was read";
    EXPECT_EQ(e.pub.SAI2, "S") << "an abandoned print is not opened";
    EXPECT_EQ(e.pub.TEXTO, platform::cp850(" Relatório B0005-26.RTF interrompido: o arquivo não será aberto ! "));
    EXPECT_EQ(trq::testing::read_file(report), earlier);
    EXPECT_TRUE(trq::testing::temporaries_in(report.parent_path()).empty());
    EXPECT_EQ(e.env.printer.file().filename(), "impr.txt");
    EXPECT_TRUE(e.launcher.opened.empty());
}

}  // namespace
}  // namespace trq::reports::testing
