/*
 * Finds worksheets by part of a party's name and makes the chosen header the current one. PROCURAR
 * gets the text from ask_text, then count_matches walks the header table and keeps the record
 * numbers that fit, and list_matches goes back to those records to build the lines of the pick
 * list. Record numbers, matches and lines keep the same order, so the chosen item number leads
 * straight to its record. Both passes move the header table, so PROCURAR notes the record it
 * started on, and it fills the publics of the selection only once the chosen header is current.
 */
#include "maintenance/search.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"
#include "shared/conversions.h"
#include "shared/dialogs.h"
#include "shared/text_conv.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;
using platform::Key;
using platform::PickAnswer;
using platform::PickState;

namespace maintenance {

namespace {

// The second trim drops a blank that the cut may leave at the end, so the points follow the text
// directly. The cut leaves at most width characters, which keeps width - t.size() from going below
// zero: "ANA" in a width of 6 gives "ANA...".
std::string dotted(std::string_view s, std::size_t width) {
    std::string t = platform::rtrim(platform::left(platform::trim(s), static_cast<long long>(width)));
    t.append(width - t.size(), '.');
    return t;
}

std::string without_points(std::string_view s) {
    std::string t;
    for (char c : s)
        if (c != '.') t += c;
    return t;
}

}  // namespace

// Only the name loses its accents here, so an accent left in wanted would keep it from matching.
// An empty wanted is found in every name.
bool name_contains(std::string_view name, std::string_view wanted) {
    const std::string plain = platform::upper(strip_accents(platform::trim(name)));
    return plain.find(platform::upper(wanted)) != std::string::npos;
}

std::string search_line(std::string_view planilha, std::string_view autor, std::string_view reu,
                        std::string_view indice, double registros) {
    // MISTO/MEDIA is exactly 11 characters long and so fills the index column without points. The
    // plaintiff starts at column 10, the defendant at 36, the index at 62 and the count at 74;
    // search_heading relies on these columns.
    const std::string index = platform::equals_lit(indice, "OTN/BT") ? std::string("MISTO/MEDIA") : dotted(indice, 11);
    return " " + platform::pad_right(platform::left(planilha, 7), 7) + "  " + dotted(autor, 24) + "  " +
           dotted(reu, 24) + "  " + index + " " + platform::fixed_text(registros, 4, 0);
}

std::string search_heading(std::string_view plaintiff_label, std::string_view defendant_label) {
    std::string h = "Planilha  .                         .                                           ";
    auto put = [&h](std::size_t col, std::string_view s) {
        // Cutting the text to the room left and replacing just as many characters keeps the
        // heading at its full length. The column must lie inside the heading, or the subtraction
        // would wrap around.
        s = s.substr(0, h.size() - col);
        h.replace(col, s.size(), s);
    };
    // Written from left to right, so a label too long for its column is overwritten where the next
    // text begins, at 36 or at 61.
    put(10, without_points(plaintiff_label));
    put(36, without_points(defendant_label));
    put(61, " Indice      Reg.");
    return h;
}

}  // namespace maintenance

