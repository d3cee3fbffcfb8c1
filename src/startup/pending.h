// Routines of the settings file, the configuration screen, the opening picture, the help
// keys, and backup that this branch calls before their own headers are
// merged into it. Each declaration is the one of the routine's own header; the stubs in
// pending_stubs.cpp stand in for them until then.
#pragma once

#include <string>
#include <string_view>

#include "shared/program.h"

namespace trq {

// --- settings file (startup/settings.h)
enum class ExitMark { Running, Clean };
[[nodiscard]] std::string ENCRYPTED(std::string_view plain);
[[nodiscard]] std::string DECRYPTED(std::string_view scrambled);
void read_settings(Program& p);
bool write_settings(Program& p, ExitMark mark);
void GRAVA(Program& p);
void SET_DIV(Program& p);
void INF_IND(Program& p);

// --- configuration screen (startup/config_screen.h)
void ALTERAR(Program& p);

// --- program directory texts (startup/environment.h)
void take_directory_names(Program& p);
[[nodiscard]] std::string installation_path_text(const Program& p);
[[nodiscard]] bool on_network_path(const Program& p);

// --- opening picture (startup/opening.h)
void TELA_ENT(Program& p);
void embossed_frame(Program& p, int top, int left, int bottom, int right, bool sunken = false);
void show_user_name(Program& p, int row);
void show_hot_key_line(Program& p);

// --- help keys
void HELP(Program& p);
void INFORMA(Program& p);
void MEMORIA(Program& p);
void CALCUL(Program& p);
void bind_help_keys(Program& p);

// --- backup and support e-mail
void GERAR(Program& p);
void RECUP(Program& p);
void GERAMAIL(Program& p);

}  // namespace trq
