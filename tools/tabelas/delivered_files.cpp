/*
 * Builds the help files and the publication calendar as strings in memory and leaves the writing
 * to the caller. A help text takes two passes: the UTF-8 source is first split into topics and
 * checked line by line, then the topics are laid out with blank lines between them so that each
 * title lands on its fixed line number. A rule broken in either pass throws with the source file
 * and line, so no partial text comes back. The calendar is independent of this and works from a
 * map of release dates.
 */
#include "tools/tabelas/delivered_files.h"

#include <charconv>
#include <vector>

#include "platform/text/cp850.h"
#include "tools/tabelas/data_files.h"

namespace trq::tabelas {

namespace {

[[noreturn]] void fail(std::string_view file, int line, std::string_view why) {
    throw DataError(std::string(file) + ":" + std::to_string(line) + ": " + std::string(why));
}

struct Topic {
    int line = 0;              // line of the file the topic starts at
    int source_line = 0;
    std::vector<std::string> lines;   // CP850
};

// Converts before measuring: CP850 uses one byte per character, so the size is the width shown,
// and "ação" counts 4 rather than its 6 UTF-8 bytes.
std::string to_cp850(std::string_view utf8, std::string_view file, int line) {
    auto cp = platform::utf8_to_cp850(utf8);
    if (!cp) fail(file, line, "caractere fora do CP850");
    if (cp->size() > kHelpLineWidth) fail(file, line, "linha com mais de 77 caracteres");
    return *cp;
}

std::vector<Topic> topics_of(std::string_view source, std::string_view file) {
    std::vector<Topic> topics;
    int number = 0;
    while (!source.empty()) {
        auto end = source.find('\n');
        std::string_view raw = source.substr(0, end);
        source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        if (!raw.empty() && raw.front() == '@') {
            Topic t;
            auto r = std::from_chars(raw.data() + 1, raw.data() + raw.size(), t.line);
            // from_chars skips no blanks and stops after the digits, so "@12 Texto" passes while
            // "@ 12 Texto", "@12" and "@0 Texto" fail. The end test must precede *r.ptr, which
            // would otherwise read beyond the line.
            if (r.ec != std::errc() || t.line < 1 || r.ptr == raw.data() + raw.size() || *r.ptr != ' ')
                fail(file, number, "esperado \"@linha título\"");
            if (!topics.empty() && t.line <= topics.back().line) fail(file, number, "tópicos fora de ordem");
            const char* after = r.ptr + 1;
            std::string title = to_cp850(std::string_view(after, raw.data() + raw.size() - after), file, number);
            t.source_line = number;
            t.lines = {title, std::string(title.size(), '\xC4')};   // CP850 0xC4: the box rule
            topics.push_back(std::move(t));
        } else {
            if (topics.empty()) {
                if (raw.find_first_not_of(' ') == std::string_view::npos) continue;
                fail(file, number, "texto antes do primeiro tópico");
            }
            topics.back().lines.push_back(to_cp850(raw, file, number));
        }
    }
    if (topics.empty()) fail(file, number, "nenhum tópico");
    return topics;
}

}  // namespace

std::string render_help(std::string_view source, std::string_view file) {
    std::vector<Topic> topics = topics_of(source, file);
    std::string out;
    int written = 0;
    for (std::size_t i = 0; i < topics.size(); ++i) {
        Topic& t = topics[i];
        while (!t.lines.empty() && t.lines.back().empty()) t.lines.pop_back();
        if (t.line <= written) fail(file, t.source_line, "o tópico anterior chega à linha " + std::to_string(t.line));
        for (; written + 1 < t.line; ++written) out += '\n';
        for (const std::string& l : t.lines) {
            out += l;
            out += '\n';
            ++written;
        }
        if (i + 1 < topics.size() && written >= topics[i + 1].line)
            fail(file, t.source_line, "o tópico passa da linha " + std::to_string(topics[i + 1].line - 1));
    }
    return out;
}

std::optional<std::string> publication_calendar(const std::map<platform::Month, platform::Date>& releases, int year) {
    std::string out;
    bool any = false;
    for (int slot = 1; slot <= 13; ++slot) {
        const platform::Month ref = platform::Month(year, 1).plus(slot - 2);
        auto it = releases.find(ref);
        if (it == releases.end()) {
            // Ten blanks stand in for the ten-character date, so slot n still starts at byte (n -
            // 1) * 11, slot 3 at byte 22.
            out += std::string(10, ' ');
        } else {
            out += it->second.text();
            any = true;
        }
        out += '\n';
    }
    if (!any) return std::nullopt;
    return out;
}

}  // namespace trq::tabelas
