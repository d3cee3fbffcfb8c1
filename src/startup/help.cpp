// F1: the help text of the current screen in the read-only viewer, and the viewer's user
// routine shared with the other text viewers.
#include <algorithm>
#include <cmath>

#include "platform/console/console.h"
#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "platform/ui/text_layout.h"
#include "shared/dialogs.h"
#include "startup/hot_keys.h"
#include "startup/popup_state.h"

namespace trq {

using namespace platform::literals;
using platform::ViewerMode;

namespace {

// Characters per line the estimate of the line count assumes.
constexpr double kCharactersPerLine = 55.38;

void draw_help_frame(Program& p) {
    auto& con = p.con;
    COR_MENU(p);
    con.clear(1, 0, 22, 79);
    con.set_color("w+/b");
    con.clear(23, 0, 23, 79);
    con.say(23, 2, "<Esc> = Voltar");
    const std::string title_color = "w+/r" + p.pub.BRILHO;
    con.set_color(title_color);
    con.clear(1, 0, 1, 79);
    con.say(1, platform::centre_column(p.pub.TIT_AJUDA), p.pub.TIT_AJUDA);
    p.pub.MENS = "Pressione \x18 \x19 PgUp, PgDn para rolar o texto ou <Esc> para Sair.";
    MENSAGEM(p);
}

// The scroll bar in column 79 of rows 1-22: shaded track, and a marker for the position
// of `line` among the estimated lines.
void scroll_bar(Program& p, int line, double estimate) {
    if (line <= 0 || estimate <= 0) return;
    const double pos = std::clamp(line / (estimate / 21.0), 0.0, 21.0);
    COR_MENU(p);
    p.con.fill(1, 79, 22, 79, 0xB0, p.con.attr());
    const char marker = pos < 2 ? '\x19' : pos > 20 ? '\x18' : '\x12';
    p.con.say(1 + static_cast<int>(std::floor(pos)), 79, std::string(1, marker), "W+/r" + p.pub.BRILHO);
    COR_MENU(p);
}

bool click_outside_text(const platform::Event& e) { return e.is_click() && (e.row < 3 || e.row > 22); }

}  // namespace

int JR_UDF(Program& p, ViewerMode mode, int line, int column) {
    p.con.set_cursor(platform::CursorShape::Block);
    p.con.set_color("w+/b");
    const double estimate = static_cast<double>(p.pub.VAR02.size()) / kCharactersPerLine;
    p.con.say(23, 36, "Linha: " + platform::zero_pad(line, 4));
    p.con.say(23, 47, "/" + platform::zero_pad(static_cast<long long>(platform::round_to(estimate, 0)), 4));
    p.con.say(23, 53, "Coluna: " + platform::zero_pad(column, 4));
    // Only for the event itself: in the idle call that follows, the click is still the
    // last key, and telling it again would never end.
    if (mode == ViewerMode::KeyException && click_outside_text(p.con.last_key())) {
        p.con.set_mask(platform::EventMask::KeysAndLeftClicks);
        p.pub.TEXTO = " Pressione a tecla <Esc> para Sair ";
        AVISO(p);
        p.con.set_mask(platform::EventMask::All);
    }
    scroll_bar(p, line, estimate);
    if (mode == ViewerMode::Init) p.con.set_insert(true);
    return 0;
}

platform::ViewerRoutine jr_udf_routine(Program& p) {
    return [&p](ViewerMode mode, int line, int column) {
        return static_cast<platform::ViewerAnswer>(JR_UDF(p, mode, line, column));
    };
}

void HELP(Program& p) {
    auto& v = p.pub;
    const auto file = platform::read_text_file(platform::resolve_program_path(p.env.dir, v.ARQ_AJUDA));
    // A missing file shows nothing and leaves the guard alone: F1 inside another pop-up
    // must not clear that pop-up's guard.
    if (!file.ok || v.T0 == 1) return;
    v.T0 = 1;
    detail::ConsoleStateKeeper keep(p.con);
    p.con.set_mask(platform::EventMask::All);
    const auto saved = p.con.save(1, 0, 24, 79);
    draw_help_frame(p);
    v.VAR02 = file.bytes;
    platform::ViewerOptions options;
    options.window = platform::Window{2, 0, 21, 77};
    options.line_width = 77;
    options.tab_width = 4;
    options.start_line = static_cast<int>(platform::leading_value(v.LIN_AJUDA));
    COR_MENU(p);
    platform::TextViewer(v.VAR02, options).run(p.con, jr_udf_routine(p));
    COR_MENU(p);
    p.con.clear(2, 0, 22, 79);
    p.con.clear(24, 0, 24, 79);
    p.con.restore(saved);
    v.T0 = 0;
    p.con.set_mask(platform::EventMask::KeysAndLeftClicks);
}

}  // namespace trq
