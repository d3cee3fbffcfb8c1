// How a group of public variables lists its text members for the `&name` lookup.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/text/strings.h"

namespace trq {

template <class Group>
using TextVarList = std::span<const std::pair<std::string_view, std::string Group::*>>;

/// Looks a name up (any case) among a group's text members.
template <class Group>
std::optional<std::string> find_text_var(const Group& g, TextVarList<Group> list, std::string_view name) {
    for (const auto& [var, member] : list)
        if (platform::iequals(var, name)) return g.*member;
    return std::nullopt;
}

}  // namespace trq
