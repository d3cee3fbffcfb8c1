// INF1: the operating-system tag `NC` shown on the opening screen.
#include <array>

#include "platform/text/strings.h"
#include "startup/startup.h"

namespace trq {

namespace {

struct Pattern {
    std::string_view text;
    bool any_case;
    std::string_view tag;
};

// Tested in this order at every position; the first match decides.
constexpr std::array<Pattern, 19> kPatterns{{
    {"MS-DOS", false, "MS-DOS"}, {"DOS", false, "DOS"},     {"95", false, "95"},      {"98", false, "98"},
    {"ll", true, "ME"},          {"5.1.2", false, "XP"},    {"5.01.2", false, "XP"},  {"6.0.6", false, "VISTA"},
    {"6.00.6", false, "VISTA"},  {"6.1.7", false, "SEVEN"}, {"6.01.7", false, "SEVEN"}, {"5.2.3", false, "2003"},
    {"5.02.3", false, "2003"},   {"XP", true, "XP"},        {"4.", false, "ME"},      {"5.", false, "XP"},
    {"2000", false, "2000"},     {"2008", false, "2008"},   {"2003", false, "2003"}
}};

// The length test comes first, so a pattern longer than the rest of the text fails instead of
// being compared with a shortened piece.
bool matches_at(std::string_view text, std::size_t pos, const Pattern& p) {
    if (p.text.empty() || pos + p.text.size() > text.size()) return false;
    const std::string_view here = text.substr(pos, p.text.size());
    return p.any_case ? platform::iequals(here, p.text) : here == p.text;
}

}  // namespace

// The position counts before the table order: a match further left wins over an earlier pattern
// further right. At one position the table decides, so "5.2.3790" gives "2003", as "5.2.3" stands
// before "5.". A blank `cos` returns `current`, and a text without a match gives "?".
std::string os_tag(std::string_view cos, std::string_view current) {
    const std::string text = platform::rtrim(cos);
    if (platform::trim(text).empty()) return std::string(current);
    for (std::size_t pos = 0; pos < text.size(); ++pos)
        for (const Pattern& p : kPatterns)
            if (matches_at(text, pos, p)) return std::string(p.tag);
    return "?";
}

std::string platform_os_tag(std::string_view description, std::string_view current) {
    // Tested first, because a kernel version such as "Linux 5.15" would otherwise match "5." and
    // come out as "XP".
    if (platform::upper(description).find("LINUX") != std::string::npos) return "Linux";
    return os_tag(description, current);
}

// The old `NC` is passed in so that a blank description leaves it unchanged.
void INF1(Program& p) { p.pub.NC = platform_os_tag(p.env.probes.os_description(), p.pub.NC); }

}  // namespace trq
