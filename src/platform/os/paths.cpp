/*
 * Maps a name with either separator and any ASCII letter case to a path on disk.
 * resolve_program_path splits the name with components() and goes down one directory at a time,
 * trying the exact spelling before a scan of the directory; shown_path only changes the separators
 * for display.
 */
#include "platform/os/paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/strings.h"

namespace trq::platform {

namespace fs = std::filesystem;

namespace {

// The pieces are views into name and must not outlive it.
std::vector<std::string_view> components(std::string_view name) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '\\' || name[i] == '/') {
            std::string_view c = name.substr(start, i - start);
            if (!c.empty() && c != ".") out.push_back(c);
            start = i + 1;
        }
    }
    return out;
}

bool exists_exactly(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

/// The entry of `dir` equal to `want` ignoring ASCII case; the first in byte order.
std::optional<std::string> case_insensitive_entry(const fs::path& dir, std::string_view want) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return std::nullopt;
    std::optional<std::string> best;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string entry = it->path().filename().string();
        // Directory order is not fixed, so the smallest match is kept: of Temp and TEMP, TEMP
        // wins, as E sorts before e.
        if (iequals(entry, want) && (!best || entry < *best)) best = std::move(entry);
    }
    return best;
}

}  // namespace

fs::path resolve_program_path(const fs::path& dir, std::string_view name) {
    fs::path out = !name.empty() && name.front() == '/' ? fs::path("/") : dir;
    bool matching = true;
    for (std::string_view c : components(name)) {
        fs::path exact = out / std::string(c);
        if (!matching || c == ".." || exists_exactly(exact)) {
            out = std::move(exact);
            continue;
        }
        if (auto entry = case_insensitive_entry(out, c)) {
            out /= *entry;
        } else {
            out = std::move(exact);
            // A missing component has no entries to match below it, so the rest is appended
            // without lookups.
            matching = false;
        }
    }
    return out;
}

std::string shown_path(std::string_view name) {
    std::string shown(name);
    std::replace(shown.begin(), shown.end(), '\\', '/');
    return shown;
}

}  // namespace trq::platform
