// The summary print, first half: the worksheet read once for the largest value of each
// column, its sums and flags, the columns sized from them, the paper chosen by the
// table's width and the prolog written. The body is in summary_body.cpp.
#include "reports/summary_print.h"
#include "reports/worksheet_header.h"

#include <array>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/os/printer_route.h"
#include "platform/text/cp850.h"
#include "platform/text/date.h"
#include "platform/text/strings.h"
#include "reports/summary_detail.h"
#include "shared/dialogs.h"
#include "shared/report_prolog.h"
#include "shared/text_conv.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;
using platform::Date;
using platform::equals_lit;

namespace {

// Every position of the table, POS01 to POS25 at their numbers.
std::array<int*, 26> positions(Publics& v) {
    // Slot 0 is null so that index and position number agree with `Layout::pos`. Loops must skip
    // it, as `reset` does by testing the pointer and `LARGURA` by starting at 1.
    return {nullptr,  &v.POS01, &v.POS02, &v.POS03, &v.POS04, &v.POS05, &v.POS06, &v.POS07, &v.POS08,
            &v.POS09, &v.POS10, &v.POS11, &v.POS12, &v.POS13, &v.POS14, &v.POS15, &v.POS16, &v.POS17,
            &v.POS18, &v.POS19, &v.POS20, &v.POS21, &v.POS22, &v.POS23, &v.POS24, &v.POS25};
}

// The maxima, sums and flags live in public variables and the first pass only raises or adds to
// them, so values left from an earlier print would widen columns and falsify totals.
void reset(Program& p) {
    auto& v = p.pub;
    // Starts at today and is only lowered by `take_record`, so it ends as the earliest due date,
    // or as today when every due date lies ahead.
    v.MINI_CONV = p.env.clock.today().text();
    v.DEFLACAO = "N";
    v.REPETE = "S";
    v.MRESP = "I";
    v.CONT2 = v.MFOLHA = v.N = v.LARG = 0;
    v.TFLS = v.TVLR_VENCTO = v.TCOEF = v.TVLR_CORR = 0.0;
    v.TMESES_COMP = v.TMESES_MORA = v.TJRS_COMP = v.TJRS_MORA = 0.0;
    v.TVLR_COMP = v.TVLR_MORA = v.TVLR_MULTA = v.TVLR_HONO = v.TSUB_TOTAL = 0.0;
    v.THIST.clear(), v.TSIMB_VC.clear(), v.TSIMB_PG.clear();
    v.SVLR_VENCTO = v.SVLR_CORR = v.SVLR_COMP = v.SVLR_MORA = v.SVLR_MULTA = v.SVLR_HONO = v.SSUB_TOTAL = 0.0;
    for (int* pos : positions(v))
        if (pos) *pos = 0;
    v.POS01B = 0;
    v.TXT.clear(), v.TXT0.clear(), v.MM.clear(), v.M.clear(), v.T.clear();
    v.MIMPR_COMP = v.MIMPR_MORA = "N";
}

// Fills the charge options and the index code that the rest of the print depends on, so it must
// come before the first pass.
bool load_header(Program& p) {
    p.db.select(area::PLAN2);
    return reports::find_worksheet_header(p);
}

// True when the exclusive table holds the record's due month with a zero coefficient.
bool exclusive_gap(Program& p, std::string_view column, const Date& due) {
    // Without a column name or an open table there is nothing to check, so the record passes.
    if (column.empty() || !p.db.is_open(area::EXCL)) return false;
    platform::Table& x = p.db.area(area::EXCL);
    // Order 0 is the file's natural order, in which a key cannot be sought.
    if (x.order_count() > 0 && x.order() == 0) x.set_order(1);
    // A month absent from the table is no gap, nor is an empty due date; only a month that is
    // found with 0 stops the print.
    return !due.empty() && x.seek(due.yyyymm()) && x.get_number(column) == 0.0;
}

// A negative amount needs one more character, for its sign: it counts ten times.
double money_count(double x) { return x < 0 ? -x * 10.0 : x; }
// The maxima start at 0, so a column holding nothing but zeros stays at 0 until the floors are
// applied.
void keep_largest(double& t, double count) {
    if (count > t) t = count;
}
// Only the length matters for the column; of two texts equally long the first stays.
void keep_longer(std::string& t, std::string s) {
    if (s.size() > t.size()) t = std::move(s);
}

// Adds one record to the running maxima, sums and flags. `history_length` belongs to the caller
// because it must last over the whole pass.
void take_record(Publics& v, const summary::RecordRow& r, const Date& due, std::size_t& history_length) {
    // One record whose interest starts on another date than its due date is enough to set the
    // flag, and no later record clears it.
    if (platform::trim(r.ini_comp) != platform::trim(r.dt_vencto)) v.MIMPR_COMP = "S";
    if (platform::trim(r.ini_mora) != platform::trim(r.dt_vencto)) v.MIMPR_MORA = "S";
    if (due < Date::parse(v.MDT_VENCTO)) v.MDT_VENCTO = r.dt_vencto;
    keep_largest(v.TFLS, r.fls < 0 ? -r.fls : r.fls);
    const std::string history = platform::trim(r.historico);
    // A blank history has trimmed length 0 and never gets in, so `THIST` stays empty and
    // `maxima_of` reports no history column. Otherwise it always holds 9 characters.
    if (history.size() > history_length) {
        history_length = history.size();
        v.THIST = platform::pad_right(platform::left(r.historico, 9), 9);
    }
    keep_longer(v.TSIMB_VC, platform::trim(r.simb_vc));
    keep_longer(v.TSIMB_PG, platform::trim(r.simb_pg));
    // An amount of -1500.00 counts as 15000, which gives the column five integer digits and so
    // leaves a place for the sign.
    keep_largest(v.TVLR_VENCTO, money_count(r.vlr_vencto));
    // Both coefficients must be nonzero: the first is the divisor, and a zero second one would
    // give a factor of 0 and pass for deflation. With 1.6 at the due date and 2.0 at payment the
    // factor is 1.25.
    if (r.coef_vc != 0.0 && r.coef_pg != 0.0) {
        const double factor = r.coef_pg / r.coef_vc;
        keep_largest(v.TCOEF, factor);
        if (factor < 1.0 && due > Date::from_ymd(1996, 1, 1)) v.DEFLACAO = "S";
    }
    keep_largest(v.TVLR_CORR, money_count(r.vlr_corr));
    // Months and percentages are measured by size alone, with no extra place for a sign as money
    // gets.
    keep_largest(v.TMESES_COMP, r.meses_comp < 0 ? -r.meses_comp : r.meses_comp);
    keep_largest(v.TMESES_MORA, r.meses_mora < 0 ? -r.meses_mora : r.meses_mora);
    keep_largest(v.TJRS_COMP, r.jrs_comp < 0 ? -r.jrs_comp : r.jrs_comp);
    keep_largest(v.TJRS_MORA, r.jrs_mora < 0 ? -r.jrs_mora : r.jrs_mora);
    keep_largest(v.TVLR_COMP, money_count(r.vlr_comp));
    keep_largest(v.TVLR_MORA, money_count(r.vlr_mora));
    keep_largest(v.TVLR_MULTA, money_count(r.vlr_multa));
    keep_largest(v.TVLR_HONO, money_count(r.vlr_hono));
    // Depends on the charge options in `v`, so the header must be loaded. It is computed once, for
    // both the largest value and the sum.
    const double sub = summary::sub_total(v, r);
    keep_largest(v.TSUB_TOTAL, money_count(sub));
    v.SVLR_VENCTO += r.vlr_vencto, v.SVLR_CORR += r.vlr_corr, v.SVLR_COMP += r.vlr_comp;
    v.SVLR_MORA += r.vlr_mora, v.SVLR_MULTA += r.vlr_multa, v.SVLR_HONO += r.vlr_hono;
    v.SSUB_TOTAL += sub;
    if (due < Date::parse(v.MINI_CONV)) v.MINI_CONV = r.dt_vencto;
}

// The first pass over the worksheet's records; false when an exclusive table lacks the
// coefficient of a record's due month.
bool first_pass(Program& p) {
    // Expects `seek_records` to have placed the table on the worksheet's first record and stops at
    // the first record of another worksheet. A false return leaves maxima and sums half built, so
    // the caller must abandon the print.
    auto& v = p.pub;
    platform::Table& t = p.db.area(area::PLAN1);
    const std::string_view column = exclusive_column(v.MINDC);
    std::size_t history_length = 0;
    for (; !t.eof() && summary::in_worksheet(p, t); t.skip(1)) {
        const summary::RecordRow r = summary::read_row(t);
        const Date due = Date::parse(r.dt_vencto);
        if (exclusive_gap(p, column, due)) return false;
        take_record(v, r, due, history_length);
    }
    // Done after the loop because the name depends on the earliest due date of all records. The
    // stored name in `MINDICE` is overwritten by the printed one. An empty index code is passed as
    // a blank, which matches no special code.
    v.MINDICE = reports::index_display_name(reports::IndexNameOf::SummaryPrint, v.MINDC.empty() ? ' ' : v.MINDC[0],
                                            v.MINDICE, Date::parse(v.MDT_VENCTO), v.TX_SELIC);
    return true;
}

// The sums must fit their columns too; then the floors of the money, interest and month
// columns.
void join_sums_and_floors(Publics& v) {
    // Three records of 5000.00 need four integer digits, but their total of 15000.00 needs five
    // and prints in the same column.
    keep_largest(v.TVLR_VENCTO, money_count(v.SVLR_VENCTO));
    keep_largest(v.TVLR_CORR, money_count(v.SVLR_CORR));
    keep_largest(v.TVLR_MULTA, money_count(v.SVLR_MULTA));
    keep_largest(v.TVLR_HONO, money_count(v.SVLR_HONO));
    keep_largest(v.TSUB_TOTAL, money_count(v.SSUB_TOTAL));
    if (!equals_lit(v.MDEV_COMP, "N")) keep_largest(v.TVLR_COMP, money_count(v.SVLR_COMP));
    if (!equals_lit(v.MDEV_MORA, "N")) keep_largest(v.TVLR_MORA, money_count(v.SVLR_MORA));
    // Money columns get at least the class of 9000, so a largest value of 1.50 still has room for
    // "9.000,00". Interest and month columns get at least two integer digits. Record number and
    // factor have no floor.
    for (double* t : {&v.TVLR_VENCTO, &v.TVLR_CORR, &v.TVLR_COMP, &v.TVLR_MORA, &v.TVLR_MULTA, &v.TVLR_HONO,
                      &v.TSUB_TOTAL})
        keep_largest(*t, 9000.0);
    for (double* t : {&v.TJRS_COMP, &v.TJRS_MORA, &v.TMESES_COMP, &v.TMESES_MORA}) keep_largest(*t, 90.0);
}

void show_screen(Program& p) {
    auto& v = p.pub;
    p.con.clear(1, 0, 22, 79);
    const std::string color = "w+/r" + v.BRILHO;
    const std::string title(std::string_view("Impressão de Planilha"_cp));
    p.con.say(1, 0, std::string(80, ' '), color);
    p.con.say(1, platform::centre_column(title), title, color);
    COR_MENU(p);
    p.con.say(5, 2, "Planilha: " + v.MPLANILHA);
    p.con.say(7, 2, platform::trim(v.VARIA[2]) + ": " + v.MAUTOR);
    p.con.say(9, 2, platform::trim(v.VARIA[3]) + ": " + v.MREU);
}

void ask_appendix(Program& p) {
    auto& v = p.pub;
    auto ask = [&](std::string_view question) {
        // A single blank in `IMPR_TAB` means the question is still open; any other content appends
        // the table without asking.
        if (v.IMPR_TAB == " ") v.MRESP2 = CONFIRMA(p, question) == 1 ? "S" : "N";
        else v.MRESP2 = "S";
    };
    // A worksheet without correction has no index table to append, so only its Selic table is
    // offered, and only when default interest is "E".
    if (!equals_lit(v.MINDC, "H")) ask("Imprimir também a Tabelas de Indices (S/N) ?"_cp);
    else if (equals_lit(v.MDEV_MORA, "E")) ask("Imprimir também a Tabela Selic (S/N) ?"_cp);
    else v.MRESP2 = "N";
}

}  // namespace

