/*
 * Copies the legacy table PLANILHA.DBF into two new tables, one header per worksheet in PLAN_GER
 * and the records in PLAN_ESP, and checks the result by reading it back from disk.
 * copy_legacy_worksheets fills a Run that the steps share, and run_attempts calls attempt up to
 * three times, with undo emptying the new tables after a failed one. Within an attempt the headers
 * are copied and read back before the records are. Each pass keeps a sum per stored record, which
 * read_back compares with the reopened table. After the third failure the legacy file is renamed.
 */
#include "shared/migration.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dbf/journal.h"
#include "platform/dbf/tables.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"
#include "shared/table_trouble.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;
using platform::FieldId;
using platform::Table;
using platform::TableError;

namespace {

constexpr int kLegacyArea = 1;
constexpr int kAttempts = 3;

// Target field and the legacy field it is copied from; legacy fields are found by name.
struct Mapped {
    std::string_view to, from;
};

// `INDC` is filled from the legacy field `I`, the only pair here whose names differ.
constexpr std::array<Mapped, 20> kHeaderFields{{
    {fld::PLANILHA, fld::PLANILHA}, {fld::AUTOR, fld::AUTOR},           {fld::REU, fld::REU},
    {fld::VARA, fld::VARA},         {fld::COMARCA, fld::COMARCA},       {fld::AUTOS, fld::AUTOS},
    {fld::DATA, fld::DATA},         {fld::INDICE, fld::INDICE},         {fld::INDC, fld::I},
    {fld::DEV_COMP, fld::DEV_COMP}, {fld::TAX_COMP, fld::TAX_COMP},     {fld::ESP_COMP, fld::ESP_COMP},
    {fld::DEV_MORA, fld::DEV_MORA}, {fld::TAX_MORA, fld::TAX_MORA},     {fld::ESP_MORA, fld::ESP_MORA},
    {fld::MULTA_DEVE, fld::MULTA_DEVE}, {fld::MULTA_PERC, fld::MULTA_PERC}, {fld::HON_DEVE, fld::HON_DEVE},
    {fld::HON_PERC, fld::HON_PERC}, {fld::DATA2, fld::DATA2},
}};

constexpr std::array<std::string_view, 23> kRecordFields{{
    fld::PLANILHA, fld::FLS,        fld::DT_VENCTO,  fld::SIMB_VC,   fld::VLR_VENCTO, fld::INI_COMP,
    fld::INI_MORA, fld::HISTORICO,  fld::DT_ATUALIZ, fld::MESES_ATRA, fld::COEF_VC,   fld::COEF_PG,
    fld::VLR_CORR, fld::MESES_COMP, fld::JRS_COMP,   fld::VLR_COMP,  fld::MESES_MORA, fld::JRS_MORA,
    fld::VLR_MORA, fld::VLR_MULTA,  fld::VLR_HONO,   fld::SIMB_PG,   fld::VLR_PAGTO,
}};

// The target field must exist; only the legacy side may be missing.
struct Copy {
    std::optional<FieldId> from;   // nothing: a legacy table without that field leaves it blank
    FieldId to;
};

// A converted value, held until the whole record has been checked.
struct Value {
    FieldId to;
    bool numeric = false;
    double number = 0;
    std::string text;
};

// One pass over the legacy table: items read, appended, and the sums of the records as
// appended, to recognise them when the table is read back.
struct Pass {
    int read = 0;
    // Set by read_back from what is on disk, not counted while appending.
    int written = 0;
    std::vector<std::size_t> sums;
    bool problem_told = false;
};

struct Run {
    Program& p;
    const MigrationHooks& hooks;
    std::filesystem::path legacy, plan_esp, plan_ger;
    // Set before the index is built, so that a partly built TEMP.NTX is removed as well.
    bool temp_built = false;
    // True from just before the first append until undo has emptied both tables. It keeps undo
    // away from tables that held rows before the copy.
    bool copying = false;
    bool journal_failed = false;
};

void notice(Run& r, const std::string& text) {
    r.p.pub.TEXTO = text;
    AVISO(r.p);
}

void journal(Run& r, std::string_view text) {
    // A journal that cannot be written does not stop the copy. The failure is told once, through
    // notice and not tell, which would call back into here.
    if (!append_journal(r.p.env.dir, r.p.env.clock, text) || r.journal_failed) return;
    r.journal_failed = true;
    notice(r, std::string(" Não foi possível gravar o arquivo "_cp) + std::string(kJournalName) + " ! ");
}

void tell(Run& r, const std::string& text, bool pause = false) {
    notice(r, text);
    if (pause) TEMPO05(r.p);
    journal(r, text);
}

// The first problem of a pass is told and journaled; the counts tell the rest.
void problem(Run& r, Pass& pass, const std::string& text) {
    if (pass.problem_told) return;
    pass.problem_told = true;
    tell(r, notice_line(text));
}

// The hash of the field texts in field order. The sums are compared only within one run and stored
// nowhere, so they need not be stable between runs.
std::size_t record_sum(const Table& t) {
    std::string bytes;
    for (std::uint16_t i = 0; i < t.fields().size(); ++i) bytes += t.get_text(FieldId{i});
    return std::hash<std::string>{}(bytes);
}

template <class Names>
std::vector<Copy> map_fields(const Table& from, const Table& to, const Names& names) {
    std::vector<Copy> copies;
    for (const auto& n : names) {
        // One body serves both lists: the header list gives a pair of names, the record list one
        // name for both sides.
        if constexpr (std::is_same_v<typename Names::value_type, Mapped>)
            copies.push_back({from.find_field(n.from), to.field(n.to)});
        else
            copies.push_back({from.find_field(n), to.field(n)});
    }
    return copies;
}

// The values of the current legacy record for the target, or the reason one does not fit.
std::optional<std::string> read_values(const Table& from, const Table& to, const std::vector<Copy>& copies,
                                       std::vector<Value>& out) {
    out.clear();
    const std::string where = " (planilha " + platform::trim(from.get_text(fld::PLANILHA)) + ") !";
    for (const auto& c : copies) {
        // A field the legacy table lacks produces no value, so the appended blank stays in the
        // target.
        if (!c.from) continue;
        const auto& src = from.fields()[c.from->index];
        const auto& dst = to.fields()[c.to.index];
        Value v{c.to, dst.numeric(), 0, {}};
        if (v.numeric) {
            try {
                // A text field feeding a numeric one gives its leading number.
                v.number = src.numeric() ? from.get_number(*c.from) : platform::leading_value(from.get_text(*c.from));
            } catch (const TableError&) {
                return std::string("Conteúdo inválido no campo "_cp) + src.name + where;
            }
            // The number must fit as it will be written: 1234.5 with two decimals needs the 7
            // characters of "1234.50" and is refused for a width of 5.
            if (!platform::fixed_field(v.number, dst.width, dst.decimals))
                return "Valor grande demais para o campo " + dst.name + where;
        } else {
            const std::string raw = from.get_text(*c.from);
            // Only a number is trimmed on the left; leading blanks of a text are part of it and
            // are copied.
            v.text = src.numeric() ? platform::trim(raw) : platform::rtrim(raw);
            if (v.text.size() > dst.width) return "Texto longo demais para o campo " + dst.name + where;
        }
        out.push_back(std::move(v));
    }
    return std::nullopt;
}

// Appends one item; a value that does not fit or a failed write stores nothing.
void copy_one(Run& r, const Table& from, Table& to, const std::vector<Copy>& copies, std::string_view table,
              Pass& pass) {
    std::vector<Value> values;
    // The whole record is checked before anything is appended, so a refused value leaves no
    // half-filled row. The item already counts as read, so the attempt will end as failed.
    if (auto refusal = read_values(from, to, copies, values)) return problem(r, pass, *refusal);
    bool appended = false;
    try {
        // Runs inside the try block: a TableError thrown by the hook is handled like a failed
        // write, with no row to mark yet.
        if (r.hooks.before_append) r.hooks.before_append(table);
        to.append_blank();
        appended = true;
        for (const auto& v : values) {
            if (v.numeric)
                to.put_number(v.to, v.number);
            else
                to.put_text(v.to, v.text);
        }
        // Taken from the target after the fields are stored, so it reflects the widths and formats
        // of the new table. A failed item adds no sum.
        pass.sums.push_back(record_sum(to));
    } catch (const TableError& e) {
        if (appended) {
            try {
                to.mark_deleted();   // hidden for the read-back and emptied with the attempt
            } catch (const TableError&) {
            }
        }
        problem(r, pass, e.what());
    }
}

// Takes the first record of each run of equal `PLANILHA` values: 1, 1, 2 gives two headers. It
// relies on the order attempt has set to bring the records of a worksheet together; 1, 2, 1 would
// give three. `previous` starts empty, so a first record with a blank number still counts.
Pass header_pass(Run& r, Table& legacy, Table& headers) {
    Pass pass;
    const auto copies = map_fields(legacy, headers, kHeaderFields);
    const FieldId number = legacy.field(fld::PLANILHA);
    std::optional<std::string> previous;
    for (legacy.go_top(); !legacy.eof(); legacy.skip()) {
        std::string planilha = legacy.get_text(number);
        if (previous == planilha) continue;   // not the first record of its worksheet
        previous = std::move(planilha);
        ++pass.read;
        copy_one(r, legacy, headers, copies, "PLAN_GER", pass);
    }
    return pass;
}

Pass record_pass(Run& r, Table& legacy, Table& records) {
    Pass pass;
    const auto copies = map_fields(legacy, records, kRecordFields);
    for (legacy.go_top(); !legacy.eof(); legacy.skip()) {
        ++pass.read;
        copy_one(r, legacy, records, copies, "PLAN_ESP", pass);
    }
    return pass;
}

// Commits and closes the table, opens it again from disk and counts the records that are
// the ones appended, in their order.
void read_back(Run& r, int area_number, const std::filesystem::path& file, std::string_view alias, Pass& pass) {
    try {
        r.p.db.close(area_number);
    } catch (const TableError& e) {
        // A failed close is told, and the count below then shows what reached the disk. A failed
        // open is not caught here and ends the attempts in run_attempts.
        problem(r, pass, e.what());
    }
    // The closed table's old reference must not be used after this; attempt does not touch
    // `headers` or `records` again once they are read back.
    Table& t = r.p.db.open(area_number, file, std::string(alias));
    std::size_t i = 0;
    pass.written = 0;
    // Compared place by place: for sums A, B, C and rows A, C only A counts, because C stands in
    // the second place.
    for (t.go_top(); !t.eof(); t.skip(), ++i)
        if (i < pass.sums.size() && record_sum(t) == pass.sums[i]) ++pass.written;
}

std::string count_text(int n) { return std::to_string(n); }

// Nothing means there was no copy to make, which ends the attempts without counting as a failure.
enum class Outcome { Done, Failed, Nothing };

Outcome attempt(Run& r) {
    auto& db = r.p.db;
    Table& legacy = db.open(kLegacyArea, r.legacy, "PLANILHA");
    Table& records = db.open(area::PLAN1, r.plan_esp, "PLAN1");
    Table& headers = db.open(area::PLAN2, r.plan_ger, "PLAN2");
    // Rows in either new table end the attempt before `copying` is set, so existing worksheets are
    // neither mixed with copied ones nor emptied by undo.
    if (legacy.count() == 0 || records.record_count() > 0 || headers.record_count() > 0) return Outcome::Nothing;
    auto& v = r.p.pub;
    v.COPIAR = "S";
    notice(r, " Copiando as Planilhas para o novo arquivo de Planilhas 1 ! ");
    r.temp_built = true;
    (void)legacy.add_order(order_spec(index_file("DADOS4"), "TEMP"));
    legacy.set_order(1);
    r.copying = true;
    Pass h = header_pass(r, legacy, headers);
    // Each pass is told once its table was read back whole, the headers before the
    // records are copied.
    read_back(r, area::PLAN2, r.plan_ger, "PLAN2", h);
    // Equality is enough: a skipped or refused item was counted in `read` but has no matching row.
    // A shortfall here does not stop the records from being copied; the verdict comes at the end.
    v.RES1 = h.written == h.read ? "S" : "N";
    tell(r, v.RES1 == "S" ? " Todas as " + count_text(h.read) + " Planilhas foram copiadas ! "
                          : " Copiados " + count_text(h.written) + " Planilhas de  " + count_text(h.read) + " ! ",
         true);
    notice(r, " Copiando as Planilhas para o novo arquivo de Planilhas 2 ! ");
    Pass d = record_pass(r, legacy, records);
    read_back(r, area::PLAN1, r.plan_esp, "PLAN1", d);
    v.CONT1 = d.read;
    v.CONT2 = d.written;
    v.RES2 = d.written == d.read ? "S" : "N";
    tell(r, v.RES2 == "S" ? " Todos os " + count_text(d.read) + " Registros foram copiados ! "
                          : " Copiados " + count_text(d.written) + " Registros de  " + count_text(d.read) + " ! ");
    const bool done = v.RES1 == "S" && v.RES2 == "S";
    return done ? Outcome::Done : Outcome::Failed;
}

// Empties both new tables; false (told) when that fails.
bool undo(Run& r) {
    try {
        r.p.db.area(area::PLAN1).zap();
        r.p.db.area(area::PLAN2).zap();
        // Cleared only once both tables are empty; if the second zap fails it stays true.
        r.copying = false;
        return true;
    } catch (const TableError& e) {
        tell(r, notice_line(e.what()));
        return false;
    }
}

// Runs the attempts; true when all three failed.
bool run_attempts(Run& r) {
    auto& v = r.p.pub;
    v.CONT3 = 0;
    for (;;) {
        Outcome o = Outcome::Nothing;
        try {
            o = attempt(r);
        } catch (const TableError& e) {
            tell(r, notice_line(e.what()));
            // A table error outside the copying of single items is not retried. The result of undo
            // is ignored, since the answer is false either way.
            if (r.copying) (void)undo(r);
            return false;
        }
        // Thanks to the short circuit undo runs only after a failed attempt, the third included,
        // so giving up leaves both new tables empty. The user sees "(1/3)" and "(2/3)" before the
        // second and third tries.
        if (o != Outcome::Failed || !undo(r)) return false;
        ++v.CONT3;
        if (v.CONT3 >= kAttempts) return true;
        tell(r, std::string(" A rotina será repetida ("_cp) + count_text(v.CONT3) + "/3) ! ", true);
    }
}

void close_tables(Run& r) {
    try {
        r.p.db.close_all();
    } catch (const TableError& e) {
        tell(r, notice_line(e.what()));
    }
}

// Expects the tables to be closed already. If the journal cannot be settled, the legacy file keeps
// its name.
void set_legacy_aside(Run& r) {
    // Nothing is renamed among the tables while a commit waits in their journal.
    try {
        platform::settle_journal(r.p.env.dir);
    } catch (const TableError& e) {
        tell(r, notice_line(e.what()));
        return;
    }
    const auto moved = platform::rename_unique(r.legacy, r.p.env.dir / "PLAN_ANT.DBF");
    if (moved.error) {
        tell(r, std::string(" Não foi possível renomear o arquivo PLANILHA.DBF ! "_cp));
        return;
    }
    // The name comes from the result of the rename, since it may differ from PLAN_ANT.DBF when
    // that one is taken.
    journal(r, " O arquivo PLANILHA.DBF foi renomeado para " + file_label(moved.name) + " ! ");
}

}  // namespace

