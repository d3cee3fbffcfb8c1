// The ledger's rows at their columns, and the page breaks between them.
#include "account/ledger_text.h"

#include "account/text_page.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "shared/text_conv.h"

namespace trq::account {

namespace detail {

std::string amount(double x) { return platform::picture_text(x, "999,999,999,999.99"); }
std::string long_amount(double x) { return platform::picture_text(x, "999,999,999,999,999.99"); }
std::string period_percent(double x) { return platform::picture_text(x, "99.999999%"); }
std::string monthly_percent(double x) { return platform::picture_text(x, "(99.9999%)"); }
std::string charge_percent(double x) { return platform::picture_text(x, "999.99%"); }
std::string statement_percent(double x) { return platform::picture_text(x, "999.99"); }
std::string dashes() { return std::string(70, '-'); }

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
    if (!breaks || (!force && cont20 + cont5 <= limite)) return;
    put(++row, 0, dashes());
    put(row, 0, "\\par");
    put(++row, 0, "\\page");
    ++row;
    put(++row, 0, "\\b0\\f0\\fs16");
    put(++row, 0, "\\cf1\\i\\f1\\b0 Planilha n.: \\b\\i0 " + s.v.MPLANILHA + "\\b0\\par");
    put(++row, 0, "\\pard\\cf0\\b0\\f0\\par");
    put(++row, 0, "\\pard\\li1136\\cf1\\b\\i0\\f4\\fs16");
    page_line();
    separator();
    if (titles) put(++row, 0, kColumnTitles);
    ++row;
    cont20 = titles ? 6 : 5;
}

}  // namespace detail

namespace {

using detail::amount;
using detail::Page;

void write_row(Page& pg, const Row& r) {
    switch (r.kind) {
        case RowKind::Separator: pg.separator(); return;
        case RowKind::Date:
            pg.line(0, r.date);
            pg.at(12, platform::picture_text(r.days, "999/"));
            pg.at(16, platform::zero_pad(r.diasm, 2));
            pg.at(19, r.mes);
            pg.at(21, "/" + r.ano + "  " + rtf_text(platform::left(r.name, 8)));
            pg.at(37, r.symbol);
            break;
        case RowKind::Conversion:
            pg.line(0, r.text);
            pg.at(52, amount(r.balance));
            break;
        case RowKind::Pending:
            pg.line(0, r.mora ? "Juros Mora " : "Juros Comp.");
            pg.at(52, amount(r.balance));
            pg.at(72, r.mora ? "J.M." : "J.C.");
            break;
        case RowKind::ZeroCorrection:
            pg.line(0, "Atualiz.(*)");
            pg.at(11, detail::period_percent(0.0));
            pg.at(34, amount(0.0));
            pg.at(52, amount(r.balance));
            break;
        case RowKind::Correction:
            pg.line(0, "Atualiz.");
            pg.at(11, detail::period_percent(r.percent));
            if (r.show_monthly) pg.at(22, detail::monthly_percent(r.monthly));
            pg.at(34, amount(r.amount));
            pg.at(52, amount(r.balance));
            break;
        case RowKind::NegativeCorrection: {
            // The colour words take columns of the file but print nothing: the later
            // texts move on by five for each, so they print under the other rows'.
            pg.line(0, "Atualiz.");
            pg.at(11, "\\cf6");
            pg.at(16, detail::period_percent(r.percent));
            pg.at(26, "\\cf1");
            int shift = 10;
            if (r.show_monthly) {
                pg.at(32, "\\cf6");
                pg.at(37, detail::monthly_percent(r.monthly));
                pg.at(47, "\\cf1");
                shift = 20;
            }
            pg.at(34 + shift, amount(r.amount));
            pg.at(52 + shift, amount(r.balance));
            pg.par(80 + shift);
            return;
        }
        case RowKind::Interest:
            pg.line(0, r.mora ? "Juros Mora" : "Juros Comp");
            pg.at(11, detail::period_percent(r.percent));
            pg.at(34, amount(r.amount));
            pg.at(52, amount(r.balance));
            if (r.pending) pg.at(72, r.mora ? "J.M." : "J.C.");
            break;
        case RowKind::Capitalisation:
            pg.line(0, r.mora ? "Cap.Jrs Mora" : "Cap.Jrs Comp");
            pg.at(34, amount(r.amount));
            pg.at(52, amount(r.balance));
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
            pg.at(credit ? 34 : 40, amount(r.amount));
            pg.at(credit ? 52 : 58, amount(r.balance));
            break;
        }
        case RowKind::Marker:
            pg.line(0, r.date);
            pg.at(12, r.text);
            break;
        case RowKind::Subtotal:
            pg.line(0, r.text);
            pg.at(37, r.symbol);
            pg.at(52, amount(r.balance));
            break;
        case RowKind::Base:
            pg.line(0, r.text);
            pg.at(18, amount(r.balance));
            break;
        case RowKind::Charge:
            pg.line(0, r.text);
            pg.at(16, detail::charge_percent(r.percent));
            if (r.reduced) pg.at(25, "(****)");
            pg.at(34, amount(r.amount));
            pg.at(52, amount(r.balance));
            break;
        case RowKind::CheckTitles: pg.check(true); return;
        case RowKind::CheckPlain: pg.check(false); return;
    }
    pg.par();
}

}  // namespace

int period_lines(const Options& o) {
    return 2 + (o.corr == 'S' ? 2 : 0) + (o.mora_due() ? 1 : 0) + (o.comp_due() ? 1 : 0);
}

int page_limit(std::string_view li_nhas) { return platform::equals_lit(li_nhas, "74") ? 76 : 71; }

void write_ledger_text(const Put& put, long& row, const TextSetup& s, const Options& o, const Ledger& l) {
    Page pg{put, row, s, o, l};
    pg.cont5 = period_lines(o);
    pg.limite = page_limit(s.v.LI_NHAS);
    pg.breaks = s.v.OP41 == 3;
    put(++row, 0, "\\b\\f1\\fs16 MEM\\'d3RIA DO C\\'c1LCULO \\b0");
    detail::heading(pg);
    put(++row, 0, detail::kColumnTitles);
    ++pg.cont20;
    for (const Row& r : l.rows) write_row(pg, r);
    detail::closing_notes(pg);
}

}  // namespace trq::account
