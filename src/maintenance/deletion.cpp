#include "maintenance/deletion.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"
#include "shared/sheet_rewrite.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;

namespace maintenance {

namespace {

// The note holds the worksheet number, or this mark for the emptying of both tables.
constexpr std::string_view kAll = "*TODAS*";

std::filesystem::path note_path(const Program& p) { return p.env.dir / std::string(kPendingDeletion); }

// The note names the worksheet (or all of them) and holds the headers as they stand, so
// that the finish at start-up takes those worksheets only: a worksheet stored later (a
// refused deletion's marks reach the file with the next commit, and its number is free
// again) is another one.
std::string header_image(Program& p, std::string_view planilha) {
    platform::Table& headers = p.db.area(area::PLAN2);
    const std::size_t order = headers.order();
    const std::uint32_t recno = headers.recno();
    headers.set_order(1);
    const std::string image = headers.seek(worksheet_key(planilha)) ? record_image(headers) : std::string();
    headers.set_order(order);
    headers.go_to(recno);
    return image;
}

void remove_note(const Program& p) { (void)platform::remove_file(note_path(p)); }

// A note whose write failed may still have reached its place (a failed directory sync):
// it goes, as the deletion it names is not made.
void write_note(const Program& p, std::string_view what, const std::vector<std::string>& headers) {
    std::string text = std::string(what) + "\r\n";
    for (const std::string& h : headers) text += to_hex(h) + "\r\n";
    if (!platform::replace_file(note_path(p), text)) return;
    remove_note(p);
    throw platform::UserError(std::string(" Exclusão não iniciada: não foi possível gravar "_cp) +
                              std::string(kPendingDeletion) + " ");
}

// Marks every visible record of `t` (in its order 1) whose key begins with `key`.
int mark_all(platform::Table& t, const std::string& key) {
    t.set_order(1);
    int marked = 0;
    for (t.seek(key); !t.eof() && t.found(); t.seek(key)) {
        t.mark_deleted();
        ++marked;
    }
    return marked;
}

void step_done(const StepHook& after_step, int step) {
    if (after_step) after_step(step);
}

int mark_worksheet(Program& p, std::string_view planilha, const StepHook& after_step = {}) {
    const std::string key = worksheet_key(planilha);
    platform::Table& records = p.db.area(area::PLAN1);
    platform::Table& headers = p.db.area(area::PLAN2);
    const int count = mark_all(records, key);
    mark_all(headers, key);
    records.commit();
    step_done(after_step, 2);
    headers.commit();
    step_done(after_step, 3);
    p.db.select(area::PLAN1);
    return count;
}

void empty_both(Program& p, const StepHook& after_step = {}) {
    p.db.area(area::PLAN1).zap();
    step_done(after_step, 2);
    p.db.area(area::PLAN2).zap();
    step_done(after_step, 3);
    p.db.select(area::PLAN1);
}

// Every live header.
std::vector<std::string> all_headers(Program& p) {
    platform::Table& headers = p.db.area(area::PLAN2);
    const std::uint32_t recno = headers.recno();
    std::vector<std::string> out;
    for (std::uint32_t r = 1; r <= headers.record_count(); ++r) {
        headers.go_to(r);
        if (!headers.deleted()) out.push_back(record_image(headers));
    }
    headers.go_to(recno);
    return out;
}

// The worksheets of the headers noted that are still stored as they were. A number
// that also has a header stored later keeps it and its records: only the noted header
// goes there.
void finish_noted(Program& p, const std::vector<std::string>& noted) {
    const std::set<std::string> as_noted(noted.begin(), noted.end());
    std::set<std::string> numbers;
    for (const std::string& h : noted) numbers.insert(platform::trim(h.substr(0, 7)));
    platform::Table& headers = p.db.area(area::PLAN2);
    for (const std::string& number : numbers) {
        if (number.empty()) continue;
        std::vector<std::uint32_t> old;
        bool later = false;
        headers.set_order(1);
        const std::string key = worksheet_key(number);
        for (headers.seek(key); !headers.eof() && worksheet_key(headers.get_text(fld::PLANILHA)) == key; headers.skip()) {
            if (as_noted.contains(record_image(headers))) old.push_back(headers.recno());
            else later = true;
        }
        if (old.empty()) continue;
        if (!later) {
            mark_worksheet(p, number);
            continue;
        }
        for (std::uint32_t r : old) {
            headers.go_to(r);
            headers.mark_deleted();
        }
        headers.commit();
    }
    p.db.select(area::PLAN1);
}

}  // namespace

int delete_worksheet(Program& p, std::string_view planilha, const StepHook& after_step) {
    std::vector<std::string> header{header_image(p, planilha)};
    if (header.front().empty()) header.clear();
    write_note(p, planilha, header);
    step_done(after_step, 1);
    const int count = mark_worksheet(p, planilha, after_step);
    remove_note(p);
    return count;
}

void delete_all_worksheets(Program& p, const StepHook& after_step) {
    write_note(p, kAll, all_headers(p));
    step_done(after_step, 1);
    empty_both(p, after_step);
    remove_note(p);
}

bool finish_pending_deletion(Program& p) {
    std::ifstream in(note_path(p), std::ios::binary);
    if (!in) return false;
    auto line = [](const std::string& s) { return platform::trim(s.substr(0, s.find_first_of("\r\n"))); };
    std::string what;
    std::getline(in, what);
    what = line(what);
    std::vector<std::string> noted;
    for (std::string h; std::getline(in, h);)
        if (!line(h).empty()) noted.push_back(from_hex(line(h)));
    in.close();
    if (what == kAll) {
        // Nothing stored since: both tables emptied, as asked; else the worksheets noted.
        const std::set<std::string> as_noted(noted.begin(), noted.end());
        const auto now = all_headers(p);
        if (std::all_of(now.begin(), now.end(), [&](const std::string& h) { return as_noted.contains(h); })) empty_both(p);
        else finish_noted(p, noted);
    } else if (!what.empty()) {
        if (noted.empty()) mark_worksheet(p, what);
        else finish_noted(p, noted);
    }
    remove_note(p);
    return true;
}

}  // namespace maintenance

