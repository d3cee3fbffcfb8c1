/*
 * Turns the start-up conditions into one Refusal value, and such a value into a notice.
 * check_refusals shows nothing: it only tests and, last of all, takes the lock. refuse_if puts the
 * text in the public variables that the message routines use, shows it and ends the start through
 * end_refused, which unwinds by exception.
 */
#include "startup/refusals.h"

#include <filesystem>

#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "shared/dialogs.h"
#include "startup/environment.h"
#include "startup/internal.h"
#include "startup/startup.h"

namespace trq {

using namespace platform::literals;

namespace {

bool index_table_read_only(const Program& p) {
    const auto file = platform::resolve_program_path(p.env.dir, "TABELASB.DBF");
    std::error_code ec;
    // A missing table, or a lookup that fails, counts as not read-only, so this test refuses only
    // a file that is there.
    return std::filesystem::exists(file, ec) && p.env.probes.is_read_only(file);
}

}  // namespace

Refusal check_refusals(Program& p) {
    if (directory_rule(directory_facts(p)) == DirectoryRule::Refused) return Refusal::Directory;
    if (index_table_read_only(p)) return Refusal::ReadOnly;
    // A lock this run already holds is not taken again, so a repeated check cannot mistake the
    // program's own lock for another copy.
    if (p.env.lock.held()) return Refusal::None;
    switch (p.env.lock.acquire(p.env.dir)) {
        case platform::LockResult::Acquired: return Refusal::None;
        case platform::LockResult::HeldByAnother: return Refusal::AnotherCopy;
        case platform::LockResult::Failed: return Refusal::NoLock;
    }
    return Refusal::NoLock;
}

void refuse_if(Program& p, Refusal r) {
    auto& v = p.pub;
    switch (r) {
        case Refusal::None:
        // These two return to the caller; the other cases do not, since end_refused throws
        // ProgramFinished.
        case Refusal::Directory: return;
        case Refusal::ReadOnly:
            v.TEXTO = "  Encontrados arquivos com atributo SOMENTE LEITURA  ! "_cp;
            v.TEXTO2 = "  É necessário alterar o atributo para retornar ao Programa. "_cp;
            MENS4(p);
            break;
        case Refusal::AnotherCopy:
            v.TEXTO0 = "  O programa já está aberto (em outra janela  "_cp;
            v.TEXTO1 = "  ou na rede) ou foi fechado de forma incorreta !  "_cp;
            v.TEXTO2 = "  Utilize o programa já aberto ou, tendo sido fechado  "_cp;
            v.TEXTO3 = "  de forma incorreta, reinicie o computador e retorne. "_cp;
            MENS7(p);
            break;
        case Refusal::NoLock:
            v.TEXTO = "  Não foi possível gravar no diretório do programa !  "_cp;
            v.TEXTO2 = std::string("  ") + fit_path(installation_path_text(p), 60) + "  ";
            MENS4(p);
            break;
    }
    end_refused(p);
}

}  // namespace trq
