/*
 * Holds one field's bytes in buf_, parallel to the slot kinds in slots_, while the cursor moves
 * over edit_, the list of editable positions. The factories lay the value out, keep it as
 * original_ for undo and change detection, and then index the positions. A typed byte is checked
 * against the slot under the cursor before it is stored, and insertion and deletion shift bytes
 * only within the cursor's segment. A pending clear, armed in numeric fields at the start
 * position, lets the first accepted key replace the whole value. Reading a number back gathers the
 * digit places again and parses them.
 */
#include "platform/ui/edit_buffer.h"

#include <algorithm>

#include "platform/text/number.h"
#include "platform/ui/letters.h"

namespace trq::platform {

namespace {

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

EditBuffer EditBuffer::text(const TextPicture& picture, std::string_view value) {
    EditBuffer b;
    b.slots_ = picture.slots();
    b.tmpl_ = picture.tmpl;
    b.upper_ = picture.upper;
    b.buf_ = picture.fit(value);
    b.original_ = b.buf_;
    b.index_positions();
    return b;
}

// The picture's settings must be in place before lay_out_number, which reads slots_, tmpl_ and
// decimals_. original_ is the rounded layout, not the raw value, so changed() tells whether the
// text was edited and not whether rounding altered the number.
EditBuffer EditBuffer::number(const NumberPicture& picture, double value) {
    EditBuffer b;
    b.slots_ = picture.slots();
    b.tmpl_ = picture.tmpl;
    b.numeric_ = true;
    b.negative_ = picture.negative;
    b.decimals_ = picture.decimals();
    b.separator_ = picture.separator_char();
    b.point_ = picture.point_char();
    b.lay_out_number(value);
    b.original_ = b.buf_;
    b.index_positions();
    b.clear_pending_ = true;
    return b;
}

void EditBuffer::index_positions() {
    edit_.clear();
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (is_editable(slots_[i])) edit_.push_back(static_cast<int>(i));
    cur_ = 0;
}

// The value right-aligned in the integer places (the sign in the place before the
// first digit) and its rounded decimals; asterisks when it does not fit.
void EditBuffer::lay_out_number(double value) {
    buf_ = tmpl_;
    std::string t = decimal_text(value, decimals_);
    bool minus = !t.empty() && t[0] == '-';
    if (minus) t.erase(0, 1);
    auto dot = t.find('.');
    // The sign is part of ints and so needs an integer place of its own: -12.5 with four integer
    // and two decimal places becomes " -12" and "50", but -1234 has five characters and turns to
    // asterisks.
    std::string ints = minus ? "-" + t.substr(0, dot) : t.substr(0, dot);
    std::string fracs = dot == std::string::npos ? "" : t.substr(dot + 1);
    int int_places = static_cast<int>(std::count(slots_.begin(), slots_.end(), Slot::IntDigit));
    if (int_places == 0 && ints == "0") ints.clear();   // ".99" shows 0.5 as ".50"
    bool fits = static_cast<int>(ints.size()) <= int_places;
    int ii = static_cast<int>(ints.size()) - 1;
    std::size_t fi = 0;
    // Filling runs from the right so that the last digit lands in the last integer place and the
    // blanks are left in front. Separators stay blank in buf_; display() decides which of them to
    // show.
    for (int i = static_cast<int>(slots_.size()) - 1; i >= 0; --i) {
        auto u = static_cast<std::size_t>(i);
        if (slots_[u] == Slot::IntDigit) buf_[u] = !fits ? '*' : ii >= 0 ? ints[static_cast<std::size_t>(ii--)] : ' ';
        else if (slots_[u] == Slot::Separator) buf_[u] = ' ';
    }
    // fracs holds exactly decimals_ digits, so slots_ must not have more FracDigit places than
    // that.
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i] == Slot::FracDigit) buf_[i] = fits ? fracs[fi++] : '*';
}

std::string EditBuffer::places(Slot kind) const {
    std::string s;
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i] == kind) s += buf_[i];
    return s;
}

// Judges a byte for the slot under the cursor and returns it as it will be stored, possibly in
// upper case. edit_ must not be empty. Control bytes and DEL are refused even by Slot::Any.
std::optional<unsigned char> EditBuffer::accept(unsigned char ch) const {
    if (ch < 0x20 || ch == 0x7F) return std::nullopt;
    Slot s = slots_[static_cast<std::size_t>(edit_[static_cast<std::size_t>(cur_)])];
    bool ok = false;
    switch (s) {
        case Slot::Digit: ok = is_digit(ch); break;
        case Slot::DigitSign: ok = is_digit(ch) || ch == ' ' || ch == '+' || ch == '-'; break;
        case Slot::Letter: ok = is_cp850_letter(ch); break;
        case Slot::Alnum: ok = is_cp850_letter(ch) || is_digit(ch); break;
        case Slot::Any: ok = true; break;
        case Slot::Upper: ok = true; ch = cp850_upper(ch); break;
        case Slot::IntDigit: ok = is_digit(ch) || (ch == '-' && sign_allowed_here()); break;
        case Slot::FracDigit: ok = is_digit(ch); break;
        default: break;
    }
    if (!ok) return std::nullopt;
    return upper_ ? cp850_upper(ch) : ch;
}