// The order is fixed: header, records, joined maxima, column positions, paper, prolog, body. Each
// step reads public variables the one before has set.
void IMPRD(Program& p) {
    auto& v = p.pub;
    reset(p);
    v.SAI2 = "S";   // until the records are read: every way out before the file opens abandons
    if (!load_header(p)) return MENSAGEM(p, "Planilha não Cadastrada. Verifique o número na Opção Dados Tela !"_cp);
    if (v.MREGISTROS < 1) {
        AVISO(p, " Esta Planilha não contém dados específicos ! "_cp);
        return AVISO(p, " Abandonando a Impressão ! "_cp);
    }
    if (!summary::seek_records(p))
        return MENSAGEM(p, "Dados não Cadastrados. Verifique o número na Opção Dados Tela !"_cp);
    // A late starting date that `take_record` can only lower. If every due date is later it stays,
    // and still falls after the 1995 limit that `index_display_name` tests.
    v.MDT_VENCTO = "01.01.2020";
    if (!first_pass(p)) return AVISO(p, " O Índice desta Planilha foi Descadastrado ! "_cp);
    v.SAI2 = "N";
    join_sums_and_floors(v);
    show_screen(p);
    ask_appendix(p);
    ReportWriter w(p);
    // `LARG` must be set before the notice and the prolog, since both choose the paper from it.
    LARGURA(p);
    MODO_IMP(p);
    ROT_PAPER(p);
    // The result is not needed here: an abandoned body is reported to the caller through `SAI2`.
    summary::write_body(p, w);
}

