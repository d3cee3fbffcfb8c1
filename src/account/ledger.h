// The current-account ledger as a calculation: the options of one print, the worksheet's
// records and the months of its index in; the dated event list, the rows of the ledger
// and its sums out. Nothing here touches a table, the screen or a public variable; the
// two questions the walk may ask go through a callback.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/date.h"

namespace trq::account {

using platform::Date;
using platform::Month;

/// The options of one print, as the dialog leaves them. Flags are one letter, dates
/// `dd.mm.yyyy` texts (the run log keeps them as typed).
struct Options {
    char corr = 'S';              // MCORR: monetary correction
    char dev_comp = 'N';          // compensatory interest "S"/"N"
    double tax_comp = 0.0;        // percent a month
    char esp_comp = 'S';          // "S" simple, "C" compound (kept for the run log)
    std::string ini_comp{};         // first day of compensatory interest
    char dev_mora = 'N';          // "S" own rate, "N", "E" Selic, "M" mixed
    double tax_mora = 0.0;
    char esp_mora = 'S';
    std::string ini_mora{};
    char credjuro = 'S';          // "S": interest joins the balance each period
    int periodo = 1;              // 1, 3, 6 or 12 (with credjuro "N")
    std::string ini_capi{};         // day 01 the periods are counted from
    char multa_deve = 'N';        // "S", "N", "E" (0,33 % a day up to the percent)
    double multa_perc = 0.0;
    char mulacum = 'P';           // fine base: "S" balance, "C" corrected principal, "P" principal
    char hon_deve = 'N';
    double hon_perc = 0.0;
    char honacum = 'S';
    std::string data2{};            // update date, not after today

