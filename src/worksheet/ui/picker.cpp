/*
 * Shows the worksheet headers as a full-screen list and turns keys and clicks into a choice.
 * LEVANT3 has the headers recounted, takes their record numbers once in order 1 and gives them to
 * Picker, which moves a PickerPage over that list. The position of the header table is the state
 * they share: each row is drawn by going to its record and calling DADOS10C, which reads the
 * current header. For that reason run goes back to the highlighted header before it returns, and
 * chosen reads the result from there.
 */
#include "worksheet/ui/picker.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"
#include "shared/dialogs.h"
#include "shared/work_tables.h"
#include "worksheet/ui/picker_page.h"
#include "worksheet/totals.h"

namespace trq {

using namespace platform::literals;
using platform::Key;
using worksheet::PageEdge;
using worksheet::PickerPage;

namespace {

// List row 0 is screen row 3 and list row 19 is screen row 22, which leaves row 23 to the counter
// and row 24 to the keys.
constexpr int kFirstRow = 3;
constexpr char kUp = '\x18';
constexpr char kDown = '\x19';

// A text cut to `width`, its trailing blanks turned into points.
std::string dotted(std::string_view s, std::size_t width) {
    // The cut comes first, so the subtraction below cannot wrap below zero. "SILVA" at width 8
    // gives "SILVA...", and a blank text gives points alone.
    std::string t = platform::rtrim(platform::left(s, static_cast<long long>(width)));
    t.append(width - t.size(), '.');
    return t;
}

std::string without_points(std::string_view s) {
    std::string t;
    for (char c : s)
        if (c != '.') t += c;
    return t;
}

// Copies, not references: LEVANT3 overwrites the three public variables while the list is open and
// puts these back afterwards.
struct HelpContext {
    std::string file, line, title;
};

HelpContext save_help(const Publics& v) { return {v.ARQ_AJUDA, v.LIN_AJUDA, v.TIT_AJUDA}; }

void restore_help(Publics& v, const HelpContext& h) {
    v.ARQ_AJUDA = h.file;
    v.LIN_AJUDA = h.line;
    v.TIT_AJUDA = h.title;
}

void no_worksheets(Program& p) {
    p.pub.TEXTO = "  Não há Planilhas cadastradas !  "_cp;
    AVISO(p);
    p.pub.SEGUIR = "N";
}

// The list over the headers: their record numbers in the header order, and the page.
class Picker {
public:
    // page_ is sized from the member order_, since the parameter has been moved from by then.
    // Members are built in the order of their declaration, so order_ must stay declared before
    // page_.
    Picker(Program& p, std::vector<std::uint32_t> order, int current)
        : p_(p), headers_(p.db.area(area::PLAN2)), order_(std::move(order)), page_(static_cast<int>(order_.size())) {
        page_.open_on(current);
    }

    // Runs until a choice (true) or Esc (false); the highlighted header is then current.
    bool run();

private:
    void draw();
    void draw_heading();
    void draw_keys();
    void hint();
    void edge(PageEdge e);
    void search();
    void tell(std::string_view first, std::string_view second);
    [[nodiscard]] int index_of(std::uint32_t recno) const;
    std::optional<bool> clicked(const platform::Event& e);
    // The index is not checked: the list must not be empty, which LEVANT3 makes sure of before it
    // builds a Picker.
    void go_current() { headers_.go_to(order_[static_cast<std::size_t>(page_.current())]); }