// Reads the `T*` maxima, so it gives the right widths only after `join_sums_and_floors`.
void LARGURA(Program& p) {
    auto& v = p.pub;
    const summary::Layout l = summary::layout_of(summary::maxima_of(v), summary::charges_of(v));
    const auto pos = positions(v);
    for (std::size_t i = 1; i < pos.size(); ++i) *pos[i] = l.pos[i];
    v.POS01B = l.pos01b;
    v.LARG = l.larg;
}

// Works the paper out separately from `ROT_PAPER`, from the same `OP41` and `LARG`; neither may
// change between the two calls, or the notice would name another paper than the one used.
void MODO_IMP(Program& p) { AVISO(p, summary::paper_of(p.pub.OP41, p.pub.LARG).notice); }

void ROT_PAPER(Program& p) {
    auto& v = p.pub;
    const summary::Paper paper = summary::paper_of(v.OP41, v.LARG);
    v.OP = 1;
    v.N = 0;
    v.LI_NHAS = paper.li_nhas;
    v.LIM_LIN = paper.lim_lin;
    // The page holds the counted lines, the rule before a break and the head's uncounted rows.
    if (paper.landscape) CONF2(p, v.LIM_LIN + 4);
    else CONF(p, v.LIM_LIN + 4);
    // Raised first, so the font line gets a row of its own below the prolog.
    p.env.printer.put(++v.MLINHA, 0, paper.font_line);
}

