/*
 * Runs the consultation of worksheets, one header a row, on top of ConsultScreen. TRQMENU1 checks
 * that there are records, has the totals recounted, and then opens and runs a WorksheetScreen,
 * whose overrides draw the rows and carry out the menu items. DADOS18C paints the highlighted
 * header with its panel and copies its fields to the publics. The actions hand their data to other
 * routines through those publics, so each one keeps the worksheet key in a local before it calls
 * them and uses that key afterwards to place the page again.
 */
#include "maintenance/worksheet_screen.h"

#include <vector>

#include "maintenance/consult_screen.h"
#include "maintenance/deletion.h"
#include "maintenance/record_panel.h"
#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "reports/summaries.h"
#include "shared/dialogs.h"
#include "shared/work_tables.h"
#include "worksheet/totals.h"

namespace trq {

using namespace platform::literals;

namespace {

using maintenance::ActionItem;
using maintenance::Browse;
using maintenance::ConsultScreen;

// In code page 850 these two codes are shown as an up and a down arrow.
constexpr char kUp = '\x18';
constexpr char kDown = '\x19';

// The place of an item is the number that act receives: the first is choice 1, the twelfth choice
// 12. Adding or moving an item means renumbering the cases there. The party labels are copied from
// VARIA when the list is built, so a later change of VARIA does not reach it.
std::vector<ActionItem> worksheet_items(const Publics& v) {
    using platform::trim;
    const std::string edit_message = "Edita " + trim(v.VARIA[2]) + ", " + trim(v.VARIA[3]) + ", " + trim(v.VARIA[4]) +
                                     ", " + trim(v.VARIA[5]) + " e " + trim(v.VARIA[6]) + " da Planilha !";
    return {
        {" A-Editar a Identificação desta Planilha       "_cp, edit_message},
        {" B-Editar as Condições Gerais desta Planilha   "_cp, "Edita Índice, Juros, Multa e Honorários da Planilha !"_cp},
        {" C-Editar Condições Específicas desta Planilha "_cp,
         "Edita Número, Vencimento, Valor, e Início dos Juros da Planilha !"_cp},
        {" D-Deletar esta Planilha (todos Registros)     ", "Deleta esta Planilha (todos os Registros da Planilha) !"},
        {" E-Imprimir esta Planilha no modo Normal       ", "Imprime a Planilha no modo Normal - formato A4 !"},
        {" F-Imprimir esta Planilha no modo Resumido     ", "Imprime a Planilha no modo Resumido - formato A4 !"},
        {" G-Imprimir o Resumo desta Planilha (Tela)     ", "Imprime o Resumo desta Planilha (Tela) !"},
        {" H-Imprimir o Resumo de Todas as Planilhas     ", "Imprime o Resumo de todas as Planilhas cadastradas !"},
        {" I-Localizar uma Planilha pelo Nome            ",
         "Localiza a(s) Planilha(s) cujo(s) nome(s) contenham a pesquisa !"},
        {" J-Localizar uma Planilha pelo Número          "_cp, "Localiza a Planilha pelo número !"_cp},
        {" K-Voltar à Tela de Consulta                   "_cp, "Volta à tela de consulta atual !"_cp},
        {" L-Sair desta Rotina de Consulta               ", "Retorna ao Menu Planilha !"},
    };
}

class WorksheetScreen final : public ConsultScreen {
public:
    WorksheetScreen(Program& p, maintenance::Edits edits)
        : ConsultScreen(p, Browse::Worksheets, area::PLAN2, std::move(edits)), items_(worksheet_items(p.pub)) {}

    // The order is set before the seek, which looks for MPOSI in it. When the key is not found the
    // page gets no record number and opens on the first header.
    void open() {
        t_.set_order(1);
        t_.go_top();
        const bool found = t_.seek(p_.pub.MPOSI);
        page_.open_on(found ? std::optional<maintenance::RecordId>(t_.recno()) : std::nullopt);
    }

private:
    void headings() override {
        p_.con.say(2, 28, "Verificação de Planilhas"_cp);
        p_.con.say(3, 0, " Planilha                         dados acumulados                              ",
                   p_.pub.COR_FUNDO == "0" ? "n/w" : "n/bg");
    }
    void before_page() override {
        COR_MENU(p_);
        p_.con.say(24, 0, "  F1=Ajuda,                                      Home End PgUp PgDn Del Esc     ");
        // The arrows go into the blank stretch of the key line written just before, so that line
        // has to come first.
        p_.con.say(24, 43, std::string(" ") + kUp + " " + kDown + " ");
        p_.con.set_color("n/w");
    }
    // The cell takes 9 columns, 0 to 8, and the panel of DADOS18C begins at column 9, so neither
    // overwrites the other.
    void draw_cell(int row) override { p_.con.say(row, 0, " " + platform::pad_right(planilha(), 7) + " "); }
    void draw_highlighted(int row) override { DADOS18C(p_, row); }
    [[nodiscard]] const std::vector<ActionItem>& items() const override { return items_; }
    void act(int choice) override;

