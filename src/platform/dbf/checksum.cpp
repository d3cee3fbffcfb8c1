#include "platform/dbf/checksum.h"

#include <array>
#include <bit>
#include <cstring>

namespace trq::platform::detail {

namespace {

// Eight bytes as a little-endian number, whatever the machine: one load where the machine
// is little-endian (the byte loop is not turned into one by the compiler).
std::uint64_t word_at(const unsigned char* p) {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, sizeof w);
        return w;
    } else {
        std::uint64_t w = 0;
        for (int i = 7; i >= 0; --i) w = w << 8 | p[i];
        return w;
    }
}

// A commit of a whole run checks tens of MB, so sixteen bytes are taken a step
// ("slicing": table k holds the CRC of a byte followed by k zero bytes).
using CrcTables = std::array<std::array<std::uint64_t, 256>, 16>;
constexpr CrcTables make_crc_tables() {
    CrcTables t{};
    for (std::uint64_t i = 0; i < 256; ++i) {
        std::uint64_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xC96C5795D7870F42ULL : c >> 1;
        t[0][i] = c;
    }
    for (std::size_t k = 1; k < t.size(); ++k)
        for (std::size_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}
constexpr CrcTables kCrc = make_crc_tables();

// The record hash: four independent multiply-rotate lanes over 32-byte blocks, then the
// words and bytes left, then a final avalanche (the construction of xxHash64; the odd
// 64-bit constants are its primes). Records are hashed at every commit, so the lanes keep
// the multiplier busy rather than waiting on one chain.
constexpr std::uint64_t kP1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kP2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t kP3 = 0x165667B19E3779F9ULL;
constexpr std::uint64_t kP4 = 0x85EBCA77C2B2AE63ULL;
constexpr std::uint64_t kP5 = 0x27D4EB2F165667C5ULL;

std::uint64_t round(std::uint64_t acc, std::uint64_t w) { return std::rotl(acc + w * kP2, 31) * kP1; }

std::uint64_t merge(std::uint64_t h, std::uint64_t lane) { return (h ^ round(0, lane)) * kP1 + kP4; }

std::uint64_t hash64(const unsigned char* p, std::size_t n, std::uint64_t seed) {
    const std::size_t length = n;
    std::uint64_t h = 0;
    if (n >= 32) {
        std::uint64_t a = seed + kP1 + kP2, b = seed + kP2, c = seed, d = seed - kP1;
        for (; n >= 32; n -= 32, p += 32) {
            a = round(a, word_at(p));
            b = round(b, word_at(p + 8));
            c = round(c, word_at(p + 16));
            d = round(d, word_at(p + 24));
        }
        h = std::rotl(a, 1) + std::rotl(b, 7) + std::rotl(c, 12) + std::rotl(d, 18);
        h = merge(merge(merge(merge(h, a), b), c), d);
    } else {
        h = seed + kP5;
    }
    h += length;
    for (; n >= 8; n -= 8, p += 8) h = std::rotl(h ^ round(0, word_at(p)), 27) * kP1 + kP4;
    for (; n > 0; --n, ++p) h = std::rotl(h ^ (*p * kP5), 11) * kP1;
    h ^= h >> 33;
    h *= kP2;
    h ^= h >> 29;
    h *= kP3;
    h ^= h >> 32;
    return h;
}

// Record numbers as seeds: two records of the same bytes hash apart.
std::uint64_t seed_of(std::uint32_t recno) { return std::uint64_t{recno} * kP3 + kP5; }
constexpr std::uint64_t kButFlag = 0x5A17E3C0FFEE1ULL;

}  // namespace

std::uint64_t crc64_more(std::uint64_t c, std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    for (; n >= 16; n -= 16, p += 16) {
        const std::uint64_t a = c ^ word_at(p), b = word_at(p + 8);
        c = kCrc[15][a & 0xFF] ^ kCrc[14][(a >> 8) & 0xFF] ^ kCrc[13][(a >> 16) & 0xFF] ^ kCrc[12][(a >> 24) & 0xFF] ^
            kCrc[11][(a >> 32) & 0xFF] ^ kCrc[10][(a >> 40) & 0xFF] ^ kCrc[9][(a >> 48) & 0xFF] ^ kCrc[8][a >> 56] ^
            kCrc[7][b & 0xFF] ^ kCrc[6][(b >> 8) & 0xFF] ^ kCrc[5][(b >> 16) & 0xFF] ^ kCrc[4][(b >> 24) & 0xFF] ^
            kCrc[3][(b >> 32) & 0xFF] ^ kCrc[2][(b >> 40) & 0xFF] ^ kCrc[1][(b >> 48) & 0xFF] ^ kCrc[0][b >> 56];
    }
    for (; n > 0; --n, ++p) c = kCrc[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return c;
}

std::uint64_t crc64(std::string_view bytes) { return ~crc64_more(~0ULL, bytes); }

std::uint64_t record_hash(std::uint32_t recno, std::string_view bytes) {
    return hash64(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), seed_of(recno));
}

std::uint64_t record_hash_but_flag(std::uint32_t recno, std::string_view bytes) {
    if (bytes.empty()) return seed_of(recno) ^ kButFlag;
    return hash64(reinterpret_cast<const unsigned char*>(bytes.data()) + 1, bytes.size() - 1, seed_of(recno) ^ kButFlag);
}

std::uint64_t records_digest(const char* first, std::uint32_t recno, std::uint32_t count, std::uint32_t length) {
    std::uint64_t sum = 0;
    for (std::uint32_t i = 0; i < count; ++i)
        sum += record_hash(recno + i, std::string_view(first + std::size_t{i} * length, length));
    return sum;
}

}  // namespace trq::platform::detail
