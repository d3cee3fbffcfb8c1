/*
 * Turns an engine error on a work table into a notice and ends the program by throwing ProgramEnd.
 * classify reduces the error to a cause, end_for_table chooses the texts by that cause, and
 * closing shows the farewell and throws. Notice lines travel through the shared variables in
 * p.pub, so each notice has to be shown before the next text is stored there.
 * tell_journal_set_aside differs: it returns to its caller after its notice.
 */
#include "shared/table_trouble.h"

#include <cerrno>

#include "platform/console/console.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "platform/ui/menu.h"
#include "shared/dialogs.h"
#include "shared/program_end.h"
#include "shared/work_tables.h"

namespace trq {

using namespace platform::literals;
using platform::TableFault;

namespace {

// The widest line a notice box holds inside the 80-column screen, blanks around included
// (its frame then ends at column 79).
constexpr std::size_t kNoticeWidth = 74;

void say_centred(Program& p, int row, std::string_view text) { p.con.say(row, platform::centre_column(text), text); }

// The two lines for a table another copy holds: the index tables name the memory too.
void held_texts(Program& p, int area_number) {
    auto& v = p.pub;
    if (area_number == area::TABELAS || area_number == area::EXCL) {
        v.TEXTO = " O programa está aberto na Rede, neste Micro ou a memória remanescente "_cp;
        v.TEXTO2 = " é insuficiente. Feche os demais programas abertos e tente novamente ! "_cp;
    } else {
        v.TEXTO = " O programa já está aberto na Rede ou neste Micro ! "_cp;
        v.TEXTO2 = " Tente mais tarde ou utilize o programa já aberto ! "_cp;
    }
}

// Common end of end_for_table and end_not_created. It overwrites TEXTO and MENS, so the notice
// that gives the cause must already have been shown.
[[noreturn]] void closing(Program& p) {
    p.pub.TEXTO = " Este programa será fechado... "_cp;
    AVISO(p);
    p.pub.MENS = "Programa concluído !"_cp;
    MENSAGEM(p);
    // Brings the last message to the screen before the throw unwinds the calling routines.
    p.con.refresh();
    throw ProgramEnd(ProgramEnd::Shutdown::Immediate);
}

// The installation directory as the instruction screen names it; a path too long for
// the box keeps its end.
std::string install_dir_text(const Program& p, std::size_t room) {
    std::string text;
    if (p.pub.DIR_INST.empty()) {
        const std::string dir = p.env.dir.string();
        // A path that does not convert to CP850 is shown with its bytes as they are, so the user
        // still gets a path.
        text = platform::utf8_to_cp850(dir).value_or(dir);
    } else {
        // A network directory has no drive: it shows as its path alone.
        const bool network = p.env.probes.is_network_path(p.env.dir);
        text = (network ? std::string() : p.pub.UNIDADE) + "/" + p.pub.DIR_INST;
    }
    // Keeps the last room - 3 bytes after the dots: with room 37, a path of 50 bytes becomes "..."
    // and its last 34. The subtraction is unsigned, so room must be at least 3.
    if (text.size() > room) text = "..." + text.substr(text.size() - (room - 3));
    return text;
}

}  // namespace

// Only an Io fault carries a system error worth looking at; the other faults are decided by their
// kind alone.
TableTrouble classify(const platform::TableError& e) {
    switch (e.fault()) {
        case TableFault::Locked: return TableTrouble::HeldByAnother;
        case TableFault::Missing: return TableTrouble::Missing;
        case TableFault::Io: {
            const int err = e.os_error();
            // Denied access, a forbidden operation and a read-only filesystem share one notice.
            // Another system error, such as a full disk, stays Other and is told in the engine's
            // words.
            if (err == EACCES || err == EPERM || err == EROFS) return TableTrouble::ReadOnly;
            return TableTrouble::Other;
        }
        default: return TableTrouble::Other;
    }
}

std::string notice_line(std::string_view text) {
    std::string line = " " + platform::trim(text);
    // The cut leaves room for the closing blank: one leading blank and 72 bytes of text make 73,
    // and the last blank brings the line to 74, exactly kNoticeWidth. CP850 has one byte per
    // character, so the cut cannot split a letter.
    if (line.size() > kNoticeWidth - 1) line.resize(kNoticeWidth - 1);
    return line + " ";
}

std::string file_label(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    // A name that is not convertible to CP850 is returned unconverted rather than lost.
    return platform::utf8_to_cp850(name).value_or(name);
}

// Three causes fill TEXTO and TEXTO2 and leave the switch for the shared notice below it. Other
// shows its own notice and ends inside its case.
void end_for_table(Program& p, int area_number, const std::filesystem::path& file, const platform::TableError& e) {
    auto& v = p.pub;
    switch (classify(e)) {
        case TableTrouble::HeldByAnother: held_texts(p, area_number); break;
        case TableTrouble::ReadOnly:
            v.TEXTO = "  Encontrados arquivos com atributo SOMENTE LEITURA  ! "_cp;
            v.TEXTO2 = "  É necessário alterar o atributo para retornar ao Programa. "_cp;
            break;
        case TableTrouble::Missing:
            v.TEXTO = notice_line("O arquivo " + file_label(file) + std::string(" não foi encontrado !"_cp));
            v.TEXTO2 = notice_line("Reinicie o programa para que ele seja criado novamente !"_cp);
            break;
        case TableTrouble::Other: {
            // The first line names the file; the next (two where one does not hold it) say
            // what is wrong with it.
            std::string why = e.what();
            const std::string named = "Tabela " + e.table() + ": ";
            // Drops the "Tabela NAME: " prefix, since the first line of the notice already names
            // the file. The rfind from position 0 tests for a prefix only. A message tied to a
            // record or a field is kept whole.
            if (!e.table().empty() && why.rfind(named, 0) == 0 && e.recno() == 0 && e.field().empty())
                why.erase(0, named.size());
            tell_failure(p, notice_line(std::string("Não foi possível abrir o arquivo "_cp) + file_label(file) + " !"), why);
            closing(p);
        }
    }
    // The other causes have their two fixed lines.
    MENS4(p);
    closing(p);
}

// Unlike end_for_table, this does not sort the error by cause: the engine's message is shown
// unshortened under the line that names the file.
void end_not_created(Program& p, const std::filesystem::path& file, const platform::TableError& e) {
    tell_failure(p, notice_line(std::string("Não foi possível criar o arquivo "_cp) + file_label(file) + " !"), e.what());
    closing(p);
}

std::string_view aside_advice() { return " Reponha o arquivo de uma cópia, ou prossiga sem essa operação. "_cp; }

void tell_journal_set_aside(Program& p, const platform::RecoveryReport& r) {
    // The other outcomes of the recovery need no word to the user here.
    if (r.what != platform::Recovery::SetAside) return;
    std::string cause = platform::set_aside_text(r) + ".";
    // Gives the sentence its capital letter. The full stop added above guarantees that there is a
    // first byte to overwrite.
    cause[0] = 'A';
    // An empty not_applied lets the notice say that no table was changed; with entries in it, the
    // user is told to restore the file from a copy or go on without the operation.
    tell_cause(p, cause,
               r.not_applied.empty() ? std::string(" Nenhuma tabela foi alterada; refaça a operação, se for preciso. "_cp)
                                     : std::string(aside_advice()));
}

// Has its own farewell text instead of the one in closing, but ends with the same immediate
// ProgramEnd.
void end_with_update_instructions(Program& p) {
    const std::string red = "w+/r" + p.pub.BRILHO;
    p.con.say(1, 0, std::string(80, ' '), red);
    p.con.say(1, platform::centre_column(" Atenção ! "_cp), " Atenção ! "_cp, red);
    p.con.clear(2, 0, 22, 79);
    p.con.set_color(red);
    p.con.clear(3, 2, 17, 77);
    p.con.frame(3, 2, 17, 77, platform::kSingleFrame);
    say_centred(p, 4, " A última atualização da Tabela de Índices foi incompleta. "_cp);
    p.con.say(6, 12, "1) Acesse a rotina de atualização, novamente;"_cp);
    p.con.say(8, 12, "2) Clique no botão PRÓXIMO nas 2 primeiras telas;"_cp);
    p.con.say(10, 12, "3) Habilite o botão ACEITO na terceira tela;"_cp);
    p.con.say(12, 12, "4) Prossiga na atualização clicando em PRÓXIMO, etc.;"_cp);
    const std::string where("Atenção: O diretório de instalação é "_cp);
    // The lead text takes 37 of the 74 columns inside the frame, which leaves 37 for the
    // directory.
    say_centred(p, 14, where + install_dir_text(p, 74 - where.size()));
    say_centred(p, 16, "Este programa será fechado, automaticamente."_cp);
    CONTINUAR(p, " Clique em Continuar ou Pressione a tecla <Enter> ... ");
    p.pub.TEXTO = " Programa Fechado ! ";
    AVISO(p);
    p.con.refresh();
    throw ProgramEnd(ProgramEnd::Shutdown::Immediate);
}

}  // namespace trq
