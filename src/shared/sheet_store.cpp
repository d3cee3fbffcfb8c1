/*
 * Finds worksheet records that have no header, comparing both tables through worksheet_key so that
 * differences in how a number is stored do not matter. One check seeks a single number through the
 * index; the other reads both tables from end to end and feeds the start-up notice. The checks
 * move the work areas and put them back before returning.
 */
#include "shared/sheet_store.h"

#include <unordered_set>

#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"
#include "shared/table_trouble.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;
using platform::Table;

bool sheet_has_records(Program& p, std::string_view number) {
    Table& t = p.db.area(area::PLAN1);
    const std::size_t order = t.order();
    const std::uint32_t recno = t.recno();
    t.set_order(1);
    const bool found = t.seek(worksheet_key(number));
    t.set_order(order);
    t.go_to(recno);
    return found;
}

// Collects the keys of the live headers in a set, then looks up each live record in it, so each
// table is read once. A header marked deleted does not count.
std::vector<std::string> records_without_header(Program& p) {
    Table& headers = p.db.area(area::PLAN2);
    Table& records = p.db.area(area::PLAN1);
    const std::uint32_t header_at = headers.recno(), record_at = records.recno();
    std::unordered_set<std::string> known, told;
    const auto hp = headers.field(fld::PLANILHA);
    for (std::uint32_t r = 1; r <= headers.record_count(); ++r) {
        headers.go_to(r);
        if (!headers.deleted()) known.insert(worksheet_key(headers.view(hp)));
    }
    std::vector<std::string> orphans;
    const auto rp = records.field(fld::PLANILHA);
    std::string last;
    for (std::uint32_t r = 1; r <= records.record_count(); ++r) {
        records.go_to(r);
        // Neighbouring records with the same number are skipped without building a key. Numbers
        // that come back later are caught by `told`: orphans 5, 5, 7, 5 give 5 and 7.
        if (records.deleted() || records.view(rp) == last) continue;
        last = std::string(records.view(rp));
        const std::string key = worksheet_key(last);
        if (!known.contains(key) && told.insert(key).second) orphans.push_back(platform::trim(last));
    }
    headers.go_to(header_at);
    records.go_to(record_at);
    return orphans;
}

void tell_records_without_header(Program& p) {
    const std::vector<std::string> orphans = records_without_header(p);
    if (orphans.empty()) return;
    // As many numbers as the line holds, then how many more there are.
    std::string list;
    std::size_t shown = 0;
    for (const auto& n : orphans) {
        // The 2 is for the separator. With six-character numbers, five take 38 places and a sixth
        // would need 46, so eight orphans show five and " e mais 3".
        if (list.size() + n.size() + 2 > 44) break;
        list += (shown ? ", " : "") + n;
        ++shown;
    }
    if (shown < orphans.size()) list += " e mais " + std::to_string(orphans.size() - shown);
    p.pub.TEXTO1 = " Encontrados registros sem cabeçalho no arquivo PLAN_ESP.DBF ! "_cp;
    p.pub.TEXTO2 = notice_line((orphans.size() == 1 ? "Planilha " : "Planilhas ") + list);
    p.pub.TEXTO3 = " Foram mantidos; esses números não serão usados em Planilhas novas. "_cp;
    MENS6(p);
}

}  // namespace trq
