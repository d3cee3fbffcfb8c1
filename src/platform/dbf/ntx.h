// Clipper NTX index files (character keys): a 1024-byte header page, then 1024-byte key
// pages forming a B-tree whose interior keys are real entries. Facts from the public
// NTX notes; every integer is little-endian and every page pointer a byte offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trq::platform {

inline constexpr std::size_t kNtxPage = 1024;
inline constexpr std::uint16_t kNtxSignature = 6;   // Clipper 5.x
inline constexpr std::size_t kNtxMaxKey = 250;

struct NtxInfo {
    std::string expression;        // the key expression as text, e.g. "ANO_C+MES_C"
    std::size_t key_length = 0;
    std::uint16_t version = 1;     // update counter
    std::string tag;               // up to 11 characters (the order's name)
};

/// Keys per page for a key length: (1022 / (len + 10)) - 1, made even when odd and over 2.
[[nodiscard]] std::size_t ntx_max_items(std::size_t key_length);

/// Gives the next entry of the order, in ascending (key, recno) order.
using NtxSource = std::function<void(std::string_view& key, std::uint32_t& recno)>;

/// The bytes of a complete NTX file holding `count` entries drawn from `next`. The tree
/// is balanced: every leaf at the same depth, every page but the root at least half full.
/// Keys must be exactly info.key_length bytes. Throws TableError BadOrder for a key
/// length or expression the format cannot hold.
[[nodiscard]] std::string ntx_image(const NtxInfo& info, std::size_t count, const NtxSource& next);

struct NtxEntry {
    std::string key;
    std::uint32_t recno = 0;
    friend bool operator==(const NtxEntry&, const NtxEntry&) = default;
};

struct NtxTree {
    NtxInfo info;
    std::size_t max_items = 0;
    std::vector<NtxEntry> entries;   // in tree order
    int height = 0;                  // levels of pages (1: the root is a leaf)
    std::size_t pages = 0;
    std::size_t underfull_pages = 0; // pages other than the root below half full
};

/// Reads and walks an NTX image, checking every pointer and count; a damaged file gives
/// TableError BadOrder naming `file`, never a crash.
[[nodiscard]] NtxTree read_ntx(std::span<const std::byte> image, std::string_view file);

}  // namespace trq::platform
