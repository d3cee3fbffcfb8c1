// The head of the normal print and its page break. Every text a user typed goes through
// the RTF escapes; the literals carry their own escapes, and a column after one of them
// counts its bytes.

#include "indices/ui/table_print_detail.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "reports/normal_print.h"
#include "reports/worksheet_header.h"
#include "shared/text_conv.h"

namespace trq {

using platform::equals_lit;

namespace reports {

std::string compensatory_regime(std::string_view dev, std::string_view esp) {
    if (!equals_lit(dev, "S")) return "";
    if (equals_lit(esp, "S")) return "SIMPLES,  ";
    if (equals_lit(esp, "C")) return "COMPOSTOS,";
    return "";
}

std::string moratory_regime(std::string_view dev, std::string_view esp) {
    if (equals_lit(dev, "S")) return equals_lit(esp, "S") ? "SIMPLES,  " : "COMPOSTOS,";
    if (equals_lit(dev, "E")) return "= TAXA SELIC ACUMULADA.";
    if (equals_lit(dev, "M")) return R"(SIMPLES (at\'e9 jan/2003 0,5%, ap\'f3s 1,0%).)";
    if (equals_lit(dev, "G")) return "METODO DE GAUSS,";
    return "";
}

int normal_page_lines(std::string_view li_nhas) { return equals_lit(li_nhas, "74") ? 78 : 72; }

}  // namespace reports

namespace {

const std::string kRule69(69, '-');

// A line at the next row, from column 0.
void line(Program& p, std::string_view text) { p.env.printer.put(++p.pub.MLINHA, 0, text); }

// A typed label or text of the worksheet, escaped and without its trailing blanks.
std::string typed(std::string_view cp850) { return rtf_text(cp850); }

// The line of an interest rate: the monthly rate with a decimal comma and the annual
// rate, simple (12 times) or compound, in its remark.
std::string rate_line(std::string_view title, std::string_view regime, double monthly, bool simple) {
    return std::string(title) + std::string(regime) + reports::rate_words(monthly, simple);
}

// "Data da Impressão:", the time and, with page breaks, the sheet number (advanced).
void date_line(Program& p) {
    auto& v = p.pub;
    auto& pr = p.env.printer;
    const long row = ++v.MLINHA;
    pr.put(row, 0, R"(Data da Impress\'e3o:  )" + indices::detail::today_text(p));
    pr.put(row, 35, "Hora:");
    pr.put(row, 42, indices::detail::time_text(p));
    ++v.MFOLHA;
    if (v.OP41 == 3) {
        pr.put(row, 63, "Folha:");
        pr.put(row, 69, platform::picture_text(v.MFOLHA, "999"));
    }
    pr.put(row, 74, R"(\par)");
}

void parties(Program& p) {
    auto& v = p.pub;
    line(p, R"(\cf1\i\f1 )" + typed(v.VARIA[2]) + R"(: \b\i0 )" + typed(v.MAUTOR) + R"( \i\b0 Planilha n.: \b\i0 )" +
                typed(v.MPLANILHA) + R"(\b0\par)");
    line(p, R"(\b0\i )" + platform::rtrim(v.DEN_REU) + R"(: \b\i0 )" + typed(v.MREU) + R"(\par)");
    v.CONT2 += 2;
    const bool venue = !platform::trim(v.MCOMARCA).empty();
    if (venue && !platform::trim(v.MAUTOS).empty() && !platform::trim(v.MVARA).empty()) {
        line(p, R"(\b0\i )" + typed(v.VARIA[4]) + R"(: \b\i0 )" + typed(v.MCOMARCA) + R"( \i\b0 )" + typed(v.VARIA[5]) +
                    R"(: \b\i0 )" + typed(v.MVARA) + R"( \i\b0 )" + typed(v.VARIA[6]) + R"(: \b\i0 )" + typed(v.MAUTOS) +
                    R"(\b0\par)");
        ++v.CONT2;
    } else if (venue) {
        line(p, R"(\b0\i )" + typed(v.VARIA[4]) + R"(: \b\i0 )" + typed(v.MCOMARCA) + R"(\b0\par)");
        ++v.CONT2;
    }
    line(p, R"(\b0\i )" + platform::rtrim(v.DEN_ASS) + R"(: \b\i0 )" + v.ASSINANTE + R"(\par)");
    line(p, R"(\pard\cf0\b0\f0\fs16\par)");
    v.CONT2 += 2;
}

void interest_terms(Program& p) {
    auto& v = p.pub;
    if (equals_lit(v.MDEV_COMP, "S") && v.MTAX_COMP > 0.0) {
        line(p, rate_line(R"(\b JUROS COMPENSAT\'d3RIOS \b\i0)", v.M, v.MTAX_COMP, equals_lit(v.MESP_COMP, "S")));
        ++v.CONT2;
    }
    const std::string title = R"(\b JUROS MORAT\'d3RIOS \b\i0)";
    const bool own_rate = equals_lit(v.MDEV_MORA, "S") || equals_lit(v.MDEV_MORA, "G");
    if (own_rate && v.MTAX_MORA > 0.0) {
        const bool simple = equals_lit(v.MESP_MORA, "S") || equals_lit(v.MDEV_MORA, "G");
        line(p, rate_line(title, v.T, v.MTAX_MORA, simple));
        ++v.CONT2;
    } else if (equals_lit(v.MDEV_MORA, "E") || equals_lit(v.MDEV_MORA, "M")) {
        // On the row of the line before, after a bare carriage return.
        p.env.printer.put(v.MLINHA, 0, title + v.T + R"( \b0\par)");
        if (equals_lit(v.MDEV_MORA, "M")) ++v.CONT2;
    }
}

void fine_and_fees(Program& p) {
    auto& v = p.pub;
    std::string text;
    const bool fine = (equals_lit(v.MMULTA_DEVE, "S") || equals_lit(v.MMULTA_DEVE, "E")) && v.MMULTA_PERC > 0.0;
    if (fine) {
        const std::string perc = rate_with_comma(platform::fixed_text(v.MMULTA_PERC, 6, 2));
        text += equals_lit(v.MMULTA_DEVE, "E") ? R"(\b MULTA 0,33% AO DIA (M\'c1XIMO )" + perc + "%). \\b0"
                                               : R"(\b MULTA: \b\ )" + perc + "% \\b0";
        ++v.CONT2;
    }
    if (equals_lit(v.MHON_DEVE, "S") && v.MHON_PERC > 0.0) {
        text += R"(\b HONOR\'c1RIOS: \b\ )" + rate_with_comma(platform::fixed_text(v.MHON_PERC, 6, 2)) + "% \\b0 ";
        if (equals_lit(v.MMULTA_DEVE, "N")) ++v.CONT2;
    }
    line(p, R"(\b )" + text + R"( \b0\par)");
    if (equals_lit(v.MMULTA_DEVE, "E")) {
        line(p, R"(\b Encargos computados sobre o valor sem corre\'e7\'e3o. \b0\par)");
        ++v.CONT2;
    }
}

void dates(Program& p) {
    auto& v = p.pub;
    const bool charges = !equals_lit(v.MDEV_MORA, "N") || !equals_lit(v.MDEV_COMP, "N") ||
                         !equals_lit(v.MMULTA_DEVE, "N") || !equals_lit(v.MHON_DEVE, "N");
    const std::string until = charges ? R"(  Corre\'e7\'e3o e encargos at\'e9 \b\ )" : R"(  Corre\'e7\'e3o at\'e9 \b\ )";
    line(p, R"(\b Atualizado em: )" + typed(v.MDATA) + until + typed(v.MDATA2) + R"(\b0\par)");
    ++v.CONT2;
}

}  // namespace

void CABEC10(Program& p) {
    auto& v = p.pub;
    if (equals_lit(v.REPETE, "N")) return;
    if (!equals_lit(v.MRESP, "I")) v.REPETE = "N";
    v.N = 0;
    v.CONT2 = 4;
    line(p, R"(\b0\f0\fs16\par)");
    parties(p);
    if (indices::detail::index_code(v) != 'H')
        line(p, R"(\pard\li1136\cf1\b\f3 CORRE\'C7\'C3O MONET\'c1RIA - \'cdNDICE \b\i0)" + v.MINDICE_IMP + R"(\par)");
    else
        line(p, R"(\pard\li1136\cf1\b\f3 SEM CORRE\'C7\'C3O MONET\'c1RIA.\par)");
    ++v.CONT2;
    interest_terms(p);
    fine_and_fees(p);
    dates(p);
    line(p, R"(\pard\cf0\b0\f0\par)");
    line(p, R"(\pard\li1136\cf1\b\i0\f4\fs16)");
    ++v.CONT2;
    date_line(p);
    line(p, kRule69);
    p.env.printer.put(v.MLINHA, 80, R"(\par)");
    ++v.CONT2;
    ++v.MLINHA;
}

void CABEC11(Program& p) {
    auto& v = p.pub;
    if (v.CONT2 + v.CONT5 + 1 <= v.MLIMITE) return;
    line(p, kRule69);
    p.env.printer.put(v.MLINHA, 0, R"(\page)");
    v.MLINHA += 2;
    p.env.printer.put(v.MLINHA, 0, R"(\b0\f0\fs16)");
    line(p, R"(\cf1\i\f1\b0 Planilha n.: \b\i0 )" + typed(v.MPLANILHA) + R"(\b0\par)");
    line(p, R"(\pard\cf0\b0\f0\par)");
    line(p, R"(\pard\li1136\cf1\b\i0\f4\fs16)");
    date_line(p);
    // The rule ends its paragraph as in the head: the sums, notes and tables written
    // after a break would otherwise run on in the rule's own line.
    line(p, kRule69);
    p.env.printer.put(v.MLINHA, 80, R"(\par)");
    ++v.MLINHA;
    v.CONT2 = 5;
}

}  // namespace trq
