/*
 * Keeps fixed-size entries in byte order across a row of blocks and finds them by two binary
 * searches, first over the copied last entries in `fences_`, then inside one block. Single changes
 * start from that search, edit the block, then mend its fence, while a bulk load sorts if needed
 * and cuts the result into full blocks. Between calls no block is empty, `fences_` holds one entry
 * per block in the same order, and `size_` is the total. Changes to the content raise
 * `generation_`, which tells holders of a position that it may be stale.
 */
#include "platform/dbf/key_list.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <string>

namespace trq::platform::detail {

namespace {

constexpr std::size_t kBlockBytes = 4096;

// Must build the same bytes as append_entry(), or searches would miss stored entries. Record
// number 258 becomes 00 00 01 02.
std::string probe_of(std::string_view key, std::uint32_t recno) {
    std::string p(key);
    for (int shift = 24; shift >= 0; shift -= 8) p += static_cast<char>((recno >> shift) & 0xFF);
    return p;
}

}  // namespace

// An 8-byte key makes 12-byte entries, 341 to a block. The floor of 8 serves long keys: at 1000
// bytes only 4 would fit, so the block grows past 4096 bytes instead. It also means that a split
// leaves entries on both sides.
KeyList::KeyList(std::size_t key_length)
    : key_length_(key_length), block_entries_(std::max<std::size_t>(8, kBlockBytes / (key_length + 4))) {}

void KeyList::append_entry(std::vector<char>& out, std::string_view key, std::uint32_t recno) const {
    out.insert(out.end(), key.begin(), key.end());
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((recno >> shift) & 0xFF));
}

namespace {

// Short entries sort fastest by LSD radix, one stable counting pass per byte from the
// last, skipping the byte positions where every entry agrees (the "24-" of a key, the
// high bytes of small record numbers).
void radix_sort(std::vector<char>& entries, std::size_t e) {
    const std::size_t n = entries.size() / e;
    std::vector<char> other(entries.size());
    char* src = entries.data();
    char* dst = other.data();
    for (std::size_t pos = e; pos-- > 0;) {
        // Counts are stored one slot up, so that after the running sum `at[v]` is where value v
        // starts. For bytes 2, 1, 2 that gives at[1] = 0 and at[2] = 1.
        std::array<std::size_t, 257> at{};
        for (std::size_t i = 0; i < n; ++i) ++at[static_cast<unsigned char>(src[i * e + pos]) + 1];
        if (std::find(at.begin() + 1, at.end(), n) != at.end()) continue;   // one value only
        for (std::size_t b = 1; b < at.size(); ++b) at[b] += at[b - 1];
        for (std::size_t i = 0; i < n; ++i)
            std::memcpy(dst + at[static_cast<unsigned char>(src[i * e + pos])]++ * e, src + i * e, e);
        std::swap(src, dst);
    }
    // `src` holds the result of the last pass made. After an odd number of passes not skipped,
    // that is the second buffer.
    if (src != entries.data()) entries.swap(other);
}

void sort_entries(std::vector<char>& entries, std::size_t e) {
    if (e <= 32) return radix_sort(entries, e);
    const std::size_t n = entries.size() / e;
    const char* base = entries.data();
    // Long entries are sorted through 4-byte indexes and copied once at the end, instead of being
    // moved at each exchange.
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return std::memcmp(base + a * e, base + b * e, e) < 0; });
    std::vector<char> sorted;
    sorted.reserve(entries.size());
    for (std::uint32_t i : order) sorted.insert(sorted.end(), base + i * e, base + i * e + e);
    entries = std::move(sorted);
}

}  // namespace

