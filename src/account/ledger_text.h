// The text of the current-account report: the heading with the conditions of the print,
// one line per row of the ledger at its columns, the page breaks with their continuation
// headings, the footnotes, the summary, the purge notes and the statement of the daily
// fine; and the run log that records the options of the print.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "account/ledger.h"
#include "shared/publics.h"

namespace trq::account {

/// Where the text goes: a text at a printer row and column.
using Put = std::function<void(long row, long col, std::string_view text)>;

/// What the heading and the notes read besides the options and the ledger (public
/// variables of the settings and of the worksheet header, the time of the print).
struct TextSetup {
    const Publics& v;        // MAUTOR, MREU, MCOMARCA, MVARA, MAUTOS, MPLANILHA, MINDICE, VARIA,
                             // DEN_REU, DEN_ASS, ASSINANTE, LI_NHAS, OP41, MINDC, the purge flags
    std::string today;       // dd.mm.yyyy
    std::string time;        // hh:mm:ss
};

/// Writes the report body from the row after `row` (the prolog's last row) on: the title,
/// the heading, the ledger's rows, the closing notes and summary; `row` is left at the last
/// row written (the caller closes the file on the next).
void write_ledger_text(const Put& put, long& row, const TextSetup& s, const Options& o, const Ledger& l);

/// Lines one closing period may add (`CONT5`): 2, 2 more with correction, 1 with moratory
/// and 1 with compensatory interest.
[[nodiscard]] int period_lines(const Options& o);

/// Lines per page: 76 on A4 (`LI_NHAS` "74"), else 71.
[[nodiscard]] int page_limit(std::string_view li_nhas);

/// The 71 bytes of the run log of a print.
[[nodiscard]] std::string run_log(const Options& o, const Ledger& l);

/// "temp\C0012-24.LOG" for worksheet "0012-24".
[[nodiscard]] std::string run_log_name(std::string_view planilha);

}  // namespace trq::account