namespace {

constexpr char kUp = '\x18';
constexpr char kDown = '\x19';

void centre(Program& p, int row, std::string_view text) { p.con.say(row, platform::centre_column(text), text); }

// The question until the text has 3 characters; false after Esc.
bool ask_text(Program& p, std::string& typed) {
    const auto& v = p.pub;
    for (;;) {
        centre(p, 5, "Pesquisar os nomes do " + platform::trim(v.VARIA[2]) + " e do " + v.VARIA[3]);
        centre(p, 7, "que contenham os caracteres abaixo:");
        centre(p, 12, "Digite qualquer parte do Nome (minimo 3 dígitos)..."_cp);
        centre(p, 16, "Após a pesquisa, posicione a barra luminosa sobre o"_cp);
        centre(p, 18, "registro pretendido e pressione <Enter> ");
        p.con.say(10, 19, "Localizar:");
        // Blank again on each round: a text that was too short has to be typed anew.
        std::string text(30, ' ');
        platform::Form form;
        form.text(10, 30, text, 30);
        const bool escaped = form.read(p.con).escaped;
        (void)p.con.inkey(0);
        if (escaped) return false;
        p.con.clear(3, 0, 22, 79);
        // Blanks at the ends do not count, but those inside do, so "A B" is long enough. The
        // caller receives the field with its padding and trims it itself.
        if (platform::trim(text).size() >= 3) {
            typed = text;
            return true;
        }
    }
}

// Ties a list line to its header, since the pick list returns only an item number.
struct Match {
    std::uint32_t recno;
    std::string line;
};

// Both passes over the headers: the progress bar and the count, then the lines.
std::vector<std::uint32_t> count_matches(Program& p, platform::Table& headers, const std::string& wanted) {
    std::vector<std::uint32_t> found;
    // At least 1, so the division below never has a zero divisor, and a double, so the quotient
    // keeps its fraction.
    const double total = std::max<std::uint32_t>(headers.record_count(), 1);
    std::uint32_t passed = 0;
    int bar = -1;
    const std::string colour = "w/r" + p.pub.BRILHO;
    for (headers.go_top(); !headers.eof(); headers.skip()) {
        ++passed;
        const int len = static_cast<int>(80.0 * passed / total);
        // The bar is redrawn only when its length changes: with 800 records it grows once in 10
        // headers, and the 400th brings it to 40 cells. Starting from -1 makes the first header
        // draw it too.
        if (len != bar) {
            bar = len;
            p.con.say(22, 0, std::string(static_cast<std::size_t>(std::min(len, 80)), ' '), colour);
        }
        p.pub.MINDICE = std::string(headers.view(headers.field(fld::INDICE)));
        // A header is taken once even when both names match, so the count is one of worksheets and
        // not of names. The loop leaves the table past its last header.
        if (maintenance::name_contains(headers.view(headers.field(fld::AUTOR)), wanted) ||
            maintenance::name_contains(headers.view(headers.field(fld::REU)), wanted))
            found.push_back(headers.recno());
    }
    return found;
}

// Expects record numbers of this table and keeps their order. The table is left on the last match,
// not on the record it had before.
std::vector<Match> list_matches(platform::Table& headers, const std::vector<std::uint32_t>& found) {
    std::vector<Match> lines;
    lines.reserve(found.size());
    for (std::uint32_t r : found) {
        headers.go_to(r);
        lines.push_back({r, maintenance::search_line(headers.get_text(fld::PLANILHA), headers.get_text(fld::AUTOR),
                                                     headers.get_text(fld::REU), headers.get_text(fld::INDICE),
                                                     headers.get_number(fld::REGISTROS))});
    }
    return lines;
}

void count_notice(Program& p, std::size_t count, const std::string& shown) {
    auto& v = p.pub;
    if (count > 1)
        v.TEXTO = "  Achei " + platform::pad_left(std::to_string(count), 4) + " NOMES contendo > " + shown + " < no nome:";
    else if (count == 1)
        v.TEXTO = "  Achei 1 NOME contendo > " + shown + " < no nome:";
    else
        v.TEXTO = "  Nao achei NOME contendo > " + shown + " < no nome !";
    AVISO(p);
    // This line lasts on row 2 only when nothing matched; otherwise PROCURAR writes the list
    // heading over it.
    const std::string row2 = "Planilhas contendo > " + shown + " < no nome (*) = " + std::to_string(count);
    p.con.say(2, platform::centre_column(row2), row2);
}

void list_frame(Program& p, std::size_t count) {
    auto& v = p.pub;
    COR_MENU(p);
    p.con.clear(24, 0, 24, 79);
    p.con.clear(22, 0, 22, 79);
    const std::string colour = "n/bg" + v.BRILHO;
    p.con.say(24, 0, "  Enter=Selecionar ", colour);
    // USERFUNC takes a click on row 24 from column 64 on as Esc, so this label and that test must
    // move together.
    p.con.say(24, 64, "      Esc=Sair  ", colour);
    p.con.frame(19, 13, 22, 75, platform::kSingleFrame);
    p.con.say(20, 14, std::string("  Use as Setas:  ") + kUp + " " + kDown + "  para posicionar no Registro desejado");
    p.con.say(21, 14, "  e pressione <Enter> para selecionar. <Esc> não seleciona."_cp);
    p.con.say(20, 1, "Reg.");
    p.con.say(21, 1, "Tot.");
    // The total goes under the item number, which USERFUNC writes on row 20 at the same column.
    p.con.say(21, 6, platform::pad_left(std::to_string(count), 4));
}

}  // namespace

