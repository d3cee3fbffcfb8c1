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

// One table with a long write (eight-byte steps and a tail of five) and a short one. The
// expected figures come from a bit-by-bit CRC-64/XZ (check value of "123456789":
// 0x995DC9BBDF1939FA) over the body and the head laid out by hand.
TEST(Journal, ImageCarriesTheLengthAndTheCrc64OfItsBodyAndHead) {
    std::string first;
    for (int k = 0; k < 3; ++k)
        for (int b = 0; b < 256; ++b) first += static_cast<char>(b);
    first += "tail!";
    const std::string second("\x03\x7e\x0c\x15", 4);
    detail::TableWrites t;
    t.file = "PLAN_ESP.DBF";
    t.final_size = 123456;
    t.writes = {{4096, first}, {0, second}};
    const std::string image = detail::journal_image(std::span(&t, 1));
    ASSERT_EQ(image.size(), 32u + 831u);
    EXPECT_EQ(image.substr(0, 8), "TRQ-JNL1");
    EXPECT_EQ(number_at(image, 8), 831u);
    EXPECT_EQ(number_at(image, 16), 0x9c856d8e58558112ULL);
    EXPECT_EQ(number_at(image, 24), 0x54e4475f8c04641aULL);
    const auto back = detail::parse_journal(image);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 1u);
    EXPECT_EQ((*back)[0].writes[0].second, first);
    std::string torn = image;
    torn[32 + 400] ^= 1;
    EXPECT_FALSE(detail::parse_journal(torn));
}

}  // namespace
}  // namespace trq::platform::testing
