// The publication check of the index table at start-up and the update screen. The
// calendar div<yyyy>.txt (in ajuda/) holds 11-character slots; slot n starts at
// character 11n - 10 and begins with the date "dd.mm.yyyy" on which the values of month
// n - 1 of that year are published (slot 13: those of December).
#include <charconv>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/console/console.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"
#include "shared/report_file.h"
#include "startup/environment.h"
#include "startup/internal.h"
#include "startup/startup.h"

namespace trq {

using namespace platform::literals;
namespace fs = std::filesystem;

namespace {

std::optional<std::string> read_whole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int month_number(std::string_view mm) {
    const std::string t = platform::trim(mm);
    int n = 0;
    std::from_chars(t.data(), t.data() + t.size(), n);
    return n;
}

// The local calendar day of a file's modification time, on the program's clock convention.
platform::Date file_date(const Program& p, const fs::path& file) {
    const auto info = platform::file_info(file);
    if (!info) return {};
    const std::time_t tt = std::chrono::system_clock::to_time_t(info->modified);
    std::tm tm{};
    if (p.env.clock.local_is_utc()) gmtime_r(&tt, &tm);
    else localtime_r(&tt, &tm);
    return platform::Date::from_ymd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

bool file_exists(const fs::path& f) {
    std::error_code ec;
    return fs::exists(f, ec);
}

// The update page in the browser, then the end of the program for the update.
[[noreturn]] void hand_over_to_update(Program& p) {
    p.pub.ARQ = std::string(kUpdatePage);
    p.pub.ARQ2 = "o Browser";
    p.pub.SAI2 = "N";
    ABRE_IMP(p);
    p.pub.OP6 = 8;
    FECHA(p);
}

void press_any_key_notice(Program& p, std::string_view line1, std::string_view line2) {
    p.pub.MENS = " Pressione qualquer tecla ... ";
    MENSAGEM(p);
    p.pub.TEXTO = std::string(line1);
    p.pub.TEXTO2 = std::string(line2);
    MENS4(p);
}

std::string install_dir_line(const Program& p, std::string_view head, std::string_view network_head,
                             std::size_t width) {
    const bool network = on_network_path(p);
    const std::string h(network ? network_head : head);
    return h + fit_path(installation_path_text(p), width > h.size() ? width - h.size() : 4);
}

}  // namespace

std::string publication_date(std::string_view calendar, int month) {
    if (month < 0 || month > 12) return {};
    const std::size_t at = 11 * static_cast<std::size_t>(month);
    if (calendar.size() < at + 10) return {};
    const std::string date(calendar.substr(at, 10));
    return platform::is_valid_date_text(date) ? date : std::string();
}

void publication_check(Program& p) {
    auto& v = p.pub;
    const std::string& md0 = v.MD('0');
    v.MANO_C = platform::substr1(md0, 4, 4);
    v.DIVULGA.clear();
    const auto calendar = platform::resolve_program_path(p.env.dir, "ajuda\\div" + v.MANO_C + ".txt");
    if (v.MANO_C.size() == 4 && file_exists(calendar))
        if (auto text = read_whole(calendar)) v.DIVULGA = publication_date(*text, month_number(platform::left(md0, 2)));
    if (v.DIVULGA.empty()) return;   // no calendar: nothing to compare with
    const platform::Date published = platform::Date::parse(v.DIVULGA);
    // An update installer is never run nor deleted here: a newer one sends the user to
    // the update page instead.
    const auto installer = platform::resolve_program_path(p.env.dir, "TABELAS.EXE");
    if (file_exists(installer) && file_date(p, installer) > published) {
        press_any_key_notice(p, " Atualização da Tabela de Índices ! "_cp,
                             " O Programa será fechado. Pressione qualquer tecla ! "_cp);
        hand_over_to_update(p);
    }
    if (published < p.env.clock.today()) {
        press_any_key_notice(p, "    A Tabela de Índices está desatualizada !    "_cp,
                             "          Pressione qualquer tecla ...          "_cp);
        TAB_ATUALIZ(p);
    }
}

void TAB_ATUALIZ(Program& p) {
    auto& con = p.con;
    const std::string color = "w+/r" + p.pub.BRILHO;
    show_title(p, " Atualização da Tabela de Índices via Internet "_cp);
    con.clear(2, 0, 22, 79);
    con.set_color(color);
    con.clear(3, 5, 13, 74);
    con.frame(3, 5, 13, 74, platform::kSingleFrame);
    auto centred = [&](int row, std::string_view t) { con.say(row, platform::centre_column(t), t); };
    centred(4, "Para atualizar a Tabela de Índices:"_cp);
    con.say(6, 13, "1) É necessário estar conectado à Internet;"_cp);
    con.say(7, 13, "2) Teclar <S> e aguardar a abertura da Página da WEB;"_cp);
    centred(8, "3) Seguir as instruções da Página para a atualização;"_cp);
    centred(10, install_dir_line(p, "Atenção: O diretório de instalação é "_cp,
                                 "Atenção: O diretório de instalação é a Rede: "_cp, 66));
    centred(12, "Este programa será fechado, automaticamente."_cp);
    p.pub.MENS = "Pressione <Enter> ou <S> para confirmar a atualização !"_cp;
    MENSAGEM(p);
    if (CONFIRMA(p, "Deseja atualizar a Tabela de Índices (S/N) ?"_cp) != 1) return;
    p.pub.TEXTO = " -   O TRQ será fechado  !   - "_cp;
    AVISO(p);
    p.pub.TEXTO = install_dir_line(p, " O diretório de instalação é "_cp, " O diretório de instalação é a Rede: "_cp, 75) + " ";
    AVISO(p);
    hand_over_to_update(p);
}

}  // namespace trq
