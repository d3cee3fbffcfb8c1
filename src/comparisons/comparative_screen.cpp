// The comparative update on the screen: the value and its conditions asked once, then
// passes over the months the menu moves, each shown as a text and the last one written as
// the report.
#include <optional>

#include "comparisons/comparative_doc.h"
#include "comparisons/comparisons.h"
#include "indices/ui/index_routines.h"
#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"
#include "shared/calendar.h"
#include "shared/date_entry.h"
#include "shared/dialogs.h"
#include "shared/report_file.h"
#include "shared/report_prolog.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;
using comparisons::Accrual;
using comparisons::MoraKind;
using comparisons::Month;
using platform::Key;

namespace {

constexpr int kFirstYear = 1944;

// The input box on rows 12 to 18 with its title on row 14.
void input_box(Program& p, std::string_view title) {
    // Clearing comes before the frame so that the previous question and its field on row 16 are
    // gone; the read helpers below use that row.
    COR_MENU(p);
    p.con.clear(12, 11, 18, 68);
    p.con.frame(12, 11, 18, 68, platform::kSingleFrame);
    comparisons::centred(p, 14, title);
}

struct Typed {
    std::string text;
    bool escaped = false;
};

// `value` is a copy which the form edits in place and which goes back with the Esc state. After
// Esc the text is whatever the field held, so callers test `escaped` first.
Typed read_text(Program& p, int col, std::string value, std::string_view picture, std::string_view message) {
    MENSAGEM(p, message);
    platform::Form form;
    form.text(16, col, value, picture);
    const bool esc = form.read(p.con).escaped;
    return {value, esc};
}

// "mm.yyyy" as typed: nothing when it is no month from 1944 on.
std::optional<Month> month_typed(std::string_view text) {
    // substr1 counts from 1, so in "03.1995" places 1-2 are the month and 4-7 the year, the dot
    // being skipped. "13.1995" and "03.1943" give nothing.
    const int m = static_cast<int>(platform::leading_value(platform::substr1(text, 1, 2)));
    const int y = static_cast<int>(platform::leading_value(platform::substr1(text, 4, 4)));
    if (m < 1 || m > 12 || y < kFirstYear) return std::nullopt;
    return Month(y, m);
}

bool blank_month(std::string_view text) { return platform::trim(platform::substr1(text, 1, 2)).empty(); }

// A month proposed and read until valid; Esc takes the proposal.
Month read_month_until_valid(Program& p, Month proposed, std::string_view message) {
    for (;;) {
        // A bad entry is dropped and the first proposal offered again. The tries have no limit,
        // since Esc can take the proposal.
        const Typed t = read_text(p, 36, proposed.mm_yyyy(), "99.9999", message);
        if (t.escaped) return proposed;
        if (const auto m = month_typed(t.text)) return *m;
    }
}

// A one-letter answer among `letters` (blank included); Esc or blank give `fallback`.
char read_letter(Program& p, int col, std::string_view letters, std::string_view message, char fallback) {
    for (;;) {
        // The field starts blank on each try, so plain Enter gives the fallback, while a letter
        // outside the list asks again. The test for an empty text guards the `t.text[0]` after it.
        const Typed t = read_text(p, col, " ", "!", message);
        if (t.escaped || t.text.empty() || t.text[0] == ' ') return fallback;
        if (letters.find(t.text[0]) != std::string_view::npos) return t.text[0];
    }
}

// Esc comes back as 0 as well as in the flag. Rates and percents can ignore the flag, because 0
// already means that the charge is off.
double read_number(Program& p, int col, const platform::NumberPicture& picture, std::string_view message, bool& escaped) {
    MENSAGEM(p, message);
    double value = 0.0;
    platform::Form form;
    form.number(16, col, value, picture);
    escaped = form.read(p.con).escaped;
    return escaped ? 0.0 : value;
}

// State kept between passes. The interest starts are held apart from `in` because adjust_starts
// moves them with the start month; pass copies them into `in` before computing.
struct Asked {
    comparisons::ComparativeInput in;
    comparisons::InterestStarts starts;
};

// Gives nothing after Esc, a blank month or three bad entries, and JUROS1 then leaves.
std::optional<Month> ask_due_month(Program& p) {
    input_box(p, "Mes/ano do vencimento:");
    for (int pass = 0; pass < 3; ++pass) {
        const Typed t = read_text(p, 36, "  .    ", "99.9999", "Digite o mêsano do Vencimento do Título... <ESC> Abandona..."_cp);
        if (t.escaped || blank_month(t.text)) return std::nullopt;
        if (const auto m = month_typed(t.text)) return m;
    }
    return std::nullopt;
}

// The currency symbol of the first day of a month, as MOEDA names it.
std::string symbol_of(Program& p, Month m) {
    // MOEDA works through shared variables: the date goes in by MVENCTO and the name comes out in
    // SIMBOLO. A later call overwrites both, so callers keep the returned string.
    p.pub.MVENCTO = m.first_day().text();
    MOEDA(p);
    return p.pub.SIMBOLO;
}

// The value: 0, Esc or the third read ask whether to leave; false when the routine ends.
bool ask_value(Program& p, Asked& a) {
    const std::string symbol = symbol_of(p, a.in.start);
    input_box(p, "Valor Original " + platform::trim(symbol));
    for (int pass = 1;; ++pass) {
        bool esc = false;
        const double v = read_number(p, 33, platform::NumberPicture::digits(12, 2), "Informe o valor Original do Título ou Dívida"_cp, esc);
        // The first two reads take a nonzero value at once. Zero, to which read_number also turns
        // an Esc, goes on to the question about leaving; if the user stays, the value is asked
        // again.
        if (!esc && v != 0.0 && pass < 3) {
            a.in.value = v;
            break;
        }
        const bool leave = CONFIRMA(p, "Deseja abandonar a rotina (S/N) ?") != 2;
        if (v != 0.0) {
            a.in.value = v;
            break;
        }
        if (leave) return false;
    }
    p.con.say(3, 47, "Valor " + symbol);
    p.con.say(3, 59, platform::picture_text(a.in.value, "999,999,999,999.99"));
    return true;
}

// Rate, kind and start of one interest; false when a rate of 0 turns it off.
bool ask_rate(Program& p, std::string_view which, double& rate, Accrual& accrual) {
    input_box(p, std::string("Taxa dos Juros ") + std::string(which) + ":");
    bool esc = false;
    rate = platform::round_to(
        read_number(p, 38, platform::NumberPicture::digits(2, 4, 0, "%"), "Informe a Taxa de Juros... Taxa 0,00 = Sem Taxa de Juros!", esc), 4);
    if (rate <= 0.0) return false;
    input_box(p, std::string("Especie dos Juros ") + std::string(which) + ":");
    p.con.say(16, 30, "Simples ou Comp. (S/C):");
    accrual = read_letter(p, 54, "SC", "Informe se os Juros são Simples ou Compostos..."_cp, 'S') == 'C' ? Accrual::Compound
                                                                                                  : Accrual::Simple;
    return true;
}

Month ask_start(Program& p, std::string_view which, Month due) {
    input_box(p, std::string("Inicio dos Juros ") + std::string(which) + ":");
    MENSAGEM(p, std::string("Informe o mês/ano inicial da contagem dos Juros "_cp) + std::string(which) + " !");
    return read_month_until_valid(p, due, "Digite o mês/ano do Vencimento do Título... <ESC> Abandona..."_cp);
}

double ask_percent(Program& p, std::string_view title, std::string_view message) {
    input_box(p, title);
    bool esc = false;
    return platform::round_to(read_number(p, 36, platform::NumberPicture::digits(3, 2, 0, "%"), message, esc), 2);
}

void ask_charges(Program& p, Asked& a) {
    auto& in = a.in;
    input_box(p, "Computar Juros Compensatórios (S/N)"_cp);
    // The `&&` asks for the rate only after an S, and the charge is marked due only if that rate
    // is above 0; `comp_due` therefore implies a positive rate and a start month.
    if (read_letter(p, 39, "SN", "Informe se são devidos Juros Compensatórios..."_cp, 'N') == 'S' &&
        ask_rate(p, "Compensatórios"_cp, in.comp_rate, in.comp_accrual)) {
        in.comp_due = true;
        a.starts.comp = ask_start(p, "Compensatórios"_cp, in.start);
        // A start left at the due month is taken as bound to it: when the menu moves the start
        // month, adjust_starts moves the interest start along. One typed differently stands by
        // itself until the start month passes it.
        a.starts.comp_follows = *a.starts.comp == in.start;
    }
    input_box(p, "Computar Juros Moratórios (S/N/E)"_cp);
    const char mora =
        read_letter(p, 39, "SNE", "Informe se são devidos Juros Moratórios... (E=Taxa Selic Acumulada)"_cp, 'N');
    // E skips ask_rate, since compare takes the factor from the accumulated Selic and reads
    // neither rate nor kind.
    if (mora == 'E' || (mora == 'S' && ask_rate(p, "Moratórios"_cp, in.mora_rate, in.mora_accrual))) {
        in.mora = mora == 'E' ? MoraKind::Selic : MoraKind::Own;
        a.starts.mora = ask_start(p, "Moratórios"_cp, in.start);
        a.starts.mora_follows = *a.starts.mora == in.start;
    }
    input_box(p, "Computar Multa Moratória (S/N)"_cp);
    if (read_letter(p, 39, "SN", "Informe se é devida a Multa Moratória..."_cp, 'N') == 'S') {
        in.fine_percent = ask_percent(p, "Percentagem da Multa Moratória:"_cp,
                                      "Informe a Percentagem da Multa Moratória... Multa 00,00% = Não !"_cp);
        in.fine_due = in.fine_percent > 0.0;
    }
    input_box(p, "Computar Honorários (S/N)"_cp);
    if (read_letter(p, 39, "SN", "Informe se são devidos os Honorários..."_cp, 'N') == 'S') {
        in.fees_percent = ask_percent(p, "Percentagem dos Honorários:"_cp,
                                      "Informe a Percentagem dos Honorários... Honorários 00,00% = Não !"_cp);
        in.fees_due = in.fees_percent > 0.0;
    }
}

void show_line(Program& p, int row, const comparisons::DocLine& line) {
    for (const auto& piece : line.pieces) p.con.say(row, piece.col, piece.text);
}

void show_months(Program& p, const comparisons::ComparativeInput& in) {
    p.con.say(3, 2, "Vencimento: " + in.start.mm_yyyy());
    p.con.say(3, 23, std::string("Atualizar até: "_cp) + in.end.mm_yyyy());
}

void show_conditions(Program& p, const comparisons::ComparativeInput& in, const comparisons::Comparison& c) {
    // pass clears from row 6 down, so rows 4 and 5 still hold the previous conditions until here;
    // a shorter line would leave the end of a longer one standing.
    p.con.clear(4, 0, 6, 79);
    show_line(p, 4, comparisons::compensatory_line(in, c));
    show_line(p, 5, comparisons::moratory_line(in, c));
    if (in.fine_due) {
        p.con.say(6, 2, "Multa Moratória"_cp);
        p.con.say(6, 17, platform::picture_text(in.fine_percent, "999.99%") + "  Fator:");
        p.con.say(6, 33, platform::picture_text(1.0 + in.fine_percent / 100.0, "999.9999"));
    } else {
        p.con.say(6, 2, "Sem Multa Moratória."_cp);
    }
    if (in.fees_due) {
        p.con.say(6, 43, "Honorários"_cp);
        p.con.say(6, 53, platform::picture_text(in.fees_percent, "999.99%") + "  Fator:");
        p.con.say(6, 69, platform::picture_text(1.0 + in.fees_percent / 100.0, "999.9999"));
    } else {
        p.con.say(6, 40, "Sem Honorários."_cp);
    }
}

// The checks of a pass; false (after the notice) ends the routine.
bool months_accepted(Program& p, Month start, Month end) {
    // Equal months come first to get a notice of their own, and the last test then means strictly
    // reversed ones. The year tests matter after a menu move, since typed months have already
    // passed month_typed.
    if (start == end) {
        AVISO(p, "  Pesquisa prejudicada. Mês/ano inicial = mês/ano final ... "_cp);
        return false;
    }
    if (start.year() < kFirstYear) {
        AVISO(p, "   Ano inicial incorreto ...   ");
        return false;
    }
    if (end.year() < kFirstYear) {
        AVISO(p, "   Ano final incorreto ...   ");
        return false;
    }
    if (end < start) {
        AVISO(p, "   Mês/ano final deve ser posterior ao mês/ano inicial ...   "_cp);
        return false;
    }
    return true;
}

comparisons::ComparativeView view_of(Program& p, const comparisons::ComparativeInput& in,
                                     const comparisons::Comparison& c) {
    comparisons::ComparativeView v;
    v.in = in;
    v.result = c;
    for (std::size_t k = 0; k < comparisons::kComparedCount; ++k) {
        const char code = comparisons::kComparedCodes[k];
        // Codes 0 and C have fixed names; the others take theirs from the catalogue. A code it
        // does not know keeps an empty label, which label_of fills with the rule.
        if (code == '0') v.labels[k] = "MISTO+MEDIA";
        else if (code == 'C') v.labels[k] = "MISTO C/EXP";
        else if (const CatalogEntry* e = catalog_by_code(code)) v.labels[k] = p.pub.display_name(*e);
    }
    v.symbol_start = symbol_of(p, in.start);
    v.symbol_end = symbol_of(p, in.end);
    v.options = index_options(p.pub);
    v.user_line = platform::rtrim(p.pub.VARIA[1]) + ": " + p.pub.MINDICENN;
    return v;
}

// The report of a pass: false when its file could not be written.
void write_report(Program& p, const comparisons::ComparativeView& v) {
    set_report_name(p, numbered_report_name(p.env.dir, "comp", "rtf"));
    TESTE2(p);
    // SAI2 is read after TESTE2 has run: a value other than "N" ends here with no report written.
    if (!platform::equals_lit(p.pub.SAI2, "N")) return;
    ReportWriter w(p);
    const comparisons::Doc doc = comparisons::comparative_doc(v, true);
    // One page: the title, the blank line, a paragraph for each line of the text and
    // the three closing ones (the purge notes make the text longer).
    CONF(p, static_cast<int>(doc.size()) + 5);
    // A reference, so the shared MLINHA advances with the lines put here. write_rtf is given the
    // line reached and returns the one from which the closing lines go on.
    auto& line = p.pub.MLINHA;
    w.put(++line, 14, R"(\b\f1\li1136\fs24 ATUALIZA\'c7\'c3O COMPARATIVA \b0\fs16\par)");
    w.put(++line, 0, R"(\pard\li284\f1\b\i0\f4\fs16)");
    w.put(++line, 0, R"(\par)");
    line = comparisons::write_rtf(w, doc, line, 78);
    w.put(++line, 0, R"(\par)");
    w.put(++line, 0, R"(\par)");
    w.put(++line, 20, "TRQ " + comparisons::today_text(p) + "   " + comparisons::time_text(p) + R"(\par)");
    if (w.close(++line, 0)) ABRE_IMP(p);
}

// One pass: false when the routine ends (a check failed, or the report was written).
bool pass(Program& p, Asked& a, bool report, const platform::ViewerRoutine& viewer) {
    auto& in = a.in;
    p.pub.MDATA2 = in.end.mm_yyyy();
    // The starts are adjusted before compare, which counts the months from them, and again in each
    // pass because the menu may have moved a month.
    comparisons::adjust_starts(a.starts, in.start, in.comp_due, in.mora);
    in.comp_start = a.starts.comp;
    in.mora_start = a.starts.mora;
    p.con.clear(6, 0, 22, 79);
    show_months(p, in);
    if (!months_accepted(p, in.start, in.end)) return false;
    // Has to come before compare, which reads the accumulated Selic of the moratory start for this
    // end month; after a move of the end month the former accumulation no longer fits.
    if (in.mora == MoraKind::Selic) accumulate_selic(p, in.end.mm_yyyy(), true);
    const worksheet::WorkAreaIndexSource official(p.db, area::TABELAS);
    const comparisons::Comparison c = comparisons::compare(in, official);
    show_conditions(p, in, c);
    const comparisons::ComparativeView v = view_of(p, in, c);
    p.pub.MSIMB_VC = v.symbol_start;
    p.pub.MSIMB_PG = v.symbol_end;
    // False after the report ends the loop in JUROS1, so printing is the last thing a run does.
    if (report) {
        write_report(p, v);
        return false;
    }
    set_report_name(p, {"temp\\COMPARA.TXT", "COMPARA.TXT"});
    p.pub.SAI2 = "N";
    ReportWriter w(p);
    comparisons::write_text(w, comparisons::comparative_doc(v, false), 0);
    if (!w.close_plain()) return false;
    // Saved with the conditions drawn and put back after the viewer, so that the month menu
    // appears over them.
    const auto screen = p.con.save(0, 0, 24, 79);
    comparisons::view_text_file(p, "temp\\COMPARA.TXT", viewer);
    p.con.restore(screen);
    return true;
}

}  // namespace

