/*
 * Lets the user browse the records of PLAN1 and act on the highlighted one. TRQMENU turns away an
 * empty table, then builds a RecordScreen, opens it on the worksheet key in MPOSI and runs it. The
 * screen gives ConsultScreen its headings, list cells and menu items, and shares the table t_ and
 * the page page_ with it. The edit, delete, record print and sum actions pass their worksheet to
 * the called routines in the public fields MPLANILHA and MPOSI, then put the page or the table
 * back on a record.
 */
#include "maintenance/record_screen.h"

#include <vector>

#include "maintenance/consult_screen.h"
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

// The names come from VARIA[2] to VARIA[6], trimmed so that padding does not open gaps before the
// commas.
std::string edit_message(const Publics& v) {
    using platform::trim;
    return "Edita " + trim(v.VARIA[2]) + ", " + trim(v.VARIA[3]) + ", " + trim(v.VARIA[4]) + ", " + trim(v.VARIA[5]) +
           " e " + trim(v.VARIA[6]) + " da Planilha !";
}

// The order is tied to act(): the item at index 0 is choice 1, up to index 11 as choice 12. An
// item added or moved here needs its case changed there as well.
std::vector<ActionItem> record_items(const Publics& v) {
    return {
        {" A-Editar a Identificação desta Planilha       "_cp, edit_message(v)},
        {" B-Editar as Condições Gerais desta Planilha   "_cp, "Edita Índice, Juros, Multa e Honorários da Planilha !"_cp},
        {" C-Editar Condições Específicas deste Registro "_cp,
         "Edita Número, Vencimento, Valor, e Início dos Juros deste Registro !"_cp},
        {" D-Deletar este Registro desta Planilha        ", "Deleta este Registro da Planilha !"},
        {" E-Imprimir esta Planilha no modo Normal       ", "Imprime a Planilha no modo Normal - formato A4 !"},
        {" F-Imprimir esta Planilha no modo Resumido     ", "Imprime a Planilha no modo Resumido - formato A4 !"},
        {" G-Imprimir os dados deste Registro            ",
         "Imprime os dados deste Registro (Informações da Tela) !"_cp},
        {" H-Localizar uma Planilha pelo Nome            ",
         "Localiza a(s) Planilha(s) cujo(s) nome(s) contenham a pesquisa !"},
        {" I-Localizar uma Planilha pelo Número          "_cp,
         "Apresenta o primeiro Registro da Planilha pelo número !"_cp},
        {" J-Somar todos valores desta Planilha          ",
         "Apresenta a soma (por ítem) de todos os registros desta Planilha"_cp},
        {" K-Voltar à Tela de Consulta                   "_cp, "Volta à tela de consulta atual"_cp},
        {" L-Sair desta Rotina de Consulta               ", "Retorna ao Menu Planilha !"},
    };
}

class RecordScreen final : public ConsultScreen {
public:
    // The items are built once, so the message of item A keeps the VARIA texts held when the
    // screen was created.
    RecordScreen(Program& p, maintenance::Edits edits)
        : ConsultScreen(p, Browse::Records, area::PLAN1, std::move(edits)), items_(record_items(p.pub)) {
        discard_typeahead_ = true;
    }

    // An exact seek on MPOSI; when it fails the page gets no record and opens on the first one in
    // order 1.
    void open() {
        t_.set_order(1);
        t_.go_top();
        const bool found = t_.seek(p_.pub.MPOSI);
        page_.open_on(found ? std::optional<maintenance::RecordId>(t_.recno()) : std::nullopt);
    }

private:
    void headings() override {
        const std::string title("Consulta aos Registros da Planilha de Cálculos"_cp);
        p_.con.say(2, platform::centre_column(title), title);
        p_.con.say(3, 0, " Planilha                         dados individuais                             ",
                   p_.pub.COR_FUNDO == "0" ? "N/W" : "N/bg");
    }
    void draw_cell(int row) override {
        // A number of up to 7 characters gives a cell of 9 columns, 0 to 8, the same columns that
        // click_action takes as the list.
        p_.con.say(row, 0, " " + platform::pad_right(planilha(), 7) + " ");
    }
    void draw_highlighted(int row) override { DADOS8C(p_, row); }
    [[nodiscard]] const std::vector<ActionItem>& items() const override { return items_; }
    void act(int choice) override;
    void ctrl_u() override;

