// The page state of the report text: the printer row, the lines on the page, the page
// number, and the number forms of the ledger's columns.
#pragma once

#include <string>
#include <string_view>

#include "account/ledger_text.h"

namespace trq::account::detail {

/// Money in groups of three with `places` integer places (12: 18 characters, 15: 22), or
/// as many more as `x` needs: a figure is never cut.
std::string amount(double x, int places = 12);
std::string period_percent(double x);
std::string monthly_percent(double x);
std::string charge_percent(double x);
std::string statement_percent(double x);

/// Where the figures of the rows and of the summary stand. Usually the rows' amount and
/// balance are 18 characters side by side at 34 and 52, the marks "J.C."/"J.M." at 72,
/// the rules 70 long, and the summary's 22 at 48, ending with the balance. A ledger with
/// a row figure that fills its 18 characters (a 12-digit amount would touch the balance)
/// gives every row 14 integer places, 21 characters (more when a figure needs them), with
/// a blank between the columns: the amount at 33, the balance at 55, the marks at 77, the
/// rules and the summary as far as the balance reaches. Its longest rows are then 81
/// characters, which the page's 8-point monospaced line still holds (82 at most on A4).
struct Columns {
    int places = 12;            // integer places of the rows' figures
    int summary_places = 15;    // of the summary's
    int amount = 34, balance = 52, mark = 72, par = 80, rule = 70, summary = 48;
};
[[nodiscard]] Columns ledger_columns(const Ledger& l);

/// The column titles over the amount and balance columns.
[[nodiscard]] std::string column_titles(const Columns& c);

struct Page {
    const Put& put;
    long& row;
    const TextSetup& s;
    const Options& o;
    const Ledger& l;
    int cont20 = 100;
    int cont5 = 2;
    int limite = 76;
    int folha = 0;
    bool breaks = false;
    Columns cols{};

    /// A text at a column of the next row; the row counts on the page.
    void line(long col, std::string_view text) { put(++row, col, text), ++cont20; }
    /// More texts on the row just written.
    void at(long col, std::string_view text) { put(row, col, text); }
    void par(long col) { put(row, col, "\\par"); }
    void par() { par(cols.par); }
    void separator() { line(0, std::string(static_cast<std::size_t>(cols.rule), '-')), par(); }
    /// The page line: date, time and page number.
    void page_line();
    /// The page check: a break with the continuation heading, with or without the column
    /// titles, when the next period may not fit; `force` breaks anyway.
    void check(bool titles, bool force = false);
};

void heading(Page& pg);
void closing_notes(Page& pg);

}  // namespace trq::account::detail
