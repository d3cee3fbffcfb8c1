#include "startup/file_errors.h"

#include <cerrno>

#include "platform/text/cp850.h"

namespace trq {

using namespace platform::literals;

std::string file_error_text(std::error_code ec) {
    if (ec.category() == std::generic_category() || ec.category() == std::system_category()) {
        switch (ec.value()) {
            case ENOSPC: return "disco cheio";
            case EACCES:
            case EPERM: return std::string("sem permissão de gravação"_cp);
            case EROFS: return std::string("disco protegido contra gravação"_cp);
            case ENOENT: return std::string("arquivo ou diretório não encontrado"_cp);
            case EIO: return std::string("erro de leitura ou gravação no disco"_cp);
            case EFBIG: return "tamanho de arquivo acima do limite";
            case EDQUOT: return "cota de disco esgotada";
            case EISDIR: return std::string("o nome é de um diretório"_cp);
            default: break;
        }
    }
    // The system's text is ASCII in the C locale the program runs in; anything else is
    // kept out of the screen.
    std::string text;
    for (char c : ec.message()) text += (static_cast<unsigned char>(c) < 0x80) ? c : '?';
    return text;
}

}  // namespace trq
