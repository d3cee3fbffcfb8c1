// The variation of every index between two months on the screen: the two months asked,
// then computations over the months the menu moves, each shown as a text, and the report.
#include <optional>

#include "comparisons/comparisons.h"
#include "comparisons/variation.h"
#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"
#include "shared/catalog.h"
#include "shared/dialogs.h"
#include "shared/report_file.h"
#include "shared/report_prolog.h"
#include "shared/text_conv.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;
using comparisons::Month;

namespace {

// Lower limit for both typed years. It is tested after the coverage adjustments, so it stops the
// initial year only when no first covered month is known or that month is itself earlier.
constexpr int kFirstYear = 1944;

// A month as typed: its number and year, whatever they are.
struct Typed {
    int month = 0, year = 0;
    // Tested before value() while the figures may still be out of range, so that no Month is built
    // from a month such as 13 or a year of 0.
    [[nodiscard]] bool is_month() const { return month >= 1 && month <= 12 && year > 0; }
    [[nodiscard]] Month value() const { return Month(year, month); }
};

// Relies on the fixed positions of the mask 99.9999: "03.1995" gives month 3 and year 1995.
// Nothing is refused here; checked() does that.
Typed typed_of(std::string_view text) {
    return {static_cast<int>(platform::leading_value(platform::substr1(text, 1, 2))),
            static_cast<int>(platform::leading_value(platform::substr1(text, 4, 4)))};
}
// Brings an adjusted or moved month back to the typed form, so that it passes through checked()
// like an entry.
Typed typed_of(Month m) { return {m.month(), m.year()}; }

// Yields nothing when the form is left with Esc; otherwise the two entries come back unvalidated.
std::optional<std::pair<Typed, Typed>> ask_months(Program& p) {
    p.con.clear(1, 0, 22, 79);
    p.con.say(23, 0, std::string(30, ' '), "w/b");
    p.con.say(23, 2, "<Esc> = Menu", "w/b");
    comparisons::title_bar(p, 1, "Estatística Comparativa"_cp);
    COR_MENU(p);
    MENSAGEM(p, " Digite o mês/ano inicial e o mês/ano final ! "_cp);
    p.con.frame(7, 11, 18, 68, platform::kDoubleFrame);
    comparisons::centred(p, 10, "Digite o mês/ano inicial da pesquisa:"_cp);
    comparisons::centred(p, 14, "Digite o mês/ano final  da  pesquisa:"_cp);
    // The blank text already has its dot in third place, where typed_of expects it, and the final
    // month is offered as the current one.
    std::string initial = "  .    ", final_text = Month::of(p.env.clock.today()).mm_yyyy();
    platform::Form form;
    form.text(12, 36, initial, "99.9999");
    form.text(16, 36, final_text, "99.9999");
    if (form.read(p.con).escaped) return std::nullopt;
    return std::pair{typed_of(initial), typed_of(final_text)};
}

// When this gives nothing, checked() leaves the typed month at that end unadjusted.
std::optional<Month> coverage(const std::string& mm_yyyy) { return Month::parse_mm_yyyy(mm_yyyy); }

// Label k belongs to code k of kVariationCodes, the order of the series in the result. Codes 0 and
// C have fixed labels; a code without a catalog entry keeps an empty one.
std::array<std::string, comparisons::kVariationCount> labels_of(const Publics& v) {
    std::array<std::string, comparisons::kVariationCount> out;
    for (std::size_t k = 0; k < out.size(); ++k) {
        const char code = comparisons::kVariationCodes[k];
        if (code == '0') out[k] = "MISTO";
        else if (code == 'C') out[k] = "MISTO C/EXP";
        else if (const CatalogEntry* e = catalog_by_code(code)) out[k] = v.display_name(*e);
    }
    return out;
}

// Restores the saved top row after the notice, so a caller that gets no months from checked() has
// nothing left to put back.
void end_with(Program& p, std::string_view notice, const platform::SavedRect& top) {
    AVISO(p, notice);
    p.con.restore(top);
}

// Steps 1 to 4; the months to compute, or nothing when the tool ends.
std::optional<std::pair<Month, Month>> checked(Program& p, Typed& ini, Typed& fin, const platform::SavedRect& top) {
    auto& v = p.pub;
    v.LIN_AJUDA = "72";
    v.ARQ_AJUDA = "AJUDA\\AJUDA_d.txt";
    v.TIT_AJUDA = "Ajuda: Estatística Comparativa"_cp;
    p.con.clear(2, 0, 22, 79);
    // Shows the months before any adjustment; LEVANT2 draws the title again with the months
    // finally used.
    if (ini.is_month() && fin.is_month())
        comparisons::title_bar(p, 0, std::string("Variação dos Índices de: 01."_cp) + ini.value().mm_yyyy() + " a 01." +
                                         fin.value().mm_yyyy(), "w+/b");
    // Compares the raw numbers, so two equal entries end here even when they are no real month,
    // before an adjustment could change one of them.
    if (ini.month == fin.month && ini.year == fin.year) {
        end_with(p, "  Pesquisa prejudicada. Mês/ano inicial = mês/ano final ... "_cp, top);
        return std::nullopt;
    }
    // One pair of limits serves all the series: MT of code 2 below and MD of code H above.
    const auto first = coverage(v.MT('2')), last = coverage(v.MD('H'));
    // An impossible initial month is replaced as well, not refused: 13.1990 becomes the first
    // covered month. The change goes through the reference and so lasts into the next computation.
    if (first && (!ini.is_month() || ini.value() < *first)) {
        AVISO(p, "   MÊS/ANO INICIAL ajustado ao primeiro MÊS/ANO cadastrado ! "_cp);
        ini = typed_of(*first);
    }
    // Unlike the initial month, an impossible final month is left as typed and refused by the
    // tests below.
    if (last && fin.is_month() && fin.value() > *last) {
        AVISO(p, "   MÊS/ANO FINAL ajustado ao último MÊS/ANO cadastrado ! "_cp);
        fin = typed_of(*last);
    }
    // The comma expression shows the notice and then returns nothing. These four range tests must
    // come before the comparisons below, which build Month values.
    if (ini.month < 1 || ini.month > 12) return end_with(p, "   Mês inicial incorreto ...   "_cp, top), std::nullopt;
    if (ini.year < kFirstYear) return end_with(p, "   Ano inicial incorreto ...   ", top), std::nullopt;
    if (fin.month < 1 || fin.month > 12) return end_with(p, "   Mês final incorreto ...   "_cp, top), std::nullopt;
    if (fin.year < kFirstYear) return end_with(p, "   Ano final incorreto ...   ", top), std::nullopt;
    // The adjustment can also lead here: with coverage ending in 06.2020, 01.2021 to 02.2021
    // becomes 01.2021 to 06.2020.
    if (fin.value() < ini.value())
        return end_with(p, "   Mês/ano final deve ser posterior ao mês/ano inicial ...   "_cp, top), std::nullopt;
    // Needed besides the first equality test because an adjustment can make the months equal: with
    // coverage ending in 06.2020, 06.2020 to 08.2020 becomes 06.2020 twice.
    if (fin.value() == ini.value())
        return end_with(p, "  Pesquisa prejudicada. Mês/ano inicial = mês/ano final ... "_cp, top), std::nullopt;
    return std::pair{ini.value(), fin.value()};
}

// The user's label and name as typed (CP850, any character): escaped for the report.
std::string user_line(const Publics& v) { return rtf_text(platform::rtrim(v.VARIA[1]) + ": " + v.MINDICENN); }

// `IMPR_COMP`.
void IMPR_COMP(Program& p, const comparisons::VariationResult& r) {
    set_report_name(p, numbered_report_name(p.env.dir, "lev", "rtf"));
    TESTE2(p);
    // SAI2 is read straight after TESTE2; without an N the report is given up before a writer is
    // opened.
    if (!platform::equals_lit(p.pub.SAI2, "N")) return;
    ReportWriter w(p);
    long row = 0;
    w.put(row, 0, comparisons::kVariationRtfHeader);
    const std::string stamp = "TRQ " + comparisons::today_text(p) + "   " + comparisons::time_text(p);
    const auto lines = comparisons::variation_report(r, labels_of(p.pub), user_line(p.pub), stamp);
    // The file names no paper, so readers take Letter with margins of an inch: the body
    // goes in a group of its own (the closing "}}" closes it and the document) whose
    // exact line height fits every paragraph on that one page, below the header's line.
    int paragraphs = 0;
    // Counts occurrences and not lines, since one line of the report may hold several paragraphs.
    for (const auto& line : lines)
        for (auto at = line.text.find("\\par"); at != std::string::npos; at = line.text.find("\\par", at + 4)) ++paragraphs;
    constexpr int kLetterBody = 15840 - 2 * 1440, kHeaderLine = 240;
    // In RTF a negative \sl sets an exact line height, where a positive one is a minimum that
    // taller text could exceed; \slmult0 keeps it from being read as a multiple of single spacing.
    w.put(++row, 0, "{\\sl-" + std::to_string(prolog_line_twips(kLetterBody - kHeaderLine, paragraphs)) + "\\slmult0 ");
    for (const auto& line : lines) w.put(++row, line.col, line.text);
    if (w.close(++row, 0)) ABRE_IMP(p);
}

// The text of one computation written and viewed; false when it could not be written.
bool show(Program& p, const comparisons::VariationResult& r, const platform::ViewerRoutine& viewer) {
    // The same name serves each computation, unlike the numbered name of the printed report.
    set_report_name(p, {"temp\\lev.txt", "lev.txt"});
    TESTE2(p);
    if (!platform::equals_lit(p.pub.SAI2, "N")) return false;
    ReportWriter w(p);
    comparisons::write_text(w, comparisons::variation_text(r, labels_of(p.pub)), 0);
    // The file is closed before the viewer opens it by name; a failed close ends the tool through
    // the caller.
    if (!w.close_plain()) return false;
    comparisons::view_text_file(p, "temp\\lev.txt", viewer);
    return true;
}

}  // namespace

