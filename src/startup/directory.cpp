// INF_DRV: the program-directory rule. Here the counterpart of "trq-32.exe in the current
// directory" is the running executable lying in the program directory, and the rule
// that keeps quiet is a directory whose name begins with TRQ.
#include <filesystem>

#include "platform/text/cp850.h"
#include "platform/text/strings.h"
#include "shared/dialogs.h"
#include "startup/environment.h"
#include "startup/internal.h"
#include "startup/startup.h"

namespace trq {

using namespace platform::literals;

namespace {

// Compares the directories themselves, not their spelling, so a symbolic link matches its target.
// A path that cannot be examined counts as different instead of throwing.
bool same_directory(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    const bool same = std::filesystem::equivalent(a, b, ec);
    return !ec && same;
}

std::string last_component(std::filesystem::path dir) {
    dir = dir.lexically_normal();
    // A trailing slash survives normalising and leaves the file name empty: "/opt/trq5/" has to
    // step to its parent path before "trq5" can be read.
    if (!dir.has_filename()) dir = dir.parent_path();
    return dir.filename().string();
}

}  // namespace

DirectoryRule directory_rule(const DirectoryFacts& facts) {
    // The name is tested first and outweighs the other facts: "trq5" is Silent even on a network
    // or without the program in it. The network matters only once the program is known to be here.
    if (platform::upper(facts.name).starts_with("TRQ")) return DirectoryRule::Silent;
    if (!facts.program_here) return DirectoryRule::Refused;
    return facts.network ? DirectoryRule::Network : DirectoryRule::Local;
}

DirectoryFacts directory_facts(const Program& p) {
    DirectoryFacts f;
    f.name = last_component(p.env.dir);
    const auto exe = p.env.probes.executable();
    // An empty executable path means it could not be found out, which counts as the program not
    // being here.
    f.program_here = !exe.empty() && same_directory(exe.parent_path(), p.env.dir);
    f.network = p.env.probes.is_network_path(p.env.dir);
    return f;
}

void INF_DRV(Program& p) {
    auto& v = p.pub;
    // The path comes from DIR_INST, so take_directory_names must have run before. It is fitted to
    // 36 characters to bound the length of the notice.
    const std::string where = fit_path(installation_path_text(p), 36);
    switch (directory_rule(directory_facts(p))) {
        case DirectoryRule::Silent: return;
        case DirectoryRule::Local:
            v.TEXTO = std::string(" O Programa será aberto no diretório "_cp) + where + " ";
            AVISO(p);
            return;
        case DirectoryRule::Network:
            v.TEXTO = " O Programa será aberto na rede "_cp;
            v.TEXTO += where + " ";
            AVISO(p);
            return;
        case DirectoryRule::Refused:
            v.TEXTO0 = " O Programa não está no diretório Original TRQ. "_cp;
            v.TEXTO1 = " Faça uma nova atualização da Tabela de Índices e mantenha o dire- "_cp;
            v.TEXTO2 = " tório sugerido,  para facilitar as futuras atualizações da Tabela "_cp;
            v.TEXTO3 = " de Índices. Este programa será fechado. Pressione qualquer tecla. "_cp;
            MENS7(p);
            end_refused(p);
    }
}

}  // namespace trq
