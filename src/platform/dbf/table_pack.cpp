// Pack and zap: the table is written whole into a new file that replaces the old one
// only once it is complete and synced, so a failure leaves the old file as it was.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/journal.h"
#include "platform/dbf/table_impl.h"

namespace trq::platform {

namespace {

// The complete file for the records kept (new_number != 0), dated today: the header and
// the runs of kept records as they lie in memory, then the end mark.
std::vector<std::string_view> image_of(const Table::Impl& t, const std::vector<std::uint32_t>& new_number,
                                       std::uint32_t kept, std::string& header) {
    header = t.header;
    stamp_header(header, t.clock->today(), kept);
    header[kPendingAppend] = 0;
    static constexpr char kEnd[1] = {kFileEnd};
    std::vector<std::string_view> pieces{header};
    for (std::uint32_t r = 1; r <= t.count;) {
        if (new_number[r - 1] == 0) {
            ++r;
            continue;
        }
        std::uint32_t end = r;
        while (end <= t.count && new_number[end - 1] != 0) ++end;
        pieces.emplace_back(t.rec(r), std::size_t{end - r} * t.record_length);
        r = end;
    }
    pieces.emplace_back(kEnd, 1);
    return pieces;
}

}  // namespace

namespace detail {

void rewrite(Table::Impl& t, const std::vector<std::uint32_t>& new_number, std::uint32_t kept,
             const std::function<void()>& before_rename) {
    std::string header;
    const std::vector<std::string_view> image = image_of(t, new_number, kept, header);
    File f = replace_file(t.path, image, t.name, false, before_rename);
    // The new file is in place: the memory follows it.
    t.file = std::move(f);
    t.header = header;
    for (std::uint32_t r = 1; r <= t.count; ++r)
        if (new_number[r - 1] != 0 && new_number[r - 1] != r)
            std::memmove(t.rec(new_number[r - 1]), t.rec(r), t.record_length);
    t.data.resize(std::size_t{kept} * t.record_length);
    t.count = t.stored = kept;
    t.file_size = header.size() + std::uint64_t{kept} * t.record_length + 1;
    t.dirty.clear();
    t.changed = false;
    t.digest.reset();
    t.rebuild_after_rewrite(new_number);
}

}  // namespace detail

void Table::pack(const std::function<void()>& before_rename) {
    Impl& t = *impl_;
    t.require_open();
    t.settle();
    if (t.changed) commit();
    if (t.changed) commit_alone();
    std::vector<std::uint32_t> new_number(t.count, 0);
    std::uint32_t kept = 0;
    for (std::uint32_t r = 1; r <= t.count; ++r)
        if (t.visible(r)) new_number[r - 1] = ++kept;
    if (kept == t.count) return;
    // A commit that waits in the journal goes in place first, and its clear is made durable:
    // no journal may ever be applied to the packed file (nor the pack be made while one waits).
    settle_journal(t.path.parent_path());
    detail::rewrite(t, new_number, kept, before_rename);
    go_top();
}

// The records go from memory and from every order at once; the file follows at the
// commit, whole with the rest of the transaction.
void Table::zap() {
    Impl& t = *impl_;
    t.require_open();
    t.settle();
    if (t.count == 0 && t.stored == 0) return;   // empty in memory and in the file: nothing to do
    if (!t.zapped) {
        // The records as the file has them, for a rollback.
        t.emptied.assign(t.data.begin(), t.data.begin() + static_cast<std::ptrdiff_t>(std::size_t{t.stored} * t.record_length));
        for (std::size_t i = 0; i < t.dirty.size(); ++i)
            std::memcpy(t.emptied.data() + std::size_t{t.dirty[i] - 1} * t.record_length,
                        t.before.data() + i * t.record_length, t.record_length);
        t.dirty.clear();
        t.before.clear();
        t.is_dirty.clear();
        t.zapped = true;
    }
    t.data.clear();
    t.count = 0;
    for (auto& o : t.orders) {
        o.list.clear();
        o.keys.clear();
    }
    t.changed = true;
    t.cache.valid = false;
    t.forget_sought();
    go_top();
}

}  // namespace trq::platform