void COPIADBF(Program& p) { copy_legacy_worksheets(p, {}); }

void copy_legacy_worksheets(Program& p, const MigrationHooks& hooks) {
    Run r{p, hooks, platform::resolve_program_path(p.env.dir, "PLANILHA.DBF"), table_file(p.env.dir, "PLAN_ESP"),
          table_file(p.env.dir, "PLAN_GER")};
    std::error_code ec;
    // The error code form does not throw; a path that cannot be examined is treated as absent.
    if (!std::filesystem::exists(r.legacy, ec)) return;
    const bool gave_up = run_attempts(r);
    if (gave_up) {
        tell(r, " O arquivo PLANILHA.DBF deve estar corrompido ! ");
        tell(r, std::string(" O TRQ iniciará com novos arquivos (sem os dados antigos) ! "_cp));
    }
    // Must come before the rename and the removal of TEMP.NTX, which would otherwise act on open
    // files.
    close_tables(r);
    // After a successful copy the legacy file stays in place. A later call finds rows in the new
    // tables and stops at the test in attempt.
    if (gave_up) set_legacy_aside(r);
    // The working order of the legacy table is of no use once the copy is over.
    if (r.temp_built) (void)platform::remove_file(r.p.env.dir / "TEMP.NTX");
}

}  // namespace trq
