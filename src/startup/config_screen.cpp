#include "startup/config_screen.h"

#include <array>
#include <stdexcept>

#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "platform/ui/menu.h"
#include "shared/dialogs.h"
#include "startup/environment.h"
#include "startup/opening.h"

namespace trq {

using namespace platform::literals;

namespace {

constexpr std::array<std::string_view, 18> kTitleItems{
    " Advogado  ", " Advogados ", " Advogada  ", " Advogadas ", " Contador  ", " Contadora ",
    " Perito    ", " Perita    ", " Eng.      ", " Tecnico   ", " Tecnica   ", " Usuario   ",
    " Usuaria   ", " Respons.  ", " Sociedade ", " Calc.     ", " Assinante ", " Advocacia ",
};
constexpr std::array<std::string_view, 5> kPlaintiffItems{" Autor     ", " Credor    ", " Mutuante  ", " Reqte.    ",
                                                          " Reclte.   "};
constexpr std::array<std::string_view, 5> kDefendantItems{" Reu       ", " Devedor   ", " Mutuario  ", " Reqdo.    ",
                                                          " Recldo.   "};
constexpr std::array<std::string_view, 2> kDistrictItems{" Comarca   ", " Cidade    "};
constexpr std::array<std::string_view, 2> kCourtItems{" Vara      ", " Ref.1     "};
constexpr std::array<std::string_view, 2> kCaseItems{" Autos     ", " Ref.2     "};
constexpr std::array<std::string_view, 2> kIntensityItems{" Branco    ", " Cinza     "};

// The word a label of menus 2-6 is tested against: the item without its blanks and
// without a final "." (so "Reqte" finds "Reqte." as well as "Reqte").
std::string start_word(std::string_view item) {
    std::string w = platform::trim(item);
    if (!w.empty() && w.back() == '.') w.pop_back();
    return w;
}

// The value an item gives its label: the text without its first blank, cut to 9.
std::string item_value(std::string_view item) { return platform::left(item.substr(1), 9); }

struct LabelBox {
    int top, bottom;   // columns 58-70 for every box
};
constexpr std::array<LabelBox, 6> kBoxes{{{2, 21}, {6, 12}, {8, 14}, {10, 13}, {12, 15}, {14, 17}}};

int label_row(int label) { return 5 + 2 * (label - 1); }

int& chosen_item(Program& p, int label) {
    auto& v = p.pub;
    std::array<int*, 6> ops{&v.OPA, &v.OPB, &v.OPC, &v.OPD, &v.OPE, &v.OPF};
    return *ops.at(static_cast<std::size_t>(label - 1));
}


// " Setas ↑ ↓ ...": the arrows are the PC glyphs of codes 24 and 25.
constexpr std::string_view kArrowsHint = " Setas \x18 \x19 para alterar; <ENTER> seleciona !";

// A boxed light-bar menu at rows top-bottom, columns 58-70, items from the box's second
// row at column 59; clicks outside the items are ignored. 0 after Esc. Items with `hint`
// show it on the message row; without one the row keeps what it holds.
int boxed_menu(Program& p, int top, int bottom, std::span<const std::string_view> items, int start,
               std::string_view hint = kArrowsHint) {
    SOMBRA(p, top, 58, bottom, 70);
    p.con.clear(top, 58, bottom, 70);
    p.con.frame(top, 58, bottom, 70, platform::kSingleFrame);
    platform::LightBarMenu menu;
    for (std::size_t i = 0; i < items.size(); ++i) menu.add(top + 1 + static_cast<int>(i), 59, items[i], hint);
    platform::MenuOptions options;
    options.click_outside = platform::ClickOutside::Ignore;
    return menu.run(p.con, start, options).choice;
}

void draw_frame(Program& p) {
    auto& con = p.con;
    con.clear(2, 0, 22, 79);
    p.pub.MENS = " Selecione uma das opções do Menu da direita ! "_cp;
    MENSAGEM(p);
    con.frame(2, 25, 21, 53, platform::kDoubleFrame);
    con.say(2, 39, "\xCB");
    con.say(21, 39, "\xCA");
    for (int r = 3; r <= 20; ++r) con.say(r, 39, "\xBA");
    con.clear(3, 40, 20, 52);
}

void draw_headings(Program& p, std::string_view left, std::string_view right, bool right_intensity) {
    p.con.say(3, 27, left, "n/w");
    p.con.say(3, 41, right, "n/w");
    p.con.say(17, 27, "Intensidade", "n/w");
    p.con.say(18, 27, "da cor     ", "n/w");
    if (right_intensity) {
        p.con.say(17, 41, "Intensidade", "n/w");
        p.con.say(18, 41, "da cor     ", "n/w");
    }
}

void draw_current(Program& p) {
    draw_headings(p, " Atual     ", " Seleção   "_cp, true);
    for (int n = 1; n <= 6; ++n) p.con.say(label_row(n), 27, " " + p.pub.VARIA[n] + " ", bright(p, "w+/b"));
    p.con.say(20, 27, p.pub.COR_FUNDO == "1" ? " Cinza     " : " Branco    ", bright(p, "w+/b"));
}

// The six labels in turn; false when Esc ended the screen.
bool choose_labels(Program& p) {
    for (int n = 1; n <= 6; ++n) {
        const LabelBox box = kBoxes[static_cast<std::size_t>(n - 1)];
        const auto items = label_items(n);
        const int choice = boxed_menu(p, box.top, box.bottom, items, label_start_item(n, p.pub.VARIA[n]));
        if (choice == 0) return false;
        p.con.clear(2, 55, 22, 70);
        chosen_item(p, n) = choice;
        p.pub.VARIA[n] = item_value(items[static_cast<std::size_t>(choice - 1)]);
        p.con.say(label_row(n), 41, " " + p.pub.VARIA[n] + " ", bright(p, "w+/b"));
    }
    return true;
}

void show_status_row(Program& p) {
    p.con.set_color("w/b");
    p.con.clear(23, 0, 23, 79);
    p.con.say(23, 1, "<F1>=Ajuda; <ESC>=Menu Principal");
    p.pub.VARIA[7] = p.pub.VARIA[1];
    show_user_name(p, 23);
    COR_MENU(p);
    p.con.clear(24, 0, 24, 79);
    p.pub.MENS = " Selecione uma das Opções ! "_cp;
    MENSAGEM(p);
}

void choose_intensity(Program& p) {
    const auto& items = kIntensityItems;
    // Its items carry no message: " Selecione uma das Opções ! " stays on row 24.
    const int choice = boxed_menu(p, 18, 21, items, p.pub.COR_FUNDO == "1" ? 2 : 1, {});
    if (choice == 0) return;
    p.pub.OP_PAR = choice;
    p.pub.COR_FUNDO = choice == 1 ? "0" : "1";
    p.pub.BRILHO = choice == 1 ? "+*" : "";
    p.con.say(20, 41, items[static_cast<std::size_t>(choice - 1)], bright(p, "w+/b"));
}

// The opening picture again in the new intensity, which becomes the menu's background.
void redraw_background(Program& p) {
    TEMPO10(p);
    p.con.clear(2, 0, 22, 79);
    TELA_ENT(p);
    show_hot_key_line(p);
    take_directory_names(p);
    // The directory as this system spells it: the absolute path, not upper-cased (names
    // differ by case here), on a network filesystem or not.
    const std::string dir = platform::trim(platform::left(p.pub.DIR_INST, 34));
    const std::string where = p.pub.UNIDADE.empty() ? "/" + dir : p.pub.UNIDADE + "\\" + dir;
    p.con.say(20, 6, p.expand(" Win = &nc;   Dir.: ") + where + ";", "n/w");
    COR_MENU(p);
    p.pub.TELA1 = p.con.save(2, 0, 22, 79);
}

}  // namespace

std::span<const std::string_view> label_items(int label) {
    switch (label) {
        case 1: return kTitleItems;
        case 2: return kPlaintiffItems;
        case 3: return kDefendantItems;
        case 4: return kDistrictItems;
        case 5: return kCourtItems;
        case 6: return kCaseItems;
        default: throw std::out_of_range("label " + std::to_string(label));
    }
}

int label_start_item(int label, std::string_view current) {
    const auto items = label_items(label);
    if (label == 1) {
        for (std::size_t i = 0; i < 17; ++i)
            if (item_value(items[i]) == platform::pad_right(current, 9)) return static_cast<int>(i) + 1;
        return 1;
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        if (platform::equals_lit(current, start_word(items[i]))) return static_cast<int>(i) + 1;
    return 1;
}

void ALTERAR(Program& p) {
    draw_frame(p);
    draw_current(p);
    COR_MENU(p);
    p.pub.TEXTO = std::string(kArrowsHint);
    AVISO(p);
    if (!choose_labels(p)) return;
    draw_headings(p, " Anterior  ", " Nova      ", false);
    show_status_row(p);
    choose_intensity(p);
    redraw_background(p);
}

}  // namespace trq
