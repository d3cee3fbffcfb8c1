/*
 * Answers questions about a month from one of two stores: rows held in memory, or a table open in
 * a work area. Both find an index code's column through the catalogue, then the month's row, and
 * read a number there. The memory source resolves its columns once, at construction; the work-area
 * source keeps field slots shared by all its instances and moves the table's record pointer as it
 * reads. A stored 0 counts as no coefficient, but as a valid accumulated Selic.
 */
#include "worksheet/index_source.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/dbf/field_slot.h"
#include "platform/dbf/tables.h"
#include "platform/text/number.h"
#include "shared/catalog.h"
#include "shared/work_tables.h"

namespace trq::worksheet {

using indices::Col;
using platform::FieldSlot;

namespace {

bool exclusive_code(char code) { return code >= 'Q' && code <= 'T'; }

std::string month_key(Month m) { return m.yyyymm(); }

// The slot of a catalogue entry's index column. The columns are found once per table
// opened (the recalculation asks two months of every record). Not program state: a field
// keeps its number while the table's layout_id stays the same.
FieldSlot& index_column_slot(const CatalogEntry& e) {
    // Indexed by catalogue position less one, so positions must run from 1 to kCatalogSize without
    // repeats.
    static std::array<FieldSlot, kCatalogSize> slots = [] {
        std::array<FieldSlot, kCatalogSize> by_position;
        for (const CatalogEntry& c : catalog()) by_position[static_cast<std::size_t>(c.position - 1)] = c.index_column;
        return by_position;
    }();
    return slots[static_cast<std::size_t>(e.position - 1)];
}

}  // namespace

// --- memory

MemoryIndexSource::MemoryIndexSource(const indices::IndexTable& rows) : rows_(rows) {
    // Left at zero, the array would send unknown codes to column number 0.
    column_.fill(kNone);
    for (const CatalogEntry& e : catalog()) {
        if (e.exclusive) continue;
        if (auto col = indices::column_named(e.index_column))
            column_[static_cast<unsigned char>(e.code)] = static_cast<std::uint8_t>(*col);
    }
}

std::optional<std::size_t> MemoryIndexSource::position(Month m) const {
    // Months usually follow each other without gaps: try the direct place first.
    if (rows_.empty()) return std::nullopt;
    const int k = m.since(rows_.front().month);
    // With rows from 01/2000 on, 03/2000 gives k = 2 and row 2 is tried; if a gap puts another
    // month there, the search below takes over. Months before the first row give a negative k, so
    // the range is tested before the row is read.
    if (k >= 0 && static_cast<std::size_t>(k) < rows_.size() && rows_[static_cast<std::size_t>(k)].month == m)
        return static_cast<std::size_t>(k);
    return indices::find_month(rows_, m);
}

std::optional<double> MemoryIndexSource::coefficient(char code, Month m) const {
    const auto c = static_cast<unsigned char>(code);
    // A code above 127 lies outside the array, so the size test must precede the lookup.
    if (c >= column_.size() || column_[c] == kNone) return std::nullopt;
    const auto at = position(m);
    if (!at) return std::nullopt;
    const double v = rows_[*at][static_cast<Col>(column_[c])];
    if (v == 0.0) return std::nullopt;
    return v;
}

double MemoryIndexSource::selic_sum(Month from, Month to) const {
    const auto at = position(from);
    if (!at) return 0.0;
    double s = 0.0;
    // From 03/2000 to 06/2000 this adds March, April and May; the rows must be in month order,
    // since the first one at or after `to` ends the sum.
    for (std::size_t k = *at; k < rows_.size() && rows_[k].month < to; ++k) s += rows_[k][Col::VAR_J_FED];
    return s;
}

std::optional<double> MemoryIndexSource::accumulated_selic(Month m) const {
    const auto at = position(m);
    if (!at) return std::nullopt;
    return rows_[*at][Col::SELIC];
}

// --- work areas

WorkAreaIndexSource::WorkAreaIndexSource(platform::Tables& db, int area) : db_(db), area_(area) {}

bool WorkAreaIndexSource::field_of(FieldSlot& slot, Month m, double& value) const {
    if (!db_.is_open(area_)) return false;
    platform::Table& t = db_.area(area_);
    const auto& f = slot.find(t);
    if (!f) return false;
    // Order 1 also makes the skips in selic_sum follow the months.
    if (t.order_count() > 0) t.set_order(1);
    return t.seek_number(month_key(m), *f, value);
}

std::optional<double> WorkAreaIndexSource::coefficient(char code, Month m) const {
    if (exclusive_code(code) != (area_ == area::EXCL)) return std::nullopt;
    const CatalogEntry* e = catalog_by_code(code);
    if (!e) return std::nullopt;
    double v = 0.0;
    if (!field_of(index_column_slot(*e), m, v) || v == 0.0) return std::nullopt;
    return v;
}

double WorkAreaIndexSource::selic_sum(Month from, Month to) const {
    static FieldSlot var_j_fed{"VAR_J_FED"};
    double first = 0.0;
    // `first` itself is not used: the seek serves to leave the record pointer on month `from`,
    // where the loop starts.
    if (area_ != area::TABELAS || !field_of(var_j_fed, from, first)) return 0.0;
    platform::Table& t = db_.area(area_);
    const platform::FieldId var = t.field("VAR_J_FED"), ano = t.field(fld::ANO_C), mes = t.field(fld::MES_C);
    const std::string end = month_key(to);
    double s = 0.0;
    // Year and month join into a text key such as 199912, which sorts before 200001.
    for (; !t.eof() && t.get_text(ano) + t.get_text(mes) < end; t.skip()) s += t.get_number(var);
    return s;
}

std::optional<double> WorkAreaIndexSource::accumulated_selic(Month m) const {
    if (area_ != area::TABELAS) return std::nullopt;
    static FieldSlot selic{"SELIC"};
    double v = 0.0;
    if (!field_of(selic, m, v)) return std::nullopt;
    return v;
}

}  // namespace trq::worksheet
