// The dBASE III+ file header and field descriptors as bytes: a tolerant parser that
// trusts a header only once it agrees with itself and with the file, and the exact
// header our writer produces (version 0x03, LDID 0x02 for CP850, 0x0D terminator).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/date.h"

namespace trq::platform {

/// A field as a table is created from: name (1-10 letters, digits or '_', starting with a
/// letter), type 'C' or 'N', width and decimals (N only).
struct FieldDecl {
    std::string name;
    char type = 'C';
    int width = 1;
    int decimals = 0;
};

/// A field as a file lays it out. `offset` counts from the start of the record, whose
/// byte 0 is the deletion flag.
struct FieldDef {
    std::string name;
    char type = 'C';
    std::uint16_t width = 0;
    std::uint8_t decimals = 0;
    std::uint32_t offset = 0;

    [[nodiscard]] bool numeric() const { return type == 'N' || type == 'F'; }
};

struct Layout {
    std::uint32_t count = 0;           // records, marked ones included
    std::uint16_t header_length = 0;   // bytes before the first record
    std::uint16_t record_length = 0;   // flag byte included
    std::vector<FieldDef> fields;
    bool pending_append = false;       // byte 14 set: an append of several records was under way
};

inline constexpr std::uint8_t kDbfVersion = 0x03;
inline constexpr std::uint8_t kLanguageCp850 = 0x02;
inline constexpr char kHeaderEnd = 0x0D;
inline constexpr char kFileEnd = 0x1A;
inline constexpr char kLiveFlag = ' ';
inline constexpr char kDeletedFlag = '*';
/// Header byte 14, the format's incomplete-transaction flag: set while an append of more
/// than one record is being written, cleared with the new record count.
inline constexpr std::size_t kPendingAppend = 14;

/// Reads the header from the first bytes of a file (`head`: the whole file, or at least
/// its header) of `file_size` bytes. Accepts any version byte and field types, a
/// 0x0D or 0x0D 0x00 terminator, extra header bytes, a missing 0x1A and trailing bytes.
/// Refuses (TableError BadHeader / Truncated) a header that contradicts itself or the
/// file size, and (CountBelowFile) a count more than one record below what the file
/// holds; one record more is an uncommitted append, left out of `count`. `table` names the table in the messages.
[[nodiscard]] Layout parse_header(std::span<const std::byte> head, std::uint64_t file_size, std::string_view table);

/// The exact header for a new table: version 0x03, the given last-update date, no
/// records, LDID 0x02, one descriptor per field, 0x0D. Refuses (TableError BadLayout) a
/// field list that dBASE III+ cannot hold: bad or repeated names, widths or decimals,
/// more than 128 fields or more than 4000 bytes per record.
[[nodiscard]] std::string make_header(std::span<const FieldDecl> fields, const Date& last_update,
                                      std::string_view table);

/// Writes the last-update date (Y-1900, M, D) and the record count into header bytes 1-7.
void stamp_header(std::string& header, const Date& last_update, std::uint32_t count);

}  // namespace trq::platform
