// TABELAS: the four exclusive tables month by month, one table at a time, with the edit
// of one month (and the table chained again after it) and the removal of a month.
#include <cstdint>
#include <string>

#include "exclusive/ui/exclusive_routines.h"
#include "exclusive/ui/excl_file.h"
#include "exclusive/ui/month_edit.h"
#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"
#include "shared/index_choice.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;
using platform::Event;
using platform::Key;
using platform::Table;

namespace {

// With both ends included, a page holds 19 rows while the page step is 18, so one month stays in
// view across a page change.
constexpr int kTopRow = 4, kBottomRow = 22;
constexpr int kPageStep = kBottomRow - kTopRow;   // 18

// Shows one of the four tables over the shared month records. Between keys the selected record is
// the highlighted one, lp_ - kTopRow records after top_; every move must restore that, because
// draw_row, edit and remove work on whatever record is current. The handlers for movement and
// editing repaint the page themselves, and handle tells run whether to go on.
class Browse {
public:
    explicit Browse(Program& p) : p_(p), v_(p.pub) {}
    void run();

private:
    Table& table() { return exclusive::excl_table(p_); }
    void notice(std::string_view text) { AVISO(p_, text); }
    [[nodiscard]] std::string heading_color() const { return v_.COR_FUNDO == "0" ? "n/w" : "n/bg"; }
    [[nodiscard]] std::string& table_name(int n);
    void heading();
    void footer();
    void draw_row(int row, std::string_view color);   // DADOS90C
    void draw_page();
    void end_view();
    void reposition();
    void highlight() { draw_row(lp_, "W+/r" + v_.BRILHO); }
    void plain() { draw_row(lp_, p_.con.color()); }
    void down();
    void up();
    void page_up();
    void page_down();
    void home();
    void change_table(int step);
    void edit();
    void remove();
    void tool(Key k);
    [[nodiscard]] Event from_click(const Event& e) const;
    bool handle(const Event& e);

