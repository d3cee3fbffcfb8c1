// The FGTS losses on the screen: the class and the two balances, the updated losses, the
// action box and the report.
#include "calculators/action_box.h"
#include "comparisons/comparisons.h"
#include "comparisons/fgts_losses.h"
#include "indices/ui/index_file.h"
#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/ui/form.h"
#include "shared/dialogs.h"
#include "shared/report_file.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;
using platform::picture_text;

namespace {

// `TELA20`: the instruction panel under the form.
void TELA20(Program& p) {
    // The bright block is drawn first and the panel over it, one row up and one column to the
    // right. What stays visible, column 1 and the half blocks of row 22, forms the shadow, so the
    // order matters.
    p.con.set_color(bright(p, "w/N"));
    p.con.clear(15, 1, 21, 77);
    p.con.say(22, 1, std::string(77, '\xDC'), bright(p, "w/N"));
    p.con.set_color("n/w");
    p.con.clear(14, 2, 21, 78);
    p.con.say(15, 3, "   Informe os dados solicitados:", "n/w");
    p.con.say(17, 3, "   Para optantes até 22/09/1971 a taxa de juros é de 6%, após 3% a.a.;"_cp, "n/w");
    p.con.say(18, 3, "   Informe o saldo da conta do FGTS de 01/12/1988 em Cz$   (cruzados);", "n/w");
    p.con.say(19, 3, "   Informe o saldo da conta do FGTS de 02/04/1990 em Cr$  (cruzeiros);", "n/w");
    COR_MENU(p);
}

// The blank class is the starting value and also the sign to leave: JAM returns when it is still
// blank after the form.
struct Typed {
    std::string cls = " ";
    double balance_88 = 0.0, balance_90 = 0.0;
    bool escaped = false;
};

Typed read_form(Program& p) {
    Typed t;
    MENSAGEM(p, "Informe os dados solicitados. <ESC> Abandona ... ");
    p.con.say(3, 10, "Juros Remuneratórios Creditados 3% ou 6% ?"_cp);
    p.con.say(3, 61, "%");
    p.con.say(5, 10, "Saldo em 01/12/1988 .................. em Cz$         ");
    p.con.say(7, 10, "Saldo em 02/04/1990 .................. em Cr$         ");
    platform::Form form;
    // A blank passes the check so that the user can leave the field without choosing a class;
    // otherwise 3 and 6 are the accepted answers.
    form.text(3, 60, t.cls, "9", [](const platform::FieldValue& v) {
        return v.text.empty() || v.text[0] == '3' || v.text[0] == '6' || v.text[0] == ' ';
    });
    form.number(5, 60, t.balance_88, platform::NumberPicture::digits(9, 2));
    form.number(7, 61, t.balance_90, platform::NumberPicture::digits(8, 2));
    t.escaped = form.read(p.con).escaped;
    return t;
}

// The month and the indices the losses are updated with (the index table in area 1).
struct Update {
    platform::Month month;
    double jam3 = 0.0, jam6 = 0.0;
};

// Leaves the index table's area selected. With an empty table the month is today's and both
// indices stay 0, so the updated values come out as 0.
Update update_of(Program& p) {
    p.db.select(area::TABELAS);
    const indices::IndexFile file =
        indices::IndexFile::read(p.db.current(), std::array{indices::Col::JAM_3, indices::Col::JAM_6});
    Update u{platform::Month::of(p.env.clock.today())};
    if (const auto k = comparisons::fgts_update_row(file.rows, u.month)) {
        const indices::MonthRow& row = file.rows[*k];
        // The row may be older than the current month, so its own month replaces today's; the
        // screen and the report then name the month whose index was really used.
        u.month = row.month;
        u.jam3 = row[indices::Col::JAM_3];
        u.jam6 = row[indices::Col::JAM_6];
    }
    return u;
}

void show_results(Program& p, const Typed& t, const Update& u, const comparisons::FgtsLosses& l) {
    // The 19 blanks carry the text from column 10 to column 62, wiping the rest of the prompt, the
    // answer typed at column 60 and its % at 61.
    p.con.say(3, 10, std::string("Juros Remuneratórios Creditados "_cp) + t.cls + "%" + std::string(19, ' '));
    p.con.say(5, 58, picture_text(t.balance_88, "999,999,999.99"));
    p.con.say(7, 58, picture_text(t.balance_90, " 99,999,999.99"));
    p.con.say(9, 0, std::string(80, '\xC4'));
    const std::string when = "Valor atualizado em " + platform::zero_pad(u.month.month(), 2) + "/" + std::to_string(u.month.year());
    p.con.say(11, 10, when + ", ref. JAN/1989 R$");
    p.con.say(13, 10, when + ", ref. ABR/1990 R$");
    p.con.say(11, 58, picture_text(l.value_89, "999,999,999.99"));
    p.con.say(13, 58, picture_text(l.value_90, "999,999,999.99"));
}

// The order of the items is tied to the tests in JAM: the first starts again, the second prints,
// and any other result leaves.
ActionBox fgts_box() {
    ActionBox box;
    box.items = {{std::string(" Novo Cálculo   "_cp), std::string(" Efetuar outro cálculo; "_cp)},
                 {" Imprimir       ", " Gerar o cálculo em Arquivo RTF ; "},
                 {" Sair           ", " Retornar ao Menu Principal; "}};
    return box;
}

}  // namespace

