// What the two halves of the summary print share: a worksheet record as both passes read
// it, its sub-total, and the writing of lines at the next printer row.
#pragma once

#include <string>
#include <string_view>

#include "platform/dbf/table.h"
#include "shared/program.h"
#include "shared/report_file.h"

namespace trq::summary {

/// The fields of a PLAN_ESP record the summary print uses.
struct RecordRow {
    std::string planilha;
    double fls = 0.0;
    std::string historico, dt_vencto, simb_vc, simb_pg, ini_comp, ini_mora;
    double vlr_vencto = 0.0, coef_vc = 0.0, coef_pg = 0.0, vlr_corr = 0.0;
    double meses_comp = 0.0, jrs_comp = 0.0, vlr_comp = 0.0;
    double meses_mora = 0.0, jrs_mora = 0.0, vlr_mora = 0.0;
    double vlr_multa = 0.0, vlr_hono = 0.0;
};
[[nodiscard]] RecordRow read_row(const platform::Table& t);

/// The corrected value plus each charge the worksheet has (charge option not "N").
[[nodiscard]] double sub_total(const Publics& v, const RecordRow& r);

/// Seeks the first record of worksheet `MPLANILHA` in work area 2, order 1 (selected).
bool seek_records(Program& p);
/// True while the current record belongs to worksheet `MPLANILHA`.
[[nodiscard]] bool in_worksheet(const Program& p, const platform::Table& t);

/// A table text kept to its byte count in the report: letters outside Windows-1252's
/// plain range become '?' and RTF's own characters '\', '{', '}' become '/', '(', ')',
/// so a column never pushes the next one.
[[nodiscard]] std::string plain_text(std::string_view cp850);

/// A text at column 0 of the next printer row (`MLINHA` + 1).
void next_line(Program& p, std::string_view text);

/// `LARG` hyphens.
[[nodiscard]] std::string rule(const Publics& v);
/// The rules and the heading line at the top of the table, on every page.
void heading_block(Program& p);
/// The rule that closes a page, "\page" and the heading block; `CONT2` := 3.
void page_break(Program& p);

/// The second half of the print, from the report head to the closing; the prolog and
/// the font line are written. False when the print was abandoned (`SAI2` "S").
bool write_body(Program& p, ReportWriter& w);

}  // namespace trq::summary
