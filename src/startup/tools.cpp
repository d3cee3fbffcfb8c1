// F6, F7 and F8, the clock page, and the binding of the four hot keys.
#include <filesystem>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "platform/ui/menu.h"
#include "shared/catalog.h"
#include "shared/dialogs.h"
#include "shared/report_file.h"
#include "startup/hot_keys.h"
#include "startup/popup_state.h"

namespace trq {

using namespace platform::literals;

namespace {


// One series as the F6 list shows it, as in the index-selection menu.
std::string series_line(const Publics& v, const CatalogEntry& e) {
    if (e.exclusive) {
        // An MT value shorter than six characters once trimmed counts as no registered period, and
        // the notice takes the place of the two dates.
        const std::string months = platform::trim(v.MT(e.code)).size() < 6
                                       ? std::string("    Não Cadastrado    "_cp)
                                       : " de " + v.MT(e.code) + " a " + v.MD(e.code) + " ";
        return std::string(e.key) + " " + v.display_name(e) + months;
    }
    // The catalogue's menu name has priority, and the display name fills in when it is empty.
    // Position 16 gets one more blank before "de", which moves its dates one column right.
    const std::string name = e.menu_name.empty() ? v.display_name(e) : std::string(e.menu_name);
    const std::string de = e.position == 16 ? "  de " : " de ";
    return " " + std::string(e.key) + " " + name + de + v.MT(e.code) + " a " + v.MD(e.code) + " ";
}

void publication_lines(Program& p) {
    const auto& v = p.pub;
    const auto calendar = platform::resolve_program_path(p.env.dir, "ajuda\\div" + platform::trim(v.MANO_C) + ".txt");
    std::error_code ec;
    // Without a year in MANO_C or a calendar file for it, nothing is drawn and this corner keeps
    // the background INFORMA painted.
    if (platform::trim(v.MANO_C).empty() || !std::filesystem::is_regular_file(calendar, ec)) return;
    p.con.clear(19, 39, 21, 76);
    // The month and year are cut from DIVULGA by position: "21.12.2026" gives "12" from place 4
    // and "2026" from place 7.
    p.con.say(19, 41, std::string(" Os demais índices do mês "_cp) + platform::substr1(v.DIVULGA, 4, 2) + "." +
                          platform::substr1(v.DIVULGA, 7, 4));
    // The comparison is strict, so on the publication day itself the text still says that the
    // indices will be updated.
    const bool published = p.env.clock.today() > platform::Date::parse(v.DIVULGA);
    p.con.say(20, 41, std::string(published ? " foram atualizados em  " : " serão atualizados em  "_cp) + v.DIVULGA);
    p.con.say(21, 41, std::string(published ? " Acesse:  " : " na página:  "_cp) + std::string(kProgramWebAddress));
}

void worksheet_counts(Program& p) {
    p.con.clear(19, 2, 21, 28);
    p.con.say(19, 6, "Arquivo de Planilhas");
    p.con.say(20, 8, platform::pad_left(std::to_string(p.pub.CONT_PLA), 5) + " planilhas");
    p.con.say(21, 8, platform::pad_left(std::to_string(p.pub.CONT_REG), 5) + " registros");
}

void series_panel(Program& p) {
    auto& con = p.con;
    con.set_color(bright(p, "w/N"));
    // This darker block starts one column left of the panel cleared next, so its column 1 stays
    // visible as a strip along the panel's left edge.
    con.clear(3, 1, 17, 74);
    con.set_color(bright(p, "n/gr"));
    con.clear(2, 2, 17, 77);
    con.say(17, 2, platform::replicate("▄"_cp, 76));
    con.say(17, 77, "▄"_cp, bright(p, "w/gr"));
    con.say(2, 3, "   Indice         mes/ano a mes/ano     Indice          mes/ano a mes/ano");
    COR_MENU(p);
    con.say(14, 40, std::string(37, ' '));
    con.clear(24, 0, 24, 79);
    // Fourteen entries go in each column: position 1 is at row 3 and 14 at row 16, both at column
    // 3, and 15 starts again at row 3, column 40. The panel must be painted first, or it would
    // cover them.
    for (const CatalogEntry& e : catalog())
        con.say(3 + (e.position - 1) % 14, e.position <= 14 ? 3 : 40, series_line(p.pub, e));
}

// Thousands points between groups of three digits: 17179869184 gives 17.179.869.184.
std::string with_points(std::uint64_t n) {
    std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A point goes in where the number of digits left is a multiple of three. The i > 0 test
        // stops "123456" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

}  // namespace

void INFORMA(Program& p) {
    auto& v = p.pub;
    // T0 is shared with MEMORIA, so F6 or F7 pressed while either page is open returns at once
    // instead of stacking a second page. It is freed only after the screen is restored.
    if (v.T0 == 1) return;
    v.T0 = 1;
    detail::ConsoleStateKeeper keep(p.con);
    // The whole screen is kept because the page paints every row from 0 to 24.
    const auto saved = p.con.save(0, 0, 24, 79);
    COR_MENU(p);
    p.con.clear(1, 0, 22, 79);
    p.con.say(23, 0, std::string(80, ' '), "w+/b");
    constexpr std::string_view title = "Relação dos índices com o período cadastrado"_cp;
    p.con.say(0, 0, std::string(80, ' '), bright(p, "w+/r"));
    p.con.say(0, platform::centre_column(title), title, bright(p, "w+/r"));
    p.con.set_color("n/w");
    publication_lines(p);
    worksheet_counts(p);
    // Drawn after the two corner boxes; it ends at row 17 and they begin at row 19, so they do not
    // overlap.
    series_panel(p);
    CONTINUAR(p);
    TEMPO05(p);
    p.con.restore(saved);
    v.T0 = 0;
}

void MEMORIA(Program& p) {
    auto& v = p.pub;
    if (v.T0 == 1) return;
    v.T0 = 1;
    detail::ConsoleStateKeeper keep(p.con);
    // Starts at row 2 because the box and the message row lie below it; rows 0 and 1 are not part
    // of the saved picture.
    const auto saved = p.con.save(2, 0, 24, 79);
    v.MENS = " Pressione <ESC> para retornar ! ";
    MENSAGEM(p);
    v.LES = 10;
    v.CES = 20;
    const auto bytes = p.env.probes.available_memory();
    const std::string amount = bytes ? with_points(*bytes) : std::string("indisponível"_cp);
    // One blank after the label's colon, then the figure; it may need more than the 10
    // places of the original field: the box and "bytes." move right with it.
    constexpr int kFigure = 43;
    const int units = kFigure + static_cast<int>(amount.size()) + 1;
    const int right = std::max(61, bytes ? units + 6 + 1 : units);
    p.con.set_color("w+/b");
    p.con.clear(10, 20, 13, right - 1);
    p.con.frame(10, 20, 13, right, platform::kSingleFrame);
    constexpr std::string_view heading = "Informação técnica:"_cp;
    p.con.say(11, platform::centre_column(heading), heading);
    p.con.say(12, 23, "Memória disponível:"_cp);
    p.con.say(12, kFigure, amount);
    if (bytes) p.con.say(12, std::max(53, units), "bytes.");
    COR_MENU(p);
    CONTINUAR(p);
    v.MENS.clear();
    MENSAGEM(p);
    p.con.restore(saved);
    v.T0 = 0;
}

void CALCUL(Program& p) {
    auto& v = p.pub;
    const auto calculator = p.env.probes.calculator();
    v.SAI2 = "N";
    if (!calculator) {
        v.TEXTO = " Nenhuma calculadora encontrada neste computador ! ";
        AVISO(p);
        return;
    }
    // ARQ must be set before p.expand below, which builds the waiting notice from a text
    // containing "&arq".
    v.ARQ = calculator->string();
    v.ARQ2 = platform::upper(calculator->filename().string());
    p.db.commit_all();
    v.TEXTO = p.expand(" Aguarde: Abrindo &arq !");
    AVISO(p);
    // A true result from start() is treated as the failure case; a successful launch adds no
    // further notice.
    if (p.env.launcher.start(*calculator)) {
        v.TEXTO = " Não foi possível abrir a calculadora ! "_cp;
        AVISO(p);
    }
}

void HORA_DIA(Program& p) {
    auto& v = p.pub;
    // The page's path as this system writes it, in the notices too.
    v.ARQ = "clock/clock.htm";
    v.ARQ2 = "CLOCK.HTM";
    v.SAI2 = "N";
    std::error_code ec;
    // ARQ is relative, so it is resolved against the program directory rather than the current
    // one. A missing page, or one that cannot be examined, ends in the notice and ABRE_IMP is not
    // called.
    if (!std::filesystem::is_regular_file(platform::resolve_program_path(p.env.dir, v.ARQ), ec)) {
        v.TEXTO = std::string(" Arquivo não encontrado: "_cp) + platform::shown_path(v.ARQ) + " ! ";
        AVISO(p);
        return;
    }
    ABRE_IMP(p);
}

// The handlers hold a reference to p, so the Program object must outlive the bindings. INFORMA and
// MEMORIA guard themselves through T0, since a key can arrive while one of them is waiting.
void bind_hot_keys(Program& p) {
    p.con.bind(platform::Key::F1, [&p] { HELP(p); });
    p.con.bind(platform::Key::F6, [&p] { INFORMA(p); });
    p.con.bind(platform::Key::F7, [&p] { MEMORIA(p); });
    p.con.bind(platform::Key::F8, [&p] { CALCUL(p); });
}

}  // namespace trq
