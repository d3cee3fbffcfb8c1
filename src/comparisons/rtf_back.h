// The screen form of a report text: RTF escapes of Windows-1252 letters ("\'e7") back
// into the CP850 letters they stand for.
#pragma once

#include <string>
#include <string_view>

namespace trq::comparisons {

/// Each "\'xx" becomes the CP850 byte of Windows-1252 code xx ('?' when CP850 lacks it);
/// every other byte is kept.
[[nodiscard]] std::string cp850_from_rtf(std::string_view rtf);

}  // namespace trq::comparisons
