// The in-memory order against a std::set model, through random inserts and erases that
// split and empty many blocks.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "platform/dbf/key_list.h"

namespace trq::platform::detail {
namespace {

using Model = std::set<std::pair<std::string, std::uint32_t>>;

// Walks the list and the model in step, forwards by key and record number, then backwards by
// record number alone. The ASSERTs end only this helper, so a caller runs on after a mismatch.
void expect_same(const KeyList& list, const Model& model, int step) {
    ASSERT_EQ(list.size(), model.size()) << step;
    auto p = list.begin();
    for (const auto& [key, recno] : model) {
        ASSERT_NE(p, list.end()) << step;
        ASSERT_EQ(list.key(p), key) << step;
        ASSERT_EQ(list.recno(p), recno) << step;
        list.next(p);
    }
    EXPECT_EQ(p, list.end()) << step;
    auto q = list.last();   // and backwards
    for (auto it = model.rbegin(); it != model.rend(); ++it) {
        ASSERT_EQ(list.recno(q), it->second) << step;
        // prev must return false just at the first entry, where the reversed model runs out too.
        const bool more = list.prev(q);
        ASSERT_EQ(more, std::next(it) != model.rend()) << step;
    }
}

TEST(KeyList, AgreesWithASortedSetThroughInsertsAndErases) {
    std::mt19937 rng(7);
    KeyList list(3);   // 3-byte keys: 584 entries a block, so 4000 entries span several
    Model model;
    auto random_key = [&] { return std::string{char('a' + rng() % 4), char('a' + rng() % 26), char('a' + rng() % 26)}; };
    for (int step = 0; step < 20000; ++step) {
        const std::string k = random_key();
        // Record numbers start at 1, which leaves 0 free as a bound that sorts before every entry
        // of a key.
        const std::uint32_t r = rng() % 300 + 1;   // many ties on one key
        if (rng() % 3 != 0 || model.empty()) {
            // The model decides whether the pair is new, so the list is never given the same key
            // and record number twice.
            if (model.insert({k, r}).second) list.insert(k, r);
        } else {
            // Takes the first entry at or above the random key, wrapping to the smallest when
            // there is none, so each erase hits an entry that exists.
            auto it = model.lower_bound({k, 0});
            if (it == model.end()) it = model.begin();
            // The list goes first: `it` points into the model and is dead once the model erases
            // it.
            list.erase(it->first, it->second);
            model.erase(it);
        }
        if (step % 997 == 0) expect_same(list, model, step);
        // Prefix search: the first entry whose key begins at or above the prefix.
        const std::string prefix = k.substr(0, 1 + step % 3);
        // A shorter string sorts before its extensions: {"ab", 0} comes before {"aba", 1}, so this
        // finds the first key with the prefix or, failing that, the next one above.
        const auto want = model.lower_bound({prefix, 0});
        const auto got = list.lower_bound(prefix);
        if (want == model.end()) {
            ASSERT_EQ(got, list.end()) << step;
        } else {
            ASSERT_NE(got, list.end()) << step;
            ASSERT_EQ(list.key(got), want->first) << step;
            ASSERT_EQ(list.recno(got), want->second) << step;
        }
        ASSERT_EQ(list.find(k, r) != list.end(), model.count({k, r}) == 1) << step;
    }
    expect_same(list, model, -1);
    while (!model.empty()) {   // empty every block again
        list.erase(model.begin()->first, model.begin()->second);
        model.erase(model.begin());
    }
    expect_same(list, model, -2);
    // A list emptied by erases must still take a new entry.
    list.insert("zzz", 1);
    EXPECT_EQ(list.recno(list.begin()), 1u);
}

TEST(KeyList, BulkLoadSortsByKeyThenRecordNumber) {
    KeyList list(2);
    std::vector<char> entries;
    // 65536 does not fit in 16 bits; cut to them it would read back as 0.
    const std::pair<const char*, std::uint32_t> input[] = {{"bb", 2}, {"aa", 300}, {"bb", 1}, {"aa", 7}, {"ab", 65536}};
    for (const auto& [k, r] : input) list.append_entry(entries, k, r);
    list.assign(entries);
    const std::pair<const char*, std::uint32_t> sorted[] = {{"aa", 7}, {"aa", 300}, {"ab", 65536}, {"bb", 1}, {"bb", 2}};
    auto p = list.begin();
    for (const auto& [k, r] : sorted) {
        EXPECT_EQ(list.key(p), k);
        EXPECT_EQ(list.recno(p), r);
        list.next(p);
    }
    EXPECT_EQ(p, list.end());
}

TEST(KeyList, BulkLoadOfAnyKeyLengthMatchesASortedSet) {
    std::mt19937 rng(11);
    for (std::size_t len : {1u, 12u, 28u, 29u, 40u, 250u}) {   // radix up to 32-byte entries, then a comparison sort
        KeyList list(len);
        Model model;
        std::vector<char> entries;
        for (std::uint32_t r = 1; r <= 3000; ++r) {
            std::string k(len, ' ');
            // std::string compares bytes as unsigned, so 0xFF must sort after 'b' in the list as
            // well.
            for (auto& c : k) c = static_cast<char>("ab\xff "[rng() % 4]);
            // Odd r stays and even r becomes 4000 - r, giving 1, 3998, 3, 3996: out of order, yet
            // without repeats, since the two runs differ in parity.
            list.append_entry(entries, k, r % 2 ? r : 4000 - r);
            model.insert({k, r % 2 ? r : 4000 - r});
        }
        list.assign(entries);
        expect_same(list, model, static_cast<int>(len));
    }
}

}  // namespace
}  // namespace trq::platform::detail
