// The savings losses on the screen: the anniversary day, the form of the sixteen
// balances repeated until the statement is asked for, and the statement.
#include <array>

#include "calculators/action_box.h"
#include "comparisons/comparisons.h"
#include "comparisons/savings_losses.h"
#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/ui/form.h"
#include "shared/dialogs.h"
#include "shared/report_file.h"

namespace trq {

using namespace platform::literals;
using comparisons::kSavingsPeriods;

namespace {

using Balances = std::array<double, kSavingsPeriods>;

// The day typed, clamped to 01-28; nothing after Esc.
std::optional<int> ask_anniversary(Program& p) {
    p.con.set_color("w/b");
    p.con.say(23, 0, std::string(30, ' '), "w/b");
    p.con.say(23, 2, "<Esc> = Menu", "w/b");
    p.con.clear(2, 0, 22, 79);
    p.con.frame(11, 13, 13, 65, platform::kSingleFrame);
    comparisons::centred(p, 12, "Para obter ajuda na tela pressione a tecla <F1>");
    MENSAGEM(p, "Informe o aniversário da poupança (dia do mês).  <Esc> abandona !"_cp);
    p.con.say(9, 26, "Aniversário da poupança:"_cp);
    // The field starts at 0, so leaving it untouched counts as typing 0 and ends up as day 1.
    double day = 0.0;
    platform::Form form;
    form.number(9, 51, day, platform::NumberPicture::digits(2, 0));
    platform::ReadOptions options;
    options.delimiters = std::pair{'<', '>'};
    if (form.read(p.con, options).escaped) return std::nullopt;
    // The clamping is done by anniversary, and leading_value turns its two digits back into a
    // number: 0 becomes "01" and then 1, 31 becomes "28" and then 28. The day therefore exists in
    // every month, February included, when the dates of the periods are built on it.
    return static_cast<int>(platform::leading_value(comparisons::anniversary(static_cast<int>(day))));
}

// Draws the boxes and the help text but no dates or fields, which read_balances puts inside them.
// It clears rows 2 to 22, so it has to run before each read.
void draw_form(Program& p) {
    COR_MENU(p);
    MENSAGEM(p, "Cadastre os saldos do(s) período(s) em que pretende levantar as perdas"_cp);
    p.con.clear(2, 0, 22, 79);
    // The left box holds periods 0 to 3 and the right one 4 to 7. The rules at rows 5, 8 and 11
    // leave the row pairs 3-4, 6-7, 9-10 and 12-13, which read_balances works out again by its own
    // formula, so the two must change together.
    for (int left : {2, 42}) {
        p.con.frame(2, left, 14, left + 35, platform::kSingleFrame);
        for (int row : {5, 8, 11}) p.con.say(row, left + 1, std::string(34, '\xC4'));
        p.con.say(2, left + 10, " Saldo líquido: "_cp);
    }
    p.con.set_color("n/w");
    p.con.clear(15, 0, 22, 79);
    static constexpr std::array<std::pair<int, std::string_view>, 6> kHelp{{
        {16, "Pressione <F1> para obter Ajuda na Tela. Cadastre os saldos líquidos dos perí-"_cp},
        {17, "odos em que pretende calcular as perdas,  deixando os demais períodos zerados."_cp},
        {18, "Repita esta rotina  para cada conta de poupança.  Após a confirmação e impres-"_cp},
        {19, "são, cadastre as perdas encontradas numa Planilha Nova selecionando o índice e"_cp},
        {20, "os Juros, se devidos,  informando a data da perda e o valor apurado na rotina."},
        {22, "   Anexar, ao processo, este demonstrativo e a Planilha com a atualização."_cp},
    }};
    for (const auto& [row, text] : kHelp) p.con.say(row, 1, text, "n/w");
    // Set again after the help text because read_balances writes its labels without naming a
    // colour.
    COR_MENU(p);
}

// The sixteen balances; true when the read ended with Esc.
bool read_balances(Program& p, int day, Balances& initial, Balances& final_balance) {
    platform::Form form;
    for (std::size_t k = 0; k < kSavingsPeriods; ++k) {
        // Periods run down the left box, then down the right one: k = 5 gives column 43 and row 3
        // + 3 x 1 = 6, with its final balance on row 7.
        const int left = k < 4 ? 3 : 43;
        const int row = 3 + 3 * static_cast<int>(k % 4);
        p.con.say(row, left, "em " + comparisons::initial_date(k, day) + std::string(comparisons::initial_currency(k, day)));
        p.con.say(row + 1, left, "em " + comparisons::final_date(k, day) + std::string(comparisons::final_currency(k, day)));
        // The fields work on the caller's arrays, which outlive each round of the loop in PERDAS,
        // so balances typed earlier come up again for correction.
        form.number(row, left + 19, initial[k], platform::NumberPicture::digits(12, 2));
        form.number(row + 1, left + 19, final_balance[k], platform::NumberPicture::digits(12, 2));
    }
    return form.read(p.con).escaped;
}

void write_statement(Program& p, int day, const Balances& initial, const Balances& final_balance,
                     const std::array<comparisons::PeriodResult, kSavingsPeriods>& results) {
    auto& v = p.pub;
    v.MRESP = "I";
    ReportName name = numbered_report_name(p.env.dir, "perd", "rtf");
    // A name without a number is replaced by perdas.rtf, whatever its case. Both parts of the name
    // change together, since they denote the same file.
    if (platform::iequals(name.arq, "temp\\perd.rtf")) name = {"temp\\perdas.rtf", "perdas.rtf"};
    ReportSteps steps;
    steps.prefix = "perd";
    steps.writable_test = false;
    const comparisons::Doc doc = comparisons::savings_statement(day, initial, final_balance, results);
    write_calculator_report(p, name, steps, [&doc](ReportBody& b) { comparisons::write_body(b, doc); });
}

}  // namespace

// Asks for the day once, then repeats drawing, reading and checking until a statement is written
// or the user leaves. Esc at the day ends it before any balance is asked for.
void PERDAS(Program& p) {
    auto& v = p.pub;
    v.LI_NHAS = "74";
    v.OP = 1;
    v.OP34 = 4;
    const auto day = ask_anniversary(p);
    if (!day) return;
    Balances initial{}, final_balance{};
    ActionBox box;
    box.items = {{" Alterar dados  ", std::string(" Alterar os dados do cálculo; "_cp)},
                 {" Imprimir       ", std::string(" Gerar o cálculo em Arquivo RTF ; "_cp)},
                 {" Sair           ", " Retornar ao Menu Principal; "}};
    for (;;) {
        draw_form(p);
        const bool escaped = read_balances(p, *day, initial, final_balance);
        std::array<comparisons::PeriodResult, kSavingsPeriods> results{};
        bool any = false;
        for (std::size_t k = 0; k < kSavingsPeriods; ++k) {
            // The initial balance goes in by reference: if check_period rescales it, the statement
            // receives the rescaled value.
            results[k] = comparisons::check_period(k, *day, initial[k], final_balance[k]);
            for (const std::string& notice : comparisons::period_notices(k, *day, results[k])) AVISO(p, notice);
            any |= results[k].outcome == comparisons::PeriodOutcome::Computed;
        }
        // Without a computed period there is nothing to print, so Esc leaves and any other end of
        // the read shows the form again. With at least one computed period even Esc goes on to the
        // action box.
        if (!any) {
            if (escaped) return;
            continue;
        }
        const int choice = run_action_box(p, box);
        if (choice == kActionPrint) {
            write_statement(p, *day, initial, final_balance, results);
            return;
        }
        // Only the first item, which alters the data, starts another round; the remaining choices
        // end the routine without a file.
        if (choice != kActionFirst) return;
    }
}

}  // namespace trq