// A minus goes only where no digit stands before it and no other minus is present.
bool EditBuffer::sign_allowed_here() const {
    if (!negative_) return false;
    int pos = edit_[static_cast<std::size_t>(cur_)];
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i] != Slot::IntDigit) continue;
        // The cursor's own place does not count, since overwriting replaces what it holds; a digit
        // to its right does no harm, because the minus will stand before it.
        if (static_cast<int>(i) == pos) continue;
        if (buf_[i] == '-') return false;
        if (static_cast<int>(i) < pos && is_digit(static_cast<unsigned char>(buf_[i]))) return false;
    }
    return true;
}

// Limits how far an insertion or deletion shifts. A text field is one segment, so bytes move
// across literals; in a numeric field the segment is the run of the same slot kind, which keeps
// integer digits out of the decimals. Neighbours are taken from edit_, so a position that is not
// editable does not end the run.
std::pair<int, int> EditBuffer::segment() const {
    int n = static_cast<int>(edit_.size());
    if (!numeric_) return {0, n - 1};
    auto kind = [&](int k) { return slots_[static_cast<std::size_t>(edit_[static_cast<std::size_t>(k)])]; };
    Slot here = kind(cur_);
    int first = cur_, last = cur_;
    while (first > 0 && kind(first - 1) == here) --first;
    while (last < n - 1 && kind(last + 1) == here) ++last;
    return {first, last};
}

void EditBuffer::clear_places() {
    for (int p : edit_) buf_[static_cast<std::size_t>(p)] = ' ';
}

EditBuffer::Typed EditBuffer::type(unsigned char ch, bool insert) {
    if (edit_.empty()) return Typed::Refused;
    // The decimal key comes before the pending clear because decimal_key does its own clearing;
    // accept() would refuse both characters in a digit place.
    if (numeric_ && (ch == '.' || ch == ',')) {
        decimal_key();
        return Typed::Accepted;
    }
    if (clear_pending_) {
        // The first character typed clears the field, but only when the cleared
        // field takes it (a sign is judged against the cleared places).
        EditBuffer cleared = *this;
        cleared.clear_places();
        if (!cleared.accept(ch)) return Typed::Refused;
        clear_places();
        clear_pending_ = false;
    }
    auto c = accept(ch);
    if (!c) return Typed::Refused;
    if (insert) {
        const int last = segment().second;
        // Inserting needs a blank at the end of the segment. Just after a pending clear that place
        // is blank, so this refusal cannot follow a clear.
        if (buf_[static_cast<std::size_t>(edit_[static_cast<std::size_t>(last)])] != ' ') return Typed::Refused;
        // Shifting starts at the right end, otherwise the same byte would be copied along: typing
        // X at the start of "AB  " gives "XAB ".
        for (int k = last; k > cur_; --k)
            buf_[static_cast<std::size_t>(edit_[static_cast<std::size_t>(k)])] = buf_[static_cast<std::size_t>(edit_[static_cast<std::size_t>(k - 1)])];
    }
    buf_[static_cast<std::size_t>(edit_[static_cast<std::size_t>(cur_)])] = static_cast<char>(*c);
    if (cur_ == static_cast<int>(edit_.size()) - 1) return Typed::Filled;
    ++cur_;
    return Typed::Accepted;
}

// With five integer places, "12   " becomes "   12" and the cursor goes to the first decimal.
// Pressed first in a fresh field, the key blanks the old value, so ".5" reads as 0.5. Blanks
// between digits close up.
void EditBuffer::decimal_key() {
    if (clear_pending_) clear_places();
    clear_pending_ = false;
    std::string typed;
    for (char c : places(Slot::IntDigit))
        if (c != ' ') typed += c;
    int ti = static_cast<int>(typed.size()) - 1;
    for (int i = static_cast<int>(slots_.size()) - 1; i >= 0; --i) {
        auto u = static_cast<std::size_t>(i);
        if (slots_[u] == Slot::IntDigit) buf_[u] = ti >= 0 ? typed[static_cast<std::size_t>(ti--)] : ' ';
    }
    int k = 0, n = static_cast<int>(edit_.size());
    while (k < n && slots_[static_cast<std::size_t>(edit_[static_cast<std::size_t>(k)])] != Slot::FracDigit) ++k;
    if (k < n) cur_ = k;
    else if (n > 0) cur_ = n - 1;
}

