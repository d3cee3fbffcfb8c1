// ATU_TAB and ROT_ATU: each exclusive table followed on from its open month at start-up.
#include <string>

#include "exclusive/extension.h"
#include "exclusive/ui/exclusive_routines.h"
#include "exclusive/ui/excl_file.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "shared/dialogs.h"
#include "shared/index_choice.h"
#include "shared/table_trouble.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;
using exclusive::ExtensionStep;
using platform::Month;
using platform::Table;

namespace {

// Marked months go for good. A pack writes a whole new file before it replaces the old
// one, so a failure leaves the table as it was (the marked months stay hidden).
void pack_months(Program& p, Table& t) {
    try {
        t.pack();
    } catch (const platform::TableError& e) {
        tell_failure(p, notice_line("Não foi possível compactar o arquivo TAB_EXCL.DBF !"_cp), e.what());
    }
}

// ROT_ATU: from the open month m with coefficient `coef`, one month at a time, each
// month's variation and name and the next month's coefficient. Returns the months
// written (committed by ATU_TAB).
int ROT_ATU(Program& p, Table& t, int n, Month m, double coef, const exclusive::ExtensionSeries& s,
            const indices::IndexTable& official) {
    auto& v = p.pub;
    const auto last = Month::parse_mm_yyyy(v.MD(s.last_code));
    const exclusive::TableFields f = exclusive::table_fields(t, n);
    int written = 0;
    for (;;) {
        const auto at = indices::find_month(official, m);
        const ExtensionStep step = exclusive::extend_month(s, m, at ? &official[*at] : nullptr, last, coef);
        if (step.outcome == ExtensionStep::Outcome::Ends) break;
        // Over the limit nothing of the month is written: it stays the open month.
        if (step.outcome == ExtensionStep::Outcome::OverLimit) {
            (void)exclusive::ESTOURO3(p, step.next);
            break;
        }
        const Month next = m.plus(1);
        v.MDES = std::string(s.name);
        v.MMES_C = platform::zero_pad(next.month(), 2);
        v.MANO_C = platform::zero_pad(next.year(), 4);
        MENSAGEM(p, p.expand(" Atualizando a Tabela Exclusiva &XC &MDES ref &MMES_C/&MANO_C ! "));
        exclusive::month_record(t, m);
        t.put_number(f.var, step.variation);
        t.put_text(f.des, s.name);
        exclusive::month_record(t, next);
        t.put_number(f.ind, step.next);
        ++written;
        m = next;
        coef = step.next;
    }
    return written;
}

}  // namespace

void ATU_TAB(Program& p) {
    auto& v = p.pub;
    Table& official_table = p.db.area(area::TABELAS);
    if (official_table.order_count() > 0) official_table.set_order(1);
    Table& t = exclusive::excl_table(p);
    p.db.select(area::EXCL);
    pack_months(p, t);
    const indices::IndexTable official = exclusive::read_official(p);
    int written = 0;
    // The four tables carried on are one operation, with one commit.
    platform::Transaction extension(p.db);
    for (int n = 1; n <= 4; ++n) {
        v.XC = std::to_string(n);
        MENSAGEM(p, p.expand(" Verificando a Tabela Exclusiva &XC ! "));
        const auto months = exclusive::read_table(t, n);
        std::vector<exclusive::TableCell> cells;
        cells.reserve(months.size());
        for (const auto& mc : months) cells.push_back(mc.cell);
        const auto open = exclusive::find_open_month(cells);
        if (!open) continue;
        v.VDES = open->series;
        const auto* s = exclusive::extension_series(open->series);
        if (!s) continue;
        written += ROT_ATU(p, t, n, months[open->index].month, months[open->index].cell.coef, *s, official);
    }
    extension.commit();
    if (written > 0) PESQIND(p);
    p.db.select(area::EXCL);
}

}  // namespace trq