    Program& p_;
    Publics& v_;
    std::uint32_t top_ = 0;   // record on the top row
    // Screen row of the highlight; draw_page pulls it up to ul_ when the page turns out shorter.
    int lp_ = 21;             // `LP`
    // Last row that holds a month on the page drawn; kTopRow - 1 means that no row was filled.
    int ul_ = kTopRow - 1;    // `UL`
    bool up_at_top_ = false;  // the first Up at the first record was taken
    // Set by edit or remove to close the screen; handle turns it into the false that ends the loop
    // in run.
    bool sai_ = false;
};

// Takes n from 1 to 4 without a check. It returns a reference because run writes the padded names
// through it.
std::string& Browse::table_name(int n) {
    std::string* names[] = {&v_.MEU_IND1, &v_.MEU_IND2, &v_.MEU_IND3, &v_.MEU_IND4};
    return *names[n - 1];
}

void Browse::heading() {
    const std::string c = heading_color();
    p_.con.say(3, 0, std::string(80, ' '), c);
    p_.con.say(3, 1, table_name(v_.COLUNA), c);
    p_.con.say(3, 13, " Mês/Ano"_cp, c);
    p_.con.say(3, 26, "mês  %"_cp, c);
    p_.con.say(3, 40, " coeficiente", c);
    p_.con.say(3, 58, "fonte", c);
}

// Row 24 and the table marks of row 2 while a key is awaited.
void Browse::footer() {
    const std::string c = "n/bg" + v_.BRILHO;
    p_.con.say(24, 0, "  Enter=Editar;     Use:  \x18  \x19  \x1A  \x1B  PgUp  PgDn  Home  End;          Esc=Sair  ");
    p_.con.say(24, 0, "  Enter=Editar; ", c);
    p_.con.say(24, 64, "      Esc=Sair  ", c);
    p_.con.say(2, 0, " <- col- ", c);
    p_.con.say(2, 71, " +col -> ", c);
}

// Paints the current record on the given row without moving the record pointer, so callers must
// position the table first. Row 23 is refreshed on each call and ends up showing the record
// painted last.
void Browse::draw_row(int row, std::string_view color) {
    Table& t = table();
    const auto f = exclusive::table_fields(t, v_.COLUNA);
    const std::string c(color);
    p_.con.say(row, 0, std::string(80, ' '), c);
    for (int col : {12, 22, 34, 54, 67}) p_.con.say(row, col, "\xB3", c);
    p_.con.say(row, 14, t.get_text(fld::MES_C) + "/" + t.get_text(fld::ANO_C), c);
    p_.con.say(row, 24, platform::picture_text(t.get_number(f.var), "999.9999"), c);
    p_.con.say(row, 35, platform::picture_text(t.get_number(f.ind), "9999,999,999.9999"), c);
    p_.con.say(row, 56, t.get_text(f.des), c);
    p_.con.say(23, 0, std::string(80, ' '), "w/b");
    p_.con.say(23, 65, platform::pad_left(std::to_string(t.recno()), 5) + "/" +
                           platform::pad_left(std::to_string(t.record_count()), 5), "w/b");
}

// Rebuilds the current record from top_ and lp_: with the highlight on row 21 it goes 17 records
// past the top one. Needed after anything that moved the pointer or ran off an end.
void Browse::reposition() {
    Table& t = table();
    t.go_to(top_);
    t.skip(lp_ - kTopRow);
}

// Draws from top_ until the rows or the records run out, then puts pointer and highlight back in
// step. With 5 months left, rows 4 to 8 are filled, row stops at 9, ul_ becomes 8, rows 9 to 22
// are cleared and a highlight on 21 drops to 8.
void Browse::draw_page() {
    Table& t = table();
    t.go_to(top_);
    int row = kTopRow;
    for (; row <= kBottomRow && !t.eof(); ++row) {
        draw_row(row, p_.con.color());
        t.skip(1);
    }
    ul_ = row - 1;
    if (row <= kBottomRow) p_.con.clear(row, 0, kBottomRow, 79);
    // Without a single row there is no record to highlight, so the pointer is left at the end.
    if (ul_ < kTopRow) return;
    if (lp_ > ul_) lp_ = ul_;
    reposition();
    highlight();
}

// Places the last month on the bottom row of a full page: if it is the 40th, the page starts at
// the 22nd and row 22 shows the 40th. The highlight then stands on row 21, the month before it.
void Browse::end_view() {
    Table& t = table();
    t.go_bottom();
    if (t.record_count() >= static_cast<std::uint32_t>(kPageStep)) {
        t.skip(-kPageStep);
        top_ = t.recno();
        lp_ = kBottomRow - 1;
    } else {
        // A short table from its first month, the highlight on its last.
        t.go_top();
        top_ = t.recno();
        // Row 22 is just an upper bound here; draw_page lowers it to the last filled row.
        lp_ = kBottomRow;
    }
    draw_page();
}

// Steps ahead first to see whether a next month exists, and at the end returns to the highlighted
// record with a notice.
void Browse::down() {
    Table& t = table();
    up_at_top_ = false;
    t.skip(1);
    if (t.eof()) {
        notice("  Fim do Arquivo !  ");
        reposition();
        return;
    }
    // Back to the old record, since plain repaints the row from the record that is current.
    t.skip(-1);
    plain();
    t.skip(1);
    if (lp_ == kBottomRow) {
        p_.con.scroll(kTopRow, 1, kBottomRow, 78, 1);
        // Moving top_ on by one uses the same record pointer, so the new month is noted here and
        // selected again before it is drawn.
        const std::uint32_t current = t.recno();
        t.go_to(top_);
        t.skip(1);
        top_ = t.recno();
        t.go_to(current);
    } else {
        ++lp_;
    }
    highlight();
}

// Mirror of down. The first Up at the first month is swallowed silently and sets up_at_top_; a
// second one gives the notice.
void Browse::up() {
    Table& t = table();
    t.skip(-1);
    if (t.bof()) {
        if (up_at_top_) notice("  Início do Arquivo !  "_cp);
        up_at_top_ = true;
        reposition();
        return;
    }
    t.skip(1);
    plain();
    t.skip(-1);
    if (lp_ == kTopRow) {
        p_.con.scroll(kTopRow, 1, kBottomRow, 78, -1);
        top_ = t.recno();
    } else {
        --lp_;
    }
    highlight();
}

// The old top month becomes the bottom row of the new page: a top at the 40th month moves to the
// 22nd. The highlight keeps its screen row.
void Browse::page_up() {
    Table& t = table();
    if (up_at_top_) notice("  Início do Arquivo !  "_cp);
    t.go_to(top_);
    t.skip(-kPageStep);
    top_ = t.recno();
    draw_page();
}

void Browse::page_down() {
    // A page that is not full already shows the last month. On a full page the month 18 after top_
    // exists, so the skip below lands on a record; with 19 months in all, the next page shows the
    // 19th alone.
    if (ul_ < kBottomRow) {
        notice("  Fim do Arquivo !  ");
        return;
    }
    Table& t = table();
    t.go_to(top_);
    t.skip(kPageStep);
    top_ = t.recno();
    draw_page();
}

void Browse::home() {
    table().go_top();
    top_ = table().recno();
    lp_ = kTopRow;
    draw_page();
}

// COLUNA stays within 1 to 4; a step beyond is refused with a notice. The tables are fields of the
// same month records, so top_ and the highlight remain valid and just the columns shown change.
void Browse::change_table(int step) {
    const int wanted = v_.COLUNA + step;
    if (wanted > 4) notice(" Pressione a Seta da Esquerda para voltar ! ");
    else if (wanted < 1) notice(" Pressione a Seta da Direita para ver mais Índices ! "_cp);
    else v_.COLUNA = wanted;
    heading();
    draw_page();
}

// The month's variation and name and the next month's coefficient, then the table chained
// again, written in one commit.
void Browse::edit() {
    Table& t = table();
    if (t.eof()) return;
    const auto saved = p_.con.save(1, 0, 2, 79);
    const auto f = exclusive::table_fields(t, v_.COLUNA);
    v_.DATA_CAD = "01." + t.get_text(fld::MES_C) + "." + t.get_text(fld::ANO_C);
    const std::string matual = t.get_text(f.des);
    v_.MIND = t.get_number(f.ind);
    const exclusive::EditEnd e = exclusive::MLDALT90(p_, v_.COLUNA, matual);
    p_.con.restore(saved);
    const std::uint32_t noted = e.recno;
    // RECALCULA stands first in the condition so that it runs even when the edit asks to close the
    // screen; swapping the operands would skip the chaining.
    if (exclusive::RECALCULA(p_, v_.COLUNA) || e.close_screen) sai_ = true;
    t.commit();
    p_.db.select(area::EXCL);
    t.go_to(noted);
    // The page starts LP - 3 records before the noted one, so it stands one row below the
    // highlight; near the top the page starts one record before it.
    int before = 0;
    // Counts the months ahead of the noted one in the table's current order, since record numbers
    // need not follow that order.
    for (t.go_top(); !t.eof() && t.recno() != noted; t.skip()) ++before;
    t.go_to(noted);
    // With the highlight on row 21 and 30 months before, the page starts 18 back and the noted
    // month falls on row 22. With 5 before, it starts one back and the month falls on row 5.
    const int back = before >= lp_ - 3 ? lp_ - 3 : (before > 0 ? 1 : 0);
    t.skip(-back);
    top_ = t.recno();
    p_.con.clear(3, 0, 22, 79);
    heading();
    draw_page();
}

// Only the table shown loses the month; the record goes when all four are empty in it.
// Nothing is chained again, so the later coefficients (and the worksheets on them) stay.
void Browse::remove() {
    Table& t = table();
    if (t.eof()) return;
    const auto saved = p_.con.save(0, 0, 24, 79);
    v_.TEXTO = " A exclusao de um Registro deixará "_cp;
    v_.TEXTO2 = " a Tabela de Índices Inconsistente ! "_cp;
    MENS9(p_);
    const std::string month = t.get_text(fld::MES_C) + "/" + t.get_text(fld::ANO_C);
    const std::string q = std::string("Confirma a Exclusão do mês "_cp) + month + " da " + exclusive::table_label(v_.COLUNA) + " (S/N) ?";
    if (CONFIRMA(p_, q) == 1) {
        const auto f = exclusive::table_fields(t, v_.COLUNA);
        // The fields are blanked instead of deleting the record outright, because the other three
        // tables keep their values for the month in it.
        t.put_number(f.var, 0.0);
        t.put_number(f.ind, 0.0);
        t.put_text(f.des, "");
        bool empty = true;
        for (int n = 1; n <= 4; ++n) {
            const auto g = exclusive::table_fields(t, n);
            empty = empty && t.get_number(g.var) == 0.0 && t.get_number(g.ind) == 0.0 &&
                    platform::trim(t.view(g.des)).empty();
        }
        if (empty) t.mark_deleted();
        t.commit();
        notice(" Registro excluído ! "_cp);
    } else {
        notice(" Registro não excluído ! "_cp);
    }
    p_.con.restore(saved);
    PESQIND(p_);
    p_.db.select(area::EXCL);
    v_.COLUNA = 1;
    heading();
    // The comma runs go_top before eof is tested; with no month left the screen closes instead of
    // drawing an empty page.
    if (table().go_top(), table().eof()) {
        sai_ = true;
        return;
    }
    end_view();
}

void Browse::tool(Key k) {
    if (k == Key::F1) {
        v_.LIN_AJUDA = "032";
        v_.TIT_AJUDA = "Consulta e Edição dos Índices Exclusivos do Assinante"_cp;
        v_.ARQ_AJUDA = "AJUDA\\AJUDA_H.TXT";
    }
    // F4 is passed on as F8, so it is the binding of F8 that is looked up and queued.
    const Key bound = k == Key::F4 ? Key::F8 : k;
    if (p_.con.is_bound(bound)) {
        p_.con.push_key(Event::of(bound));
        p_.con.wait_key(0.0);
    } else {
        notice(" Tecla sem função ! "_cp);
    }
    // The routine behind the key may have changed the work area or the record, so both are set
    // again.
    p_.db.select(area::EXCL);
    reposition();
}

// Translates a click into the key it stands for. A click on another month moves the highlight one
// row towards it, not onto it; a click on the highlighted row edits. An empty event means the
// click hit nothing.
Event Browse::from_click(const Event& e) const {
    const int row = e.row, col = e.col;
    if (row >= kTopRow && row <= kBottomRow) {
        if (row == lp_) return Event::of(Key::Enter);
        return Event::of(row < lp_ ? Key::Up : Key::Down);
    }
    if (row == 24) {
        if (col >= 64) return Event::of(Key::Esc);
        if (col >= 1 && col <= 15) return Event::of(Key::Enter);
        return Event{};
    }
    if (row == 2) {
        if (col >= 71) return Event::of(Key::Right);
        if (col <= 8) return Event::of(Key::Left);
        return Event::of(Key::Up);
    }
    if (row == 23) return Event::of(Key::Down);
    return Event{};
}

bool Browse::handle(const Event& e) {
    // The mark survives just Up and PgUp, so after any other key the first Up at the top is silent
    // again.
    if (e.key != Key::Up && e.key != Key::PgUp) up_at_top_ = false;
    switch (e.key) {
        case Key::Down: down(); break;
        case Key::Up: up(); break;
        case Key::PgUp: page_up(); break;
        case Key::PgDn: page_down(); break;
        case Key::Home: home(); break;
        case Key::End: end_view(); break;
        case Key::Ins: case Key::Enter: case Key::Tab: edit(); break;
        case Key::Del: remove(); break;
        case Key::Right: change_table(1); break;
        case Key::Left: change_table(-1); break;
        case Key::F1: case Key::F2: case Key::F4: case Key::F6: tool(e.key); break;
        case Key::Esc: return false;
        case Key::None: break;
        default:
            if (e.upper() == 'C') {
                notice(" Pressione a Tecla F1 para obter Ajuda na Tela ! ");
                PESQIND(p_);
                p_.db.select(area::EXCL);
                end_view();
            } else if (e.upper() == 'N') {
                notice(" Opção não disponível ! "_cp);
            } else if (e.is_char('0')) {
                notice(" Para Alterar/Cadastrar pressione a tecla <INSERT>, não a tecla <0> ! "_cp);
            } else {
                notice(" Tecla sem função ! "_cp);
            }
    }
    return !sai_;
}

void Browse::run() {
    p_.con.clear(2, 0, 22, 79);
    p_.con.set_cursor(platform::CursorShape::Off);
    v_.MVAR = 0.0;
    v_.MDES.clear();
    v_.MES_ANT.clear();
    v_.ANO_ANT.clear();
    v_.MVAR_SM = 0.0;
    v_.MMOEDA.clear();
    v_.SIMBOLO.clear();
    v_.CONFIRMA = 1;
    p_.db.select(area::EXCL);
    Table& t = table();
    t.go_top();
    if (t.eof()) {
        notice("  Não há Tabelas Exclusivas cadastradas !  "_cp);
        v_.SEGUIR = "N";
        v_.OP = 2;
        v_.OP6 = 7;
        return;
    }
    // Copied because F1 overwrites these three fields while the screen is open; the copies are put
    // back on leaving with Esc.
    const std::string help[] = {v_.ARQ_AJUDA, v_.LIN_AJUDA, v_.TIT_AJUDA};
    v_.ARQ_VEL = help[0], v_.LIN_VEL = help[1], v_.TIT_VEL = help[2];
    const std::string* names[] = {&v_.NOM_IND1, &v_.NOM_IND2, &v_.NOM_IND3, &v_.NOM_IND4};
    // Eleven characters fill columns 1 to 11 of the heading, up to the bar in column 12.
    for (int n = 1; n <= 4; ++n) table_name(n) = platform::pad_right(platform::trim(*names[n - 1]), 11);
    v_.COLUNA = 1;
    heading();
    footer();
    p_.con.say(24, 0, " F1=Ajuda <INSERT>=Cadastrar/Alterar                 Home End PgUp PgDn Del Esc ");
    end_view();
    notice(" Pressione a Seta da Direta para ver mais Índices ! "_cp);
    bool escaped = false;
    for (;;) {
        footer();
        Event e = p_.con.wait_key();
        if (e.is_click()) {
            TEMPO01(p_);
            e = from_click(e);
            if (e.key == Key::None) continue;
        }
        // Taken after the click is translated, so a click on the Esc area of row 24 counts as Esc
        // too.
        escaped = e.key == Key::Esc;
        if (!handle(e)) break;
    }
    if (escaped) v_.ARQ_AJUDA = help[0], v_.LIN_AJUDA = help[1], v_.TIT_AJUDA = help[2];
    p_.db.select(area::EXCL);
    table().set_order(1);
    p_.con.clear(2, 0, 22, 79);
}

}  // namespace

void TABELAS(Program& p) { Browse(p).run(); }

}  // namespace trq
