/*
 * Asks for the kind of worksheet print and its page format, then runs the print and opens the
 * report. `impressao_menu` stores the answers in `OP34`, `OP41` and `LI_NHAS`, and `OP10A12` picks
 * the print from `OP34`. The normal, summary and account prints share one path: pick and check a
 * worksheet, name and test the report file, run the print routine, route printing back to "prn".
 * `SAI2` and `S` carry the outcome between these steps. The summary of all worksheets needs no
 * format and goes its own way.
 */
#include "startup/print_menu.h"

#include <algorithm>
#include <array>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/os/printer_route.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"
#include "shared/report_file.h"
#include "startup/box_menu.h"
#include "startup/internal.h"
#include "startup/main_menu.h"

namespace trq {

using namespace platform::literals;

namespace {

constexpr std::string_view kHelpA = "AJUDA\\AJUDA_A.TXT";

constexpr std::array<MenuItem, 5> kImpressao{{
    {" A Normal    > ", "Imprimir a Planilha Normal com demonstração por Registro !"_cp},
    {" B Resumida  > ", "Imprimir a Planilha Resumida com demonstração por Registro !"_cp},
    {" C Especial  > ", "Imprimir a Planilha em forma de Conta-Corrente !"},
    {" D Todas(Soma) ", "Imprimir uma Relação com o resumo(soma) de todas as Planilhas !"_cp},
    {" E Voltar      ", "Voltar ao Menu Principal !"},
}};

constexpr std::string_view kLetterMsg = " Arquivo RTF com quebra de página - formato Carta 8,5 x 11,0 pol. "_cp;
constexpr std::string_view kA4BreakMsg = " Arquivo RTF com quebra de página - formato A4 210 x 297 cm. "_cp;

constexpr std::array<MenuItem, 4> kThreeFormats{{
    {" A Formato Carta        ", kLetterMsg},
    {" B Formato A4 s/quebra  ", " Arquivo RTF sem quebra de página - formato A4 210 x 297 cm. "_cp},
    {" C Formato A4 c/quebra  ", kA4BreakMsg},
    {" D Voltar ao Menu       ", "Voltar ao Menu Principal !"},
}};

// Here 3 means going back, while in `kThreeFormats` it is A4 with page breaks. This is why
// `summary_print` accepts only 1 and 2 and the other two prints accept 1 to 3.
constexpr std::array<MenuItem, 3> kTwoFormats{{
    {" A Formato Carta        ", kLetterMsg},
    {" B Formato A4           ", kA4BreakMsg},
    {" C Voltar ao Menu       ", "Voltar ao Menu Principal !"},
}};

// The page format of a print: `OP41` from the menu, `LI_NHAS` "68" for Letter and "74"
// for anything else, Esc included.
void page_format(Program& p, bool two_formats) {
    auto& v = p.pub;
    if (two_formats) v.OP41 = run_box(p, {7, 30, 11, 55, 8, 31, kTwoFormats}, v.OP41);
    else v.OP41 = run_box(p, {7, 30, 12, 55, 8, 31, kThreeFormats}, v.OP41);
    v.LI_NHAS = v.OP41 == 1 ? "68" : "74";
}

// The help line of a print by its kind and format.
std::string_view print_help_line(int kind, int format) {
    // Only format 2, A4 without page breaks, has a line of its own, and the summary has one line
    // for all formats. Kind 3 with format 2 gives "660"; after Esc it gives "650".
    if (kind == 2) return "576";
    if (kind == 1) return format == 2 ? "550" : "541";
    return format == 2 ? "660" : "650";
}

std::string file_message(const Program& p, bool spaced) {
    // Codes 24 and 25 are the up and down arrows in the console's character set.
    const std::string arrows = std::string(1, '\x18') + " " + std::string(1, '\x19');
    if (spaced) return " Arquivo texto a ser  gerado: " + p.pub.ARQ2 + " " + arrows + " PgUp PgDn <ESC> ";
    return "Arquivo texto a ser gerado: " + p.pub.ARQ2 + " " + arrows + " PgUp PgDn <ESC>";
}

// The worksheet picked and checked: LEVANT3, then CONSIST when it lets the print go on.
bool picked_and_consistent(Program& p, const Routines& r) {
    // Resets `P`, so a print that needs 1 has to set it after this call.
    p.pub.P = 0;
    if (!r.run(p, Later::LEVANT3)) return false;
    // If `go_on` refuses after the picker, CONSIST is skipped and the last line returns false. It
    // is asked again there because CONSIST may have changed the answer.
    if (go_on(p) && !r.run(p, Later::CONSIST)) return false;
    return go_on(p);
}

// The report file of the worksheet, its message and the writable test.
void prepare_report(Program& p, char letter, bool spaced_message) {
    set_report_name(p, worksheet_report_name(letter, p.pub.MPLANILHA));
    p.pub.MENS = file_message(p, spaced_message);
    MENSAGEM(p);
    p.pub.N = 0;
    // Set before `TESTE2`, since the callers go on only if `SAI2` is still "N" after it.
    p.pub.SAI2 = "N";
    TESTE2(p);
}

// After a print: the route back to "prn", the main screen cleared, the report opened.
void finish_print(Program& p) {
    p.db.commit_all();
    p.env.printer.route("prn");
    COR_MENU(p);
    p.con.clear(2, 0, 22, 79);
    // Asked again after the print, because the print routine can change `SAI2` too; the report is
    // opened last, on a cleared screen.
    if (platform::equals_lit(p.pub.SAI2, "N")) ABRE_IMP(p);
}

void normal_print(Program& p, const Routines& r) {
    auto& v = p.pub;
    static constexpr std::array<std::string_view, 3> kTitles{
        " Planilha: Impressão Normal, formato Carta, com quebra de página"_cp,
        " Planilha: Impressão Normal, formato A4, sem quebra de página"_cp,
        " Planilha: Impressão Normal, formato A4, com quebra de página"_cp,
    };
    set_help(p, kHelpA, "523", "Ajuda: Impressão Normal"_cp);
    if (v.OP41 < 1 || v.OP41 > 3) return;
    show_title(p, kTitles[static_cast<std::size_t>(v.OP41 - 1)]);
    set_help(p, "", print_help_line(1, v.OP41), "");
    // Comes after the title and the help line, which still need the 1 to name the Letter format.
    if (v.OP41 == 1) v.OP41 = 3;   // Letter prints with page breaks; the paper follows LI_NHAS
    if (!picked_and_consistent(p, r)) return;
    v.P = 1;
    v.MRESP = "A";
    prepare_report(p, 'A', true);
    if (!platform::equals_lit(v.SAI2, "N")) return;
    if (r.run(p, Later::IMPR1D)) finish_print(p);
}

void summary_print(Program& p, const Routines& r) {
    auto& v = p.pub;
    set_help(p, kHelpA, "559", "Ajuda: Impressão Reduzida"_cp);
    // The 3 of the two-format box and the 0 of Esc both leave here, before a worksheet is asked
    // for.
    if (v.OP41 != 1 && v.OP41 != 2) return;
    show_title(p, v.OP41 == 1 ? " Planilha: Impressão Resumida, formato Carta, com quebra de página"_cp
                              : " Planilha: Impressão Resumida, formato A4, com quebra de página"_cp);
    set_help(p, "", "576", "");
    if (!picked_and_consistent(p, r)) return;
    v.P = 1;
    v.S = 0;
    v.MRESP = "A";
    prepare_report(p, 'B', false);
    if (!platform::equals_lit(v.SAI2, "N")) return;
    if (!r.run(p, Later::IMPRD)) return;
    // `S` was set to 0 before the print, so another value here comes from the steps since then and
    // keeps the report from being opened.
    if (v.S == 0 && platform::equals_lit(v.SAI2, "N")) finish_print(p);
}

// Differs from the normal print in two ways: `P` depends on the format, and a nonzero `S` after
// IMPR3D only keeps the report closed, while the commit, the route and the screen are still
// restored.
void account_print(Program& p, const Routines& r) {
    auto& v = p.pub;
    set_help(p, kHelpA, "585", "Ajuda: Impressão Especial"_cp);
    if (v.OP41 < 1 || v.OP41 > 3) return;
    v.TIT = v.OP41 == 1 ? " Planilha: Impressão em forma de Conta-Corrente, formato Carta"_cp
                        : " Planilha: Impressão em forma de Conta-Corrente, formato A4"_cp;
    show_title(p, v.TIT);
    set_help(p, "", "585", "");
    if (!picked_and_consistent(p, r)) return;
    v.MRESP = "A";
    if (v.OP41 != 2) v.P = 1;   // A4 without page breaks keeps P at 0
    if (v.OP41 == 1) v.OP41 = 3;
    prepare_report(p, 'C', true);
    if (!platform::equals_lit(v.SAI2, "N")) return;
    v.S = 0;
    if (!r.run(p, Later::IMPR3D)) return;
    p.db.commit_all();
    p.env.printer.route("prn");
    COR_MENU(p);
    p.con.clear(2, 0, 22, 79);
    if (v.S == 0 && platform::equals_lit(v.SAI2, "N")) ABRE_IMP(p);
}

void summary_of_all(Program& p, const Routines& r) {
    p.con.clear(2, 0, 22, 79);
    p.con.set_color("w+/b");
    p.con.clear(4, 5, 6, 73);
    p.con.frame(4, 5, 6, 73, platform::kSingleFrame);
    constexpr std::string_view heading = " Planilha: Impressão do Resumo de Todas as Planilhas em arquivo RTF"_cp;
    // Centred, but inside the box: its 67 characters fill the box's inside (columns 6-72).
    const int right_most = 73 - static_cast<int>(heading.size());
    // `std::clamp` needs its lower limit not above the upper one. With 67 characters `right_most`
    // is 73 - 67 = 6, equal to the lower limit, so a longer heading would break this and needs a
    // wider box.
    p.con.say(5, std::clamp(platform::centre_column(heading), 6, right_most), heading);
    p.pub.MENS = " Aguarde o final da rotina ... ";
    MENSAGEM(p);
    p.pub.TIPO = "G";
    // GERALD runs only if LEVANT4 returned true, but the route goes back to "prn" in either case.
    if (r.run(p, Later::LEVANT4)) r.run(p, Later::GERALD);
    p.env.printer.route("prn");
}

}  // namespace

void impressao_menu(Program& p, const Routines& r) {
    auto& v = p.pub;
    set_help(p, "", "503", "Ajuda: Planilha Impressão"_cp);
    // Starts on the summary print at each call, whatever was chosen before.
    v.OP34 = 2;
    v.OP34 = run_box(p, {6, 17, 12, 33, 7, 18, kImpressao}, v.OP34);
    switch (v.OP34) {
        case 1:
        case 3:
            v.OP41 = 3;
            // Help is set twice: for the kind of print while the format box waits, then for the
            // chosen format, which is known only after `page_format`.
            set_help(p, "", v.OP34 == 1 ? "523" : "585", "");
            page_format(p, false);
            set_help(p, "", print_help_line(v.OP34, v.OP41), "");
            OP10A12(p, r);
            break;
        case 2:
            v.OP41 = 2;
            set_help(p, "", "559", "");
            page_format(p, true);
            set_help(p, "", print_help_line(2, v.OP41), "");
            OP10A12(p, r);
            break;
        case 4: summary_of_all(p, r); break;
        default: break;
    }
}

// Shows no menu, so `OP34`, `OP41` and `LI_NHAS` must be set before the call. Values of `OP34`
// other than 1 to 3 do nothing.
void OP10A12(Program& p, const Routines& r) {
    switch (p.pub.OP34) {
        case 1: normal_print(p, r); break;
        case 2: summary_print(p, r); break;
        case 3: account_print(p, r); break;
        default: break;
    }
}

}  // namespace trq
