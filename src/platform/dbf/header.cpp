/*
 * Converts between the bytes of a DBF header and a `Layout`, in both directions. Reading goes from
 * the fixed 32-byte prefix to the descriptors and then to the file size; the size arithmetic comes
 * last because it divides by a record length that the descriptor walk has proved. Writing
 * validates the declarations, lays the same fields into a zero-filled string, and stamps date and
 * count into it. Both directions share the duplicate-name check and report refusals as a
 * `TableError` through one helper, the fault telling a bad file from a bad declaration.
 */
#include "platform/dbf/header.h"

#include <algorithm>

#include "platform/dbf/error.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"

namespace trq::platform {

namespace {

using namespace literals;

constexpr std::size_t kPrefix = 32;       // file header before the descriptors
constexpr std::size_t kDescriptor = 32;
constexpr std::size_t kMaxFields = 128;   // dBASE III+ limits
constexpr std::size_t kMaxRecord = 4000;
constexpr int kMaxText = 254;
constexpr int kMaxNumber = 19;

std::uint8_t byte_at(std::span<const std::byte> b, std::size_t i) { return std::to_integer<std::uint8_t>(b[i]); }
// Assembled byte by byte, low byte first, so neither the host's byte order nor the alignment
// matters. The caller guarantees that `i + 1` is inside the span.
std::uint16_t u16_at(std::span<const std::byte> b, std::size_t i) {
    return static_cast<std::uint16_t>(byte_at(b, i) | (byte_at(b, i + 1) << 8));
}
std::uint32_t u32_at(std::span<const std::byte> b, std::size_t i) {
    // The high half is widened before the shift, since a 16-bit value promotes to signed int and
    // could overflow there.
    return static_cast<std::uint32_t>(u16_at(b, i)) | (static_cast<std::uint32_t>(u16_at(b, i + 2)) << 16);
}
// Overwrites in place, so the string must already reach past `i + 1`.
void put_u16(std::string& s, std::size_t i, std::uint16_t v) {
    s[i] = static_cast<char>(v & 0xFF);
    s[i + 1] = static_cast<char>(v >> 8);
}
void put_u32(std::string& s, std::size_t i, std::uint32_t v) {
    put_u16(s, i, static_cast<std::uint16_t>(v & 0xFFFF));
    put_u16(s, i + 2, static_cast<std::uint16_t>(v >> 16));
}

[[noreturn]] void bad(std::string_view table, const std::string& field, std::string_view detail,
                      TableFault fault = TableFault::BadHeader) {
    throw TableError(fault, std::string(table), 0, field, std::string(detail));
}

// One descriptor: the name runs to the first NUL (junk may follow it). Clipper stores the
// width of a C field over 255 in bytes 16-17 together.
FieldDef parse_descriptor(std::span<const std::byte> d, std::string_view table) {
    FieldDef f;
    for (std::size_t i = 0; i < 11 && byte_at(d, i) != 0; ++i) f.name += static_cast<char>(byte_at(d, i));
    // Excludes spaces as well as control bytes, and bytes from 0x80 up fail whether char is signed
    // or not.
    auto printable = [](char c) { return c > ' ' && c < 0x7F; };
    if (f.name.empty() || !std::all_of(f.name.begin(), f.name.end(), printable))
        bad(table, "", "nome de campo inválido no cabeçalho"_cp);
    f.type = static_cast<char>(byte_at(d, 11));
    if (!printable(f.type)) bad(table, f.name, "tipo de campo inválido"_cp);
    if (f.type == 'C') {
        // Width 300 is stored as 0x2C, 0x01. Byte 17 is thus part of the width here, and
        // `decimals` stays 0.
        f.width = u16_at(d, 16);
    } else {
        f.width = byte_at(d, 16);
        f.decimals = byte_at(d, 17);
    }
    // With at least one byte per field, an accepted record is at least 2 bytes long, which keeps
    // the division in `parse_header` away from zero.
    if (f.width == 0) bad(table, f.name, "campo de tamanho zero");
    return f;
}

// Compares each name with those before it, ignoring case, so the later of two equal names is the
// one reported.
void check_unique(const std::vector<FieldDef>& fields, std::string_view table, TableFault fault) {
    for (std::size_t i = 1; i < fields.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (iequals(fields[i].name, fields[j].name)) bad(table, fields[i].name, "campo repetido", fault);
}

std::vector<FieldDef> parse_descriptors(std::span<const std::byte> file, const Layout& l, std::string_view table) {
    std::vector<FieldDef> fields;
    std::size_t at = kPrefix;
    // Byte 0 of a record is the deletion flag. Widths 10 and 8 give offsets 1 and 11 and end at
    // 19, which must be the stated record length.
    std::uint32_t offset = 1;
    while (true) {
        // Must precede the read below: `parse_header` has checked that the header length lies
        // within `file`, so staying under it also keeps the read in bounds.
        if (at >= l.header_length) bad(table, "", "cabeçalho sem o terminador 0x0D"_cp);
        if (byte_at(file, at) == static_cast<std::uint8_t>(kHeaderEnd)) break;
        if (at + kDescriptor > l.header_length) bad(table, "", "descritor de campo além do cabeçalho"_cp);
        FieldDef f = parse_descriptor(file.subspan(at, kDescriptor), table);
        f.offset = offset;
        offset += f.width;
        if (offset > l.record_length) bad(table, f.name, "campo ultrapassa o fim do registro");
        fields.push_back(std::move(f));
        at += kDescriptor;
    }
    if (fields.empty()) bad(table, "", "tabela sem campos");
    if (offset != l.record_length) bad(table, "", "tamanho do registro difere da soma dos campos");
    check_unique(fields, table, TableFault::BadHeader);
    return fields;
}

FieldDef checked_field(const FieldDecl& s, std::string_view table) {
    FieldDef f;
    f.name = upper(s.name);
    auto name_char = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; };
    // Ten characters at most leave a NUL in the 11-byte name slot, where the parser stops.
    if (f.name.empty() || f.name.size() > 10 || !(f.name[0] >= 'A' && f.name[0] <= 'Z') ||
        !std::all_of(f.name.begin(), f.name.end(), name_char))
        bad(table, s.name, "nome de campo inválido (até 10 letras, dígitos ou _)"_cp, TableFault::BadLayout);
    f.type = s.type;
    if (s.type == 'C') {
        if (s.width < 1 || s.width > kMaxText || s.decimals != 0)
            bad(table, f.name, "campo texto deve ter de 1 a 254 posições, sem decimais"_cp, TableFault::BadLayout);
    } else if (s.type == 'N') {
        // Decimals need room for the point and one digit before it: width 5 allows up to 3
        // decimals, while widths 1 and 2 allow none.
        if (s.width < 1 || s.width > kMaxNumber || s.decimals < 0 || (s.decimals > 0 && s.decimals > s.width - 2))
            bad(table, f.name, "campo numérico deve ter de 1 a 19 posições e decimais que caibam"_cp,
                TableFault::BadLayout);
    } else {
        bad(table, f.name, "tipo de campo deve ser C ou N", TableFault::BadLayout);
    }
    // The range checks above make both narrowing casts lossless.
    f.width = static_cast<std::uint16_t>(s.width);
    f.decimals = static_cast<std::uint8_t>(s.decimals);
    return f;
}

}  // namespace

namespace {

// Where the field descriptors end: the first descriptor slot holding 0x0D within the
// bytes at hand, or npos when none does.
std::size_t descriptors_end(std::span<const std::byte> file) {
    // Bounded by the bytes at hand and not by the stated header length, because the result is used
    // to test that length.
    for (std::size_t at = kPrefix; at < file.size(); at += kDescriptor)
        if (byte_at(file, at) == static_cast<std::uint8_t>(kHeaderEnd)) return at;
    return std::string::npos;
}

std::string counts_text(std::uint32_t said, std::uint64_t held) {
    return "conta " + std::to_string(said) + " registros, o arquivo tem " + std::to_string(held);
}

// A header length that disagrees with where the descriptors end (the file itself may be whole).
[[noreturn]] void bad_length(std::string_view table, std::uint16_t said, std::size_t end) {
    // `end` is zero-based, so `end + 1` is also the shortest header length that includes the
    // terminator: two fields put it at offset 96, giving 97.
    bad(table, "", std::string("tamanho do cabeçalho errado: "_cp) + std::to_string(said) +
                       " bytes; os campos acabam no byte " + std::to_string(end + 1));
}

}  // namespace

Layout parse_header(std::span<const std::byte> file, std::uint64_t file_size, std::string_view table) {
    if (file.size() < kPrefix) bad(table, "", "arquivo menor que o cabeçalho"_cp, TableFault::Truncated);
    Layout l;
    l.count = u32_at(file, 4);
    l.header_length = u16_at(file, 8);
    l.record_length = u16_at(file, 10);
    l.pending_append = byte_at(file, kPendingAppend) != 0;
    // The minimum is 65 bytes: prefix, one descriptor and the terminator.
    if (l.header_length < kPrefix + kDescriptor + 1) bad(table, "", "tamanho do cabeçalho inválido"_cp);
    const std::size_t end = descriptors_end(file);
    if (l.header_length > file.size()) {
        if (end == std::string::npos) bad(table, "", "arquivo menor que o cabeçalho"_cp, TableFault::Truncated);
        bad_length(table, l.header_length, end);
    }
    // A terminator at or past the stated length means the length is too short. One well before it
    // is accepted, as extra header bytes.
    if (end != std::string::npos && end >= l.header_length) bad_length(table, l.header_length, end);
    l.fields = parse_descriptors(file, l, table);
    // Rounds down, so a trailing 0x1A or a partial record is not counted.
    const std::uint64_t held = (file_size - l.header_length) / l.record_length;
    const std::uint64_t need = l.header_length + std::uint64_t{l.count} * l.record_length;
    if (need > file_size) {
        // The records fit exactly behind where the descriptors end: the length is what is wrong.
        const std::uint64_t body = std::uint64_t{l.count} * l.record_length;
        // `end` is a real offset here, since `parse_descriptors` has met the terminator. Say it is
        // 96, with 10 records of 20 bytes in a 297-byte file: a stated length of 129 needs 329
        // bytes, but 97 + 200 fits exactly, so the length is blamed. The second start allows for
        // 0x0D 0x00, the extra byte for a final 0x1A.
        for (std::uint64_t start : {std::uint64_t{end} + 1, std::uint64_t{end} + 2})
            if (start != l.header_length && (start + body == file_size || start + body + 1 == file_size))
                bad_length(table, l.header_length, end);
        bad(table, std::string(), std::string("arquivo truncado: o cabeçalho "_cp) + counts_text(l.count, held),
            TableFault::Truncated);
    }
    // One record more than counted is an append stopped before its header was written: it
    // is not part of the table. More than one (unless a longer append was marked as under
    // way) means the count itself is wrong, and writing behind it would lose records.
    if (held > std::uint64_t{l.count} + 1 && !l.pending_append)
        bad(table, "", std::string("cabeçalho danificado: "_cp) + counts_text(l.count, held), TableFault::CountBelowFile);
    return l;
}

std::string make_header(std::span<const FieldDecl> decls, const Date& last_update, std::string_view table) {
    if (decls.empty() || decls.size() > kMaxFields)
        bad(table, "", "uma tabela tem de 1 a 128 campos", TableFault::BadLayout);
    std::vector<FieldDef> fields;
    std::size_t record = 1;
    for (const auto& s : decls) {
        fields.push_back(checked_field(s, table));
        record += fields.back().width;
    }
    check_unique(fields, table, TableFault::BadLayout);
    // Together with the field limit (at most 4129 header bytes), this keeps both lengths within
    // their 16-bit slots.
    if (record > kMaxRecord) bad(table, "", "registro maior que 4000 bytes", TableFault::BadLayout);
    const std::size_t header_length = kPrefix + kDescriptor * fields.size() + 1;
    // The zero fill supplies the NUL padding of names, a clear pending-append flag, and a blank
    // date when none is given.
    std::string h(header_length, '\0');
    h[0] = static_cast<char>(kDbfVersion);
    put_u16(h, 8, static_cast<std::uint16_t>(header_length));
    put_u16(h, 10, static_cast<std::uint16_t>(record));
    h[29] = static_cast<char>(kLanguageCp850);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t at = kPrefix + kDescriptor * i;
        std::copy(fields[i].name.begin(), fields[i].name.end(), h.begin() + static_cast<std::ptrdiff_t>(at));
        h[at + 11] = fields[i].type;
        // Text widths stop at 254, so one byte is enough; byte 17 is then 0 for text, and the
        // parser's 16-bit read returns the same width.
        h[at + 16] = static_cast<char>(fields[i].width);
        h[at + 17] = static_cast<char>(fields[i].decimals);
    }
    h[header_length - 1] = kHeaderEnd;
    stamp_header(h, last_update, 0);
    return h;
}

// Touches bytes 1 to 7 alone, so the pending-append flag keeps its value. The header must already
// hold at least 8 bytes.
void stamp_header(std::string& header, const Date& last_update, std::uint32_t count) {
    if (!last_update.empty()) {
        // The year is one byte counted from 1900: 2024 becomes 124, and years outside 1900 to 2155
        // are clamped. An empty date leaves the stored one as it was.
        header[1] = static_cast<char>(std::clamp(last_update.year() - 1900, 0, 255));
        header[2] = static_cast<char>(last_update.month());
        header[3] = static_cast<char>(last_update.day());
    }
    put_u32(header, 4, count);
}

}  // namespace trq::platform
