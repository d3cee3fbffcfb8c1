// A text file's bytes as the lines a viewer shows.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace trq::platform {

/// Splits CP850 text into screen lines. CR LF, LF and a lone CR end a line; a
/// trailing Ctrl+Z (the DOS end-of-file mark) is dropped; a tab moves to the next
/// multiple of `tab_width`; a line longer than `line_width` wraps after the last
/// blank that fits, or is cut at `line_width` when it has none. At least one line.
[[nodiscard]] std::vector<std::string> layout_text(std::string_view text, int line_width, int tab_width);

/// A text file read whole, or why it could not be.
struct TextFile {
    bool ok = false;
    std::string bytes;   // the file's bytes when ok
    std::string error;   // CP850 notice text otherwise ("Arquivo ... não encontrado !")
};

/// Reads a file whole; a missing or unreadable file is an error value, never an exception.
[[nodiscard]] TextFile read_text_file(const std::filesystem::path& path);

}  // namespace trq::platform
