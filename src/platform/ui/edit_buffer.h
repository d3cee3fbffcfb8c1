// The text of one field while it is being edited: positions from the picture, the
// cursor on the editable ones, insert or overwrite typing, and reading the value back.
// Pure state, no console: the form draws display() and places the cursor.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/picture.h"

namespace trq::platform {

class EditBuffer {
public:
    /// A text field holding `value` (cut or padded to the picture, literals in place).
    [[nodiscard]] static EditBuffer text(const TextPicture& picture, std::string_view value);
    /// A numeric field showing `value`; the first character typed before any cursor
    /// movement clears the field, as xBase entry fields do.
    [[nodiscard]] static EditBuffer number(const NumberPicture& picture, double value);

    enum class Typed { Refused, Accepted, Filled };
    /// Types a CP850 byte at the cursor. Filled: it went into the last position (the
    /// cursor stays there). Refused: the position does not take it, or inserting
    /// would push a character out of the field; nothing changed. In a numeric field
    /// '.' and ',' are the decimal key: the integer digits typed so far move to the
    /// right of the integer places and the cursor goes to the first decimal place.
    Typed type(unsigned char ch, bool insert);
    void left();
    void right();
    void home();
    /// After the last character typed (the last position when the field is full).
    void end();
    void backspace();
    void del();
    /// Back to the text the field had when the buffer was made.
    void undo();
    /// Cursor to the first position (numeric fields: the next character clears).
    void to_start();
    /// Numeric fields: shows `value` again with the cursor at the start.
    void reset_number(double value);

    /// What the field shows now, one byte per position.
    [[nodiscard]] std::string display() const;
    /// Offset of the cursor from the field's first column.
    [[nodiscard]] int cursor() const { return edit_.empty() ? 0 : edit_[static_cast<std::size_t>(cur_)]; }
    [[nodiscard]] int width() const { return static_cast<int>(buf_.size()); }
    [[nodiscard]] bool numeric() const { return numeric_; }
    [[nodiscard]] bool changed() const { return buf_ != original_; }
    /// The text value of a text field: every position, literals included.
    [[nodiscard]] const std::string& text() const { return buf_; }
    /// The number of a numeric field; nothing when the places do not read as one
    /// (a sign after a digit, a lone sign).
    [[nodiscard]] std::optional<double> number() const;

private:
    EditBuffer() = default;
    void index_positions();
    [[nodiscard]] std::optional<unsigned char> accept(unsigned char ch) const;
    [[nodiscard]] bool sign_allowed_here() const;
    [[nodiscard]] std::pair<int, int> segment() const;   // [first, last] edit indices around the cursor
    void clear_places();
    void delete_at(int index);
    void decimal_key();
    void lay_out_number(double value);
    [[nodiscard]] std::string places(Slot kind) const;

    std::vector<Slot> slots_;
    std::vector<int> edit_;        // positions of the editable slots, left to right
    std::string tmpl_;
    std::string buf_;
    std::string original_;
    int cur_ = 0;                  // index into edit_
    bool upper_ = false;
    bool numeric_ = false;
    bool negative_ = false;
    int decimals_ = 0;
    char separator_ = ',';
    char point_ = '.';
    bool clear_pending_ = false;
};

}  // namespace trq::platform
