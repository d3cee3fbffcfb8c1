/*
 * Builds the rows that the worksheet reports share, writing them to the printer at the row held in
 * MLINHA. A row is put together by several writes at growing columns and then ended, which moves
 * MLINHA on; text that carries its own "\par" has to advance it separately. The header reader
 * comes first, because the identification and fine rows take their values from the public
 * variables it fills. Labels and typed text are escaped for RTF on the way, except where they are
 * kept escaped.
 */
#include "reports/summaries_detail.h"

#include <cmath>

#include "platform/os/printer_route.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "reports/summaries.h"
#include "reports/worksheet_header.h"
#include "shared/dialogs.h"
#include "shared/text_conv.h"
#include "shared/work_tables.h"

namespace trq::reports::summaries {

using platform::equals_lit;

void at(Program& p, int col, std::string_view text) { p.env.printer.put(p.pub.MLINHA, col, text); }

// Writes the paragraph end on the current row before advancing, so it has to be the last write of
// that row.
void end_row(Program& p, int col) {
    at(p, col, R"(\par)");
    ++p.pub.MLINHA;
}

void row(Program& p, std::string_view text, int par_col) {
    at(p, 0, text);
    end_row(p, par_col);
}

// Room for twelve digits before the decimal point, 18 characters in all with the separators.
std::string amount(double x) { return platform::picture_text(x, "999,999,999,999.99"); }
std::string rate(double x) { return platform::picture_text(x, "99.9999%"); }
std::string percent(double x) { return platform::picture_text(x, "999.99%"); }

void amount_row(Program& p, std::string_view label, std::string_view sym, double value, int value_col,
                int par_col) {
    at(p, 30, std::string(label) + std::string(sym));
    at(p, value_col, amount(value));
    end_row(p, par_col);
}

// The width is measured after trimming and escaping: "R$" becomes two blanks and "R$", while a
// symbol of four bytes or more stays as it is.
std::string symbol(std::string_view stored) {
    std::string s = rtf_text(platform::trim(stored));
    if (s.size() < 4) s.insert(0, 4 - s.size(), ' ');
    return s;
}

// MM1 and MM2 are overwritten by each call, so after identification_rows they hold the text of
// MAUTOS. The result is returned as a copy, which a later call does not change.
std::string typed(Program& p, std::string_view text) {
    p.pub.MM1 = platform::rtrim(text);
    p.pub.MM2 = rtf_text(p.pub.MM1);
    return p.pub.MM2;
}

namespace {
// A label of the settings, without blanks around it.
std::string label(std::string_view text) { return rtf_text(platform::trim(text)); }
}  // namespace

// Leaves `pagto` out, as its name says five amounts.
double Totals::five() const { return platform::round_to(corr + comp + mora + multa + hono, 2); }

// Fills the public header variables and returns the stored totals apart from them. The symbol is
// set after read_header_fields, so the padded form is the one that remains.
Totals read_header(Program& p, const platform::Table& ger) {
    auto& v = p.pub;
    const auto text = [&](std::string_view f) { return ger.get_text(f); };
    v.MPLANILHA = text(fld::PLANILHA);
    read_header_fields(v, ger);
    v.MSIMB_PG = symbol(text(fld::SIMB_PG));
    return Totals{ger.get_number(fld::TOT_CORR),  ger.get_number(fld::TOT_COMP), ger.get_number(fld::TOT_MORA),
                  ger.get_number(fld::TOT_MULTA), ger.get_number(fld::TOT_HONO), ger.get_number(fld::TOT_PAGTO)};
}

bool on_record(const platform::Table& t) { return !t.eof() && !t.deleted(); }

void date_row(Program& p, std::string_view sheet) {
    // Whole seconds since midnight: 45296.7 becomes 45296, and the divisions give 12, 34 and 56,
    // printed as 12:34:56.
    const auto s = static_cast<long long>(std::floor(p.env.clock.seconds_of_day()));
    const std::string time = platform::zero_pad(s / 3600, 2) + ":" + platform::zero_pad(s / 60 % 60, 2) + ":" +
                             platform::zero_pad(s % 60, 2);
    at(p, 0, R"(Data da Impress\'e3o:  )" + p.env.clock.today().text());
    at(p, 35, "Hora:");
    at(p, 42, time);
    at(p, 63, "Folha:");
    at(p, 69, sheet);
    end_row(p, 74);
    row(p, kRule69);
}

void user_rows(Program& p) {
    const auto& v = p.pub;
    // Both labels are kept with their accents already escaped.
    at(p, 0, R"(\b0\i )" + platform::trim(v.DEN_ASS) + R"(: \b\i0 )" + v.ASSINANTE + R"(\par)");
    // The text above already ends in "\par", so the row is advanced here without end_row, which
    // would add a second one.
    ++p.pub.MLINHA;
    at(p, 0, R"(\pard\cf0\b0\f0\fs16\par)");
    ++p.pub.MLINHA;
    at(p, 0, R"(\pard\li1136\cf1\b\i0\f4\fs16)");
    ++p.pub.MLINHA;
}

void identification_rows(Program& p, std::string_view planilha) {
    auto& v = p.pub;
    end_row(p);
    row(p, "Planilha: " + rtf_text(planilha));
    row(p, label(v.VARIA[2]) + ": " + typed(p, v.MAUTOR));
    row(p, label(v.VARIA[3]) + ": " + typed(p, v.MREU));
    std::string venue = label(v.VARIA[4]) + ": " + typed(p, v.MCOMARCA) + " ";
    venue += label(v.VARIA[5]) + ": " + typed(p, v.MVARA) + " ";
    venue += label(v.VARIA[6]) + ": " + typed(p, v.MAUTOS);
    row(p, venue);
    end_row(p);
    // MESIPC receives the purge months only for an index name that carries the marks; for other
    // names it keeps its earlier value.
    row(p, summary_index_line(v.MINDICE, &v.MESIPC));
}

void fine_row(Program& p) {
    const auto& v = p.pub;
    at(p, 0, R"(Multa  morat\'f3ria:)");
    // The mark refers to the line daily_fine_note writes under the totals, so both must test the
    // same letter.
    if (equals_lit(v.MMULTA_DEVE, "E")) at(p, 22, "(*)");
    else if (equals_lit(v.MMULTA_DEVE, "S")) at(p, 22, percent(v.MMULTA_PERC));
    else at(p, 22, kNoRate);
    end_row(p, 83);
}

void daily_fine_note(Program& p) {
    const auto& v = p.pub;
    if (!equals_lit(v.MMULTA_DEVE, "E")) return;
    // For the daily fine MMULTA_PERC is the ceiling, not the rate: 10 prints as a maximum of
    // 10.00%.
    row(p, R"((*) 0,33% ao dia (m\'e1ximo )" + platform::picture_text(v.MMULTA_PERC, "99.99") +
               R"(%) atualizada at\'e9 )" + rtf_text(v.MDATA));
}

// The notice must already be in code page 850, as it goes to TEXTO unconverted. SAI2 is set before
// the notice is shown.
void nothing_to_print(Program& p, std::string_view cp850_notice) {
    p.pub.SAI2 = "S";
    p.pub.TEXTO = std::string(cp850_notice);
    AVISO(p);
}

}  // namespace trq::reports::summaries
