// The current record: its fields, its deletion mark, appending and going to a record.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "platform/dbf/field.h"
#include "platform/dbf/table_impl.h"
#include "platform/text/cp850.h"
#include "platform/text/number.h"

namespace trq::platform {

namespace {

using namespace literals;

// Fields up to this width are encoded on the stack (ours are at most 254 bytes wide).
constexpr std::size_t kMaxFieldWidth = 256;

// The message gives the field's position counted from one, as an id carries no name: index 4 is
// reported as "#5".
[[noreturn, gnu::cold]] void no_field(const Table::Impl& t, FieldId f) {
    throw TableError(TableFault::NoSuchField, t.name, 0, "#" + std::to_string(f.index + 1), "campo inexistente");
}

inline const FieldDef& field_def(const Table::Impl& t, FieldId f) {
    if (f.index >= t.fields.size()) no_field(t, f);
    return t.fields[f.index];
}

// The phantom has no record number, so the error carries 0 there. Of the callers only get_number
// can arrive on the phantom; the writers have passed require_record first.
[[noreturn]] void wrong_type(const Table::Impl& t, const FieldDef& f, bool numeric_wanted) {
    throw TableError(TableFault::WrongType, t.name, t.on_phantom() ? 0 : t.recno, f.name,
                     numeric_wanted ? std::string("o campo não é numérico"_cp) : std::string("o campo é numérico"_cp));
}

}  // namespace

std::uint32_t Table::record_count() const { return impl_->count; }
std::uint32_t Table::recno() const { return impl_->recno; }
bool Table::eof() const { return impl_->on_phantom(); }
bool Table::bof() const { return impl_->bof; }
bool Table::found() const { return impl_->found; }
// The phantom is ruled out first: visible() reads the record's flag byte, and past the last record
// there is none in `data`.
bool Table::deleted() const { return !impl_->on_phantom() && !impl_->visible(impl_->recno); }

std::string Table::get_text(FieldId id) const { return std::string(view(id)); }

// The view has the field's full width, trailing blanks included, and points into the table's own
// memory: a later put to the field shows through it, and append_blank may move `data` and leave it
// dangling. get_text copies for callers that keep the text.
std::string_view Table::view(FieldId id) const {
    impl_->require_open();
    const FieldDef& f = field_def(*impl_, id);
    if (impl_->on_phantom()) return impl_->blanks(f.width);
    return {impl_->rec(impl_->recno) + f.offset, f.width};
}

double Table::get_number(FieldId id) const {
    impl_->require_open();
    const FieldDef& f = field_def(*impl_, id);
    if (!f.numeric()) wrong_type(*impl_, f, true);
    if (impl_->on_phantom()) return 0.0;
    const std::string_view bytes(impl_->rec(impl_->recno) + f.offset, f.width);
    if (double v = 0.0; decode_number_into(bytes, v)) return v;
    throw TableError(TableFault::NotNumeric, impl_->name, impl_->recno, f.name,
                     std::string("conteúdo \""_cp) + std::string(bytes) + std::string("\" não é um número"_cp));
}

// Text longer than the field is cut and shorter text is padded: in a width of 5, "ABCDEFG" is
// stored as "ABCDE" and "AB" as "AB" with three blanks.
void Table::put_text(FieldId id, std::string_view text) {
    const FieldDef& f = field_def(*impl_, id);
    impl_->require_record(&f);
    if (f.numeric()) wrong_type(*impl_, f, false);
    char* at = impl_->rec(impl_->recno) + f.offset;
    // A write that changes nothing is none: the field holds the text (cut to its width)
    // followed by blanks.
    const std::size_t n = std::min<std::size_t>(text.size(), f.width);
    // An empty text may come with a null pointer, which memcmp must not get; the field then only
    // has to be all blanks.
    const bool same_text = n == 0 || std::memcmp(at, text.data(), n) == 0;
    if (same_text && std::all_of(at + n, at + f.width, [](char c) { return c == ' '; })) return;
    // Must precede the first changed byte: it copies the record as it still is into `before`, from
    // which rollback restores it.
    impl_->will_change();
    if (n > 0) std::memmove(at, text.data(), n);   // the text may be a view of this very record
    // Blanks go in after the move, as the text may lie in this field's own tail. With "  AB " and
    // a view of its "AB", the move gives "ABAB " and the padding "AB   "; padding first would wipe
    // the source.
    std::memset(at + n, ' ', f.width - n);
    impl_->touch(true);
}

// The number is encoded beside the record, so a value that does not fit throws with the record and
// the transaction as they were.
void Table::put_number(FieldId id, double value) {
    const FieldDef& f = field_def(*impl_, id);
    impl_->require_record(&f);
    if (!f.numeric()) wrong_type(*impl_, f, true);
    char small[kMaxFieldWidth];
    std::string large;   // a field wider than our own tables have (another writer's file)
    char* bytes = small;
    if (f.width > kMaxFieldWidth) {
        large.resize(f.width);
        bytes = large.data();
    }
    if (!encode_number_into(value, f.width, f.decimals, bytes)) {
        const std::string shown = std::isfinite(value) ? decimal_text(value, f.decimals) : std::string("inválido"_cp);
        throw TableError(TableFault::NumberTooWide, impl_->name, impl_->recno, f.name,
                         "valor " + shown + std::string(" não cabe em "_cp) + std::to_string(f.width) +
                             std::string(" posições com "_cp) + std::to_string(f.decimals) + " decimais");
    }
    char* at = impl_->rec(impl_->recno) + f.offset;
    // Bytes are compared, not values: a number that encodes just as the field already stands
    // leaves no image in `before` and keeps remembered seeks valid.
    if (std::memcmp(at, bytes, f.width) == 0) return;
    impl_->will_change();
    std::memcpy(at, bytes, f.width);
    impl_->touch(true);
}

// All or nothing: the result is the index of the first value that does not fit its field, with
// nothing written, or nullopt on success. Other errors, such as a text field among the ids, throw
// before anything is encoded.
std::optional<std::size_t> Table::put_numbers(std::span<const FieldId> ids, std::span<const double> values) {
    Impl& t = *impl_;
    if (ids.size() != values.size()) throw std::invalid_argument("put_numbers: campos e valores em número diferente");
    // Without ids `from` would stay at record_length and `to` at 0, and the length to - from would
    // wrap around.
    if (ids.empty()) return std::nullopt;
    // The stretch of the record the fields cover, copied, takes every value in its place
    // before any is written; one comparison then tells whether the record changes.
    std::size_t from = t.record_length, to = 0;
    // Checks every id and finds the stretch: fields at offset 10, width 8, and offset 30, width 6,
    // give 10 to 36, so 26 bytes are copied and compared.
    for (const FieldId id : ids) {
        const FieldDef& f = field_def(t, id);
        t.require_record(&f);
        if (!f.numeric()) wrong_type(t, f, true);
        from = std::min<std::size_t>(from, f.offset);
        to = std::max<std::size_t>(to, std::size_t{f.offset} + f.width);
    }
    char* const at = t.rec(t.recno);
    t.numbers_encoded.resize(t.record_length);
    char* const encoded = t.numbers_encoded.data();
    // Fields lying between the given ones are in the stretch too; copied first, they compare equal
    // and are written back unchanged.
    std::memcpy(encoded + from, at + from, to - from);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const FieldDef& f = t.fields[ids[i].index];
        // The record is still untouched here, and the half-filled buffer is laid out afresh by the
        // next call. An id given twice keeps its last value.
        if (!encode_number_into(values[i], f.width, f.decimals, encoded + f.offset)) return i;
    }
    if (std::memcmp(at + from, encoded + from, to - from) == 0) return std::nullopt;   // a write that changes nothing
    t.will_change();
    std::memcpy(at + from, encoded + from, to - from);
    t.touch(true);
    return std::nullopt;
}

