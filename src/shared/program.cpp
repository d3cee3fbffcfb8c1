/*
 * Fills the placeholders of message texts with the values Publics::text_of finds.
 */
#include "shared/program.h"

#include "platform/text/strings.h"

namespace trq {

std::string Program::expand(std::string_view text) const {
    return platform::expand_placeholders(text, [this](std::string_view name) { return pub.text_of(name); });
}

}  // namespace trq
