// The index tables the worksheet prints append: the months the worksheet spans, in the
// print's own report file (no prolog, no closing of their own).
#include <optional>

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

// The name in the appendix header: the mixed series by the worksheet's earliest due date.
std::string header_name(const Publics& v, char code, const platform::Date& due, WorksheetPrint print) {
    // The comparison is strict: for the mixed series, an earliest due date of 30/06/1995 still
    // gets the long name, and 01/07/1995 gets the mean alone.
    const bool mean_only = due > platform::Date::from_ymd(1995, 6, 30);
    switch (code) {
        case '0': return mean_only ? R"(M\'e9dia IGP/INPC)" : R"(OTN/BTN/IPCr/+m\'e9dia IGP/INPC)";
        case 'P':
            if (mean_only) return R"(M\'e9dia IGP/INPC)";
            return print == WorksheetPrint::Normal ? R"(ORTN/OTN/IPC/IPCr/+m\'e9dia IGP/INPC)"
                                                   : R"(ORTN/OTN/IPC/INPC/IPCr/+m\'e9dia IGP/INPC)";
        case 'C':
            if (mean_only) return R"(M\'e9dia IGP/INPC)";
            // A due date of 28/02/1991 itself still falls to the name with (*IPC).
            return due > platform::Date::from_ymd(1991, 2, 28) ? R"(OTN/BTN/IPCr/+m\'e9dia IGP/INPC)"
                                                               : R"(OTN/BTN/IPCr/m\'e9dia IGP/INPC (*IPC))";
        default: return printed_name(v.MINDICE);
    }
}

// What both index appendices do before their first line: the months, the series' area
// on the first month, the final month's index and the header name. Nothing when the
// appendix cannot be written (its message shown).
struct Start {
    Month first, last;
    // Filled in each Start that start_index_appendix returns, so the callers dereference it
    // without a test.
    std::optional<SelicFactor> selic;
};

// Fills public variables for the printing that follows and leaves the series' table on the first
// month. The callers read on from p.db.current(), so the selected area and its record must stay as
// they are left here. A failed start has already changed some of the public variables.
std::optional<Start> start_index_appendix(Program& p, WorksheetPrint print) {
    auto& v = p.pub;
    v.N = 0;
    v.CONT2 = 80;
    v.MINDICE16 = R"(PREVIDENCI\'c1RIO)";
    const auto months = worksheet_months(p);
    if (!months) {
        message_row(p, kNoWorksheet);
        return std::nullopt;
    }
    set_month(v.MMES, v.MANO, months->first);
    set_month(v.MMESF, v.MANOF, months->last);
    v.MPOSF = months->last.yyyymm();
    const char code = index_code(v);
    platform::Table& t = series_area(p, code);
    Start s{months->first, months->last, SelicFactor(p, code, months->first, months->last)};
    if (s.selic->active()) v.ACUM = s.selic->initial();
    // POS_IND gets no month as an argument, so MPOS is set before the call; MINDF is tested only
    // after it.
    v.MPOS = months->first.yyyymm();
    POS_IND(p);
    if (!t.seek(months->first.yyyymm())) {
        message_row(p, "Início não Cadastrado...");
        return std::nullopt;
    }
    // Only the normal print refuses a zero MINDF; the summary print goes on with it.
    if (print == WorksheetPrint::Normal && v.MINDF == 0.0) {
        v.TEXTO = " O Índice desta Planilha foi Descadastrado ! "_cp;
        AVISO(p);
        return std::nullopt;
    }
    // This comes last because header_name, for a code outside the mixed series, works from the old
    // MINDICE that this line replaces.
    v.MINDICE = header_name(v, code, months->earliest_due, print);
    return s;
}

// The header of the summary print's index appendix, first and after every page break.
void summary_header(Program& p) {
    auto& v = p.pub;
    // The headings move by v.index_shift while the rows in TABAUT4 move by column.shift, so the
    // two must be equal for the headings to stand over their columns.
    const int s = v.index_shift;
    print_line(p, R"(\page)");
    print_line(p, R"(\b TABELA DE \'cdNDICES - \'cdNDICE )" + v.MINDICE + R"(\b0 \par)");
    print_line(p, month_rule(s) + R"(  \b \par)");
    ++v.MLINHA;
    p.env.printer.put(v.MLINHA, 1, "MES/ANO");
    p.env.printer.put(v.MLINHA, 19 + s, R"(Indice      m\'eas %                 Fator)");
    p.env.printer.put(v.MLINHA, 70 + s, R"(Moeda \b0 \par)");
    print_line(p, month_rule(s) + R"(\par)");
    // The new page already holds four lines: title, rule, headings and rule.
    v.CONT2 = 4;
}

}  // namespace

