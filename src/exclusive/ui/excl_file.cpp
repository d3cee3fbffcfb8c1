/*
 * Reaches the exclusive tables through one work area in which each record is a month and the table
 * number picks a group of three fields, so a record is shared by the tables. Callers get the area
 * from excl_table, which selects the month order that seek_month and month_record depend on. The
 * walks over a whole table leave it at its end, so a caller that needs its place notes the record
 * number first. Coefficients are tested through ESTOURO3 before a caller stores them.
 */
#include "exclusive/ui/excl_file.h"

#include <cstdint>

#include "exclusive/chain_rule.h"
#include "indices/ui/index_file.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"
#include "shared/work_tables.h"

namespace trq::exclusive {

using namespace platform::literals;
using platform::Table;

TableFields table_fields(const Table& t, int n) {
    const std::string s = "0" + std::to_string(n);
    return {t.field("VAR_" + s), t.field("IND_" + s), t.field("DES_" + s)};
}

std::string table_label(int n) { return "TABELA 0" + std::to_string(n); }
std::string start_up_name(int n) { return "IND.EXCL." + std::to_string(n) + "  "; }

std::optional<platform::Month> record_month(const Table& t) {
    return platform::Month::parse_yyyymm(t.get_text(fld::ANO_C) + t.get_text(fld::MES_C));
}

Table& excl_table(Program& p) {
    Table& t = p.db.area(area::EXCL);
    if (t.order_count() > 0 && t.order() != 1) t.set_order(1);
    return t;
}

bool seek_month(Table& t, platform::Month m) { return t.seek(m.yyyymm()); }

void month_record(Table& t, platform::Month m) {
    // Leaves the table on the month's record, so the caller's next put lands there. The zero
    // padding gives "03" and "1994" for March 1994, the form record_month reads back.
    if (!seek_month(t, m)) t.append_blank();
    t.put_text(fld::MES_C, platform::zero_pad(m.month(), 2));
    t.put_text(fld::ANO_C, platform::zero_pad(m.year(), 4));
}

int records_of(Table& t, int n) {
    const TableFields f = table_fields(t, n);
    return static_cast<int>(t.count([&](const Table& r) {
        return r.get_number(f.var) != 0.0 || r.get_number(f.ind) != 0.0 || !platform::trim(r.view(f.des)).empty();
    }));
}

void empty_table(Table& t, int n) {
    const TableFields f = table_fields(t, n);
    for (t.go_top(); !t.eof(); t.skip()) {
        // Only fields that hold something are written. The record itself stays, because the other
        // tables keep the same month in it.
        if (t.get_number(f.var) != 0.0) t.put_number(f.var, 0.0);
        if (t.get_number(f.ind) != 0.0) t.put_number(f.ind, 0.0);
        if (!platform::trim(t.view(f.des)).empty()) t.put_text(f.des, "");
    }
}

std::vector<MonthCell> read_table(Table& t, int n) {
    const TableFields f = table_fields(t, n);
    std::vector<MonthCell> out;
    for (t.go_top(); !t.eof(); t.skip())
        if (const auto m = record_month(t))
            out.push_back({*m, TableCell{t.get_number(f.ind), t.get_text(f.des)}});
    return out;
}

indices::IndexTable read_official(Program& p) {
    Table& t = p.db.area(area::TABELAS);
    if (t.order_count() > 0) t.set_order(1);
    return indices::IndexFile::read(t).rows;
}

void limit_notices(Program& p) {
    auto& v = p.pub;
    v.MENS = " Limite do Índice Excedido (9.999.999.999,9999) "_cp;
    MENSAGEM(p);
    if (v.LES == 0) v.LES = 16;
    v.TEXTO = v.MENS;
    AVISO3(p);
    v.TEXTO = " Possivelmente os Índices cadastrados não estão corretos ! "_cp;
    AVISO3(p);
}

bool ESTOURO3(Program& p, double coef) {
    // MIND is replaced even when the coefficient is within the limit, so a caller that still needs
    // the earlier value copies it first, as MLDALT90 does.
    p.pub.MIND = coef;
    if (!over_limit(coef)) return false;
    limit_notices(p);
    return true;
}

}  // namespace trq::exclusive