    void edit(std::string_view mode);
    void delete_worksheet();
    void summary(std::string_view tipo);
    void after_edit(const std::string& key);

    // Built once in the constructor; items() hands out a reference to it, so it has to live as
    // long as the screen.
    std::vector<ActionItem> items_;
};

// Recounts the totals first, so that the page shows headers with the new figures, and then looks
// for the worksheet by its key. If return_to finds no header to show, nothing_left takes over.
void WorksheetScreen::after_edit(const std::string& key) {
    LEVANT4(p_);
    sai_ = false;
    if (!return_to(key)) nothing_left();
}

void WorksheetScreen::edit(std::string_view mode) {
    auto& v = p_.pub;
    // Taken before mode C writes its title on row 1, so that the restore below brings back the
    // consultation screen in full.
    const platform::SavedRect screen = p_.con.save(0, 0, 24, 79);
    v.MPLANILHA = planilha();
    v.MPOSI = worksheet_key(v.MPLANILHA);
    // A copy, because the edit can change MPOSI while after_edit still needs the key of the
    // worksheet it started from.
    const std::string key = v.MPOSI;
    // Saved in every mode, although only C sets its own help texts here; the edit may set others.
    const maintenance::HelpContext help = maintenance::save_help(v);
    if (mode == "C") {
        const std::string title(" Planilha: Alterar Condições Específicas "_cp);
        p_.con.say(1, 0, std::string(80, ' '), "w+/r" + v.BRILHO);
        p_.con.say(1, platform::centre_column(title), title, "w+/r" + v.BRILHO);
        v.LIN_AJUDA = "350";
        v.TIT_AJUDA = "Ajuda: Alterar Condições Específicas"_cp;
        v.ARQ_AJUDA = "AJUDA\\AJUDA_A.TXT";
    }
    v.MREGISTROS = static_cast<int>(t_.get_number(fld::REGISTROS));
    // The edit receives nothing but the program, so its mode, like the worksheet number and the
    // record count, travels in the publics and must be set before the call.
    v.MRESP3 = std::string(mode);
    edits_.worksheet(p_);
    maintenance::restore_help(v, help);
    p_.con.restore(screen);
    after_edit(key);
}

// D: the worksheet and every record of it, after a question; the page then stands on
// the worksheet that followed it.
void WorksheetScreen::delete_worksheet() {
    auto& v = p_.pub;
    v.MPLANILHA = planilha();
    // Kept before the deletion, since afterwards there is no header left to read it from.
    const std::string key = worksheet_key(v.MPLANILHA);
    const int answer = CONFIRMA(p_, std::string("Confirma a exclusão da Planilha "_cp) + v.MPLANILHA + " (S/N)");
    // Only an answer of 1 deletes; any other result counts as no and leaves page and table as they
    // are.
    v.MRESP = answer == 1 ? "S" : "N";
    if (v.MRESP != "S") return;
    // The namespace is needed: without it the name would mean this method, which takes no
    // arguments.
    const int count = maintenance::delete_worksheet(p_, v.MPLANILHA);
    v.CONTADOR = count;
    // Selects the header table again in case the deletion left another area selected.
    p_.db.select(area_);
    v.TEXTO = " Todos os Registros da Planilha " + v.MPLANILHA + " foram Excluidos...";
    v.TEXTO2 = " Total: " + std::to_string(count) + " registros.";
    MENS9(p_);
    if (!return_to(key)) nothing_left();
}

void WorksheetScreen::summary(std::string_view tipo) {
    auto& v = p_.pub;
    v.OP34 = 0;
    v.MPLANILHA = planilha();
    v.MPOSI = worksheet_key(v.MPLANILHA);
    const std::string key = v.MPOSI;
    v.TIPO = std::string(tipo);
    // Puts the table on the highlighted record before GERALD is called.
    go_current();
    GERALD(p_);
    p_.db.select(area_);
    t_.set_order(1);
    t_.seek(key, true);
    // A key beyond the last header falls back to the last one. If the table is still at its end
    // after that, it shows no header at all.
    if (t_.eof()) t_.go_bottom();
    if (t_.eof()) return nothing_left();
    // Unlike the edits, which go through return_to, this puts the worksheet on the first row of
    // the page.
    page_.start_at(t_.recno());
}

// The numbers follow the order of worksheet_items. Item 9 only tells where the search by name is
// found and does not start it; a number without a case does nothing.
void WorksheetScreen::act(int choice) {
    switch (choice) {
        case 1: edit("A"); break;
        case 2: edit("B"); break;
        case 3: edit("C"); break;
        case 4: delete_worksheet(); break;
        case 5: print('A'); break;
        case 6: print('B'); break;
        case 7: summary("I"); break;
        case 8: summary("G"); break;
        case 9:
            p_.pub.TEXTO = "   Localize a Planilha pelo Nome a partir de:   ";
            p_.pub.TEXTO2 = "   Menu PLANILHA, sub-menu LOCALIZAR !   ";
            MENS9(p_);
            break;
        case 10: find_by_number(); break;
        case 11: hint(); break;
        case 12: leave(); break;
        default: break;
    }
}

}  // namespace

// Works on the header the table stands on and does no seek, so the caller has to place the table
// first.
void DADOS18C(Program& p, int row) {
    auto& v = p.pub;
    p.db.select(area::PLAN2);
    platform::Table& headers = p.db.area(area::PLAN2);
    const maintenance::PanelHeader h = maintenance::read_header(headers);
    v.MPLANILHA = h.planilha;
    v.MPOSI = key_DADOS4(headers);
    v.MREGISTROS = static_cast<int>(h.registros);
    // The counter shows the record number in the table file and the number of records, so it need
    // not rise by one from row to row.
    v.XN = static_cast<int>(headers.recno());
    v.YN = static_cast<int>(headers.record_count());
    maintenance::copy_header(v, h);
    v.MVLR_CORR = h.tot_corr;
    v.MVLR_COMP = h.tot_comp;
    v.MVLR_MORA = h.tot_mora;
    v.MVLR_MULTA = h.tot_multa;
    v.MVLR_HONO = h.tot_hono;
    v.MVLR_PAGTO = headers.get_number(fld::TOT_PAGTO);
    p.con.say(row, 0, " " + platform::pad_right(h.planilha, 7) + " ");
    const std::string band = "n/bg" + v.BRILHO;
    p.con.say(22, 9, std::string(71, ' '), band);
    p.con.say(22, 31, "<Enter> = Menu de Edição;"_cp, band);
    // Clears the panel in the colour of the caller before anything is drawn on it, as the texts of
    // the previous header could otherwise show through.
    p.con.fill(4, 9, 21, 79, ' ', p.con.attr());
    // The panel is drawn in n/w; the caller's colour is put back afterwards because draw_cell
    // writes later rows in the current colour.
    const std::string colour = p.con.color();
    p.con.set_color("n/w");
    maintenance::draw_identification(p, h, false);
    maintenance::draw_conditions(p, h, false, "", "");
    p.con.say(12, 41, std::string("Atualizado até...:        "_cp) + h.data2);
    maintenance::draw_values(p, h.simb_pg, h.tot_corr, h.tot_comp, h.tot_mora, h.tot_multa, h.tot_hono);
    p.con.say(18, 11, "Total de Registros:");
    p.con.say(18, 30, platform::picture_text(h.registros, "999999"));
    p.con.set_color(colour);
    maintenance::draw_counter(p, v.XN, v.YN);
}

void TRQMENU1(Program& p) { TRQMENU1(p, maintenance::program_edits()); }

void TRQMENU1(Program& p, const maintenance::Edits& edits) {
    auto& v = p.pub;
    p.con.set_mask(platform::EventMask::KeysAndLeftClicks);
    platform::Table& records = p.db.area(area::PLAN1);
    records.set_order(1);
    records.go_top();
    // Looks at the records, not the headers, and leaves before the recount and before the help
    // context is touched.
    if (records.eof()) {
        AVISO(p, "  Não há Planilhas cadastradas !  "_cp);
        return;
    }
    LEVANT4(p);
    v.MENS.clear();
    MENSAGEM(p);
    // Saved before the help texts of this screen replace it, and restored after run returns.
    const maintenance::HelpContext help = maintenance::save_help(v);
    v.ARQ_AJUDA = "AJUDA\\AJUDA_A.TXT";
    v.LIN_AJUDA = "716";
    v.TIT_AJUDA = "Ajuda Planilha - Resumo das Planilhas";
    p.db.select(area::PLAN2);
    p.con.set_color("n/w");
    p.con.clear(2, 0, 22, 79);
    WorksheetScreen screen(p, edits);
    screen.open();
    screen.run();
    COR_MENU(p);
    p.con.clear(24, 0, 24, 79);
    maintenance::restore_help(v, help);
}

}  // namespace trq
