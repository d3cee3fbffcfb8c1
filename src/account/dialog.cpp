// The options dialog: the introduction and the passes of the questions.
#include "account/dialog.h"

#include <array>
#include <utility>

#include "account/dialog_texts.h"
#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "shared/dialogs.h"

namespace trq::account {

using namespace platform::literals;
using platform::Date;
using platform::NumberPicture;
using namespace detail;

namespace {

// Asks the user, question by question, for the options of the special print and writes the answers
// straight into the caller's Options. options_dialog prepares the screen and runs the
// introduction, then Dialog::pass puts the questions in a fixed order and repeats them until the
// user accepts or gives up. Later questions depend on earlier ones: the capitalisation reads the
// interest answers, and the update date can move the interest starts. An Esc travels back as false
// through each question and pass. Answers given before it stay in Options.
const NumberPicture& rate_picture() {
    static const NumberPicture pic = NumberPicture::digits(2, 4, 0, "%");
    return pic;
}
const NumberPicture& percent_picture() {
    static const NumberPicture pic = NumberPicture::digits(3, 2, 0, "%");
    return pic;
}

std::string letter(char c) { return std::string(1, c); }
// The 50 blanks wipe columns 27 to 76, where a rate or a date of an earlier answer may still
// stand.
void show_no(Program& p, int row) { p.con.say(row, 26, "N" + std::string(50, ' ')); }
std::string today(const Program& p) { return p.env.clock.today().text(); }

// A number field; false after Esc.
bool read_number(Program& p, int row, int col, double& var, const NumberPicture& pic) {
    platform::Form f;
    f.number(row, col, var, pic);
    const bool ok = !f.read(p.con).escaped;
    // Drawn again before returning, also after Esc, so the screen shows the value the variable now
    // holds.
    f.show(p.con);
    return ok;
}

// Holds only references, so the program, options, start data and menu positions must outlive it.
// The menu positions are what lets a repeated pass open its menus on the previous choices.
class Dialog {
public:
    Dialog(Program& p, Options& o, const DialogStart& s, MenuPositions& m) : p_(p), o_(o), s_(s), m_(m) {}

    void introduction();
    /// One pass; false when the user left with Esc.
    bool pass();

private:
    bool correction();
    bool compensatory();
    bool moratory();
    bool start_date(int row, std::string& date, bool mora);
    void preset_pending();
    bool capitalisation();
    // Returns nothing: capitalisation finds out about an Esc by asking escaped() afterwards.
    void capitalisation_start();
    bool fine();
    bool fees();
    bool update_date();
    void base_menu(Menu menu, int row, char& base);

