// The record consultation screen over 200 000 records (2 000 worksheets of 100) and the
// search by name over 20 000 headers. Goals: every key of the screen well under 50 ms
// (entry, End, each of 50 PgDn, Home: the counters, in ms, are the time from a key read
// to the screen waiting for the next one); the search well under a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "maintenance/record_screen.h"
#include "maintenance/search.h"
#include "platform/dbf/tables.h"
#include "platform/text/number.h"
#include "shared/work_tables.h"
#include "support/bench_program.h"

namespace trq::bench {
namespace {

using Clock = std::chrono::steady_clock;
using platform::Event;
using platform::Key;

// The memory backend, with the moment of every read and what it gave.
class TimedBackend final : public platform::ConsoleBackend {
public:
    explicit TimedBackend(platform::MemoryBackend& inner) : inner_(inner) {}
    void present(const platform::Screen& s, int r, int c, platform::CursorShape shape) override {
        inner_.present(s, r, c, shape);
    }
    std::optional<Event> poll(std::optional<std::chrono::milliseconds> t) override {
        reads.push_back({Clock::now(), false});
        auto e = inner_.poll(t);
        if (e) reads.back().key = true;
        return e;
    }
    void set_title(std::string_view t) override { inner_.set_title(t); }

    struct Read {
        Clock::time_point at;
        bool key;
    };
    std::vector<Read> reads;

    // For each key read, the milliseconds until the program reads again.
    [[nodiscard]] std::vector<double> key_times() const {
        std::vector<double> out;
        for (std::size_t i = 0; i + 1 < reads.size(); ++i)
            if (reads[i].key) out.push_back(std::chrono::duration<double, std::milli>(reads[i + 1].at - reads[i].at).count());
        return out;
    }

private:
    platform::MemoryBackend& inner_;
};

void create(BenchProgram& b, int area, const char* file, const char* alias, std::span<const FieldLayout> layout) {
    platform::Table::create(b.dir / file, field_specs(layout), b.clock);
    b.db.open(area, b.dir / file, alias);
}

std::string number(int sheet) { return platform::zero_pad(sheet % 9999 + 1, 4) + "-" + platform::zero_pad(sheet / 9999 + 10, 2); }

// `sheets` headers with `per` records each; every tenth plaintiff a Silva.
std::unique_ptr<BenchProgram> worksheets(int sheets, int per) {
    auto b = std::make_unique<BenchProgram>();
    create(*b, area::PLAN1, "PLAN_ESP.DBF", "PLAN1", kPlanEspLayout);
    create(*b, area::PLAN2, "PLAN_GER.DBF", "PLAN2", kPlanGerLayout);
    platform::Table& esp = b->db.area(area::PLAN1);
    platform::Table& ger = b->db.area(area::PLAN2);
    for (int s = 0; s < sheets; ++s) {
        const std::string n = number(s);
        ger.append_blank();
        ger.put_text(fld::PLANILHA, n);
        ger.put_text(fld::AUTOR, s % 10 == 0 ? "Jose da Silva " + std::to_string(s) : "Fulano " + std::to_string(s));
        ger.put_text(fld::REU, "Banco " + std::to_string(s));
        ger.put_text(fld::INDICE, "IPCA-E");
        ger.put_number(fld::REGISTROS, per);
        for (int r = 1; r <= per; ++r) {
            esp.append_blank();
            esp.put_text(fld::PLANILHA, n);
            esp.put_number(fld::FLS, r);
            esp.put_text(fld::DT_VENCTO, "10.01.2020");
            esp.put_number(fld::VLR_CORR, 100.0 * r);
        }
    }
    esp.add_order(order_spec(index_file("DADOS2")));
    esp.add_order(order_spec(index_file("DADOS3")));
    esp.set_order(1);
    ger.add_order(order_spec(index_file("DADOS4")));
    ger.set_order(1);
    b->db.commit_all();
    return b;
}

BenchProgram& records_200k() {
    static std::unique_ptr<BenchProgram> b = worksheets(2000, 100);
    return *b;
}

void BM_RecordScreenKeys(benchmark::State& state) {
    BenchProgram& b = records_200k();
    b.pub.MPOSI = worksheet_key(number(1000));
    std::vector<double> times;
    for (auto _ : state) {
        TimedBackend timed(b.backend);
        platform::Console con(timed, b.clock);
        Program prg{con, b.db, b.pub, b.env};
        b.backend.script({platform::Pause{std::chrono::milliseconds(5000)}, Event::of(Key::End)});
        for (int i = 0; i < 50; ++i) b.backend.script({platform::Pause{std::chrono::milliseconds(100)}, Event::of(Key::PgUp)});
        b.backend.script({platform::Pause{std::chrono::milliseconds(100)}, Event::of(Key::Home)});
        for (int i = 0; i < 50; ++i) b.backend.script({platform::Pause{std::chrono::milliseconds(100)}, Event::of(Key::PgDn)});
        b.backend.script({platform::Pause{std::chrono::milliseconds(100)}, Event::of(Key::Esc)});
        const auto start = Clock::now();
        TRQMENU(prg);
        times = timed.key_times();
        const double entry = std::chrono::duration<double, std::milli>(timed.reads.front().at - start).count();
        state.counters["entry_ms"] = entry;
    }
    // End, 50 PgUp, Home, 50 PgDn (the keys of the script in order; Esc last).
    if (times.size() >= 102) {
        state.counters["end_ms"] = times[0];
        state.counters["pgup_max_ms"] = *std::max_element(times.begin() + 1, times.begin() + 51);
        state.counters["home_ms"] = times[51];
        state.counters["pgdn_max_ms"] = *std::max_element(times.begin() + 52, times.begin() + 102);
    }
}
BENCHMARK(BM_RecordScreenKeys)->Unit(benchmark::kMillisecond)->Iterations(3);

BenchProgram& headers_20k() {
    static std::unique_ptr<BenchProgram> b = worksheets(20000, 1);
    return *b;
}

// "silva" typed, the list of the 2 000 matches shown, Esc.
void BM_SearchByName(benchmark::State& state) {
    BenchProgram& b = headers_20k();
    for (auto _ : state) {
        b.backend.type("silva");
        b.backend.script({Event::of(Key::Enter), platform::Pause{std::chrono::milliseconds(20000)}, Event::of(Key::Esc)});
        PROCURAR(b.prg);
        benchmark::DoNotOptimize(b.pub.CONTADOR);
    }
    state.counters["matches"] = b.pub.CONTADOR.num();
}
BENCHMARK(BM_SearchByName)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trq::bench
