/*
 * Draws the pieces of a question dialog on the console held by `Program` and reads its menu
 * choices and dates. A menu puts back the screen area it covered, whereas help boxes and summary
 * rows overwrite what was there. Reading a date and checking it are separate steps.
 */
#include "account/dialog_parts.h"

#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/text/date.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "shared/dialogs.h"

namespace trq::account::detail {

using namespace platform::literals;

int popup(Program& p, const Popup& m, int start) {
    const auto saved = p.con.save(m.top, m.left, m.bottom, m.right);
    COR_MENU(p);
    p.con.clear(m.top, m.left, m.bottom, m.right);
    p.con.frame(m.top, m.left, m.bottom, m.right, platform::kSingleFrame);
    if (!m.title.empty()) p.con.say(m.top, m.title_col, m.title);
    MENSAGEM(p, " Selecione uma das Opções ! "_cp);
    platform::LightBarMenu menu;
    for (const PopupItem& it : m.items) menu.add(it.row, it.col, it.text, it.message);
    platform::MenuOptions o;
    o.click_outside = platform::ClickOutside::Ignore;
    const int choice = menu.run(p.con, start, o).choice;
    MENSAGEM(p, "");
    p.con.restore(saved);
    return choice;
}

void help_panel(Program& p, const std::vector<PanelLine>& lines) {
    const std::string saved = p.con.color();
    p.con.set_color(bright(p, "w/N"));
    // The box cleared next, one row up and one column right, covers all of this except column 1,
    // which with the half blocks on row 22 remains as the shadow. The order of the two clears
    // matters.
    p.con.clear(15, 1, 21, 77);
    p.con.say(22, 1, std::string(77, '\xDC'));
    p.con.set_color(bright(p, "n/w"));
    p.con.clear(14, 2, 21, 78);
    for (const PanelLine& l : lines) p.con.say(l.row, 3, l.text);
    COR_MENU(p);
}

void double_rule(Program& p, int row) { p.con.say(row, 0, std::string(80, '\xCD')); }

void to_summary(Program& p, int row) {
    auto r = p.con.save(row, 0, row, 79);
    // Moving the saved rectangle makes `restore` paint it three rows higher. For row 14 the copy
    // lands on row 11, rows 12 to 14 are cleared and the rule goes on row 12. For row 9 clearing
    // still reaches row 11.
    r.top = r.bottom = row - 3;
    p.con.restore(r);
    p.con.clear(row - 2, 0, row > 11 ? row : 11, 79);
    double_rule(p, row - 2);
}

bool escaped(const Program& p) { return p.con.last_key().key == platform::Key::Esc; }

bool read_date(Program& p, int row, int col, std::string& date) {
    platform::Form f;
    f.date(row, col, date, platform::DateEntry::AsTyped);
    return !f.read(p.con).escaped;
}

bool reenter_date(Program& p, int row, int col, std::string& date) {
    // A date already valid is not asked for again. Esc is not treated specially: it uses up a
    // pass, and the text is simply checked once more.
    for (int pass = 0; pass < 2 && !platform::is_valid_date_text(date); ++pass) {
        AVISO(p, " Data Invalida !  ");
        read_date(p, row, col, date);
    }
    return platform::is_valid_date_text(date);
}

}  // namespace trq::account::detail
