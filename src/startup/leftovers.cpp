/*
 * Deletes temporary files left in the program's directory and in its temp folder, and reports
 * their names. The two folders use different name tests: the directory accepts a name only if it
 * is built on one of the known file names, while the temp folder accepts any base name of the
 * right shape. One shared loop walks a folder and applies the test it is given.
 */
#include "startup/leftovers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/os/paths.h"
#include "platform/text/strings.h"
#include "shared/work_tables.h"

namespace trq {

namespace {

bool own_file(std::string_view name) {
    static constexpr std::array<std::string_view, 10> kFiles{
        "TABELASB.DBF", "PLAN_ESP.DBF", "PLAN_GER.DBF", "DADOSB.DBF", "TAB_EXCL.DBF", "TRQ5.CFG", "TEMP.NTX",
        "PLAN_IMP.JNL", ".PLAN_GER.DBF.import", ".PLAN_ESP.DBF.import"};
    for (auto f : kFiles)
        if (platform::iequals(f, name)) return true;
    for (const auto& ix : kIndexFiles)
        if (platform::iequals(std::string(ix.name) + ".NTX", name)) return true;
    return false;
}

// The cast matters: std::isalnum is undefined for a negative char, which an accented letter can
// be.
bool six_alnum(std::string_view s) {
    return s.size() == 6 && std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

}  // namespace

// ".TRQ5.CFG.a1B2c3.tmp" loses its dot and ".tmp", then splits into "TRQ5.CFG" and "a1B2c3". A
// length above 12 leaves at least one character for the base name.
bool is_own_temporary(const std::string& name) {
    std::string_view n = name;
    if (n.size() > 12 && n.front() == '.' && n.substr(n.size() - 4) == ".tmp") {
        const std::string_view inner = n.substr(1, n.size() - 5);   // own file + "." + suffix
        return inner.size() > 7 && inner[inner.size() - 7] == '.' && six_alnum(inner.substr(inner.size() - 6)) &&
               own_file(inner.substr(0, inner.size() - 7));
    }
    if (n.size() > 7 && n[n.size() - 7] == '.' && six_alnum(n.substr(n.size() - 6))) {
        const std::string_view base = n.substr(0, n.size() - 7);
        // The settings file is excluded from the form without the leading dot: "TEMP.NTX.a1B2c3"
        // is removed, "TRQ5.CFG.a1B2c3" is kept.
        return own_file(base) && !platform::iequals(base, "TRQ5.CFG");
    }
    return false;
}

// The dot 11 places from the end precedes six characters and ".tmp"; ".x.abc123.tmp" is the
// shortest form that passes.
bool is_writer_temporary(const std::string& name) {
    const std::string_view n = name;
    return n.size() > 12 && n.front() == '.' && n.substr(n.size() - 4) == ".tmp" && n[n.size() - 11] == '.' &&
           six_alnum(n.substr(n.size() - 10, 6));
}

namespace {

void remove_matching(const std::filesystem::path& dir, bool (*matches)(const std::string&), const std::string& shown,
                     std::vector<std::string>& removed) {
    std::error_code ec;
    // A folder that cannot be opened or read further ends the walk without an exception; names
    // already collected stay in the list.
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code type_ec;
        // Folders are skipped even if their name matches, and so are entries whose type cannot be
        // read.
        if (!it->is_regular_file(type_ec) || !matches(name)) continue;
        std::error_code rm;
        // A file that cannot be deleted is left out of the list and does not stop the walk.
        if (std::filesystem::remove(it->path(), rm)) removed.push_back(shown + name);
    }
}

}  // namespace

std::vector<std::string> remove_leftovers(const std::filesystem::path& dir) {
    std::vector<std::string> removed;
    remove_matching(dir, is_own_temporary, "", removed);
    const auto temp = platform::resolve_program_path(dir, "temp");
    std::error_code ec;
    if (std::filesystem::is_directory(temp, ec)) remove_matching(temp, is_writer_temporary, "temp/", removed);
    return removed;
}

}  // namespace trq