void KeyList::assign(std::vector<char> entries) {
    const std::size_t e = entry_size();
    const std::size_t n = entries.size() / e;
    bool sorted = true;   // tables are often appended in key order
    // The comparison is strict, so equal neighbours also lead to a sort; they are both kept.
    for (std::size_t i = 1; i < n && sorted; ++i)
        sorted = std::memcmp(entries.data() + (i - 1) * e, entries.data() + i * e, e) < 0;
    if (!sorted) sort_entries(entries, e);
    blocks_.clear();
    // With 341 to a block, 1000 entries give blocks of 341, 341 and 318. Each reserves full
    // capacity, so the last can grow without moving its storage.
    for (std::size_t i = 0; i < n; i += block_entries_) {
        const std::size_t m = std::min(block_entries_, n - i);
        std::vector<char> block;
        block.reserve(block_entries_ * e);
        block.assign(entries.begin() + static_cast<std::ptrdiff_t>(i * e), entries.begin() + static_cast<std::ptrdiff_t>((i + m) * e));
        blocks_.push_back(std::move(block));
    }
    fences_.clear();
    for (const auto& b : blocks_) fences_.insert(fences_.end(), b.end() - static_cast<std::ptrdiff_t>(e), b.end());
    size_ = n;
    ++generation_;
}

void KeyList::clear() {
    blocks_.clear();
    fences_.clear();
    size_ = 0;
    ++generation_;
}

const char* KeyList::entry(Pos p) const { return blocks_[p.block].data() + p.index * entry_size(); }

// The view points into the block and does not outlive a change to the list. `p` must be a real
// entry, not end().
std::string_view KeyList::key(Pos p) const { return {entry(p), key_length_}; }

std::uint32_t KeyList::recno(Pos p) const {
    // Read as unsigned, since a byte from 0x80 up would otherwise extend its sign into the higher
    // bits.
    const auto* b = reinterpret_cast<const unsigned char*>(entry(p) + key_length_);
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

// First entry e with memcmp(e, probe, probe.size()) >= 0.
KeyList::Pos KeyList::lower_bound_entry(std::string_view probe) const {
    const std::size_t e = entry_size();
    // A probe shorter than an entry is compared over its own length only, so entries that start
    // with it are not below it and the first of them is found.
    const std::size_t len = std::min(probe.size(), e);
    auto below = [&](const char* entry) { return std::memcmp(entry, probe.data(), len) < 0; };
    std::uint32_t lo = 0, hi = static_cast<std::uint32_t>(blocks_.size());
    while (lo < hi) {   // first block whose last entry is not below the probe
        const std::uint32_t mid = lo + (hi - lo) / 2;
        if (below(fence(mid))) lo = mid + 1;
        else hi = mid;
    }
    if (lo == blocks_.size()) return end();
    const char* data = blocks_[lo].data();
    // The block's fence is not below the probe, so this search stops on an entry, not past the
    // last.
    std::size_t a = 0, b = count(lo);
    while (a < b) {
        const std::size_t mid = a + (b - a) / 2;
        if (below(data + mid * e)) a = mid + 1;
        else b = mid;
    }
    return {lo, static_cast<std::uint32_t>(a)};
}

KeyList::Pos KeyList::lower_bound(std::string_view prefix) const {
    // Cut to the key length so that no record number byte takes part. An empty prefix gives the
    // first entry.
    return lower_bound_entry(prefix.substr(0, key_length_));
}

KeyList::Pos KeyList::find(std::string_view key, std::uint32_t recno) const {
    const std::string probe = probe_of(key, recno);
    Pos p = lower_bound_entry(probe);
    // The lower bound may be a later entry, so the whole probe is compared before it counts as
    // found.
    if (p == end() || std::memcmp(entry(p), probe.data(), probe.size()) != 0) return end();
    return p;
}

void KeyList::split(std::uint32_t block) {
    const std::size_t e = entry_size();
    std::vector<char>& full = blocks_[block];
    // Of 341 entries 170 stay and 171 move to a new block right after.
    const std::size_t keep = (count(block) / 2) * e;
    std::vector<char> upper;
    upper.reserve(block_entries_ * e);
    upper.assign(full.begin() + static_cast<std::ptrdiff_t>(keep), full.end());
    full.resize(keep);
    // This may move the blocks in memory, so `full` must not be used from here on.
    blocks_.insert(blocks_.begin() + block + 1, std::move(upper));
    // The gap goes in before the old fence, pushing it to the upper block, whose last entry it
    // still is. Only the lower block's fence needs refreshing.
    fences_.insert(fences_.begin() + static_cast<std::ptrdiff_t>(block * e), e, '\0');
    refresh_fence(block);
}

// The block must hold an entry and already have its slot in `fences_`.
void KeyList::refresh_fence(std::uint32_t block) {
    const std::size_t e = entry_size();
    std::copy(blocks_[block].end() - static_cast<std::ptrdiff_t>(e), blocks_[block].end(),
              fences_.begin() + static_cast<std::ptrdiff_t>(block * e));
}

void KeyList::insert(std::string_view key, std::uint32_t recno) {
    const std::string probe = probe_of(key, recno);
    Pos p = lower_bound_entry(probe);
    // In an empty list end() is also {0, 0}, so this case comes first and makes the block to
    // insert into. The zeroed fence is a slot for refresh_fence() to fill.
    if (blocks_.empty()) {
        blocks_.emplace_back().reserve(block_entries_ * entry_size());
        fences_.assign(entry_size(), '\0');
        p = {0, 0};
    } else if (p == end()) {   // after the last entry
        // Goes to the end of the last block instead of opening a new one.
        p = {static_cast<std::uint32_t>(blocks_.size() - 1), static_cast<std::uint32_t>(count(static_cast<std::uint32_t>(blocks_.size() - 1)))};
    }
    std::vector<char>& b = blocks_[p.block];
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(p.index * entry_size()), probe.begin(), probe.end());
    // Must come before split(), which hands this fence on to the upper block unchanged.
    refresh_fence(p.block);
    if (count(p.block) >= block_entries_) split(p.block);
    ++size_;
    ++generation_;
}

