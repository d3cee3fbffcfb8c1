// The normal print: the worksheet's header and questions, the report road, one block per
// record in the order of their numbers, the sums, the notes and the tables after them.
#include "reports/normal_print.h"

#include "indices/ui/table_print.h"
#include "indices/ui/table_print_detail.h"
#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "reports/normal_block.h"
#include "reports/normal_notes.h"
#include "reports/print_end.h"
#include "reports/worksheet_header.h"
#include "reports/worksheet_notes.h"
#include "shared/dialogs.h"
#include "shared/report_file.h"
#include "shared/report_prolog.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;
using platform::equals_lit;

namespace {

// An empty text has no first character to read, so it becomes a blank.
char first_of(std::string_view s) { return s.empty() ? ' ' : s.front(); }

// The initialisers are positional, so their order has to follow the fields of BlockTerms. The
// letter fields are cut to their first character, while the rates and percentages pass unchanged.
reports::BlockTerms block_terms(const Publics& v) {
    return {indices::detail::index_code(v), equals_lit(v.COEF, "S"), first_of(v.MDEV_COMP), v.MTAX_COMP,
            first_of(v.MDEV_MORA), v.MTAX_MORA, first_of(v.MMULTA_DEVE), v.MMULTA_PERC, first_of(v.MHON_DEVE),
            v.MHON_PERC};
}

// The record's fields into the public variables and the block's values.
reports::BlockRecord read_record(Program& p, const platform::Table& t) {
    auto& v = p.pub;
    reports::BlockRecord r;
    r.fls = static_cast<int>(t.get_number(fld::FLS));
    r.historico = t.get_text(fld::HISTORICO);
    r.dt_vencto = t.get_text(fld::DT_VENCTO);
    r.dt_atualiz = t.get_text(fld::DT_ATUALIZ);
    r.ini_comp = t.get_text(fld::INI_COMP);
    r.ini_mora = t.get_text(fld::INI_MORA);
    // The chained assignments keep the block's values and the public variables equal. normal_sums
    // reads MSIMB_PG after the walk, which is why the sums carry the symbol of the last record
    // printed.
    r.simb_vc = v.MSIMB_VC = reports::aligned_symbol(t.get_text(fld::SIMB_VC));
    r.simb_pg = v.MSIMB_PG = reports::aligned_symbol(t.get_text(fld::SIMB_PG));
    r.vlr_vencto = v.MVLR_VENCTO = t.get_number(fld::VLR_VENCTO);
    r.coef_vc = v.MCOEF_VC = t.get_number(fld::COEF_VC);
    r.coef_pg = v.MCOEF_PG = t.get_number(fld::COEF_PG);
    r.vlr_corr = v.MVLR_CORR = t.get_number(fld::VLR_CORR);
    r.meses_comp = v.MMESES_COMP = static_cast<int>(t.get_number(fld::MESES_COMP));
    r.jrs_comp = v.MJRS_COMP = t.get_number(fld::JRS_COMP);
    r.vlr_comp = v.MVLR_COMP = t.get_number(fld::VLR_COMP);
    r.meses_mora = v.MMESES_MORA = static_cast<int>(t.get_number(fld::MESES_MORA));
    r.jrs_mora = v.MJRS_MORA = t.get_number(fld::JRS_MORA);
    r.vlr_mora = v.MVLR_MORA = t.get_number(fld::VLR_MORA);
    r.vlr_multa = v.MVLR_MULTA = t.get_number(fld::VLR_MULTA);
    r.vlr_hono = v.MVLR_HONO = t.get_number(fld::VLR_HONO);
    // The subtotal is computed from the five amounts instead of being read from the table: 100.00
    // + 5.10 + 1.20 + 2.00 + 10.83 gives 119.13. Rounding to cents removes the binary residue of
    // the additions.
    r.subtotal = v.MSUBTOTAL =
        platform::round_to(r.vlr_corr + r.vlr_comp + r.vlr_mora + r.vlr_multa + r.vlr_hono, 2);
    return r;
}

// The numbering does not follow the order of the block: SOMA3 takes the fine, SOMA4 the fees and
// SOMA5 the moratory interest. Rounding after every addition keeps small residues from growing
// over a long worksheet.
void add_to_sums(Publics& v, const reports::BlockRecord& r) {
    v.SOMA1 = platform::round_to(v.SOMA1 + r.vlr_corr, 2);
    v.SOMA2 = platform::round_to(v.SOMA2 + r.vlr_comp, 2);
    v.SOMA3 = platform::round_to(v.SOMA3 + r.vlr_multa, 2);
    v.SOMA4 = platform::round_to(v.SOMA4 + r.vlr_hono, 2);
    v.SOMA5 = platform::round_to(v.SOMA5 + r.vlr_mora, 2);
    const platform::Date due = platform::Date::parse(r.dt_vencto);
    // MINI_CONV starts at today's date in resets and only moves back here, so it ends at the
    // earliest due date, or stays at today when every due date is later. Records without a due
    // date are left out.
    if (!due.empty() && due < platform::Date::parse(v.MINI_CONV)) v.MINI_CONV = due.text();
}

// Has to run before the records: the sums and counters are only added to, and DEFLACAO is only
// switched on, so values of an earlier print would carry over. MFOLHA at 0 is also what makes
// print_record call CABEC10.
void resets(Program& p) {
    auto& v = p.pub;
    v.DEFLACAO = "N";
    v.MFOLHA = 0;
    v.CONT = 0;
    v.MINI_CONV = p.env.clock.today().text();
    v.REPETE = "S";
    v.MLIMITE = reports::normal_page_lines(v.LI_NHAS);
    v.SOMA1 = v.SOMA2 = v.SOMA3 = v.SOMA4 = v.SOMA5 = 0.0;
    v.CONT2 = 0;
    v.CONT5 = 0;
    v.N = 0;
    // The help context saved by the screen that called, when it saved one.
    if (!v.ARQ_VEL.empty()) v.ARQ_AJUDA = v.ARQ_VEL, v.LIN_AJUDA = v.LIN_VEL, v.TIT_AJUDA = v.TIT_VEL;
}

// The worksheet on the screen and the questions: coefficients and tables.
void ask(Program& p) {
    auto& v = p.pub;
    p.con.clear(2, 0, 22, 79);
    p.con.say(5, 2, "Planilha: " + v.MPLANILHA);
    p.con.say(7, 2, platform::trim(v.VARIA[2]) + ": " + v.MAUTOR);
    p.con.say(9, 2, platform::trim(v.VARIA[3]) + ": " + v.MREU);
    // Both answers start at "N" because index 'H' without Selic interest asks nothing, and must
    // not reuse the answers of an earlier print.
    v.COEF = v.MRESP2 = "N";
    if (indices::detail::index_code(v) != 'H') {
        // Only result 2 leaves the coefficients out, while the table questions need result 1 to
        // print the tables; any other result therefore means yes here and no there.
        v.COEF = CONFIRMA(p, " Imprimir os Coeficientes (S/N) ? ") == 2 ? "N" : "S";
        v.MRESP2 = CONFIRMA(p, "Imprimir também a Tabelas de Indices (S/N) ?"_cp) == 1 ? "S" : "N";
    } else if (equals_lit(v.MDEV_MORA, "E")) {
        v.MRESP2 = CONFIRMA(p, "Imprimir também a Tabela Selic (S/N) ?"_cp) == 1 ? "S" : "N";
    }
}

// One record: sums, regimes, the head on the first, the block and the page count.
void print_record(Program& p, ReportWriter& w, const platform::Table& t) {
    auto& v = p.pub;
    const reports::BlockRecord r = read_record(p, t);
    add_to_sums(v, r);
    // The head names both regimes, so they are set before CABEC10 is called. normal_notes later
    // compares them with "SIM" and "COM" to choose its interest notes.
    v.M = reports::compensatory_regime(v.MDEV_COMP, v.MESP_COMP);
    v.T = reports::moratory_regime(v.MDEV_MORA, v.MESP_MORA);
    v.MLIMITE = reports::normal_page_lines(v.LI_NHAS);
    ++v.MLINHA;
    if (v.MFOLHA == 0) CABEC10(p);
    const reports::BlockTerms terms = block_terms(v);
    const reports::BlockFlags f = terms.flags();
    v.CONT4 = f.count();
    const reports::Block block = reports::record_block(terms, r);
    for (const reports::Row& row : block.rows) {
        // The row advances once per Row, not per segment, so the segments of both columns land on
        // the same line.
        ++v.MLINHA;
        for (const reports::Segment& s : row) w.put(v.MLINHA, s.col, s.text);
    }
    // Switched on by the first block with deflation and not switched off by later ones;
    // normal_notes then writes its note once.
    if (block.deflation) v.DEFLACAO = "S";
    v.CONT5 = reports::block_height(f);
    // The extra 1 is the empty line written after the block. CABEC11 then uses this block's height
    // as the estimate for the next: with CONT2 at 60 and a height of 9, CONT2 becomes 70, and 70 +
    // 9 + 1 = 80 exceeds the 78 lines of A4, so the page breaks.
    v.CONT2 += v.CONT5 + 1;
    if (!f.coef && !f.comp && !f.mora && f.fine && f.fees) ++v.CONT2;
    if (v.OP41 == 3) CABEC11(p);
    w.put(++v.MLINHA, 0, R"(\par)");
    ++v.CONT;
}

}  // namespace

