#include "shared/report_file.h"

#include <algorithm>
#include <exception>
#include <set>

#include "platform/console/console.h"
#include "platform/dbf/tables.h"
#include "platform/os/launcher.h"
#include "platform/os/paths.h"
#include "platform/os/printer_route.h"
#include "platform/os/probes.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"

namespace trq {

namespace fs = std::filesystem;
using namespace platform::literals;

namespace {

constexpr int kLastNumber = 9999;
constexpr int kShellStarted = 42;        // the shell's results: above 32 is success
constexpr int kShellFileNotFound = 2;
constexpr int kShellNoApplication = 31;

ReportName in_temp(std::string name) { return {"temp\\" + name, name}; }

/// Names of the entries of a folder in lower case (none when it cannot be read).
std::set<std::string> lower_entries(const fs::path& folder) {
    std::set<std::string> out;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec))
        out.insert(platform::lower(it->path().filename().string()));
    return out;
}

/// LibreOffice and OpenOffice keep ".~lock.<name>#" beside a document while it is open.
bool held_open(const fs::path& file) {
    fs::path lock = platform::resolve_program_path(file.parent_path(), ".~lock." + file.filename().string() + "#");
    std::error_code ec;
    return fs::exists(fs::symlink_status(lock, ec));
}

// A timed notice of TEXTO over TEXTO2 that waits as AVISO does: rows 16-21, the lines
// on rows 18 and 19, the question boxes' shadow.
void two_line_notice(Program& p) {
    auto& v = p.pub;
    p.con.set_cursor(platform::CursorShape::Off);
    const int longest = static_cast<int>(std::max(v.TEXTO.size(), v.TEXTO2.size()));
    v.LES = 16;
    v.LARGJAN = longest + 2 < 16 ? 26 : longest + 2;
    v.CES = (80 - v.LARGJAN) / 2;
    auto saved = p.con.save(16, 0, 22, 79);
    SOMBRA5(p);
    p.con.set_color("w+/b,n/w" + v.BRILHO);
    p.con.clear(16, v.CES, 20, v.CES + v.LARGJAN);
    p.con.say(18, platform::centre_column(v.TEXTO), v.TEXTO);
    p.con.say(19, platform::centre_column(v.TEXTO2), v.TEXTO2);
    p.con.frame(16, v.CES, 21, v.CES + v.LARGJAN + 1, platform::kSingleFrame);
    COR_MENU(p);
    p.con.pause(platform::equals_lit(v.APRES, "S") ? 3.0 : 1.5);
    p.con.flush_input();
    p.con.set_cursor(platform::CursorShape::Block);
    p.con.restore(saved);
}

}  // namespace

ReportName worksheet_report_name(char letter, std::string_view planilha) {
    return in_temp(std::string(1, letter) + platform::substr1(planilha, 1, 4) + "-" + platform::substr1(planilha, 6, 2) +
                   ".RTF");
}

ReportName numbered_report_name(const fs::path& program_dir, std::string_view prefix, std::string_view extension) {
    const std::set<std::string> taken = lower_entries(platform::resolve_program_path(program_dir, "temp"));
    const std::string dot_ext = "." + std::string(extension);
    for (int k = 1; k <= kLastNumber; ++k) {
        std::string name = std::string(prefix) + platform::zero_pad(k, 4) + dot_ext;
        if (!taken.count(platform::lower(name))) return in_temp(std::move(name));
    }
    return in_temp(std::string(prefix) + dot_ext);
}

void set_report_name(Program& p, const ReportName& name) {
    p.pub.ARQ = name.arq;
    p.pub.ARQ2 = name.arq2;
}

WriteRefusal prepare_report_file(const platform::SystemProbes& probes, const fs::path& file) {
    std::error_code ec;
    const fs::path folder = file.parent_path();
    if (!fs::is_directory(folder, ec)) return WriteRefusal::NoFolder;
    if (probes.is_read_only(folder) || probes.is_read_only(file)) return WriteRefusal::ReadOnly;
    if (held_open(file)) return WriteRefusal::HeldOpen;
    // The report is written beside the old one and put in its place when complete, so
    // the test is that of the writer's temporary, and the old report is not touched.
    return platform::try_staged_route(file) ? WriteRefusal::WriteFailed : WriteRefusal::None;
}