namespace summary {

Maxima maxima_of(const Publics& v) {
    Maxima m;
    m.fls = v.TFLS;
    m.history = v.THIST.size() > 1;
    m.simb_vc = platform::trim(v.TSIMB_VC).size();
    m.simb_pg = platform::trim(v.TSIMB_PG).size();
    m.vencto = v.TVLR_VENCTO, m.coef = v.TCOEF, m.corr = v.TVLR_CORR;
    m.meses_comp = v.TMESES_COMP, m.meses_mora = v.TMESES_MORA, m.jrs_comp = v.TJRS_COMP, m.jrs_mora = v.TJRS_MORA;
    m.comp = v.TVLR_COMP, m.mora = v.TVLR_MORA, m.multa = v.TVLR_MULTA, m.hono = v.TVLR_HONO, m.sub = v.TSUB_TOTAL;
    return m;
}

Charges charges_of(const Publics& v) {
    // Filled by position with six values of type bool, so the order must follow the members of
    // `Charges`; a swap would compile and show the wrong columns.
    return {!equals_lit(v.MDEV_COMP, "N"), !equals_lit(v.MDEV_MORA, "N"), !equals_lit(v.MMULTA_DEVE, "N"),
            !equals_lit(v.MHON_DEVE, "N"), equals_lit(v.MIMPR_COMP, "S"), equals_lit(v.MIMPR_MORA, "S")};
}

}  // namespace summary

}  // namespace trq
