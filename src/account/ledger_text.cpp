// The ledger's rows at their columns, and the page breaks between them.
#include "account/ledger_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "account/text_page.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "shared/text_conv.h"

namespace trq::account {

namespace detail {

namespace {

// Integer places a money figure takes, a minus sign counting as one.
int places_of(double x) {
    // Rounding comes first so that the count fits the printed figure: 999.996 becomes 1000.00 and
    // needs four places, not three. A tiny negative such as -0.001 rounds to zero, so it gets no
    // place for a sign.
    const double r = platform::round_to(x, 2);
    const std::string t = platform::decimal_text(std::fabs(r), 2);
    return static_cast<int>(t.find('.')) + (r < 0.0 ? 1 : 0);
}

// Built from the left, with a comma wherever the digits still to come make whole groups of three:
// 4 gives "9,999.99" and 14 gives "99,999,999,999,999.99", 21 characters. width_of measures this
// same string, so the columns follow any change made here.
std::string money_picture(int places) {
    std::string pic;
    for (int i = places; i > 0; --i) {
        pic += '9';
        if (i > 1 && (i - 1) % 3 == 0) pic += ',';
    }
    return pic + ".99";
}

int width_of(int places) { return static_cast<int>(money_picture(places).size()); }

// The money figures a row shows.
std::vector<double> figures(const Row& r) {
    switch (r.kind) {
        case RowKind::Conversion:
        case RowKind::Pending:
        // A zero correction prints a constant 0.00 as its amount, so just its balance can widen
        // the columns.
        case RowKind::ZeroCorrection:
        case RowKind::Subtotal:
        case RowKind::Base: return {r.balance};
        case RowKind::Correction:
        case RowKind::NegativeCorrection:
        case RowKind::Interest:
        case RowKind::Capitalisation:
        case RowKind::Credit:
        case RowKind::Debit:
        case RowKind::Charge: return {r.amount, r.balance};
        default: return {};
    }
}

}  // namespace

std::string amount(double x, int places) {
    return platform::picture_text(x, money_picture(std::max(places, places_of(x))));
}

Columns ledger_columns(const Ledger& l) {
    int widest = 0;
    for (const Row& r : l.rows)
        for (const double x : figures(r)) widest = std::max(widest, places_of(x));
    // The default columns run out at twelve places, that is 12 digits, or 11 and a minus sign. An
    // empty ledger leaves 0 here and keeps the defaults.
    if (widest < 12) return {};
    Columns c;
    c.places = std::max(14, widest);
    c.summary_places = std::max(15, widest);
    // With `widest` from 12 to 14, w is 21: the balance stands at 55, the mark at 77, par at 81
    // and the rule is 76 long. The summary's 22 characters then start at 54 and end where the
    // balance ends.
    const int w = width_of(c.places);
    c.amount = 33;
    c.balance = c.amount + w + 1;
    c.mark = c.balance + w + 1;
    c.par = std::max(80, c.mark + 4);
    c.rule = c.balance + w;
    c.summary = c.balance + w - width_of(c.summary_places);
    return c;
}

std::string column_titles(const Columns& c) {
    std::string t = "Dt.Evento      (**)    Ind.Mens.    Moeda";
    const int w = width_of(c.places);
    // The padding right-aligns each title with the figures below it: by default "Lancto" starts at
    // 34 + 18 - 6 = 46 and "Saldo" at 65. The subtraction is unsigned, so the target must not lie
    // left of the text so far (41 characters here), or the count would wrap to a huge number.
    t.append(static_cast<std::size_t>(c.amount + w - 6) - t.size(), ' ');
    t += "Lancto";
    t.append(static_cast<std::size_t>(c.balance + w - 5) - t.size(), ' ');
    return t + "Saldo\\par";
}

// write_row counts on these widths: ten characters from column 11 leave column 21 blank before the
// monthly rate at 22.
std::string period_percent(double x) { return platform::picture_text(x, "99.999999%"); }
std::string monthly_percent(double x) { return platform::picture_text(x, "(99.9999%)"); }
std::string charge_percent(double x) { return platform::picture_text(x, "999.99%"); }
std::string statement_percent(double x) { return platform::picture_text(x, "999.99"); }

void Page::page_line() {
    ++folha;
    line(0, "Data da Impress\\'e3o:  " + s.today);
    at(35, "Hora:");
    at(42, s.time);
    at(63, "Folha:");
    at(69, platform::picture_text(folha, "999"));
    at(74, "\\par");
}

void Page::check(bool titles, bool force) {
    // `force` overrides the line count but not `breaks`. With limite 71 and cont5 6, a page of 65
    // lines goes on (71), and one of 66 breaks (72).
    if (!breaks || (!force && cont20 + cont5 <= limite)) return;
    put(++row, 0, std::string(static_cast<std::size_t>(cols.rule), '-'));
    put(row, 0, "\\par");
    put(++row, 0, "\\page");
    ++row;
    put(++row, 0, "\\b0\\f0\\fs16");
    put(++row, 0, "\\cf1\\i\\f1\\b0 Planilha n.: \\b\\i0 " + s.v.MPLANILHA + "\\b0\\par");
    put(++row, 0, "\\pard\\cf0\\b0\\f0\\par");
    put(++row, 0, "\\pard\\li1136\\cf1\\b\\i0\\f4\\fs16");
    page_line();
    separator();
    if (titles) put(++row, 0, column_titles(cols));
    ++row;
    // The count restarts at a fixed figure: the rows sent straight to put are not counted, and
    // what page_line and separator added is overwritten here.
    cont20 = titles ? 6 : 5;
}

}  // namespace detail

namespace {

using detail::amount;
using detail::Page;

void write_row(Page& pg, const Row& r) {
    const detail::Columns& c = pg.cols;
    const auto figure = [&c](double x) { return amount(x, c.places); };
    switch (r.kind) {
        // A separator ends its own line, so it returns before the shared par() below; the page
        // checks return early because they are no row of their own.
        case RowKind::Separator: pg.separator(); return;
        case RowKind::Date:
            pg.line(0, r.date);
            pg.at(12, platform::picture_text(r.days, "999/"));
            pg.at(16, platform::zero_pad(r.diasm, 2));
            pg.at(19, r.mes);
            // With a four-digit year this part fills columns 21 to 27, and a name cut to eight
            // characters ends at 35, clear of the symbol at 37.
            pg.at(21, "/" + r.ano + "  " + rtf_text(platform::left(r.name, 8)));
            pg.at(37, r.symbol);
            break;
        case RowKind::Conversion:
            pg.line(0, r.text);
            pg.at(c.balance, figure(r.balance));
            break;
        case RowKind::Pending:
            pg.line(0, r.mora ? "Juros Mora " : "Juros Comp.");
            pg.at(c.balance, figure(r.balance));
            pg.at(c.mark, r.mora ? "J.M." : "J.C.");
            break;
        case RowKind::ZeroCorrection:
            pg.line(0, "Atualiz.(*)");
            pg.at(11, detail::period_percent(0.0));
            pg.at(c.amount, figure(0.0));
            pg.at(c.balance, figure(r.balance));
            break;
        case RowKind::Correction:
            pg.line(0, "Atualiz.");
            pg.at(11, detail::period_percent(r.percent));
            if (r.show_monthly) pg.at(22, detail::monthly_percent(r.monthly));
            pg.at(c.amount, figure(r.amount));
            pg.at(c.balance, figure(r.balance));
            break;
        case RowKind::NegativeCorrection: {
            // The colour words take columns of the file but print nothing: the later
            // texts move on by five for each, so they print under the other rows'.
            pg.line(0, "Atualiz.");
            pg.at(11, "\\cf6");
            pg.at(16, detail::period_percent(r.percent));
            pg.at(26, "\\cf1");
            // Each pair of colour words costs ten columns: by default the amount moves from 34 to
            // 44, or to 54 when the monthly rate is shown too. The closing \par moves by the same
            // shift.
            int shift = 10;
            if (r.show_monthly) {
                pg.at(32, "\\cf6");
                pg.at(37, detail::monthly_percent(r.monthly));
                pg.at(47, "\\cf1");
                shift = 20;
            }
            pg.at(c.amount + shift, figure(r.amount));
            pg.at(c.balance + shift, figure(r.balance));
            pg.par(c.par + shift);
            return;
        }
        case RowKind::Interest:
            pg.line(0, r.mora ? "Juros Mora" : "Juros Comp");
            pg.at(11, detail::period_percent(r.percent));
            pg.at(c.amount, figure(r.amount));
            pg.at(c.balance, figure(r.balance));
            // The mark tells the reader that the balance column holds the pending interest on this
            // row, not the debt.
            if (r.pending) pg.at(c.mark, r.mora ? "J.M." : "J.C.");
            break;
        case RowKind::Capitalisation:
            pg.line(0, r.mora ? "Cap.Jrs Mora" : "Cap.Jrs Comp");
            pg.at(c.amount, figure(r.amount));
            pg.at(c.balance, figure(r.balance));
            break;
        case RowKind::EntryDate:
            pg.line(0, r.date);
            pg.at(37, r.symbol);
            break;
        case RowKind::Credit:
        case RowKind::Debit: {
            const bool credit = r.kind == RowKind::Credit;
            const std::string number = platform::pad_left(std::to_string(r.fls), 5);
            pg.line(0, (credit ? "Principal  " : "Amortiza\\'e7\\'e3o") + number + "  " + rtf_text(r.text));
            // The escapes of "Amortização" take six columns more than they print.
            pg.at(c.amount + (credit ? 0 : 6), figure(r.amount));
            pg.at(c.balance + (credit ? 0 : 6), figure(r.balance));
            break;
        }
        case RowKind::Marker:
            pg.line(0, r.date);
            pg.at(12, r.text);
            break;
        case RowKind::Subtotal:
            pg.line(0, r.text);
            pg.at(37, r.symbol);
            pg.at(c.balance, figure(r.balance));
            break;
        case RowKind::Base:
            pg.line(0, r.text);
            // The base stands left of the amount column: it is the sum a charge is worked on, not
            // a posting to the balance.
            pg.at(18, figure(r.balance));
            break;
        case RowKind::Charge:
            pg.line(0, r.text);
            pg.at(16, detail::charge_percent(r.percent));
            if (r.reduced) pg.at(25, "(****)");
            pg.at(c.amount, figure(r.amount));
            pg.at(c.balance, figure(r.balance));
            break;
        case RowKind::CheckTitles: pg.check(true); return;
        case RowKind::CheckPlain: pg.check(false); return;
    }
    pg.par();
}

}  // namespace

int period_lines(const Options& o) {
    // The result runs from 2 to 6 and becomes the reserve that Page::check adds to the lines
    // already on the page.
    return 2 + (o.corr == 'S' ? 2 : 0) + (o.mora_due() ? 1 : 0) + (o.comp_due() ? 1 : 0);
}

int page_limit(std::string_view li_nhas) { return platform::equals_lit(li_nhas, "74") ? 76 : 71; }

void write_ledger_text(const Put& put, long& row, const TextSetup& s, const Options& o, const Ledger& l) {
    Page pg{put, row, s, o, l};
    pg.cont5 = period_lines(o);
    pg.limite = page_limit(s.v.LI_NHAS);
    pg.breaks = s.v.OP41 == 3;
    // This needs the finished ledger, since one wide figure moves the columns of all rows, and it
    // must come before the titles and rows that take their positions from it.
    pg.cols = detail::ledger_columns(l);
    put(++row, 0, "\\b\\f1\\fs16 MEM\\'d3RIA DO C\\'c1LCULO \\b0");
    detail::heading(pg);
    put(++row, 0, detail::column_titles(pg.cols));
    // put does not count lines, so the title line is added by hand.
    ++pg.cont20;
    for (const Row& r : l.rows) write_row(pg, r);
    detail::closing_notes(pg);
}

}  // namespace trq::account
