/*
 * Writes and reads the index table as a DBF file and creates empty tables. A new table is built in
 * a work directory beside its target and renamed into place once complete, so a failure halfway
 * does not leave a partial file under the final name. Writing and reading both look up the numeric
 * fields in Col order, which lets position i stand for the same column in the file and in a
 * MonthRow.
 */
#include "tools/tabelas/dbf_io.h"

#include <charconv>
#include <system_error>

#include "platform/dbf/table.h"
#include "platform/text/clock.h"

namespace trq::tabelas {

namespace {

namespace fs = std::filesystem;
using indices::Col;
using platform::Table;

// A fresh directory beside `file` for a table being written.
fs::path work_dir_for(const fs::path& file) {
    // "out/X.DBF" is prepared in "out/.gravando-X.DBF". Staying under the same parent keeps the
    // rename within one directory tree, and clearing it first removes what an interrupted run
    // left.
    fs::path dir = file.parent_path() / (".gravando-" + file.filename().string());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

platform::Month month_of(const std::string& mes, const std::string& ano) {
    int m = 0, y = 0;
    std::from_chars(mes.data(), mes.data() + mes.size(), m);
    std::from_chars(ano.data(), ano.data() + ano.size(), y);
    // Text that gives no number leaves m at 0; this and values such as 13 become month 1, so Month
    // gets a month from 1 to 12.
    return platform::Month(y, m < 1 || m > 12 ? 1 : m);
}

}  // namespace

std::vector<platform::FieldDecl> index_table_fields() {
    std::vector<platform::FieldDecl> out;
    for (const auto& f : indices::table_fields()) out.push_back({std::string(f.name), f.type, f.width, f.decimals});
    return out;
}

void write_index_table(const fs::path& file, const indices::IndexTable& rows, const platform::Date& stamp) {
    // The table takes its date from the stamp instead of the system clock, so the caller decides
    // it.
    const platform::ManualClock clock(stamp);
    const fs::path dir = work_dir_for(file);
    const fs::path tmp = dir / file.filename();
    {
        const auto fields = index_table_fields();
        Table::create(tmp, fields, clock);
        Table t = Table::open(tmp, clock);
        const platform::FieldId mes = t.field("MES_C"), ano = t.field("ANO_C");
        std::vector<platform::FieldId> cols;
        for (std::size_t i = 0; i < indices::kNumericColumns; ++i)
            cols.push_back(t.field(indices::field(static_cast<Col>(i)).name));
        for (const auto& r : rows) {
            t.append_blank();
            t.put_text(mes, r.mes_c());
            t.put_text(ano, r.ano_c());
            for (std::size_t i = 0; i < cols.size(); ++i) t.put_number(cols[i], r[static_cast<Col>(i)]);
        }
        // Closed before the rename, as some systems refuse to move an open file.
        t.close();
    }
    fs::rename(tmp, file);
    fs::remove_all(dir);
}

indices::IndexTable read_index_table(const fs::path& file) {
    const platform::SystemClock clock;
    Table t = Table::open(file, clock);
    const platform::FieldId mes = t.field("MES_C"), ano = t.field("ANO_C");
    std::vector<platform::FieldId> cols;
    for (std::size_t i = 0; i < indices::kNumericColumns; ++i)
        cols.push_back(t.field(indices::field(static_cast<Col>(i)).name));
    indices::IndexTable rows;
    for (t.go_top(); !t.eof(); t.skip()) {
        indices::MonthRow r(month_of(t.get_text(mes), t.get_text(ano)));
        for (std::size_t i = 0; i < cols.size(); ++i) r.set(static_cast<Col>(i), t.get_number(cols[i]));
        rows.push_back(r);
    }
    return rows;
}

bool create_empty_table(const fs::path& file, std::span<const platform::FieldDecl> fields, const platform::Date& stamp) {
    // An existing table is left untouched, whatever its fields; false tells the caller that
    // nothing was created.
    if (fs::exists(file)) return false;
    const platform::ManualClock clock(stamp);
    const fs::path dir = work_dir_for(file);
    const fs::path tmp = dir / file.filename();
    Table::create(tmp, fields, clock);
    fs::rename(tmp, file);
    fs::remove_all(dir);
    return true;
}

}  // namespace trq::tabelas
