// ROTINA: one exclusive table composed month by month, from a first month the user types
// up to today, each month from an official series in force at its date or from an own
// name and variation, the coefficient of the next month chained from it.
#include <array>
#include <optional>
#include <string>

#include "exclusive/chain_rule.h"
#include "exclusive/options.h"
#include "exclusive/ui/era_menu.h"
#include "exclusive/ui/exclusive_routines.h"
#include "exclusive/ui/excl_file.h"
#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "shared/catalog.h"
#include "shared/dialogs.h"
#include "shared/index_choice.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;
using namespace exclusive;
using platform::Date;
using platform::Month;
using platform::Table;

namespace {

constexpr int kPanelTop = 5, kPanelBottom = 21;

// How the own-index fields ended.
enum class OwnEntry { Taken, TakenWithEsc, Abandoned, Again };

class Composition {
public:
    explicit Composition(Program& p) : p_(p), v_(p.pub), today_(p.env.clock.today()) {}
    void run();

private:
    void notice(std::string_view text) { AVISO(p_, text); }
    Table& excl() { return excl_table(p_); }
    void count_worksheets();
    void show_status();
    [[nodiscard]] bool choose_table();
    [[nodiscard]] bool replacement();
    [[nodiscard]] std::optional<Month> first_month();
    void walk_screen();
    void walk(Month m);
    [[nodiscard]] bool leave_question();
    [[nodiscard]] OwnEntry own_index();
    struct Source {
        Option option;
        bool quiet_end;   // the own fields were left with Esc: the walk ends after the month
    };
    [[nodiscard]] std::optional<Source> source_of(Month m, bool& again);
    [[nodiscard]] bool stops(Month m, Option o, bool first);
    [[nodiscard]] bool store(Month m, bool first);
    [[nodiscard]] std::optional<Month> last_of(Option o) const;
    void panel_line(Month m);
    void empty_and_reset();
    void end(std::string_view text = {});

