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
            case ELOOP: return std::string("o nome é de um link simbólico"_cp);
            case ENOTDIR: return std::string("caminho inválido: uma parte dele não é um diretório"_cp);
            case EXDEV: return std::string("a cópia não pode ser renomeada entre discos"_cp);
            default: break;
        }
    }
    // The system's own text would be English: its number, in the program's words.
    return "erro " + std::to_string(ec.value()) + " do sistema";
}

}  // namespace trq
