/*
 * Turns records of the index tables and worksheets into the positioned text of a report, and holds
 * the state that must survive from one month to the next. Lines go out through the printer at row
 * `MLINHA`, which is raised before a write and so names the last row used. Most table helpers work
 * on the selected work area and its current record, so `series_area` and a seek come first. For
 * each month `month_line` loads the index and variation, takes the correction factor or the
 * running Selic factor and builds the line. `table_index_column` fixes the column width
 * beforehand, so that all rows and headings agree.
 */
#include "indices/ui/table_print_detail.h"

#include <algorithm>
#include <cmath>

#include "indices/series_labels.h"
#include "indices/ui/browse_detail.h"
#include "indices/ui/index_routines.h"
#include "indices/ui/table_print.h"
#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"
#include "shared/text_conv.h"
#include "shared/work_tables.h"

namespace trq::indices::detail {

void print_line(Program& p, std::string_view text) {
    ++p.pub.MLINHA;
    p.env.printer.put(p.pub.MLINHA, 0, text);
}

// Leaves `MLINHA` alone, so the pieces share one row and a caller can add to a row already begun.
void print_here(Program& p, const ReportLine& line) {
    for (const auto& piece : line.pieces()) p.env.printer.put(p.pub.MLINHA, piece.col, piece.text);
}

void print_line(Program& p, const ReportLine& line) {
    ++p.pub.MLINHA;
    print_here(p, line);
}

char index_code(const Publics& pub) { return pub.MINDC.empty() ? '0' : pub.MINDC.front(); }

// Changes the selected area for the code that follows: `DEF_VAR`, `POS_IND` and `SelicFactor` all
// read `p.db.current()`. Order 1 is what lets a "yyyymm" key be sought and the months be read in
// sequence. An unknown code falls to `TABELAS`.
platform::Table& series_area(Program& p, char code) {
    const CatalogEntry* e = catalog_by_code(code);
    p.db.select(e && e->exclusive ? area::EXCL : area::TABELAS);
    platform::Table& t = p.db.current();
    t.set_order(1);
    return t;
}

// A zero can mean a stored zero, a missing field or the end of the table; a caller that must tell
// them apart has to test for itself.
double number_of(const platform::Table& t, std::string_view field) {
    if (field.empty() || t.eof()) return 0.0;
    const auto id = t.find_field(field);
    return id ? t.get_number(*id) : 0.0;
}

std::optional<Month> record_month(const platform::Table& t) {
    if (t.eof()) return std::nullopt;
    return Month::parse_yyyymm(t.get_text(fld::ANO_C) + t.get_text(fld::MES_C));
}

// Drops the four characters "IND_" and keeps the number, so "IND_02" leads to "DES_02". An index
// column name shorter than four characters would make `substr` throw.
std::string exclusive_name(const platform::Table& t, const CatalogEntry& e) {
    // IND_0n sits beside DES_0n.
    const std::string field = "DES_" + std::string(e.index_column.substr(4));
    const auto id = t.find_field(field);
    return id && !t.eof() ? t.get_text(*id) : std::string();
}

void set_month(std::string& mm, std::string& yyyy, Month m) {
    mm = platform::zero_pad(m.month(), 2);
    yyyy = platform::zero_pad(m.year(), 4);
}

std::optional<Month> month_of(std::string_view mm, std::string_view yyyy) {
    return Month::parse_yyyymm(std::string(yyyy) + std::string(mm));
}

std::string today_text(const Program& p) { return p.env.clock.today().text(); }

// The fraction is cut, not rounded: 3725.9 seconds become 3725 and print as "01:02:05".
std::string time_text(const Program& p) {
    const auto s = static_cast<long long>(std::floor(p.env.clock.seconds_of_day()));
    return platform::zero_pad(s / 3600, 2) + ":" + platform::zero_pad(s / 60 % 60, 2) + ":" +
           platform::zero_pad(s % 60, 2);
}

// Scans with order 1 and then restores the order and record it found, so a print that is walking
// the worksheet keeps its place.
std::optional<WorksheetMonths> worksheet_months(Program& p) {
    platform::Table& t = p.db.area(area::PLAN1);
    const std::size_t order = t.order();
    const std::uint32_t recno = t.recno();
    t.set_order(1);
    const std::string key = worksheet_key(p.pub.MPLANILHA);
    std::optional<platform::Date> first, last;
    // The records of one worksheet stand together under the key prefix, so the first key without
    // it ends the scan.
    for (bool found = t.seek(key); found && !t.eof() && key_DADOS2(t).starts_with(key); t.skip(1)) {
        const auto due = platform::Date::parse(t.get_text(fld::DT_VENCTO));
        const auto updated = platform::Date::parse(t.get_text(fld::DT_ATUALIZ));
        if (!due.empty() && (!first || due < *first)) first = due;
        if (!updated.empty() && (!last || updated > *last)) last = updated;
    }
    t.set_order(order);
    t.go_to(recno);
    // Records without any due date also give nothing; a missing update date only makes the last
    // month equal to the first.
    if (!first) return std::nullopt;
    const Month from = Month::of(*first);
    return WorksheetMonths{from, last ? Month::of(*last) : from, *first};
}

// Moves the current record of the selected table when the factor is in force, so the caller must
// seek its first month again afterwards.
SelicFactor::SelicFactor(Program& p, char code, Month first, Month final_month) {
    active_ = code == 'D' && platform::equals_lit(p.pub.TX_SELIC, "S") && final_month > Month(1995, 12);
    if (!active_) return;
    platform::Table& t = p.db.current();
    const Month from = std::max(first, Month(1996, 1));
    t.seek(from.yyyymm(), true);
    for (; !t.eof(); t.skip(1)) {
        const auto m = record_month(t);
        // The final month itself is left out: from 11/1995 to 03/1996 the sum takes 01/1996 and
        // 02/1996.
        if (!m || *m >= final_month) break;
        sum_ = platform::round_to(sum_ + number_of(t, "VAR_J_FED"), 4);
    }
    initial_ = 1.0 + sum_ / 100.0;
}

std::optional<double> SelicFactor::next(Month m, double variation_before) {
    if (!active_ || m < Month(1996, 1)) return std::nullopt;
    // The first month from 01/1996 subtracts nothing, since the variation handed in belongs to a
    // month that the sum never included.
    if (started_) sum_ = platform::round_to(sum_ - variation_before, 4);
    started_ = true;
    return 1.0 + sum_ / 100.0;
}

// Looks for the largest absolute index before any row is printed, because one width must serve the
// whole table.
IndexColumn table_index_column(Program& p, char code, BodyLayout layout, Month last) {
    platform::Table& t = p.db.current();
    const CatalogEntry* e = catalog_by_code(code);
    const std::uint32_t recno = t.recno();
    double largest = 0.0;
    for (; e && !t.eof(); t.skip(1)) {
        const auto m = record_month(t);
        if (!m || *m > last) break;
        largest = std::max(largest, std::fabs(number_of(t, e->index_column)));
    }
    // The scan ends past the last month; without this the caller would print from there.
    t.go_to(recno);
    const IndexColumn column = index_column(code, layout, largest);
    p.pub.index_shift = column.shift;
    return column;
}

// `DEF_VAR` must run first, since the factor and the line read `MIND` and `MVAR` from the public
// variables.
ReportLine month_line(Program& p, char code, BodyLayout layout, const IndexColumn& column, CurrencyBounds currency,
                      SelicFactor& selic, double& variation_before, bool with_label) {
    DEF_VAR(p);
    const platform::Table& t = p.db.current();
    const Month m = record_month(t).value_or(Month());
    const CatalogEntry* e = catalog_by_code(code);
    std::string label;
    if (with_label) {
        const std::string name = e && e->exclusive ? exclusive_name(t, *e) : std::string();
        label = printed_series_label(code, m, index_options(p.pub), name);
    }
    std::optional<double> factor = correction_factor(p.pub.MINDF, p.pub.MIND);
    if (factor) {
        if (auto s = selic.next(m, variation_before)) factor = s;
    }
    // Only after `next`, which needs the variation of the month before and not this one.
    variation_before = p.pub.MVAR;
    return body_line({code, m, p.pub.MIND, p.pub.MVAR, factor, std::move(label), layout, currency, column});
}

// The mixed series are recognised by the exact texts that `POS_IND` assigns, so a change there
// must be made here too. A name holding a backslash passes unchanged, which keeps a second call
// from escaping it twice.
std::string printed_name(std::string_view name) {
    using platform::equals_lit;
    if (equals_lit(name, "OTN/BTN/IPCr/+media IGP/INPC")) return R"(OTN/BTN/IPCr/+m\'e9dia IGP/INPC)";
    if (equals_lit(name, "OTN/BTN/IPCr/media IGP/INPC (*IPC)")) return R"(OTN/BTN/IPCr/m\'e9dia IGP/INPC (*IPC))";
    if (equals_lit(name, "MED-IGP/INPC")) return R"(ORTN/OTN/IPC/INPC/IPCr/m\'e9dia IGP/INPC)";
    if (equals_lit(name, "PREVIDENC.  ")) return R"(PREVIDENCI\'c1RIO)";
    if (name.find('\\') != std::string_view::npos) return std::string(name);   // already in RTF
    // The accents as escapes; the trailing blanks of a fixed-width name stay.
    const std::string trimmed = platform::rtrim(name);
    return rtf_text(trimmed) + std::string(name.substr(trimmed.size()));
}

std::string report_text(std::string_view cp850) { return rtf_text(cp850); }

// Takes UTF-8 and converts it itself; text already in CP850 must not be passed.
void message_row(Program& p, std::string_view utf8) {
    p.pub.MENS = platform::cp850(utf8);
    MENSAGEM(p);
}

bool escape_typed(Program& p) { return p.con.inkey(0.0).key == platform::Key::Esc; }

}  // namespace trq::indices::detail
