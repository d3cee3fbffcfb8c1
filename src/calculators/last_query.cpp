/*
 * Keeps calculator values as columns found by position alone, so writer and reader must agree on
 * the order of the fields. Writing builds the whole text first and replaces the file in one call;
 * reading returns the raw bytes, from which single fields are cut by index.
 */
#include "calculators/last_query.h"

#include <fstream>
#include <iterator>

#include "platform/dbf/tables.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"

namespace trq {

std::string last_query_text(const std::vector<QueryField>& fields, std::string_view tail) {
    std::string text;
    for (const QueryField& f : fields)
        text += platform::fixed_field(f.value, 12, f.decimals).value_or(std::string(12, '*'));
    text += tail;
    return text;
}

std::string query_path(std::string_view name) { return "temp\\" + std::string(name); }

bool query_fits(const std::vector<QueryField>& fields) {
    for (const QueryField& f : fields)
        if (!platform::fixed_field(f.value, 12, f.decimals)) return false;
    return true;
}

std::error_code write_last_query(Program& p, std::string_view name, const std::vector<QueryField>& fields,
                                 std::string_view tail) {
    const auto file = platform::resolve_program_path(p.env.dir, query_path(name));
    // The error is held back until after the commit, so the open tables are committed even when
    // the file could not be written.
    const std::error_code ec = platform::replace_file(file, last_query_text(fields, tail) + '\x1A');
    p.db.commit_all();
    return ec;
}

std::optional<std::string> read_last_query(const Program& p, std::string_view name) {
    const auto file = platform::resolve_program_path(p.env.dir, query_path(name));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

double query_field(std::string_view text, int k) {
    const std::size_t start = static_cast<std::size_t>(12 * k);
    // Field 2 starts at 24, so a text of 24 characters or fewer gives 0 here; substr would throw
    // on a start past the end.
    if (start >= text.size()) return 0;
    const std::string_view field = text.substr(start, 12);
    if (field.find('*') != std::string_view::npos) return 0;
    return platform::leading_value(field);
}

}  // namespace trq
