// The summary print, second half: the heading block, one line per record with its page
// breaks, the totals, the notes, the appended tables and the closing.
#include <string>

#include "indices/ui/table_print.h"
#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/os/printer_route.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "reports/print_end.h"
#include "reports/summary_detail.h"
#include "reports/summary_print.h"
#include "reports/worksheet_notes.h"
#include "shared/dialogs.h"
#include "shared/text_conv.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;
using platform::equals_lit;

namespace summary {

// Gathers the record by value and leaves the public variables alone. take_record is the step that
// publishes a row for printing.
RecordRow read_row(const platform::Table& t) {
    RecordRow r;
    r.planilha = t.get_text(fld::PLANILHA);
    r.fls = t.get_number(fld::FLS);
    r.historico = t.get_text(fld::HISTORICO);
    r.dt_vencto = t.get_text(fld::DT_VENCTO);
    r.simb_vc = t.get_text(fld::SIMB_VC);
    r.simb_pg = t.get_text(fld::SIMB_PG);
    r.ini_comp = t.get_text(fld::INI_COMP);
    r.ini_mora = t.get_text(fld::INI_MORA);
    r.vlr_vencto = t.get_number(fld::VLR_VENCTO);
    r.coef_vc = t.get_number(fld::COEF_VC);
    r.coef_pg = t.get_number(fld::COEF_PG);
    r.vlr_corr = t.get_number(fld::VLR_CORR);
    r.meses_comp = t.get_number(fld::MESES_COMP);
    r.jrs_comp = t.get_number(fld::JRS_COMP);
    r.vlr_comp = t.get_number(fld::VLR_COMP);
    r.meses_mora = t.get_number(fld::MESES_MORA);
    r.jrs_mora = t.get_number(fld::JRS_MORA);
    r.vlr_mora = t.get_number(fld::VLR_MORA);
    r.vlr_multa = t.get_number(fld::VLR_MULTA);
    r.vlr_hono = t.get_number(fld::VLR_HONO);
    return r;
}

// The corrected value always counts, and a charge is left out only when its code is "N". With 100
// corrected, 10 compensatory, 5 moratory and 2 of fine, "N" for the moratory interest and no fees,
// the result is 112.
double sub_total(const Publics& v, const RecordRow& r) {
    double sub = r.vlr_corr;
    if (!equals_lit(v.MDEV_COMP, "N")) sub += r.vlr_comp;
    if (!equals_lit(v.MDEV_MORA, "N")) sub += r.vlr_mora;
    if (!equals_lit(v.MMULTA_DEVE, "N")) sub += r.vlr_multa;
    if (!equals_lit(v.MHON_DEVE, "N")) sub += r.vlr_hono;
    return sub;
}

// On success the table is left on the worksheet's first record, in order 1, which is where the
// loop in write_body starts. MPLANILHA must be set beforehand.
bool seek_records(Program& p) {
    platform::Table& t = p.db.area(area::PLAN1);
    p.db.select(area::PLAN1);
    t.set_order(1);
    return t.seek(worksheet_key(p.pub.MPLANILHA));
}

// write_body stops at the first record that fails this test, so it relies on order 1 keeping a
// worksheet's records next to each other.
bool in_worksheet(const Program& p, const platform::Table& t) {
    return t.get_text(fld::PLANILHA) == p.pub.MPLANILHA;
}

// Replaces one byte by one byte, so column widths are unchanged. Backslash and braces would be
// read as RTF syntax and become look-alikes: A{1}\B gives A(1)/B. Accented letters turn into "?",
// so callers that want to keep the letter pass the text through strip_accents first.
std::string plain_text(std::string_view cp850) {
    std::string out(cp850);
    for (char& c : out) {
        // Plain char may be signed, and then bytes from 0x80 up would compare as negative numbers
        // and slip past the first test.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 || b < 0x20) c = '?';
        else if (c == '\\') c = '/';
        else if (c == '{') c = '(';
        else if (c == '}') c = ')';
    }
    return out;
}

// MLINHA moves before the write, so in this print it names the last row used. In the record print
// it names the next free one, and helpers of the two must not be mixed.
void next_line(Program& p, std::string_view text) { p.env.printer.put(++p.pub.MLINHA, 0, text); }

// LARG must already hold the table's width and must not be negative, since the conversion to an
// unsigned size would turn it into a huge length.
std::string rule(const Publics& v) { return std::string(static_cast<std::size_t>(v.LARG), '-'); }

// Takes three rows: a rule that switches bold on, the headings, and a rule that switches bold off.
// The callers count these 3 in CONT2, so a row added here must be added there too.
void heading_block(Program& p) {
    next_line(p, rule(p.pub) + R"(  \b \par)");
    CAB_ESP(p);
    next_line(p, R"(\b0 )" + rule(p.pub) + R"(  \par)");
}

void page_break(Program& p) {
    next_line(p, rule(p.pub) + R"(  \par)");
    next_line(p, R"(\page)");
    heading_block(p);
    // The new page starts with only the heading block on it, so the count is set to its three rows
    // rather than increased.
    p.pub.CONT2 = 3;
}

namespace {

// The wording of the two interest regimes in the head and the notes.
void regimes(Publics& v) {
    // Both wordings are cleared first, so a regime that is not charged, or a code without a
    // wording, leaves an empty text and nothing from an earlier print.
    v.M.clear();
    if (equals_lit(v.MDEV_COMP, "S")) {
        if (equals_lit(v.MESP_COMP, "S")) v.M = "SIMPLES,  ";
        else if (equals_lit(v.MESP_COMP, "C")) v.M = "COMPOSTOS,";
    }
    v.T.clear();
    if (equals_lit(v.MDEV_MORA, "S")) {
        if (equals_lit(v.MESP_MORA, "S")) v.T = "SIMPLES,  ";
        else if (equals_lit(v.MESP_MORA, "C")) v.T = "COMPOSTOS,";
    } else if (equals_lit(v.MDEV_MORA, "E")) {
        v.T = "= TAXA SELIC ACUMULADA.";
    } else if (equals_lit(v.MDEV_MORA, "M")) {
        v.T = R"(SIMPLES (at\'e9 jan/2003 0,5%, ap\'f3s 1,0%).)";
    } else if (equals_lit(v.MDEV_MORA, "G")) {
        v.T = "= METODO DE GAUSS,";
    }
}

// The record's variables, the symbols right-aligned in 4 characters.
void take_record(Publics& v, const RecordRow& r) {
    auto aligned = [](const std::string& s) {
        const std::string t = platform::trim(s);
        // A short symbol is trimmed and padded on the left, so "R$" becomes two blanks and "R$".
        // One of four characters or more is kept as stored.
        return t.size() < 4 ? platform::pad_left(t, 4) : s;
    };
    v.MFLS = static_cast<int>(r.fls);
    v.MHIST = r.historico;
    v.MDT_VENCTO = r.dt_vencto;
    v.MSIMB_VC = aligned(r.simb_vc);
    v.MVLR_VENCTO = r.vlr_vencto;
    v.MCOEF_PG = r.coef_pg, v.MCOEF_VC = r.coef_vc;
    v.MSIMB_PG = aligned(r.simb_pg);
    v.MVLR_CORR = r.vlr_corr;
    v.MINI_COMP = r.ini_comp, v.MJRS_COMP = r.jrs_comp, v.MMESES_COMP = static_cast<int>(r.meses_comp);
    v.MVLR_COMP = r.vlr_comp;
    v.MINI_MORA = r.ini_mora, v.MJRS_MORA = r.jrs_mora, v.MMESES_MORA = static_cast<int>(r.meses_mora);
    v.MVLR_MORA = r.vlr_mora, v.MVLR_MULTA = r.vlr_multa, v.MVLR_HONO = r.vlr_hono;
    // The subtotal depends on the charge codes of the worksheet, which must be in the public
    // variables before the first record is taken.
    v.MSUB_TOTAL = sub_total(v, r);
}

}  // namespace

// Runs the print from the head to the closing and returns what finish_print reports, or false when
// the worksheet has no records. MLINHA and CONT2 are shared with the routines called here: the
// first is the printer row, the second the lines used on the page.
bool write_body(Program& p, ReportWriter& w) {
    auto& v = p.pub;
    regimes(v);
    ++v.MLINHA;
    // The first head is written only while no sheet has been started, and MFOLHA then records that
    // it was.
    if (v.MFOLHA == 0) {
        CABEC100(p);
        v.MFOLHA = 1;
    }
    heading_block(p);
    // Adds to the count instead of setting it, so lines counted before this point still take up
    // room on the first page.
    v.CONT2 += 3;
    if (!seek_records(p)) {
        // The head and headings have already gone to the report by now, so the writer is told to
        // abandon it before the message is shown.
        w.abandon();
        v.MENS = "Planilha não Cadastrada. Verifique o número na Opção Dados Tela !"_cp;
        MENSAGEM(p);
        return false;
    }
    platform::Table& t = p.db.area(area::PLAN1);
    for (; !t.eof() && in_worksheet(p, t); t.skip(1)) {
        take_record(v, read_row(t));
        ++v.MLINHA;
        ROT_POSI(p);
        // The check follows the record's line. On a page that starts at 3 with LIM_LIN 50, the
        // 47th record brings the count to 50 and stays, and the 48th brings it to 51 and is
        // followed by the break.
        if (++v.CONT2 > v.LIM_LIN) page_break(p);
    }
    ROT_TOTAIS(p);
    RODAPE(p);
    COMP_IND(p);
    // An Esc typed while a table is appended stops it and abandons the print, which
    // leaves an earlier report of the worksheet as it was.
    const bool esc_before = p.con.last_key().key == platform::Key::Esc;
    print_worksheet_appendices(p, WorksheetPrint::Summary);
    // Esc counts only if it became the last key while the tables were being appended and MRESP2 is
    // "S". One left over from before does not discard the report.
    const bool stopped = equals_lit(v.MRESP2, "S") && !esc_before && p.con.last_key().key == platform::Key::Esc;
    return reports::finish_print(w, ++v.MLINHA, stopped);
}

}  // namespace summary

