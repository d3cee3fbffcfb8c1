#include "shared/publics.h"

#include <array>
#include <utility>

#include "platform/text/strings.h"

namespace trq {

namespace {

using TextMember = std::string Publics::*;

// Every text variable a message may name with `&`.
constexpr std::array<std::pair<std::string_view, TextMember>, 2> kTextVars{{
    {"UNIDADE", &Publics::UNIDADE},
    {"DIR_INST", &Publics::DIR_INST},
}};

}  // namespace

std::optional<std::string> Publics::text_of(std::string_view name) const {
    for (const auto& [var, member] : kTextVars)
        if (platform::iequals(var, name)) return this->*member;
    return std::nullopt;
}

}  // namespace trq