PickAnswer USERFUNC(Program& p, PickState state, int item, int /*row*/, bool* left_by_click) {
    switch (state) {
        case PickState::Idle:
            p.con.say(20, 6, platform::pad_left(std::to_string(item), 4));
            return PickAnswer::GoOn;
        case PickState::AboveFirst: AVISO(p, " Início do Arquivo ! "_cp); return PickAnswer::GoOn;
        case PickState::BelowLast: AVISO(p, " Fim do Arquivo ! "); return PickAnswer::GoOn;
        case PickState::KeyException: break;
    }
    // Reached only for KeyException. The key is not passed in but read back from the console, so
    // no other key may be read before this point.
    const platform::Event e = p.con.last_key();
    if (e.key == Key::Esc) {
        AVISO(p, " Abandonando a Seleção ! "_cp);
        return PickAnswer::Abandon;
    }
    if (e.key == Key::Enter || e.is_click()) {
        // Tested before the selection, because a click anywhere else counts as Enter.
        if (e.is_click() && e.row == 24 && e.col > 63) {
            AVISO(p, " Abandonando a Seleção ! "_cp);
            if (left_by_click) *left_by_click = true;
            return PickAnswer::Abandon;
        }
        return PickAnswer::Select;
    }
    if (e.key == Key::Char && e.ch >= 32 && e.ch <= 254) return PickAnswer::Jump;
    return PickAnswer::GoOn;
}

void PROCURAR(Program& p) {
    auto& v = p.pub;
    platform::Table& headers = p.db.area(area::PLAN2);
    p.db.select(area::PLAN2);
    headers.set_order(1);
    // Kept because the test for an empty table, the search and the list all move the header table.
    const std::uint32_t before = headers.recno();
    headers.go_top();
    if (headers.eof()) {
        headers.go_to(before);
        AVISO(p, "  Não há Planilhas cadastradas !  "_cp);
        v.SEGUIR = "N";
        return;
    }
    headers.go_to(before);
    p.con.set_cursor(platform::CursorShape::Block);
    p.con.clear(1, 0, 1, 79);
    const std::string title = "Planilha: Localizar";
    p.con.say(1, platform::centre_column(title), title, "w+/r" + v.BRILHO);
    p.con.clear(3, 0, 22, 79);
    v.MENS.clear();
    MENSAGEM(p);
    std::string typed;
    const bool asked = ask_text(p, typed);
    p.con.set_cursor(platform::CursorShape::Off);
    if (!asked) return;
    // TIRA_AC is given no text as an argument, so the trimmed text is put in MM1 before the call.
    // Its result serves for comparing, while the typed form is kept for the messages.
    v.MM1 = platform::trim(typed);
    const std::string wanted = TIRA_AC(p);
    const std::string shown = platform::trim(typed);
    AVISO(p, " Aguarde ... Pesquisando Coincidências !"_cp);
    MENSAGEM(p, "Aguarde ...");
    const std::vector<std::uint32_t> found = count_matches(p, headers, wanted);
    v.CONTADOR = static_cast<double>(found.size());
    count_notice(p, found.size(), shown);
    if (found.empty()) return (void)headers.go_top();
    AVISO(p, " Aguarde ... Relacionando Coincidências !"_cp);
    p.con.say(2, 0, maintenance::search_heading(v.VARIA[2], v.VARIA[3]), "n/w");
    std::vector<Match> matches = list_matches(headers, found);
    list_frame(p, matches.size());
    bool chosen = false;
    // If the last key read is Esc, the list is not opened and the search ends as if nothing had
    // been chosen.
    if (p.con.last_key().key != Key::Esc) {
        std::vector<std::string> lines;
        for (const Match& m : matches) lines.push_back(m.line);
        platform::PickList list(platform::Window{3, 0, 18, 79}, std::move(lines));
        bool sair = false;
        const platform::PickResult r = list.run(
            p.con, 1, [&p, &sair](PickState s, int item, int row) { return USERFUNC(p, s, item, row, &sair); });
        if (r.choice > 0) {
            chosen = true;
            // Item numbers start at 1 and the vector at 0, so choice 3 is matches[2]; a choice of
            // 0 or less means none.
            headers.go_to(matches[static_cast<std::size_t>(r.choice - 1)].recno);
        } else if (sair) {
            AVISO(p, " Abandonando a Selecao ! ");
        }
    }
    if (!chosen) return (void)headers.go_to(before);
    // The key and the fields are read from the current record, so this has to follow the go_to of
    // the chosen match.
    v.MPOSI = key_DADOS4(headers);
    v.MPLANILHA = headers.get_text(fld::PLANILHA);
    v.MAUTOR = headers.get_text(fld::AUTOR);
    v.MREU = headers.get_text(fld::REU);
    v.MREGISTROS = static_cast<int>(headers.get_number(fld::REGISTROS));
    AVISO(p, " Planilha Selecionada: " + v.MPLANILHA + " ! ");
}

}  // namespace trq