// Uses the same maxima and charges as ROT_POSI, which keeps titles and values in step. N shifts
// the whole row to the right.
void CAB_ESP(Program& p) {
    auto& v = p.pub;
    ++v.MLINHA;
    for (const summary::Heading& h : summary::headings_of(summary::maxima_of(v), summary::charges_of(v)))
        p.env.printer.put(v.MLINHA, h.col + v.N, h.text);
}

// Writes the current record on row MLINHA, which the caller has already advanced. The classes come
// from the worksheet's maxima and not from this record, so all rows share one width per column.
// The POS positions must come from the same maxima and charges.
void ROT_POSI(Program& p) {
    auto& v = p.pub;
    const summary::Maxima m = summary::maxima_of(v);
    const summary::Charges c = summary::charges_of(v);
    const summary::Classes k = summary::classes_of(m);
    auto put = [&](int col, const std::string& text) { p.env.printer.put(v.MLINHA, col + v.N, text); };
    put(v.POS01, summary::integer_text(v.MFLS, k.fls.field));
    if (m.history) {
        const std::string h = platform::left(platform::rtrim(summary::plain_text(strip_accents(v.MHIST))), 9);
        // Dots fill the history to nine characters, so ALUGUEL prints as "ALUGUEL.." and an empty
        // one as nine dots. The cut to 9 above keeps the subtraction from going below zero.
        put(v.POS01B, h + std::string(9 - h.size(), '.'));
    }
    put(v.POS02, summary::plain_text(v.MDT_VENCTO));
    put(v.POS03, summary::plain_text(summary::symbol_text(v.MSIMB_VC, k.simb_vc)));
    put(v.POS04, summary::money_text(v.MVLR_VENCTO, k.vencto));
    // With a zero coefficient there is no factor, and its column stays blank.
    if (v.MCOEF_PG != 0.0 && v.MCOEF_VC != 0.0) put(v.POS05, summary::factor_text(v.MCOEF_PG / v.MCOEF_VC, k.factor));
    const std::string pg = summary::plain_text(summary::symbol_text(v.MSIMB_PG, k.simb_pg));
    put(v.POS06, pg);
    put(v.POS07, summary::money_text(v.MVLR_CORR, k.corr));
    // A charge that is not due gets no columns in the layout, so its values must be skipped here
    // as well.
    if (c.comp) {
        if (c.ini_comp) put(v.POS08, summary::plain_text(v.MINI_COMP));
        put(v.POS09, summary::integer_text(v.MMESES_COMP, k.meses_comp.field));
        put(v.POS10, summary::percent_text(v.MJRS_COMP, k.jrs_comp));
        put(v.POS11, pg);
        put(v.POS12, summary::money_text(v.MVLR_COMP, k.comp));
    }
    if (c.mora) {
        if (c.ini_mora) put(v.POS13, summary::plain_text(v.MINI_MORA));
        put(v.POS14, summary::integer_text(v.MMESES_MORA, k.meses_mora.field));
        put(v.POS15, summary::percent_text(v.MJRS_MORA, k.jrs_mora));
        put(v.POS16, pg);
        put(v.POS17, summary::money_text(v.MVLR_MORA, k.mora));
    }
    if (c.multa) {
        put(v.POS18, summary::rate_text(v.MMULTA_PERC));
        put(v.POS19, pg);
        put(v.POS20, summary::money_text(v.MVLR_MULTA, k.multa));
    }
    if (c.hono) {
        put(v.POS21, summary::rate_text(v.MHON_PERC));
        put(v.POS22, pg);
        put(v.POS23, summary::money_text(v.MVLR_HONO, k.hono));
    }
    put(v.POS24, pg);
    put(v.POS25, summary::money_text(v.MSUB_TOTAL, k.sub));
    put(v.LARG + 2, R"(\par)");
}