void IMPR1D(Program& p) {
    auto& v = p.pub;
    resets(p);
    if (!reports::find_worksheet_header(p)) {
        v.SAI2 = "S";
        indices::detail::message_row(p, indices::detail::kNoWorksheet);
        return;
    }
    int records = 0;
    reports::for_each_record(p, [&](const platform::Table&) { return ++records, true; });
    // Either count below 1 ends the print here, before the questions are asked and before a
    // ReportWriter exists.
    if (v.MREGISTROS < 1 || records == 0) {
        v.SAI2 = "S";
        v.TEXTO = " Esta Planilha não contém dados específicos ! "_cp;
        AVISO(p);
        v.TEXTO = " Abandonando a Impressão ! "_cp;
        AVISO(p);
        return;
    }
    ask(p);
    // The mixed series are named by the earliest due date, counted from 01.01.2020.
    platform::Date earliest = platform::Date::from_ymd(2020, 1, 1);
    // A due date of 15.03.1995 replaces the start value; one of 10.06.2022 leaves 01.01.2020 in
    // place.
    if (const auto due = reports::earliest_due(p); due && *due < earliest) earliest = *due;
    v.MINDICE_IMP = reports::index_display_name(reports::IndexNameOf::NormalPrint, indices::detail::index_code(v), v.MINDICE,
                                                 earliest, v.TX_SELIC);

    ReportWriter w(p);
    CONF(p);
    w.put(++v.MLINHA, 0, R"(\b\f1\fs16 MEM\'d3RIA DO C\'c1LCULO \b0)");
    bool stopped = false;
    reports::for_each_record(p, [&](const platform::Table& t) {
        print_record(p, w, t);
        // The key is tested after the block is complete, so the sums below always match the
        // records written. They are still written after an Esc, but finish_print then abandons the
        // report.
        stopped = p.con.inkey(0.0).key == platform::Key::Esc;
        return !stopped;
    });
    reports::normal_sums(p, w);
    reports::normal_notes(p, w);
    COMP_IND(p);
    // An Esc inside an appended table stops it as well.
    const bool esc_before = p.con.last_key().key == platform::Key::Esc;
    print_worksheet_appendices(p, WorksheetPrint::Normal);
    // Esc counts as pressed inside the tables only when they were asked for and it was not already
    // the last key before them.
    stopped = stopped || (equals_lit(v.MRESP2, "S") && !esc_before && p.con.last_key().key == platform::Key::Esc);
    reports::finish_print(w, v.MLINHA, stopped);
}

}  // namespace trq
