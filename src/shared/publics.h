// The shared public variables, as named members. Routines pass texts, flags and results
// through them; the by-name lookup serves only the `&name` placeholders of message texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trq {

struct Publics {
    // Installation directory as the texts show it (drive letter empty on Linux).
    std::string UNIDADE;
    std::string DIR_INST;

    /// Text value of a variable by name, any case; nothing for an unknown name or a
    /// variable that is not text.
    [[nodiscard]] std::optional<std::string> text_of(std::string_view name) const;
};

}  // namespace trq