// Each turn of the loop reads a fresh form, updates the losses, shows them and asks what to do
// next. A new calculation or an empty one goes round again with blank fields; printing ends the
// routine.
void JAM(Program& p) {
    auto& v = p.pub;
    p.con.say(23, 0, std::string(30, ' '), "w/b");
    p.con.say(23, 2, "<Esc> = Menu", "w/b");
    p.con.clear(1, 0, 22, 79);
    comparisons::title_bar(p, 1, "Cálculo das Perdas do FGTS"_cp);
    COR_MENU(p);
    for (;;) {
        TELA20(p);
        const Typed t = read_form(p);
        // The class is tested before Esc. Esc with a class already typed still computes and shows
        // the results, and leaves just before the action box.
        if (t.cls.empty() || t.cls[0] == ' ') return;
        const comparisons::FgtsClass& c = comparisons::fgts_class(t.cls[0]);
        const Update u = update_of(p);
        // The index must come from the column of the same class as the base figures in `c`, since
        // the losses are updated by the ratio of the two.
        const comparisons::FgtsLosses l =
            comparisons::fgts_losses(c, t.balance_88, t.balance_90, c.name == '3' ? u.jam3 : u.jam6);
        show_results(p, t, u, l);
        if (t.escaped) return;
        p.con.clear(14, 0, 22, 79);
        const int choice = run_action_box(p, fgts_box());
        if (choice == kActionFirst) {
            v.MRESP = "T";
            p.con.clear(11, 0, 22, 79);
            continue;
        }
        if (choice != kActionPrint) return;
        v.MRESP = "I";
        p.con.clear(2, 0, 22, 79);
        p.con.clear(24, 0, 24, 79);
        // Nothing to print asks the form again before any file is made.
        if (l.per0189 + l.per0490 == 0.0) {
            // Balances too small to lose a cent end up here as well: Cz$ 15.00 in the 3 % class
            // loses 0.0047, which rounds to 0.00. Esc at the notice leaves, and another key brings
            // the form back.
            AVISO(p, " Não foram cadastrados os dados necessários ! "_cp);
            if (p.con.last_key().key == platform::Key::Esc) return;
            p.con.clear(2, 0, 22, 79);
            continue;
        }
        ReportSteps steps;
        steps.prefix = "fgts";
        const comparisons::Doc doc =
            comparisons::fgts_report(c, t.balance_88, t.balance_90, l, u.month, comparisons::today_text(p));
        // The lambda holds `doc` by reference, so `doc` has to stay alive until the report is
        // written.
        write_calculator_report(p, steps, [&doc](ReportBody& b) { comparisons::write_body(b, doc); });
        return;
    }
}

}  // namespace trq
