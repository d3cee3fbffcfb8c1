/*
 * Turns the error code of a failed file operation into a notice text, with fixed wording for a few
 * causes and a numbered fallback.
 */
#include "startup/file_errors.h"

#include <cerrno>

#include "platform/os/files.h"
#include "platform/text/cp850.h"

namespace trq {

using namespace platform::literals;

std::string file_error_text(std::error_code ec) {
    // Only in these two categories is the value compared with errno numbers; the same number
    // elsewhere can mean something else, so a foreign code 5 gives just "erro 5 do sistema".
    if (ec.category() == std::generic_category() || ec.category() == std::system_category()) {
        switch (ec.value()) {
            case EACCES:
            case EPERM: return std::string("sem permissão de gravação"_cp);
            case ENOENT: return std::string("arquivo ou diretório não encontrado"_cp);
            case EFBIG: return "tamanho de arquivo acima do limite";
            case EISDIR: return std::string("o nome é de um diretório"_cp);
            default: return platform::os_error_text(ec.value());
        }
    }
    return "erro " + std::to_string(ec.value()) + " do sistema";
}

}  // namespace trq
