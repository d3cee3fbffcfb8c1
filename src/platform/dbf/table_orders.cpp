// Index orders: building, keeping them in step with the records, writing their NTX
// files; and pack and zap, which rewrite the whole table and rebuild every order.
#include <array>
#include <cstring>

#include "platform/dbf/ntx.h"
#include "platform/dbf/table_impl.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"

namespace trq::platform {

namespace {

using namespace literals;

// Puts the current record back where it was after the engine evaluated other records.
class PositionGuard {
public:
    // The copy is taken on construction and put back on every way out, so a key function that
    // throws, or a build stopped halfway, still leaves the table on its record with the same bof
    // and found flags.
    explicit PositionGuard(Table::Impl& t) : t_(t), recno_(t.recno), bof_(t.bof), found_(t.found) {}
    ~PositionGuard() {
        t_.recno = recno_;
        t_.bof = bof_;
        t_.found = found_;
    }
    PositionGuard(const PositionGuard&) = delete;
    PositionGuard& operator=(const PositionGuard&) = delete;

private:
    Table::Impl& t_;
    std::uint32_t recno_;
    bool bof_, found_;
};

// Throws BadOrder before anything is touched, which is why add_order calls it first.
void check_order(const Table::Impl& t, const OrderDef& s) {
    auto bad = [&](std::string_view why) {
        throw TableError(TableFault::BadOrder, t.name, 0, "", s.name + ": " + std::string(why));
    };
    // The name becomes a file name beside the table, so a path separator in it would lead to
    // another directory.
    if (s.name.empty() || s.name.find_first_of("/\\") != std::string::npos) bad("nome de índice inválido"_cp);
    if (s.key_length == 0 || s.key_length > kNtxMaxKey) bad("chave de índice deve ter de 1 a 250 bytes"_cp);
    if (s.expression.size() > 255) bad("expressão de índice maior que 255 bytes"_cp);
    if (!s.key) bad("índice sem função de chave"_cp);
    // Names are compared in any case because set_order finds an order that way; of two equal names
    // it would reach only the first.
    for (const auto& o : t.orders)
        if (iequals(o.def.name, s.name)) bad("índice já aberto nesta tabela"_cp);
}

}  // namespace

// Leaves recno on r: a caller that walks other records must restore it, as build_keys does with
// its guard, while settle passes the current record. The key is cut or padded with blanks to
// key_length, so for length 6 "AB" gains four blanks and "ABCDEFGH" becomes "ABCDEF". The fixed
// width is what lets keys be copied into slots of equal size.
std::string Table::Impl::eval_key(OrderState& o, std::uint32_t r) {
    recno = r;
    std::string k = o.def.key(*self);
    k.resize(o.def.key_length, ' ');
    return k;
}

// Every key is taken before any order changes, so a key function that throws leaves
// all orders as they were (and the record still to be settled).
void Table::Impl::settle() {
    if (!pending && !key_dirty) return;
    if (!on_phantom()) {
        const std::uint32_t r = recno;
        // Settled after every change of a keyed record: the keys of the few orders a table
        // has are held without an allocation of their own.
        std::array<std::string, 4> few;
        std::vector<std::string> many;
        std::string* keys = few.data();
        if (orders.size() > few.size()) {
            many.resize(orders.size());
            keys = many.data();
        }
        for (std::size_t i = 0; i < orders.size(); ++i) keys[i] = eval_key(orders[i], r);
        for (std::size_t i = 0; i < orders.size(); ++i) {
            OrderState& o = orders[i];
            // A pending record has no entry in the orders yet, so it is only inserted. For one
            // already entered, an equal key leaves the order alone, and a changed key is removed
            // under its old value, which must still be in o.keys at this point.
            if (!pending) {
                if (o.key_of(r) == keys[i]) continue;
                o.list.erase(o.key_of(r), r);
            }
            o.list.insert(keys[i], r);
            // Record r owns the key_length bytes from (r - 1) * key_length: with length 10, record
            // 3 has bytes 20 to 29. The copy does not grow o.keys, so the slot must already exist.
            std::memcpy(o.keys.data() + std::size_t{r - 1} * o.def.key_length, keys[i].data(), keys[i].size());
        }
    }
    pending = false;
    key_dirty = false;
}

void Table::Impl::build_keys(OrderState& o, const BuildProgress* progress, bool& stopped) {
    PositionGuard guard(*this);
    const std::size_t len = o.def.key_length;
    o.keys.assign(std::size_t{count} * len, ' ');
    std::vector<char> entries;
    entries.reserve(std::size_t{count} * o.list.entry_size());
    for (std::uint32_t r = 1; r <= count; ++r) {
        const std::string k = eval_key(o, r);
        std::memcpy(o.keys.data() + std::size_t{r - 1} * len, k.data(), len);
        o.list.append_entry(entries, k, r);
        // An empty progress function means no reports; one that returns false ends the build after
        // the record just done.
        if (progress && *progress && !(*progress)(r, count)) {
            stopped = true;
            return;
        }
    }
    // Entries were gathered in record order, not key order, and are handed over in one go after
    // the last record.
    o.list.assign(std::move(entries));
}

// The callback hands out one entry a call and moves p on, so the image takes its entries in list
// order. The generation is noted only after the file is replaced; if that throws, the order still
// counts as unwritten and write_changed_indexes tries it again.
void Table::Impl::write_index(OrderState& o) {
    NtxInfo info{o.def.expression, o.def.key_length, ++o.version, upper(o.def.name)};
    detail::KeyList::Pos p = o.list.begin();
    const std::string image = ntx_image(info, o.list.size(), [&](std::string_view& key, std::uint32_t& r) {
        key = o.list.key(p);
        r = o.list.recno(p);
        o.list.next(p);
    });
    o.lock = detail::replace_file(o.file, image, name);
    o.written = o.list.generation();
}

void Table::Impl::write_changed_indexes() {
    for (auto& o : orders)
        if (o.written != o.list.generation()) write_index(o);
}

// active counts from 1, and 0 means that no order controls the table.
OrderState& Table::Impl::controlling() {
    if (active == 0) throw TableError(TableFault::NoOrder, name, 0, "", std::string("tabela sem índice ativo"_cp));
    return orders[active - 1];
}

// Pass the controlling order: the cached place is matched against active, not against o. It is
// reused only while the order, the list's generation and the record are all the same; otherwise
// the stored key is looked up and the place remembered.
detail::KeyList::Pos Table::Impl::position_in(OrderState& o) {
    if (cache.valid && cache.order == active && cache.generation == o.list.generation() && cache.recno == recno)
        return cache.pos;
    const auto p = o.list.find(o.key_of(recno), recno);
    remember_place(o, p);
    return p;
}

// After a rewrite that renumbered the records (0: removed): each order keeps its
// entries in the same sequence, since renumbering preserves the physical order.
void Table::Impl::rebuild_after_rewrite(const std::vector<std::uint32_t>& new_number) {
    cache.valid = false;
    forget_sought();
    for (auto& o : orders) {
        // count is already the new number of records here, while new_number is indexed by the old
        // ones. With record 2 of 4 removed, new_number is {1, 0, 2, 3}: the entry of record 3 is
        // kept as record 2, and its key goes to the second slot.
        const std::size_t len = o.def.key_length;
        std::vector<char> entries, keys(std::size_t{count} * len);
        entries.reserve(std::size_t{count} * o.list.entry_size());
        for (auto p = o.list.begin(); p != o.list.end(); o.list.next(p)) {
            const std::uint32_t r = new_number[o.list.recno(p) - 1];
            if (r == 0) continue;
            o.list.append_entry(entries, o.list.key(p), r);
            std::memcpy(keys.data() + std::size_t{r - 1} * len, o.list.key(p).data(), len);
        }
        o.list.assign(std::move(entries));
        o.keys = std::move(keys);
    }
    write_changed_indexes();
}

// Returns the new order's number, counted from 1, or nothing when progress stopped the build. The
// order is not made active.
std::optional<std::size_t> Table::add_order(OrderDef def, const BuildProgress& progress) {
    Impl& t = *impl_;
    t.require_open();
    check_order(t, def);
    // If the current record stayed pending, build_keys would enter it in the new order and the
    // next settle would insert it there a second time.
    t.settle();
    OrderState o(std::move(def));
    o.file = t.path.parent_path() / (o.def.name + ".NTX");
    // An index file that another program holds is not replaced behind its back.
    if (std::filesystem::exists(o.file)) o.lock = detail::open_locked(o.file, t.name);
    bool stopped = false;
    t.build_keys(o, &progress, stopped);
    if (stopped) return std::nullopt;
    // The file is written before the order joins the table, so a failed write leaves the list of
    // orders unchanged.
    t.write_index(o);
    t.orders.push_back(std::move(o));
    t.forget_sought();
    return t.orders.size();
}

std::size_t Table::order_count() const { return impl_->orders.size(); }
std::size_t Table::order() const { return impl_->active; }

const std::string& Table::order_name(std::size_t n) const {
    if (n == 0 || n > impl_->orders.size())
        throw TableError(TableFault::NoOrder, impl_->name, 0, "", "ordem " + std::to_string(n) + " inexistente");
    return impl_->orders[n - 1].def.name;
}

void Table::set_order(std::size_t n) {
    // order_name throws NoOrder for such a number, so an invalid n never reaches active; 0 passes
    // and turns the orders off.
    if (n > impl_->orders.size()) (void)order_name(n);
    impl_->settle();
    impl_->active = n;
}

void Table::set_order(std::string_view name) {
    for (std::size_t i = 0; i < impl_->orders.size(); ++i)
        if (iequals(impl_->orders[i].def.name, name)) return set_order(i + 1);
    throw TableError(TableFault::NoOrder, impl_->name, 0, "", std::string(name) + std::string(": índice não aberto"_cp));
}

void Table::clear_orders() {
    impl_->require_open();
    impl_->settle();
    // The lists are the source of the index files, so changes must be written before they are
    // dropped.
    impl_->write_changed_indexes();
    impl_->orders.clear();
    impl_->active = 0;
    impl_->cache.valid = false;
    impl_->forget_sought();
}

}  // namespace trq::platform
