/*
 * Saves a set of file writes as a journal, applies them to the table and replays them if a journal
 * is still there later. redo_image and parse_redo are the two halves of one format: magic, final
 * size, write count, then offset, length and bytes for each write, then a closing length. Both the
 * normal path and the replay go through apply.
 */
#include "platform/dbf/redo.h"

#include <fstream>
#include <iterator>

namespace trq::platform::detail {

namespace {

constexpr std::string_view kMagic = "TRQ-DBF-REDO-1\n";

void put64(std::string& s, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

bool get64(std::string_view& s, std::uint64_t& v) {
    if (s.size() < 8) return false;
    v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(s[i])) << (8 * i);
    s.remove_prefix(8);
    return true;
}

// Offsets and the final size are absolute, so applying the same journal again after a partial run
// ends in the same bytes. The sync comes last because callers delete the journal next.
void apply(const File& f, const Redo& r, std::string_view name) {
    for (const auto& [at, bytes] : r.writes) write_at(f, bytes.data(), bytes.size(), at, name);
    if (file_size(f, name) > r.final_size) truncate_to(f, r.final_size, name);
    sync(f, name);
}

}  // namespace

std::filesystem::path redo_path(const std::filesystem::path& table) {
    return table.parent_path() / ("." + table.filename().string() + ".jnl");
}

std::string redo_image(const Redo& r) {
    std::string s(kMagic);
    put64(s, r.final_size);
    put64(s, r.writes.size());
    for (const auto& [at, bytes] : r.writes) {
        put64(s, at);
        put64(s, bytes.size());
        s += bytes;
    }
    // The size is taken before these 8 bytes are added, so parse_redo compares it with total - 8.
    // A journal with no writes is 15 + 8 + 8 = 31 bytes, closes with 31 and is 39 long.
    put64(s, s.size());   // the journal's own length closes it
    return s;
}

std::optional<Redo> parse_redo(std::string_view s) {
    const std::size_t total = s.size();
    if (s.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    s.remove_prefix(kMagic.size());
    Redo r;
    std::uint64_t n = 0;
    if (!get64(s, r.final_size) || !get64(s, n)) return std::nullopt;
    for (std::uint64_t i = 0; i < n; ++i) {
        std::uint64_t at = 0, len = 0;
        // The length is checked against what remains before any bytes are taken, so a cut-off
        // journal ends in nullopt.
        if (!get64(s, at) || !get64(s, len) || s.size() < len) return std::nullopt;
        r.writes.emplace_back(at, std::string(s.substr(0, len)));
        s.remove_prefix(len);
    }
    std::uint64_t own = 0;
    if (!get64(s, own) || own != total - 8 || !s.empty()) return std::nullopt;
    return r;
}

void apply_journalled(const File& f, const std::filesystem::path& table, const Redo& r, std::string_view name) {
    const auto journal = redo_path(table);
    (void)replace_file(journal, redo_image(r), name);
    // The journal must be in place before the table is touched and may go only after apply has
    // synced; if apply throws, it stays behind for replay_if_left.
    apply(f, r, name);
    remove_synced(journal, name);
}

void replay_if_left(const File& f, const std::filesystem::path& table, std::string_view name) {
    const auto journal = redo_path(table);
    std::error_code ec;
    if (!std::filesystem::exists(journal, ec)) return;
    std::ifstream in(journal, std::ios::binary);
    const std::string image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (const auto r = parse_redo(image)) apply(f, *r, name);
    remove_synced(journal, name);
}

}  // namespace trq::platform::detail
