// The Selic tables the worksheet prints append when the moratory interest is the Selic
// kind: for each month of the worksheet its monthly Selic and the accumulated Selic that
// the calculation took for interest starting in that month.
#include <optional>

#include "indices/table_report.h"
#include "indices/ui/index_routines.h"
#include "indices/ui/table_print.h"
#include "indices/ui/table_print_detail.h"
#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;
using namespace indices::detail;
using platform::Key;
using platform::Month;

namespace {

// Before the first line of either Selic appendix: the months, the accumulation, the
// index table on the first month. Nothing when the appendix cannot be written.
std::optional<WorksheetMonths> start_selic_appendix(Program& p) {
    auto& v = p.pub;
    v.CONT2 = 80;
    const auto months = worksheet_months(p);
    if (!months) {
        message_row(p, kNoWorksheet);
        return std::nullopt;
    }
    set_month(v.MMES, v.MANO, months->first);
    set_month(v.MMESF, v.MANOF, months->last);
    v.MPOS22 = months->first.yyyymm();
    // For the worksheet's own update date, the one its calculation took: MDATA2 stays.
    accumulate_selic(p, v.MDATA2, true);
    platform::Table& t = p.db.area(area::TABELAS);
    p.db.select(area::TABELAS);
    if (!t.seek(v.MPOS22)) {
        message_row(p, "Início não Cadastrado...");
        return std::nullopt;
    }
    return months;
}

indices::ReportLine selic_month_line(const platform::Table& t) {
    return indices::selic_line(record_month(t).value_or(Month()), number_of(t, "VAR_SELIC"), number_of(t, "SELIC"));
}

// The header of the summary print's Selic appendix, first and after every page break.
void summary_selic_header(Program& p, bool after_break) {
    auto& v = p.pub;
    print_line(p, R"(\page)");
    print_line(p, R"(\li1260\cf1\b\ TABELA DE \'cdNDICES - \'cdNDICE  TAXA SELIC  \b0 \par)");
    print_line(p, R"(\li1260)" + std::string(kRule) + (after_break ? R"(  \b \par)" : R"( \b  \par)"));
    ++v.MLINHA;
    p.env.printer.put(v.MLINHA, 1, "MES/ANO");
    p.env.printer.put(v.MLINHA, 19, "Indice mensal (%)  Indice Acumulado (%)");
    p.env.printer.put(v.MLINHA, 67, R"(Moeda \b0 \par)");
    ++v.MLINHA;
    p.env.printer.put(v.MLINHA, 0, kRule);
    p.env.printer.put(v.MLINHA, 72, R"(\par)");
    v.CONT2 = 4;
}

}  // namespace

void TAB_SELA(Program& p) {
    auto& v = p.pub;
    const auto months = start_selic_appendix(p);
    if (months && p.con.last_key().key != Key::Esc) {
        v.MLIMITE = platform::equals_lit(v.LI_NHAS, "74") ? 77 : 70;
        platform::Table& t = p.db.current();
        CABEC30A(p);
        bool stopped = false;
        for (; !t.eof() && !stopped; t.skip(1)) {
            const auto m = record_month(t);
            if (!m || *m > months->last) break;
            if (v.OP41 == 3) CABEC30A(p);
            print_line(p, selic_month_line(t));
            stopped = escape_typed(p);
            ++v.CONT2;
            if (v.OP41 == 3) CABEC30A(p);
        }
        if (!stopped) {
            print_line(p, std::string(kRule) + R"(\par)");
            ++v.MLINHA;
        }
    }
    p.db.select(area::PLAN1);
}

void TAB_SELE(Program& p) {
    auto& v = p.pub;
    const auto months = start_selic_appendix(p);
    if (!months || p.con.last_key().key == Key::Esc) return;
    platform::Table& t = p.db.current();
    summary_selic_header(p, false);
    for (; !t.eof(); t.skip(1)) {
        const auto m = record_month(t);
        if (!m || *m > months->last) break;
        print_line(p, selic_month_line(t));
        if (escape_typed(p)) return;
        if (++v.CONT2 > v.LIM_LIN - 1) {
            print_line(p, R"(\li1260)" + std::string(kRule) + R"(  \par)");
            summary_selic_header(p, true);
        }
    }
    print_line(p, R"(\li1260)" + std::string(kRule) + R"(  \par)");
    p.env.printer.put(v.MLINHA, 72, R"(\par)");
    ++v.MLINHA;
}

}  // namespace trq
