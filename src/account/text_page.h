// The page state of the report text: the printer row, the lines on the page, the page
// number, and the number forms of the ledger's columns.
#pragma once

#include <string>
#include <string_view>

#include "account/ledger_text.h"

namespace trq::account::detail {

inline constexpr std::string_view kColumnTitles =
    "Dt.Evento      (**)    Ind.Mens.    Moeda     Lancto             Saldo\\par";

std::string amount(double x);        // 18 wide
std::string long_amount(double x);   // 22 wide
std::string period_percent(double x);
std::string monthly_percent(double x);
std::string charge_percent(double x);
std::string statement_percent(double x);
std::string dashes();                // 70 "-"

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

    /// A text at a column of the next row; the row counts on the page.
    void line(long col, std::string_view text) { put(++row, col, text), ++cont20; }
    /// More texts on the row just written.
    void at(long col, std::string_view text) { put(row, col, text); }
    void par(long col = 80) { put(row, col, "\\par"); }
    void separator() { line(0, dashes()), par(); }
    /// The page line: date, time and page number.
    void page_line();
    /// The page check: a break with the continuation heading, with or without the column
    /// titles, when the next period may not fit; `force` breaks anyway.
    void check(bool titles, bool force = false);
};

void heading(Page& pg);
void closing_notes(Page& pg);

}  // namespace trq::account::detail
