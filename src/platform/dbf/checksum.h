// The checksums of the table layer: CRC-64 over the journal, whose any torn or mixed image
// fails it, and a fast 64-bit hash of a table's records, summed into a digest that tells a
// table file from any other (journal.h: a journal lands only on the files it was written for).
#pragma once

#include <cstdint>
#include <string_view>

namespace trq::platform::detail {

/// CRC-64/XZ (the ECMA-182 polynomial, reflected) of `bytes`.
[[nodiscard]] std::uint64_t crc64(std::string_view bytes);
/// The running CRC-64 register over more bytes: start at ~0, invert at the end.
[[nodiscard]] std::uint64_t crc64_more(std::uint64_t reg, std::string_view bytes);

/// The hash of record `recno` (from 1) holding `bytes`: the same bytes at another place hash
/// apart, so that the sum of the hashes of a table's records (its digest, taken modulo 2^64)
/// changes when a record changes, moves, comes or goes.
[[nodiscard]] std::uint64_t record_hash(std::uint32_t recno, std::string_view bytes);

/// The hash of a record whose first byte a commit overwrites (with the end mark, where a
/// zap cuts the file): its other bytes only.
[[nodiscard]] std::uint64_t record_hash_but_flag(std::uint32_t recno, std::string_view bytes);

/// The digest of `count` records of `length` bytes laid out one after the other from
/// `first`, the first of them record `recno`.
[[nodiscard]] std::uint64_t records_digest(const char* first, std::uint32_t recno, std::uint32_t count,
                                           std::uint32_t length);

}  // namespace trq::platform::detail
