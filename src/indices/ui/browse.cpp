// The index-table browse: paging over work area 1 with the highlighted month as the
// table's current record, the group of columns, the monthly entry and the deletion.
#include "indices/ui/browse.h"

#include <cstdint>
#include <string>

#include "indices/ui/browse_detail.h"
#include "indices/ui/index_routines.h"
#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"
#include "shared/index_choice.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;
using indices::detail::kBottomRow;
using indices::detail::kTopRow;
using indices::detail::MonthHeading;
using platform::Event;
using platform::Key;

namespace {

constexpr int kPageStep = kBottomRow - kTopRow;   // 18: a page moves by all rows but one
constexpr std::string_view kUpdatePage = "www.trq.example/tabelas";

// The public help variables as they were on entry: open() saves them, tool() overwrites them for
// F1 and run() puts them back.
struct HelpContext {
    std::string file, line, title;
};

// Runs a key loop over the month table. The page is described by the record on the top row, the
// row of the highlight and the last filled row. Between keys the current record is the highlighted
// month, which lies lp_ - kTopRow records after top_. Moves by one row keep this rule step by
// step; page moves set top_ and leave the rest to draw_page(). An entry or an answered deletion
// question ends in after_change(), which works the page out anew.
class Browse {
public:
    Browse(Program& p, const BrowseRoutines& r) : p_(p), r_(r), v_(p.pub) {}
    void run();

private:
    platform::Table& table() { return p_.db.area(area::TABELAS); }
    void notice(std::string_view text) {
        v_.TEXTO = std::string(text);
        AVISO(p_);
    }
    void notice2(std::string_view line1, std::string_view line2) {
        v_.TEXTO = std::string(line1);
        v_.TEXTO2 = std::string(line2);
        MENS9(p_);
    }

    void open();
    void footer();
    void draw_page();
    void end_view();
    void reposition();
    // Both this and plain() draw row lp_ from the table's current record, so the table must
    // already stand on that row's month.
    void highlight() { indices::detail::draw_month_row(p_, lp_, "W+/r" + v_.BRILHO); }
    void plain() { indices::detail::draw_month_row(p_, lp_, p_.con.color()); }
    void down();
    void up();
    void page_up();
    void page_down();
    void home();
    void change_group(int step);
    void entry(bool month_before_last);
    void delete_month();
    void after_change(bool entry);
    void tool(Key k);
    [[nodiscard]] Event from_click(const Event& e) const;
    bool handle(const Event& e);   // false: leave the browse

