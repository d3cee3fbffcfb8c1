#include "platform/ui/letters.h"

#include "platform/text/cp850.h"

namespace trq::platform {

namespace {

// Latin-1 letters: U+00C0 to U+00FF without the multiplication and division signs.
bool is_latin1_letter(char32_t u) { return u >= 0xC0 && u <= 0xFF && u != 0xD7 && u != 0xF7; }

}  // namespace

bool is_cp850_letter(unsigned char b) {
    if (b < 0x80) return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
    char32_t u = cp850_to_unicode(b);
    return is_latin1_letter(u) || u == 0x131;   // dotless i
}

unsigned char cp850_upper(unsigned char b) {
    if (b < 0x80) return (b >= 'a' && b <= 'z') ? static_cast<unsigned char>(b - 'a' + 'A') : b;
    char32_t u = cp850_to_unicode(b);
    // Lower-case Latin-1 letters sit 0x20 above their capitals (ß and ÿ have none here).
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) {
        if (auto up = unicode_to_cp850(u - 0x20)) return *up;
    }
    return b;
}

}  // namespace trq::platform