    Program& p_;
    Publics& v_;
    const Date today_;
    int n_ = 1;
    Choices choices_ = initial_choices();
    indices::IndexTable official_;
    bool replace_pending_ = false;
    int panel_row_ = kPanelTop;
};

// The worksheets corrected by each table, counted header by header.
void Composition::count_worksheets() {
    Table& ger = p_.db.area(area::PLAN2);
    std::array<int, 4> counts{};
    std::string previous;
    p_.con.set_color("n/w");
    for (int i = 0; i < 4; ++i) p_.con.say(7 + i, 61, "  0");
    for (ger.go_top(); !ger.eof(); ger.skip()) {
        const std::string number = ger.get_text(fld::PLANILHA);
        const std::string code = ger.get_text(fld::INDC);
        if (number != previous && !code.empty() && code[0] >= 'Q' && code[0] <= 'T') {
            const int i = code[0] - 'Q';
            ++counts[static_cast<std::size_t>(i)];
            p_.con.say(7 + i, 61, platform::pad_left(std::to_string(counts[static_cast<std::size_t>(i)]), 3));
        }
        previous = number;
    }
    COR_MENU(p_);
}

void Composition::show_status() {
    bool any = false;
    for (int i = 1; i <= 4; ++i) {
        const char code = catalog_at(24 + i)->code;
        const std::string first = platform::trim(v_.MT(code));
        const std::string text = first.size() > 6 ? "Cad.de " + first + " a " + v_.MD(code) : std::string("Disponível"_cp);
        p_.con.say(6 + i, 31, text);
        any = any || first.size() > 6;
    }
    if (!any) return;
    p_.con.set_color("n/w");
    p_.con.clear(15, 11, 20, 67);
    p_.con.frame(15, 11, 20, 67, platform::kSingleFrame);
    for (auto [row, text] : {std::pair{16, "Para consultar e Editar as Tabelas já Cadastradas"_cp},
                             {17, "selecione Tabela Exclusiva, Consultar !"_cp},
                             {19, "Para obter ajuda na Tela pressione a tecla F1"_cp}})
        p_.con.say(row, platform::centre_column(text), text);
    COR_MENU(p_);
}

bool Composition::choose_table() {
    // The screen comes up over the menus' drop-down boxes, and its boxes leave gaps
    // (columns 28 and 56, the rows around them): what it does not draw is blank.
    COR_MENU(p_);
    p_.con.clear(2, 0, 22, 79);
    p_.con.set_color("n/w");
    p_.con.clear(5, 11, 5, 27);
    p_.con.clear(5, 29, 5, 55);
    p_.con.clear(5, 57, 5, 67);
    p_.con.say(5, 17, "Menu");
    p_.con.say(5, 38, "Situação"_cp);
    p_.con.say(5, 58, "Planilhas");
    COR_MENU(p_);
    for (auto [left, right] : {std::pair{57, 67}, {29, 55}, {11, 27}}) {
        p_.con.clear(6, left, 11, right);
        p_.con.frame(6, left, 11, right, platform::kSingleFrame);
    }
    count_worksheets();
    PESQIND(p_);
    show_status();
    MENSAGEM(p_, "Selecione uma Tabela a Cadastrar");
    platform::LightBarMenu menu;
    const std::string* names[] = {&v_.NOM_IND1, &v_.NOM_IND2, &v_.NOM_IND3, &v_.NOM_IND4};
    for (int i = 0; i < 4; ++i)
        menu.add(7 + i, 12, std::string(" ") + static_cast<char>('A' + i) + " " + *names[i]);
    menu.add(24, 66, " ESC = Sair   ");
    v_.MINHA_TAB = menu.run(p_.con, v_.MINHA_TAB).choice;
    COR_MENU(p_);
    if (v_.MINHA_TAB < 1 || v_.MINHA_TAB > 4) return false;
    n_ = v_.MINHA_TAB;
    v_.TXT2 = table_label(n_);
    v_.OP2 = 24 + n_;
    p_.con.clear(5, 11, 20, 67);
    return true;
}

// A table that holds anything is replaced only on Sim, and nothing is emptied until the
// walk stores its first month.
bool Composition::replacement() {
    const int count = records_of(excl(), n_);
    if (count == 0) return true;
    const std::string q = p_.expand("A &txt2 tem ") + platform::pad_left(std::to_string(count), 4) +
                          " Registros; deseja Substituir ?";
    if (CONFIRMA(p_, q) == 1) {
        replace_pending_ = true;
        return true;
    }
    notice("   Abandonando a Rotina !   ");
    return false;
}

std::optional<Month> Composition::first_month() {
    MENSAGEM(p_, "Informe o Primeiro mês da Tabela, ENTER = Confirma."_cp);
    const auto title = "Primeiro mês da Tabela:"_cp;
    p_.con.say(13, platform::centre_column(title), title);
    p_.con.frame(15, 31, 17, 47, platform::kSingleFrame);
    p_.con.set_color("n/w");
    p_.con.clear(19, 13, 21, 66);
    p_.con.frame(19, 13, 21, 66, platform::kSingleFrame);
    const std::string_view since = "A rotina permite cadastrar a partir de 01.01.1944";
    p_.con.say(20, platform::centre_column(since), since);
    COR_MENU(p_);
    std::string date = "01.07.1994";
    platform::Form f;
    f.date(16, 35, date, platform::DateEntry::AsTyped);
    (void)f.read(p_.con);
    date = "01" + platform::substr1(date, 3);
    Date first = Date::parse(date);
    if (first > today_) {
        p_.con.say(24, 20, "Não é possível iniciar uma Tabela posterior à data atual ! "_cp);
        TEMPO20(p_);
        return std::nullopt;
    }
    if (first < Date::from_ymd(1944, 1, 1)) {
        p_.con.say(24, 20, "Não é possível iniciar uma Tabela anterior a 01.01.1944 ! "_cp);
        TEMPO20(p_);
        first = Date::from_ymd(1944, 1, 1);
    }
    return Month::of(first);
}

void Composition::walk_screen() {
    p_.con.clear(2, 0, 22, 79);
    p_.con.say(4, 7, v_.TXT2);
    p_.con.say(7, 3, "    para o mês:"_cp);
    p_.con.frame(9, 5, 11, 18, platform::kDoubleFrame, platform::parse_colors(bright(p_, "r/w"))[platform::ColorSlot::Standard]);
    p_.con.clear(3, 48, 22, 79);
    p_.con.frame(3, 48, 22, 79, platform::kSingleFrame);
    p_.con.say(4, 49, " Mês/Ano   mês  %  Índice     "_cp, "n/w");
}

bool Composition::leave_question() {
    if (CONFIRMA(p_, " Deseja Sair da rotina de Cadastramento de Índices ? "_cp) == 2) {
        choices_ = initial_choices();
        return false;
    }
    end("  Abandonando o Cadastramento ! ");
    return true;
}

// The own name and variation; an empty name is asked once more, then the leave question.
OwnEntry Composition::own_index() {
    std::string name = platform::trim(v_.MDES_02).size() > 1 ? platform::pad_right(v_.MDES_02, 10) : std::string(10, ' ');
    double variation = v_.MVAR;
    MENSAGEM(p_, " Cadastre o Nome e a Variação do Índice ! "_cp);
    p_.con.say(6, 3, "Cadastre um Índice "_cp);
    p_.con.say(7, 3, "    para o mês:"_cp);
    p_.con.say(13, 3, " Nome do Índice:"_cp);
    p_.con.frame(14, 5, 16, 18, platform::kSingleFrame);
    p_.con.say(18, 3, "Variação do Índice:"_cp);
    p_.con.frame(19, 5, 21, 18, platform::kSingleFrame);
    bool escaped = false;
    for (int pass = 0; pass < 2; ++pass) {
        platform::Form f;
        f.text(15, 7, name, 10);
        f.number(20, 6, variation, platform::NumberPicture::digits(3, 4, platform::NumberPicture::Negative));
        platform::ReadOptions o;
        o.escape = platform::EscapeKeeps::LeftFields;
        escaped = f.read(p_.con, o).escaped;
        v_.MDES_02 = name;
        if (!platform::trim(name).empty()) break;
        if (pass == 0) notice("   Informe o Nome do Índice (último aviso) !  "_cp);
    }
    p_.con.clear(13, 0, 21, 46);
    p_.con.say(6, 3, "Selecione um Índice"_cp);
    if (platform::trim(name).empty()) return leave_question() ? OwnEntry::Abandoned : OwnEntry::Again;
    v_.MDES = name;
    v_.MVAR = platform::round_to(variation, 4);
    return escaped ? OwnEntry::TakenWithEsc : OwnEntry::Taken;
}

std::optional<Month> Composition::last_of(Option o) const {
    const auto& i = info(o);
    if (!i.coverage) return std::nullopt;
    return indices::last_covered(official_, *i.coverage);
}

void Composition::panel_line(Month m) {
    if (panel_row_ > kPanelBottom) {
        p_.con.scroll(kPanelTop, 50, kPanelBottom, 78, 1);
        panel_row_ = kPanelBottom;
    }
    p_.con.say(panel_row_, 50, platform::zero_pad(m.month(), 2) + "/" + platform::zero_pad(m.year(), 4));
    p_.con.say(panel_row_, 58, platform::picture_text(v_.MVAR, "999.9999"));
    p_.con.say(panel_row_, 68, platform::left(v_.MDES, 11));
    ++panel_row_;
}

// The limits: the table emptied on every record and its names as at start-up.
void Composition::empty_and_reset() {
    empty_table(excl(), n_);
    std::string* meu[] = {&v_.MEU_IND1, &v_.MEU_IND2, &v_.MEU_IND3, &v_.MEU_IND4};
    std::string* nom[] = {&v_.NOM_IND1, &v_.NOM_IND2, &v_.NOM_IND3, &v_.NOM_IND4};
    *meu[n_ - 1] = table_label(n_);
    *nom[n_ - 1] = start_up_name(n_);
}

void Composition::end(std::string_view text) {
    if (!text.empty()) notice(text);
    excl().commit();
}

// The source of month m: an era option or an own name and variation, in `MDES` and
// `MVAR`. Nothing when the walk ends (abandoned); `again` when the month is asked again.
std::optional<Composition::Source> Composition::source_of(Month m, bool& again) {
    again = false;
    const Date day = m.first_day();
    v_.DATA_CAD = day.text();
    const int era = era_of(day);
    if (era < kEraCount && day == era_start(era)) enter_era(choices_, era);
    p_.con.say(6, 3, "Selecione um Índice"_cp);
    p_.con.say(10, 8, m.mm_yyyy(), bright(p_, "r/w"));
    MENSAGEM(p_, "Selecione um Índice:   ENTER = Seleciona,   ESC = Abandona !"_cp);
    const int choice = era_menu(p_, era, 26, choices_[static_cast<std::size_t>(era - 1)]);
    if (choice > 0) choices_[static_cast<std::size_t>(era - 1)] = choice;
    const Option o = choice == 0 ? Option::Leave : era_items(era)[static_cast<std::size_t>(choice - 1)];
    if (o == Option::Leave) {
        if (leave_question()) return std::nullopt;
        again = true;
        return Source{o, false};
    }
    if (o == Option::Own) {
        v_.MDES = std::string(10, ' ');
        const OwnEntry e = own_index();
        if (e == OwnEntry::Abandoned) return std::nullopt;
        again = e == OwnEntry::Again;
        return Source{o, e == OwnEntry::TakenWithEsc};
    }
    const auto at = indices::find_month(official_, m);
    const Taken t = take(o, era, at ? &official_[*at] : nullptr);
    v_.MDES = t.name;
    v_.MVAR = t.variation;
    return Source{o, false};
}

// The stop rules of month m; true when the walk ends there.
bool Composition::stops(Month m, Option o, bool first) {
    // A series stops where its published months end: no month takes a variation the
    // series never had.
    const bool unpublished = o != Option::Own && !published(o, m, last_of(o));
    if (unpublished || zero_stop(m, today_, v_.MVAR, v_.MDES, choices_[0])) {
        end(first ? " Não há índice publicado para o mês inicial ! "_cp : "  Cadastramento Concluído (2) ! "_cp);
        return true;
    }
    if (no_coefficient_stop(m, today_, v_.MDES, v_.MIND)) {
        end("  Cadastramento Concluído (1) ! "_cp);
        return true;
    }
    if (!variation_fits(v_.MVAR)) {
        notice(" A variação do mês não cabe na Tabela (999,9999) ! "_cp);
        end("  Abandonando o Cadastramento ! ");
        return true;
    }
    return false;
}

// Month m's variation and name (and on the first month its coefficient) with the next
// month's chained coefficient; false when the walk ends there.
bool Composition::store(Month m, bool first) {
    // The limits are tested before the month is written: a table they refuse is emptied
    // whole, and no record is added for the month.
    const double coef = v_.MIND;
    const double next = chain_next(coef, m, v_.MVAR, v_.MDES);
    if (const Limit l = composition_limit(next); l != Limit::None) {
        p_.con.say(23, 48, platform::picture_text(next, "9,999,999,999.9999"), "w/b");
        notice(l == Limit::Below ? "  O coeficiente ficará abaixo de 0,01 ! "_cp
                                 : "  O coeficiente ficou acima de 9.999.999.999,9999 ! "_cp);
        notice("  Inicie a Tabela com uma data mais recente ! ");
        notice("  Abandonando a rotina ! ");
        empty_and_reset();
        end();
        return false;
    }
    if (ESTOURO3(p_, next)) {
        end();
        return false;
    }
    Table& t = excl();
    const TableFields f = table_fields(t, n_);
    if (replace_pending_) {
        empty_and_reset();
        replace_pending_ = false;
    }
    month_record(t, m);
    t.put_number(f.var, v_.MVAR);
    t.put_text(f.des, v_.MDES);
    if (first) t.put_number(f.ind, coef);
    panel_line(m);
    v_.MIND = next;
    p_.con.say(23, 48, platform::picture_text(v_.MIND, "9,999,999,999.9999"), "w/b");
    // The next month holds the chained coefficient even past today: it is the table's
    // open month, from which the start-up extension goes on.
    month_record(t, m.plus(1));
    t.put_number(f.ind, v_.MIND);
    if (passes_today(m, today_)) {
        end("  Cadastramento Concluído ! "_cp);
        return false;
    }
    t.commit();
    return true;
}

void Composition::walk(Month m) {
    walk_screen();
    v_.MDES_02.clear();
    panel_row_ = kPanelTop;
    for (bool first = true;; first = false) {
        bool again = true;
        std::optional<Source> s;
        while (again) {
            s = source_of(m, again);
            if (!s) return;
        }
        if (first) {
            const auto at = indices::find_month(official_, m);
            v_.MIND = at ? official_[*at][first_coefficient_column(v_.MDES)] : 0.0;
        }
        if (stops(m, s->option, first) || !store(m, first) || s->quiet_end) return;
        m = m.plus(1);
    }
}

void Composition::run() {
    if (v_.MINHA_TAB == 0) v_.MINHA_TAB = 1;
    v_.MVAR = 0.0;
    p_.db.select(area::EXCL);
    if (!choose_table() || !replacement()) return;
    const auto first = first_month();
    if (!first) return;
    official_ = read_official(p_);
    p_.db.select(area::EXCL);
    walk(*first);
    p_.db.select(area::EXCL);
}

}  // namespace

void ROTINA(Program& p) { Composition(p).run(); }

}  // namespace trq
