/*
 * Turns a DataSet into the finished index table. table_span fixes the months, build_table lays out
 * one row for each, and derive_month walks them front to back: it completes row k and seeds row
 * k+1, so the months must be handled in order. A cell of 0 stands for "no index", which is how
 * anchors and chains are kept apart. The rebuilds come last because they work on the derived rows.
 */
#include "tools/tabelas/builder.h"

#include <algorithm>
#include <optional>

#include "indices/chain.h"
#include "indices/composition.h"
#include "indices/rebuilds.h"
#include "indices/selic.h"

namespace trq::tabelas {

namespace {

using indices::Col;
using indices::IndexTable;
using indices::MonthRow;
using indices::Primary;
using indices::Reforms;

constexpr Reforms kReforms = Reforms::SinceCruzeiroNovo;

std::optional<double> at(const std::map<Month, double>& series, Month m) {
    auto it = series.find(m);
    if (it == series.end()) return std::nullopt;
    return it->second;
}

indices::PrimaryFigures figures_of(const DataSet& data, Month m) {
    indices::PrimaryFigures f;
    // A primary without a figure for m stays unset, so a missing month is not mistaken for a
    // variation of 0 %.
    for (std::size_t p = 0; p < indices::kPrimaryCount; ++p)
        if (auto v = at(data.figures[p], m)) f.set(static_cast<Primary>(p), *v);
    auto igp = f.get(Primary::IgpDi);
    auto inpc = f.get(Primary::Inpc);
    if (igp && inpc) f.set(Primary::Mean, indices::mean_variation(*igp, *inpc));
    return f;
}

[[noreturn]] void fail(const indices::ColumnLayout& col, Month m, std::string_view why) {
    throw DataError("ancoras.txt: " + std::string(col.name) + " " + m.mm_yyyy() + ": " + std::string(why));
}

// Places the anchors of a row (an anchor the chain already reaches is refused).
void place_anchors(const DataSet& data, MonthRow& row) {
    for (const Anchor& a : data.anchors) {
        if (a.month != row.month) continue;
        // Nonzero here means that the derivation from the month before has already filled the
        // cell; the anchor would silently replace a chained value.
        if (row[a.column] != 0.0) fail(indices::field(a.column), a.month, "a cadeia já chega a este mês");
        row.set(a.column, a.value);
    }
}

// A lone anchor of month m is not carried into m+1.
void drop_lone(const DataSet& data, indices::NextMonth& pair) {
    // The anchor's own month keeps its value and the next row goes back to 0, which also leaves
    // that cell free for a new anchor.
    for (const Anchor& a : data.anchors)
        if (a.lone && a.month == pair.month.month) pair.next.set(a.column, 0.0);
}

void check_anchor_months(const DataSet& data, const Span& span) {
    // An anchor outside the span would match no row and be dropped without a word.
    for (const Anchor& a : data.anchors)
        if (a.month < span.first || span.open < a.month)
            fail(indices::field(a.column), a.month, "mês fora da tabela");
}

// Row k+1 from row k, once the variations of k are composed.
void derive_month(IndexTable& rows, std::size_t k, const DataSet& data, const indices::IndexOptions& options) {
    MonthRow& row = rows[k];
    indices::Figures known = indices::compose_month(row, figures_of(data, row.month), options);
    // Must precede derive_next: the next row is built on the indices of this one, so an anchor
    // placed later would not be carried.
    place_anchors(data, row);
    known.fgts = known('1');
    const Month next = row.month.plus(1);
    indices::NextMonth pair = indices::derive_next(rows, k, known, at(data.wage, next), kReforms);
    drop_lone(data, pair);
    indices::store(rows, k, pair);
}

}  // namespace

indices::IndexOptions first_start_options() {
    indices::IndexOptions o;
    o.selic = indices::SelicMode::Compound;
    o.EXP_0687 = o.EXP_0189 = o.EXP_0490 = o.EXP_0590 = o.EXP_0291 = true;
    o.EXP2_0390 = o.EXP2_0490 = o.EXP2_0590 = o.EXP2_0291 = true;
    return o;
}

Month earliest_month() { return Month(1942, 11); }

Span table_span(const DataSet& data) {
    std::optional<Month> first, last;
    for (const auto& series : data.figures) {
        if (series.empty()) continue;
        Month a = series.begin()->first, b = series.rbegin()->first;
        if (!first || a < *first) first = a;
        if (!last || *last < b) last = b;
    }
    if (!first) throw DataError("nenhuma série tem valores");
    if (*first < earliest_month()) first = earliest_month();
    if (*last < *first) throw DataError("nenhuma série tem valores a partir de " + earliest_month().mm_yyyy());
    // Figures from 10.1964 to 08.2026 give a table from 10.1964 to 09.2026. The wage and the
    // anchors do not widen it.
    return {*first, last->plus(1)};
}

IndexTable build_table(const DataSet& data, const indices::IndexOptions& options) {
    const Span span = table_span(data);
    check_anchor_months(data, span);
    IndexTable rows;
    for (Month m = span.first; !(span.open < m); m = m.plus(1)) rows.emplace_back(m);
    if (auto w = at(data.wage, span.first)) rows.front().set(Col::IND_SM, *w);
    rows.front().set(Col::CONVERSAO, indices::conversion_index(span.first));
    // Stops one row short, since each pass writes row k+1. The open month is thus derived but not
    // composed, and its anchors have to be placed separately below.
    for (std::size_t k = 0; k + 1 < rows.size(); ++k) derive_month(rows, k, data, options);
    place_anchors(data, rows.back());
    indices::rebuild_selic(rows, options.selic);
    indices::startup_rebuilds(rows, options);
    return rows;
}

}  // namespace trq::tabelas
