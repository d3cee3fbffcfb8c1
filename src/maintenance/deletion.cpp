/*
 * Removes one worksheet or all of them from the record table PLAN1 and the header table PLAN2,
 * with both tables under one transaction. EXCLUSAO and LIMPARQ are the screen side: they ask,
 * return without touching the tables unless the answer is 1, and otherwise pass the work to
 * delete_worksheet() or delete_all_worksheets(). The first marks records as deleted, the second
 * empties the files. Both leave PLAN1 selected.
 */
#include "maintenance/deletion.h"

#include <string>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;

namespace maintenance {

namespace {

// Marks every visible record of `t` (in its order 1) whose key begins with `key`.
int mark_all(platform::Table& t, const std::string& key) {
    t.set_order(1);
    int marked = 0;
    // Seeks the key again instead of skipping: a marked record drops out of sight, so the seek
    // lands on the next one. Three records take four seeks, the last finding nothing. The loop
    // ends only because marked records are hidden from the seek.
    for (t.seek(key); !t.eof() && t.found(); t.seek(key)) {
        t.mark_deleted();
        ++marked;
    }
    return marked;
}

}  // namespace

int delete_worksheet(Program& p, std::string_view planilha) {
    const std::string key = worksheet_key(planilha);
    platform::Transaction deletion(p.db);
    // The count comes from the record table; headers marked in the next step are not added to it.
    const int count = mark_all(p.db.area(area::PLAN1), key);
    mark_all(p.db.area(area::PLAN2), key);
    deletion.commit();
    p.db.select(area::PLAN1);
    return count;
}

void delete_all_worksheets(Program& p) {
    platform::Transaction deletion(p.db);
    p.db.area(area::PLAN1).zap();
    p.db.area(area::PLAN2).zap();
    deletion.commit();
    p.db.select(area::PLAN1);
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
    // The texts may be views of strings built in the caller's argument list, so they must be used
    // before this function returns and not kept.
    for (const auto& [row, text] : lines) p.con.say(row, 18, text, colour);
}

void kept(Program& p) { AVISO(p, "  As Planilhas foram Mantidas... "); }

}  // namespace

void EXCLUSAO(Program& p) {
    auto& v = p.pub;
    const platform::Table& header = p.db.area(area::PLAN2);
    // Reads the header record PLAN2 stands on, so the caller must have placed it on worksheet
    // MPLANILHA; otherwise the question would show another worksheet's parties.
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
    // The first box reaches row 14 and the second stops at row 12, so rows 13 and 14 would stay
    // red without this clearing.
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
