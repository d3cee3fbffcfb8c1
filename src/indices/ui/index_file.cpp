#include "indices/ui/index_file.h"

#include <stdexcept>
#include <utility>

#include "platform/text/cp850.h"
#include "platform/text/number.h"

namespace trq::indices {

namespace {

using namespace platform::literals;
using platform::FieldId;
using platform::Table;

// Where a table stood, so a walk can put it back: the order, the record, or the end.
struct Position {
    std::size_t order;
    std::uint32_t recno;
    bool eof;

    explicit Position(const Table& t) : order(t.order()), recno(t.recno()), eof(t.eof()) {}
    void restore(Table& t) const {
        t.set_order(order);
        if (!eof) {
            t.go_to(recno);
            return;
        }
        t.go_bottom();   // the end stays the end, even after an append
        if (!t.eof()) t.skip();
    }
};

std::optional<platform::Month> month_of(const Table& t, FieldId mes, FieldId ano) {
    return platform::Month::parse_yyyymm(std::string(t.view(ano)) + std::string(t.view(mes)));
}

Col col_at(std::size_t i) { return static_cast<Col>(i); }

}  // namespace

IndexFile IndexFile::read(Table& t, std::span<const Col> columns) {
    IndexFile f;
    for (std::size_t i = 0; i < kNumericColumns; ++i) f.fields_[i] = t.find_field(field(col_at(i)).name);
    if (columns.empty()) f.read_.fill(true);
    for (Col c : columns) f.read_[static_cast<std::size_t>(c)] = true;
    std::vector<std::pair<Col, FieldId>> cols;   // read and present in the file
    for (std::size_t i = 0; i < kNumericColumns; ++i)
        if (f.read_[i] && f.fields_[i]) cols.emplace_back(col_at(i), *f.fields_[i]);
    const FieldId mes = t.field("MES_C"), ano = t.field("ANO_C");
    const Position at(t);
    if (t.order_count() > 0) t.set_order(1);
    for (t.go_top(); !t.eof(); t.skip()) {
        const auto m = month_of(t, mes, ano);
        if (!m || (!f.original_.empty() && !(f.original_.back().month < *m))) continue;
        MonthRow row(*m);
        for (const auto& [col, id] : cols) row.set(col, t.get_number(id));
        f.original_.push_back(row);
        f.recnos_.push_back(t.recno());
    }
    at.restore(t);
    f.rows = f.original_;
    return f;
}

std::vector<IndexFile::Put> IndexFile::plan() const {
    std::vector<Put> puts;
    std::size_t j = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MonthRow& now = rows[i];
        while (j < original_.size() && original_[j].month < now.month) ++j;
        const bool stored = j < original_.size() && original_[j].month == now.month;
        for (std::size_t c = 0; c < kNumericColumns; ++c) {
            const Col col = col_at(c);
            if (stored && now[col] == original_[j][col]) continue;
            // An appended month gets every column the file has; a lacking one only
            // matters when it would hold a value.
            if (!stored && now[col] == 0.0 && (!fields_[c] || !read_[c])) continue;
            puts.push_back({i, stored ? recnos_[j] : 0, col});
        }
    }
    return puts;
}

std::size_t IndexFile::pending_months() const {
    std::size_t n = 0;
    std::optional<std::size_t> last;
    for (const Put& p : plan())
        if (p.row != last) {
            ++n;
            last = p.row;
        }
    return n;
}

std::optional<Refusal> IndexFile::check(const Table& t, const std::vector<Put>& puts) const {
    for (const Put& p : puts) {
        const ColumnLayout& layout = field(p.col);
        if (!read_[static_cast<std::size_t>(p.col)])
            throw std::logic_error("index table column changed without being read: " + std::string(layout.name));
        const std::string month = rows[p.row].month.mm_yyyy();
        const auto id = fields_[static_cast<std::size_t>(p.col)];
        if (!id)
            return Refusal{std::string(" A Tabela de Índices não tem o campo "_cp) + std::string(layout.name) + std::string(" (mês "_cp) + month +
                               ") ! ",
                           " Nada foi gravado. "};
        const platform::FieldDef& fd = t.fields()[id->index];
        const double value = rows[p.row][p.col];
        if (!platform::fixed_field(value, fd.width, fd.decimals))
            return Refusal{std::string(" O valor ") + platform::brazilian(value, fd.decimals) + " de " + fd.name + std::string(" do mês "_cp) +
                               month + std::string(" não cabe na Tabela de Índices ! "_cp),
                           " Nada foi gravado. "};
    }
    return std::nullopt;
}

std::optional<Refusal> IndexFile::write(Table& t) {
    const std::vector<Put> puts = plan();
    if (auto refused = check(t, puts)) return refused;
    const Position at(t);
    std::vector<std::uint32_t> recnos(rows.size(), 0);
    std::optional<std::size_t> current;
    for (const Put& p : puts) {
        if (p.row != current) {
            current = p.row;
            if (p.recno != 0) {
                t.go_to(p.recno);
            } else {
                t.append_blank();
                t.put_text("MES_C", rows[p.row].mes_c());
                t.put_text("ANO_C", rows[p.row].ano_c());
            }
            recnos[p.row] = t.recno();
        }
        t.put_number(*fields_[static_cast<std::size_t>(p.col)], rows[p.row][p.col]);
    }
    // What is in the file now is the new starting point; unchanged months keep their records.
    std::size_t j = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        while (j < original_.size() && original_[j].month < rows[i].month) ++j;
        if (recnos[i] == 0 && j < original_.size() && original_[j].month == rows[i].month) recnos[i] = recnos_[j];
    }
    original_ = rows;
    recnos_ = std::move(recnos);
    at.restore(t);
    return std::nullopt;
}

}  // namespace trq::indices
