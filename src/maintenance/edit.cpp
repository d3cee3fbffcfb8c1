// The worksheet edit: the frame every mode shares (the header, the identification, the
// conditions, the update date, the header rewrite, the Selic step), mode A's form and
// mode B's questions. The record pass and modes C and E are in edit_records.cpp.
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "indices/ui/index_routines.h"
#include "maintenance/atualiz.h"
#include "maintenance/edit.h"
#include "maintenance/pass.h"
#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/date.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "shared/date_entry.h"
#include "shared/dialogs.h"
#include "shared/index_choice.h"
#include "shared/work_tables.h"
#include "worksheet/record_store.h"
#include "worksheet/wizard_rules.h"

namespace trq {

using namespace platform::literals;
using platform::Date;
using platform::Key;
using platform::NumberPicture;

namespace {

// The mode is read once at entry and MRESP3 given back at the end, whatever the date
// re-entry loops leave in it meanwhile.
class ModeGuard {
public:
    explicit ModeGuard(Publics& v) : v_(v), saved_(v.MRESP3) {}
    // Runs on the early returns too, so a cancelled edit also gives MRESP3 back.
    ~ModeGuard() { v_.MRESP3 = saved_; }
    ModeGuard(const ModeGuard&) = delete;
    ModeGuard& operator=(const ModeGuard&) = delete;

private:
    Publics& v_;
    std::string saved_;
};

const NumberPicture& rate_picture() {
    // Two digits before the comma and four after, the same layout as rate_text(), because the
    // entry field opens exactly over the text already shown.
    static const NumberPicture pic = NumberPicture::digits(2, 4, 0, "%");
    return pic;
}
const NumberPicture& percent_picture() {
    // Three digits and two decimals, matching percent_text() for the same reason: up to 999,99%.
    static const NumberPicture pic = NumberPicture::digits(3, 2, 0, "%");
    return pic;
}
std::string rate_text(double rate) { return platform::picture_text(rate, "99.9999") + "%"; }
std::string percent_text(double percent) { return platform::picture_text(percent, "999.99") + "%"; }

void help(Program& p, const char* line, std::string_view title) {
    p.pub.ARQ_AJUDA = "AJUDA\\AJUDA_A.TXT";
    p.pub.LIN_AJUDA = line;
    p.pub.TIT_AJUDA = std::string(title);
}

// A shaded box: rows top..bottom-1, columns 1-77, and the row of 77 half blocks under it.
void shaded_box(Program& p, int top, int bottom, std::string_view color) {
    p.con.set_color(bright(p, color));
    p.con.clear(top, 1, bottom - 1, 77);
    p.con.say(bottom, 1, std::string(77, '\xDC'), bright(p, "w/n"));
    COR_MENU(p);
}

// ---- mode A

void identification_form(Program& p) {
    auto& v = p.pub;
    help(p, "313", "Ajuda: Alterar a Identificação"_cp);
    shaded_box(p, 8, 13, "w/N");
    for (auto [row, col, width] : {std::tuple{3, 35, 35}, {4, 35, 35}, {5, 13, 20}, {5, 41, 3}, {5, 52, 19}})
        p.con.say(row, col, std::string(static_cast<std::size_t>(width), ' '));
    const auto& lab = v.VARIA;
    p.con.say(8, 3, " Edite: " + platform::trim(lab[2]) + ", " + platform::trim(lab[3]) + ", " + platform::trim(lab[4]) +
                        ", " + platform::trim(lab[5]) + " e " + platform::trim(lab[6]) + ".",
              bright(p, "w/N"));
    COR_MENU(p);
    // The form edits at fixed widths, so the values are padded with blanks first, and cut if
    // longer. The last line of this function takes the trailing blanks off again before the values
    // reach the header.
    for (auto [var, width] : {std::pair{&v.MAUTOR, 35}, {&v.MREU, 35}, {&v.MCOMARCA, 20}, {&v.MVARA, 3}, {&v.MAUTOS, 19}})
        var->resize(static_cast<std::size_t>(width), ' ');
    p.con.set_cursor(platform::CursorShape::Block);
    p.con.set_color(bright(p, "n/w,w+/r"));
    platform::Form f;
    f.text(3, 35, v.MAUTOR, 35);
    f.text(4, 35, v.MREU, 35);
    f.text(5, 13, v.MCOMARCA, 20);
    f.text(5, 41, v.MVARA, 3);
    f.text(5, 52, v.MAUTOS, 19);
    platform::ReadOptions o;
    // After Esc the fields already left keep what was typed. The result of the read is not
    // examined, so the caller goes on to rewrite the header with whatever the variables hold.
    o.escape = platform::EscapeKeeps::LeftFields;
    f.read(p.con, o);
    p.con.set_cursor(platform::CursorShape::Normal);
    COR_MENU(p);
    for (std::string* s : {&v.MAUTOR, &v.MREU, &v.MCOMARCA, &v.MVARA, &v.MAUTOS}) *s = platform::rtrim(*s);
}

// ---- the conditions screen

struct Item {
    const char* text;
    const char* message;
};

// A light-bar menu in a single-line box; 0 after Esc. A click outside leaves it open.
int choose(Program& p, int row, int col, const std::vector<Item>& items, int start) {
    // The box lies one cell outside the items: five items from row 8 end at row 12, and the frame
    // takes rows 7 to 13. In width it runs from col - 1 to col + 13, so 66 is the highest column
    // that fits on an 80-column screen.
    const int last = row + static_cast<int>(items.size()) - 1;
    const auto under = p.con.save(row - 1, col - 1, last + 1, col + 13);
    p.con.frame(row - 1, col - 1, last + 1, col + 13, platform::kSingleFrame);
    platform::LightBarMenu m;
    for (std::size_t i = 0; i < items.size(); ++i)
        m.add(row + static_cast<int>(i), col, platform::cp850(items[i].text), platform::cp850(items[i].message));
    MENSAGEM(p, " Selecione uma das Opções ! "_cp);
    platform::MenuOptions o;
    o.click_outside = platform::ClickOutside::Ignore;
    const int r = m.run(p.con, start, o).choice;
    // What lay under the box comes back, including the old value on the row, so the caller has to
    // write the chosen value itself.
    p.con.restore(under);
    return r;
}

// The explanation lines of mode B: the first at row 15, the others at their rows.
void explain(Program& p, std::vector<std::pair<int, const char*>> lines) {
    p.con.set_color(bright(p, "n/w"));
    // Rows 14 to 21 are cleared first, so a short explanation leaves no lines of a longer one
    // behind.
    p.con.clear(14, 2, 21, 78);
    for (const auto& [row, text] : lines) p.con.say(row, 3, platform::cp850(text), bright(p, "n/w"));
    COR_MENU(p);
}

std::string current_index_line(const Publics& v, bool changed) {
    // An empty code counts as '0', the same reading edit() uses when it looks up the range of the
    // series.
    const char code = v.MINDC.empty() ? '0' : v.MINDC[0];
    const std::string head = changed ? "INDICE = " : "INDICE ATUAL = ";
    switch (code) {
        case '0': return head + std::string("OTN/BTN/IPCr/+média IGP/INPC"_cp);
        case 'C': return head + std::string("OTN/BTN/IPCr/+média IGP/INPC (*IPC subst)"_cp);
        case 'P': return "INDICE ATUAL = " + std::string("ORTN/OTN/IPC/INPC/IPCr/+média IGP/INPC"_cp);
        case 'H': return "SEM CORRECAO MONETARIA";
        // The other codes have no fixed wording and show the name held in MINDICE.
        default: return head + v.MINDICE;
    }
}

// The due months of the worksheet against the chosen series: 0 inside it, 1 when a due
// month lies before its first month, 2 after its last.
int series_fit(Program& p) {
    const auto& v = p.pub;
    // The bounds are read from MDATA4 and MDATA3, so these must describe the chosen series when
    // this is called. A bound that is no date counts as a misfit and the index is refused.
    const Date first = Date::parse(v.MDATA4), last = Date::parse(v.MDATA3);
    if (first.empty() || last.empty()) return 1;
    const platform::Month m0 = platform::Month::of(first), m1 = platform::Month::of(last);
    platform::Table& t = p.db.area(area::PLAN1);
    t.set_order(1);
    int fit = 0;
    // The soft seek stops on the worksheet's first record, or on a later worksheet if it has none;
    // the number comparison ends the walk in both cases.
    for (t.seek(worksheet_key(v.MPLANILHA), true); !t.eof() && t.get_text(fld::PLANILHA) == v.MPLANILHA; t.skip()) {
        const Date due = Date::parse(t.get_text(fld::DT_VENCTO));
        // A record without a valid due date sets no demand on the series.
        if (due.empty()) continue;
        const platform::Month m = platform::Month::of(due);
        // Whole months are compared, so with a series ending in 03.2025 a due date of 31.03.2025
        // fits and 01.04.2025 does not. A month before the series ends the search at once; one
        // after it is only noted, because a later record may still give 1, which takes precedence.
        if (m < m0) return 1;
        if (m1 < m) fit = 2;
    }
    return fit;
}

// Mode B: the index series; false leaves the edit with nothing written.
bool index_question(Program& p) {
    auto& v = p.pub;
    AVISO(p, "  Confirme ou altere o índice cadastrado..."_cp);
    const auto screen = p.con.save(2, 0, 22, 79);
    p.con.clear(2, 0, 22, 79);
    p.con.say(20, 1, "\xDB", bright(p, "n+/w"));
    p.con.say(19, 4, "A barra vermelha indica ");
    p.con.say(20, 4, "o Índice atual."_cp);
    p.con.say(21, 1, std::string(29, '\xDC'), bright(p, "w/n"));
    COR_MENU(p);
    const int start = v.OP2;
    // Kept because SELEIND works directly on the publics; after Esc the old position, code and
    // name are put back.
    const std::string code = v.MINDC, name = v.MINDICE;
    SELEIND(p);
    p.con.restore(screen);
    if (v.OP2 == 0) {
        v.OP2 = start;
        v.MINDC = code;
        v.MINDICE = name;
        return false;
    }
    // A position was chosen but no code came with it, so there is no series to compute with.
    if (platform::rtrim(v.MINDC).empty()) {
        MENSAGEM(p, "O Indice utilizado nestes Autos foi descadastrado!  Pressione qualquer tecla");
        p.con.pause(1.5);
        return false;
    }
    // Runs after the choice, since the due months have to be tested against the new series and not
    // the old one.
    if (const int fit = series_fit(p); fit != 0) {
        v.TEXTO = std::string(" Não há Indice para o(s) vencimento(s) da Planilha ("_cp) + std::to_string(fit) + ") ! ";
        v.TEXTO2 = " O Indice não será alterado. Pressione qualquer tecla... "_cp;
        MENS9(p);
        return false;
    }
    // The chosen index goes on row 7, from where conditions_screen() moves it to the pile.
    p.con.clear(7, 0, 22, 79);
    p.con.say(7, 2, current_index_line(v, true));
    return true;
}

// The settled rows pile up at the top of the screen in mode B.
struct Pile {
    // The first free row of the pile. The five settled rows 7 to 11 go to rows 3 to 7, after which
    // next is 8 and further calls do nothing.
    int next = 3;
    void settle(Program& p, int row) {
        if (next > 7) return;
        // The row is copied by saving it and restoring the same cells with the rectangle's row
        // changed. The double line drawn below it is overwritten by the next settled row; none is
        // drawn after the fifth.
        platform::SavedRect r = p.con.save(row, 0, row, 79);
        r.top = r.bottom = next;
        p.con.restore(r);
        ++next;
        if (next <= 7) maintenance::double_line(p, next);
    }
};

// The 50 blanks cover columns 26 to 75, which wipes a rate, percentage or mode shown on the row
// before the kind became N.
void show_no(Program& p, int row) { p.con.say(row, 25, "N" + std::string(50, ' ')); }

// The rules of every mode after each condition.
void settle_kind(Program& p, int row, std::string& kind, double& rate) {
    // Also guarantees that the kind is not empty afterwards; the condition routines rely on that
    // when they read its first character.
    if (platform::rtrim(kind).empty()) {
        kind = "N";
        rate = 0.0;
        show_no(p, row);
    }
}

// Shows the condition, and with ask also puts the questions. False means Esc at one of them: the
// publics may already hold new values then, but the caller leaves before anything is written.
bool compensatory(Program& p, bool ask) {
    auto& v = p.pub;
    p.con.say(8, 2, "Juros Compensat..(S/N)");
    settle_kind(p, 8, v.MDEV_COMP, v.MTAX_COMP);
    if (ask) {
        explain(p, {{15, "Opções para os Juros Compensatórios:"}, {17, "S = Sim com a opção de cadastrar a percentagem até 99,99%;"},
                    {18, "N = Não - sem Juros Compensatórios;"}});
        const int k = choose(p, 8, 28, {{" Sim         ", " S = Sim com a opção de cadastrar a taxa mensal até 9,99%; "},
                                        {" Não         ", " N = Não - sem Juros Compensatórios; "}},
                             v.MDEV_COMP.starts_with("S") ? 1 : 2);
        if (k == 0) return false;
        v.MDEV_COMP = k == 1 ? "S" : "N";
        // The rate is cleared with the kind, so no old percentage stays in the header beside an N.
        if (k == 2) v.MTAX_COMP = 0.0;
    }
    p.con.say(8, 25, v.MDEV_COMP.substr(0, 1));
    if (v.MDEV_COMP.starts_with("S")) {
        p.con.say(8, 28, "Taxa de Juros:");
        p.con.say(8, 43, rate_text(v.MTAX_COMP));
        if (ask) {
            explain(p, {{15, "Taxa de Juros Compensatórios:"}, {17, "Cadastre a percentagem; limite máximo = 99,99% ao mês;"},
                        {18, "Obs. Percentagem 0,00% = Sem Juros Compensatórios."}});
            MENSAGEM(p, "Informe a Taxa de Juros... Taxa 0,00 = Sem Taxa de Juros!");
            platform::Form f;
            f.number(8, 43, v.MTAX_COMP, rate_picture());
            if (f.read(p.con).escaped) return false;
        }
        // A rate of zero turns S into N, in the display modes as well: S with 0,0000% ends as N,
        // and show_no() below wipes the label and rate already drawn.
        if (v.MTAX_COMP <= 0.0) {
            v.MDEV_COMP = "N";
            v.MTAX_COMP = 0.0;
        } else if (ask) {
            explain(p, {{15, "Espécie de Juros Compensatórios:"}, {17, "S = Simples;"}, {18, "C = Compostos (juros sobre juros);"}});
            p.con.say(8, 53, "Modo (S/C):");
            // The menu starts on the stored mode; anything that does not begin with C counts as
            // simple.
            const int k = choose(p, 8, 66, {{" Simples   ", ""}, {" Composto  ", ""}}, v.MESP_COMP.starts_with("C") ? 2 : 1);
            if (k == 0) return false;
            v.MESP_COMP = k == 1 ? "S" : "C";
            p.con.say(8, 65, k == 1 ? "Simples  " : "Composto ");
        } else {
            p.con.say(8, 53, "Modo (S/C):");
            p.con.say(8, 65, v.MESP_COMP.starts_with("C") ? "Composto " : "Simples  ");
        }
    }
    if (v.MDEV_COMP.starts_with("N")) show_no(p, 8);
    return true;
}

// Selic interest for a worksheet with records due before the Selic series: refused.
bool selic_fits(Program& p) {
    auto& v = p.pub;
    // MT('K') gives the first month of the Selic series. If it cannot be read the answer is no,
    // without a notice.
    const auto mtk = platform::Month::parse_mm_yyyy(v.MT('K'));
    if (!mtk) return false;
    bool fits = true;
    platform::Table& t = p.db.area(area::PLAN1);
    t.set_order(1);
    for (t.seek(worksheet_key(v.MPLANILHA), true); !t.eof() && t.get_text(fld::PLANILHA) == v.MPLANILHA; t.skip()) {
        const Date due = Date::parse(t.get_text(fld::DT_VENCTO));
        // The limit is the first day of that month: for a series from 01.1995, a due date of
        // 31.12.1994 is refused and 01.01.1995 accepted. Records without a valid date are passed
        // over.
        if (due.empty() || !(due < mtk->first_day())) continue;
        v.TEXTO = " Não é possível alterar a modalidade de Juros desta Planilha ! "_cp;
        v.TEXTO2 = std::string(" Selic disponível de "_cp) + v.MT('K') + " a " + v.MD('K') + " ";
        MENS9(p);
        fits = false;
    }
    return fits;
}

bool moratory(Program& p, bool ask) {
    auto& v = p.pub;
    p.con.say(9, 2, "Juros Moratórios(SNEMG)"_cp);
    settle_kind(p, 9, v.MDEV_MORA, v.MTAX_MORA);
    // Taken after settle_kind(), so there is a valid kind to return to when Selic is refused.
    const std::string previous = v.MDEV_MORA;
    if (ask) {
        explain(p, {{15, "Opções para os Juros Moratórios:"}, {17, "S = Sim com a opção de cadastrar a taxa mensal até 9,99%;"},
                    {18, "N = Não - sem Juros Moratórios;"}, {19, "E = Juros Selic com taxa idêntica à da Receita Federal;"},
                    {20, "M = Juros Mistos de 0,5% até jan/2003 e de 1,0% após;"}, {21, "G = Juros Moratórios pelo Método de Gauss;"}});
        // The letters must stand in the order of the menu items, as position and choice are
        // converted both ways: a stored M is at index 3 and starts the bar on item 4, and choosing
        // item 5 gives G.
        static constexpr std::string_view kKinds = "SNEMG";
        const auto at = kKinds.find(v.MDEV_MORA.empty() ? 'N' : v.MDEV_MORA[0]);
        const int k = choose(p, 8, 28,
                             {{" Sim         ", " S = Sim com a opção de cadastrar a taxa mensal até 9,99%; "},
                              {" Não         ", " N = Não - sem Juros Moratórios; "},
                              {" Especiais   ", " E = Juros Selic com taxa idêntica à da Receita Federal; "},
                              {" Mistos      ", " M = Juros Mistos de 0,5% até jan/2003 e de 1,0% após; "},
                              {" Gauss       ", " G = Método de Gauss; "}},
                             at == std::string_view::npos ? 2 : static_cast<int>(at) + 1);
        if (k == 0) return false;
        v.MDEV_MORA = std::string(1, kKinds[static_cast<std::size_t>(k - 1)]);
        // Selic refused for records before its series: the previous kind stays.
        if (v.MDEV_MORA == "E" && previous != "E" && !selic_fits(p)) v.MDEV_MORA = previous;
    }
    p.con.say(9, 25, v.MDEV_MORA.substr(0, 1));
    // Holds the kind as it was before the rate question. The test for the mode question further
    // down reads MDEV_MORA instead, because a rate of zero may have turned S into N in between.
    const char kind = v.MDEV_MORA[0];
    if (kind == 'S' || kind == 'G') {
        p.con.say(9, 28, "Taxa de Juros:");
        if (kind == 'G') p.con.say(9, 53, "Pelo Método de Gauss"_cp);
        p.con.say(9, 43, rate_text(v.MTAX_MORA));
        if (ask) {
            explain(p, {{15, "Taxa de Juros Moratórios:"}, {17, "Cadastre a percentagem; limite máximo = 99,99%;"},
                        {18, "Obs. Percentagem 0,00% = Sem Juros Moratórios."}});
            MENSAGEM(p, "Informe a Taxa de Juros... Taxa 0,00 = Sem Taxa de Juros!");
            platform::Form f;
            f.number(9, 43, v.MTAX_MORA, rate_picture());
            // Esc leaves here, before the zero test, and the whole edit ends without writing.
            if (f.read(p.con).escaped) return false;
            if (v.MTAX_MORA <= 0.0) {
                v.MDEV_MORA = "N";
                v.MTAX_MORA = 0.0;
            }
        }
        if (v.MDEV_MORA == "S") {
            p.con.say(9, 53, "Modo (S/C):");
            if (ask) {
                explain(p, {{15, "Espécie de Juros Moratórios:"}, {17, "S = Simples;"}, {18, "C = Compostos (juros sobre juros);"}});
                const int k = choose(p, 9, 66, {{" Simples   ", ""}, {" Composto  ", ""}}, v.MESP_MORA.starts_with("C") ? 2 : 1);
                if (k == 0) return false;
                v.MESP_MORA = k == 1 ? "S" : "C";
            }
            p.con.say(9, 65, v.MESP_MORA.starts_with("C") ? "Composto " : "Simples  ");
        }
    } else if (kind == 'E') {
        // In mode B the typed rate has no meaning for Selic and is cleared; in the display modes
        // the stored figure is kept.
        v.MTAX_MORA = ask ? 0.0 : v.MTAX_MORA;
        p.con.say(9, 28, "Taxa Selic Acumulada");
    } else if (kind == 'M') {
        p.con.say(9, 28, "Taxa de Juros = Até Jan/2003 0,5%, após 1,0%"_cp);
    }
    // Covers N, E and M, which take no rate from the user, so a percentage left from an earlier S
    // or G is not saved with them.
    if (kind != 'S' && kind != 'G' && ask) v.MTAX_MORA = 0.0;
    if (v.MDEV_MORA.starts_with("N")) show_no(p, 9);
    return true;
}

bool fine(Program& p, bool ask) {
    auto& v = p.pub;
    p.con.say(10, 2, "Multa  moratória (SNE)"_cp);
    settle_kind(p, 10, v.MMULTA_DEVE, v.MMULTA_PERC);
    if (ask) {
        explain(p, {{15, "Opções para a Multa Moratória:"}, {16, "S = Sim; limite máximo = 999,99%;"}, {17, "N = Sem Multa Moratória;"},
                    {18, "E = Multa Moratória de 0,33 % ao dia, limitada à percentagem cadastrada a"},
                    {19, "    seguir.  Nesta opção todos os encargos são calculados sobre o princi-"},
                    {20, "    pal sem correção e sem juros - se for o caso;"}});
        // Same pairing of letters and menu items as for the interest on arrears: item 3 gives E,
        // and a letter not in the list starts the bar on item 2, the No.
        static constexpr std::string_view kKinds = "SNE";
        const auto at = kKinds.find(v.MMULTA_DEVE[0]);
        const int k = choose(p, 10, 28,
                             {{" Sim         ", " S = Sim com a opção de cadastrar a Multa até 999,99%; "},
                              {" Não         ", " N = Sem Multa Moratória; "},
                              {" Especial    ", " E = Multa de 0,33% ao dia; "}},
                             at == std::string_view::npos ? 2 : static_cast<int>(at) + 1);
        if (k == 0) return false;
        v.MMULTA_DEVE = std::string(1, kKinds[static_cast<std::size_t>(k - 1)]);
    }
    p.con.say(10, 25, v.MMULTA_DEVE.substr(0, 1));
    // Taken after the menu, so the label, explanation and message below follow the new choice and
    // not the stored one.
    const bool special = v.MMULTA_DEVE.starts_with("E");
    if (v.MMULTA_DEVE.starts_with("S") || special) {
        p.con.say(10, 28, ask && special ? "Limite.....:" : "Percentagem:");
        p.con.say(10, 42, percent_text(v.MMULTA_PERC));
        if (ask) {
            if (special)
                explain(p, {{15, "Multa Moratória Especial:"}, {17, "Cadastre o limite máximo da Multa Moratória diária de 0,33%."},
                            {18, "Nesta opção todos os encargos (Juros, Multa e Honorários) são calculados"},
                            {19, "sobre o principal sem correção."}});
            else
                explain(p, {{15, "Percentagem da Multa Moratória:"}, {17, "Cadastre a percentagem; limite máximo = 999,99%;"},
                            {18, "Obs. Percentagem 0,00% = Sem Multa Moratória."}});
            MENSAGEM(p, special ? " Informe o Limite da Multa Moratória... Multa 00,00% = Não !"_cp
                                : " Informe a Percentagem da Multa Moratória... Multa 00,00% = Não !"_cp);
            platform::Form f;
            f.number(10, 42, v.MMULTA_PERC, percent_picture());
            if (f.read(p.con).escaped) return false;
        }
        // Applies to S and E alike, asked or only shown: a percentage of zero means no fine, and
        // the kind becomes N.
        if (v.MMULTA_PERC <= 0.0) {
            v.MMULTA_DEVE = "N";
            v.MMULTA_PERC = 0.0;
        }
    } else {
        // N carries no percentage, so a stored one is dropped here.
        v.MMULTA_PERC = 0.0;
    }
    if (v.MMULTA_DEVE.starts_with("N")) show_no(p, 10);
    return true;
}

bool fees(Program& p, bool ask) {
    auto& v = p.pub;
    p.con.say(11, 2, "Honorários  adv. (S/N)"_cp);
    settle_kind(p, 11, v.MHON_DEVE, v.MHON_PERC);
    if (ask) {
        explain(p, {{15, "Opções para Honorários:"}, {17, "S = Sim com a opção de cadastrar a percentagem até 999,99%;"},
                    {18, "N = Não - sem Honorários;"},
                    {20, "Obs. Honorários em valor fixo devem ser cadastrados como uma obrigação nor-"},
                    {21, "mal, informando o vencimento e valor, nas Condições Específicas."}});
        // Starts on the stored choice. Unlike the compensatory interest, the percentage is not
        // cleared here for No; the last branch of this function does it.
        const int k = choose(p, 11, 28, {{" Sim         ", " S = Sim com a opção de cadastrar a taxa mensal até 999,99%; "},
                                         {" Não         ", " N = Não - sem Honorários; "}},
                             v.MHON_DEVE.starts_with("S") ? 1 : 2);
        if (k == 0) return false;
        v.MHON_DEVE = k == 1 ? "S" : "N";
    }
    p.con.say(11, 25, v.MHON_DEVE.substr(0, 1));
    if (v.MHON_DEVE.starts_with("S")) {
        p.con.say(11, 28, "Percentagem:");
        p.con.say(11, 42, percent_text(v.MHON_PERC));
        if (ask) {
            explain(p, {{15, "Percentagem para Honorários:"}, {17, "Cadastre a percentagem; limite máximo = 999,99%;"},
                        {18, "Obs. Percentagem 0,00% = Sem Honorários"}});
            MENSAGEM(p, " Informe a Percentagem dos Honorários... Honorários 00,00% = Não !"_cp);
            platform::Form f;
            f.number(11, 42, v.MHON_PERC, percent_picture());
            if (f.read(p.con).escaped) return false;
        }
        // As with the fine, a zero percentage makes the kind N, which also clears the row through
        // show_no().
        if (v.MHON_PERC <= 0.0) {
            v.MHON_DEVE = "N";
            v.MHON_PERC = 0.0;
        }
    } else {
        v.MHON_PERC = 0.0;
    }
    if (v.MHON_DEVE.starts_with("N")) show_no(p, 11);
    return true;
}

// Shown in every mode, asked in mode B; false: Esc or a refused index, nothing written.
bool conditions_screen(Program& p, bool ask) {
    auto& v = p.pub;
    help(p, "327", "Ajuda: Alterar as Condições Gerais"_cp);
    p.con.clear(7, 0, 22, 79);
    // Completes the 11-character name in the publics, so that the index line below shows it with
    // its final letter.
    if (v.MINDICE == "MISTO/IPCA-") v.MINDICE = "MISTO/IPCA-E";
    p.con.say(7, 2, current_index_line(v, false));
    if (ask) {
        // Asked first because it clears rows 7 to 22, which the four conditions then fill, and
        // because a refused index makes the other questions pointless.
        if (!index_question(p)) return false;
        shaded_box(p, 15, 22, "w/N");
    }
    p.con.say(2, 32, "CONDIÇÕES GERAIS:"_cp);
    Pile pile;
    // Each row is copied to the top once its question is answered, as later menus open over it:
    // the five-item menu of the interest on arrears covers rows 7 to 13.
    if (ask) pile.settle(p, 7);
    if (!compensatory(p, ask)) return false;
    if (ask) pile.settle(p, 8);
    if (!moratory(p, ask)) return false;
    if (ask) pile.settle(p, 9);
    if (!fine(p, ask)) return false;
    if (ask) pile.settle(p, 10);
    if (!fees(p, ask)) return false;
    if (ask) pile.settle(p, 11);
    return true;
}

// The latest due date of the worksheet's records (the empty date without any).
Date latest_due(Program& p) {
    const auto& v = p.pub;
    platform::Table& t = p.db.area(area::PLAN1);
    t.set_order(1);
    // Starts from the empty date, which has to compare lower than a real one for the first due
    // date to replace it. Unreadable due dates come out empty and so do not win.
    Date latest;
    for (t.seek(worksheet_key(v.MPLANILHA), true); !t.eof() && t.get_text(fld::PLANILHA) == v.MPLANILHA; t.skip()) {
        const Date due = Date::parse(t.get_text(fld::DT_VENCTO));
        if (due > latest) latest = due;
    }
    return latest;
}

void update_date(Program& p, char mode, const std::string& stored) {
    auto& v = p.pub;
    if (mode == 'B') {
        explain(p, {{15, "Informe o termo final da atualização:"},
                    {17, "O Programa fará todos os cálculos até a data limite, desde que o Índice se-"},
                    {18, "lecionado esteja disponível até a referida data."},
                    {20, "É possível informar uma data limite bem anterior à atual."}});
    }
    MENSAGEM(p, "Informe termo final da atualização... <ENTER> Confirma a data, acima..."_cp);
    p.con.say(11, 52, "   Data limite:");
    if (mode == 'B') {
        platform::Form f;
        f.date(11, 68, v.MDATA2, platform::DateEntry::AsTyped);
        // Esc does not cancel the edit at this point; it takes today's date as the limit.
        if (f.read(p.con).escaped) v.MDATA2 = p.env.clock.today().text();
        v.CONT1 = 0;
        VALIDAT2(p);
        const Date latest = latest_due(p);
        // The limit may not lie before the last due date: 31.01.2024 typed for a worksheet with a
        // record due on 15.06.2024 becomes 15.06.2024. The index adjustment below can still move
        // it afterwards.
        if (!latest.empty() && latest > Date::parse(v.MDATA2)) {
            v.MDATA2 = latest.text();
            AVISO(p, " Data limite alterada para o último vencimento "_cp);
        }
    } else if (mode != 'E') {
        v.MDATA2 = v.MDATA3;
    }
    if (v.MDEV_MORA.starts_with("E")) {
        // Must come before adjust_update_date(), because that call measures the date against
        // MDATA3, which is narrowed here to the months Selic covers.
        worksheet::narrow_to_selic(p);
        v.MDATA3 = worksheet::month_end_text(v.MDATA3);
    }
    if (mode == 'B') {
        // Returns the date to use and two flags, one for each reason to have moved it; each flag
        // brings its own notice so the user learns why the typed date changed.
        const worksheet::UpdateDate u = worksheet::adjust_update_date(Date::parse(v.MDATA2), Date::parse(v.MDATA3));
        v.MDATA2 = u.date.text();
        if (u.windowed) AVISO(p, " Data limite alterada para uniformizar a moeda ! ");
        if (u.clamped) {
            v.TEXTO = " O termo final será alterado por falta de Índice para o mês solicitado !"_cp;
            v.TEXTO2 = std::string(" Limite do Índice: "_cp) + v.MDATA3 + " ";
            MENS4(p);
        }
    }
    // An edit of records must not shift the worksheet's update date, so the date read from the
    // header replaces the one set above.
    if (mode == 'A' || mode == 'C') v.MDATA2 = stored;
    p.con.say(11, 68, v.MDATA2);
}

// Writes into the record PLAN2 stands on, so seek_header() must have succeeded before. It commits
// nothing; the callers wrap it in a transaction.
void rewrite_header(Program& p, char mode) {
    const auto& v = p.pub;
    platform::Table& t = p.db.area(area::PLAN2);
    // Mode B may have changed the index, so its name goes through stored_index_name(); otherwise
    // the name in the publics is written as it stands.
    const std::string index_name = mode == 'B' ? worksheet::stored_index_name(v) : v.MINDICE;
    // DATA receives today's date, the day of the edit, while DATA2 receives the date the worksheet
    // is computed to.
    for (auto [field, text] : {std::pair{fld::AUTOR, v.MAUTOR}, {fld::REU, v.MREU}, {fld::VARA, v.MVARA},
                               {fld::COMARCA, v.MCOMARCA}, {fld::AUTOS, v.MAUTOS},
                               {fld::DATA, p.env.clock.today().text()}, {fld::INDICE, index_name},
                               {fld::INDC, v.MINDC}, {fld::DEV_COMP, v.MDEV_COMP}, {fld::ESP_COMP, v.MESP_COMP},
                               {fld::DEV_MORA, v.MDEV_MORA}, {fld::ESP_MORA, v.MESP_MORA},
                               {fld::MULTA_DEVE, v.MMULTA_DEVE}, {fld::HON_DEVE, v.MHON_DEVE}, {fld::DATA2, v.MDATA2}})
        t.put_text(field, text);
    t.put_number(fld::TAX_COMP, v.MTAX_COMP);
    t.put_number(fld::TAX_MORA, v.MTAX_MORA);
    t.put_number(fld::MULTA_PERC, v.MMULTA_PERC);
    t.put_number(fld::HON_PERC, v.MHON_PERC);
}

void end_notice(Program& p) {
    auto& v = p.pub;
    p.db.commit_all();
    p.con.say(22, 0, std::string(80, ' '), bright(p, "w/r"));
    COR_MENU(p);
    v.TEXTO = "  Fim da Rotina !  ";
    v.TEXTO2 = " Pressione qualquer tecla... ";
    MENS9(p);
}

// Common path of all modes: find the header, check that its index still has a series, load and
// show the worksheet, then branch. Mode A ends after the header; the others go through the
// conditions and the update date to the record pass. Leaving before one of the transactions or the
// record pass writes nothing to the worksheet.
void edit(Program& p, char mode, std::optional<std::uint32_t> only) {
    auto& v = p.pub;
    v.MDT_ATUALIZ = p.env.clock.today().text();
    static constexpr std::string_view kSuffix[] = {" Identificação", " Condições Gerais", " Condições Específicas", ""};
    const std::string_view suffix = mode == 'A' ? kSuffix[0] : mode == 'B' ? kSuffix[1] : mode == 'C' ? kSuffix[2] : kSuffix[3];
    maintenance::title_row(p, "Planilha: " + v.MPLANILHA + " Alterar" + platform::cp850(suffix));
    v.OPJRSCOMP = v.OPJRSMORA = v.OPMULTA = v.OPHONO = 1;
    v.CONT1 = 0;
    v.CONTADOR = 0;
    v.MMESES_05 = 0;
    v.N1 = 0;
    if (!maintenance::seek_header(p)) return;
    v.MPOSI = worksheet_key(v.MPLANILHA);
    platform::Table& ger = p.db.area(area::PLAN2);
    v.MINDC = platform::rtrim(ger.get_text(fld::INDC));
    const char code = v.MINDC.empty() ? '0' : v.MINDC[0];
    // Code C has no range of its own here and uses the one of series 0.
    const char coverage = code == 'C' ? '0' : code;
    std::string first, last;
    // An unknown code may throw; the two texts then stay empty and the length test below reports
    // the index as removed.
    try {
        first = v.MT(coverage);
        last = v.MD(coverage);
    } catch (const std::exception&) {
    }
    // Seven characters are needed for a month and year such as "03.2025"; with "01." in front it
    // becomes a date, and MDATA3 is then moved to the end of its month.
    if (first.size() < 7 || last.size() < 7) {
        AVISO(p, p.expand(" O índice da Planilha &MPLANILHA foi descadastrado ! "_cp));
        return;
    }
    v.MDATA4 = "01." + first;
    v.MDATA3 = worksheet::month_end_text("01." + last);
    p.con.clear(2, 0, 22, 79);
    maintenance::load_header(p);
    maintenance::identification_block(p, false);
    maintenance::double_line(p, 6);
    maintenance::index_position(p);
    // Kept now because update_date() overwrites MDATA2; mode C gets this value back.
    const std::string stored_update = v.MDATA2;
    // Identification does not enter the calculation, so the header is rewritten in a transaction
    // of its own and no record is recomputed.
    if (mode == 'A') {
        identification_form(p);
        platform::Transaction identification(p.db);
        rewrite_header(p, mode);
        identification.commit();
        end_notice(p);
        p.con.clear(2, 0, 22, 79);
        return;
    }
    if (!conditions_screen(p, mode == 'B')) {
        p.con.clear(2, 0, 22, 79);
        return;
    }
    update_date(p, mode, stored_update);
    // Selic interest is computed up to the Selic months only; the header then keeps the
    // date its records were computed to.
    if ((mode == 'B' || mode == 'C') && v.MDEV_MORA.starts_with("E")) {
        // The clamp comes first because the accumulation runs up to MDATA2. The date is then
        // printed again, since the clamp may have changed what update_date() showed.
        clamp_update_date_to_selic(p);
        accumulate_selic(p, v.MDATA2, true);
        p.con.say(11, 68, v.MDATA2);
    }
    // Modes C and E rewrite no header here and open no transaction around the pass.
    if (mode != 'B') return maintenance::record_pass(p, mode, only);
    // The conditions and every record computed by them are one operation.
    platform::Transaction conditions(p.db);
    rewrite_header(p, mode);
    // The new header and the recomputed records share this transaction. It is not committed here:
    // the pass receives the pointer and finishes it, so that new conditions are not stored beside
    // records computed by the old ones.
    maintenance::record_pass(p, mode, only, &conditions);
}

}  // namespace

void ATUALIZ(Program& p) {
    auto& v = p.pub;
    ModeGuard guard(v);
    // Copied to a local before the edit starts, so changes to MRESP3 on the way cannot switch the
    // mode halfway. A letter outside the four returns without touching the screen.
    const char mode = v.MRESP3.empty() ? ' ' : v.MRESP3[0];
    if (mode != 'A' && mode != 'B' && mode != 'C' && mode != 'E') return;
    edit(p, mode, std::nullopt);
}

void edit_one_record(Program& p, std::uint32_t recno) {
    ModeGuard guard(p.pub);
    // Passes C directly and does not read MRESP3, so the caller need not set it; the guard still
    // protects the caller's value.
    edit(p, 'C', recno);
}

}  // namespace trq