// Asks for months, value and charges once, then alternates a pass with the month menu until a pass
// returns false or the menu gives neither a move nor print. Rows 0 and 1 are saved first and put
// back on both ways out.
void JUROS1(Program& p, const platform::ViewerRoutine& viewer) {
    auto& v = p.pub;
    const auto top = p.con.save(0, 0, 1, 79);
    v.MINDICE16 = "PREVIDENC.   ";
    p.con.clear(2, 0, 22, 79);
    comparisons::title_bar(p, 1, "Atualização Comparativa"_cp);
    p.con.say(23, 0, std::string(30, ' '), "w/b");
    p.con.say(23, 2, "<Esc> = Menu", "w/b");
    Asked a;
    const auto due = ask_due_month(p);
    if (!due) {
        p.con.restore(top);
        return;
    }
    a.in.start = *due;
    a.in.selic = platform::equals_lit(v.TX_SELIC, "S") ? indices::SelicMode::Simple : indices::SelicMode::Compound;
    p.con.say(3, 2, "Vencimento: " + due->mm_yyyy());
    input_box(p, "Mes/ano da atualização:"_cp);
    // Proposes the current month, so Esc here goes on with it; leaving is possible at the due
    // month and at the value.
    a.in.end = read_month_until_valid(p, Month::of(p.env.clock.today()),
                                      "Informe termo final da atualização... <ENTER> Confirma o mês/ano, acima..."_cp);
    p.con.say(3, 23, std::string("Atualizar até: "_cp) + a.in.end.mm_yyyy());
    if (ask_value(p, a)) {
        ask_charges(p, a);
        p.con.clear(12, 11, 18, 68);
        v.MDT_VENCTO = a.in.start.mm_yyyy();
        v.MVLR_VENCTO = a.in.value;
        // Print does not write at once: it sets `report`, and the next pass computes the same
        // months again and writes the report instead of showing the text.
        for (bool report = false;;) {
            if (!pass(p, a, report, viewer)) break;
            const comparisons::MonthMove move = comparisons::month_menu(p);
            if (move == comparisons::MonthMove::StartUp) a.in.start = comparisons::moved(a.in.start, 30);
            else if (move == comparisons::MonthMove::StartDown) a.in.start = comparisons::moved(a.in.start, -30);
            else if (move == comparisons::MonthMove::EndUp) a.in.end = comparisons::moved(a.in.end, 30);
            else if (move == comparisons::MonthMove::EndDown) a.in.end = comparisons::moved(a.in.end, -30);
            else if (move == comparisons::MonthMove::Print) report = true;
            else break;
        }
    }
    p.con.restore(top);
}

}  // namespace trq
