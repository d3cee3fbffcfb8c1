/*
 * Runs a list screen over one table until Esc or a menu item ends it. run() loops over one cycle:
 * put the table on the highlighted record, redraw the page, wait for a key or click, and let
 * on_key() turn it into a page move, the action menu or the exit. page_ remembers which record is
 * highlighted, while drawing and seeking move the table itself, so go_current() has to run before
 * fields of the highlighted record are read. Derived screens supply the headings, cells and
 * actions; an action that moves or removes records comes back through return_to(). sai_ is the
 * flag that stops the loop.
 */
#include "maintenance/consult_screen.h"

#include "maintenance/atualiz.h"

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/os/printer_route.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "reports/normal_print.h"
#include "reports/summary_print.h"
#include "shared/dialogs.h"
#include "shared/report_file.h"
#include "shared/work_tables.h"

namespace trq::maintenance {

using namespace platform::literals;
using platform::Event;
using platform::Key;

namespace {

// Code page 850 shows these two control codes as the up and down arrows.
constexpr char kUp = '\x18';
constexpr char kDown = '\x19';

}  // namespace

// The strings are copied, so later changes to the publics do not reach the saved context.
HelpContext save_help(const Publics& v) { return {v.ARQ_AJUDA, v.LIN_AJUDA, v.TIT_AJUDA}; }

void restore_help(Publics& v, const HelpContext& h) {
    v.ARQ_AJUDA = h.file;
    v.LIN_AJUDA = h.line;
    v.TIT_AJUDA = h.title;
}

Edits program_edits() { return {ATUALIZ, edit_one_record}; }

// order_ is built from t_ and page_ from order_, so these members must stay declared in that order
// in the class.
ConsultScreen::ConsultScreen(Program& p, Browse kind, int area, Edits edits)
    : p_(p), t_(p.db.area(area)), area_(area), order_(t_), page_(kind, order_), edits_(std::move(edits)) {}

std::string ConsultScreen::planilha() const { return t_.get_text(fld::PLANILHA); }

void ConsultScreen::go_current() { t_.go_to(page_.current()); }

void ConsultScreen::hint() {
    p_.pub.TEXTO = std::string(" Use setas ") + kUp + " " + kDown + " PgUp, PgDn, Home e End para movimentar. ";
    p_.pub.TEXTO2 = " <F1> = Ajuda;  <Esc> = Menu ! ";
    MENS9(p_);
}

void ConsultScreen::edge(PageEdge e) {
    if (e == PageEdge::None) return;
    AVISO(p_, e == PageEdge::End ? "  Fim do Arquivo !  " : "  Início do Arquivo !  "_cp);
}

void ConsultScreen::key_line() {
    // The S and D at offsets 26 and 29 are placeholders that the arrows overwrite; if the text
    // before them changes length, both offsets must move with it.
    std::string keys = "  Enter=Editar;     Use:  S  D        PgUp  PgDn  Home  End;          Esc=Sair  ";
    keys[26] = kUp;
    keys[29] = kDown;
    COR_MENU(p_);
    p_.con.say(24, 0, keys);
    const std::string colour = "n/bg" + p_.pub.BRILHO;
    // Rewrites the two ends of the line, columns 0-15 and 64-79, in another colour over the same
    // words.
    p_.con.say(24, 0, "  Enter=Editar; ", colour);
    p_.con.say(24, 64, "      Esc=Sair  ", colour);
}

void ConsultScreen::first_hint() {
    COR_MENU(p_);
    p_.con.clear(24, 0, 24, 79);
    p_.con.say(24, 2, "                                          PgUp PgDn <Ins> <Enter> <Del> <Esc> ");
    p_.con.say(24, 36, std::string(" ") + kUp + " " + kDown + " ");
    hint();
}

void ConsultScreen::draw_page() {
    before_page();
    const std::string plain = "n/w";
    p_.con.set_color(plain);
    t_.go_to(page_.top());
    for (int r = 0; r < ScreenPage::kRows; ++r) {
        const int row = ScreenPage::kFirstRow + r;
        if (r < page_.shown()) {
            // The highlighted row is left out here and painted after the loop in its own colour.
            // The skip below still has to happen for it, or the later rows would show the wrong
            // records.
            if (r != page_.row()) draw_cell(row);
            t_.skip(1);
        } else {
            p_.con.clear(row, 0, row, 8);
        }
    }
    // The loop leaves the table past the last row shown, so it is brought back before the panel
    // reads its fields, and once more afterwards in case the panel moved it.
    go_current();
    p_.con.set_color("W+/r" + p_.pub.BRILHO);
    draw_highlighted(ScreenPage::kFirstRow + page_.row());
    p_.con.set_color(plain);
    go_current();
}

bool ConsultScreen::return_to(const std::string& key) {
    t_.set_order(1);
    t_.go_top();
    t_.seek(key, true);
    // A soft seek past the last key ends at eof; the page then gets no record and picks the place
    // itself.
    const std::optional<RecordId> found = t_.eof() ? std::nullopt : std::optional<RecordId>(t_.recno());
    if (!page_.return_to(found)) return false;
    go_current();
    return true;
}

void ConsultScreen::find_by_number() {
    auto& v = p_.pub;
    p_.con.clear(24, 0, 24, 79);
    p_.con.say(24, 10, "Informe o número da Planilha:"_cp);
    std::string number = "    -  ";
    platform::Form form;
    form.text(24, 40, number, "9999-99");
    (void)form.read(p_.con);
    p_.con.set_cursor(platform::CursorShape::Off);
    std::string digits;
    for (char c : number) {
        // Reading stops at the dash, so the year does not count: "0012-25" gives "0012" and
        // passes, "0000-25" and a blank entry are refused.
        if (c < '0' || c > '9') break;
        digits += c;
    }
    if (platform::leading_value(digits) <= 0) {
        AVISO(p_, " Planilha não selecionada ! "_cp);
        return;
    }
    v.MPOSI = worksheet_key(number);
    t_.set_order(1);
    t_.go_top();
    t_.seek(v.MPOSI, true);
    if (t_.eof()) {
        // Eof means the number is higher than any on file, so the list opens on the last record.
        // Otherwise the soft seek has stopped on the number itself or on the next higher one,
        // which the comparison below tells apart.
        t_.go_bottom();
        v.TEXTO = " Planilha não encontrada ! "_cp;
        v.TEXTO2 = " Posicionando na última Planilha ! "_cp;
        MENS9(p_);
    } else if (planilha() != number) {
        v.TEXTO = " Planilha não encontrada ! "_cp;
        v.TEXTO2 = " Posicionando na Planilha mais próxima ! "_cp;
        MENS9(p_);
    }
    page_.start_at(t_.recno());
}

void ConsultScreen::print(char letter) {
    auto& v = p_.pub;
    v.OP34 = 1;
    v.OP41 = letter == 'A' ? 3 : 2;
    v.LI_NHAS = "74";
    v.MLIMITE = 78;
    const platform::SavedRect screen = p_.con.save(0, 0, 24, 79);
    v.MPLANILHA = planilha();
    // The key is taken before printing, because the print moves the table and the list needs it to
    // find its place again.
    const std::string key = worksheet_key(v.MPLANILHA);
    v.SEGUIR = "S";
    v.P = 1;
    v.S = 0;
    v.MRESP = "A";
    set_report_name(p_, worksheet_report_name(letter, v.MPLANILHA));
    MENSAGEM(p_, "Arquivo texto a ser gerado: " + v.ARQ2 + " " + kUp + " " + kDown + " PgUp PgDn <ESC>");
    v.N = 0;
    v.OP = 1;
    // Set to "N" before TESTE2 and tested after it and again after the print; another value at
    // either point skips the steps that follow.
    v.SAI2 = "N";
    TESTE2(p_);
    if (platform::equals_lit(v.SAI2, "N")) {
        if (letter == 'A') IMPR1D(p_);
        else IMPRD(p_);
        v.LI_NHAS = "74";   // the summary print sets its own paper; A4 stays for the rest of the run
        // The print may leave another area selected, so the screen's own is selected again.
        p_.db.select(area_);
        if (v.S == 0 && platform::equals_lit(v.SAI2, "N")) {
            p_.db.commit_all();
            p_.env.printer.route("prn");
            COR_MENU(p_);
            p_.con.clear(2, 0, 22, 79);
            ABRE_IMP(p_);
        }
    }
    p_.con.restore(screen);
    if (!return_to(key)) nothing_left();
}

void ConsultScreen::leave() {
    sai_ = true;
    if (!page_.empty()) {
        go_current();
        // Leaves the highlighted worksheet in MPOSI, from which a screen opened later takes its
        // starting page.
        p_.pub.MPOSI = worksheet_key(planilha());
    }
}

void ConsultScreen::nothing_left() {
    AVISO(p_, "  Não há Planilhas cadastradas !  "_cp);
    sai_ = true;
}

void ConsultScreen::menu() {
    auto& v = p_.pub;
    const platform::SavedRect screen = p_.con.save(0, 0, 24, 79);
    p_.con.say(22, 14, std::string("<Esc> Volta;   <Enter> Seleciona;   <Setas ") + kUp + " " + kDown + "> Posicionam;",
               "n/bg" + v.BRILHO);
    p_.con.say(23, 0, std::string(34, ' '), "w/b");
    COR_MENU(p_);
    p_.con.clear(24, 0, 24, 79);
    // The frame on rows 6 and 19 leaves rows 7 to 18 for the items, exactly 12; a thirteenth would
    // land on the bottom border.
    p_.con.clear(6, 20, 19, 68);
    p_.con.frame(6, 20, 19, 68, platform::kSingleFrame);
    platform::LightBarMenu m;
    const auto& list = items();
    for (std::size_t i = 0; i < list.size(); ++i)
        m.add(7 + static_cast<int>(i), 21, list[i].prompt, list[i].message);
    platform::MenuOptions options;
    options.click_outside = platform::ClickOutside::Ignore;
    const int choice = m.run(p_.con, 1, options).choice;
    // The list screen is put back and the table repositioned before the action starts, so the
    // action finds both as they were before the menu. Esc gives choice 0 and runs nothing.
    p_.con.restore(screen);
    go_current();
    if (choice > 0) act(choice);
}

Event ConsultScreen::translate(const Event& e) {
    if (!e.is_click()) return e;
    TEMPO01(p_);
    // The highlighted row is passed because the meaning of a click depends on where the bar
    // stands. A click without a meaning becomes an empty event, which passes without the hint that
    // an unknown key brings.
    const Key k = click_action(e.row, e.col, ScreenPage::kFirstRow + page_.row());
    if (k == Key::None) return Event{};
    return Event::of(k);
}

void ConsultScreen::on_key(const Event& e) {
    switch (e.key) {
        case Key::None: break;
        case Key::Down: edge(page_.down()); break;
        case Key::Up: edge(page_.up()); break;
        case Key::PgDn: edge(page_.page_down()); break;
        case Key::PgUp: edge(page_.page_up()); break;
        case Key::Home: page_.home(); break;
        case Key::End: page_.end(); break;
        case Key::Enter:
        case Key::Tab: menu(); break;
        case Key::Esc: leave(); break;
        case Key::CtrlU: ctrl_u(); break;
        default: hint(); break;
    }
}

void ConsultScreen::run() {
    headings();
    p_.con.say(23, 0, std::string(80, ' '), "w/b");
    p_.con.say(23, 0, " <Esc> = Menu                     ", "w/b");
    draw_page();
    first_hint();
    while (!sai_) {
        // Tested on each pass, since the action just run may have removed the last record.
        if (page_.empty()) {
            nothing_left();
            break;
        }
        go_current();
        draw_page();
        key_line();
        p_.con.say(23, 0, " <Esc> = Menu                     ", "w/b");
        if (discard_typeahead_) p_.con.flush_input();
        const Event e = translate(p_.con.wait_key());
        on_key(e);
    }
}

}  // namespace trq::maintenance
