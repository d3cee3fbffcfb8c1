// The head of the summary print (parties, index, interest, fine and fees, dates) and
// the notes under its table.
#include <string>

#include "indices/ui/table_print_detail.h"
#include "platform/os/printer_route.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "reports/summary_detail.h"
#include "reports/summary_print.h"
#include "reports/worksheet_header.h"
#include "reports/worksheet_notes.h"
#include "shared/text_conv.h"

namespace trq {

using platform::equals_lit;
using summary::next_line;

namespace {

// Trims first, so a header field that holds only blanks counts as empty.
bool filled(std::string_view s) { return !platform::trim(s).empty(); }

// The court line: venue, court division and case number, or the venue alone.
void court_line(Program& p) {
    auto& v = p.pub;
    const std::string venue = R"(\b0\i )" + rtf_text(v.VARIA[4]) + R"(: \b\i0 )" + rtf_text(v.MCOMARCA);
    // The division and case number print only when all three fields are filled: a venue and
    // division without a case number give the venue alone. A blank venue prints nothing, and
    // neither `MLINHA` nor `CONT2` moves.
    if (filled(v.MCOMARCA) && filled(v.MVARA) && filled(v.MAUTOS)) {
        next_line(p, venue + R"( \i\b0 )" + rtf_text(v.VARIA[5]) + R"(: \b\i0 )" + rtf_text(v.MVARA) + R"( \i\b0 )" +
                         rtf_text(v.VARIA[6]) + R"(: \b\i0 )" + rtf_text(v.MAUTOS) + R"(\b0\par)");
        ++v.CONT2;
    } else if (filled(v.MCOMARCA)) {
        next_line(p, venue + R"(\b0\par)");
        ++v.CONT2;
    }
}

// "TAXA <monthly>% AO MÊS (=<annual>% ao ano)": the monthly rate in its 8.4 field with a
// comma, the annual one simple (x 12) or compound, to 2 decimals.
std::string rate_words(Publics& v, double monthly, bool simple) {
    // `TXT`, `TXT0` and `MJUR_ANO` are left set as public variables. The returned text does not
    // read them: `reports::rate_words` works it out again from the same two inputs, so both must
    // be changed together.
    v.TXT = platform::fixed_text(monthly, 8, 4);
    v.MJUR_ANO = reports::annual_rate(monthly, simple);
    v.TXT0 = platform::decimal_text(v.MJUR_ANO, 2);
    return reports::rate_words(monthly, simple);
}

// `M` and `T` stand between each label and its rate. `RODAPE` tests the same two variables to pick
// its notes on simple and compound interest. The text from `rate_words` already ends in `\par`, so
// these lines add none.
void interest_lines(Program& p) {
    auto& v = p.pub;
    if (equals_lit(v.MDEV_COMP, "S") && v.MTAX_COMP > 0) {
        next_line(p, R"(\b JUROS COMPENSAT\'d3RIOS \b\i0)" + v.M +
                         rate_words(v, v.MTAX_COMP, equals_lit(v.MESP_COMP, "S")));
        ++v.CONT2;
    }
    const std::string mora = R"(\b JUROS MORAT\'d3RIOS \b\i0)" + v.T;
    if ((equals_lit(v.MDEV_MORA, "S") || equals_lit(v.MDEV_MORA, "G")) && v.MTAX_MORA > 0) {
        // "G" takes simple interest whatever `MESP_MORA` holds; with "S" that option decides.
        const bool simple = equals_lit(v.MESP_MORA, "S") || equals_lit(v.MDEV_MORA, "G");
        next_line(p, mora + rate_words(v, v.MTAX_MORA, simple));
        ++v.CONT2;
    } else if (equals_lit(v.MDEV_MORA, "E") || equals_lit(v.MDEV_MORA, "M")) {
        // On the row of the line before: a bare carriage return, then the text.
        p.env.printer.put(v.MLINHA, 0, mora + R"( \b0\par)");
        if (equals_lit(v.MDEV_MORA, "M")) ++v.CONT2;
    }
}

// The fine and fee line (an empty row when neither is printed).
void charges_line(Program& p) {
    auto& v = p.pub;
    ++v.MLINHA;
    v.MM.clear();
    auto percent = [](double x) { return rate_with_comma(platform::fixed_text(x, 6, 2)); };
    const bool fine = (equals_lit(v.MMULTA_DEVE, "S") || equals_lit(v.MMULTA_DEVE, "E")) && v.MMULTA_PERC > 0;
    if (fine) {
        // The "E" fine is worded as a daily rate with `MMULTA_PERC` as its ceiling; for "S" the
        // same number is the fine itself.
        v.MM += equals_lit(v.MMULTA_DEVE, "E") ? R"(\b MULTA 0,33% AO DIA (M\'c1XIMO )" + percent(v.MMULTA_PERC) + R"(%). \b0)"
                                               : R"(\b MULTA: \b\ )" + percent(v.MMULTA_PERC) + R"(% \b0)";
        ++v.CONT2;
    }
    if (equals_lit(v.MHON_DEVE, "S") && v.MHON_PERC > 0) {
        v.MM += R"(\b HONOR\'c1RIOS: \b\ )" + percent(v.MHON_PERC) + R"(% \b0)";
        // Fine and fee share one row, which must be counted once. A printed fine has counted it
        // already, so the fee adds to `CONT2` only when the worksheet has no fine.
        if (equals_lit(v.MMULTA_DEVE, "N")) ++v.CONT2;
    }
    // Either piece is far longer than 2 characters, so this asks whether anything was added to
    // `MM`. The row itself was taken above by raising `MLINHA`.
    if (v.MM.size() > 2) p.env.printer.put(v.MLINHA, 0, R"(\b )" + v.MM + R"( \b0\par)");
}

void dates_lines(Program& p) {
    auto& v = p.pub;
    if (equals_lit(v.MMULTA_DEVE, "E")) {
        next_line(p, R"(\b Encargos computados sobre o valor sem corre\'e7\'e3o. \b0\par)");
        ++v.CONT2;
    }
    // One option other than "N" is enough for the wording that mentions charges; only a worksheet
    // with all four at "N" reads as plain correction.
    const bool charged = !equals_lit(v.MDEV_MORA, "N") || !equals_lit(v.MDEV_COMP, "N") ||
                         !equals_lit(v.MMULTA_DEVE, "N") || !equals_lit(v.MHON_DEVE, "N");
    const std::string until = charged ? R"(  Corre\'e7\'e3o e encargos at\'e9 \b\ )" : R"(  Corre\'e7\'e3o at\'e9 \b\ )";
    next_line(p, R"(\b Atualizado em: )" + summary::plain_text(v.MDATA) + until + summary::plain_text(v.MDATA2) +
                     R"(\b0\par)");
    ++v.CONT2;
    // This row carries formatting and no `\par`, so it makes no line on the page. That is why the
    // two printer rows written here raise `CONT2` only once.
    next_line(p, R"(\pard\li1260\cf1\b\i0\f3)");
    next_line(p, R"(Data da Impress\'e3o:  )" + indices::detail::today_text(p));
    // Label, time and closing `\par` go on the row of the print date, at rising columns, so the
    // four texts form one paragraph. `MLINHA` must not move between them.
    p.env.printer.put(v.MLINHA, 35, "Hora:");
    p.env.printer.put(v.MLINHA, 42, indices::detail::time_text(p));
    p.env.printer.put(v.MLINHA, 91, R"(\b0\par)");
    ++v.CONT2;
    p.env.printer.put(++v.MLINHA, 91, R"(\li0\qc\f4\par)");
    ++v.CONT2;
    // Leaves a printer row empty, since `next_line` moves down once more before it writes.
    ++v.MLINHA;
}

}  // namespace

// Needs the header fields and a finished first pass. `CONT2` follows the lines on the page and
// `MLINHA` the printer rows, so the two do not move together. With no court line and all four
// charges at "N", `CONT2` ends at 3 + 2 + 2 + 1 + 3 = 11; each optional line raises it from there.
void CABEC100(Program& p) {
    auto& v = p.pub;
    v.CONT2 = 3;
    v.N = 0;
    next_line(p, R"(\li1260\ql\b0\f0)");
    next_line(p, R"(\b \f1 MEM\'d3RIA DO C\'c1LCULO \b0 \i \b0 Planilha n.: \b\i0 )" + rtf_text(v.MPLANILHA) +
                     R"( \b0 \par)");
    next_line(p, R"(\par)");
    next_line(p, R"(\cf1\i\f1 )" + rtf_text(v.VARIA[2]) + R"(: \b\i0 )" + rtf_text(v.MAUTOR) + R"(\par)");
    next_line(p, R"(\b0\i )" + platform::rtrim(v.DEN_REU) + R"(: \b\i0 )" + rtf_text(v.MREU) + R"(\par)");
    v.CONT2 += 2;
    court_line(p);
    next_line(p, R"(\b0\i )" + platform::rtrim(v.DEN_ASS) + R"(: \b\i0 )" + v.ASSINANTE + R"(\par)");
    next_line(p, R"(\pard\cf0\b0\f0\par)");
    v.CONT2 += 2;
    // `MINDICE` goes in without `rtf_text` because the first pass replaced it with the result of
    // `index_display_name`, which is already RTF. Escaping it again would print the codes as text.
    if (!equals_lit(v.MINDC, "H"))
        next_line(p, R"(\pard\li1260\cf1\b\f3 CORRE\'C7\'C3O MONET\'c1RIA - \'cdNDICE \b\i0)" + v.MINDICE + R"(\par)");
    else
        next_line(p, R"(\pard\li1260\cf1\b\f3 SEM CORRE\'C7\'C3O MONET\'c1RIA.\par)");
    ++v.CONT2;
    interest_lines(p);
    charges_line(p);
    dates_lines(p);
}

// Only the lines written through `note` raise `CONT2`; the factor explanation, the two empty lines
// and the deflation lines move `MLINHA` alone.
void RODAPE(Program& p) {
    auto& v = p.pub;
    next_line(p, R"(\li1260\ql )");
    if (!equals_lit(v.MINDC, "H")) {
        next_line(p, R"(Fator de Atualiza\'e7\'e3o = Infla\'e7\'e3o acumulada (consideradas as reformas \par)");
        next_line(p, R"(monet\'e1rias). Valor Original X Fator de Atualiza\'e7\'e3o = Valor Corrigido.\par)");
    } else {
        next_line(p, R"(\par)");
        next_line(p, R"(\par)");
        MOEDASB(p);
    }
    auto note = [&](std::string_view text) {
        next_line(p, text);
        ++v.CONT2;
    };
    // Two separate tests, not a choice: compensatory interest can be simple while default interest
    // is compound, and then both notes print.
    if (equals_lit(v.M, "SIM") || equals_lit(v.T, "SIM"))
        note(R"(Juros simples = taxa de juros mensal vezes o n\'famero de meses.\par)");
    if (equals_lit(v.M, "COM") || equals_lit(v.T, "COM"))
        note(R"(Juros compostos = taxa de juros mensal elevada ao n\'famero de meses.\par)");
    if (!equals_lit(v.MDEV_COMP, "N"))
        note(equals_lit(v.MIMPR_COMP, "S")
                 ? R"(MC = N\'famero de meses de Juros Compensat\'f3rios, computados de Ini. Comp. \par)"
                 : R"(MC = N\'famero de meses de Juros Compensat\'f3rios, computados do vencimento. \par)");
    if (!equals_lit(v.MDEV_MORA, "N"))
        note(equals_lit(v.MIMPR_MORA, "S")
                 ? R"(MM = N\'famero de meses de Juros Morat\'f3rios, computados de Ini. Mora. \par)"
                 : R"(MM = N\'famero de meses de Juros Morat\'f3rios, computados do vencimento. \par)");
    // `take_record` sets this when at least one record due after 1 January 1996 has a factor below
    // 1, such as 0.98.
    if (equals_lit(v.DEFLACAO, "S")) {
        next_line(p, R"(\cf6 Defla\'e7\'e3o pontual desconsiderada. \par)");
        next_line(p, R"(O Valor Corrigido = Valor Original sempre que o fator de atualiza\'e7\'e3o \par)");
        next_line(p, R"(foi negativo em raz\'e3o da infla\'e7\'e3o negativa.\cf1\par)");
    }
}

}  // namespace trq