    [[nodiscard]] bool comp_due() const { return dev_comp == 'S'; }
    [[nodiscard]] bool mora_due() const { return dev_mora == 'S' || dev_mora == 'M' || dev_mora == 'E'; }
};

/// What the walk needs besides the options: the index code, the flags that name the
/// months of the mixed index, the Selic coverage and the day of the print.
struct Context {
    char code = '1';
    bool exp2_0687 = false, exp2_0289 = false, exp2_0390 = false, exp2_0490 = false, exp2_0590 = false,
         exp2_0291 = false;
    bool trxinpc = false;
    std::optional<Month> mtd, mdd;   // first and last month of code D (Selic)
    Date today;
};

/// One record of the worksheet (texts CP850).
struct Record {
    int fls = 0;
    std::string dt_vencto{};
    std::string historico{};
    double vlr_vencto = 0.0;
};

/// One month of the index: the variation of the code's column (percent), the Selic
/// variation of the official table and, for the exclusive tables, the series' name.
struct IndexMonth {
    Month month{};
    double variation = 0.0;
    std::string name{};
};
struct SelicMonth {
    Month month{};
    double var_selic = 0.0;
};

/// The months the walk looks up, in month order: the correction months of the code
/// (official table, or the exclusive table of Q-T) and the official Selic months.
struct IndexMonths {
    std::vector<IndexMonth> correction;
    std::vector<SelicMonth> selic;
};

/// One event of the list, as the event table holds it.
struct Event {
    std::string date{};   // dd.mm.yyyy
    std::string hist{};   // at most 15 bytes
    double value = 0.0;
    int fls = 0;
};

/// The events of one print in the order they are appended (reforms, month starts and the
/// update date, the interest starts, the rate change, the records in due-date order).
/// `records` must be in due-date order.
[[nodiscard]] std::vector<Event> build_events(const Options& o, const std::vector<Record>& records);

/// The same events in date order, events of one date in the order they were appended
/// (as the table's date order reads them).
[[nodiscard]] std::vector<Event> in_date_order(std::vector<Event> events);

/// The two questions the walk may ask. Negative: " Computar a Inflação Negativa (S/N) ? "
/// (true for Sim or Esc). Repeat: the month `m` has no variation; true (Sim or Esc)
/// repeats `last`, the last recent non-zero variation.
struct Questions {
    std::function<bool()> negative = [] { return true; };
    std::function<bool(Month m, double last)> repeat = [](Month, double) { return true; };
};

enum class RowKind {
    Separator, Date, Conversion, Pending, ZeroCorrection, Correction, NegativeCorrection, Interest,
    Capitalisation, EntryDate, Credit, Debit, Marker, Subtotal, Base, Charge,
    CheckTitles,   // the page check with the column titles
    CheckPlain,    // the page check without them
};

/// One row of the ledger; which fields count depends on the kind.
struct Row {
    RowKind kind = RowKind::Separator;
    std::string date{};           // Date, EntryDate, Marker
    std::string text{};           // Conversion: text + HIST; Marker: HIST; Credit/Debit: HIST;
                                // Subtotal: "SUB-TOTAL"/"TOTAL"; Base/Charge: the label
    std::string symbol{};         // Date, EntryDate, Subtotal
    std::string name{};           // Date: the series name
    int days = 0, diasm = 0;    // Date
    std::string mes{}, ano{};       // Date
    double percent = 0.0;       // corrections and interest: the period percent; Charge: the percent
    double monthly = 0.0;       // corrections: the month's variation
    bool show_monthly = false;
    double amount = 0.0;        // correction, interest, capitalisation, entry value, charge
    double balance = 0.0;       // the balance (or the pending sum, or the amount shown)
    bool mora = false;          // interest rows: moratory (else compensatory)
    bool pending = false;       // Interest: the balance column holds the pending sum with its mark
    int fls = 0;                // Credit/Debit
    bool reduced = false;       // Charge: the daily fine's mark
};

/// One instalment of the daily fine that did not reach the cap.
struct DailyFine {
    std::string date{};
    double value = 0.0;
    int days = 0;
    double percent = 0.0;   // days x 0,33
    double fine = 0.0;
};

struct Ledger {
    std::vector<Row> rows;
    double saldo = 0.0;
    double soma1 = 0.0, soma_corr = 0.0, soma_comp = 0.0, soma_mora = 0.0;
    double comp_p = 0.0, mora_p = 0.0;
    double vlr_multa = 0.0, vlr_hono = 0.0, soma = 0.0;
    bool fine_written = false, fees_written = false;
    // Daily fine (kind "E").
    double deduzir = 0.0, soma_esp = 0.0;
    int multa_int = 0;
    std::vector<DailyFine> daily;
    char deflacao = ' ';        // "S" applied, "N" not, ' ' none met
    std::string rep_txt{};        // months repeated, "mm/yyyy" joined by " e "
    double tax_mora = 0.0;      // the moratory rate as the walk left it
    std::string first_event{};    // date of the first event
    std::string mdt_vencto{};     // last period end
    Date mini_conv;             // earlier of today and the first event's date
    /// TOTAL of the ledger.
    [[nodiscard]] double total() const;
};

/// The walk over events already in date order.
[[nodiscard]] Ledger walk(const Options& o, const Context& c, const std::vector<Event>& events,
                          const IndexMonths& months, const Questions& ask);

/// The whole calculation: the events built, put in date order and walked.
[[nodiscard]] Ledger ledger(const Options& o, const Context& c, const std::vector<Record>& records,
                            const IndexMonths& months, const Questions& ask);

/// The series name of month m for an index code (`ID_IND`); `data2` chooses the last name
/// of code G; `exclusive` names Q-T.
[[nodiscard]] std::string series_name(const Context& c, Month m, const Date& data2, const IndexMonths& months);

/// `SIMBOLO` in force on a date (`MOEDA23`); `current` when the date is before 01.11.1942.
[[nodiscard]] std::string currency_symbol(const Date& d, const std::string& current);

/// Days of a month as the walk counts them (February 29 when the year divides by 4).
[[nodiscard]] int days_of_month(int month, int year);

}  // namespace trq::account
