#include "worksheet/consistency.h"

#include <cmath>
#include <string>

#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/date.h"
#include "platform/text/number.h"
#include "shared/dialogs.h"
#include "shared/work_tables.h"
#include "worksheet/record_calc.h"

namespace trq {

using namespace platform::literals;

namespace {

// The integer part of x times 1000; rounded first at 9 decimals so that a coefficient
// such as 1,234 (stored as 1,2339999...) keeps its third decimal.
double thousandths(double x) { return std::trunc(platform::round_to(x * 1000.0, 9)); }

// A stored coefficient against the table's coefficient of the month of `month_date`, as
// the calculation scaled it for a currency change inside the month of `window_date`.
Consistency check_month(platform::Table& excl, std::string_view column, const platform::Date& month_date,
                        const platform::Date& window_date, double stored) {
    if (month_date.empty() || !excl.seek(month_date.yyyymm())) return Consistency::Removed;
    return compare_coefficient(stored, worksheet::currency_window(excl.get_number(column), window_date));
}

// The record's two coefficients against those its calculation took from the table: the
// due month's, or the update month's when the record falls due on or after its update
// date; each scaled by the currency windows of its own date.
Consistency check_record(platform::Table& excl, std::string_view column, const Publics& v) {
    const platform::Date due = platform::Date::parse(v.MDT_VENCTO);
    const platform::Date update = platform::Date::parse(v.MDT_ATUALIZ);
    const platform::Date due_month = due < update ? due : update;
    const Consistency c = check_month(excl, column, due_month, due, v.MCOEF_VC);
    if (c == Consistency::Removed) return c;
    const Consistency u = check_month(excl, column, update, update, v.MCOEF_PG);
    return u == Consistency::Consistent ? c : u;
}

// The verdict over the worksheet's records: removed ends the pass, changed does not.
Consistency check_records(Program& p, std::string_view column) {
    platform::Table& esp = p.db.area(area::PLAN1);
    platform::Table& excl = p.db.area(area::EXCL);
    if (excl.order_count() > 0 && excl.order() == 0) excl.set_order(1);
    auto& v = p.pub;
    Consistency verdict = Consistency::Consistent;
    for (; !esp.eof() && esp.get_text(fld::PLANILHA) == v.MPLANILHA; esp.skip()) {
        v.MDT_VENCTO = esp.get_text(fld::DT_VENCTO);
        v.MDT_ATUALIZ = esp.get_text(fld::DT_ATUALIZ);
        v.MCOEF_VC = esp.get_number(fld::COEF_VC);
        v.MCOEF_PG = esp.get_number(fld::COEF_PG);
        if (v.MCOEF_VC == 0.0 || v.MCOEF_PG == 0.0) return Consistency::Removed;
        const Consistency c = check_record(excl, column, v);
        if (c == Consistency::Removed) return c;
        if (c == Consistency::Changed) verdict = c;
    }
    return verdict;
}

}  // namespace

Consistency compare_coefficient(double stored, double table) {
    if (stored == 0.0 || table == 0.0) return Consistency::Removed;
    return thousandths(stored) == thousandths(table) ? Consistency::Consistent : Consistency::Changed;
}

void CONSIST(Program& p) {
    auto& v = p.pub;
    platform::Table& ger = p.db.area(area::PLAN2);
    ger.set_order(1);
    v.MPOSI = worksheet_key(v.MPLANILHA);
    if (!ger.seek(v.MPOSI)) {
        AVISO(p, " Não Achei a Planilha ! "_cp);
        return;
    }
    v.MINDC = ger.get_text(fld::INDC);
    const std::string_view column = exclusive_column(v.MINDC);
    if (column.empty()) return;
    platform::Table& esp = p.db.area(area::PLAN1);
    esp.set_order(1);
    if (!esp.seek(v.MPOSI)) {
        AVISO(p, " Não Achei Dados da Planilha ! "_cp);
        return;
    }
    switch (check_records(p, column)) {
        case Consistency::Changed:
            AVISO(p, " O índice desta Planilha foi Alterado ! "_cp);
            if (v.OP3 == 5) {
                AVISO(p, " Faça uma Atualização desta Planilha e retorne à Impressão ! "_cp);
                v.SEGUIR = "N";
            } else if (v.OP3 == 3) {
                v.SEGUIR = "S";
            }
            break;
        case Consistency::Removed:
            AVISO(p, " O índice desta Planilha foi Descadastrado ! "_cp);
            v.SEGUIR = "N";
            break;
        case Consistency::Consistent: AVISO(p, " Planilha Consistente ! "_cp); break;
    }
}

}  // namespace trq