    Program& p_;
    // Held by reference, so the routines must outlive run(). The temporary in INDICES does, as it
    // lives until the end of the full expression that makes the call.
    const BrowseRoutines& r_;
    Publics& v_;
    HelpContext saved_help_;
    std::uint32_t top_ = 0;       // record on the top row
    int lp_ = kTopRow;            // row of the highlighted month (`LP`)
    int ul_ = kTopRow - 1;        // last row filled on the page (`UL`)
};

void Browse::open() {
    p_.con.set_mask(platform::EventMask::KeysAndLeftClicks);
    saved_help_ = {v_.ARQ_AJUDA, v_.LIN_AJUDA, v_.TIT_AJUDA};
    v_.ARQ_VEL = v_.ARQ_AJUDA, v_.LIN_VEL = v_.LIN_AJUDA, v_.TIT_VEL = v_.TIT_AJUDA;
    v_.COLUNA = 1;
    v_.MVAR_SM = 0.0;
    v_.MMOEDA.clear();
    v_.SIMBOLO.clear();
    p_.db.select(area::TABELAS);
    table().set_order(1);
    p_.con.clear(2, 0, 22, 79);
    p_.con.say(2, 17, "Cadastramento Alteração e Exclusão de Índices"_cp);
    indices::detail::draw_headings(p_, MonthHeading::Opening);
    p_.con.say(24, 0, " F1=Ajuda <INSERT>=Cadastrar/Alterar                 Home End PgUp PgDn Del Esc ");
    // This sets top_ and lp_ for the first time, so it must come before a key is handled; footer()
    // then replaces the opening text of row 24.
    end_view();
    footer();
    notice(" Pressione a Seta da Direta para ver mais Índices ! "_cp);
}

// Row 24 once the page is shown, and the group marks of row 2.
void Browse::footer() {
    // from_click() finds these words by fixed columns, so the text and its spans must change
    // together: the up arrow lands on column 26, inside the span 25 to 27.
    const std::string arrows = "\x18  \x19  \x1A  \x1B";
    p_.con.say(24, 0, "  Enter=Editar;     Use:  " + arrows + "  PgUp  PgDn  Home  End;          Esc=Sair  ");
    p_.con.say(24, 0, "  Enter=Editar; ", "n/bg");
    p_.con.say(24, 64, "      Esc=Sair  ", "n/bg");
    p_.con.say(2, 0, " <- col- ");
    p_.con.say(2, 71, " +col -> ");
}

void Browse::draw_page() {
    auto& t = table();
    t.go_to(top_);
    int row = kTopRow;
    for (; row <= kBottomRow && !t.eof(); ++row) {
        indices::detail::draw_month_row(p_, row, p_.con.color());
        t.skip(1);
    }
    // With 5 months, rows 4 to 8 are drawn and ul_ is 8; the rows below are cleared of what an
    // earlier page left there. With no month ul_ is 3.
    ul_ = row - 1;
    if (row <= kBottomRow) p_.con.clear(row, 0, kBottomRow, 79);
    if (ul_ < kTopRow) return;   // an empty table shows no rows
    if (lp_ > ul_) lp_ = ul_;
    // The drawing loop left the table past the last row drawn, so the record goes back to the
    // highlighted month before highlight() reads it.
    reposition();
    highlight();
}

// The last page: the last month on row 22 and the highlight on the month before it; a
// shorter table from its first month.
void Browse::end_view() {
    auto& t = table();
    t.go_bottom();
    const std::uint32_t last = t.recno();
    t.skip(-kPageStep);
    top_ = t.recno();
    // Counts the steps from the top row to the last month. A full page gives 18 and the highlight
    // on row 21; 5 months give 4 and row 7; a single month gives 0 and row 4.
    int rows = 0;
    for (t.go_to(top_); !t.eof() && t.recno() != last; t.skip(1)) ++rows;
    lp_ = kTopRow + (rows > 0 ? rows - 1 : 0);
    draw_page();
}

void Browse::reposition() {
    auto& t = table();
    t.go_to(top_);
    t.skip(lp_ - kTopRow);
}

void Browse::down() {
    auto& t = table();
    if (t.eof()) return;
    // The step is tried before anything is redrawn. At the end of the table go_bottom() returns to
    // the month that is still highlighted.
    t.skip(1);
    if (t.eof()) {
        notice("  Fim do Arquivo !  ");
        t.go_bottom();
        return;
    }
    // Back to the old month, so that plain() redraws the old row with its own data, then forward
    // again for the highlight.
    t.skip(-1);
    plain();
    t.skip(1);
    if (lp_ == kBottomRow) {
        p_.con.scroll(kTopRow, 0, kBottomRow, 79, 1);
        // The highlight stays on the bottom row while the page moves, so top_ goes on by one
        // record; the table then returns to the month about to be drawn.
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

void Browse::up() {
    auto& t = table();
    if (t.eof()) return;
    t.skip(-1);
    if (t.bof()) {
        notice("  Início do Arquivo !  "_cp);
        t.go_top();
        return;
    }
    t.skip(1);
    plain();
    t.skip(-1);
    if (lp_ == kTopRow) {
        p_.con.scroll(kTopRow, 0, kBottomRow, 79, -1);
        top_ = t.recno();
    } else {
        --lp_;
    }
    highlight();
}

void Browse::page_up() {
    auto& t = table();
    t.go_to(top_);
    // A trial step shows whether a month precedes the top row. It moves the table, hence the
    // reposition() when there is none.
    t.skip(-1);
    if (t.eof() || t.bof()) {
        notice("  Início do Arquivo !  "_cp);
        reposition();
        return;
    }
    t.go_to(top_);
    // Going back 18 records puts the old top month on the bottom row; with fewer months before it,
    // the page starts at the first one.
    t.skip(-kPageStep);
    top_ = t.recno();
    draw_page();
}

void Browse::page_down() {
    // A page that is not full already shows the last month. If that month sits exactly on row 22,
    // the next page holds it alone and draw_page() brings the highlight up to row 4.
    if (ul_ < kBottomRow) {
        notice("  Fim do Arquivo !  ");
        return;
    }
    auto& t = table();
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

void Browse::change_group(int step) {
    // Past either end COLUNA keeps its value, but the headings and the page are still drawn again,
    // with the highlight on the same month.
    const int wanted = v_.COLUNA + step;
    if (wanted > indices::detail::kLastGroup) notice(" Pressione a Seta da Esquerda para voltar ! ");
    else if (wanted < indices::detail::kFirstGroup) notice(" Pressione a Seta da Direita para ver mais Índices ! "_cp);
    else v_.COLUNA = wanted;
    indices::detail::draw_headings(p_, MonthHeading::GroupChange, step < 0);
    draw_page();
}

void Browse::after_change(bool entry) {
    if (entry && platform::equals_lit(v_.TX_SELIC, "S") && r_.simple_selic) r_.simple_selic(p_);
    PESQIND(p_);
    // The routines called above share the database, so area and order are set again before paging.
    // end_view() then replaces top_ and lp_, which may no longer fit the changed table.
    p_.db.select(area::TABELAS);
    table().set_order(1);
    v_.COLUNA = 1;
    indices::detail::draw_headings(p_, MonthHeading::Opening);
    end_view();
    footer();
}

void Browse::entry(bool month_before_last) {
    auto& t = table();
    const auto saved = month_before_last ? p_.con.save(0, 0, 24, 79) : p_.con.save(1, 0, 2, 79);
    if (month_before_last) {
        // The entry takes its month from the current record, so the C key moves there first; Ins,
        // Enter and Tab keep the highlighted month.
        t.go_bottom();
        t.skip(-1);
    }
    // The month is handed on as its first day: MES_C 03 and ANO_C 2001 give 01.03.2001.
    v_.MVENCTO = "01." + t.get_text(fld::MES_C) + "." + t.get_text(fld::ANO_C);
    if (month_before_last) {
        notice2(" O cadastramento de Índices, preferentemente, deve ser "_cp,
                " efetivado pela rotina de Alteração de Índices. "_cp);
    } else {
        notice2(" Baixe Tabela de Índices atualizada, preferentemente, "_cp,
                std::string(" pela Internet. Página - "_cp) + std::string(kUpdatePage) + " ");
    }
    if (r_.monthly_entry) r_.monthly_entry(p_);
    else notice(" Função não disponível nesta versão ! "_cp);
    p_.db.select(area::TABELAS);
    p_.con.restore(saved);
    after_change(true);
}

// Only the last month goes: an earlier one would leave a gap that every chain after it
// crosses (the month after the gap would take its index from no month).
void Browse::delete_month() {
    auto& t = table();
    if (t.eof()) return;
    const auto saved = p_.con.save(0, 0, 24, 79);
    // Both ends are visited only for their record numbers. The table must then return here,
    // because mark_deleted() acts on the current record.
    const std::uint32_t current = t.recno();
    t.go_bottom();
    const std::uint32_t last = t.recno();
    t.go_top();
    const std::uint32_t first = t.recno();
    t.go_to(current);
    if (current != last) {
        notice2(" Somente o último mês da Tabela de Índices pode ser excluído: "_cp,
                " a exclusão de um mês anterior deixaria a Tabela inconsistente ! "_cp);
        p_.con.restore(saved);
        return;
    }
    if (current == first) {
        notice(" O único mês da Tabela de Índices não pode ser excluído ! "_cp);
        p_.con.restore(saved);
        return;
    }
    notice2(" A exclusao de um Registro deixará "_cp, " a Tabela de Índices Inconsistente ! "_cp);
    if (CONFIRMA(p_, "Confirma a Exclusão deste Registro (S/N) ?"_cp) == 1) {
        t.mark_deleted();
        t.commit();
        notice(" Registro excluído ! "_cp);
    } else {
        notice(" Registro não excluído ! "_cp);
    }
    p_.con.restore(saved);
    // Either answer leads here, so a refusal also brings back the first column group and the last
    // page.
    after_change(false);
}

// The help and tool keys run the routines the console has bound to them (the start-up
// binds F1, F6, F7 and F8, and F2 to the clock page while the browse runs); F4 is the
// calculator of F8.
void Browse::tool(Key k) {
    if (k == Key::F1) {
        v_.ARQ_AJUDA = "AJUDA\\AJUDA_B.TXT";
        v_.LIN_AJUDA = "25";
        v_.TIT_AJUDA = "Ajuda Tabela de Índices - Arquivo Geral"_cp;
    }
    const Key bound = k == Key::F4 ? Key::F8 : k;
    if (p_.con.is_bound(bound)) {
        // The key is queued and read at once with a zero wait, which lets the console run the
        // routine bound to it.
        p_.con.push_key(Event::of(bound));
        p_.con.wait_key(0.0);
    } else {
        notice(" Tecla sem função ! "_cp);
    }
    // The routine may have left another area or record behind, so the highlighted month is made
    // current again.
    p_.db.select(area::TABELAS);
    reposition();
}

Event Browse::from_click(const Event& e) const {
    const int row = e.row, col = e.col;
    if (row >= 3 && row <= 23 && col < 11) {
        // A click moves the highlight by one row only: with lp_ at 10, a click on row 15 gives
        // Down and leads to row 11.
        if (row == lp_) return Event::of(Key::Enter);
        return Event::of(row < lp_ ? Key::Up : Key::Down);
    }
    if (row == 24) {
        if (col < 16) return Event::of(Key::Enter);
        struct Span { int from, to; Key key; };
        constexpr Span spans[] = {{25, 27, Key::Up},   {28, 30, Key::Down}, {31, 33, Key::Right},
                                  {34, 36, Key::Left}, {38, 41, Key::PgUp}, {44, 47, Key::PgDn},
                                  {50, 52, Key::Home}, {56, 59, Key::End}};
        for (const Span& s : spans)
            if (col >= s.from && col <= s.to) return Event::of(s.key);
        if (col > 63) return Event::of(Key::Esc);
    }
    if (row == 2 && col > 70) return Event::of(Key::Right);
    if (row == 2 && col < 9) return Event::of(Key::Left);
    return Event{};
}

bool Browse::handle(const Event& e) {
    switch (e.key) {
        case Key::Down: down(); break;
        case Key::Up: up(); break;
        case Key::PgUp: page_up(); break;
        case Key::PgDn: page_down(); break;
        case Key::Home: home(); break;
        case Key::End: end_view(); break;
        case Key::Ins: case Key::Enter: case Key::Tab: entry(false); break;
        case Key::Del: delete_month(); break;
        case Key::Right: change_group(1); break;
        case Key::Left: change_group(-1); break;
        case Key::F1: case Key::F2: case Key::F4: case Key::F6: case Key::F7: case Key::F8: tool(e.key); break;
        // Only Esc returns false and so ends the loop in run(); an unknown key just shows a
        // notice.
        case Key::Esc: return false;
        case Key::None: break;
        default:
            if (e.upper() == 'C') entry(true);
            else if (e.upper() == 'N') notice(" Opção não disponível ! "_cp);
            else if (e.is_char('0')) notice(" Para Alterar/Cadastrar pressione a tecla <INSERT>, não a tecla <0> ! "_cp);
            else notice(" Tecla sem função ! "_cp);
    }
    return true;
}

void Browse::run() {
    open();
    for (;;) {
        Event e = p_.con.inkey(std::nullopt);
        if (e.is_click()) {
            TEMPO01(p_);
            e = from_click(e);
            if (e.key == Key::None) continue;
        }
        if (!handle(e)) break;
    }
    v_.ARQ_AJUDA = saved_help_.file, v_.LIN_AJUDA = saved_help_.line, v_.TIT_AJUDA = saved_help_.title;
    p_.db.select(area::TABELAS);
    table().set_order(1);
    p_.con.clear(2, 0, 22, 79);
}

}  // namespace

void browse_index_table(Program& p, const BrowseRoutines& routines) { Browse(p, routines).run(); }

void INDICES(Program& p) { browse_index_table(p, BrowseRoutines{MLDALT, CONVERTE}); }

}  // namespace trq
