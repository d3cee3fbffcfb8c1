// The heading of the report with the conditions of the print, and what follows the
// ledger: the footnotes, the summary, the purge notes, the daily-fine statement; and the
// run log.
#include <array>
#include <utility>

#include "account/ledger_text.h"
#include "account/text_page.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "shared/text_conv.h"

namespace trq::account {

namespace detail {

namespace {

using platform::equals_lit;
using platform::trim;

bool flag(const std::string& f) { return equals_lit(f, "S"); }

// A rate or percent as the heads write it: "1,00", "2,50", "1,2345".
std::string rate_text(double x, int width, int decimals) {
    // The number is set in a fixed width and then trimmed, so it can stand inside a sentence
    // without padding.
    return trim(rate_with_comma(platform::fixed_text(x, width, decimals)));
}

void index_line(Page& pg) {
    const auto& v = pg.s.v;
    // For the mixed index, MINDICE carries more than a name: the four characters after "OTN/BT"
    // are flags, one for each month of kMonths.
    const bool mixed = equals_lit(v.MINDICE, "OTN/BT");
    const std::string index = mixed ? "OTN/BTN/IPCr + media IGP/INPC" : rtf_text(v.MINDICE);
    std::string second;
    // "OTN/BTN/IP" begins the same way, but its tail is part of the name, so it must not be read
    // as flags.
    if (mixed && !equals_lit(v.MINDICE, "OTN/BTN/IP")) {
        second = "Indice substituido pelo IPC em: ";
        static constexpr std::array<std::string_view, 4> kMonths{" 01.1989 ", " 03.1990 ", " 04.1990 ", " 02.1991 "};
        // Character 6 + i answers for month i, and the size test lets a short name end early.
        // "OTN/BTSNNS" adds 01.1989 and 02.1991.
        for (std::size_t i = 0; i < kMonths.size(); ++i)
            if (v.MINDICE.size() > 6 + i && v.MINDICE[6 + i] == 'S') second += kMonths[i];
    }
    if (pg.o.corr == 'S') {
        pg.line(0, "\\pard\\li1704\\cf1\\b\\f3 CORRE\\'C7\\'C3O MONET\\'c1RIA - \\'cdNDICE \\b\\i0" + index + "\\par");
        // The lead text alone is 31 characters once trimmed, and one month brings it to 40. The
        // line is therefore written only when at least one month was replaced.
        if (platform::rtrim(second).size() > 32) pg.line(0, second + "\\par");
    } else {
        pg.put(pg.row, 0, "\\pard\\li1704\\cf1\\b\\f3 Sem corre\\'e7\\'e3o monet\\'e1ria.\\par");
        // put does not count the line it writes, so it is added to the page count by hand.
        ++pg.cont20;
    }
}

void interest_lines(Page& pg) {
    const Options& o = pg.o;
    if (o.dev_comp == 'S')
        pg.line(0, "Juros compensat\\'f3rios taxa " + rate_text(o.tax_comp, 8, 4) + "% ao m\\'eas, a contar de " +
                       o.ini_comp + ".\\par");
    // This is the same day on which build_events places the change to 1,0%. A mixed rate starting
    // on 10.01.2003 is described with both rates; one starting on 11.01.2003 has only the 1,00%.
    const bool before_change = platform::Date::parse(o.ini_mora) < platform::Date::from_ymd(2003, 1, 11);
    switch (o.dev_mora) {
        case 'S':
            pg.line(0, "Juros morat\\'f3rios taxa " + rate_text(o.tax_mora, 8, 4) + "% ao m\\'eas, a contar de " +
                           o.ini_mora + ".\\par");
            break;
        case 'M':
            if (before_change) {
                pg.line(0, "Juros morat\\'f3rios mistos a contar de " + o.ini_mora + ".\\par");
                pg.line(0, "Taxa de 0,50% at\\'e9 10.01.2003 e 1,00% ap\\'f3s.\\par");
            } else {
                pg.line(0, "Juros  morat\\'f3rios  taxa  1,00% ao m\\'eas, a contar de " + o.ini_mora + ".\\par");
            }
            break;
        case 'E': pg.line(0, "Juros morat\\'f3rios = TAXA SELIC a contar de " + o.ini_mora + ". \\par"); break;
        default: break;
    }
    // With no interest of either kind there is nothing to capitalise, so none of the three
    // sentences below applies.
    if (!o.comp_due() && !o.mora_due()) return;
    // credjuro is tested first, so `periodo` counts only when interest does not join the balance
    // each period. A period of 1 then means no capitalisation at all, and ini_capi is not
    // mentioned.
    if (o.credjuro == 'S') pg.line(0, "Juros capitalizados. \\par");
    else if (o.periodo > 1)
        pg.line(0, "Juros Simples capitalizados a cada " + std::to_string(o.periodo) + " meses a contar de " +
                       o.ini_capi + ". \\par");
    else pg.line(0, "Juros Simples n\\'e3o capitalizados. \\par");
}

// charge_lines asks this for the fine's own sentence and again for the fees' sentence, so the fees
// never mention a fine that the heading has not announced.
bool fine_in_heading(const Options& o) { return (o.multa_deve == 'S' || o.multa_deve == 'E') && o.multa_perc > 0.0; }

void charge_lines(Page& pg) {
    const Options& o = pg.o;
    const bool interest = o.comp_due() || o.mora_due();
    const bool corr = o.corr == 'S';
    if (fine_in_heading(o)) {
        const std::string p = rate_text(o.multa_perc, 6, 2);
        std::string t;
        // The daily fine is described as calculated on the principal whatever `mulacum` says; the
        // base letters matter only for the single fine below.
        if (o.multa_deve == 'E') {
            t = "Multa morat\\'f3ria de 0,33% ao dia, m\\'e1ximo " + p + "% calc. s/ Principal.";
        } else {
            t = "Multa morat\\'f3ria de " + p + "% calc. s/ Principal";
            // The sentence is put together from the base letter and from what the print includes.
            // With 10%, base 'C', correction on and interest due, it ends "Principal Corrigido,
            // sem Juros."; without interest it ends at "Corrigido.".
            if ((o.mulacum == 'S' || o.mulacum == 'C') && corr) t += " Corrigido";
            if (o.mulacum == 'P') t += ", sem Corre\\'e7\\'e3o";
            if (o.mulacum == 'S') t += interest ? " e Juros." : ".";
            else t += interest ? ", sem Juros." : ".";
        }
        pg.line(0, t + "\\par");
    }
    if (o.hon_deve == 'S' && o.hon_perc > 0.0) {
        std::string t = "Honor\\'e1rios de " + rate_text(o.hon_perc, 6, 2) + "% calc. s/ Principal";
        // The fees follow the same pattern, with the fine as one more part. Base 'S' with
        // correction, interest and a fine reads "Principal Corrigido e Juros e Multa."; base 'C'
        // in the same print reads "Principal Corrigido, sem Juros, sem Multa.".
        if ((o.honacum == 'S' || o.honacum == 'C') && corr) t += " Corrigido";
        if (o.honacum == 'P') t += ", sem Correcao";
        if (interest) t += o.honacum == 'S' ? " e Juros" : ", sem Juros";
        if (fine_in_heading(o)) t += o.honacum == 'S' ? " e Multa." : ", sem Multa.";
        else t += ".";
        pg.line(0, t + "\\par");
    }
}

}  // namespace

void heading(Page& pg) {
    const auto& v = pg.s.v;
    // The heading is written only when the line count has passed the page limit. A caller that
    // wants one at once must first bring cont20 above `limite`.
    if (pg.cont20 <= pg.limite) return;
    pg.put(++pg.row, 0, "\\par");
    pg.put(++pg.row, 0, "\\b0\\f0\\fs16\\par");
    pg.put(++pg.row, 0, "\\cf1\\i\\f1 " + rtf_text(v.VARIA[2]) + ": \\b\\i0 " + rtf_text(v.MAUTOR) +
                            " \\i\\b0 Planilha n.: \\b\\i0 " + v.MPLANILHA + "\\b0\\par");
    pg.put(++pg.row, 0, "\\b0\\i " + platform::rtrim(v.DEN_REU) + ": \\b\\i0 " + rtf_text(v.MREU) + "\\par");
    const bool comarca = !trim(v.MCOMARCA).empty();
    // The full court line needs all three fields. With the comarca alone a shorter line is
    // written, and without a comarca there is none, even if the other two are filled.
    if (comarca && !trim(v.MAUTOS).empty() && !trim(v.MVARA).empty())
        pg.put(++pg.row, 0, "\\b0\\i " + rtf_text(v.VARIA[4]) + ": \\b\\i0 " + rtf_text(v.MCOMARCA) + " \\i\\b0 " +
                                rtf_text(v.VARIA[5]) + ": \\b\\i0 " + rtf_text(v.MVARA) + " \\i\\b0 " +
                                rtf_text(v.VARIA[6]) + ": \\b\\i0 " + rtf_text(v.MAUTOS) + "\\b0\\par");
    else if (comarca)
        pg.put(++pg.row, 0, "\\b0\\i " + rtf_text(v.VARIA[4]) + ": \\b\\i0 " + rtf_text(v.MCOMARCA) + "\\b0\\par");
    pg.put(++pg.row, 0, "\\b0\\i " + platform::rtrim(v.DEN_ASS) + ": \\b\\i0 " + v.ASSINANTE + "\\par");
    pg.put(++pg.row, 0, "\\pard\\cf0\\b0\\f0\\fs16\\par");
    // Without this step the no-correction line of index_line, which writes on the row as it
    // stands, would land on the row just used.
    ++pg.row;
    // The count restarts at 9 whether or not the comarca line was written. It must be set before
    // the condition lines, because those add to it.
    pg.cont20 = 9;
    index_line(pg);
    interest_lines(pg);
    charge_lines(pg);
    pg.line(0, "\\b Atualizado at\\'e9 \\b\\ " + pg.o.data2 + "\\b0\\par");
    pg.line(0, "\\pard\\cf0\\b0\\f0\\par");
    // This row has no \par: it only sets the left indent (1136 twips, against 1704 for the
    // conditions) and the 8-point font for what comes next.
    pg.put(++pg.row, 0, "\\pard\\li1136\\cf1\\b\\i0\\f4\\fs16");
    pg.page_line();
    pg.separator();
    ++pg.row;
}

namespace {

void footnotes(Page& pg) {
    const Options& o = pg.o;
    const Ledger& l = pg.l;
    pg.line(0, "(*)   \\'cdndice Zero ou nao dispon\\'edvel.\\par");
    pg.line(0, "(**)  31/31 12 = (dias devidos)/(dias do m\\'eas) e (m\\'eas de refer\\'eancia).\\par");
    // A non-zero `deduzir` means that some instalments paid less than the full fine, which is what
    // the (****) mark refers to.
    if (l.deduzir != 0.0) {
        const std::string p = rate_text(o.multa_perc, 6, 2);
        // The limit date is the day of the print less the days the fine takes to reach its cap.
        // With 31.03.2010 and 30 days it is 01.03.2010. An empty print date leaves the text empty.
        const std::string since = pg.s.today.empty() ? std::string()
                                  : platform::Date::parse(pg.s.today).plus_days(-l.multa_int).text();
        pg.line(0, "\\cf6 (****) Parcelas vencidas ap\\'f3s " + since + ", multa de 0,33% ao dia, infe- \\par");
        pg.line(0, "       rior, portanto, ao limite m\\'e1ximo de " + p + "%. \\cf1\\par");
    }
    // `deflacao` is blank when no negative month was met, and then neither this sentence nor the
    // next is written.
    if (l.deflacao == 'S') pg.at(0, "\\cf6 (***) A infla\\'e7\\'e3o negativa foi computada. \\cf1\\par");
    if (l.deflacao == 'N') pg.at(0, "\\cf6 (***) A infla\\'e7\\'e3o negativa n\\'e3o foi computada. \\cf1\\par");
    if (!l.rep_txt.empty())
        pg.line(0, "\\cf6 A infla\\'e7\\'e3o de " + l.rep_txt + " foi repetida por falta de \\'cdndice.  \\cf1\\par");
    // Only with credjuro 'N' is the interest kept apart from the balance, so only then does the
    // balance column need explaining on the interest rows. The marks named are those of the kinds
    // in use.
    if ((o.comp_due() || o.mora_due()) && o.credjuro == 'N') {
        pg.line(0, "A coluna do saldo, na linha dos juros corresponde ao juros acumulados:\\par");
        if (o.comp_due() && o.mora_due())
            pg.line(0, "J.C. = Juros Compens. e J.M. = Juros Morat. - n\\'e3o Capitalizados.\\par");
        else if (o.mora_due()) pg.line(0, "J.M. = Juros Morat\\'f3rios acumulados - n\\'e3o Capitalizados.\\par");
        else pg.line(0, "J.C. = Juros Compensat\\'f3rios acumulados - n\\'e3o Capitalizados.\\par");
    }
    if (o.corr == 'S') {
        pg.line(0, "O \\'cdndice Mensal s\\'f3 e apresentado quando se tratar de atualiza\\'e7\\'e3o infe-\\par");
        pg.line(0, "rior a um m\\'eas.\\par");
    }
    if (o.corr == 'S' || o.dev_mora == 'S' || o.dev_mora == 'M' || o.comp_due()) {
        // By this formula a month of 1%, with 15 of its 30 days due, gives about 0,50%. Selic
        // interest alone, without correction, does not bring these two lines.
        pg.line(0, "(Fator Di\\'e1rio) = (1+((Ind.Mensal)/100)) elevado a (1/dias do m\\'eas).\\par");
        pg.line(0, "(Ind.Devido) = ((((Fator Di\\'e1rio) elevado a (dias devidos))-1)*100).\\par");
    }
    if (o.dev_mora == 'E') {
        if (platform::Date::parse(o.ini_mora) < platform::Date::from_ymd(1995, 1, 1))
            pg.line(0, "A taxa SELIC s\\'f3 est\\'e1 dispon\\'edvel e computada a partir de 01.01.1995. \\par");
        const auto& mdd = pg.s.v.MD('D');
        // Whole months are compared. If the last Selic month is 02/2010, an update on 28.02.2010
        // gives no note and one on 01.03.2010 does. The note is also left out when either value
        // does not parse.
        const auto m = platform::Month::parse_mm_yyyy(mdd);
        const platform::Date d2 = platform::Date::parse(o.data2);
        if (m && !d2.empty() && *m < platform::Month::of(d2))
            pg.line(0, "Juros morat\\'f3rios computados a 1,0% ap\\'f3s " + mdd + ". \\par");
    }
    pg.check(false);
}

void summary(Page& pg) {
    const Options& o = pg.o;
    const Ledger& l = pg.l;
    // The currency can change along the ledger, so the search runs from the end and takes the
    // symbol of the last subtotal row. A ledger without rows, or without a subtotal, falls back to
    // the real, padded to four characters like the symbols of the reforms.
    const std::string simbolo = l.rows.empty() ? std::string("  R$") : [&] {
        for (auto it = l.rows.rbegin(); it != l.rows.rend(); ++it)
            if (it->kind == RowKind::Subtotal) return it->symbol;
        return std::string("  R$");
    }();
    // The label carries no \par, unlike most lines here, because the amount still has to be placed
    // after it; par() then ends the paragraph.
    auto sum_line = [&](std::string_view text, double x) {
        pg.line(0, std::string(text) + simbolo);
        pg.at(pg.cols.summary, amount(x, pg.cols.summary_places));
        pg.par();
    };
    pg.separator();
    sum_line("Soma Lancamentos apos Conversoes.... ", l.soma1);
    if (o.corr == 'S') sum_line("Soma Correcao Monetaria............. ", l.soma_corr);
    if (o.comp_due()) sum_line("Soma Juros Compensatorios........... ", l.soma_comp);
    if (o.mora_due()) sum_line("Soma Juros Moratorios............... ", l.soma_mora);
    if (l.fine_written) sum_line("Multa Moratoria..................... ", l.vlr_multa);
    if (l.fees_written) sum_line("Honorarios.......................... ", l.vlr_hono);
    sum_line("Total............................... ",
             platform::round_to(l.soma1 + l.soma_corr + l.soma_comp + l.soma_mora + l.vlr_multa + l.vlr_hono, 2));
    pg.separator();
    pg.check(false);
}

void purge_notes(Page& pg) {
    const auto& v = pg.s.v;
    const char code = v.MINDC.empty() ? ' ' : v.MINDC.front();
    // This is the earlier of the print day and the first event's date, so it tells how far back
    // the calculation reaches.
    const platform::Date conv = pg.l.mini_conv;
    const auto before = [&](int y, int m, int d) { return conv < platform::Date::from_ymd(y, m, d); };
    using Note = std::tuple<bool, platform::Date, std::string_view>;
    // There are three outcomes. From 01.02.1991 on, the `unaffected` sentence is written, flags or
    // not. Before that day, a print with no flag set gets nothing, and otherwise the list is gone
    // through note by note.
    auto notes = [&](bool any, std::initializer_list<Note> list, std::string_view unaffected) {
        // This is the latest bound in both lists, so from this day on no note could pass the test
        // below. A purge added with a later month would need this date moved too.
        if (before(1991, 2, 1)) {
            if (!any) return;
            for (const auto& [on, bound, text] : list)
                if (on && conv < bound) pg.line(0, text);
        } else {
            pg.line(0, unaffected);
        }
    };
    using platform::Date;
    if (code == 'I') {
        // `any` must cover every flag used in the list below. A flag missing here would leave its
        // note unwritten when it is the only one set.
        const bool any = flag(v.EXP_0687) || flag(v.EXP_0189) || flag(v.EXP_0490) || flag(v.EXP_0590) ||
                         flag(v.EXP_0291);
        // The title depends on the flags alone and is written whatever the dates; only the notes
        // under it look at the start of the calculation.
        pg.line(0, any ? "\\'cdNDICE DA POUPANCA COM EXPURGOS: \\par" : "\\'cdNDICE DA POUPANCA SEM EXPURGOS: \\par");
        notes(any,
              {{flag(v.EXP_0687), Date::from_ymd(1987, 6, 1),
                "Varia\\'e7\\'e3o da OTN  de jun/87 (18,0205%) substitu\\'edda pelo IPC (26,06%) \\par"},
               {flag(v.EXP_0189), Date::from_ymd(1989, 1, 1),
                "Varia\\'e7\\'e3o da POUP de jan/89 (22,3590%) substitu\\'edda pelo IPC (42,72%) \\par"},
               {flag(v.EXP_0490), Date::from_ymd(1990, 4, 1),
                "Varia\\'e7\\'e3o da BTN  de abr/90 (00,0000%) substitu\\'edda pelo IPC (44,80%) \\par"},
               {flag(v.EXP_0590), Date::from_ymd(1990, 5, 1),
                "Varia\\'e7\\'e3o da BTN  de mai/90 (05,3800%) substitu\\'edda pelo IPC (07,87%) \\par"},
               {flag(v.EXP_0291), Date::from_ymd(1991, 2, 1),
                "Varia\\'e7\\'e3o da BTN  de fev/91 (07,0000%) substitu\\'edda pelo IPC (21,87%) \\par"}},
              "Os expurgos n\\'e3o afetam este c\\'e1lculo.  \\par");
    } else if (code == 'C') {
        const bool any = flag(v.EXP2_0687) || flag(v.EXP2_0289) || flag(v.EXP2_0189) || flag(v.EXP2_0390) ||
                         flag(v.EXP2_0490) || flag(v.EXP2_0590) || flag(v.EXP2_0291);
        pg.line(0, any ? "\\'cdNDICE MISTO + MEDIA COM EXPURGOS: \\par" : "\\'cdNDICE MISTO + MEDIA SEM EXPURGOS: \\par");
        // The TRXINPC flag only changes which index is named for the last stretch before 07/1994:
        // INPC when set, TR otherwise.
        pg.line(0, flag(v.TRXINPC) ? "ORTN/OTN/BTN/INPC de 10/1964 a 06/1994; IPCr de 07/1994 a 06/1995; \\par"
                                   : "ORTN/OTN/BTN/TR de 10/1964 a 06/1994; IPCr de 07/1994 a 06/1995; \\par");
        pg.line(0, "a partir de 07/1995, media do IGP/INPC (jan/89 IPC 42,72). \\par");
        notes(any,
              {{flag(v.EXP2_0687), Date::from_ymd(1987, 6, 1),
                "Varia\\'e7\\'e3o da OTN  de jun/87 (18,02%) substituida pelo IPC (26,06%) \\par"},
               {flag(v.EXP2_0189), Date::from_ymd(1989, 1, 1),
                "Varia\\'e7\\'e3o da BTN  de jan/89 (70,28%) substituida pelo IPC (42,72%) \\par"},
               {flag(v.EXP2_0289), Date::from_ymd(1989, 2, 1),
                "Varia\\'e7\\'e3o da BTN  de fev/89 ( 3,60%) substituida pelo IPC (10,14%) \\par"},
               {flag(v.EXP2_0390), Date::from_ymd(1990, 3, 1),
                "Varia\\'e7\\'e3o da BTN  de mar/90 (41,28%) substituida pelo IPC (84,32%) \\par"},
               {flag(v.EXP2_0490), Date::from_ymd(1990, 4, 1),
                "Varia\\'e7\\'e3o da BTN  de abr/90 (00,00%) substituida pelo IPC (44,80%) \\par"},
               {flag(v.EXP2_0590), Date::from_ymd(1990, 5, 1),
                "Varia\\'e7\\'e3o da BTN  de mai/90 (05,38%) substituida pelo IPC (07,87%) \\par"},
               {flag(v.EXP2_0291), Date::from_ymd(1991, 2, 1),
                "Varia\\'e7\\'e3o da BTN  de fev/91 (07,00%) substituida pelo IPC (21,87%) \\par"}},
              "Os expurgos n\\'e3o afetam este c\\'e1lculo. \\par");
    }
}

void daily_statement(Page& pg) {
    const Options& o = pg.o;
    const Ledger& l = pg.l;
    if (o.multa_deve != 'E') return;
    const int n = static_cast<int>(l.daily.size());
    // A short statement is kept in one piece. The 4 stands for the two blank lines, the title and
    // the column heads: with 5 instalments, 50 lines used and a limit of 58, the need is 59, so
    // the page check comes first. Ten instalments or more may run over the page end.
    if (pg.breaks && n < 10 && pg.cont20 + n + 4 > pg.limite) pg.check(false, true);
    pg.line(0, "\\par");
    pg.line(0, "\\par");
    pg.line(0, "            (****) Demonstrativo do c\\'e1lculo da Multa         \\par");
    pg.line(0, "   Data            Base de Calc. Dias atraso Percent.   Valor da Multa \\par");
    // What soma_esp does not cover goes into a single "Anterior" row at the full percent. With
    // soma1 1000,00, soma_esp 400,00 and 10%, the row shows 600,00 and a fine of 60,00. Rounding
    // before the test keeps a stray fraction of a cent from producing a row.
    const double earlier = platform::round_to(l.soma1 - l.soma_esp, 2);
    if (earlier > 0.0) {
        pg.line(0, "Anterior    ");
        pg.at(13, amount(earlier));
        // "+ de" fills four columns from 33, so the day count falls in column 37, in line with the
        // rows below.
        pg.at(33, "+ de" + platform::pad_left(std::to_string(l.multa_int), 3));
        pg.at(46, statement_percent(o.multa_perc));
        pg.at(52, amount(platform::round_to(earlier * o.multa_perc / 100.0, 2)));
        pg.par();
    }
    // These figures come ready from the walk and are only laid out here. The percent is the days
    // times 0,33, so 10 days show 3,30.
    for (const DailyFine& d : l.daily) {
        pg.line(0, d.date);
        pg.at(13, amount(d.value));
        pg.at(37, platform::pad_left(std::to_string(d.days), 3));
        pg.at(46, statement_percent(d.percent));
        pg.at(52, amount(d.fine));
        pg.par();
    }
}

}  // namespace

void closing_notes(Page& pg) {
    footnotes(pg);
    summary(pg);
    purge_notes(pg);
    daily_statement(pg);
}

}  // namespace detail

// The fields are joined without separators, so a value is found by its position alone: 71
// characters in all when each number fits its width. Adding, dropping or widening a field shifts
// everything after it.
std::string run_log(const Options& o, const Ledger& l) {
    auto num = [](double x, int w, int d) {
        // fixed_field is tried first; when it gives no result, fixed_text supplies the digits, so
        // the number is never left out.
        if (auto f = platform::fixed_field(x, w, d)) return *f;
        return platform::fixed_text(x, w, d);
    };
    // Cutting and padding to 10 characters keeps the place of an empty or short date.
    auto date = [](const std::string& d) { return platform::pad_right(platform::left(d, 10), 10); };
    std::string s;
    s += o.corr;
    s += o.dev_comp;
    s += num(o.tax_comp, 8, 4);
    s += o.esp_comp;
    s += date(o.ini_comp);
    s += o.dev_mora;
    // This rate comes from the ledger, as the walk left it, while the compensatory rate above is
    // the one in the options.
    s += num(l.tax_mora, 8, 4);
    s += o.esp_mora;
    s += date(o.ini_mora);
    s += o.credjuro;
    s += o.esp_mora;
    s += o.multa_deve;
    s += num(o.multa_perc, 6, 2);
    s += o.mulacum;
    s += o.hon_deve;
    s += num(o.hon_perc, 6, 2);
    s += o.honacum;
    s += date(o.data2);
    s += l.deflacao;
    // One repeated month, "mm/yyyy", is already 7 characters long, so any entry gives 'S' and an
    // empty text 'N'.
    s += platform::rtrim(l.rep_txt).size() > 4 ? 'S' : 'N';
    return s;
}

std::string run_log_name(std::string_view planilha) {
    // Characters 1 to 4 and 6 to 7 are used and the fifth is dropped: "1234/05" gives
    // "temp\C1234-05.LOG". Each part is trimmed on the right, so a short number leaves no blanks
    // in the name.
    return "temp\\C" + platform::rtrim(platform::left(planilha, 4)) + "-" + platform::rtrim(platform::substr1(planilha, 6, 2)) +
           ".LOG";
}

}  // namespace trq::account
