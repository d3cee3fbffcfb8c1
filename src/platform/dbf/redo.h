// Detail of the engine: the redo journal that makes a write of changed records all or
// nothing. Records changed in place (unlike appended ones, which the header's count
// commits) are first written whole into "." + file name + ".jnl" beside the table, with
// the header and the file size they lead to; the journal is put in place atomically,
// applied, synced and removed. An open that finds one applies it again first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dbf/file.h"

namespace trq::platform::detail {

struct Redo {
    std::uint64_t final_size = 0;
    std::vector<std::pair<std::uint64_t, std::string>> writes;   // offset, bytes
};

[[nodiscard]] std::filesystem::path redo_path(const std::filesystem::path& table);
[[nodiscard]] std::string redo_image(const Redo& r);
[[nodiscard]] std::optional<Redo> parse_redo(std::string_view image);

/// Writes the journal, applies it to `f`, syncs, removes the journal.
void apply_journalled(const File& f, const std::filesystem::path& table, const Redo& r, std::string_view name);
/// At open: a journal left by a stopped write is applied (then removed); one that cannot
/// be read is removed (it never was complete, so nothing of it reached the table).
void replay_if_left(const File& f, const std::filesystem::path& table, std::string_view name);

}  // namespace trq::platform::detail
