// The current-account print of a worksheet of 1 000 monthly records from 1970 (every
// currency reform on the way), with correction, both interests, quarterly capitalisation,
// fine and fees: the ledger computed and its text written into a report file through
// the printer route. The goal is well under a second.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "account/ledger.h"
#include "account/ledger_text.h"
#include "platform/os/printer_route.h"
#include "shared/publics.h"

namespace trq {
namespace {

namespace fs = std::filesystem;
using account::Date;
using account::Month;

constexpr int kRecords = 1000;

struct Case {
    account::Options o;
    account::Context c;
    std::vector<account::Record> records;
    account::IndexMonths months;
    Publics v;

    Case() {
        for (int i = 0; i < kRecords; ++i) {
            const Month m = Month(1970, 1).plus(i);
            records.push_back({i + 1, Date::from_ymd(m.year(), m.month(), 10).text(), i % 3 ? "" : "Parcela",
                               i % 10 == 9 ? -250.0 : 1000.0 + i});
        }
        for (Month m(1969, 12); m <= Month(2054, 12); m = m.plus(1)) {
            months.correction.push_back({m, m.month() == 6 ? -0.3 : 0.8, {}});
            months.selic.push_back({m, 0.9});
        }
        o.data2 = "01.06.2053";
        o.dev_comp = 'S', o.tax_comp = 1.0, o.ini_comp = "10.01.1970";
        o.dev_mora = 'S', o.tax_mora = 0.5, o.ini_mora = "10.01.1970";
        o.credjuro = 'N', o.periodo = 3, o.ini_capi = "01.01.1970";
        o.multa_deve = 'S', o.multa_perc = 2.0, o.mulacum = 'S';
        o.hon_deve = 'S', o.hon_perc = 10.0, o.honacum = 'S';
        c.code = '5';
        c.today = Date::from_ymd(2053, 6, 15);
        v.MPLANILHA = "0001-26";
        v.MINDICE = "IPCA";
        v.MINDC = "5";
        v.OP41 = 3;
        v.LI_NHAS = "74";
    }
};

void BM_AccountPrint(benchmark::State& state) {
    const Case k;
    char tmpl[] = "/tmp/trq-bench-account-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    for (auto _ : state) {
        const account::Ledger l = account::ledger(k.o, k.c, k.records, k.months, {});
        platform::PrinterRoute route(dir);
        route.route("C0001-26.RTF");
        long row = 0;
        account::write_ledger_text([&](long r, long c, std::string_view t) { route.put(r, c, t); }, row,
                                   {k.v, "15.06.2053", "10:00:00"}, k.o, l);
        route.put(row + 1, 0, "}}");
        route.close();
        benchmark::DoNotOptimize(l.soma);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_AccountPrint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trq