    void edit(std::string_view mode);
    void edit_record();
    void delete_record();
    void print_record();
    void sum();
    [[nodiscard]] int worksheet_records();

    std::vector<ActionItem> items_;
    bool single_record_ = false;   // the last edit started here was item C
};

// Summing uses the browse table itself, so go_current puts it back on the highlighted record;
// edit() reads recno() straight after this call.
int RecordScreen::worksheet_records() {
    const worksheet::WorksheetTotals totals = worksheet::sum_records(t_, planilha());
    go_current();
    return totals.records;
}

// A and B (and Ctrl+U after them): the edit of the highlighted record's worksheet.
void RecordScreen::edit(std::string_view mode) {
    auto& v = p_.pub;
    const platform::SavedRect screen = p_.con.save(0, 0, 24, 79);
    v.MPLANILHA = planilha();
    v.MPOSI = worksheet_key(v.MPLANILHA);
    v.MRESP3 = std::string(mode);
    v.MREGISTROS = worksheet_records();
    // Read only after worksheet_records() has put the table back, so that XN is the highlighted
    // record.
    v.XN = static_cast<int>(t_.recno());
    single_record_ = false;
    edits_.worksheet(p_);
    p_.con.restore(screen);
    sai_ = false;
    // The page is rebuilt from the key, not from the old record number, since the edit may have
    // changed which records exist.
    if (!return_to(v.MPOSI)) nothing_left();
}

// C: the edit of the highlighted record alone; the page stays, the record drawn again.
void RecordScreen::edit_record() {
    auto& v = p_.pub;
    v.MPLANILHA = planilha();
    v.MPOSI = worksheet_key(v.MPLANILHA);
    const platform::SavedRect screen = p_.con.save(0, 0, 24, 79);
    const std::string title(" Planilha: Alterar Condições Específicas "_cp);
    p_.con.say(1, 0, std::string(80, ' '), "w+/r" + v.BRILHO);
    p_.con.say(1, platform::centre_column(title), title, "w+/r" + v.BRILHO);
    const maintenance::HelpContext help = maintenance::save_help(v);
    v.LIN_AJUDA = "350";
    v.TIT_AJUDA = "Ajuda: Alterar Condições Específicas"_cp;
    v.ARQ_AJUDA = "AJUDA\\AJUDA_A.TXT";
    v.XN = static_cast<int>(t_.recno());
    // Taken before the edit, because afterwards the record can only give its new key.
    const std::string key = key_DADOS2(t_);
    // Set together with MRESP3 "C"; Ctrl+U needs both to repeat the edit of a single record.
    single_record_ = true;
    v.MRESP3 = "C";
    edits_.one_record(p_, t_.recno());
    maintenance::restore_help(v, help);
    p_.con.restore(screen);
    sai_ = false;
    go_current();
    // Three outcomes: a record that is gone sends the page back to the worksheet's key, a changed
    // key rebuilds the page around the same record, and an unchanged key leaves the page as it
    // was.
    if (t_.deleted() || t_.eof()) {
        if (!return_to(v.MPOSI)) nothing_left();
    } else if (key_DADOS2(t_) != key) {
        page_.open_on(page_.current());   // a new record number moved it in the order
    }
}

// Repeats the last edit by the mode left in MRESP3. Mode "C" alone is not enough: without
// single_record_ it goes to the worksheet edit, as "A", "B" and "E" do. Any other value only calls
// hint().
void RecordScreen::ctrl_u() {
    const std::string mode = p_.pub.MRESP3;
    const bool known = mode == "A" || mode == "B" || mode == "C" || mode == "E";
    if (!known) return hint();
    if (mode == "C" && single_record_) return edit_record();
    edit(mode);
}

// D: the highlighted record marked deleted, after a question.
void RecordScreen::delete_record() {
    auto& v = p_.pub;
    // The record and worksheet numbers are kept before the deletion, since the closing notice
    // names them and the key is needed to find the way back.
    v.MFLS = static_cast<int>(t_.get_number(fld::FLS));
    v.MPLANILHA = planilha();
    v.MPOSI = worksheet_key(v.MPLANILHA);
    const platform::SavedRect screen = p_.con.save(0, 0, 24, 79);
    // Only the answer 1 deletes; any other result leaves the record and says so. Both ways restore
    // the screen and place the page again.
    if (CONFIRMA(p_, " Confirma a Exclusão deste Registro (S/N) ? "_cp) == 1) {
        t_.mark_deleted();
        t_.commit();
        AVISO(p_, " Registro " + std::to_string(v.MFLS) + " da Planilha " + v.MPLANILHA + std::string(" excluído ! "_cp));
    } else {
        AVISO(p_, " Registro não excluído ! "_cp);
    }
    p_.con.restore(screen);
    if (!return_to(v.MPOSI)) return nothing_left();
    // The deleted record may have been the last of its worksheet, so MPOSI is taken again from the
    // record now highlighted.
    v.MPOSI = worksheet_key(planilha());
}

