// Letters of CP850 text as the widgets see them: the accented letters count as letters
// and have their capitals, so "ç" typed into an upper-case field shows "Ç".
#pragma once

namespace trq::platform {

/// Whether a CP850 byte is a letter (ASCII or an accented Latin letter).
[[nodiscard]] bool is_cp850_letter(unsigned char b);
/// The capital of a CP850 letter; any other byte, or a letter without a capital in
/// CP850 (ß, ÿ), comes back unchanged.
[[nodiscard]] unsigned char cp850_upper(unsigned char b);

}  // namespace trq::platform