    Program& p_;
    Options& o_;
    const DialogStart& s_;
    MenuPositions& m_;
};

void Dialog::introduction() {
    auto& v = p_.pub;
    MENSAGEM(p_, " Clique em Continuar ou Pressione <Enter> ... ");
    p_.con.set_color(bright(p_, "n/w"));
    p_.con.clear(2, 0, 22, 79);
    p_.con.frame(2, 1, 22, 78, platform::kSingleFrame);
    p_.con.say(2, 35, " Atenção "_cp);
    static constexpr std::array<std::pair<int, std::string_view>, 10> kLines{{
        {4, " A Impressão Especial utiliza os dados cadastrados na Planilha mas apresen- "_cp},
        {5, " tará um resultado diferente da Impressão Normal ou Resumida  por  utilizar "_cp},
        {6, " uma metodologia diferente, em forma de conta-corrente.                     "},
        {8, " Para utilizar os dados cadastrados basta pressionar <Enter> nas opções se- "_cp},
        {9, " guintes. A rotina ainda permite não computar a correção monetária; permite "_cp},
        {10, " alterar a incidência, a taxa, o início e a capitalização dos Juros,  Multa "_cp},
        {11, " e Honorários; permite calcular Multa e Honorários somente sobre o  Princi- "_cp},
        {12, " pal, Principal Corrigido ou Principal com Acessórios, se devidos;  permite "_cp},
        {13, " não computar a inflação negativa e permite repetir a  inflação  do  último "_cp},
        {14, " mês caso esta não esteja disponível ainda. As alterações não são gravadas. "_cp},
    }};
    for (const auto& [row, text] : kLines) p_.con.say(row, 2, text);
    // These two rows are filled only when the worksheet asks for the Gauss method, which this
    // print does not offer.
    if (s_.gauss) {
        p_.con.say(16, 2, " A Impressão Especial não permite calcular os  Juros Moratórios pelo Método "_cp);
        p_.con.say(17, 2, " de Gauss, que poderão ser calculados no modo Simples, sem Capitalização.   "_cp);
    }
    p_.con.say(19, 2, "             Selecione as opções seguintes para a impressão !               "_cp);
    p_.con.say(21, 2, "             F1 = Ajuda. Pressione <Enter> para continuar ... ");
    platform::LightBarMenu bar;
    bar.add(24, 67, " Continuar > ");
    platform::MenuOptions mo;
    // With a single button on the bar, a click anywhere else counts as pressing it.
    mo.click_outside = platform::ClickOutside::ChooseHighlighted;
    v.SEGUIR = bar.run(p_.con, 1, mo).choice;
    COR_MENU(p_);
    p_.con.clear(5, 0, 22, 79);
}

bool Dialog::correction() {
    // Index code 'H' leaves nothing to choose: correction is set to 'N' without a menu, so this
    // path cannot be abandoned.
    if (s_.code == 'H') {
        p_.con.say(6, 2, "Sem Correção Monetária:   "_cp);
        o_.corr = 'N';
        to_summary(p_, 6);
        return true;
    }
    p_.con.say(6, 2, "Correção Monet.. (S/N):"_cp);
    p_.con.say(6, 26, letter(o_.corr));
    panel(p_, Help::Correction);
    const int k = popup(p_, menu_of(Menu::Correction), m_.opcorr);
    p_.con.clear(7, 0, 22, 79);
    // A 0 from the menu ends the dialog only when escaped() confirms it; otherwise the stored menu
    // position is kept.
    if (k == 0 && escaped(p_)) return false;
    if (k != 0) m_.opcorr = k;
    o_.corr = k == 2 ? 'N' : 'S';
    p_.con.say(6, 26, letter(o_.corr));
    p_.con.clear(6, 27, 6, 79);
    if (o_.corr != 'S') p_.con.say(6, 2, "Sem Correção Monetária:   "_cp);
    to_summary(p_, 6);
    return true;
}

// The date checks of an interest start: re-entries of an invalid date, then the first
// due date as its lower bound.
bool Dialog::start_date(int row, std::string& date, bool mora) {
    panel(p_, mora ? Help::MoraStart : Help::CompStart);
    if (!mora) MENSAGEM(p_, "Informe o início do cômputo dos Juros Compensatórios !"_cp);
    p_.con.say(row, 58, "Início:"_cp);
    if (!read_date(p_, row, 66, date)) return false;
    // When no valid date comes out of the re-entry, a very early one is put in, and the next check
    // raises it to the first due date if that is later.
    if (!reenter_date(p_, row, 66, date)) date = "01.01.1944";
    const std::string_view changed =
        mora ? " Início dos Juros Moratórios alterado ! "_cp : " Início dos Juros Compensatórios alterado ! "_cp;
    // Compared as dates, not as text: in day-first text "02.01.2020" would sort after
    // "01.12.2021".
    if (Date::parse(date) < Date::parse(s_.mprimeiro)) {
        AVISO(p_, std::string(mora ? " INI_MORA < PRIMEIRO " : " INI_COMP < PRIMEIRO ") + date + " " + s_.mprimeiro);
        date = s_.mprimeiro;
        AVISO(p_, changed);
    }
    // Selic interest has a second lower bound, applied after the first due date: with a first due
    // date of 10.05.1990, an earlier entry goes to 10.05.1990 and then to 01.01.1995.
    if (mora && o_.dev_mora == 'E' && Date::parse(date) < Date::from_ymd(1995, 1, 1)) {
        date = "01.01.1995";
        AVISO(p_, changed);
    }
    p_.con.say(row, 66, date);
    return true;
}

// The charge stays on only with a rate above zero, and the start date is asked only if it is still
// on after the rate. A rate of 0,00 is therefore a second way to answer "N".
bool Dialog::compensatory() {
    p_.con.say(7, 2, "Juros Compensat..(S/N):");
    p_.con.say(7, 26, letter(o_.dev_comp));
    panel(p_, Help::Comp);
    const int k = popup(p_, menu_of(Menu::Comp), o_.dev_comp == 'S' ? 1 : 2);
    if (k == 0 && escaped(p_)) return false;
    if (k != 0) o_.dev_comp = k == 1 ? 'S' : 'N';
    if (o_.dev_comp != 'S') o_.dev_comp = 'N';
    p_.con.say(7, 26, letter(o_.dev_comp));
    if (o_.dev_comp == 'S') {
        p_.con.say(7, 28, "Taxa de Juros:");
        panel(p_, Help::CompRate);
        MENSAGEM(p_, "Informe a Taxa de Juros... Taxa 0,00 = Sem Taxa de Juros!");
        if (!read_number(p_, 7, 43, o_.tax_comp, rate_picture())) return false;
        // Written as a negation so that anything not above zero switches the interest off.
        if (!(o_.tax_comp > 0.0)) o_.dev_comp = 'N';
    } else {
        o_.tax_comp = 0.0;
    }
    if (o_.dev_comp != 'S') show_no(p_, 7);
    if (o_.dev_comp == 'S' && !start_date(7, o_.ini_comp, false)) return false;
    to_summary(p_, 7);
    return true;
}

bool Dialog::moratory() {
    p_.con.say(8, 2, "Juros Moratórios(SNEM):"_cp);
    p_.con.say(8, 26, letter(o_.dev_mora));
    panel(p_, Help::Mora);
    // The menu lists its entries in the order S, N, E, M, so the start position and the letter
    // picked below must follow that same order; choice 3, for instance, is 'E'.
    const int start = o_.dev_mora == 'S' ? 1 : o_.dev_mora == 'E' ? 3 : o_.dev_mora == 'M' ? 4 : 2;
    const int k = popup(p_, menu_of(Menu::Mora), start);
    if (k == 0 && escaped(p_)) return false;
    if (k != 0) o_.dev_mora = "SNEM"[k - 1];
    if (o_.dev_mora != 'S' && o_.dev_mora != 'M' && o_.dev_mora != 'E') o_.dev_mora = 'N';
    p_.con.say(8, 26, letter(o_.dev_mora));
    // Only 'S' asks for a rate. 'E' and 'M' set a fixed one, and a zero rate under 'S' turns into
    // 'N', which the test after the switch then handles like an 'N' from the menu.
    switch (o_.dev_mora) {
        case 'S':
            p_.con.say(8, 28, "Taxa de Juros:");
            panel(p_, Help::MoraRate);
            MENSAGEM(p_, "Informe a Taxa de Juros... Taxa 0,00 = Sem Taxa de Juros!");
            if (!read_number(p_, 8, 43, o_.tax_mora, rate_picture())) return false;
            if (!(o_.tax_mora > 0.0)) o_.dev_mora = 'N';
            break;
        case 'E':
            p_.con.say(8, 28, "Taxa Selic Acumulada");
            o_.tax_mora = 1.0;
            break;
        case 'M':
            p_.con.say(8, 26, "Até 10/01/2003 0,5%, após 1,0%"_cp);
            o_.tax_mora = 0.5;   // without a rate the mixed interest would compute nothing
            break;
        default: break;
    }
    if (o_.dev_mora == 'N') {
        o_.tax_mora = 0.0;
        show_no(p_, 8);
    } else if (!start_date(8, o_.ini_mora, true)) {
        return false;
    }
    to_summary(p_, 8);
    return true;
}

// Proposes no capitalisation when the interest due is simple. It only sets 'N', never 'S', and
// capitalisation, which runs next, overwrites it whenever its menu is shown and not left with Esc.
void Dialog::preset_pending() {
    const bool comp = o_.dev_comp == 'S', mora = o_.dev_mora == 'S';
    const bool comp_simple = o_.esp_comp == 'S', mora_simple = o_.esp_mora == 'S';
    if ((comp && mora && comp_simple && mora_simple) || (comp && !o_.mora_due() && comp_simple) ||
        (mora && !comp && mora_simple))
        o_.credjuro = 'N';
}

bool Dialog::capitalisation() {
    const bool comp = o_.comp_due(), mora = o_.mora_due();
    const bool mixed = o_.dev_mora == 'E' || o_.dev_mora == 'M';
    const bool proposed_no = mixed || (comp && mora && o_.esp_comp == 'S' && o_.esp_mora == 'S') ||
                             (comp && !mora && o_.esp_comp == 'S') || (mora && !comp && o_.esp_mora == 'S');
    if (!comp && !mora) {
        // 6 lies outside the five menu entries and means that no interest is due, so the menu is
        // skipped.
        m_.opcapitaliza = 6;
    } else if (proposed_no) {
        // Puts the highlight on "N" only as a proposal; the user can still pick another entry.
        m_.opcapitaliza = 2;
        p_.con.say(9, 26, "N");
    } else if (m_.opcapitaliza == 6) {
        m_.opcapitaliza = 1;   // interest due again on a later pass: the menu is asked again
    }
    if (m_.opcapitaliza < 6) {
        panel(p_, Help::Capitalise);
        p_.con.say(9, 2, "Capitalizar Juros(S/N):");
        const int k = popup(p_, menu_of(Menu::Capitalise), m_.opcapitaliza);
        if (k == 0 && escaped(p_)) return false;
        if (k != 0) m_.opcapitaliza = k;
        // OPCAOC
        static constexpr std::array<std::pair<char, int>, 5> kChoice{{{'S', 1}, {'N', 1}, {'N', 3}, {'N', 6}, {'N', 12}}};
        // The entry gives both a letter and a number of months. Entries 3 to 5 also store 'N', so
        // credjuro alone does not tell whether interest is capitalised: entry 4 gives 'N' with a
        // period of 6.
        o_.credjuro = kChoice[static_cast<std::size_t>(m_.opcapitaliza - 1)].first;
        o_.periodo = kChoice[static_cast<std::size_t>(m_.opcapitaliza - 1)].second;
        p_.con.say(9, 26, letter(o_.credjuro));
    } else {
        p_.con.say(9, 2, std::string(40, ' '));
    }
    p_.con.clear(10, 0, 22, 79);
    panel(p_, Help::CapitaliseStart, o_.periodo);
    capitalisation_start();
    // Catches an Esc pressed in the start date field, which the call above cannot report itself.
    if (escaped(p_)) return false;
    p_.con.clear(10, 0, 22, 79);
    to_summary(p_, 9);
    return true;
}

// OPCAOD and OPCAOE: the day 01 the periods are counted from.
void Dialog::capitalisation_start() {
    if (o_.periodo == 3 || o_.periodo == 6 || o_.periodo == 12)
        p_.con.say(9, 26, "S a cada " + platform::zero_pad(o_.periodo, 2) + " meses, a contar de ");
    // Only entries 3 to 5, the periods of 3, 6 and 12 months, need a starting day.
    if (m_.opcapitaliza <= 2 || m_.opcapitaliza >= 6) return;
    const Date comp = Date::parse(o_.ini_comp), mora = Date::parse(o_.ini_mora);
    // The earlier of the two interest starts is proposed, and it is also what the field falls back
    // to after a failed re-entry.
    const std::string proposal = comp < mora ? o_.ini_comp : o_.ini_mora;
    o_.ini_capi = proposal;
    // The text already ends in "01", so the first two characters of the computed date are cut off:
    // "01.04.2020" adds ".04.2020".
    p_.con.say(20, 3, std::string("   Pela data, acima, a primeira capitalização ocorrerá em 01"_cp) +
                          first_capitalisation(proposal, o_.periodo).substr(2) + ".",
               bright(p_, "n/w"));
    p_.con.say(9, 58, "Início:"_cp);
    if (!read_date(p_, 9, 66, o_.ini_capi)) return;
    if (!reenter_date(p_, 9, 66, o_.ini_capi)) o_.ini_capi = proposal;
    p_.con.say(9, 66, o_.ini_capi);
    Date d = Date::parse(o_.ini_capi);
    // Periods are counted from the first of a month, so 15.03.2020 becomes 01.03.2020.
    if (d.day() != 1) {
        o_.ini_capi = platform::Month::of(d).first_day().text();
        AVISO(p_, std::string(" (1) Data inicial da capitalização alterada para "_cp) + o_.ini_capi + " ");
        p_.con.say(9, 66, o_.ini_capi);
    }
    // Not before the month the interest that is due starts in.
    int n = 0;
    Date bound;
    // The bound is the first day of the starting month, not the start itself, because the date was
    // just moved to day 01. With interest from 10.05.2000, 01.05.2000 is accepted and 01.03.2000
    // is raised to it. n records which case set the bound and is shown in the notice.
    if (o_.comp_due() && o_.mora_due()) {
        n = comp < mora ? 2 : 3;
        bound = platform::Month::of(comp < mora ? comp : mora).first_day();
    } else if (o_.mora_due()) {
        n = 4, bound = platform::Month::of(mora).first_day();
    } else if (o_.comp_due()) {
        n = 5, bound = platform::Month::of(comp).first_day();
    }
    if (n != 0 && Date::parse(o_.ini_capi) < bound) {
        o_.ini_capi = bound.text();
        AVISO(p_, " (" + std::to_string(n) + std::string(") Data inicial da capitalização alterada para "_cp) +
                      o_.ini_capi + " ");
        p_.con.say(9, 66, o_.ini_capi);
    }
}

// Leaving this menu without a choice keeps the base as it was and does not end the dialog. The
// position is shared by the fine and the fees, so the fees menu opens on the entry last chosen for
// the fine.
void Dialog::base_menu(Menu menu, int row, char& base) {
    p_.con.say(row, 53, "Sobre (SCP):");
    panel(p_, Help::Base);
    const int k = popup(p_, menu_of(menu), m_.op39);
    if (k != 0) {
        m_.op39 = k;
        base = "SCP"[k - 1];
    }
    // The three texts are padded to 11 characters so that a shorter one covers a longer one.
    p_.con.say(row, 66, base == 'S' ? "Saldo      " : base == 'C' ? "Princ.Corr." : "Principal  ");
}

// 'S' is a fine by percentage and 'E' a daily one, for which the number typed is the upper limit.
// A number not above zero turns either into 'N'.
bool Dialog::fine() {
    p_.con.say(10, 2, "Multa  moratória (SNE):"_cp);
    p_.con.say(10, 26, letter(o_.multa_deve));
    panel(p_, Help::Fine);
    const int start = o_.multa_deve == 'S' ? 1 : o_.multa_deve == 'E' ? 3 : 2;
    const int k = popup(p_, menu_of(Menu::Fine), start);
    if (k == 0 && escaped(p_)) return false;
    if (k != 0) o_.multa_deve = "SNE"[k - 1];
    if (o_.multa_deve != 'S' && o_.multa_deve != 'E') o_.multa_deve = 'N';
    p_.con.say(10, 26, letter(o_.multa_deve));
    p_.con.clear(10, 27, 10, 79);
    if (o_.multa_deve != 'N') {
        const bool daily = o_.multa_deve == 'E';
        p_.con.say(10, 28, daily ? "Lim. Máximo:            (0,33% ao dia)"_cp : "Percentagem:");
        MENSAGEM(p_, daily ? "Informe o limite máximo da Multa !"_cp : "Informe o percentual de Multa !"_cp);
        panel(p_, Help::FinePercent, 1, daily);
        const bool ok = read_number(p_, 10, 42, o_.multa_perc, percent_picture());
        // Cleared before the result is tested, so rows 14 to 22 are blank after Esc too.
        p_.con.clear(14, 0, 22, 79);
        if (!ok) return false;
        if (!(o_.multa_perc > 0.0)) o_.multa_deve = 'N';
    }
    if (o_.multa_deve == 'N') {
        o_.multa_perc = 0.0;
        show_no(p_, 10);
    }
    // The base is a question only for the percentage fine; a daily fine or none always goes with
    // 'P', the principal.
    if (o_.multa_deve == 'S') base_menu(Menu::FineBase, 10, o_.mulacum);
    else o_.mulacum = 'P';
    to_summary(p_, 10);
    return true;
}

bool Dialog::fees() {
    p_.con.say(11, 2, "Honorários...... (S/N):"_cp);
    p_.con.say(11, 26, letter(o_.hon_deve));
    panel(p_, Help::Fees);
    const int k = popup(p_, menu_of(Menu::Fees), o_.hon_deve == 'S' ? 1 : 2);
    if (k == 0 && escaped(p_)) return false;
    if (k != 0) o_.hon_deve = k == 1 ? 'S' : 'N';
    if (o_.hon_deve != 'S') o_.hon_deve = 'N';
    p_.con.say(11, 26, letter(o_.hon_deve));
    p_.con.clear(11, 27, 11, 79);
    if (o_.hon_deve == 'S') {
        p_.con.say(11, 28, "Percentagem:");
        panel(p_, Help::FeePercent);
        MENSAGEM(p_, "Informe o percentual de Honorários !"_cp);
        const bool ok = read_number(p_, 11, 42, o_.hon_perc, percent_picture());
        p_.con.clear(14, 0, 22, 79);
        if (!ok) return false;
        if (!(o_.hon_perc > 0.0)) o_.hon_deve = 'N';
    }
    if (o_.hon_deve == 'N') {
        o_.hon_perc = 0.0;
        show_no(p_, 11);
    }
    p_.con.clear(12, 0, 22, 79);
    // Asked only when fees are still due after the percentage; otherwise honacum keeps its value.
    if (o_.hon_deve == 'S') base_menu(Menu::FeeBase, 11, o_.honacum);
    to_summary(p_, 11);
    return true;
}

// Runs after the interest questions because it also corrects their start dates. An entry that
// stays invalid or lies after today is replaced by today's date, and the checks below then use the
// replaced date.
bool Dialog::update_date() {
    p_.con.say(12, 2, "Atualizar até.................................................:"_cp);
    MENSAGEM(p_, " Informe a data limite de Atualização ! "_cp);
    panel(p_, Help::UpdateDate);
    const bool ok = read_date(p_, 12, 66, o_.data2);
    p_.con.clear(14, 0, 22, 79);
    if (!ok) return false;
    if (!reenter_date(p_, 12, 66, o_.data2)) {
        o_.data2 = today(p_);
        p_.con.say(12, 66, o_.data2);
        AVISO(p_, "Data Alterada !");
    }
    if (Date::parse(o_.data2) > p_.env.clock.today()) {
        o_.data2 = today(p_);
        p_.con.say(12, 66, o_.data2);
        AVISO(p_, std::string(" Limite de atualização alterado para "_cp) + o_.data2 + " ! ");
    }
    const Date d2 = Date::parse(o_.data2);
    // Interest cannot start after the update date: a start of 10.05.2026 with an update date of
    // 31.12.2025 becomes 31.12.2025. The new date is written on row 4, not on row 7 where it was
    // typed.
    if (o_.dev_comp == 'S' && Date::parse(o_.ini_comp) > d2) {
        o_.ini_comp = o_.data2;
        AVISO(p_, " Início dos Juros Compensatórios alterado ! "_cp);
        p_.con.say(4, 66, o_.ini_comp);
    }
    if (o_.mora_due() && Date::parse(o_.ini_mora) > d2) {
        o_.ini_mora = o_.data2;
        AVISO(p_, " Início dos Juros Moratórios alterado ! "_cp);
        p_.con.say(5, 66, o_.ini_mora);
    }
    to_summary(p_, 12);
    return true;
}

bool Dialog::pass() {
    for (;;) {
        double_rule(p_, 3);
        p_.con.clear(4, 0, 22, 79);
        AVISO(p_, " Confirme ou altere as opcões seguintes !  <ESC> Abandona... "_cp);
        // The short-circuit stops at the first question left with Esc, so the later ones are not
        // shown.
        if (!correction() || !compensatory() || !moratory()) return false;
        preset_pending();
        if (!capitalisation() || !fine() || !fees() || !update_date()) return false;
        const int answer = CONFIRMA(p_, "Confirma a Impressão com as Opções, acima (S/N) ?"_cp);
        // Answer 2 goes round again with the options as they now stand, 1 accepts them, and any
        // other answer abandons the print.
        if (answer != 2) return answer == 1;
    }
}

}  // namespace

std::string dialog_index_name(const std::string& indice) {
    // The longer text is tested first because "OTN/BT" is also how "OTN/BTN/IP" begins. Other
    // names come back unchanged.
    if (platform::equals_lit(indice, "OTN/BTN/IP")) return "OTN/BTN/IPCr + media IGP/INPC";
    if (platform::equals_lit(indice, "OTN/BT")) return "OTN/BTN/IPCr + media IGP/INPC (c/IPC)";
    return indice;
}

std::string first_capitalisation(const std::string& start, int periodo) {
    const Date d = Date::parse(start);
    // The blank date keeps the 10-character layout, so a caller can still cut off its first two
    // characters.
    if (d.empty()) return "01.  .    ";
    // Counts 30 days a month and adds 15 to land well inside the target month, whose first day is
    // then taken. From 10.01.2020 with 3 months: 01.01.2020 plus 105 days is 15.04.2020, which
    // gives 01.04.2020.
    const Date at = platform::Month::of(d).first_day().plus_days(15 + 30LL * periodo);
    return platform::Month::of(at).first_day().text();
}

// Returns true only when the options were confirmed. The caller's Options are edited in place, so
// after false they may hold part of the answers.
bool options_dialog(Program& p, Options& o, const DialogStart& start) {
    auto& v = p.pub;
    const std::string color = bright(p, "w+/r");
    p.con.clear(1, 0, 22, 79);
    p.con.say(0, 0, std::string(80, ' '), color);
    // The title text is used from its 11th character on; the size test keeps substr from throwing
    // on a shorter one.
    const std::string title =
        platform::rtrim("Planilha: " + v.MPLANILHA + (v.TIT.size() > 10 ? v.TIT.substr(10) : std::string()));
    // Centres the title on the 80 columns: 30 characters start at column 25.
    p.con.say(0, 40 - static_cast<int>(title.size()) / 2, title, color);
    COR_MENU(p);
    v.ARQ_AJUDA = "AJUDA\\AJUDA_A.TXT";
    v.LIN_AJUDA = "585";
    v.TIT_AJUDA = "Ajuda à Impressão Especial"_cp;
    p.con.clear(2, 0, 22, 79);
    // Created here, so the positions last through repeated passes but start afresh with each
    // dialog.
    MenuPositions m;
    Dialog d(p, o, start, m);
    d.introduction();
    p.con.clear(1, 0, 22, 79);
    p.con.say(2, 2, "Indice: " + start.mesp);
    p.con.say(2, 49, "Primeiro Vencto: " + start.mprimeiro);
    if (!d.pass()) {
        // Besides the false result, an abandoned dialog leaves its mark in the shared S.
        v.S = 1;
        return false;
    }
    return true;
}

}  // namespace trq::account