void TABAUT2(Program& p) {
    auto& v = p.pub;
    auto s = start_index_appendix(p, WorksheetPrint::Normal);
    // An Esc typed by now skips the table, but control still reaches the select of PLAN1 at the
    // end, as it does after a failed start.
    if (s && p.con.last_key().key != Key::Esc) {
        v.MLIMITE = platform::equals_lit(v.LI_NHAS, "74") ? 78 : 71;
        const char code = index_code(v);
        platform::Table& t = p.db.current();
        const bool exclusive = catalog_by_code(code) && catalog_by_code(code)->exclusive;
        // This print keeps the standard layout for an exclusive series too; there the series only
        // changes the last argument of month_line. TABAUT4 switches the layout instead.
        const auto layout = indices::BodyLayout::Standard;
        const indices::IndexColumn column = table_index_column(p, code, layout, s->last);
        double before = 0.0;
        CABEC30(p);
        bool stopped = false;
        for (; !t.eof() && !stopped; t.skip(1)) {
            const auto m = record_month(t);
            if (!m || *m > s->last) break;
            if (v.OP41 == 3) CABEC30(p);
            print_line(p, month_line(p, code, layout, column, indices::CurrencyBounds::IndexAppendix, *s->selic, before,
                                     !exclusive));
            // Esc is looked at after the row is printed, so that row is complete; the closing rule
            // and REL_INDB are then left out.
            stopped = escape_typed(p);
            ++v.CONT2;
            if (v.OP41 == 3) CABEC30(p);
        }
        if (!stopped) {
            print_line(p, month_rule(column.shift) + R"(\par)");
            if (v.OP41 == 3) CABEC30(p);
            REL_INDB(p);
            ++v.MLINHA;
        }
    }
    p.db.select(area::PLAN1);
}

void TABAUT4(Program& p) {
    auto& v = p.pub;
    platform::Table& heads = p.db.area(area::PLAN2);
    heads.set_order(1);
    if (!heads.seek(worksheet_key(v.MPLANILHA))) {
        message_row(p, kNoWorksheet);
        return;
    }
    // The record's fields go into the public variables before the appendix starts. MPLANILHA,
    // which gave the search key, is itself replaced by the stored text.
    v.MINDC = heads.get_text(fld::INDC);
    v.MCOMARCA = heads.get_text(fld::COMARCA);
    v.MAUTOR = heads.get_text(fld::AUTOR);
    v.MREU = heads.get_text(fld::REU);
    v.MPLANILHA = heads.get_text(fld::PLANILHA);
    v.MVARA = heads.get_text(fld::VARA);
    v.MAUTOS = heads.get_text(fld::AUTOS);
    auto s = start_index_appendix(p, WorksheetPrint::Summary);
    if (!s || p.con.last_key().key == Key::Esc) return;
    const char code = index_code(v);
    const bool exclusive = catalog_by_code(code) && catalog_by_code(code)->exclusive;
    const auto layout = exclusive ? indices::BodyLayout::Exclusive : indices::BodyLayout::Standard;
    platform::Table& t = p.db.current();
    const indices::IndexColumn column = table_index_column(p, code, layout, s->last);
    double before = 0.0;
    summary_header(p);
    for (; !t.eof(); t.skip(1)) {
        const auto m = record_month(t);
        if (!m || *m > s->last) break;
        print_line(p, month_line(p, code, layout, column, indices::CurrencyBounds::IndexAppendix, *s->selic, before));
        if (escape_typed(p)) return;
        // The count stands at 4 after a header. With LIM_LIN at 60, for example, the break comes
        // when it reaches 60, after 56 rows.
        if (++v.CONT2 > v.LIM_LIN - 1) {
            print_line(p, month_rule(column.shift) + R"(  \par)");
            summary_header(p);
        }
    }
    print_line(p, month_rule(column.shift) + R"(  \par)");
    REL_INDB(p);
    ++v.MLINHA;
}

void print_worksheet_appendices(Program& p, WorksheetPrint print) {
    auto& v = p.pub;
    if (!platform::equals_lit(v.MRESP2, "S")) return;
    // start_index_appendix zeroes N too, but code H skips it, so a summary print with H depends on
    // this line.
    if (print == WorksheetPrint::Summary) v.N = 0;
    ++v.MLINHA;
    if (index_code(v) != 'H') {
        if (print == WorksheetPrint::Normal) TABAUT2(p);
        else TABAUT4(p);
    }
    // This choice does not depend on the index code, so a worksheet can get both tables, either
    // one or neither.
    if (platform::equals_lit(v.MDEV_MORA, "E")) {
        if (print == WorksheetPrint::Normal) TAB_SELA(p);
        else TAB_SELE(p);
    }
}

}  // namespace trq