// Moving the cursor cancels the pending clear, so the next key edits the value instead of
// replacing it; the other movement and deletion keys do the same.
void EditBuffer::left() {
    clear_pending_ = false;
    if (cur_ > 0) --cur_;
}

void EditBuffer::right() {
    clear_pending_ = false;
    if (cur_ < static_cast<int>(edit_.size()) - 1) ++cur_;
}

void EditBuffer::home() {
    clear_pending_ = false;
    cur_ = 0;
}

void EditBuffer::end() {
    clear_pending_ = false;
    int last = -1;
    for (int k = 0; k < static_cast<int>(edit_.size()); ++k)
        if (buf_[static_cast<std::size_t>(edit_[static_cast<std::size_t>(k)])] != ' ') last = k;
    // A blank field gives last = -1 and so position 0; the max keeps the index at 0 when nothing
    // is editable.
    cur_ = std::min(last + 1, std::max(static_cast<int>(edit_.size()) - 1, 0));
}

void EditBuffer::delete_at(int index) {
    int keep = cur_;
    // segment() works from cur_, so the cursor is moved to index for the call and put back
    // afterwards.
    cur_ = index;
    const int last = segment().second;
    for (int k = index; k < last; ++k)
        buf_[static_cast<std::size_t>(edit_[static_cast<std::size_t>(k)])] = buf_[static_cast<std::size_t>(edit_[static_cast<std::size_t>(k + 1)])];
    buf_[static_cast<std::size_t>(edit_[static_cast<std::size_t>(last)])] = ' ';
    cur_ = keep;
}

void EditBuffer::backspace() {
    clear_pending_ = false;
    if (cur_ == 0) return;
    // On the first decimal place this steps into the integer segment, so the decimals stay put: "
    // 12" and "50" become "  1 " and "50", which reads as 1.50.
    --cur_;
    delete_at(cur_);
}

void EditBuffer::del() {
    clear_pending_ = false;
    if (!edit_.empty()) delete_at(cur_);
}

void EditBuffer::undo() {
    buf_ = original_;
    to_start();
}

void EditBuffer::to_start() {
    cur_ = 0;
    clear_pending_ = numeric_;
}

// original_ is left alone, so undo() still returns to the first layout and changed() still
// compares with it.
void EditBuffer::reset_number(double value) {
    if (!numeric_) return;
    lay_out_number(value);
    to_start();
}

std::string EditBuffer::display() const {
    std::string out = buf_;
    if (!numeric_) return out;
    // A thousands separator shows only between integer digits.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i] == Slot::Point) out[i] = point_;
        if (slots_[i] != Slot::Separator) continue;
        bool left_digit = false, right_digit = false;
        // Each separator looks at the integer places on both sides: 1234 in "9,999,999" blanks the
        // first separator and shows the second.
        for (std::size_t k = 0; k < slots_.size(); ++k) {
            if (slots_[k] != Slot::IntDigit || !is_digit(static_cast<unsigned char>(buf_[k]))) continue;
            (k < i ? left_digit : right_digit) = true;
        }
        out[i] = left_digit && right_digit ? separator_ : ' ';
    }
    return out;
}

// Blanks are dropped wherever they stand, so "12" with "5 " reads as 12.5 and a field with no
// digits or sign as 0. The asterisks of a value that did not fit give nothing.
std::optional<double> EditBuffer::number() const {
    if (!numeric_) return std::nullopt;
    std::string ints, fracs;
    for (char c : places(Slot::IntDigit))
        if (c != ' ') ints += c;
    for (char c : places(Slot::FracDigit))
        if (c != ' ') fracs += c;
    if (ints.empty() && fracs.empty()) return 0.0;
    bool minus = !ints.empty() && ints[0] == '-';
    std::string digits = minus ? ints.substr(1) : ints;
    auto only_digits = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return is_digit(static_cast<unsigned char>(c)); });
    };
    if (!only_digits(digits) || !only_digits(fracs)) return std::nullopt;
    if (digits.empty() && fracs.empty()) return std::nullopt;   // a lone sign
    if (minus && !negative_) return std::nullopt;
    // A missing integer part becomes "0", so "-" with "5" is parsed as "-0.5". The text uses '.'
    // whatever point_ displays, to suit the parser's mode.
    std::string text = (minus ? "-" : "") + (digits.empty() ? std::string("0") : digits);
    if (!fracs.empty()) text += "." + fracs;
    return parse_number(text, false);
}

}  // namespace trq::platform
