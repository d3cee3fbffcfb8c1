#include "platform/console/memory_backend.h"

#include <string>

#include "platform/text/cp850.h"

namespace trq::platform {

namespace {
// Waiting this long in virtual time with nothing scripted means the program is stuck.
constexpr std::chrono::milliseconds kIdleLimit = std::chrono::hours(2);
}  // namespace

void MemoryBackend::script(std::initializer_list<Step> steps) {
    for (const auto& s : steps) steps_.push_back(s);
}

void MemoryBackend::type(std::string_view utf8) {
    for (char c : cp850(utf8)) steps_.push_back(Event::character(static_cast<unsigned char>(c)));
}

namespace {

// A lead byte of a two-byte UTF-8 Latin-1 letter followed by a continuation byte: in
// CP850 a box-drawing corner before an accented letter, which no screen of ours draws.
bool looks_like_utf8(unsigned char lead, unsigned char next) {
    return (lead == 0xC3 && next >= 0x80 && next <= 0xBF) || (lead == 0xC2 && next >= 0xA0 && next <= 0xBF);
}

}  // namespace

void MemoryBackend::present(const Screen& screen, int, int, CursorShape) {
    presented_ = screen;
    ++presents_;
    for (int r = 0; r < kRows && !utf8_slip_; ++r)
        for (int c = 0; c + 1 < kCols; ++c)
            if (looks_like_utf8(screen.at(r, c).ch, screen.at(r, c + 1).ch)) {
                utf8_slip_ = "row " + std::to_string(r) + ": " + row_text(screen, r);
                break;
            }
}

std::optional<Event> MemoryBackend::poll(std::optional<std::chrono::milliseconds> timeout) {
    for (;;) {
        if (steps_.empty()) {
            if (!timeout) throw ScriptExhausted();
            idle_ += *timeout;
            if (idle_ > kIdleLimit) throw ScriptExhausted();
            clock_.advance(*timeout);
            return std::nullopt;
        }
        idle_ = std::chrono::milliseconds(0);
        if (auto* p = std::get_if<Pause>(&steps_.front())) {
            if (timeout && *timeout < p->length) {
                clock_.advance(*timeout);
                p->length -= *timeout;
                return std::nullopt;
            }
            clock_.advance(p->length);
            if (timeout) *timeout -= p->length;
            steps_.pop_front();
            continue;
        }
        Event e = std::get<Event>(steps_.front());
        steps_.pop_front();
        return e;
    }
}

std::string row_text(const Screen& screen, int row) { return cp850_to_utf8_glyphs(screen.row_bytes(row)); }

std::string text_at(const Screen& screen, int row, int col, int len) {
    std::string bytes = screen.row_bytes(row).substr(static_cast<std::size_t>(col), static_cast<std::size_t>(len));
    return cp850_to_utf8_glyphs(bytes);
}

}  // namespace trq::platform
