/*
 * Turns the text of UNIDADES.TXT into a lookup from drive letter to directory. load reads the file
 * and passes its text to parse, which hands it line by line to parse_line. A usable line fills the
 * place of its letter; a faulty one adds a message to problems_ and reading goes on.
 */
#include "platform/os/drive_map.h"

#include <fstream>
#include <sstream>

#include "platform/os/paths.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"

namespace trq::platform {

using namespace literals;

namespace {

std::string problem(int number, std::string_view why) {
    return std::string("UNIDADES.TXT, linha ") + std::to_string(number) + ": " + std::string(why);
}

}  // namespace

DriveMap DriveMap::parse(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);   // UTF-8 byte-order mark
    DriveMap map;
    int number = 0;
    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        // Blank and comment lines are counted too, so the number in a message is the line's place
        // in the file. Without a final newline, nl is npos and substr takes the rest.
        map.parse_line(text.substr(0, nl), ++number);
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    return map;
}

void DriveMap::parse_line(std::string_view raw, int number) {
    std::string line = trim(raw.ends_with('\r') ? raw.substr(0, raw.size() - 1) : raw);
    if (line.empty() || line.front() == '#' || line.front() == ';') return;
    // Only the first = separates, so a directory may contain others.
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) {
        problems_.push_back(problem(number, "falta o sinal ="_cp));
        return;
    }
    std::string letter = upper(trim(line.substr(0, eq)));
    std::string dir = trim(line.substr(eq + 1));
    if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'Z') {
        problems_.push_back(problem(number, "a unidade deve ser uma letra de A a Z"_cp));
    } else if (dir.empty() || dir.front() != '/') {
        problems_.push_back(problem(number, "o diretório deve começar por /"_cp));
    } else {
        // Letter C goes to index 2; a later line for the same letter overwrites it.
        dirs_[static_cast<std::size_t>(letter[0] - 'A')] = std::filesystem::path(dir);
    }
}

DriveMap DriveMap::load(const std::filesystem::path& program_dir) {
    std::ifstream in(resolve_program_path(program_dir, kFileName), std::ios::binary);
    if (!in) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return parse(ss.str());
}

std::optional<std::filesystem::path> DriveMap::directory(char letter) const {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return std::nullopt;
    return dirs_[static_cast<std::size_t>(letter - 'A')];
}

}  // namespace trq::platform
