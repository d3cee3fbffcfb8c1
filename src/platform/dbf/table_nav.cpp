// Navigation in the controlling order (or the physical one), with records marked
// deleted skipped everywhere and the phantom record past the last one.
#include <cstdint>

#include "platform/dbf/table_impl.h"

namespace trq::platform {

namespace {

// seek_number remembers up to 2^bits answers of a table, in places chosen by a hash of the
// field and the key: FNV-1a over the bytes, then the high bits of its product with the
// golden ratio (Fibonacci hashing), which every bit of the hash reaches, the last key
// byte's too.
constexpr int kNumberPlaceBits = 10;

// The field index goes into the starting value, so one key sought for two fields gets separate
// hashes. The cast keeps bytes above 127 from being sign-extended over the high bits, and the
// shift by 54 leaves 0 to 1023. Two keys may share a place; seek_number compares field and key
// itself.
std::size_t number_place(std::string_view key, FieldId f) {
    std::uint64_t h = 14695981039346656037ULL ^ f.index;
    for (const char c : key) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return static_cast<std::size_t>((h * 0x9E3779B97F4A7C15ULL) >> (64 - kNumberPlaceBits));
}

}  // namespace

// recno is set first because remember_place copies it into the cache.
void Table::Impl::land(const OrderState& o, detail::KeyList::Pos p) {
    recno = o.list.recno(p);
    remember_place(o, p);
}

void Table::Impl::to_phantom() { recno = count + 1; }

void Table::Impl::top() {
    bof = false;
    if (active == 0) {
        // An empty table ends at 1, which is count + 1, the phantom.
        std::uint32_t r = 1;
        while (r <= count && !visible(r)) ++r;
        recno = r;
    } else {
        OrderState& o = orders[active - 1];
        auto p = o.list.begin();
        while (p != o.list.end() && !visible(o.list.recno(p))) o.list.next(p);
        if (p == o.list.end()) to_phantom();
        else land(o, p);
    }
    if (on_phantom()) bof = true;   // nothing visible: both ends at once
}

void Table::Impl::bottom() {
    bof = false;
    if (active == 0) {
        std::uint32_t r = count;
        while (r >= 1 && !visible(r)) --r;
        // The unsigned r stops at 0, before it could wrap, and 0 then stands for nothing visible.
        recno = r >= 1 ? r : count + 1;
    } else {
        OrderState& o = orders[active - 1];
        auto p = o.list.last();
        bool any = p != o.list.end();
        while (any && !visible(o.list.recno(p))) any = o.list.prev(p);
        if (any) land(o, p);
        else to_phantom();
    }
    if (on_phantom()) bof = true;
}

// Needs the current record in the controlling order, hence settled: one still `pending` has no
// place there to move on from.
void Table::Impl::forward_one() {
    if (on_phantom()) return;
    if (active == 0) {
        std::uint32_t r = recno + 1;
        while (r <= count && !visible(r)) ++r;
        recno = r;
        return;
    }
    OrderState& o = orders[active - 1];
    auto p = position_in(o);
    do o.list.next(p);
    while (p != o.list.end() && !visible(o.list.recno(p)));
    if (p == o.list.end()) to_phantom();
    else land(o, p);
}

// From the phantom, reaching the last visible record counts as the one step back. With no visible
// record before the current one, it ends on the first visible record and returns false.
bool Table::Impl::back_one() {
    if (on_phantom()) {
        bottom();
        return !on_phantom();
    }
    if (active == 0) {
        std::uint32_t r = recno - 1;
        while (r >= 1 && !visible(r)) --r;
        if (r >= 1) {
            recno = r;
            return true;
        }
    } else {
        OrderState& o = orders[active - 1];
        auto p = position_in(o);
        while (o.list.prev(p))
            if (visible(o.list.recno(p))) {
                land(o, p);
                return true;
            }
    }
    top();
    return false;
}

// From record 3 of 3 live ones in physical order, step(-5) goes back twice, fails on the third try
// and stays on record 1 with bof set. From record 1, step(5) stops at the phantom, 4. Zero only
// clears the flags.
void Table::Impl::step(long long n) {
    bof = false;
    found = false;
    for (; n > 0 && !on_phantom(); --n) forward_one();
    for (; n < 0; ++n)
        if (!back_one()) {
            // Set after back_one, whose top() clears bof when it finds a visible record.
            bof = true;
            return;
        }
}

// Matches by prefix: "12" finds an entry "1234". With `soft`, a miss lands on the first visible
// record past the key, but still returns false.
bool Table::Impl::seek(std::string_view key, bool soft) {
    OrderState& o = controlling();
    bof = false;
    found = false;
    key = key.substr(0, o.def.key_length);
    detail::KeyList::Pos p;
    // A place holds only for the order and list generation it was found in; any change of the list
    // makes it a miss.
    const auto is_it = [&](const Sought& s) { return s.order == active && s.generation == o.list.generation() && s.key == key; };
    if (is_it(sought[sought_last])) {
        p = sought[sought_last].pos;
    } else if (is_it(sought[1 - sought_last])) {
        sought_last = 1 - sought_last;
        p = sought[sought_last].pos;
    } else {
        p = o.list.lower_bound(key);
        // The older of the two entries is replaced, so seeking A, B, A, B searches the list twice
        // and then finds both remembered.
        sought_last = 1 - sought_last;
        // The place kept is the one before deleted records are skipped. Deletion marks do not
        // change the list, so the skipping is done again on every seek, remembered or not.
        sought[sought_last] = {active, o.list.generation(), std::string(key), p};
    }
    while (p != o.list.end() && !visible(o.list.recno(p))) o.list.next(p);
    if (p != o.list.end() && o.list.key(p).substr(0, key.size()) == key) {
        land(o, p);
        found = true;
    } else if (soft && p != o.list.end()) {
        land(o, p);
    } else {
        to_phantom();
    }
    return found;
}

void Table::go_top() {
    impl_->require_open();
    impl_->settle();
    impl_->found = false;
    impl_->top();
}

void Table::go_bottom() {
    impl_->require_open();
    impl_->settle();
    impl_->found = false;
    impl_->bottom();
}

void Table::skip(long long n) {
    impl_->require_open();
    impl_->settle();
    impl_->step(n);
}

bool Table::seek(std::string_view key, bool soft) {
    impl_->require_open();
    impl_->settle();
    return impl_->seek(key, soft);
}

// On a miss `value` is left as the caller had it, the table stands on the phantom and the result
// is false.
bool Table::seek_number(std::string_view key, FieldId f, double& value) {
    Impl& t = *impl_;
    t.require_open();
    t.settle();
    OrderState& o = t.controlling();
    // Cut as seek cuts it, so that longer keys with the same start share one remembered answer.
    key = key.substr(0, o.def.key_length);
    if (t.numbers_sought.empty()) t.numbers_sought.resize(std::size_t{1} << kNumberPlaceBits);
    Impl::NumberSought& n = t.numbers_sought[number_place(key, f)];
    // `edits` covers changed fields and deletion marks, which leave the list's generation alone;
    // both must match before the old value is used.
    if (n.order == t.active && n.edits == t.edits && n.generation == o.list.generation() && n.field == f.index &&
        n.key == key) {
        t.bof = false;
        t.found = n.found;
        if (!n.found) {
            t.to_phantom();
            return false;
        }
        // The hit leaves the table placed as the real seek would, so a skip can go on from it.
        t.land(o, n.pos);
        value = n.value;
        return true;
    }
    const bool found = t.seek(key, false);
    // A field that is not a number throws here, and nothing is remembered.
    const double read = found ? get_number(f) : 0.0;
    const detail::KeyList::Pos landed = found ? t.position_in(o) : detail::KeyList::Pos{};
    // Misses are remembered too; their empty position is never used, as `found` is tested first.
    n = {t.edits, t.active, o.list.generation(), f.index, std::string(key), found, landed, read};
    if (found) value = read;
    return found;
}

// Searches from the top in the controlling order, wherever the table stood, and tests visible
// records only.
bool Table::locate(const Condition& condition) {
    Impl& t = *impl_;
    t.require_open();
    t.settle();
    t.top();
    while (!t.on_phantom() && !condition(*this)) t.forward_one();
    t.found = !t.on_phantom();
    return t.found;
}

// Goes through the records by number, whatever the order, and puts recno back even when the
// condition throws. Without a condition it counts every record not marked deleted.
std::uint32_t Table::count(const Condition& condition) {
    Impl& t = *impl_;
    t.require_open();
    t.settle();
    const std::uint32_t here = t.recno;
    std::uint32_t n = 0;
    try {
        for (std::uint32_t r = 1; r <= t.count; ++r) {
            if (!t.visible(r)) continue;
            // Set directly, not through land, so the loop leaves the cached place describing
            // `here`.
            t.recno = r;
            if (!condition || condition(*this)) ++n;
        }
    } catch (...) {
        t.recno = here;
        throw;
    }
    t.recno = here;
    return n;
}

}  // namespace trq::platform
