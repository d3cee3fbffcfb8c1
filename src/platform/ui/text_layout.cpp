/*
 * Turns CP850 bytes into the rows a viewer shows, and loads such bytes from disk. layout_text cuts
 * the text at its line ends; each piece passes through expand_tabs before wrap_into, so that
 * widths are measured with the tabs already blanks. A failed read returns a notice in TextFile,
 * with ok still false.
 */
#include "platform/ui/text_layout.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/text/cp850.h"

namespace trq::platform {

using namespace literals;

namespace {

std::string expand_tabs(std::string_view line, int tab_width) {
    std::string out;
    for (char c : line) {
        if (c == '\t' && tab_width > 0) {
            // One blank is written before the test: with width 4, a tab after "ab" fills up to 4,
            // and one after "abcd" goes on to 8.
            do out += ' ';
            while (static_cast<int>(out.size()) % tab_width != 0);
        } else {
            out += c;
        }
    }
    return out;
}

void wrap_into(std::vector<std::string>& lines, std::string line, int line_width) {
    // At width 0 a pass would erase nothing and the loop would not end.
    const auto width = static_cast<std::size_t>(line_width > 0 ? line_width : 1);
    while (line.size() > width) {
        // The search includes position width itself: at width 5, "abcde fgh" gives "abcde" and
        // "fgh", without the blank.
        auto blank = line.rfind(' ', width);
        std::size_t cut = (blank == std::string::npos || blank == 0) ? width : std::min(blank + 1, width);
        std::size_t rest = (blank == std::string::npos || blank == 0) ? width : blank + 1;
        lines.push_back(line.substr(0, cut));
        line.erase(0, rest);
    }
    lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> layout_text(std::string_view text, int line_width, int tab_width) {
    while (!text.empty() && text.back() == '\x1A') text.remove_suffix(1);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        wrap_into(lines, expand_tabs(text.substr(start, end - start), tab_width), line_width);
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    // TextViewer clamps its first line to 1..count(), which needs a count of at least 1.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

TextFile read_text_file(const std::filesystem::path& path) {
    TextFile f;
    std::error_code ec;
    std::string name = utf8_to_cp850(path.filename().string()).value_or(path.filename().string());
    if (!std::filesystem::is_regular_file(path, ec)) {
        f.error = std::string("Arquivo "_cp) + name + std::string(" não encontrado !"_cp);
        return f;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        f.error = std::string("Arquivo "_cp) + name + std::string(" não pôde ser lido !"_cp);
        return f;
    }
    f.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    f.ok = true;
    return f;
}

}  // namespace trq::platform
