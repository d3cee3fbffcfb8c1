#include "shared/sheet_store.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <unordered_set>

#include "platform/dbf/tables.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"
#include "shared/table_trouble.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;
using platform::Table;

namespace {

// The journal: a first line that says what the file is, then the worksheet number and
// the record counts of PLAN_GER and PLAN_ESP before the appends, one per line.
constexpr std::string_view kJournalTitle = "TRQ: planilha nova em gravacao";

struct Journal {
    std::string number;
    std::uint32_t headers = 0;
    std::uint32_t records = 0;
};

std::filesystem::path journal_path(const Program& p) {
    return platform::resolve_program_path(p.env.dir, kNewSheetJournal);
}

std::optional<Journal> read_journal(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string title;
    Journal j;
    std::getline(in, title);
    std::getline(in, j.number);
    if (title != kJournalTitle || !(in >> j.headers >> j.records)) return std::nullopt;
    return j;
}

// The same worksheet number, whatever the blanks around it.
bool same_number(std::string_view a, std::string_view b) { return platform::trim(a) == platform::trim(b); }

// Marks the live records past `from` that belong to the worksheet; true when it found any.
bool mark_part(Table& t, std::uint32_t from, std::string_view number) {
    const auto planilha = t.field(fld::PLANILHA);
    bool any = false;
    for (std::uint32_t r = from + 1; r <= t.record_count(); ++r) {
        t.go_to(r);
        if (t.deleted() || !same_number(t.view(planilha), number)) continue;
        t.mark_deleted();
        any = true;
    }
    return any;
}

// Whether a live record past `from` belongs to the worksheet.
bool has_part(Table& t, std::uint32_t from, std::string_view number) {
    const auto planilha = t.field(fld::PLANILHA);
    for (std::uint32_t r = from + 1; r <= t.record_count(); ++r) {
        t.go_to(r);
        if (!t.deleted() && same_number(t.view(planilha), number)) return true;
    }
    return false;
}

}  // namespace

void begin_new_sheet(Program& p, std::string_view number) {
    std::ostringstream text;
    text << kJournalTitle << '\n'
         << number << '\n'
         << p.db.area(area::PLAN2).record_count() << '\n'
         << p.db.area(area::PLAN1).record_count() << '\n';
    if (const auto ec = platform::replace_file(journal_path(p), text.str()))
        throw platform::TableError(platform::TableFault::Io, "PLAN_GER", 0, "",
                                   std::string("não foi possível gravar "_cp) + std::string(kNewSheetJournal) + " (" +
                                       ec.message() + ")",
                                   ec.value());
}

void end_new_sheet(Program& p) {
    // Not synced: a journal that outlives a finished store is found complete next time.
    (void)platform::remove_file(journal_path(p));
}

void settle_new_sheet(Program& p) {
    const auto file = journal_path(p);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    if (const auto j = read_journal(file)) {
        Table headers = Table::open(table_file(p.env.dir, "PLAN_GER"), p.env.clock);
        Table records = Table::open(table_file(p.env.dir, "PLAN_ESP"), p.env.clock);
        const bool header = has_part(headers, j->headers, j->number);
        const bool record = has_part(records, j->records, j->number);
        if (header != record) {
            // Half a worksheet: the part that reached its file goes (PLAN_ESP loses it at
            // the pack that follows; PLAN_GER keeps it marked, hidden).
            if (mark_part(records, j->records, j->number)) records.commit();
            if (mark_part(headers, j->headers, j->number)) headers.commit();
        }
        records.close();
        headers.close();
    }
    (void)platform::remove_file(file);
}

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