void KeyList::erase(std::string_view key, std::uint32_t recno) {
    const Pos p = find(key, recno);
    // An absent entry changes nothing, so `generation_` stays and cached positions hold.
    if (p == end()) return;
    std::vector<char>& b = blocks_[p.block];
    const auto at = b.begin() + static_cast<std::ptrdiff_t>(p.index * entry_size());
    b.erase(at, at + static_cast<std::ptrdiff_t>(entry_size()));
    const auto fence_at = fences_.begin() + static_cast<std::ptrdiff_t>(p.block * entry_size());
    // An emptied block leaves together with its fence, because prev() and last() take count - 1
    // and the search reads each block's last entry. Blocks that merely shrink are not merged.
    if (b.empty()) {
        blocks_.erase(blocks_.begin() + p.block);
        fences_.erase(fence_at, fence_at + static_cast<std::ptrdiff_t>(entry_size()));
    } else {
        refresh_fence(p.block);
    }
    --size_;
    ++generation_;
}

void KeyList::next(Pos& p) const {
    if (p.block >= blocks_.size()) return;
    // Stepping past the last block's last entry gives {block count, 0}, which equals end(); from
    // there next() does nothing.
    if (++p.index >= count(p.block)) p = {p.block + 1, 0};
}

bool KeyList::prev(Pos& p) const {
    if (p.index > 0) {
        --p.index;
        return true;
    }
    // From end() the index is 0 and the block is the block count, so stepping back reaches the
    // last entry. An empty list stops here with false.
    if (p.block == 0) return false;
    --p.block;
    p.index = static_cast<std::uint32_t>(count(p.block) - 1);
    return true;
}

KeyList::Pos KeyList::last() const {
    if (blocks_.empty()) return end();
    const auto b = static_cast<std::uint32_t>(blocks_.size() - 1);
    return {b, static_cast<std::uint32_t>(count(b) - 1)};
}

}  // namespace trq::platform::detail
