/*
 * Lays out a computed comparison as lines of text pieces at fixed columns, without writing them
 * anywhere. comparative_doc puts together the conditions, the table of the series, the purge notes
 * and the closing line; the two interest lines have functions of their own so that the screen can
 * show the same wording. Numbers arrive computed and are merely formatted, apart from the fine and
 * fee factors, derived here from their percents.
 */
#include "comparisons/comparative_doc.h"

#include "comparisons/rtf_back.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"

namespace trq::comparisons {

using namespace platform::literals;
using platform::picture_text;

namespace {

constexpr std::string_view kMoney = "999,999,999,999.99";

DocLine line(std::vector<Piece> pieces, int down = 1) { return DocLine{down, std::move(pieces)}; }

// The blank form is as wide as mm.yyyy, seven characters, so that "Fator:" in the interest lines
// stays in its column.
std::string start_text(const std::optional<Month>& m) { return m ? m->mm_yyyy() : std::string("  .    "); }

// A series label without trailing blanks, filled to 13 characters with the thin rule.
std::string label_of(std::string_view name) {
    // Thirteen characters from column 3 reach column 15, just short of the factor at 17. A longer
    // name is not cut.
    std::string s = platform::rtrim(name);
    while (s.size() < 13) s += '\xC4';
    return s;
}

// 74 characters from column 3 reach column 76, where the totals end as well (18 characters from
// 59). The CP850 codes passed in lie above 127, hence the cast from unsigned.
std::string rule(unsigned char ch) { return std::string(74, static_cast<char>(ch)); }

DocLine percent_line(std::string_view label, bool due, double percent, std::string_view none) {
    if (!due) return line({{2, std::string(none)}});
    return line({{2, std::string(label)},
                 {18, picture_text(percent, "999.99%")},
                 {27, "Fator:"},
                 {34, picture_text(1.0 + percent / 100.0, "999.9999")}});
}

DocLine rate_line(std::string_view simple, std::string_view compound, Accrual a, double rate,
                  const std::optional<Month>& from, double factor) {
    return line({{2, std::string(a == Accrual::Compound ? compound : simple)},
                 {31, picture_text(rate, "99.9999%")},
                 {39, ", a contar de: " + start_text(from) + " Fator:"},
                 {69, picture_text(factor, "999.9999")}});
}

}  // namespace

DocLine compensatory_line(const ComparativeInput& in, const Comparison& c) {
    if (!in.comp_due) return line({{2, std::string("Sem Juros Compensatórios."_cp)}});
    return rate_line("Juros Comp.   Simples,  Taxa", "Juros Comp.  Compostos, Taxa", in.comp_accrual, in.comp_rate,
                     in.comp_start, c.comp_factor);
}

DocLine moratory_line(const ComparativeInput& in, const Comparison& c) {
    switch (in.mora) {
        case MoraKind::Own:
            return rate_line("Juros Morat.  Simples,  Taxa", "Juros Morat. Compostos, Taxa", in.mora_accrual, in.mora_rate,
                             in.mora_start, c.mora_factor);
        case MoraKind::Selic:
            // This text is 66 characters long, so "Fator:" ends at column 67 as it does in
            // rate_line. The factor prints as 0 when compare found no accumulated Selic.
            return line({{2, std::string("Juros Moratórios = Taxa Selic Acum. a contar de: "_cp) + start_text(in.mora_start) +
                                 "    Fator:"},
                         {69, picture_text(c.mora_factor, "999.9999")}});
        case MoraKind::None: break;
    }
    return line({{2, std::string("Sem Juros Moratórios."_cp)}});
}

Doc comparative_doc(const ComparativeView& v, bool report) {
    const ComparativeInput& in = v.in;
    Doc d;
    const std::string start = "01." + in.start.mm_yyyy(), end = "01." + in.end.mm_yyyy();
    if (report) {
        d.push_back(line({{2, "Vencimento....:  " + start}}));
        d.push_back(line({{2, std::string("Atualizado até:  "_cp) + end}}));
    } else {
        d.push_back(line({{2, "Vencimento....:"}, {18, start}}));
        d.push_back(line({{2, std::string("Atualizado até:"_cp)}, {18, end}}));
    }
    d.push_back(line({{2, "Valor....." + v.symbol_start}, {17, picture_text(in.value, kMoney)}}));
    d.push_back(compensatory_line(in, v.result));
    d.push_back(moratory_line(in, v.result));
    d.push_back(percent_line("Multa Moratória:"_cp, in.fine_due, in.fine_percent, "Sem Multa Moratória."_cp));
    d.push_back(percent_line("Honorários.....:"_cp, in.fees_due, in.fees_percent, "Sem Honorários."_cp));
    // In CP850 0xDC and 0xDF are the lower and upper half blocks, which enclose the headings; 0xC4
    // is the thin line between rows.
    d.push_back(line({{3, rule(0xDC)}}));
    d.push_back(line({{3, "Indices"}, {16, "Fator Atualiz."}, {40, "Vlr. Corrigido"}, {60, "Vlr. com Encargos"}}));
    d.push_back(line({{3, rule(0xDF)}}));
    for (std::size_t k = 0; k < kComparedCount; ++k) {
        if (k > 0) d.push_back(line({{3, rule(0xC4)}}));
        DocLine row = line({{3, label_of(v.labels[k])}});
        if (const auto& s = v.result.rows[k]) {
            // Eight decimals are shown, but the corrected value came from the unrounded factor, so
            // multiplying by the printed one can differ by cents on a large value.
            row.pieces.push_back({17, picture_text(s->factor, "9999.99999999")});
            row.pieces.push_back({32, v.symbol_end});
            row.pieces.push_back({36, picture_text(s->corrected, kMoney)});
            row.pieces.push_back({55, v.symbol_end});
            row.pieces.push_back({59, picture_text(s->total, kMoney)});
        } else {
            row.pieces.push_back({59, std::string("não disponível !"_cp)});
        }
        d.push_back(std::move(row));
    }
    d.push_back(line({{3, rule(0xDC)}}));
    d.push_back(line({}, 1));
    d.push_back(line({}, 1));
    for (const NoteLine& n : purge_notes(v.options, in.start, in.end)) {
        // The two texts of a note can differ: the screen one names OTN where the RTF one has btn.
        // The report therefore goes back from the RTF text to CP850, the encoding of the other
        // pieces.
        const std::string text = report ? cp850_from_rtf(n.rtf) : n.screen;
        d.push_back(text.empty() ? line({}) : line({{3, text}}));
    }
    d.push_back(line({}));
    d.push_back(line({{3, v.user_line}}));
    if (!report) {
        d.push_back(line({{3, std::string("Para abrir este cálculo no processador de textos, saia desta tela com <Esc>"_cp)}}, 3));
        d.push_back(line({{3, "e escolha, no menu, o item <E Imprimir>."}}));
    }
    return d;
}

}  // namespace trq::comparisons