// Asks once, then repeats check, computation, view and menu until a refusal, a failed text or a
// menu choice that moves no month.
void LEVANT2(Program& p, const platform::ViewerRoutine& viewer) {
    const auto top = p.con.save(0, 0, 0, 79);
    auto typed = ask_months(p);
    if (!typed) {
        p.con.restore(top);
        return;
    }
    // References into the typed pair: adjustments made by checked() and moves from the menu carry
    // over to the next turn.
    auto& [ini, fin] = *typed;
    const auto selic = platform::equals_lit(p.pub.TX_SELIC, "S") ? indices::SelicMode::Simple : indices::SelicMode::Compound;
    for (;;) {
        const auto months = checked(p, ini, fin, top);
        // The top row is already restored by end_with here, so this return skips the restore at
        // the end.
        if (!months) return;
        comparisons::title_bar(p, 0, std::string("Variação dos Índices de: 01."_cp) + months->first.mm_yyyy() + " a 01." +
                                         months->second.mm_yyyy(), "w+/b");
        const worksheet::WorkAreaIndexSource official(p.db, area::TABELAS), exclusive(p.db, area::EXCL);
        const comparisons::VariationResult r =
            comparisons::compute_variation(months->first, months->second, selic, official, exclusive);
        if (!show(p, r, viewer)) break;
        const comparisons::MonthMove move = comparisons::month_menu(p);
        // Moves start from the months just computed and are not tested here; checked() does so on
        // the next turn, which means that moving one month onto the other ends the tool with a
        // notice.
        if (move == comparisons::MonthMove::StartUp) ini = typed_of(comparisons::moved(months->first, 30));
        else if (move == comparisons::MonthMove::StartDown) ini = typed_of(comparisons::moved(months->first, -30));
        else if (move == comparisons::MonthMove::EndUp) fin = typed_of(comparisons::moved(months->second, 30));
        else if (move == comparisons::MonthMove::EndDown) fin = typed_of(comparisons::moved(months->second, -30));
        else {
            // Printing reuses the result on view without computing again, and the tool ends
            // afterwards.
            if (move == comparisons::MonthMove::Print) IMPR_COMP(p, r);
            break;
        }
    }
    p.con.restore(top);
}

}  // namespace trq
