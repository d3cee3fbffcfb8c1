/*
 * Builds a complete index image in memory from a stream of sorted entries, with no inserting or
 * splitting. ntx_image checks the limits, picks the fewest levels that can hold the count and has
 * Builder lay out the tree recursively; finish then fills the header page reserved by the
 * constructor at offset 0. Entries are pulled one at a time as the in-order walk reaches their
 * slots, so the order of calls in build decides which entry lands where.
 */
#include "platform/dbf/ntx.h"

#include <algorithm>

#include "platform/dbf/error.h"
#include "platform/text/cp850.h"

namespace trq::platform {

namespace {

using namespace literals;

// Header page offsets.
constexpr std::size_t kVersion = 2, kRoot = 4, kFree = 8, kItemSize = 12, kKeyLength = 14, kDecimals = 16,
                      kMaxItems = 18, kHalf = 20, kExpression = 22, kUnique = 278, kTag = 538;
constexpr std::size_t kExpressionMax = 255, kTagMax = 11;

void put16(std::string& s, std::size_t at, std::size_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, std::size_t at, std::size_t v) {
    put16(s, at, v & 0xFFFF);
    put16(s, at + 2, (v >> 16) & 0xFFFF);
}

// Keys a subtree of `levels` levels holds at most, (max+1)^levels - 1, saturated.
std::uint64_t capacity(std::size_t max, int levels) {
    std::uint64_t c = 1;
    // Capping at UINT64_MAX / 2 before the product can overflow leaves room for the additions in
    // build. With 50 keys a page, two levels give 51 * 51 - 1 = 2600.
    for (int i = 0; i < levels; ++i) c = c > (UINT64_MAX / 2) / (max + 1) ? UINT64_MAX / 2 : c * (max + 1);
    return c - 1;
}

// Bulk loader: a page is laid out before its children and filled as they are built, each
// item written in place as the entries come in order.
class Builder {
public:
    Builder(const NtxInfo& info, const NtxSource& next, std::size_t count)
        : info_(info), next_(next), max_(ntx_max_items(info.key_length)), item_(info.key_length + 8),
          first_(2 + 2 * (max_ + 1)), image_(kNtxPage, '\0') {
        image_.reserve(kNtxPage * (count / std::max<std::size_t>(1, max_ / 2) + 2));
        offsets_.resize(2 * (max_ + 1));
        // For 10-byte keys max_ is 50, so items start at 2 + 2 * 51 = 104 and lie 18 bytes apart:
        // 104, 122 and so on. The extra slot is for the child to the right of the last key.
        for (std::size_t i = 0; i <= max_; ++i) put16(offsets_, 2 * i, first_ + i * item_);
    }

    // A subtree of `levels` levels holding the next `n` entries; returns its root page.
    std::size_t build(std::size_t n, int levels, bool root) {
        const std::size_t at = new_page();
        if (levels == 1) {
            for (std::size_t i = 0; i < n; ++i) take(at, i, 0);
            put16(image_, at, n);
            return at;
        }
        const std::uint64_t child_cap = capacity(max_, levels - 1);
        // c children hold up to c * child_cap entries and c - 1 more sit between them in this
        // page, hence (n + 1) / (child_cap + 1) rounded up. For 100 entries and 50 to a leaf that
        // is 151 / 51 = 2 children: one entry separates them and the other 99 split as 50 and 49.
        std::size_t children = static_cast<std::size_t>((n + 1 + child_cap) / (child_cap + 1));
        if (!root) children = std::max(children, max_ / 2 + 1);   // at least half full
        const std::size_t below = n - (children - 1);
        for (std::size_t i = 0; i < children; ++i) {
            const std::size_t child = build(below / children + (i < below % children ? 1 : 0), levels - 1, false);
            // Entry i may be drawn only once child i is built, since it sorts after that whole
            // subtree and before the next one.
            if (i + 1 < children) take(at, i, child);
            else put32(image_, at + first_ + i * item_, child);   // the last child: slot `children - 1`
        }
        put16(image_, at, children - 1);
        return at;
    }

    std::string finish(std::size_t root) {
        std::string& h = image_;
        put16(h, 0, kNtxSignature);
        put16(h, kVersion, info_.version);
        put32(h, kRoot, root);
        put32(h, kFree, 0);
        put16(h, kItemSize, item_);
        put16(h, kKeyLength, info_.key_length);
        put16(h, kDecimals, 0);
        put16(h, kMaxItems, max_);
        put16(h, kHalf, max_ / 2);
        std::copy(info_.expression.begin(), info_.expression.end(), h.begin() + kExpression);
        h[kUnique] = 0;
        std::copy(info_.tag.begin(), info_.tag.begin() + static_cast<std::ptrdiff_t>(std::min(info_.tag.size(), kTagMax)),
                  h.begin() + kTag);
        return std::move(image_);
    }

private:
    // A page with no keys and the offset table in key order: slot i holds item i.
    std::size_t new_page() {
        const std::size_t at = image_.size();
        image_.resize(at + kNtxPage, '\0');
        std::copy(offsets_.begin(), offsets_.end(), image_.begin() + static_cast<std::ptrdiff_t>(at + 2));
        return at;
    }

    // Item `slot` of a page: child page, record number, key.
    void take(std::size_t page, std::size_t slot, std::size_t child) {
        std::string_view key;
        std::uint32_t recno = 0;
        next_(key, recno);
        // The address is worked out afresh from the page offset because image_ may move when a
        // page is added.
        char* it = image_.data() + page + first_ + slot * item_;
        for (int i = 0; i < 4; ++i) {
            it[i] = static_cast<char>((child >> (8 * i)) & 0xFF);
            it[4 + i] = static_cast<char>((recno >> (8 * i)) & 0xFF);
        }
        std::copy(key.begin(), key.end(), it + 8);
    }

    const NtxInfo& info_;
    const NtxSource& next_;
    std::size_t max_, item_, first_;
    std::string image_;
    std::string offsets_;
};

}  // namespace

std::size_t ntx_max_items(std::size_t key_length) {
    // Each key costs its item plus a two-byte offset, and the last - 1 pays for the spare slot.
    // Length 10 gives 1022 / 20 - 1 = 50, length 8 gives 55 lowered to 54, and length 250 gives 2.
    std::size_t m = (kNtxPage - 2) / (key_length + 10) - 1;
    if (m % 2 == 1 && m > 2) --m;
    return m;
}

std::string ntx_image(const NtxInfo& info, std::size_t count, const NtxSource& next) {
    if (info.key_length == 0 || info.key_length > kNtxMaxKey)
        throw TableError(TableFault::BadOrder, info.tag, 0, "", "chave de índice deve ter de 1 a 250 bytes"_cp);
    if (info.expression.size() > kExpressionMax)
        throw TableError(TableFault::BadOrder, info.tag, 0, "", "expressão de índice maior que 255 bytes"_cp);
    const std::size_t max = ntx_max_items(info.key_length);
    // An empty index still gets one level: a root leaf with no keys.
    int levels = 1;
    while (capacity(max, levels) < count) ++levels;
    Builder b(info, next, count);
    const std::size_t root = b.build(count, levels, true);
    return b.finish(root);
}

}  // namespace trq::platform
