// The configuration screen (Utilitários > Configuração): the six party labels chosen
// from fixed lists, and the screen intensity. The changes stay in memory; the settings
// file receives them at the orderly shutdown.
#pragma once

#include <span>
#include <string_view>

#include "shared/program.h"

namespace trq {

/// The configuration screen. Esc in a label's menu ends it at once, keeping the labels
/// chosen before; after the intensity it redraws the opening picture in the new
/// intensity and saves it as the main menu's background `TELA1`.
void ALTERAR(Program& p);

/// The items of a label's menu (1-6), as shown (CP850, 11 characters).
[[nodiscard]] std::span<const std::string_view> label_items(int label);
/// The item a label's menu starts on for the current label text: label 1 the first of
/// its first 17 items whose 9-character value equals the label; labels 2-6 the first item
/// whose word the label begins with; otherwise 1.
[[nodiscard]] int label_start_item(int label, std::string_view current);

}  // namespace trq
