// Detail of the number and date writers: the two-digit texts "00" to "99" side by side,
// so that numbers are written two digits a step.
#pragma once

namespace trq::platform::detail {

/// The digits of v (0-99) are at kDigitPairs + 2 * v.
inline constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

}  // namespace trq::platform::detail
