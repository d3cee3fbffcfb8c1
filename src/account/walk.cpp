// The walk of the ledger: period by period between consecutive event dates, the currency
// conversion, the day-based correction and interest, the periodic capitalisation, the
// daily fine, and the closing blocks of pending interest, fine, fees and total.
#include <algorithm>
#include <cmath>

#include "account/ledger.h"
#include "account/reforms.h"
#include "platform/text/number.h"

namespace trq::account {

namespace {

using platform::round_to;

// Applied after each posting, not just at the end, so that the running sums stay in whole cents
// and agree with the figures printed.
double R(double x) { return round_to(x, 2); }

// The factor of `days` days of a month of `diasm` days at `rate` percent a month: a
// whole month is exactly 1 + rate/100.
double factor(double rate, int days, int diasm) {
    // The whole month skips the power and its rounding noise. Otherwise the rate is compounded by
    // days: 15 of 30 days at 1 percent give the square root of 1.01, about 1.004988. Zero days
    // give exactly 1.
    if (days == diasm) return 1.0 + rate / 100.0;
    return std::pow(1.0 + rate / 100.0, static_cast<double>(days) / diasm);
}

// Needs the rows in ascending month order. The pointer refers into the caller's vector, or is
// nullptr when the month has no row.
const IndexMonth* find(const std::vector<IndexMonth>& rows, Month m) {
    const auto it =
        std::lower_bound(rows.begin(), rows.end(), m, [](const IndexMonth& r, Month x) { return r.month < x; });
    return it != rows.end() && it->month == m ? &*it : nullptr;
}

// Holds the state of one walk: run fills l_ and the running fields, and nothing resets them, so
// each walk needs a fresh object. The inputs are kept as references and must outlive it.
class Walker {
public:
    Walker(const Options& o, const Context& c, const IndexMonths& months, const Questions& ask)
        : o_(o), c_(c), months_(months), ask_(ask), data2_(Date::parse(o.data2)), tax_mora_(o.tax_mora) {}

    Ledger run(const std::vector<Event>& events);

private:
    void row(Row r) { l_.rows.push_back(std::move(r)); }
    void separator() { row({}); }
    // Leaves just a marker in the ledger; whether the page really breaks there is decided when the
    // text is written.
    void check(bool titles = true) { row(Row{.kind = titles ? RowKind::CheckTitles : RowKind::CheckPlain}); }
    void negativa(const Date& first);
    void close_period(const Event& e);
    void conversion(const Event& e);
    void correction();
    void interest(bool mora, const Date& end, bool counted);
    void daily_fine(const Event& e);
    void event_rows(const Event& e);
    void closing();
    void fine();
    void fees();

