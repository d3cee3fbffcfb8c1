// The journal's image: its head and the CRC-64/XZ of its body and of its head, checked
// against values worked out apart from the engine.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/dbf/journal.h"

namespace trq::platform::testing {
namespace {

std::uint64_t number_at(const std::string& s, std::size_t at) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    return v;
}

// One table with a long write (eight-byte steps and a tail of five) and a short one, and
// what identifies its file. The expected figures come from a bit-by-bit CRC-64/XZ (check
// value of "123456789": 0x995DC9BBDF1939FA) over the body and the head laid out by hand in
// Python: the name, the final size, the size and counts before and after, the header and
// record lengths, the zap flag, the two 16-byte prefixes, the three checks, then the list
// of writes and their bytes.
TEST(Journal, ImageCarriesTheLengthAndTheCrc64OfItsBodyAndHead) {
    std::string first;
    for (int k = 0; k < 3; ++k)
        for (int b = 0; b < 256; ++b) first += static_cast<char>(b);
    first += "tail!";
    const std::string second("\x03\x7e\x0c\x15", 4);
    detail::TableWrites t;
    t.file = "PLAN_ESP.DBF";
    t.final_size = 123456;
    t.identity.before_size = 122000;
    t.identity.before_count = 455;
    t.identity.after_count = 460;
    t.identity.header_length = 834;
    t.identity.record_length = 267;
    t.identity.before_prefix.fill('B');
    t.identity.after_prefix.fill('A');
    t.identity.header_rest = 0x1111;
    t.identity.kept = 0x2222;
    t.identity.cut = 0x3333;
    t.writes = {{4096, first}, {0, second}};
    const std::string image = detail::journal_image(std::span(&t, 1));
    ASSERT_EQ(image.size(), 32u + 908u);
    EXPECT_EQ(image.substr(0, 8), "TRQ-JNL2");
    EXPECT_EQ(number_at(image, 8), 908u);
    EXPECT_EQ(number_at(image, 16), 0xc25796094a85b17bULL);
    EXPECT_EQ(number_at(image, 24), 0x69ab14406aa697a6ULL);
    const auto back = detail::parse_journal(image);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 1u);
    EXPECT_EQ((*back)[0].writes[0].second, first);
    EXPECT_EQ((*back)[0].writes[1].second, second);
    EXPECT_EQ((*back)[0].identity.before_count, 455u);
    EXPECT_EQ((*back)[0].identity.cut, 0x3333u);
    std::string torn = image;
    torn[32 + 400] ^= 1;
    EXPECT_FALSE(detail::parse_journal(torn));
}

}  // namespace
}  // namespace trq::platform::testing
