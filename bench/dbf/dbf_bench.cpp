// The table engine against SQLite, the yardstick a user would otherwise pick, on
// 200 000 records: appending with one commit, building an order (CREATE INDEX),
// exact seeks (indexed lookups), packing 10 % marked records (DELETE + VACUUM), and
// reading the whole table against reading its file. Prints our time over theirs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/text/number.h"

namespace {

using namespace trq::platform;
namespace fs = std::filesystem;

// Both engines are fed the same rows: rows() builds them once, and fill_dbf and fill_sqlite write
// them to a file in the benchmark's own temporary directory. Each benchmark then times one kind of
// work, with the timer paused around set-up that has to be repeated per iteration. RatioReporter
// keeps the time of each run under its benchmark name, and main prints the quotients after the
// last run. A pair stays comparable only while its two sides do the same work on the same rows.
constexpr int kRecords = 200000;
const ManualClock kClock(Date::from_ymd(2024, 3, 15));

// Record i holds a scrambled but unique (sheet, FLS): the order has real work to do.
struct Row {
    std::string planilha, date, hist;
    double value;
    int fls;
    std::string key;   // the order's key: year, "-", sequence, FLS as five digits
};

// 7919 shares no factor with 200 000, so p takes each value from 0 to 199 999 once, and with it
// each pair of 4 000 sheets and 50 FLS. Row 1 has p = 7919: sheet 159, FLS 20, planilha "0159-24",
// key "24-015900020". The key must match what order() builds from the stored fields, or the seeks
// miss.
Row row(int i) {
    const int p = static_cast<int>((static_cast<long long>(i) * 7919) % kRecords);
    const int sheet = p / 50 + 1, fls = p % 50 + 1;
    Row r;
    r.planilha = zero_pad(sheet, 4) + "-24";
    r.date = zero_pad(i % 28 + 1, 2) + "." + zero_pad(i % 12 + 1, 2) + ".2023";
    r.hist = "Parcela " + std::to_string(i);
    // Steps of 1.25 fit the two decimals of VLR_VENCTO exactly; values run from -5000.00 to
    // 119998.75 and repeat after 100 000 rows.
    r.value = (i % 100000) * 1.25 - 5000.0;
    r.fls = fls;
    r.key = "24-" + zero_pad(sheet, 4) + zero_pad(fls, 5);
    return r;
}

const std::vector<Row>& rows() {
    // Static, so the strings outlive the statements that bind them with SQLITE_STATIC, which makes
    // SQLite use the caller's bytes without a copy.
    static const std::vector<Row> all = [] {   // benchmark data, built once per run
        std::vector<Row> v;
        for (int i = 0; i < kRecords; ++i) v.push_back(row(i));
        return v;
    }();
    return all;
}

// The FieldId numbers below are positions in this list (0 PLANILHA to 4 FLS), so a field moved or
// inserted here must be followed in order(), fill_dbf and the reading loops.
const std::vector<FieldDecl> kFields{{"PLANILHA", 'C', 7, 0}, {"DT_VENCTO", 'C', 10, 0}, {"HIST", 'C', 40, 0},
                                     {"VLR_VENCTO", 'N', 15, 2}, {"FLS", 'N', 5, 0}};

// The key is given twice, as an expression and as a function, and both must yield the same 12
// characters: year, dash, sequence, FLS. SUBSTR counts from 1 and substr from 0, hence 6 against 5
// for the year.
OrderDef order() {
    const FieldId planilha{0}, fls{4};
    return {"DADOS2", "SUBSTR(PLANILHA,6,2)+\"-\"+SUBSTR(PLANILHA,1,4)+STRZERO(FLS,5)", 12,
            [=](const Table& t) {
                const std::string_view p = t.view(planilha);
                std::string k;
                k.reserve(12);
                k.append(p.substr(5, 2)).append(1, '-').append(p.substr(0, 4));
                const auto n = static_cast<int>(t.get_number(fls));
                // Writes five digits with leading zeros, highest first: 20 gives 00020. A value
                // above 99999 would lose its higher digits.
                for (int div = 10000; div > 0; div /= 10) k += static_cast<char>('0' + n / div % 10);
                return k;
            }};
}

// Declared first in each benchmark, so it is destroyed last: tables and databases are closed
// before their directory is removed.
struct Dir {
    fs::path path;
    Dir() {
        std::string t = (fs::temp_directory_path() / "trq-bench-XXXXXX").string();
        if (!mkdtemp(t.data())) throw std::runtime_error("mkdtemp");
        path = t;
    }
    ~Dir() { fs::remove_all(path); }
};

void fill_dbf(const fs::path& file) {
    fs::remove(file);
    Table::create(file, kFields, kClock);
    Table t = Table::open(file, kClock);
    const FieldId f[] = {{0}, {1}, {2}, {3}, {4}};
    for (const Row& r : rows()) {
        t.append_blank();
        t.put_text(f[0], r.planilha);
        t.put_text(f[1], r.date);
        t.put_text(f[2], r.hist);
        t.put_number(f[3], r.value);
        t.put_number(f[4], r.fls);
    }
    t.close();
}

// SQLite with its default journal and synchronous FULL, but a page cache big enough to
// hold the whole database, as our engine holds the whole table.
struct Db {
    sqlite3* db = nullptr;
    explicit Db(const fs::path& file) {
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("sqlite3_open");
        // A negative cache_size counts in KiB, so this is 256 MiB.
        exec("PRAGMA cache_size = -262144");
    }
    ~Db() { sqlite3_close(db); }
    void exec(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    }
};

// With marks, rows 1, 11, 21 and so on get deleted = 1, 20 000 in all, the same records that
// BM_Pack_Dbf marks. Without it the counter never moves and each row gets 0.
void fill_sqlite(const fs::path& file, bool marks) {
    fs::remove(file);
    Db d(file);
    d.exec("CREATE TABLE t(planilha TEXT, dt_vencto TEXT, hist TEXT, vlr_vencto REAL, fls INTEGER, deleted INTEGER)");
    // One transaction for all the inserts; otherwise each would commit and sync by itself.
    d.exec("BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(d.db, "INSERT INTO t VALUES(?,?,?,?,?,?)", -1, &st, nullptr);
    int i = 0;
    for (const Row& r : rows()) {
        sqlite3_bind_text(st, 1, r.planilha.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, r.date.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, r.hist.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 4, r.value);
        sqlite3_bind_int(st, 5, r.fls);
        sqlite3_bind_int(st, 6, marks && i++ % 10 == 0 ? 1 : 0);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    d.exec("COMMIT");
}

void BM_Append_Dbf(benchmark::State& state) {
    Dir dir;
    (void)rows();   // the rows are made before the timing starts
    for (auto _ : state) fill_dbf(dir.path / "T.DBF");
}

void BM_Append_Sqlite(benchmark::State& state) {
    Dir dir;
    (void)rows();
    for (auto _ : state) fill_sqlite(dir.path / "t.db", false);
}

void BM_BuildOrder_Dbf(benchmark::State& state) {
    Dir dir;
    fill_dbf(dir.path / "T.DBF");
    Table t = Table::open(dir.path / "T.DBF", kClock);
    for (auto _ : state) {
        if (!t.add_order(order())) state.SkipWithError("stopped");
        state.PauseTiming();
        // Dropped off the clock, so each iteration builds the order from nothing.
        t.clear_orders();
        state.ResumeTiming();
    }
}

void BM_BuildOrder_Sqlite(benchmark::State& state) {
    Dir dir;
    fill_sqlite(dir.path / "t.db", false);
    Db d(dir.path / "t.db");
    for (auto _ : state) {
        // All sheets are of one year, so sorting by (planilha, fls) gives the same sequence as the
        // 12-character key.
        d.exec("CREATE INDEX dados2 ON t(planilha, fls)");
        state.PauseTiming();
        d.exec("DROP INDEX dados2");
        state.ResumeTiming();
    }
}

// Indices into rows(), each once and in scattered order, since 104729 shares no factor with 200
// 000. The product reaches about 2.1e10 and would overflow a 32-bit int.
std::vector<int> probes() {
    std::vector<int> v;
    for (int j = 0; j < kRecords; ++j) v.push_back(static_cast<int>((static_cast<long long>(j) * 104729) % kRecords));
    return v;
}

void BM_Seek_Dbf(benchmark::State& state) {
    Dir dir;
    fill_dbf(dir.path / "T.DBF");
    Table t = Table::open(dir.path / "T.DBF", kClock);
    t.add_order(order());
    t.set_order(1);
    const FieldId value{3};
    const auto p = probes();
    for (auto _ : state) {
        double sum = 0;
        for (int j : p) {
            // The full key is unique, so a hit is the one record wanted. Its value is read as
            // well, because the SELECT on the other side fetches it too.
            if (!t.seek(rows()[static_cast<std::size_t>(j)].key)) state.SkipWithError("miss");
            sum += t.get_number(value);
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_Seek_Sqlite(benchmark::State& state) {
    Dir dir;
    fill_sqlite(dir.path / "t.db", false);
    Db d(dir.path / "t.db");
    d.exec("CREATE INDEX dados2 ON t(planilha, fls)");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(d.db, "SELECT vlr_vencto FROM t WHERE planilha = ? AND fls = ? LIMIT 1", -1, &st, nullptr);
    const auto p = probes();
    for (auto _ : state) {
        d.exec("BEGIN");   // one read transaction, as a user doing many lookups would
        double sum = 0;
        for (int j : p) {
            const Row& r = rows()[static_cast<std::size_t>(j)];
            sqlite3_bind_text(st, 1, r.planilha.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 2, r.fls);
            if (sqlite3_step(st) != SQLITE_ROW) state.SkipWithError("miss");
            sum += sqlite3_column_double(st, 0);
            sqlite3_reset(st);
        }
        d.exec("COMMIT");
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(st);
}

// Both with their one index, rebuilt by the pack and kept by the vacuum.
void BM_Pack_Dbf(benchmark::State& state) {
    Dir dir;
    fill_dbf(dir.path / "MASTER.DBF");
    for (auto _ : state) {
        state.PauseTiming();
        // A pack removes the marked records for good, so each iteration needs a new copy of the
        // master.
        fs::copy_file(dir.path / "MASTER.DBF", dir.path / "T.DBF", fs::copy_options::overwrite_existing);
        {
            Table t = Table::open(dir.path / "T.DBF", kClock);
            t.add_order(order());
            // Records count from 1. Marking and committing stay off the clock, which covers the
            // pack alone, order included.
            for (std::uint32_t r = 1; r <= t.record_count(); r += 10) t.go_to(r), t.mark_deleted();
            t.commit();
            state.ResumeTiming();
            t.pack();
            // Paused before the scope ends, so closing the table is not timed; the timer must run
            // again before the loop goes on.
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void BM_Pack_Sqlite(benchmark::State& state) {
    Dir dir;
    fill_sqlite(dir.path / "master.db", true);
    {
        // The scope closes the master before it is copied, so the file holds the finished index.
        Db d(dir.path / "master.db");
        d.exec("CREATE INDEX dados2 ON t(planilha, fls)");
    }
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(dir.path / "master.db", dir.path / "t.db", fs::copy_options::overwrite_existing);
        {
            Db d(dir.path / "t.db");
            state.ResumeTiming();
            d.exec("DELETE FROM t WHERE deleted = 1");
            d.exec("VACUUM");
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void BM_ReadTable_Dbf(benchmark::State& state) {
    Dir dir;
    fill_dbf(dir.path / "T.DBF");
    for (auto _ : state) {
        // Opened inside the timed loop, so that getting the data from the file counts, as it does
        // for SQLite and for the plain read.
        Table t = Table::open(dir.path / "T.DBF", kClock);
        std::size_t bytes = 0;
        double sum = 0;
        for (t.go_top(); !t.eof(); t.skip()) {
            bytes += t.view(FieldId{0}).size() + t.view(FieldId{1}).size() + t.view(FieldId{2}).size();
            sum += t.get_number(FieldId{3}) + t.get_number(FieldId{4});
        }
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(sum);
    }
}

// Opening and visiting every record, looking at one text field: the engine's own cost
// without the decoding of every field.
void BM_OpenWalk_Dbf(benchmark::State& state) {
    Dir dir;
    fill_dbf(dir.path / "T.DBF");
    for (auto _ : state) {
        Table t = Table::open(dir.path / "T.DBF", kClock);
        std::size_t bytes = 0;
        for (t.go_top(); !t.eof(); t.skip()) bytes += t.view(FieldId{0}).size();
        benchmark::DoNotOptimize(bytes);
    }
}

void BM_ReadTable_File(benchmark::State& state) {
    Dir dir;
    fill_dbf(dir.path / "T.DBF");
    for (auto _ : state) {
        const int fd = ::open((dir.path / "T.DBF").c_str(), O_RDONLY);
        std::string buf(static_cast<std::size_t>(fs::file_size(dir.path / "T.DBF")), '\0');
        benchmark::DoNotOptimize(::read(fd, buf.data(), buf.size()));
        ::close(fd);
        benchmark::DoNotOptimize(buf.data());
    }
}

void BM_ReadTable_Sqlite(benchmark::State& state) {
    Dir dir;
    fill_sqlite(dir.path / "t.db", false);
    for (auto _ : state) {
        Db d(dir.path / "t.db");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(d.db, "SELECT planilha, dt_vencto, hist, vlr_vencto, fls FROM t", -1, &st, nullptr);
        std::size_t bytes = 0;
        double sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(st, 0) + sqlite3_column_bytes(st, 1) +
                                              sqlite3_column_bytes(st, 2));
            sum += sqlite3_column_double(st, 3) + sqlite3_column_int(st, 4);
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(sum);
    }
}

// The plain function name is the key under which print_ratios looks a run up. An argument or a
// fixed iteration count would add a suffix to it, and the pair would silently drop out of the
// ratios.
BENCHMARK(BM_Append_Dbf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Append_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildOrder_Dbf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildOrder_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Seek_Dbf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Seek_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pack_Dbf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pack_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTable_Dbf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWalk_Dbf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTable_File)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTable_Sqlite)->Unit(benchmark::kMillisecond);

// Collects the time of every run so main can print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Stores the time per iteration in the benchmark's own unit (milliseconds here), so both sides
    // of a pair must share one. A later run of the same name replaces the earlier. The base class
    // then prints the runs as usual.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.iterations > 0) seconds_[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void print_ratios() const {
        const char* pairs[][3] = {{"append 200000 + commit", "BM_Append_Dbf", "BM_Append_Sqlite"},
                                  {"build order / CREATE INDEX", "BM_BuildOrder_Dbf", "BM_BuildOrder_Sqlite"},
                                  {"200000 exact seeks", "BM_Seek_Dbf", "BM_Seek_Sqlite"},
                                  {"pack 10% / DELETE+VACUUM", "BM_Pack_Dbf", "BM_Pack_Sqlite"},
                                  {"read table / SQLite scan", "BM_ReadTable_Dbf", "BM_ReadTable_Sqlite"},
                                  {"read table / read the file", "BM_ReadTable_Dbf", "BM_ReadTable_File"},
                                  {"open + walk / read the file", "BM_OpenWalk_Dbf", "BM_ReadTable_File"}};
        std::printf("\nours / theirs (below 1: ours is faster)\n");
        for (const auto& p : pairs) {
            // A pair is skipped when either side did not run, as under a filter, or when the
            // divisor is zero. Ours at 50 ms against theirs at 200 ms prints 0.25.
            const auto a = seconds_.find(p[1]), b = seconds_.find(p[2]);
            if (a != seconds_.end() && b != seconds_.end() && b->second > 0)
                std::printf("  %-28s %6.2f\n", p[0], a->second / b->second);
        }
    }

private:
    std::map<std::string, double> seconds_;
};

}  // namespace

// Takes the place of BENCHMARK_MAIN, because the reporter has to be at hand after the run to print
// its ratios.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    benchmark::Shutdown();
    return 0;
}
