/*
 * Scans the text once, turning each complete escape into one CP850 byte, as "\'e7" into 0x87, and
 * copying the rest.
 */
#include "comparisons/rtf_back.h"

#include <charconv>

#include "platform/text/cp850.h"

namespace trq::comparisons {

std::string cp850_from_rtf(std::string_view rtf) {
    std::string out;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        // An escape needs four bytes and two hexadecimal digits; a cut or malformed one is copied
        // as it stands.
        unsigned code = 0;
        if (rtf[i] == '\\' && i + 3 < rtf.size() && rtf[i + 1] == '\'' &&
            std::from_chars(rtf.data() + i + 2, rtf.data() + i + 4, code, 16).ptr == rtf.data() + i + 4) {
            // The letters of Windows-1252 from 0xA0 up are the Unicode code points.
            const auto b = code >= 0xA0 ? platform::unicode_to_cp850(code) : std::nullopt;
            out.push_back(b ? static_cast<char>(*b) : '?');
            i += 3;
            continue;
        }
        out.push_back(rtf[i]);
    }
    return out;
}

}  // namespace trq::comparisons