void TESTE2(Program& p) {
    auto& v = p.pub;
    v.SAI2 = "N";
    const fs::path file = platform::resolve_program_path(p.env.dir, v.ARQ);
    const WriteRefusal refusal = prepare_report_file(p.env.probes, file);
    if (refusal == WriteRefusal::None) {
        v.TEXTO = p.expand(" Aguarde: Gerando &arq2 !");
        AVISO(p);
        return;
    }
    v.SAI2 = "S";
    if (refusal == WriteRefusal::NoFolder) {
        // Nothing holds the file open: the folder it goes in is not there to take it.
        std::error_code ec;
        const bool a_file = fs::exists(file.parent_path(), ec);
        v.MENS = "Pressione qualquer tecla ...";
        MENSAGEM(p);
        v.TEXTO = p.expand(" Não é possível gerar o arquivo &ARQ2 ! "_cp);
        v.TEXTO2 = a_file ? std::string(" temp é um arquivo, e não uma pasta: renomeie-o e retorne ... "_cp)
                          : std::string(" A pasta temp não existe: crie-a e retorne ... "_cp);
        two_line_notice(p);
        return;
    }
    v.MENS = p.expand("Arquivo &ARQ2 em uso !  Pressione qualquer tecla ...");
    MENSAGEM(p);
    v.TEXTO = p.expand(" Não é possível gerar o arquivo &ARQ2 por estar aberto ! "_cp);
    v.TEXTO2 = p.expand(" Para gerar um novo arquivo feche o arquivo e retorne ... ");
    two_line_notice(p);
    v.SAI2 = "S";
}

ReportWriter::ReportWriter(Program& p) : p_(p), exceptions_(std::uncaught_exceptions()) {
    p.pub.MLINHA = 0;
    p.env.printer.route_staged(p.pub.ARQ);   // what the default file got is of no interest here
    p.env.printer.set_counters(0, 0);
    p.pub.N = 0;
    has_file_ = !p.env.printer.is_null();
}

ReportWriter::~ReportWriter() {
    if (!open_) return;
    // Destroyed before its closing (an early return, or an error being thrown): the
    // partial file is never opened. No notice while an exception passes.
    try {
        route_back(false);
        p_.pub.SAI2 = "S";
        if (std::uncaught_exceptions() == exceptions_) refuse(" Relatório &arq2 interrompido: o arquivo não será aberto ! "_cp);
    } catch (...) {
        p_.pub.SAI2 = "S";
    }
}

void ReportWriter::put(long row, long col, std::string_view text) { p_.env.printer.put(row, col, text); }

bool ReportWriter::close(long row, long col) {
    if (!open_) return false;
    put(row, col, "}}");
    return close_plain();
}

bool ReportWriter::close_plain() {
    if (!open_) return false;
    const std::error_code ec = route_back(true);
    if (!ec && has_file_) return true;
    refuse(" Erro na gravação de &arq2: o relatório não será aberto ! "_cp);
    return false;
}

void ReportWriter::abandon() {
    if (!open_) return;
    route_back(false);
    refuse(" Relatório &arq2 interrompido: o arquivo não será aberto ! "_cp);
}

std::error_code ReportWriter::route_back(bool complete) {
    open_ = false;
    // Only a complete report takes the place of the old one; otherwise the old stays.
    const std::error_code ec = complete ? p_.env.printer.commit() : p_.env.printer.close();
    p_.env.printer.route(p_.pub.DISP_IMP);
    return ec;
}

void ReportWriter::refuse(std::string_view notice) {
    p_.pub.SAI2 = "S";
    p_.pub.TEXTO = p_.expand(notice);
    AVISO(p_);
}

void ABRE_IMP(Program& p) {
    p.db.commit_all();
    // Nothing is opened while the report is abandoned, and then nothing says so.
    if (!platform::equals_lit(p.pub.SAI2, "N")) return;
    p.pub.TEXTO = " Aguarde: Abrindo " + platform::shown_path(p.pub.ARQ) + " !";
    AVISO(p);
    SHELLEXECUTE(p, 0, std::nullopt, p.pub.ARQ, "", std::nullopt, 1);
}

int SHELLEXECUTE(Program& p, long /*window*/, std::optional<std::string_view> verb, std::string_view file,
                 std::optional<std::string_view> /*parameters*/, std::optional<std::string_view> /*directory*/,
                 int /*show*/) {
    if (verb && !platform::iequals(*verb, "open")) return kShellNoApplication;
    if (!platform::is_address(file)) {
        std::error_code ec;
        if (!fs::exists(platform::resolve_program_path(p.env.dir, file), ec)) return kShellFileNotFound;
    }
    return p.env.launcher.open(platform::shell_target(p.env.dir, file)) ? kShellNoApplication : kShellStarted;
}

}  // namespace trq
