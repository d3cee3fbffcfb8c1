// The first half of the wizard: number, identification, index, general conditions and
// update date. Nothing is written here; the header waits in the public variables.
#include <array>
#include <string>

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
#include "shared/sheet_store.h"
#include "shared/work_tables.h"
#include "worksheet/ui/wizard.h"
#include "worksheet/wizard_rules.h"

namespace trq {

using namespace platform::literals;
using platform::Date;

namespace {

// MENS4 gets its two lines through TEXTO and TEXTO2, not as arguments, so each call overwrites
// whatever those shared fields held.
void notice2(Program& p, std::string_view a, std::string_view b) {
    p.pub.TEXTO = std::string(a);
    p.pub.TEXTO2 = std::string(b);
    MENS4(p);
}

// Centres TIT on row 0 of the 80-column screen. "Planilha Nova: Número" has 21 characters and
// starts at column (80 - 21) / 2 = 29.
void TITULO(Program& p) {
    p.con.clear(0, 0, 0, 79);
    const std::string& t = p.pub.TIT;
    // The size is unsigned, so subtracting a title longer than 80 would wrap round; a title of 80
    // characters or more starts at column 0 instead.
    const int col = t.size() < 80 ? static_cast<int>((80 - t.size()) / 2) : 0;
    p.con.say(0, col, t, "w+/r" + p.pub.BRILHO);
    COR_MENU(p);
}

void title(Program& p, std::string_view text) {
    p.pub.TIT = std::string(text);
    TITULO(p);
}

// The result is n + 1 characters wide whatever the label's length: "Autor" with n = 10 and '.'
// gives "Autor.....:", and a longer label is cut to n. The fixed width keeps the labels clear of
// the entry fields beside them.
std::string padded(std::string s, std::size_t n, char fill) {
    s = platform::rtrim(s);
    if (s.size() > n) s.resize(n);
    return s + std::string(n - s.size(), fill) + ":";
}

// The ten blanks after "Planilha n°:" leave room for the seven-character number, which is shown
// and typed at column 15 of row 3.
void frame(Program& p) {
    const auto& lab = p.pub.VARIA;
    p.con.say(3, 2, std::string("Planilha n°:          "_cp) + padded(lab[2], 10, '.'));
    p.con.say(4, 0, std::string(22, ' ') + padded(lab[3], 10, '.'));
    p.con.say(5, 2, padded(lab[4], 9, '.'));
    p.con.say(5, 34, padded(lab[5].substr(0, 5), 5, '.'));
    p.con.say(5, 45, padded(lab[6].substr(0, 5), 5, '.'));
}

void start(Program& p) {
    auto& v = p.pub;
    // These are 1-based menu positions: each condition menu opens its bar on the stored one, so a
    // new run starts on the first item.
    v.OPJRSCOMP = v.OPJRSMORA = v.OPMULTA = v.OPHONO = 1;
    v.MFLS = 1;
    v.MRESP5 = "S";
    v.MRESP1 = "S";
    v.MESP.clear();
    v.MPERC = 0.0;
    v.ABONO = "N";
    v.CONT_A = 0;
    v.MHIST = std::string(9, ' ');
    v.MDT_ATUALIZ = p.env.clock.today().text();
    v.ARQ_AJUDA = "AJUDA\\AJUDA_A.TXT";
    v.LIN_AJUDA = "87";
    v.LES = 16;
    // A new worksheet starts from a blank number (MPLANILHA still holds the last one used).
    if (v.P == 1) {
        // The template has the full seven characters, four for the number, the dash and two for
        // the year. With P other than 1 the number is left alone, because header_half then looks
        // up the worksheet already chosen.
        v.MPLANILHA = "    -  ";
        v.MAUTOR.clear();
        v.MREU.clear();
        v.MDATA = p.env.clock.today().text();
    }
    v.N1 = 0;
    p.db.select(area::PLAN2);
    p.con.clear(2, 0, 22, 79);
    title(p, "Planilha Nova: Número"_cp);
    frame(p);
    if (v.P == 1) {
        const char* panel[] = {"   Cadastre o número da Planilha:", "   <ENTER> Seleciona o primeiro número disponível !",
                               "   Para acrescentar registros a uma  Planilha  já  cadastrada,  pressione",
                               "   <Esc> e selecione o Menu Planilha, Editar, Acrescentar Registros.",
                               "   Mais informações <F1> ou Manual."};
        const int rows[] = {7, 9, 11, 12, 14};
        for (int i = 0; i < 5; ++i) p.con.say(rows[i], 0, platform::cp850(panel[i]));
    }
}

int this_year(const Program& p) { return p.env.clock.today().year(); }

// Order 1 is selected before the seek, since the key built by worksheet_key must be looked up in
// the matching index. The call moves the PLAN2 record position.
bool header_exists(Program& p, std::string_view number) {
    platform::Table& t = p.db.area(area::PLAN2);
    t.set_order(1);
    return t.seek(worksheet_key(number));
}

// On success the number is stored and shown on row 3; on failure the caller has to ask again.
bool choose_free_number(Program& p) {
    auto& v = p.pub;
    AVISO(p, " Aguarde a Seleção Automática do primeiro número disponível. "_cp);
    // A number whose records lost their header is not free: a new worksheet would take them in.
    auto free = worksheet::first_free_number(
        this_year(p), [&](std::string_view n) { return header_exists(p, n) || sheet_has_records(p, n); });
    if (!free) {
        notice2(p, " Todos os números de Planilha deste ano estão ocupados ! "_cp,
                " Informe um número de outro ano. "_cp);
        // Back to the blank template, year included, so that ROT001 shows the field again and
        // another year can be typed.
        v.MPLANILHA = "    -  ";
        return false;
    }
    v.MPLANILHA = *free;
    p.con.say(3, 15, v.MPLANILHA);
    MENSAGEM(p, " Primeiro número disponível..."_cp);
    return true;
}

}  // namespace

// Settles MPLANILHA for a new worksheet, typed or chosen automatically. Returns false only after
// Esc in the number field, and header_half then ends the wizard.
bool ROT001(Program& p) {
    auto& v = p.pub;
    v.MPLANILHA.resize(7, ' ');
    for (;;) {
        // The blank template trims to five characters and is asked for; a text that reaches seven,
        // such as "0012-25", goes straight to the checks.
        if (platform::rtrim(v.MPLANILHA).size() < 7) {
            MENSAGEM(p, " Cadastre o número da Planilha (obrigatório)... <ESC> Abandona... "_cp);
            platform::Form f;
            f.text(3, 15, v.MPLANILHA, "9999-99");
            if (f.read(p.con).escaped) {
                p.con.set_color("n/w");
                p.con.clear(2, 0, 22, 79);
                v.MAUTOR.clear();
                return false;
            }
        }
        v.MPLANILHA = worksheet::complete_year(v.MPLANILHA, this_year(p));
        if (worksheet::number_partly_typed(v.MPLANILHA)) {
            notice2(p, " Número Inválido ! Preencha todos os campos. "_cp,
                    " Pressione qualquer tecla para a Seleção Automática. "_cp);
            // Blanks only the four digits and keeps the dash and year.
            v.MPLANILHA.replace(0, 4, "    ");
        }
        // A number with a stored header passes, and header_half then loads that worksheet for more
        // records. Records without a header are refused, as a new header under that number would
        // adopt them.
        if (!worksheet::number_wanted(v.MPLANILHA) && !header_exists(p, v.MPLANILHA) &&
            sheet_has_records(p, v.MPLANILHA)) {
            notice2(p, " A Planilha " + platform::trim(v.MPLANILHA) + std::string(" tem registros sem cabeçalho ! "_cp),
                    " Informe outro número ou <Enter> para a Seleção Automática. "_cp);
            v.MPLANILHA.replace(0, 4, "    ");
            continue;
        }
        if (!worksheet::number_wanted(v.MPLANILHA) || choose_free_number(p)) return true;
    }
}

namespace worksheet {
bool header_half(Program& p, ComposeRoutine compose);
}

// Without a compose routine, index_choice can only report that composing an exclusive table is not
// available.
void JUROS(Program& p) { JUROS(p, nullptr); }

// The record loop runs only when header_half returns true, since it relies on the header left in
// the public variables. The screen is cleared and the menu colour set again on either outcome.
void JUROS(Program& p, ComposeRoutine compose) {
    start(p);
    if (worksheet::header_half(p, compose)) worksheet::record_loop(p);
    p.con.clear(2, 0, 22, 79);
    COR_MENU(p);
}

}  // namespace trq
