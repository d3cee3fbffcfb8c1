// The start-up extension of the exclusive tables: four tables, each composed up to its
// open month 05/1993 from a series the index table carries on to 09/2026, extended by 400
// months each, as the start-up runs it: the whole extension is one operation, one commit
// (the run fails when the journal is synced more than once for it).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "exclusive/ui/exclusive_routines.h"
#include "indices/index_table.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/tables.h"
#include "platform/os/write_faults.h"
#include "platform/text/number.h"
#include "shared/index_choice.h"
#include "shared/work_tables.h"
#include "support/bench_program.h"

namespace trq {
namespace {

namespace fs = std::filesystem;
using indices::Col;
using platform::Month;

// The fixture writes an index table with four series up to 09/2026 and then, before each timed
// pass, a small exclusive table that names those series and stops at 05/1993. ATU_TAB is the timed
// call; it has to add the 400 months between, which the benchmark checks by the record count. The
// write counters are armed after compose and read while the timer is paused, so they cover ATU_TAB
// alone. The names here go into the DES_ fields of TAB_EXCL, one series to each table number.
struct Series {
    Col variation, index;
    const char* name;
};
constexpr Series kSeries[] = {{Col::MENS_IGP, Col::INDICE2, "IGP-DI/FGV"},
                              {Col::MENS_INPC, Col::INDICE4, "INPC/IBGE"},
                              {Col::MENS_IPCA, Col::INDICE5, "IPCA/IBGE"},
                              {Col::VAR_CDI, Col::IND_CDI, "CDI"}};
// From 05/1993 to 09/2026 is 400 months, the number that the record check and the item count rely
// on.
const Month kFirst(1992, 1), kOpen(1993, 5), kLast(2026, 9);

struct ExtensionBench : bench::BenchProgram {
    ExtensionBench() {
        std::vector<platform::FieldDecl> fields;
        for (const auto& c : indices::table_fields()) fields.push_back({std::string(c.name), c.type, c.width, c.decimals});
        platform::Table::create(dir / "TABELASB.DBF", fields, clock);
        platform::Table& t = db.open(area::TABELAS, dir / "TABELASB.DBF", "TABELAS");
        std::vector<double> index(std::size(kSeries), 1'000'000.0);
        // The months 10/2026 to 12/2026 get rows without figures, so the table runs past its last
        // filled month.
        for (Month m = kFirst; m <= Month(2026, 12); m = m.plus(1)) {
            t.append_blank();
            t.put_text(fld::MES_C, platform::zero_pad(m.month(), 2));
            t.put_text(fld::ANO_C, platform::zero_pad(m.year(), 4));
            for (std::size_t s = 0; s < std::size(kSeries); ++s) {
                if (m > kLast) continue;
                // Cycles through 0.2 to 0.6, shifted by one step per series. The first series
                // starts at 1000000.0 with 0.2 in 01/1992, so 02/1992 stores 1002000.0.
                const double v = 0.2 + 0.1 * static_cast<double>((m.since(kFirst) + static_cast<int>(s)) % 5);
                t.put_number(indices::field(kSeries[s].index).name, index[s]);
                if (m == kLast) continue;
                t.put_number(indices::field(kSeries[s].variation).name, v);
                index[s] = platform::round_to(index[s] * (1.0 + v / 100.0), 4);
                // The month's own index is already stored, so the two divisions first show in
                // 08/1993 and 07/1994.
                if (m == Month(1993, 7)) index[s] = platform::round_to(index[s] / 1000.0, 4);
                if (m == Month(1994, 6)) index[s] = platform::round_to(index[s] / 2750.0, 4);
            }
        }
        t.add_order(order_spec(index_file("ANOMES_C")));
        t.set_order(1);
        t.commit();
    }

    // TAB_EXCL afresh: each table named on the three months before its open month.
    void compose() {
        // Closed before its files are removed; the old order file goes too, so the order is built
        // anew for the new table.
        db.close(area::EXCL);
        fs::remove(dir / "TAB_EXCL.DBF");
        fs::remove(dir / "ANOMES_B.NTX");
        platform::Table::create(dir / "TAB_EXCL.DBF", field_specs(kTabExclLayout), clock);
        platform::Table& x = db.open(area::EXCL, dir / "TAB_EXCL.DBF", "EXCL");
        // Writes 02/1993 to 05/1993, oldest first, with indices from 1003 down to 1000. The open
        // month (k = 0) gets only its index, no variation and no name.
        for (int k = 3; k >= 0; --k) {
            const Month m = kOpen.plus(-k);
            x.append_blank();
            x.put_text(fld::MES_C, platform::zero_pad(m.month(), 2));
            x.put_text(fld::ANO_C, platform::zero_pad(m.year(), 4));
            for (int n = 1; n <= 4; ++n) {
                const std::string s = "0" + std::to_string(n);
                x.put_number("IND_" + s, 1000.0 + k);
                if (k > 0) {
                    x.put_number("VAR_" + s, 0.5);
                    x.put_text("DES_" + s, kSeries[n - 1].name);
                }
            }
        }
        x.add_order(order_spec(index_file("ANOMES_B")));
        x.set_order(1);
        x.commit();
        // Runs last, on the table just composed and committed, and outside the timed part.
        PESQIND(prg);
    }
};

void BM_StartUpExtension(benchmark::State& state) {
    namespace faults = platform::faults;
    ExtensionBench b;
    std::uint64_t syncs = 0, journal_syncs = 0, bytes = 0;
    faults::watch_syncs(platform::kJournalFile);
    for (auto _ : state) {
        state.PauseTiming();
        b.compose();
        faults::arm(0, faults::Action::Fail);   // counting only
        state.ResumeTiming();
        ATU_TAB(b.prg);
        state.PauseTiming();
        // The four tables are columns of the same records, so four composed rows and 400 new ones
        // make 404, not 1 600 more.
        if (b.db.area(area::EXCL).record_count() != 4 + 400) state.SkipWithError("not 400 months a table");
        if (faults::watched_syncs() != 1) state.SkipWithError("goal missed: the extension is not one commit");
        // Overwritten on each pass, so the counters reported are those of the last iteration, not
        // sums.
        syncs = faults::count(faults::Op::Sync);
        journal_syncs = faults::watched_syncs();
        bytes = faults::bytes_written();
        state.ResumeTiming();
    }
    faults::watch_syncs("");
    // An item is one month of one table: 1 600 per iteration.
    state.SetItemsProcessed(state.iterations() * 4 * 400);
    state.counters["journal_syncs"] = static_cast<double>(journal_syncs);
    state.counters["syncs"] = static_cast<double>(syncs);
    state.counters["bytes_written"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StartUpExtension)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trq
