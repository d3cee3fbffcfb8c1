#include "shared/table_setup.h"

#include <algorithm>
#include <system_error>

#include "platform/console/console.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"
#include "shared/sheet_store.h"
#include "shared/table_trouble.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;
using platform::Table;
using platform::TableError;

namespace {

bool file_exists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::exists(file, ec);
}

// Creates a table after its notice when its file is missing; true when it did.
bool create_if_missing(Program& p, std::string_view table, std::span<const FieldLayout> layout,
                       std::string_view notice) {
    const auto file = table_file(p.env.dir, table);
    if (file_exists(file)) return false;
    p.pub.TEXTO = std::string(notice);
    AVISO(p);
    try {
        Table::create(file, field_specs(layout), p.env.clock);
    } catch (const TableError& e) {
        if (e.fault() == platform::TableFault::Exists) return false;   // made meanwhile: not ours
        end_not_created(p, file, e);
    }
    p.pub.COPIAR = "S";
    return true;
}

// Runs a step on a work table; a table error ends the program with the notice of its cause.
template <class F>
void guarded(Program& p, int area_number, const std::filesystem::path& file, F step) {
    try {
        step();
    } catch (const TableError& e) {
        const bool vital = area_number == area::TABELAS || area_number == area::PLAN2;
        if (vital && e.fault() == platform::TableFault::Missing) end_with_update_instructions(p);
        end_for_table(p, area_number, file, e);
    }
}

// The worksheet records lose their marked records. The pack writes a complete new file
// and renames it over the old one, so a failure leaves the old file whole: the records
// stay hidden and the program goes on. A table that cannot be written at all ends it.
void pack_records(Program& p, Table& t, const std::filesystem::path& file, const OpenHooks& hooks) {
    try {
        t.pack(hooks.before_pack_rename);
    } catch (const TableError& e) {
        if (classify(e) != TableTrouble::Other) end_for_table(p, area::PLAN1, file, e);
        tell_failure(p, notice_line(std::string("Não foi possível compactar o arquivo "_cp) + file_label(file) + " !"),
                     e.what());
    }
    t.go_top();
}

void build_index(Program& p, Table& t, const IndexFile& ix) {
    auto& v = p.pub;
    v.RN = static_cast<int>(t.record_count());
    v.LN = 0;
    v.CX = 0;
    v.II = 0;
    v.LC = std::string(ix.number);
    (void)t.add_order(order_spec(ix), [&p](std::uint32_t, std::uint32_t) { return CDXPROGRESS(p); });
    TEMPO01(p);
}

// A commit that waits in the journal (made, but refused by the disk as it was put in place)
// goes in place before any table is read again: a table read before it would hold its
// records as they were, and its pack, or its next commit, would write them back over the
// commit. When it cannot be put in place the tables are not opened: the program ends, and
// its next start completes the commit. A journal set aside instead waits no more.
void settle_before_reading(Program& p) {
    try {
        if (platform::journal_waits(p.env.dir)) platform::settle_journal(p.env.dir);
    } catch (const TableError& e) {
        if (e.fault() != platform::TableFault::Foreign) {
            // The file named is the table that could not be written, or the journal itself.
            const std::string file = e.table() == platform::kJournalFile ? e.table() : e.table() + ".DBF";
            end_for_table(p, area::PLAN1, p.env.dir / file, e);
        }
        tell_cause(p, e.what(), aside_advice());
    }
}

void open_area(Program& p, const platform::WorkArea& wa, const OpenHooks& hooks) {
    const auto file = table_file(p.env.dir, wa.table);
    // The event list is delivered empty; one that went missing is made again, empty.
    if (wa.number == area::DADOS && !file_exists(file)) {
        try {
            Table::create(file, field_specs(kDadosbLayout), p.env.clock);
        } catch (const TableError& e) {
            if (e.fault() != platform::TableFault::Exists) end_not_created(p, file, e);
        }
    }
    Table* t = nullptr;
    guarded(p, wa.number, file, [&] { t = &p.db.open(wa.number, file, std::string(wa.alias)); });
    if (wa.number == area::PLAN1) pack_records(p, *t, file, hooks);
    guarded(p, wa.number, file, [&] {
        if (wa.number == area::DADOS) t->zap();
        for (const auto& ix : kIndexFiles)
            if (ix.area == wa.number) build_index(p, *t, ix);
        t->set_order(1);
        p.db.commit_all();
    });
}

}  // namespace

void CRIA_DBF(Program& p) {
    create_if_missing(p, "PLAN_GER", kPlanGerLayout, " Primeiro acesso, criando o arquivo de Planilhas 1 ! ");
    create_if_missing(p, "PLAN_ESP", kPlanEspLayout, " Primeiro acesso, criando o arquivo de Planilhas 2 ! ");
}

void CRIA_TAB(Program& p) {
    create_if_missing(p, "TAB_EXCL", kTabExclLayout, " Criando o arquivo de Tabelas Exclusivas ! ");
    p.db.commit_all();
}

void ARQUIVOS(Program& p) { open_work_tables(p, {}); }

void open_work_tables(Program& p, const OpenHooks& hooks) {
    COR_MENU(p);
    p.con.set_cursor(platform::CursorShape::Off);
    p.pub.MENS = "Aguarde indexação: Índice 1"_cp;
    MENSAGEM(p);
    if (!file_exists(table_file(p.env.dir, "TABELASB")) || !file_exists(table_file(p.env.dir, "PLAN_GER")))
        end_with_update_instructions(p);
    settle_before_reading(p);
    for (const auto& wa : platform::kWorkAreas) open_area(p, wa, hooks);
    tell_records_without_header(p);
    p.db.select(area::EXCL);
}

bool CDXPROGRESS(Program& p) {
    auto& v = p.pub;
    v.LN += 1;
    const int previous = v.CX;
    if (v.LN == 1) p.con.say(22, 0, std::string(80, ' '), "n/w");
    // A record count below the records seen (it cannot be, but) fills the bar, no more.
    const double total = std::max(v.RN, v.LN);
    v.CX = static_cast<int>(v.LN * 100.0 / total / 1.28);
    // The bar and the percentage change only with CX: drawing them for every record
    // would cost more than the build on a large table.
    if (v.LN != 1 && v.CX == previous) return true;
    p.con.say(22, 1, platform::replicate("█"_cp, static_cast<std::size_t>(v.CX)), "r+/w" + v.BRILHO);
    const auto percent = static_cast<long long>(platform::round_to(v.CX * 1.28, 0));
    const std::string text = std::string("Indexação:  Índice "_cp) + v.LC + "  " +
                             platform::pad_left(std::to_string(percent), 3) + "%";
    p.con.say(24, 0, platform::centred(text, 79), "n/w" + v.BRILHO);
    p.con.refresh();
    return true;
}

}  // namespace trq
