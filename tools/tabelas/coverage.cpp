/*
 * Scans the index table once per catalogue entry and notes the first and last month with a nonzero
 * index, then formats the result as Markdown table lines. Names are stored in code page 850 with
 * trailing blanks, so they are trimmed and converted to UTF-8 before they reach a Coverage.
 */
#include "tools/tabelas/coverage.h"

#include "platform/text/cp850.h"
#include "indices/rebuilds.h"
#include "shared/catalog.h"

namespace trq::tabelas {

namespace {

std::string display_name(const CatalogEntry& e) {
    std::string_view n = e.menu_name.empty() ? e.start_name : e.menu_name;
    while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
    return platform::cp850_to_utf8(n);
}

// The savings series takes the name its purge option gives `MINDICE18`, at start-up and
// on the purge screen: "POUP. c/EXP." while one of the savings purges is on.
std::string purged_name(const CatalogEntry& e) {
    if (e.name_variable != "MINDICE18") return {};
    indices::IndexOptions purged;
    purged.EXP_0687 = true;
    std::string_view n = indices::savings_name(purged);
    while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
    return platform::cp850_to_utf8(n);
}

std::string month_text(const std::optional<platform::Month>& m) { return m ? m->mm_yyyy() : "—"; }

}  // namespace

std::vector<Coverage> coverage(const indices::IndexTable& rows) {
    std::vector<Coverage> out;
    for (const CatalogEntry& e : catalog()) {
        if (e.exclusive) continue;
        // The months are read from the column of the paired entry, while key, names and reported
        // column stay those of e. The pair's code must exist in the catalogue, as the pointer is
        // dereferenced at once.
        const CatalogEntry& own = *catalog_by_code(e.coverage);
        Coverage c{e.code, std::string(e.key), display_name(e), purged_name(e), std::string(e.index_column), {}, {}};
        auto col = indices::column_named(own.index_column);
        for (const auto& r : rows)
            if (col && r[*col] != 0.0) {
                // The first hit is kept and the last one overwritten, so gaps do not show: indices
                // in months 1, 2 and 5 are listed as 1 to 5.
                if (!c.first) c.first = r.month;
                c.last = r.month;
            }
        out.push_back(std::move(c));
    }
    return out;
}

std::string coverage_markdown(const std::vector<Coverage>& list) {
    std::string out;
    for (const Coverage& c : list)
        out += "| " + c.key + " | " + (c.purged_name.empty() ? c.name : c.purged_name + " ou " + c.name) + " | " +
               std::string(1, c.code) + " | `" + c.column + "` | " +
               month_text(c.first) + " | " + month_text(c.last) + " |\n";
    return out;
}

}  // namespace trq::tabelas
