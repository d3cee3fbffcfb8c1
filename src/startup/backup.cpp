#include "startup/backup.h"

#include <array>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/dbf/error.h"
#include "platform/dbf/header.h"
#include "platform/dbf/journal.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "startup/file_errors.h"

namespace trq {

namespace fs = std::filesystem;
using namespace platform::literals;

namespace {

std::optional<std::string> read_whole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> field_list_problem(const platform::Layout& l, std::span<const FieldLayout> layout) {
    if (l.fields.size() != layout.size())
        return "tem " + std::to_string(l.fields.size()) + " campos em vez de " + std::to_string(layout.size());
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const auto& got = l.fields[i];
        const auto& want = layout[i];
        if (!platform::iequals(got.name, want.name) || got.type != want.type || got.width != want.width ||
            got.decimals != want.decimals)
            return "o campo " + std::to_string(i + 1) + " (" + got.name + std::string(") não é "_cp) + std::string(want.name) +
                   " " + want.type + "(" + std::to_string(want.width) + "," + std::to_string(want.decimals) + ")";
    }
    return std::nullopt;
}

std::span<const FieldLayout> layout_of(WorksheetFile f) {
    if (f == WorksheetFile::General) return kPlanGerLayout;
    return kPlanEspLayout;
}

fs::path temporary(const fs::path& dir, WorksheetFile f) { return dir / ("." + std::string(table_name(f)) + ".DBF.import"); }
fs::path kept(const fs::path& dir, WorksheetFile f) { return dir / (std::string(table_name(f)) + ".BAK"); }
fs::path source_file(const fs::path& dir, WorksheetFile f) {
    return platform::resolve_program_path(dir, std::string(table_name(f)) + ".DBF");
}

std::error_code rename_over(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return ec;
}

constexpr std::array<WorksheetFile, 2> kBoth{WorksheetFile::General, WorksheetFile::Records};

// The import's journal removed, durably.
void remove_journal(const fs::path& journal) {
    if (!platform::remove_file(journal)) (void)platform::sync_directory(journal.parent_path());
}

// The import as a small transaction over the files of the program directory.
class Import {
public:
    Import(fs::path program_dir, fs::path source_dir, const ImportFault& fault)
        : dir_(std::move(program_dir)), source_(std::move(source_dir)), fault_(fault),
          targets_{table_file(dir_, table_name(kBoth[0])), table_file(dir_, table_name(kBoth[1]))} {}
    ~Import() {
        for (WorksheetFile f : kBoth) (void)platform::remove_file(temporary(dir_, f));
    }
    Import(const Import&) = delete;
    Import& operator=(const Import&) = delete;

    ImportOutcome run();

private:
    std::error_code step(ImportStep s, const std::function<std::error_code()>& work) const {
        if (fault_)
            if (auto ec = fault_(s)) return ec;
        return work();
    }
    std::optional<std::string> copy_sources();
    std::optional<std::string> keep_current();
    std::optional<std::string> place_new();
    void restore(ImportOutcome& out);

    fs::path dir_, source_;
    const ImportFault& fault_;
    std::array<fs::path, 2> targets_;            // the tables' own files, as spelt on disk
    std::array<bool, 2> kept_{false, false};     // the current table went to .BAK
    std::array<bool, 2> placed_{false, false};   // the new table took its place
};

std::optional<std::string> Import::copy_sources() {
    for (WorksheetFile f : kBoth) {
        const fs::path from = source_file(source_, f);
        if (auto problem = worksheet_table_problem(from, layout_of(f)))
            return std::string(table_name(f)) + ".DBF da unidade: " + *problem;
        const auto s = f == WorksheetFile::General ? ImportStep::CopyGeneral : ImportStep::CopyRecords;
        if (auto ec = step(s, [&] { return platform::copy_file_verified(from, temporary(dir_, f)); }))
            return std::string("cópia de "_cp) + std::string(table_name(f)) + ".DBF: " + file_error_text(ec);
    }
    return std::nullopt;
}

std::optional<std::string> Import::keep_current() {
    for (std::size_t i = 0; i < kBoth.size(); ++i) {
        const WorksheetFile f = kBoth[i];
        const fs::path& current = targets_[i];
        std::error_code exists_ec;
        if (!fs::exists(current, exists_ec)) continue;
        const auto s = f == WorksheetFile::General ? ImportStep::KeepGeneral : ImportStep::KeepRecords;
        if (auto ec = step(s, [&] { return rename_over(current, kept(dir_, f)); }))
            return std::string("reserva de "_cp) + std::string(table_name(f)) + ".DBF: " + file_error_text(ec);
        kept_[i] = true;
    }
    return std::nullopt;
}

std::optional<std::string> Import::place_new() {
    for (std::size_t i = 0; i < kBoth.size(); ++i) {
        const WorksheetFile f = kBoth[i];
        const fs::path& target = targets_[i];
        const auto s = f == WorksheetFile::General ? ImportStep::PlaceGeneral : ImportStep::PlaceRecords;
        if (auto ec = step(s, [&] { return rename_over(temporary(dir_, f), target); }))
            return std::string("troca de "_cp) + std::string(table_name(f)) + ".DBF: " + file_error_text(ec);
        placed_[i] = true;
    }
    return std::nullopt;
}

// Puts the old pair back: the new tables placed so far go, the kept ones return.
void Import::restore(ImportOutcome& out) {
    for (std::size_t i = 0; i < kBoth.size(); ++i) {
        const WorksheetFile f = kBoth[i];
        const fs::path& target = targets_[i];
        if (placed_[i] && !kept_[i] && platform::remove_file(target)) out.restore_failed = true;
        if (kept_[i] && rename_over(kept(dir_, f), target)) out.restore_failed = true;
    }
}

// A commit waiting in the tables' journal is put in place before anything moves, and its
// clear made durable, so that no journal ever lands on the imported pair; when it cannot be,
// nothing is imported. The import's own journal then stands from the moment the current
// pair starts moving until the new pair is in place, so a start after a stop anywhere in
// between puts the old pair back.
ImportOutcome Import::run() {
    ImportOutcome out;
    std::optional<std::string> problem;
    try {
        platform::settle_journal(dir_);
    } catch (const platform::TableError& e) {
        out.problem = e.what();
        return out;
    }
    problem = copy_sources();
    const fs::path journal = dir_ / kImportJournal;
    if (!problem) {
        if (auto ec = platform::replace_file(journal, "TRQ: importacao de planilhas\n"))
            problem = std::string(kImportJournal) + ": " + file_error_text(ec);
    }
    if (!problem) problem = keep_current();
    if (!problem) problem = place_new();
    // The renames hold before the journal that would undo them goes, and its removal holds
    // before any commit lands on the pair it leaves.
    (void)platform::sync_directory(dir_);
    if (problem) {
        out.problem = *problem;
        restore(out);
        (void)platform::sync_directory(dir_);
        if (!out.restore_failed) remove_journal(journal);
        return out;
    }
    remove_journal(journal);
    out.replaced = true;
    return out;
}

}  // namespace