    const Options& o_;
    const Context& c_;
    const IndexMonths& months_;
    const Questions& ask_;
    Date data2_;
    double tax_mora_;
    Ledger l_;
    std::string simbolo_;
    // base_ is the balance that both kinds of interest of a period are worked on. taxa_ and
    // rep_ind_ carry the last Selic rate and the last recent nonzero variation over to later
    // periods.
    double base_ = 0.0, taxa_ = 0.0, rep_ind_ = 0.0;
    int cont_ = 0;
    // The period at hand.
    Date ini_, fin_;
    // Days of the period and days of its month; equal values mean a whole month.
    int contador_ = 0, diasm_ = 0;
    Month month_;
    double lancto_ = 0.0;
};

void Walker::negativa(const Date& first) {
    if (o_.corr != 'S' || first.empty()) return;
    const auto& rows = months_.correction;
    // Without a data2 the search runs to the end of the index rows.
    const Month stop = data2_.empty() ? Month(9999, 12) : Month::of(data2_);
    auto it = std::lower_bound(rows.begin(), rows.end(), Month::of(first),
                               [](const IndexMonth& r, Month x) { return r.month < x; });
    if (it == rows.end() || it->month != Month::of(first)) return;
    for (bool firstrow = true; it != rows.end(); ++it, firstrow = false) {
        // The month of the first event is tested even when it is not before `stop`; later months
        // must be. The question is put once, at the first negative variation, and the answer holds
        // for the whole ledger.
        if (!firstrow && it->month >= stop) return;
        if (it->variation < 0.0) {
            l_.deflacao = ask_.negative() ? 'S' : 'N';
            return;
        }
    }
}

void Walker::conversion(const Event& e) {
    const Reform* r = reform_event(e);
    if (r == nullptr) return;
    if (r->divisor != 1.0) {
        // Balance, totals and pending interest are converted together, so that later postings add
        // up in one currency: 1,234,567.89 at a divisor of 1000 becomes 1,234.57.
        for (double* x : {&l_.saldo, &l_.soma1, &l_.soma_corr, &l_.soma_comp, &l_.soma_mora, &l_.comp_p, &l_.mora_p})
            *x = R(*x / r->divisor);
    }
    separator();
    row(Row{.kind = RowKind::Conversion, .text = std::string(r->conversion) + e.hist, .balance = l_.saldo});
    simbolo_ = std::string(r->symbol);
    if (o_.credjuro == 'N') {
        // The test reads the total but the row shows what is pending, so a line of 0.00 can appear
        // after a capitalisation has emptied it.
        if (l_.soma_comp != 0.0) row(Row{.kind = RowKind::Pending, .balance = l_.comp_p, .mora = false});
        if (l_.soma_mora != 0.0) row(Row{.kind = RowKind::Pending, .balance = l_.mora_p, .mora = true});
    }
}

void Walker::correction() {
    const IndexMonth* m = find(months_.correction, month_);
    // A month without an index row gets no correction row at all, unlike a variation of zero.
    if (m == nullptr) return;
    double v = m->variation;
    const Date start = m->month.first_day();
    // Remembers a recent nonzero variation as the one to offer for a later month still at zero.
    // With today at 20 May, March qualifies (1 March plus 90 days is 30 May), and a zero April
    // leads to the question (1 April plus 60 days is 31 May).
    if (start.plus_days(90) > c_.today && v != 0.0) rep_ind_ = v;
    if (v == 0.0 && rep_ind_ != 0.0 && c_.code != 'B' && start.plus_days(60) > c_.today) {
        if (ask_.repeat(m->month, rep_ind_)) {
            v = rep_ind_;
            const std::string mm = platform::zero_pad(m->month.month(), 2) + "/" + std::to_string(m->month.year());
            l_.rep_txt += (l_.rep_txt.empty() ? "" : " e ") + mm;
        }
    }
    const double f = factor(v, contador_, diasm_);
    Row r{.kind = RowKind::Correction, .percent = round_to((f - 1.0) * 100.0, 6), .monthly = v,
          .show_monthly = contador_ != diasm_};
    if (v == 0.0) {
        r.kind = RowKind::ZeroCorrection;
        r.percent = 0.0;
        r.show_monthly = false;
    } else {
        // A negative variation that was not accepted posts 0.00, yet the row keeps its percentage
        // and its negative kind. Otherwise the amount is the difference of rounded balances:
        // 1000.00 at 0.5 percent for a whole month gives 1005.00 - 1000.00 = 5.00.
        const double amount = v > 0.0 || l_.deflacao == 'S' ? R(R(l_.saldo * f) - l_.saldo) : 0.0;
        l_.saldo = R(l_.saldo + amount);
        l_.soma_corr = R(l_.soma_corr + amount);
        r.amount = amount;
        if (v < 0.0) r.kind = RowKind::NegativeCorrection;
    }
    r.balance = l_.saldo;
    row(r);
}

// One kind of interest of the period, with its capitalisation when the period count
// reaches a multiple of the chosen months.
void Walker::interest(bool mora, const Date& end, bool counted) {
    double rate = mora ? tax_mora_ : o_.tax_comp;
    const bool due = mora ? o_.mora_due() : o_.comp_due();
    const Date start = Date::parse(mora ? o_.ini_mora : o_.ini_comp);
    // In this mode the end of the period picks the rate: 0.5 up to 11 January 2003, then 1.0. It
    // is stored before the tests below, so the rate that closing reports moves on even when no
    // interest is posted.
    if (mora && o_.dev_mora == 'M') rate = tax_mora_ = end <= Date::from_ymd(2003, 1, 11) ? 0.5 : 1.0;
    // The start date is compared with the period's end alone; a period that passes is charged for
    // all its contador_ days. Leaving here also skips the capitalisation below, so pending
    // interest then waits for a later multiple.
    if (!(rate > 0.0) || !due || end > data2_ || !(start < end)) return;
    const double f = factor(rate, contador_, diasm_);
    // Worked on base_, not on the current balance: compensatory interest just credited does not
    // raise the moratory interest of the same period.
    const double amount = R(R(base_ * f) - base_);
    double& sum = mora ? l_.soma_mora : l_.soma_comp;
    double& pend = mora ? l_.mora_p : l_.comp_p;
    sum = R(sum + amount);
    Row r{.kind = RowKind::Interest, .percent = round_to((f - 1.0) * 100.0, 6), .amount = amount, .mora = mora};
    if (o_.credjuro == 'S') {
        l_.saldo = R(l_.saldo + amount);
        r.balance = l_.saldo;
    } else {
        pend = R(pend + amount);
        r.balance = pend;
        r.pending = true;
    }
    row(r);
    // `counted` is true just when periodo is above 1, so testing it first keeps the remainder from
    // dividing by zero. With periodo 3, the third, sixth and ninth counted ends capitalise.
    if (counted && cont_ % o_.periodo == 0) {
        l_.saldo = R(l_.saldo + pend);
        row(Row{.kind = RowKind::Capitalisation, .amount = pend, .balance = l_.saldo, .mora = mora});
        pend = 0.0;
    }
}

void Walker::close_period(const Event& e) {
    fin_ = Date::parse(e.date);
    lancto_ = e.value;
    const long long d = fin_.days_since(ini_);
    // A span outside 1 to 31 days becomes 0, which skips the correction and makes the interest
    // factor 1.
    contador_ = d > 0 && d <= 31 ? static_cast<int>(d) : 0;
    l_.mdt_vencto = e.date;
    // The period belongs to the month of its last full day: one from 1 March to 1 April counts 31
    // days of March, a whole month, although it ends in April.
    const Date before = fin_.plus_days(-1);
    month_ = Month::of(before);
    diasm_ = days_of_month(month_.month(), month_.year());
    const bool in_time = fin_ <= data2_;
    // The currency, the date row, the Selic rate and the correction.
    conversion(e);
    separator();
    row(Row{.kind = RowKind::Date, .date = e.date, .symbol = simbolo_,
            .name = series_name(c_, month_, data2_, months_), .days = contador_, .diasm = diasm_,
            .mes = platform::zero_pad(month_.month(), 2), .ano = std::to_string(month_.year())});
    if (o_.dev_mora == 'E' && in_time && contador_ > 0 && month_.year() > 1994) {
        const auto& s = months_.selic;
        const auto it = std::lower_bound(s.begin(), s.end(), month_,
                                         [](const SelicMonth& r, Month x) { return r.month < x; });
        // A stored rate of zero is read as 1.0. A month without a row keeps the rate of an earlier
        // period.
        if (it != s.end() && it->month == month_) taxa_ = it->var_selic != 0.0 ? it->var_selic : 1.0;
    }
    if (o_.corr == 'S' && in_time && contador_ > 0) correction();
    check();
    // Taken after the correction and before the interest, so interest runs on the corrected
    // balance.
    base_ = l_.saldo;
    // Only period ends on a day 01 count: the pending interest joins the balance every
    // `periodo` months from the start of the counting.
    bool counted = false;
    const Date capi = Date::parse(o_.ini_capi);
    if (o_.credjuro == 'N' && o_.periodo > 1 && capi < before && fin_.day() == 1 && in_time) {
        ++cont_;
        counted = true;
    }
    interest(false, fin_, counted);
    if (o_.dev_mora == 'E') {
        // The Selic rate replaces the moratory rate for this period. If none has been found yet,
        // 1.0 applies once the period ends later than 60 days before the mdd month; in the other
        // cases, a period ending before the mtd month gets 0.0 and so no interest.
        tax_mora_ = taxa_;
        const bool late = c_.mdd && fin_ > c_.mdd->first_day().plus_days(-60);
        if (taxa_ == 0.0 && late) tax_mora_ = 1.0;
        else if (c_.mtd && fin_ < c_.mtd->first_day()) tax_mora_ = 0.0;
    }
    interest(true, fin_, counted);
    ini_ = fin_;
}

void Walker::daily_fine(const Event& e) {
    if (o_.multa_deve != 'E' || !(o_.multa_perc > 0.0) || !(e.value > 0.0)) return;
    // The number of days at which 0.33 percent a day reaches the full fine: 10 / 0.33 is 30.3, so
    // 30. Rounding to eight places first keeps a quotient a hair under a whole number from losing
    // a day.
    l_.multa_int = static_cast<int>(std::floor(round_to(o_.multa_perc / 0.33, 8)));
    // An instalment due after the day of the print is not late at all.
    const long long d = std::max(0LL, c_.today.days_since(Date::parse(e.date)));
    // From that day on the full fine is due and there is nothing to deduct.
    if (d >= l_.multa_int) return;
    const double part = R(e.value * static_cast<double>(d) * 0.33 / 100.0);
    // Collects the part of the full fine not yet earned, which fine() takes off at the end. For
    // 1000.00 at 10 percent and 12 days: 100.00 - 39.60 adds 60.40.
    l_.deduzir = R(l_.deduzir + R(e.value * o_.multa_perc / 100.0) - part);
    l_.soma_esp = R(l_.soma_esp + e.value);
    l_.daily.push_back({e.date, e.value, static_cast<int>(d), round_to(static_cast<double>(d) * 0.33, 2), part});
}

void Walker::event_rows(const Event& e) {
    const Date d = Date::parse(e.date);
    const Date first = Date::parse(l_.first_event);
    if (e.value != 0.0) {
        // An entry after data2 gets no date row, but it is still listed and counted in soma1.
        if (d <= data2_) {
            simbolo_ = currency_symbol(d, simbolo_);
            separator();
            row(Row{.kind = RowKind::EntryDate, .date = e.date, .symbol = simbolo_});
        }
        row(Row{.kind = e.value > 0.0 ? RowKind::Credit : RowKind::Debit, .text = e.hist, .amount = e.value,
                .balance = l_.saldo, .fls = e.fls});
        l_.soma1 = R(l_.soma1 + e.value);
        return;
    }
    // Events without a value show up just as start marks of interest, and the In.Jrs ones only
    // when that start lies after the first event. Other zero events, such as reforms, add no row
    // here.
    const bool marker = (e.hist == "In.Jrs.Mora" && Date::parse(o_.ini_mora) > first) || e.hist == "In.Mora 1,0%" ||
                        (e.hist == "In.Jrs.Comp" && Date::parse(o_.ini_comp) > first);
    if (!marker) return;
    separator();
    row(Row{.kind = RowKind::Marker, .date = e.date, .text = e.hist});
}

Ledger Walker::run(const std::vector<Event>& events) {
    // Without events the closing blocks are still written, so the ledger still ends in a total.
    if (events.empty()) {
        l_.mini_conv = c_.today;
        closing();
        return l_;
    }
    l_.first_event = events.front().date;
    const Date first = Date::parse(l_.first_event);
    l_.mini_conv = first < c_.today && !first.empty() ? first : c_.today;
    simbolo_ = currency_symbol(first, "  R$");
    // Must precede the loop, because correction() reads the answer in l_.deflacao.
    negativa(first);
    Date prev = first;
    ini_ = first;
    for (const Event& e : events) {
        const Date d = Date::parse(e.date);
        // The period is closed before the new value joins the balance, so an entry earns no
        // correction or interest for days before its own date. Events on the same date share one
        // close.
        if (d != prev) close_period(e);
        prev = ini_ = d;
        l_.saldo = R(l_.saldo + e.value);
        daily_fine(e);
        event_rows(e);
        check();
    }
    closing();
    return l_;
}

void Walker::closing() {
    l_.tax_mora = tax_mora_;
    l_.soma = 0.0;
    // With interest kept apart, the pending sums join the total here through `soma`; the balance
    // itself stays as it was. fine() and fees() then build on that `soma`.
    if (o_.credjuro == 'N') {
        separator();
        const double with_comp = R(l_.saldo + l_.comp_p);
        row(Row{.kind = RowKind::Capitalisation, .amount = l_.comp_p, .balance = with_comp, .mora = false});
        l_.soma = R(with_comp + l_.mora_p);
        row(Row{.kind = RowKind::Capitalisation, .amount = l_.mora_p, .balance = l_.soma, .mora = true});
        row(Row{.kind = RowKind::Subtotal, .text = "SUB-TOTAL", .symbol = simbolo_, .balance = l_.soma});
        check();
    }
    fine();
    fees();
    separator();
    // In the 'N' mode `soma` already contains the fine and the fees; otherwise they are added to
    // the balance here. Hence fine() and fees() must have run.
    const double total = o_.credjuro == 'N' ? l_.soma : R(l_.saldo + l_.vlr_multa + l_.vlr_hono);
    row(Row{.kind = RowKind::Subtotal, .text = "TOTAL", .symbol = simbolo_, .balance = total});
    separator();
    l_.soma = total;
    check();
}

void Walker::fine() {
    if (!((o_.multa_deve == 'S' || o_.multa_deve == 'E') && o_.multa_perc > 0.0)) return;
    const bool n = o_.credjuro == 'N';
    separator();
    row(Row{.kind = RowKind::Subtotal, .text = "SUB-TOTAL", .symbol = simbolo_, .balance = n ? l_.soma : l_.saldo});
    separator();
    row(Row{.kind = RowKind::EntryDate, .date = l_.mdt_vencto, .symbol = simbolo_});
    // The daily fine is worked on the principal alone, whatever mulacum says.
    const char base = o_.multa_deve == 'E' ? 'P' : o_.mulacum;
    double b = l_.soma1;
    // 'S' takes principal, correction and interest, 'C' principal and correction. When interest is
    // credited, the balance already holds all of them, so 'C' takes the interest back out.
    if (base == 'S') b = n ? R(l_.soma1 + l_.soma_corr + l_.soma_comp + l_.soma_mora) : l_.saldo;
    if (base == 'C') b = n ? R(l_.soma1 + l_.soma_corr) : R(l_.saldo - (l_.soma_comp + l_.soma_mora));
    double fine = R(R(b * (1.0 + o_.multa_perc / 100.0)) - b);
    if (o_.multa_deve == 'E') fine = R(fine - l_.deduzir);
    // With 'S' in the 'N' mode the new total is built from the base itself, otherwise from the
    // running total or the balance.
    double shown = n ? (base == 'S' ? R(b + fine) : R(l_.soma + fine)) : R(l_.saldo + fine);
    row(Row{.kind = RowKind::Base, .text = "Vlr Base p/Multa", .balance = b});
    row(Row{.kind = RowKind::Charge, .text = "Multa Moratoria", .percent = o_.multa_perc, .amount = fine,
            .balance = shown, .reduced = o_.multa_deve == 'E'});
    l_.vlr_multa = fine;
    l_.soma = shown;
    l_.fine_written = true;
    check();
}

void Walker::fees() {
    if (!(o_.hon_deve == 'S' && o_.hon_perc > 0.0)) return;
    const bool n = o_.credjuro == 'N';
    separator();
    row(Row{.kind = RowKind::Subtotal, .text = "SUB-TOTAL", .symbol = simbolo_,
            .balance = n ? l_.soma : R(l_.saldo + l_.vlr_multa)});
    separator();
    row(Row{.kind = RowKind::EntryDate, .date = l_.mdt_vencto, .symbol = simbolo_});
    double b = l_.soma1;
    // Here 'S' also takes in the fine, so fees() has to follow fine(); 'C' below leaves it out.
    if (o_.honacum == 'S')
        b = n ? R(l_.soma1 + l_.soma_corr + l_.soma_comp + l_.soma_mora + l_.vlr_multa) : R(l_.saldo + l_.vlr_multa);
    if (o_.honacum == 'C') b = n ? R(l_.soma1 + l_.soma_corr) : R(l_.saldo - (l_.soma_comp + l_.soma_mora));
    const double fees = R(R(b * (1.0 + o_.hon_perc / 100.0)) - b);
    // The 'S' base already includes the fine, so it is not added again in the 'N' mode.
    const double shown =
        n ? (o_.honacum == 'S' ? R(b + fees) : R(l_.soma + fees)) : R(l_.saldo + l_.vlr_multa + fees);
    row(Row{.kind = RowKind::Base, .text = "Vlr Base p/Hon.", .balance = b});
    row(Row{.kind = RowKind::Charge, .text = "Honorarios", .percent = o_.hon_perc, .amount = fees, .balance = shown});
    l_.vlr_hono = fees;
    l_.soma = shown;
    l_.fees_written = true;
    check();
}

}  // namespace

double Ledger::total() const { return soma; }

// The events must arrive in date order; nothing here sorts them, whereas ledger() below does so
// first.
Ledger walk(const Options& o, const Context& c, const std::vector<Event>& events, const IndexMonths& months,
            const Questions& ask) {
    return Walker(o, c, months, ask).run(events);
}

Ledger ledger(const Options& o, const Context& c, const std::vector<Record>& records, const IndexMonths& months,
              const Questions& ask) {
    return walk(o, c, in_date_order(build_events(o, records)), months, ask);
}

}  // namespace trq::account
