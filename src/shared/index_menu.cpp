// SELEIND, the index-selection menu of the 28 series with their coverage months, and
// DEF_IND, which turns the chosen position into the code, name and covered days.
#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "platform/ui/menu.h"
#include "shared/calendar.h"
#include "shared/dialogs.h"
#include "shared/index_choice.h"

namespace trq {

using namespace platform::literals;

namespace {

// The three help variables taken together, so that they are swapped and put back as one.
struct HelpContext {
    std::string file, line, title;
};

// Returns the values it replaces; SELEIND hands them back in a second call when it ends.
HelpContext swap_help(CatalogVars& v, HelpContext next) {
    HelpContext before{v.ARQ_AJUDA, v.LIN_AJUDA, v.TIT_AJUDA};
    v.ARQ_AJUDA = std::move(next.file);
    v.LIN_AJUDA = std::move(next.line);
    v.TIT_AJUDA = std::move(next.title);
    return before;
}

// A panel over its shadow, one row lower and one column to the left.
void panel(Program& p, int top, int bottom, std::string_view color) {
    // The shadow goes first. The panel then covers it except for column 1 and the row below the
    // panel, which stay dark.
    p.con.set_color("w/n");
    p.con.clear(top + 1, 1, bottom + 1, 76);
    p.con.set_color(color);
    p.con.clear(top, 2, bottom, 77);
}

void draw_panels(Program& p) {
    panel(p, 2, 17, "n+/gr" + p.pub.BRILHO);
    p.con.say(17, 2, platform::replicate("▄"_cp, 76));
    p.con.say(2, 3, "   Indice         mes/ano a mes/ano     Indice          mes/ano a mes/ano", "n/gr");
    panel(p, 19, 21, "n/w,n/w");
    p.con.say(19, 3, "   <ENTER> = Seleciona;   <F1> = Composição do Índice em destaque;"_cp);
    p.con.say(20, 3, std::string("   Use as setas  ") + '\x18' + ' ' + '\x19' +
                         std::string("  para posicionar em outro Índice;"_cp));
    p.con.say(21, 3, "   Rodapé = Resumo da Composição;   Opção <R> = Sem correção."_cp);
}

// An exclusive series whose first month has fewer than 6 characters once trimmed is shown as "Não
// Cadastrado" instead of a range of months.
std::string item_text(const CatalogVars& v, const CatalogEntry& e) {
    const char code = e.code;
    if (e.exclusive) {
        const std::string months = platform::trim(v.MT(code)).size() < 6
                                       ? std::string("    Não Cadastrado    "_cp)
                                       : " de " + v.MT(code) + " a " + v.MD(code) + " ";
        return std::string(e.key) + " " + v.display_name(e) + months;
    }
    const std::string name = e.menu_name.empty() ? v.display_name(e) : std::string(e.menu_name);
    const std::string de = e.position == 16 ? "  de " : " de ";   // that item has always had two blanks
    return " " + std::string(e.key) + " " + name + de + v.MT(code) + " a " + v.MD(code) + " ";
}

platform::LightBarMenu build_menu(const CatalogVars& v) {
    platform::LightBarMenu menu;
    for (const CatalogEntry& e : catalog()) {
        // Positions 1 to 14 fill the left column and the later ones the right: position 16 lands
        // on row 4, column 40. The menu's choice is used as a catalogue position, so the items
        // must be added in position order.
        const int row = 3 + (e.position - 1) % 14;
        const int col = e.position <= 14 ? 3 : 40;
        menu.add(row, col, item_text(v, e), composition_line(e, v.XX, v.XY, v.TX_SELIC));
    }
    return menu;
}

bool inside_items(int row, int col) { return row >= 3 && row <= 16 && col >= 4 && col <= 76; }

// A click that ends the menu away from the items area shows the menu again.
int choose(Program& p, const platform::LightBarMenu& menu, int start) {
    // A choice made by key is returned at once; one made by click only if the click fell among the
    // items. Otherwise the menu reopens on the item that was highlighted, so a click on the help
    // rows does not lose the user's place.
    for (;;) {
        const auto r = menu.run(p.con, start, platform::MenuOptions{});
        const auto& last = p.con.last_key();
        if (!last.is_click() || inside_items(last.row, last.col)) return r.choice;
        start = r.highlighted;
    }
}

// Last day of a covered month "mm.yyyy"; February by the two-digit year rule.
std::string last_day(const std::string& month_year) {
    // "06.1994" gives month 6 and year 1994, hence "30.06.1994". A month outside 1 to 12 takes 31
    // days.
    const int month = static_cast<int>(platform::leading_value(platform::substr1(month_year, 1, 2)));
    const int year = static_cast<int>(platform::leading_value(platform::substr1(month_year, 4, 4)));
    const int days = month >= 1 && month <= 12 ? month_days(month, year) : 31;
    return platform::zero_pad(days, 2) + "." + month_year;
}

}  // namespace

void SELEIND(Program& p) {
    auto& v = p.pub;
    const HelpContext caller = swap_help(v, {"AJUDA\\AJUDA_B.TXT", "82", std::string("Composição dos Índices"_cp)});
    // These three names go back to their start values before build_menu composes the item texts.
    // The positions must exist in the catalogue, as the pointer is not tested.
    for (int position : {15, 17, 18}) {
        const CatalogEntry& e = *catalog_at(position);
        v.name_variable(e) = std::string(e.start_name);
    }
    // Row 24 lies outside the saved rows, so the last message remains after the return.
    const auto screen = p.con.save(1, 0, 22, 79);
    draw_panels(p);
    v.MENS = " Selecione uma das Opções ! "_cp;
    MENSAGEM(p);
    // Opens on item 10 when `OP3` is 1, else on the previous choice.
    const int start = v.OP3 == 1 ? 10 : v.OP2;
    v.OP2 = choose(p, build_menu(v), start);
    v.MENS = "Escolha um dos Indices... <ESC> Abandona... ";
    MENSAGEM(p);
    // After Esc the code, name and dates of the earlier choice stay as they were; only `OP2`
    // becomes 0.
    if (v.OP2 != 0) DEF_IND(p);
    p.con.restore(screen);
    swap_help(v, caller);
}

// The code and both dates are reset first, so an unknown position cannot leave the days of an
// earlier series; `MINDICE` does keep its old name then. A first month "07.1994" gives `MDATA4`
// "01.07.1994".
void DEF_IND(Program& p) {
    auto& v = p.pub;
    v.MINDC = "0";
    v.MDATA3.clear();
    v.MDATA4.clear();
    const CatalogEntry* e = catalog_at(v.OP2);
    if (e == nullptr) return;
    v.MINDC = std::string(1, e->code);
    v.MINDICE = v.display_name(*e);
    v.MDATA4 = "01." + v.MT(e->code);
    v.MDATA3 = last_day(v.MD(e->code));
}

}  // namespace trq