std::string_view table_name(WorksheetFile f) { return f == WorksheetFile::General ? "PLAN_GER" : "PLAN_ESP"; }

std::optional<std::string> worksheet_table_problem(const fs::path& file, std::span<const FieldLayout> layout) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::string("o arquivo não existe"_cp);
    const auto bytes = read_whole(file);
    if (!bytes) return std::string("o arquivo não pode ser lido"_cp);
    platform::Layout l;
    try {
        const auto* data = reinterpret_cast<const std::byte*>(bytes->data());
        l = platform::parse_header(std::span<const std::byte>(data, bytes->size()), bytes->size(),
                                   file.filename().string());
    } catch (const platform::TableError& e) {
        return std::string("não é uma tabela válida ("_cp) + e.what() + ")";
    }
    if (auto p = field_list_problem(l, layout)) return p;
    for (std::uint32_t r = 0; r < l.count; ++r) {
        const char flag = (*bytes)[l.header_length + static_cast<std::size_t>(r) * l.record_length];
        if (flag != platform::kLiveFlag && flag != platform::kDeletedFlag)
            return "o registro " + std::to_string(r + 1) + std::string(" está danificado"_cp);
    }
    return std::nullopt;
}

std::error_code export_table(const fs::path& program_dir, const fs::path& target_dir, WorksheetFile f) {
    const std::string name = std::string(table_name(f)) + ".DBF";
    return platform::copy_file_verified(table_file(program_dir, table_name(f)),
                                        platform::resolve_program_path(target_dir, name));
}

void settle_import(const fs::path& program_dir) {
    const fs::path journal = program_dir / kImportJournal;
    std::error_code ec;
    if (!fs::exists(journal, ec)) return;
    // No commit may wait for a table that is about to be put back (the import settled the
    // tables' journal before it began, so this finds nothing but a durable clear).
    platform::settle_journal(program_dir);
    bool copies_left = false;
    for (WorksheetFile f : kBoth) copies_left = copies_left || fs::exists(temporary(program_dir, f), ec);
    bool back = true;
    for (WorksheetFile f : kBoth) {
        const fs::path target = table_file(program_dir, table_name(f));
        const fs::path old = kept(program_dir, f);
        // A table moved aside comes back; with a copy still waiting, one already placed
        // is the new one, and the old one it replaced comes back over it.
        const bool placed = copies_left && !fs::exists(temporary(program_dir, f), ec) && fs::exists(old, ec);
        if ((!fs::exists(target, ec) || placed) && fs::exists(old, ec) && rename_over(old, target)) back = false;
    }
    // The copies tell the next restore which table was already placed: they go only with the
    // journal, once the old pair is back.
    if (back)
        for (WorksheetFile f : kBoth) (void)platform::remove_file(temporary(program_dir, f));
    (void)platform::sync_directory(program_dir);
    if (back) remove_journal(journal);
}

ImportOutcome import_tables(const fs::path& program_dir, const fs::path& source_dir, const ImportFault& fault) {
    Import job(program_dir, source_dir, fault);
    return job.run();
}

}  // namespace trq
