// NTX files: page sizing, header bytes, the balanced tree the writer builds, and the
// reader's refusal of damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "fixtures.h"
#include "platform/dbf/ntx.h"

namespace trq::platform::testing {
namespace {

// Builds index images in memory, reads them back with read_ntx and compares entries, height and
// page fill with numbers worked out by hand. entries makes sorted keys with ties, image_of feeds
// them to the writer, and read turns the bytes back into a tree. The header test looks at raw
// bytes instead, so that a mistake shared by writer and reader would still show. The last test
// damages a good image and expects TableError or a normal read.
std::vector<NtxEntry> entries(std::size_t n, std::size_t key_length) {
    std::vector<NtxEntry> e;
    for (std::size_t i = 0; i < n; ++i) {
        // Zero padding makes text order match number order, so the list is already sorted: i = 29
        // and i = 30 give 000009 and 000010.
        std::string k = zero_pad(static_cast<long long>(i / 3), 6);   // three records per key: ties
        k.resize(key_length, ' ');
        e.push_back({k, static_cast<std::uint32_t>(i + 1)});
    }
    return e;
}

std::string image_of(const std::vector<NtxEntry>& e, std::size_t key_length, const std::string& expr = "CHAVE") {
    std::size_t i = 0;
    // The writer pulls its entries one at a time through this callback, in order. The key is
    // handed over as a view into e, which outlives the call.
    return ntx_image({expr, key_length, 7, "ORDEM"}, e.size(), [&](std::string_view& k, std::uint32_t& r) {
        k = e[i].key;
        r = e[i].recno;
        ++i;
    });
}

NtxTree read(const std::string& image) { return read_ntx(std::as_bytes(std::span(image.data(), image.size())), "X.NTX"); }

TEST(NtxPage, HoldsAsManyKeysAsClipperSizesIt) {
    // (1022 / (len + 10)) - 1, made even when odd and over 2, worked by hand.
    struct Case {
        std::size_t key_length, max;
    };
    // For length 12, 1022 / 22 is 46, less one is 45, which is odd and becomes 44. For length 250,
    // 1022 / 260 is 3, less one is 2, which stays.
    const Case cases[] = {{6, 62}, {7, 58}, {12, 44}, {15, 38}, {100, 8}, {250, 2}, {1, 90}};
    for (const auto& c : cases) EXPECT_EQ(ntx_max_items(c.key_length), c.max) << c.key_length;
}

TEST(NtxHeader, CarriesSignatureRootSizesAndExpression) {
    const auto e = entries(3, 12);
    const std::string b = image_of(e, 12, "ANO_C+MES_C");
    ASSERT_EQ(b.size(), 2048u);   // header and one leaf
    EXPECT_EQ(u16_le(b, 0), 6u);
    EXPECT_EQ(u16_le(b, 2), 7u);
    EXPECT_EQ(u32_le(b, 4), 1024u);
    EXPECT_EQ(u32_le(b, 8), 0u);
    // An item is 4 bytes of child offset, 4 bytes of record number and the key: 8 + 12 = 20.
    EXPECT_EQ(u16_le(b, 12), 20u);
    EXPECT_EQ(u16_le(b, 14), 12u);
    EXPECT_EQ(u16_le(b, 16), 0u);
    EXPECT_EQ(u16_le(b, 18), 44u);
    // Half of the 44 keys a page can hold.
    EXPECT_EQ(u16_le(b, 20), 22u);
    // The length is given so that the closing zero byte is part of the comparison: 11 characters
    // and the zero.
    EXPECT_EQ(b.substr(22, 12), std::string("ANO_C+MES_C\0", 12));
    EXPECT_EQ(byte_at(b, 278), 0u);
    EXPECT_EQ(b.substr(538, 6), std::string("ORDEM\0", 6));
    // The leaf: 3 keys, the offset table of 45 slots, items from 2 + 2 * 45 = 92 on.
    EXPECT_EQ(u16_le(b, 1024), 3u);
    EXPECT_EQ(u16_le(b, 1026), 92u);
    // The second item starts one item size after the first: 92 + 20 = 112.
    EXPECT_EQ(u16_le(b, 1028), 112u);
    EXPECT_EQ(u32_le(b, 1024 + 92), 0u);       // no child
    EXPECT_EQ(u32_le(b, 1024 + 92 + 4), 1u);   // record 1
    EXPECT_EQ(b.substr(1024 + 92 + 8, 12), e[0].key);
}

// Each level adds a page of 8 keys over 9 subtrees: 9 * 8 + 8 = 80, 9 * 80 + 8 = 728, 9 * 728 + 8
// = 6560.
TEST(NtxTree, IsBalancedAndHalfFullForEveryCount) {
    // Key length 100: 8 keys a page, half 4; levels hold 8, 80, 728 and 6560 keys.
    std::vector<std::size_t> counts;
    for (std::size_t n = 0; n <= 200; ++n) counts.push_back(n);
    // Counts on both sides of a full tree, where one more key forces a new level.
    for (std::size_t n : {727u, 728u, 729u, 6560u, 6561u}) counts.push_back(n);
    for (std::size_t n : counts) {
        const auto e = entries(n, 100);
        const NtxTree t = read(image_of(e, 100));
        ASSERT_EQ(t.entries, e) << n;
        // No entries at all still gives height 1, a single empty leaf.
        const int height = n <= 8 ? 1 : n <= 80 ? 2 : n <= 728 ? 3 : n <= 6560 ? 4 : 5;
        EXPECT_EQ(t.height, height) << n;
        // The root does not count as underfull: with n = 1 it holds one key, fewer than 4, and the
        // expected number is still 0.
        EXPECT_EQ(t.underfull_pages, 0u) << n;
        EXPECT_EQ(t.info.expression, "CHAVE");
        EXPECT_EQ(t.max_items, 8u);
    }
}

TEST(NtxTree, LargeOrdersStayShallow) {
    const auto e = entries(200000, 12);   // 44 a page: 44, 2024, 91124, 4100624 keys by level
    const NtxTree t = read(image_of(e, 12));
    EXPECT_EQ(t.entries.size(), e.size());
    EXPECT_TRUE(std::equal(t.entries.begin(), t.entries.end(), e.begin()));
    // 200000 lies between 91124 and 4100624, so four levels are needed.
    EXPECT_EQ(t.height, 4);
    EXPECT_EQ(t.underfull_pages, 0u);
}

TEST(NtxReader, RefusesDamagedFilesWithoutCrashing) {
    const std::string good = image_of(entries(100, 100), 100);
    struct Case {
        const char* what;
        std::size_t at;
        unsigned value;
    };
    // Each case changes one byte. Offset 6 is the third byte of the root offset, so 0x7F there
    // adds more than 8 million and points far past the image.
    const Case cases[] = {{"signature", 0, 9},        {"item size", 12, 50},        {"root past the end", 6, 0x7F},
                          {"root not on a page", 4, 1}, {"page count too high", 1024, 200}, {"max items", 18, 200}};
    for (const auto& c : cases) {
        std::string b = good;
        b[c.at] = static_cast<char>(c.value);
        EXPECT_THROW((void)read(b), TableError) << c.what;
    }
    // A child pointing back at the root.
    const NtxTree t = read(good);
    // Only a page above the leaves has child offsets to redirect.
    ASSERT_GT(t.height, 1);
    std::string loop = good;
    // The first slot of the root's offset table leads to its first item, whose first 4 bytes are
    // the child. Copying header bytes 4 to 7 over them makes the root its own child, and a reader
    // that just followed it would never finish.
    const std::size_t root = u32_le(good, 4);
    const std::size_t first = u16_le(good, root + 2);
    for (int i = 0; i < 4; ++i) loop[root + first + static_cast<std::size_t>(i)] = good[4 + static_cast<std::size_t>(i)];
    EXPECT_THROW((void)read(loop), TableError);
    // Random damage: read or refuse, never crash.
    std::mt19937 rng(12345);
    for (int i = 0; i < 3000; ++i) {
        std::string b = good;
        for (int k = 0; k < 3; ++k) b[rng() % b.size()] = static_cast<char>(rng() & 0xFF);
        // Only TableError counts as a refusal. Any other exception leaves the loop and fails the
        // test.
        try {
            (void)read(b);
        } catch (const TableError&) {
        }
    }
    // 1000 bytes is less than the 1024 of the header page.
    EXPECT_THROW((void)read(good.substr(0, 1000)), TableError);
}

}  // namespace
}  // namespace trq::platform::testing
