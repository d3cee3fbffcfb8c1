/*
 * Makes the rewrite of worksheets in two tables recoverable by comparing row images. begin stores
 * each row of a worksheet as text beside its record number, and the caller then changes the
 * tables. commit reads the same rows again, writes those that differ to a note as hexadecimal
 * pairs, commits both tables and removes the note. settle_sheet_rewrite does the other half at
 * start-up: it parses the note and replays it, one table after the other. Both halves rely on
 * record_image giving the same text for an unchanged row.
 */
#include "shared/sheet_rewrite.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/dbf/file.h"
#include "platform/dbf/tables.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;
using platform::Table;

namespace {

constexpr std::string_view kTitle = "TRQ: planilhas em regravacao";

std::filesystem::path note_path(const Program& p) { return platform::resolve_program_path(p.env.dir, kRewriteJournal); }

// Puts `after` over the current record field by field, where it differs.
void put_image(Table& t, std::string_view after) {
    // Running offset into the image. It matches the fields only while their order and widths are
    // those record_image had when the image was taken.
    std::size_t at = 0;
    const auto fields = t.fields();
    for (std::uint16_t i = 0; i < fields.size(); ++i) {
        const auto& f = fields[i];
        const std::string_view text = after.substr(at, f.width);
        at += f.width;
        const platform::FieldId id{i};
        if (t.get_text(id) == text) continue;
        if (!f.numeric()) {
            t.put_text(id, text);
        } else if (!platform::trim(text).empty()) {
            // std::stod throws on text without a number, so a blank numeric image is kept from it.
            t.put_number(id, std::stod(std::string(platform::trim(text))));
        }
    }
}

struct NoteRow {
    char table;   // 'E' PLAN_ESP, 'G' PLAN_GER
    std::uint32_t recno;
    std::string before, after;
};

// The rows of a whole note; nothing when it is not one.
std::optional<std::vector<NoteRow>> read_note(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    if (!std::getline(in, line) || line != kTitle) return std::nullopt;
    std::vector<NoteRow> rows;
    while (std::getline(in, line)) {
        if (line == "FIM") return rows;
        std::istringstream fields(line);
        NoteRow r;
        std::string before, after;
        // The stream splits on blanks, which works because the images, full of padding blanks, are
        // written as hexadecimal and so stay one word each.
        if (!(fields >> r.table >> r.recno >> before >> after)) return std::nullopt;
        r.before = from_hex(before);
        r.after = from_hex(after);
        rows.push_back(std::move(r));
    }
    return std::nullopt;   // cut short: never complete, so nothing of it was committed
}

void settle_rows(Table& t, char table, const std::vector<NoteRow>& rows) {
    bool changed = false;
    for (const NoteRow& r : rows) {
        if (r.table != table || r.recno > t.record_count()) continue;
        t.go_to(r.recno);
        // This test makes the replay repeatable: after a settle that stopped halfway, the next one
        // skips the rows already replaced and changes only the rest.
        if (record_image(t) != r.before) continue;
        put_image(t, r.after);
        changed = true;
    }
    if (changed) t.commit();
}

}  // namespace

std::string record_image(const Table& t) {
    std::string out;
    for (std::uint16_t i = 0; i < t.fields().size(); ++i) out += t.get_text(platform::FieldId{i});
    return out;
}

std::string to_hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Unsigned, because an accented CP850 byte in a signed char would be negative and index before
    // the digits. Byte 74 gives 74 >> 4 = 4 and 74 & 15 = 10, hence "4A".
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

std::string from_hex(std::string_view digits) {
    std::string out;
    // Takes capital digits only, as to_hex writes them: "4A" gives 4 * 16 + 10 = 74. A last digit
    // without its pair is dropped.
    auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out += static_cast<char>(digit(digits[i]) * 16 + digit(digits[i + 1]));
    return out;
}

void SheetRewrite::begin(Program& p, std::string_view number) {
    const std::string key = worksheet_key(number);
    for (int area : {area::PLAN1, area::PLAN2}) {
        Table& t = p.db.area(area);
        const std::size_t order = t.order();
        const std::uint32_t recno = t.recno();
        t.set_order(1);
        // Order 1 keeps the rows of one worksheet together, so the walk ends at the first other
        // key. A number with no rows adds nothing.
        for (t.seek(key); !t.eof() && worksheet_key(t.get_text(fld::PLANILHA)) == key; t.skip())
            rows_.push_back(Row{area, t.recno(), record_image(t)});
        t.set_order(order);
        t.go_to(recno);
    }
}

void SheetRewrite::commit(Program& p) {
    std::string note = std::string(kTitle) + "\n";
    bool any = false;
    for (const Row& r : rows_) {
        Table& t = p.db.area(r.area);
        const std::uint32_t recno = t.recno();
        // The new image is read from the table only now, so commit must come after the last change
        // to the rows. The area then returns to the caller's record.
        t.go_to(r.recno);
        const std::string after = record_image(t);
        t.go_to(recno);
        if (after == r.before) continue;
        note += std::string(r.area == area::PLAN1 ? "E " : "G ") + std::to_string(r.recno) + " " + to_hex(r.before) + " " +
                to_hex(after) + "\n";
        any = true;
    }
    // Emptied before anything is written, so the object holds no old rows even when a step below
    // throws.
    rows_.clear();
    if (!any) return p.db.commit_all();
    const auto file = note_path(p);
    // The note has to be in place before the first table commit; a stop between the two commits
    // could not be completed without it.
    if (const auto ec = platform::replace_file(file, note + "FIM\n")) {
        // It may be in place all the same (a failed directory sync): the rewrite it holds
        // is not made now, so it must not be made at the next start either.
        (void)platform::remove_file(file);
        throw platform::TableError(platform::TableFault::Io, "PLAN_ESP", 0, "",
                                   std::string("não foi possível gravar "_cp) + std::string(kRewriteJournal) + " (" +
                                       ec.message() + ")",
                                   ec.value());
    }
    p.db.area(area::PLAN1).commit();
    p.db.area(area::PLAN2).commit();
    // Removed only after both commits. A stop just before this leaves a note whose rows are
    // already new, and the next start merely deletes it.
    platform::detail::remove_synced(file, "PLAN_ESP");
    p.db.commit_all();
}

void settle_sheet_rewrite(Program& p) {
    const auto file = note_path(p);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    if (const auto rows = read_note(file)) {
        Table records = Table::open(table_file(p.env.dir, "PLAN_ESP"), p.env.clock);
        settle_rows(records, 'E', *rows);
        records.close();
        Table headers = Table::open(table_file(p.env.dir, "PLAN_GER"), p.env.clock);
        settle_rows(headers, 'G', *rows);
        headers.close();
    }
    // Reached for an unreadable note too, which is dropped without touching a table. An exception
    // above skips this line, so the note stays for the next start.
    platform::detail::remove_synced(file, "PLAN_ESP");
}

}  // namespace trq
