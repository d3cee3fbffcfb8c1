// The currency table and the composition of an exclusive index, written at the end of
// the normal and the summary print. Page breaks (`CABEC11`) are those of the normal
// print: the summary print (`OP34` 2) has its own.
#include "reports/worksheet_notes.h"

#include <array>

#include "indices/ui/table_print_detail.h"
#include "platform/dbf/tables.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "reports/normal_notes.h"
#include "reports/normal_print.h"
#include "shared/text_conv.h"
#include "shared/work_tables.h"

namespace trq {

namespace {

void line(Program& p, std::string_view text) { p.env.printer.put(++p.pub.MLINHA, 0, text); }

bool normal_breaks(const Publics& v) { return v.OP41 == 3 && v.OP34 != 2; }

struct Currency {
    int year, month, day;
    std::string_view row;
};

// The currencies of the country since 1967, each with the day it came in.
constexpr std::array<Currency, 7> kCurrencies{{
    {1967, 2, 13, R"(Cruzeiro Novo-NCr$-de 13/02/1967 a 14/05/1970-NCr$ 1,00 = Cr$ 1.000,00\par)"},
    {1970, 5, 15, R"(Cruzeiro     -Cr$ -de 15/05/1970 a 27/02/1986-Cr$  1,00 = NCr$    1,00\par)"},
    {1986, 2, 28, R"(Cruzado      -Cz$ -de 28/02/1986 a 15/01/1989-Cz$  1,00 = Cr$ 1.000,00\par)"},
    {1989, 1, 16, R"(Cruzado Novo -NCz$-de 16/01/1989 a 15/03/1990-NCz$ 1,00 = Cz$ 1.000,00\par)"},
    {1990, 3, 16, R"(Cruzeiro     -Cr$ -de 16/03/1990 a 31/07/1993-Cr$  1,00 = NCz$    1,00\par)"},
    {1993, 8, 1, R"(Cruzeiro Real-CR$ -de 01/08/1993 a 30/06/1994-CR$  1,00 = Cr$ 1.000,00\par)"},
    {1994, 7, 1, R"(Real         -R$  -a partir de 01/07/1994    -R$   1,00 = CR$ 2.750,00\par)"},
}};

constexpr std::string_view kCurrencyRule = R"(---------------------------------------------------------------------- \par)";

// The exclusive table (1 to 4) of an index code Q, R, S or T; 0 for any other code.
int exclusive_table(char code) { return code >= 'Q' && code <= 'T' ? code - 'Q' + 1 : 0; }

std::string month_text(const platform::Month& m) {
    return platform::zero_pad(m.month(), 2) + "/" + std::to_string(m.year());
}

// One run of months with the same series.
struct Run {
    platform::Month first, last;
    std::string name;
};

void run_line(Program& p, const Run& r) {
    const std::string name = rtf_text(r.name);
    if (r.first == r.last) line(p, "em " + month_text(r.first) + std::string(12, ' ') + name + R"(\par)");
    else line(p, "de " + month_text(r.first) + " a " + month_text(r.last) + "  " + name + R"(\par)");
    ++p.pub.CONT2;
    if (normal_breaks(p.pub)) CABEC11(p);
}

}  // namespace

void MOEDASB(Program& p) {
    auto& v = p.pub;
    const auto page_break = [&] {
        if (normal_breaks(v)) CABEC11(p);
    };
    page_break();
    const platform::Date from = platform::Date::parse(v.MINI_CONV);
    const platform::Date to = platform::Date::parse(v.MDATA2);
    if (from < platform::Date::from_ymd(1994, 1, 1)) {
        ++v.CONT2;
        line(p, kCurrencyRule);
        line(p, R"(\b Moeda      S\'edmbolo      Per\'edodo de vig\'eancia        Equival\'eancia \b0 \par)");
        line(p, kCurrencyRule);
    }
    for (std::size_t i = 0; i < kCurrencies.size(); ++i) {
        const Currency& c = kCurrencies[i];
        if (i == 2 || i == 5) page_break();   // before the Cruzado and the Cruzeiro Real
        const platform::Date start = platform::Date::from_ymd(c.year, c.month, c.day);
        if (start > from && start < to) {
            line(p, c.row);
            ++v.CONT2;
        }
    }
    line(p, kCurrencyRule);
}

void COMP_IND(Program& p) {
    auto& v = p.pub;
    const int table = exclusive_table(indices::detail::index_code(v));
    if (table == 0) return;
    const auto first = reports::earliest_due(p);
    if (!first) return;
    v.MINI_TAB = first->text();
    line(p, R"(Composi\'e7\'e3o do )" + rtf_text(platform::trim(v.MINDICE)) + " a partir de " + v.MINI_TAB + R"(\par)");
    ++v.CONT2;
    platform::Table& t = p.db.area(area::EXCL);
    t.set_order(1);
    const bool found = t.seek(platform::Month::of(*first).yyyymm());
    const std::string des = "DES_0" + std::to_string(table);
    std::optional<Run> run;
    for (; found && !t.eof(); t.skip(1)) {
        const auto m = indices::detail::record_month(t);
        if (!m) break;
        std::string name = platform::trim(t.get_text(des));
        // A month without a series' name of its own belongs to the run before it.
        if (run && (name.size() <= 1 || name == run->name)) {
            run->last = *m;
            continue;
        }
        if (run) run_line(p, *run);
        run = Run{*m, *m, std::move(name)};
    }
    if (run) run_line(p, *run);
    p.db.select(area::PLAN1);
}

}  // namespace trq