    Program& p_;
    // The same table DADOS10C looks up for itself, which is why a go_to here decides what it
    // draws.
    platform::Table& headers_;
    std::vector<std::uint32_t> order_;
    PickerPage page_;
};

void Picker::draw_heading() {
    const std::string colour = p_.pub.COR_FUNDO == "0" ? "n/w" : "n/bg";
    p_.con.say(2, 0, "Planilha  .                         .                                           ", colour);
    p_.con.say(2, 10, without_points(p_.pub.VARIA[2]), colour);
    p_.con.say(2, 36, without_points(p_.pub.VARIA[3]), colour);
    p_.con.say(2, 61, " Indice      Reg.", colour);
    // Row 23 holds the list's counter alone: the menu's status text (the user's label
    // and name at the right) would show through around it.
    p_.con.say(23, 0, std::string(80, ' '), "w/b");
}

void Picker::draw_keys() {
    std::string keys = "  Enter=Selecionar        Use:  E  D  PgUp  PgDn  Home  End;          Esc=Sair  ";
    // The letters E and D only hold the places of the two arrows, at indexes 32 and 35; a change
    // of the spacing in the text must move both.
    keys[32] = kUp;
    keys[35] = kDown;
    COR_MENU(p_);
    p_.con.say(24, 0, keys);
    const std::string colour = "n/bg" + p_.pub.BRILHO;
    p_.con.say(24, 0, "  Enter=Selecionar ", colour);
    p_.con.say(24, 64, "      Esc=Sair  ", colour);
}

// The page from its first header, the rows below its last one blanked, the highlighted
// row drawn last (so the counter and the header variables are the highlighted header's).
void Picker::draw() {
    const std::string plain = "n+/w" + p_.pub.BRILHO;
    // DADOS10C draws list rows in the current colour, so the colour is set around its calls.
    p_.con.set_color(plain);
    for (int r = 0; r < PickerPage::kRows; ++r) {
        if (r == page_.row()) continue;
        // With 45 headers and the page starting at 40, rows 0 to 4 are drawn and rows 5 to 19
        // blanked.
        if (r < page_.shown()) {
            headers_.go_to(order_[static_cast<std::size_t>(page_.top() + r)]);
            DADOS10C(p_, kFirstRow + r);
        } else {
            p_.con.clear(kFirstRow + r, 0, kFirstRow + r, 79);
        }
    }
    // The loop leaves the table on the last row it drew; this brings it back to the highlighted
    // header.
    go_current();
    p_.con.set_color("W+/r" + p_.pub.BRILHO);
    DADOS10C(p_, kFirstRow + page_.row());
    p_.con.set_color(plain);
}

void Picker::hint() {
    p_.pub.TEXTO = std::string(" Use setas ") + kUp + " " + kDown + " PgUp, PgDn, Home e End para movimentar. ";
    // MPLANILHA is the number DADOS10C stored last, so the page must be drawn before the hint
    // names the highlighted worksheet.
    p_.pub.TEXTO2 = p_.expand(" <ENTER> seleciona a Planilha &MPLANILHA ! ");
    MENS9(p_);
}

void Picker::tell(std::string_view first, std::string_view second) {
    p_.pub.TEXTO = std::string(first);
    p_.pub.TEXTO2 = std::string(second);
    MENS9(p_);
}

// None shows nothing, so a caller can pass the result of any move straight in.
void Picker::edge(PageEdge e) {
    if (e == PageEdge::None) return;
    p_.pub.TEXTO = e == PageEdge::End ? "  Fim do Arquivo !  " : "  Início do Arquivo !  "_cp;
    AVISO(p_);
}

// A record number that is not in the list gives the last place.
int Picker::index_of(std::uint32_t recno) const {
    for (std::size_t i = 0; i < order_.size(); ++i)
        if (order_[i] == recno) return static_cast<int>(i);
    return static_cast<int>(order_.size()) - 1;
}

// Shift+F4: a worksheet number, sought with soft seek; a miss lands on the next number
// (or the last worksheet) with a notice. Esc or a blank number changes nothing.
void Picker::search() {
    p_.con.clear(24, 0, 24, 79);
    p_.con.say(24, 10, "Informe o número da Planilha:"_cp);
    std::string number = "    -  ";
    platform::Form form;
    form.text(24, 40, number, "9999-99");
    const bool escaped = form.read(p_.con).escaped;
    p_.con.set_cursor(platform::CursorShape::Off);
    // An untouched field trims to "-", so Enter without typing counts as blank.
    if (escaped || platform::trim(number) == "-" || platform::trim(number).empty()) return;
    // The seek runs in order 1, which header_order left set on this table.
    headers_.seek(worksheet_key(number), true);
    if (headers_.eof()) {
        // The number lies beyond the last key. With 12 headers the page starts at place 11 and
        // shows that one row.
        page_.start_at(static_cast<int>(order_.size()) - 1);
        tell(" Planilha não encontrada ! "_cp, " Posicionando na última Planilha ! "_cp);
        return;
    }
    // After a soft seek the table may stand on a higher number, so only comparing the keys tells a
    // hit from a near miss.
    const bool exact = key_DADOS4(headers_) == worksheet_key(number);
    page_.start_at(index_of(headers_.recno()));
    if (!exact) tell(" Planilha não encontrada ! "_cp, " Posicionando na Planilha mais próxima ! "_cp);
}

// A left click: on the list or on the key row. A choice gives true, Esc false; nothing
// when the click only moved or did nothing.
std::optional<bool> Picker::clicked(const platform::Event& e) {
    std::optional<bool> result;
    const int row = e.row, col = e.col;
    if (row >= kFirstRow && row < kFirstRow + PickerPage::kRows) {
        // Screen row 5 is list row 2. The first click on another row only moves the highlight; a
        // click on the highlighted row chooses it.
        if (page_.click(row - kFirstRow)) result = true;
    } else if (row == 24) {
        if (col <= 15) result = true;
        else if (col >= 25 && col <= 27) edge(page_.up());
        else if (col >= 28 && col <= 30) edge(page_.down());
        else if (col >= 31 && col <= 36) hint();
        else if (col >= 38 && col <= 41) page_.page_up();
        else if (col >= 44 && col <= 47) edge(page_.page_down());
        else if (col >= 50 && col <= 52) page_.home();
        else if (col >= 56 && col <= 59) page_.end();
        else if (col >= 64) result = false;
    }
    p_.con.pause_exact(0.5);
    return result;
}

bool Picker::run() {
    draw_heading();
    draw_keys();
    // Needed ahead of the first hint, which names the worksheet this drawing stores.
    draw();
    hint();
    for (;;) {
        // Drawn again on every turn, because search clears row 24 and any move may change the
        // page.
        draw_keys();
        draw();
        const platform::Event e = p_.con.wait_key();
        switch (e.key) {
            case Key::Down: edge(page_.down()); break;
            case Key::Up: edge(page_.up()); break;
            case Key::PgDn: edge(page_.page_down()); break;
            case Key::PgUp: page_.page_up(); break;
            case Key::Home: page_.home(); break;
            case Key::End: page_.end(); break;
            case Key::Enter:
            // Keys bound on the console run during the wait, so the table is placed again on the
            // highlighted header for the caller.
            case Key::Tab: go_current(); return true;
            case Key::Esc: go_current(); return false;
            case Key::ShiftF4: search(); break;
            case Key::MouseLeft:
            case Key::MouseDouble:
                if (auto r = clicked(e)) {
                    go_current();
                    return *r;
                }
                break;
            default: hint(); break;
        }
    }
}

// Header record numbers in order 1, and the place of the header of MPOSI (the last
// header when there is none); that header is left current.
std::vector<std::uint32_t> header_order(platform::Table& headers, std::string_view mposi, int& current) {
    std::vector<std::uint32_t> order;
    // This order also stays in force for the later seeks of search.
    headers.set_order(1);
    for (headers.go_top(); !headers.eof(); headers.skip()) order.push_back(headers.recno());
    headers.seek(mposi);
    if (!headers.found()) headers.go_bottom();
    // The last place is the default, and -1 for an empty list, which LEVANT3 turns away before it
    // is used.
    current = static_cast<int>(order.size()) - 1;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == headers.recno()) current = static_cast<int>(i);
    return order;
}

// Reads the current header, so it must follow run. The key kept in MPOSI is what header_order
// seeks at the next opening.
void chosen(Publics& v, const platform::Table& headers) {
    v.MPLANILHA = headers.get_text(fld::PLANILHA);
    v.MREGISTROS = static_cast<int>(headers.get_number(fld::REGISTROS));
    v.MPOSI = key_DADOS4(headers);
}

}  // namespace