void Table::mark_deleted() {
    impl_->require_record(nullptr);
    if (impl_->rec(impl_->recno)[0] == kDeletedFlag) return;
    impl_->will_change();
    impl_->rec(impl_->recno)[0] = kDeletedFlag;
    // No keys to retake: orders go on listing deleted records, and navigation skips them. The new
    // `edits` number still voids the remembered answers of seek_number.
    impl_->touch(false);
}

void Table::unmark_deleted() {
    impl_->require_record(nullptr);
    if (impl_->rec(impl_->recno)[0] == kLiveFlag) return;
    impl_->will_change();
    impl_->rec(impl_->recno)[0] = kLiveFlag;
    impl_->touch(false);
}

void Table::go_to(std::uint32_t r) {
    impl_->require_open();
    // Settling works on the current record, so it has to come before recno moves.
    impl_->settle();
    impl_->bof = false;
    impl_->found = false;
    // Any number outside the table means the phantom: with 10 records, 0 and 25 both give 11. A
    // record marked deleted can be reached this way, unlike by navigation.
    impl_->recno = r >= 1 && r <= impl_->count ? r : impl_->count + 1;
}

void Table::append_blank() {
    Impl& t = *impl_;
    t.require_open();
    t.settle();
    // Leaves room for the phantom's number, count + 1, in 32 bits.
    if (t.count >= std::numeric_limits<std::uint32_t>::max() - 1)
        throw TableError(TableFault::BadLayout, t.name, 0, "", "tabela cheia");
    // The explicit blank matters, since this buffer leaves grown bytes unset otherwise. It also
    // fills the flag byte, where a blank marks a live record.
    t.data.resize(t.data.size() + t.record_length, ' ');
    ++t.count;
    // Only room for the new record's key; settle enters the key later, once the fields have been
    // filled.
    for (auto& o : t.orders) o.keys.resize(std::size_t{t.count} * o.def.key_length);
    t.recno = t.count;
    t.pending = true;
    // While `pending`, the record is in no order, so there is no old key to replace.
    t.key_dirty = false;
    t.changed = true;
    ++t.edits;
    t.bof = false;
    t.found = false;
}

}  // namespace trq::platform
