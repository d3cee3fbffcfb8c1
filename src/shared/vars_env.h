// Public variables of the installation directory, as the texts show it.
#pragma once

#include <string>

#include "shared/text_vars.h"

namespace trq {

struct EnvVars {
    std::string UNIDADE;    // drive letter; empty on Linux
    std::string DIR_INST;   // the program directory without its leading "/"
    std::string DIR_NAME;   // the program directory's own name

    static TextVarList<EnvVars> text_vars();
};

}  // namespace trq