namespace {

void deleted_notice(Program& p, int count) {
    auto& v = p.pub;
    v.TEXTO = " Todos os Registros da Planilha " + v.MPLANILHA + " foram Excluidos...";
    v.TEXTO2 = " Total: " + std::to_string(count) + " registros.";
    MENS9(p);
}

// The two warning boxes of LIMPARQ: rows 4-14 (or 4-12), columns 17-62, in "W+/r".
void warning(Program& p, int bottom, std::initializer_list<std::pair<int, std::string_view>> lines) {
    const std::string colour = "W+/r" + p.pub.BRILHO;
    p.con.set_color(colour);
    p.con.clear(4, 17, bottom, 62);
    for (const auto& [row, text] : lines) p.con.say(row, 18, text, colour);
}

void kept(Program& p) { AVISO(p, "  As Planilhas foram Mantidas... "); }

}  // namespace

void EXCLUSAO(Program& p) {
    auto& v = p.pub;
    const platform::Table& header = p.db.area(area::PLAN2);
    v.MAUTOR = header.get_text(fld::AUTOR);
    v.MREU = header.get_text(fld::REU);
    p.db.select(area::PLAN1);
    p.con.clear(1, 0, 22, 79);
    if (p.con.last_key().key == platform::Key::Esc) return;
    v.CONTADOR = 0;
    p.con.say(2, 30, "Exclusäo de Planilha"_cp);
    p.con.say(5, 2, "Planilha: " + v.MPLANILHA);
    p.con.say(7, 2, v.VARIA[2] + ": " + v.MAUTOR);
    p.con.say(9, 2, v.VARIA[3] + ": " + v.MREU);
    v.OK = CONFIRMA(p, "Confirma a exclusäo (S/N)"_cp);
    v.MRESP = v.OK == 1 ? "S" : "N";
    if (v.MRESP != "S") return;
    const int count = maintenance::delete_worksheet(p, v.MPLANILHA);
    v.CONTADOR = count;
    deleted_notice(p, count);
}

void LIMPARQ(Program& p) {
    auto& v = p.pub;
    warning(p, 14,
            {{5, "                Atenção: "_cp},
             {6, "                ▀▀▀▀▀▀▀▀ "_cp},
             {7, std::string("      Há "_cp) + platform::pad_left(std::to_string(v.CONT_PLA), 4) + " Planilhas  cadastradas."},
             {9, "    Somente tecle <S> se tiver certeza. "},
             {11, " As Planilhas não poderão ser recuperadas."_cp},
             {13, "   Pressione <N> para abandonar a rotina. "}});
    v.OK = CONFIRMA(p, "Confirma a exclusão de todas as Planilhas (S/N)"_cp);
    if (v.OK != 1) return kept(p);
    p.con.set_color("n/w" + v.BRILHO);
    p.con.clear(4, 17, 14, 62);
    warning(p, 12,
            {{5, "              Confirmação: "_cp},
             {6, "              ▀▀▀▀▀▀▀▀▀▀▀▀ "_cp},
             {7, "       Pressione <S> para confirmar. "},
             {9, " As Planilhas não poderão ser recuperadas."_cp},
             {11, "   Pressione <N> para abandonar a rotina. "}});
    v.OK = CONFIRMA(p, "Tem certeza que quer excluir todas as Planilhas (S/N)"_cp);
    if (v.OK != 1) return kept(p);
    maintenance::delete_all_worksheets(p);
    AVISO(p, "   Todas as Planilhas foram Excluídas...  "_cp);
}

}  // namespace trq
