/*
 * Moves months, runs the menu that asks for such moves, and carries a laid-out Doc to its
 * destinations. The same Doc can go out as plain text, as RTF lines or into a calculator report
 * body, and the three writers differ in how they treat the row advance and the columns. The text
 * viewer and the title helpers work straight on the console, and the viewer changes its event mask
 * and insert mode for the time it runs.
 */
#include "comparisons/screen_parts.h"

#include <algorithm>
#include <array>

#include "calculators/action_box.h"
#include "platform/console/console.h"
#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "platform/ui/menu.h"
#include "platform/ui/text_layout.h"
#include "shared/dialogs.h"
#include "shared/report_file.h"
#include "shared/text_conv.h"

namespace trq::comparisons {

using namespace platform::literals;

// Starting from the 15th, 30 days on or back always land in the neighbouring month: 15 January
// goes to 14 February, and 15 March to 13 or 14 February. From the 1st, 30 days could stay within
// the same month.
Month moved(Month m, int days) { return Month::of(platform::Date::from_ymd(m.year(), m.month(), 15).plus_days(days)); }

MonthMove month_menu(Program& p) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kItems{{
        {" A Início -  mais um mês "_cp, " Avançar um mês na data inicial (vencimento); "_cp},
        {" B Início - menos um mês "_cp, " Atrasar um mês da data inicial (vencimento); "_cp},
        {" C Fim    -  mais um mês "_cp, " Avançar um mês na data final (atualizar até); "_cp},
        {" D Fim    - menos um mês "_cp, " Atrasar um mês na data final (atualizar até); "_cp},
        {" E Imprimir              ", " Gerar o arquivo RTF do Cálculo Comparativo; "_cp},
        {" F Sair (voltar ao Menu) ", " Retornar ao Menu Principal; "},
    }};
    SOMBRA(p, 13, 27, 20, 53);
    COR_MENU(p);
    p.con.clear(13, 27, 20, 53);
    p.con.frame(13, 27, 20, 53, platform::kSingleFrame);
    MENSAGEM(p, " Selecione uma das Opções ! "_cp);
    platform::LightBarMenu menu;
    int row = 14;
    for (const auto& [text, message] : kItems) menu.add(row++, 28, text, message);
    platform::MenuOptions options;
    options.click_outside = platform::ClickOutside::Ignore;
    const int choice = menu.run(p.con, 1, options).choice;
    // The choice is cast straight to MonthMove, so the order of kItems must match the order of the
    // enumerators: item 5 is Print.
    return choice == 0 ? MonthMove::None : static_cast<MonthMove>(choice);
}

long write_text(ReportWriter& w, const Doc& doc, long row) {
    for (const DocLine& line : doc) {
        // The advance comes before the text: from row 5, a line with down = 2 is written on row 7.
        row += line.down;
        for (const Piece& piece : line.pieces) w.put(row, piece.col, piece.text);
    }
    return row;
}

long write_rtf(ReportWriter& w, const Doc& doc, long row, int par_col) {
    for (const DocLine& line : doc) {
        // The line's own down is not used here: a line with down = 4 still takes just the next
        // row.
        ++row;
        std::size_t used = 0;    // bytes on the row so far
        std::size_t extra = 0;   // bytes the escapes added: the later texts move on by as many
        for (const Piece& piece : line.pieces) {
            std::string plain = piece.text;
            // The report has no box characters: its rules are dashes.
            for (char& c : plain)
                if (c == '\xC4' || c == '\xDC' || c == '\xDF') c = '-';
            const std::string text = rtf_text(plain);
            // Columns are planned for the plain text, while the escaped text is longer. If a piece
            // of 3 characters becomes 9 bytes, extra grows by 6 and a text meant for column 30
            // goes to 36. The maximum with used keeps a piece from overwriting the one before it.
            const auto col = std::max<std::size_t>(static_cast<std::size_t>(piece.col) + extra, used);
            w.put(row, static_cast<long>(col), text);
            used = col + text.size();
            extra += text.size() - platform::rtrim(plain).size();
        }
        w.put(row, static_cast<long>(std::max<std::size_t>(static_cast<std::size_t>(par_col) + extra, used)), "\\par");
    }
    return row;
}

// The first piece of a line opens the row with its advance and the others join that row. A line
// without pieces makes no call at all, so its advance is lost.
void write_body(ReportBody& b, const Doc& doc) {
    for (const DocLine& line : doc)
        for (std::size_t i = 0; i < line.pieces.size(); ++i) {
            if (i == 0) b.line(line.pieces[i].col, line.pieces[i].text, line.down);
            else b.at(line.pieces[i].col, line.pieces[i].text);
        }
}

void view_text_file(Program& p, std::string_view file, const platform::ViewerRoutine& viewer) {
    const auto text = platform::read_text_file(platform::resolve_program_path(p.env.dir, file));
    // An unreadable file ends the call before the message row, the event mask or VAR02 is touched.
    if (!text.ok) return;
    p.pub.VAR02 = text.bytes;
    MENSAGEM(p, std::string("Pressione \x18 \x19 PgUp, PgDn para rolar o texto ou <Esc> para Sair."));
    platform::ViewerOptions options;
    options.window = platform::Window{2, 0, 21, 77};
    options.line_width = 77;
    options.tab_width = 4;
    p.con.set_mask(platform::EventMask::All);
    // The viewer's routine switches insert mode on; the forms that follow get the mode
    // back as they left it, or a proposed value (a month, a date) could not be typed over.
    const bool insert = p.con.insert();
    platform::TextViewer(text.bytes, options).run(p.con, viewer);
    p.con.set_insert(insert);
    // This is a fixed mask, not the one found on entry: a caller that needs another has to set it
    // again after the view.
    p.con.set_mask(platform::EventMask::KeysAndLeftClicks);
}

void title_bar(Program& p, int row, std::string_view title, std::string_view colors) {
    const std::string color = bright(p, colors);
    // The blanks go first, as they would otherwise wipe out the title.
    p.con.say(row, 0, std::string(80, ' '), color);
    p.con.say(row, platform::centre_column(title), title, color);
}

void centred(Program& p, int row, std::string_view text) { p.con.say(row, platform::centre_column(text), text); }

}  // namespace trq::comparisons
