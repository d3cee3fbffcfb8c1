#include "platform/console/input_decoder.h"

#include <array>
#include <vector>

#include "platform/console/screen.h"
#include "platform/text/cp850.h"

namespace trq::platform {

namespace {

constexpr unsigned char kEsc = 0x1B;
// A sequence longer than this without its final byte is noise and is dropped.
constexpr std::size_t kMaxSequence = 32;

// Modifier bits of the xterm "1;m" parameter, m - 1: 1 Shift, 2 Alt, 4 Ctrl, 8 Meta.
constexpr int kShift = 1;

bool is_function_key(Key k) { return k >= Key::F1 && k <= Key::F10; }

// A key with its modifiers: the program knows Shift+F2..F4 only, so other modified
// function keys are not delivered (they are different keys, not F1..F10); modifiers
// on the other keys are ignored (Ctrl+Up moves as Up does).
std::optional<Event> with_modifiers(Key k, int mods) {
    if (!is_function_key(k) || mods == 0) return Event::of(k);
    if (mods != kShift) return std::nullopt;
    switch (k) {
    case Key::F2: return Event::of(Key::ShiftF2);
    case Key::F3: return Event::of(Key::ShiftF3);
    case Key::F4: return Event::of(Key::ShiftF4);
    default: return std::nullopt;
    }
}

// The "CSI n ~" keys of the VT220 family. 24-26 are Shift+F2..F4 on the Linux console
// and rxvt (xterm sends them for F12-F14, which the program does not use).
std::optional<Event> tilde_key(int n, int mods) {
    static constexpr std::array<Key, 22> keys = {
        Key::None, Key::Home, Key::Ins, Key::Del, Key::End, Key::PgUp, Key::PgDn, Key::Home, Key::End,
        Key::None, Key::None, Key::F1,  Key::F2,  Key::F3,  Key::F4,   Key::F5,   Key::None, Key::F6,
        Key::F7,   Key::F8,   Key::F9,  Key::F10};
    if (n >= 24 && n <= 26 && mods == 0) return Event::of(n == 24 ? Key::ShiftF2 : n == 25 ? Key::ShiftF3 : Key::ShiftF4);
    if (n < 0 || n >= static_cast<int>(keys.size()) || keys[static_cast<std::size_t>(n)] == Key::None) return std::nullopt;
    return with_modifiers(keys[static_cast<std::size_t>(n)], mods);
}

// Keys named by the final letter of "CSI [1;m] x" and "SS3 [m] x".
Key letter_key(unsigned char f) {
    switch (f) {
    case 'A': return Key::Up;
    case 'B': return Key::Down;
    case 'C': return Key::Right;
    case 'D': return Key::Left;
    case 'H': return Key::Home;
    case 'F': return Key::End;
    case 'Z': return Key::ShiftTab;
    case 'P': return Key::F1;
    case 'Q': return Key::F2;
    case 'R': return Key::F3;
    case 'S': return Key::F4;
    default: return Key::None;
    }
}

// Numeric keypad in application mode (SS3 j..y, X, M): the characters it shows.
std::optional<Event> keypad_key(unsigned char f) {
    if (f == 'M') return Event::of(Key::Enter);
    if (f == 'X') return Event::character('=');
    if (f >= 'p' && f <= 'y') return Event::character(static_cast<unsigned char>('0' + (f - 'p')));
    static constexpr std::string_view marks = "*+,-./";   // j k l m n o
    if (f >= 'j' && f <= 'o') return Event::character(static_cast<unsigned char>(marks[f - 'j']));
    return std::nullopt;
}

// Decimal parameters "a;b;c"; an empty one is -1. Nothing when malformed.
std::optional<std::vector<int>> parameters(std::string_view s) {
    std::vector<int> out;
    int value = -1;
    for (char c : s) {
        if (c == ';') {
            out.push_back(value);
            value = -1;
        } else if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value) * 10 + (c - '0');
            if (value > 100000) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    out.push_back(value);
    return out;
}

int modifier_bits(const std::vector<int>& p, std::size_t index) {
    if (p.size() <= index || p[index] < 1) return 0;
    return p[index] - 1;
}

}  // namespace

void InputDecoder::feed(std::string_view bytes, TimePoint now) {
    buf_.append(bytes);
    last_feed_ = now;
    while (!buf_.empty())
        if (decode_one(now) == Step::NeedMore) break;
}

std::optional<InputDecoder::TimePoint> InputDecoder::deadline() const {
    if (buf_.empty()) return std::nullopt;
    return last_feed_ + kEscDelay;
}

void InputDecoder::expire(TimePoint now) {
    auto d = deadline();
    if (!d || now < *d) return;
    if (buf_.size() == 1 && static_cast<unsigned char>(buf_[0]) == kEsc) events_.push_back(Event::of(Key::Esc));
    buf_.clear();
}

std::optional<Event> InputDecoder::next() {
    if (events_.empty()) return std::nullopt;
    Event e = events_.front();
    events_.pop_front();
    return e;
}

void InputDecoder::drop_overlong() {
    buf_.clear();
    skipping_ = true;
}

InputDecoder::Step InputDecoder::decode_one(TimePoint now) {
    auto b = static_cast<unsigned char>(buf_[0]);
    if (skipping_) {   // the rest of an overlong sequence, up to its final byte
        if (b >= 0x20 && b <= 0x7E) {
            consume(1);
            if (b >= 0x40) skipping_ = false;
            return Step::Done;
        }
        skipping_ = false;
    }
    if (b == kEsc) return decode_escape(now);
    if (b >= 0x80) return decode_utf8();
    decode_control(b);
    consume(1);
    return Step::Done;
}

void InputDecoder::decode_control(unsigned char b) {
    switch (b) {
    case '\r':
    case '\n': events_.push_back(Event::of(Key::Enter)); return;
    case '\t': events_.push_back(Event::of(Key::Tab)); return;
    case 0x08:
    case 0x7F: events_.push_back(Event::of(Key::Backspace)); return;
    case 0x15: events_.push_back(Event::of(Key::CtrlU)); return;
    default:
        if (b >= 0x20) events_.push_back(Event::character(b));   // other control codes mean nothing here
    }
}

InputDecoder::Step InputDecoder::decode_escape(TimePoint now) {
    if (buf_.size() < 2) return Step::NeedMore;
    auto c = static_cast<unsigned char>(buf_[1]);
    if (c == '[') return decode_csi(now);
    if (c == 'O') return decode_ss3();
    // Esc followed by anything else (another Esc, or Alt+key): the Esc key, and the rest
    // is decoded on its own, so nothing typed is lost.
    events_.push_back(Event::of(Key::Esc));
    consume(1);
    return Step::Done;
}

InputDecoder::Step InputDecoder::decode_ss3() {
    std::size_t i = 2;
    while (i < buf_.size() && ((buf_[i] >= '0' && buf_[i] <= '9') || buf_[i] == ';')) ++i;
    if (i == buf_.size()) {
        if (buf_.size() > kMaxSequence) drop_overlong();
        return Step::NeedMore;
    }
    auto f = static_cast<unsigned char>(buf_[i]);
    auto params = parameters(std::string_view(buf_).substr(2, i - 2));
    consume(i + 1);
    int mods = params ? modifier_bits(*params, params->size() - 1) : 0;
    Key k = letter_key(f);
    std::optional<Event> e = k != Key::None ? with_modifiers(k, mods) : keypad_key(f);
    if (e) events_.push_back(*e);
    return Step::Done;
}

InputDecoder::Step InputDecoder::decode_csi(TimePoint now) {
    if (buf_.size() < 3) return Step::NeedMore;
    auto third = static_cast<unsigned char>(buf_[2]);
    if (third == '[') {   // Linux console F1-F5: ESC [ [ A..E
        if (buf_.size() < 4) return Step::NeedMore;
        auto f = static_cast<unsigned char>(buf_[3]);
        consume(4);
        if (f >= 'A' && f <= 'E') events_.push_back(Event::of(static_cast<Key>(static_cast<int>(Key::F1) + (f - 'A'))));
        return Step::Done;
    }
    if (third == 'M') {   // X10 mouse: ESC [ M b x y, each byte 32 + value
        if (buf_.size() < 6) return Step::NeedMore;
        int b = static_cast<unsigned char>(buf_[3]) - 32, x = static_cast<unsigned char>(buf_[4]) - 32,
            y = static_cast<unsigned char>(buf_[5]) - 32;
        consume(6);
        mouse(b, x, y, (b & 3) == 3 && (b & 64) == 0, now);
        return Step::Done;
    }
    std::size_t i = 2;
    while (i < buf_.size() && buf_[i] >= 0x30 && buf_[i] <= 0x3F) ++i;
    std::size_t params_end = i;
    // rxvt ends its shifted keys with '$', which is otherwise an intermediate byte.
    bool rxvt_shift = i < buf_.size() && buf_[i] == '$';
    while (!rxvt_shift && i < buf_.size() && buf_[i] >= 0x20 && buf_[i] <= 0x2F) ++i;
    if (i == buf_.size()) {
        if (buf_.size() > kMaxSequence) drop_overlong();
        return Step::NeedMore;
    }
    auto f = static_cast<unsigned char>(buf_[i]);
    bool final_byte = rxvt_shift || (f >= 0x40 && f <= 0x7E);
    std::string body = buf_.substr(2, params_end - 2);
    bool plain = params_end == i;   // no intermediate bytes
    consume(final_byte ? i + 1 : i);   // a stray byte inside is decoded on its own
    if (plain && final_byte) csi_key(body, f, now);
    return Step::Done;
}

void InputDecoder::csi_key(std::string_view body, unsigned char f, TimePoint now) {
    if (!body.empty() && body[0] == '<') {   // SGR mouse: ESC [ < b ; x ; y M (press) or m (release)
        auto p = parameters(body.substr(1));
        if (p && p->size() == 3 && (f == 'M' || f == 'm')) mouse((*p)[0], (*p)[1], (*p)[2], f == 'm', now);
        return;
    }
    auto p = parameters(body);
    if (!p) return;
    std::optional<Event> e;
    if (f == '~') e = tilde_key((*p)[0], modifier_bits(*p, 1));
    else if (f == '$') e = tilde_key((*p)[0], kShift);            // rxvt: Shift
    else if (f == '^' || f == '@') e = tilde_key((*p)[0], 4);     // rxvt: Ctrl, Ctrl+Shift
    else if (Key k = letter_key(f); k != Key::None) e = with_modifiers(k, modifier_bits(*p, 1));
    if (e) events_.push_back(*e);
}

InputDecoder::Step InputDecoder::decode_utf8() {
    auto lead = static_cast<unsigned char>(buf_[0]);
    std::size_t n = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0) {   // a stray continuation byte or an invalid lead
        consume(1);
        return Step::Done;
    }
    char32_t cp = lead & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if (k >= buf_.size()) return Step::NeedMore;
        auto c = static_cast<unsigned char>(buf_[k]);
        if ((c & 0xC0) != 0x80) {   // broken sequence: drop the lead, decode the rest
            consume(1);
            return Step::Done;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    consume(n);
    static constexpr std::array<char32_t, 5> smallest = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Step::Done;
    if (auto b = unicode_to_cp850(cp); b && *b >= 0x20 && *b != 0x7F) events_.push_back(Event::character(*b));
    return Step::Done;
}

void InputDecoder::mouse(int button, int col1, int row1, bool release, TimePoint now) {
    int row = row1 - 1, col = col1 - 1;
    constexpr int kModifierBits = 4 | 8 | 16;   // Shift, Meta, Ctrl held during the press
    bool left_press = !release && (button & ~kModifierBits) == 0;
    if (!left_press || !Screen::inside(row, col)) {
        events_.push_back(Event{Key::MouseOther, 0, row, col});
        return;
    }
    bool same_place = press_time_ && press_row_ == row && press_col_ == col;
    if (same_place && !press_was_double_ && now - *press_time_ <= kDoubleClick) {
        events_.push_back(Event::double_click(row, col));
        press_was_double_ = true;
    } else {
        events_.push_back(Event::click(row, col));
        press_was_double_ = false;
    }
    press_time_ = now;
    press_row_ = row;
    press_col_ = col;
}

}  // namespace trq::platform
