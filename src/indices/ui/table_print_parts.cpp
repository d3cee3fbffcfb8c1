// The helpers the printed index table shares with the index appendices: the month's
// columns, the final month's index and the series' name, the composition notes and the
// two page headers.
#include "indices/ui/browse_detail.h"
#include "indices/ui/index_routines.h"
#include "indices/ui/table_print.h"
#include "indices/ui/table_print_detail.h"
#include "platform/dbf/tables.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"

namespace trq {

using namespace indices::detail;
using platform::Month;

// Works on the current record of the selected area and leaves its results in the public variables,
// where `month_line` picks them up.
void DEF_VAR(Program& p) {
    const platform::Table& t = p.db.current();
    const char code = index_code(p.pub);
    const CatalogEntry* e = catalog_by_code(code);
    p.pub.MIND = e ? number_of(t, e->index_column) : 0.0;
    p.pub.MVAR = (!e || code == 'B' || code == 'H') ? 0.0 : number_of(t, e->variation_column);
}

// Needs `MPOSF` set and the series' area selected. It moves the table to the final month, so a
// caller that goes on to print months has to seek its first one again.
void POS_IND(Program& p) {
    platform::Table& t = p.db.current();
    const char code = index_code(p.pub);
    const CatalogEntry* e = catalog_by_code(code);
    if (!t.seek(p.pub.MPOSF) || !e) {
        // A zero index marks the missing final month, and the early return leaves `MINDICE` with
        // the name it had.
        p.pub.MINDF = 0.0;
        return;
    }
    p.pub.MINDF = number_of(t, e->index_column);
    // The names for '0' and 'C' are plain markers that `printed_name` later turns into RTF text;
    // the two places must keep the same spelling. Code 'D' also names the interest mode taken from
    // `TX_SELIC`.
    switch (code) {
        case '0': p.pub.MINDICE = "OTN/BTN/IPCr/+media IGP/INPC"; break;
        case 'C': p.pub.MINDICE = "OTN/BTN/IPCr/media IGP/INPC (*IPC)"; break;
        case 'D':
            p.pub.MINDICE = p.pub.MINDICE13 +
                            (platform::equals_lit(p.pub.TX_SELIC, "S") ? " Juros Simples" : " Juros Compostos");
            break;
        default: p.pub.MINDICE = p.pub.display_name(*e);
    }
}

// The page checks use `CABEC30`, not `CABEC30B`, and read whatever `MLIMITE` the caller has left.
void REL_INDB(Program& p) {
    auto& v = p.pub;
    for (const indices::NoteStep& step : indices::composition_notes(index_code(v), index_options(v))) {
        // A step with a count announces the lines of the block that follows, and a step without
        // one is a line to print. Counting ahead puts the page break before the block: at 60 lines
        // with a limit of 68, a block of 10 makes 70 and starts on a new page.
        if (step.count > 0) {
            v.CONT2 += step.count;
            if (v.OP41 == 3) CABEC30(p);
        } else {
            print_line(p, step.line);
        }
    }
    const auto final_month = month_of(v.MMESF, v.MANOF);
    print_line(p, indices::validity_line(final_month.value_or(Month())));
}

namespace {

// "Data da Impressão:" with today's date, the time and, when `folha`, the page number.
void date_line(Program& p, bool folha) {
    // The row is raised once and the fields are then placed on it by column, with the paragraph
    // mark last so that they stay in one paragraph.
    ++p.pub.MLINHA;
    auto& pr = p.env.printer;
    const long row = p.pub.MLINHA;
    pr.put(row, 0, R"(Data da Impress\'e3o:  )" + today_text(p));
    pr.put(row, 35, "Hora:");
    pr.put(row, 42, time_text(p));
    if (folha) {
        pr.put(row, 62, "Folha:");
        // Padded to three places, so that page 7 and page 12 end in the same column.
        pr.put(row, 69, platform::pad_left(std::to_string(p.pub.MFOLHA), 3));
    }
    pr.put(row, 74, R"(\par)");
}

// The headings between two rules; after "MES/ANO" they move on with the columns of a wider
// index column.
void column_headings(Program& p, std::string_view headings, std::string_view last, int shift = 0) {
    // With a shift of 4 the rules have 76 dashes, "MES/ANO" stays at column 1, the headings start
    // at 23 and the last one at 74.
    print_line(p, month_rule(shift) + R"(\par)");
    ++p.pub.MLINHA;
    p.env.printer.put(p.pub.MLINHA, 1, "MES/ANO");
    p.env.printer.put(p.pub.MLINHA, 19 + shift, headings);
    p.env.printer.put(p.pub.MLINHA, 70 + shift, last);
    print_line(p, month_rule(shift) + R"(\par)");
}

// The blanks inside this text place the three headings over their columns, so it changes together
// with the body line's layout.
constexpr std::string_view kIndexHeadings = R"(Indice      m\'eas %                 Fator)";

// The parties of the worksheet: plaintiff and number, defendant, district, court and case
// (all three, or the district alone), the user.
void parties(Program& p) {
    // Names and labels pass through `report_text` because their accents would not survive in the
    // RTF file as CP850 bytes.
    auto& v = p.pub;
    auto label = [&](int n) { return report_text(platform::rtrim(v.VARIA[n])); };
    print_line(p, R"(\cf1\i\f1 )" + label(2) + R"(: \b\i0 )" + report_text(v.MAUTOR) + R"( \i\b0 Planilha n.: \b\i0 )" +
                      v.MPLANILHA + R"(\b0\par)");
    print_line(p, R"(\b0\i )" + platform::rtrim(v.DEN_REU) + R"(: \b\i0 )" + report_text(v.MREU) + R"(\par)");
    const bool district = !platform::trim(v.MCOMARCA).empty();
    // Court and case are printed only when both are there along with the district; with one of
    // them missing the district stands alone, and without a district none of the three appears.
    if (district && !platform::trim(v.MVARA).empty() && !platform::trim(v.MAUTOS).empty()) {
        print_line(p, R"(\b0\i )" + label(4) + R"(: \b\i0 )" + report_text(v.MCOMARCA) + R"( \i\b0 )" + label(5) +
                          R"(: \b\i0 )" + report_text(v.MVARA) + R"( \i\b0 )" + label(6) + R"(: \b\i0 )" +
                          report_text(v.MAUTOS) + R"(\b0\par)");
    } else if (district) {
        print_line(p, R"(\b0\i )" + label(4) + R"(: \b\i0 )" + report_text(v.MCOMARCA) + R"(\b0\par)");
    }
    print_line(p, R"(\b0\i )" + platform::rtrim(v.DEN_ASS) + R"(: \b\i0 )" + v.ASSINANTE + R"(\par)");
    // Resets paragraph, colour, bold and font, so that the formatting of the parties does not run
    // on into the lines below.
    print_line(p, R"(\pard\cf0\b0\f0\fs16\par)");
}

// The appendix headers begin a new page of the print every time.
void appendix_page_start(Program& p) {
    // `MFOLHA2` above 0 means that a table page is already open, and its closing rule must go out
    // before the break. "\page" is written even for the first appendix page, since the worksheet
    // print stands before it.
    auto& v = p.pub;
    if (v.MFOLHA2 > 0) print_line(p, std::string(kRule) + R"(\par)");
    ++v.MFOLHA2;
    ++v.MFOLHA;
    print_line(p, R"(\page)");
}

}  // namespace

// Can be called around every line, because it returns at once until `CONT2` passes `MLIMITE`.
void CABEC30B(Program& p) {
    auto& v = p.pub;
    if (v.CONT2 <= v.MLIMITE) return;
    if (v.MFOLHA2 > 0) print_line(p, std::string(kRule) + R"(\par)");
    ++v.MFOLHA2;
    ++v.MFOLHA;
    // Tested after the count was raised, unlike the rule above. The first page has 0 before and 1
    // after and gets neither rule nor break; the second has 1 and 2 and gets both.
    if (v.MFOLHA2 > 1) print_line(p, R"(\page)");
    print_line(p, R"(\b\f1\fs24 TABELA DE \'cdNDICES \par)");
    print_line(p, R"(\b0\f0\fs20\par)");
    print_line(p, R"(\b0\i )" + platform::rtrim(v.DEN_ASS) + R"(: \b\i0 )" + v.ASSINANTE + R"(\par)");
    print_line(p, R"(\pard\cf0\b0\f0\fs16\par)");
    // `MINDICE` goes in as it stands, so it must already have been through `printed_name`.
    print_line(p, R"(\pard\li1704\cf1\b\f3 \'cdNDICE )" + v.MINDICE + R"(\par)");
    print_line(p, R"(\'cdNDICES UTILIZADOS NA ATUALIZA\'C7\'C3O A PARTIR DE )" + v.MMES + "/" + v.MANO + R"(\par)");
    print_line(p, R"(\pard\cf0\b0\f0\par)");
    print_line(p, R"(\pard\li1136\cf1\b\i0\f4\fs16)");
    date_line(p, true);
    column_headings(p, kIndexHeadings, R"(Moeda\par)", v.index_shift);
    // Restarts the count with the header's share of the page; left above the limit, it would bring
    // a new header at the next call.
    v.CONT2 = 17;
}

// Shares the counters `MFOLHA` and `MFOLHA2` with `CABEC30B`, so the notes of the printed table
// continue its page numbers and close its last page with a rule.
void CABEC30(Program& p) {
    auto& v = p.pub;
    if (v.CONT2 <= v.MLIMITE) return;
    appendix_page_start(p);
    print_line(p, R"(\b\f1\fs16 TABELA DE \'cdNDICES \par)");
    print_line(p, R"(\b0\f0\fs16\par)");
    // The notes of the printed index table have no worksheet behind them, hence no parties to
    // name.
    if (!(v.OP41 == 3 && v.OP == 2)) parties(p);
    print_line(p, R"(\pard\li1136\cf1\b\f3 \'cdNDICE )" + v.MINDICE + R"(\par)");
    print_line(p, R"(\'cdNDICES UTILIZADOS NA ATUALIZA\'C7\'C3O A PARTIR DE )" + v.MMES + "/" + v.MANO + R"(\par)");
    print_line(p, R"(\pard\cf0\b0\f0\par)");
    print_line(p, R"(\pard\li1136\cf1\b\i0\f4\fs16)");
    date_line(p, v.OP41 == 3);
    column_headings(p, kIndexHeadings, R"(Moeda\par)", v.index_shift);
    v.CONT2 = 18;
}

// Relies on `start_selic_appendix` having set `CONT2` to 80, above the limits of 70 and 77 that
// `TAB_SELA` uses, to print on its first call.
void CABEC30A(Program& p) {
    auto& v = p.pub;
    if (v.CONT2 <= v.MLIMITE) return;
    appendix_page_start(p);
    print_line(p, R"(\b\f1\fs16 TABELA SELIC \par)");
    print_line(p, R"(\b0\f0\fs16\par)");
    parties(p);
    print_line(p, R"(\pard\li1136\cf1\b\f3 Juros Moratorios = Taxa Selic \par)");
    print_line(p, "Tabela utilizada no calculo a partir de  " + v.MMES + "/" + v.MANO + R"(\par)");
    print_line(p, R"(\pard\cf0\b0\f0\par)");
    print_line(p, R"(\pard\li1136\cf1\b\i0\f4\fs16)");
    date_line(p, v.OP41 == 3);
    // Passes no shift: the Selic columns have a fixed place, and an `index_shift` left by an index
    // table must not move them.
    column_headings(p, "Indice mensal (%)  Indice Acumulado (%)", R"(Moeda\par)");
    v.CONT2 = 17;
}

}  // namespace trq
