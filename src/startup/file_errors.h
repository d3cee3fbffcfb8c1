// The cause of a failed file operation as the notices word it, in Portuguese (CP850).
#pragma once

#include <string>
#include <system_error>

namespace trq {

/// "disco cheio", "sem permissão de gravação", ... for the usual causes; the system's
/// own text for the others.
[[nodiscard]] std::string file_error_text(std::error_code ec);

}  // namespace trq