void ROT_TOTAIS(Program& p) {
    auto& v = p.pub;
    // The totals need three rows: rule, sums and rule. With LIM_LIN 50, a count of 47 still has
    // room for them, while 48 moves them to a new page.
    if (v.CONT2 > v.LIM_LIN - 3) summary::page_break(p);
    const summary::Charges c = summary::charges_of(v);
    const summary::Classes k = summary::classes_of(summary::maxima_of(v));
    summary::next_line(p, summary::rule(v) + R"(  \b \par)");
    ++v.MLINHA;
    auto put = [&](int col, const std::string& text) { p.env.printer.put(v.MLINHA, col + v.N, text); };
    // MSIMB_PG still holds the symbol of the last record taken, and that one stands beside all the
    // sums.
    const std::string pg = summary::plain_text(summary::symbol_text(v.MSIMB_PG, k.simb_pg));
    put(v.POS01, "TOTAIS");
    // The sums are expected ready in the public variables, as the loop over the records adds
    // nothing to them. They use the classes of the record columns, so the maxima have to cover the
    // sums too.
    put(v.POS04, summary::money_text(v.SVLR_VENCTO, k.vencto));
    put(v.POS06, pg);
    put(v.POS07, summary::money_text(v.SVLR_CORR, k.corr));
    if (c.comp) {
        put(v.POS11, pg);
        put(v.POS12, summary::money_text(v.SVLR_COMP, k.comp));
    }
    if (c.mora) {
        put(v.POS16, pg);
        put(v.POS17, summary::money_text(v.SVLR_MORA, k.mora));
    }
    if (c.multa) {
        put(v.POS19, pg);
        put(v.POS20, summary::money_text(v.SVLR_MULTA, k.multa));
    }
    if (c.hono) {
        put(v.POS22, pg);
        put(v.POS23, summary::money_text(v.SVLR_HONO, k.hono));
    }
    put(v.POS24, pg);
    put(v.POS25, summary::money_text(v.SSUB_TOTAL, k.sub));
    put(v.LARG + 2, R"( \par)");
    summary::next_line(p, R"(\b0 )" + summary::rule(v) + R"( \par)");
}

}  // namespace trq