void DADOS10C(Program& p, int row) {
    auto& v = p.pub;
    const platform::Table& h = p.db.area(area::PLAN2);
    v.MPLANILHA = h.get_text(fld::PLANILHA);
    v.MAUTOR = h.get_text(fld::AUTOR);
    v.MREU = h.get_text(fld::REU);
    v.MINDICE = h.get_text(fld::INDICE);
    const double registros = h.get_number(fld::REGISTROS);
    v.MREGISTROS = static_cast<int>(registros);
    v.XN = static_cast<int>(h.recno());
    v.YN = static_cast<int>(h.record_count());
    // "MISTO/MEDIA" is 11 characters long, the width the other index names are cut or filled to,
    // so the count after it stays in its column.
    const std::string index =
        platform::equals_lit(v.MINDICE, "OTN/BT") ? std::string("MISTO/MEDIA") : dotted(v.MINDICE, 11);
    // With a number of seven characters the two names start at columns 10 and 36 and the index at
    // 62, under the titles of draw_heading.
    p.con.say(row, 1,
              v.MPLANILHA + "  " + dotted(v.MAUTOR, 24) + "  " + dotted(v.MREU, 24) + "  " + index + " " +
                  platform::fixed_text(registros, 4, 0));
    // The first figure is the physical record number, not the place in the list, so it need not
    // rise by one from row to row. The fixed widths let a short figure cover a longer one.
    p.con.say(23, 65,
              platform::pad_left(std::to_string(v.XN), 5) + "/" + platform::pad_left(std::to_string(v.YN), 5), "w/b");
}

void LEVANT3(Program& p) {
    auto& v = p.pub;
    // Stands as the answer for each return below that does not set "N".
    v.SEGUIR = "S";
    const HelpContext help = save_help(v);
    if (v.P != 0) return;
    if (p.db.area(area::PLAN1).record_count() == 0) return no_worksheets(p);
    // Must come before header_order: it moves the header table, and the list shows the counts it
    // writes.
    LEVANT4(p);
    platform::Table& headers = p.db.area(area::PLAN2);
    int current = 0;
    std::vector<std::uint32_t> order = header_order(headers, v.MPOSI, current);
    if (v.OP3 == 7) return;
    if (order.empty()) return no_worksheets(p);
    v.ARQ_AJUDA = "AJUDA\\AJUDA_E.TXT";
    v.LIN_AJUDA = "00";
    v.TIT_AJUDA = "Ajuda Planilha - Levantamento das Planilhas";
    Picker picker(p, std::move(order), current);
    const bool choice = picker.run();
    // Runs after Esc as well, so the next opening starts at the header highlighted last.
    chosen(v, headers);
    restore_help(v, help);
    if (choice) return;
    v.SEGUIR = "N";
    v.TEXTO = " Abandonando a Seleção ! "_cp;
    AVISO(p);
}

}  // namespace trq
