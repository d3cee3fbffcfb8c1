// File names as the program writes them ("temp\A0012-25.RTF", "AJUDA\AJUDA_A.TXT") turned
// into paths of this system: `\` or `/` separate components, each component finds an
// existing entry whatever its letter case, and what does not exist yet keeps the
// program's spelling.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace trq::platform {

/// The path of `name` under `dir`. A name that starts with `/` is taken from the root.
/// Each component that exists exactly as written is kept; otherwise an entry of the same
/// name in another letter case (ASCII) is taken, the first in byte order when several
/// match; a component with no match, and everything after it, keeps the given spelling.
/// Empty and "." components are skipped.
[[nodiscard]] std::filesystem::path resolve_program_path(const std::filesystem::path& dir, std::string_view name);

/// A name as a notice shows it: with `/` between components, as this system writes
/// paths, whichever separator the program holds it with ("temp\A0001-26.RTF" is shown
/// "temp/A0001-26.RTF").
[[nodiscard]] std::string shown_path(std::string_view name);

}  // namespace trq::platform
