// Detail of the orders: the sorted (key, record number) entries of one order, kept in
// blocks of a few kilobytes so that an insert or erase moves one block, not the list.
// An entry is the key bytes followed by the record number big-endian, so comparing two
// entries with memcmp orders them by key and then by record number (ties in append order).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace trq::platform::detail {

class KeyList {
public:
    /// A place in the list; `block == block count` is the end.
    struct Pos {
        std::uint32_t block = 0;
        std::uint32_t index = 0;
        friend bool operator==(const Pos&, const Pos&) = default;
    };

    explicit KeyList(std::size_t key_length);

    [[nodiscard]] std::size_t key_length() const { return key_length_; }
    [[nodiscard]] std::size_t size() const { return size_; }
    /// Changes on every insert, erase and rebuild, so a cached Pos can be trusted.
    [[nodiscard]] std::uint64_t generation() const { return generation_; }

    /// Replaces the content with `n` entries of `entry_size()` bytes, in any order.
    void assign(std::vector<char> entries);
    void clear();
    /// `key` has exactly key_length() bytes.
    void insert(std::string_view key, std::uint32_t recno);
    void erase(std::string_view key, std::uint32_t recno);

    /// The entry (key, recno), or end() when absent.
    [[nodiscard]] Pos find(std::string_view key, std::uint32_t recno) const;
    /// First entry whose key, over the first prefix.size() bytes, is not below `prefix`.
    [[nodiscard]] Pos lower_bound(std::string_view prefix) const;
    [[nodiscard]] Pos begin() const { return {0, 0}; }
    [[nodiscard]] Pos end() const { return {static_cast<std::uint32_t>(blocks_.size()), 0}; }
    /// Steps forward; reaching past the last entry gives end().
    void next(Pos& p) const;
    /// Steps back; false (p unchanged) at the first entry.
    bool prev(Pos& p) const;
    /// The last entry, or end() when empty.
    [[nodiscard]] Pos last() const;

    [[nodiscard]] std::string_view key(Pos p) const;
    [[nodiscard]] std::uint32_t recno(Pos p) const;
    [[nodiscard]] std::size_t entry_size() const { return key_length_ + 4; }

    /// Entry bytes for a key and record number (the form assign() takes).
    void append_entry(std::vector<char>& out, std::string_view key, std::uint32_t recno) const;

private:
    [[nodiscard]] const char* entry(Pos p) const;
    [[nodiscard]] std::size_t count(std::uint32_t block) const { return blocks_[block].size() / entry_size(); }
    [[nodiscard]] Pos lower_bound_entry(std::string_view probe) const;
    void split(std::uint32_t block);
    void refresh_fence(std::uint32_t block);
    [[nodiscard]] const char* fence(std::uint32_t block) const { return fences_.data() + block * entry_size(); }

    std::size_t key_length_;
    std::size_t block_entries_;   // capacity of a block
    std::size_t size_ = 0;
    std::uint64_t generation_ = 0;
    std::vector<std::vector<char>> blocks_;
    std::vector<char> fences_;    // the last entry of each block, side by side, for the block search
};

}  // namespace trq::platform::detail
