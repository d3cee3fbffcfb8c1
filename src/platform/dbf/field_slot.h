// A field looked up by its name once per table opened, for code that reads or writes the
// same fields record after record (index keys, recalculations): after the first look-up
// on a table, an answer is a comparison of the table's layout_id(), without hashing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/dbf/table.h"

namespace trq::platform {

/// The name must outlive the slot (a literal, a constant of the table layouts).
/// Invariant: `id_` is what `name_` found on the table whose layout_id() is `layout_`;
/// 0 is no table's, so a new slot looks the field up on first use.
class FieldSlot {
public:
    constexpr FieldSlot() = default;
    constexpr FieldSlot(std::string_view name) : name_(name) {}   // NOLINT: slots are listed by name

    [[nodiscard]] constexpr std::string_view name() const { return name_; }

    /// The field on `t`; TableError NoSuchField, as Table::field, when `t` has none.
    [[nodiscard]] FieldId field(const Table& t) {
        if (layout_ != t.layout_id()) [[unlikely]]
            look_up(t);
        if (!id_) [[unlikely]]
            (void)t.field(name_);   // throws the table's own error
        return *id_;
    }

    /// The field on `t`, nothing when `t` has no field of that name.
    [[nodiscard]] const std::optional<FieldId>& find(const Table& t) {
        if (layout_ != t.layout_id()) [[unlikely]]
            look_up(t);
        return id_;
    }

private:
    void look_up(const Table& t) {
        id_ = t.find_field(name_);
        layout_ = t.layout_id();
    }

    std::string_view name_;
    std::uint64_t layout_ = 0;
    std::optional<FieldId> id_;
};

}  // namespace trq::platform
