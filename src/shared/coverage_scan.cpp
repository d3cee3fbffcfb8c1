// PESQIND: the coverage months of every series, read from both index tables in key order.
#include <vector>

#include "platform/dbf/tables.h"
#include "platform/text/strings.h"
#include "shared/calendar.h"
#include "shared/dialogs.h"
#include "shared/index_choice.h"

namespace trq {

namespace {

using platform::Table;
using platform::FieldId;

// A column whose non-zero months make up the coverage of a code.
struct CoverageColumn {
    FieldId field;
    char code;
};

// The record's month as "mm.yyyy".
std::string month_text(const Table& t, FieldId mes, FieldId ano) { return t.get_text(mes) + "." + t.get_text(ano); }

void widen(CatalogVars& v, char code, const std::string& month) {
    v.MD(code) = month;
    if (platform::equals_lit(v.MT(code), "  ")) v.MT(code) = month;
}

// Both tables are read in their first order, the month key.
void go_top_in_key_order(Table& t) {
    if (t.order_count() > 0) t.set_order(1);
    t.go_top();
}

std::vector<CoverageColumn> columns_of(const Table& t, bool exclusive) {
    std::vector<CoverageColumn> cols;
    for (const CatalogEntry& e : catalog())
        if (e.exclusive == exclusive && e.coverage == e.code) cols.push_back({t.field(e.index_column), e.code});
    return cols;
}

void scan_official(Program& p) {
    Table& t = p.db.area(1);
    const auto cols = columns_of(t, false);
    const FieldId mes = t.field("MES_C"), ano = t.field("ANO_C"), selic = t.field("VAR_SELIC");
    for (go_top_in_key_order(t); !t.eof(); t.skip()) {
        const std::string month = month_text(t, mes, ano);
        for (const auto& c : cols)
            if (t.get_number(c.field) != 0.0) widen(p.pub, c.code, month);
        if (t.get_number(selic) != 0.0) {
            // The window ends on the month after the last Selic variation.
            p.pub.MD('K') = platform::substr1(next_month("01." + month), 4, 7);
            if (platform::equals_lit(p.pub.MT('K'), "  ")) p.pub.MT('K') = month;
        }
    }
}

struct ExclusiveColumns {
    FieldId variation, description;
    const CatalogEntry* entry;
};

void scan_exclusive(Program& p) {
    Table& t = p.db.area(5);
    const auto cols = columns_of(t, true);
    std::vector<ExclusiveColumns> named;
    for (const CatalogEntry& e : catalog())
        if (e.exclusive) {
            const std::string n = std::string(e.index_column.substr(4));   // "IND_01" -> "01"
            named.push_back({t.field(e.variation_column), t.field("DES_" + n), &e});
        }
    const FieldId mes = t.field("MES_C"), ano = t.field("ANO_C");
    for (go_top_in_key_order(t); !t.eof(); t.skip()) {
        const std::string month = month_text(t, mes, ano);
        for (const auto& c : cols)
            if (t.get_number(c.field) != 0.0) widen(p.pub, c.code, month);
        // A month composed from a named official series names the table after it.
        for (const auto& n : named) {
            const std::string des = t.get_text(n.description);
            if (t.get_number(n.variation) != 0.0 && !platform::trim(des).empty())
                p.pub.name_variable(*n.entry) = des + " ";
        }
    }
}

}  // namespace

void PESQIND(Program& p) {
    p.pub.MENS = "Pesquisando os Indices cadastrados...";
    MENSAGEM(p);
    for (char code : kCoverageCodes) {
        p.pub.MT(code) = "  ";
        p.pub.MD(code).clear();
    }
    scan_official(p);
    scan_exclusive(p);
    p.db.select(1);
}

}  // namespace trq