// G: the print of the highlighted record with its header.
void RecordScreen::print_record() {
    auto& v = p_.pub;
    v.OP34 = 0;
    v.MPLANILHA = planilha();
    v.TIPO = "I";
    platform::Table& headers = p_.db.area(area::PLAN2);
    headers.set_order(1);
    // Puts the header table on this worksheet before GERALE runs. The seek is soft, so without an
    // exact match it stops on the next header in the order.
    headers.seek(worksheet_key(v.MPLANILHA), true);
    v.MPOSI = worksheet_key(v.MPLANILHA);
    GERALE(p_);
    // PLAN1 is selected again after the print, and the printed record becomes the top row of the
    // page.
    p_.db.select(area::PLAN1);
    page_.start_at(page_.current());
}

// J: the sums of the highlighted worksheet, then its first record on row 4.
void RecordScreen::sum() {
    auto& v = p_.pub;
    const platform::SavedRect screen = p_.con.save(0, 0, 24, 79);
    v.MPLANILHA = planilha();
    v.MPOSI = worksheet_key(v.MPLANILHA);
    SOMA(p_);
    p_.con.restore(screen);
    t_.seek(v.MPOSI, true);
    // The soft seek passes the end when no key is equal or greater; the last record is taken then,
    // so that start_at gets a real record number.
    if (t_.eof()) t_.go_bottom();
    page_.start_at(t_.recno());
}

// Choices count from 1 in the order of record_items(); a number outside 1 to 12 does nothing.
void RecordScreen::act(int choice) {
    switch (choice) {
        case 1: edit("A"); break;
        case 2: edit("B"); break;
        case 3: edit_record(); break;
        case 4: delete_record(); break;
        case 5: print('A'); break;
        case 6: print('B'); break;
        case 7: print_record(); break;
        // Item H does no search here: it shows where the search by name is in the menus, then puts
        // the highlighted record on the top row.
        case 8:
            p_.pub.TEXTO = "   Localize a Planilha pelo Nome a partir de:   ";
            p_.pub.TEXTO2 = "   Menu PLANILHA, sub-menu LOCALIZAR !   ";
            MENS9(p_);
            page_.start_at(page_.current());
            break;
        case 9: find_by_number(); break;
        case 10: sum(); break;
        case 11: hint(); break;
        case 12: leave(); break;
        default: break;
    }
}

}  // namespace

void TRQMENU(Program& p) { TRQMENU(p, maintenance::program_edits()); }

// Order matters: the help context is saved before its file and title are replaced, and both ways
// out restore it.
void TRQMENU(Program& p, const maintenance::Edits& edits) {
    auto& v = p.pub;
    p.con.set_mask(platform::EventMask::KeysAndLeftClicks);
    v.MENS.clear();
    MENSAGEM(p);
    v.LIN_AJUDA = "681";
    const maintenance::HelpContext help = maintenance::save_help(v);
    v.ARQ_AJUDA = "AJUDA\\AJUDA_A.TXT";
    v.TIT_AJUDA = "Ajuda Planilha - Arquivo Geral";
    p.db.select(area::PLAN1);
    platform::Table& records = p.db.area(area::PLAN1);
    records.set_order(1);
    records.go_top();
    // At the end right after go_top means there are no records, so the routine leaves before the
    // screen is cleared or a page is opened.
    if (records.eof()) {
        maintenance::restore_help(v, help);
        AVISO(p, "  Não há Planilhas cadastradas !  "_cp);
        return;
    }
    p.con.set_color("n/w");
    p.con.clear(2, 0, 22, 79);
    RecordScreen screen(p, edits);
    screen.open();
    screen.run();
    maintenance::restore_help(v, help);
    p.db.select(area::PLAN1);
}

}  // namespace trq
