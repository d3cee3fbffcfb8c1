// The transaction of a table: what changed since the last commit, the commit of several
// tables together through the directory's journal, and the undoing of a transaction.
#include <algorithm>
#include <cstring>
#include <map>

#include "platform/dbf/checksum.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/table_impl.h"
#include "platform/text/cp850.h"

namespace trq::platform {

namespace {

using namespace literals;

// The header bytes a commit rewrites: version, date, count, and the flag byte of an
// append under way that older writers set (ours never leaves it set).
constexpr std::size_t kHeaderPrefix = 16;
constexpr char kEndMark[1] = {kFileEnd};
// Appended records up to this many bytes are written with the end mark in one write.
constexpr std::size_t kSmallTail = 64 * 1024;

// Views of the consecutive records first..last of `t`.
std::string_view records(const Table::Impl& t, std::uint32_t first, std::uint32_t last) {
    return {t.rec(first), std::size_t{last - first + 1} * t.record_length};
}

}  // namespace

void Table::Impl::will_change() {
    if (recno > from_file()) return;   // appended since the commit: nothing of it is in the file
    if (is_dirty.empty()) is_dirty.assign(stored, false);
    if (is_dirty[recno - 1]) return;
    is_dirty[recno - 1] = true;
    dirty.push_back(recno);
    before.append(rec(recno), record_length);
}

void Table::Impl::touch(bool keys) {
    changed = true;
    ++edits;
    key_dirty = key_dirty || keys;
}

std::uint64_t Table::Impl::stored_digest() const {
    if (!digest) {
        // The file's records: those in memory, but for the changed ones, whose images as the
        // file has them were kept (all of them, after a zap).
        std::uint64_t sum = detail::records_digest(zapped ? emptied.data() : data.data(), 1, stored, record_length);
        if (!zapped)
            for (std::size_t i = 0; i < dirty.size(); ++i)
                sum += detail::record_hash(dirty[i], std::string_view(before.data() + i * record_length, record_length)) -
                       detail::record_hash(dirty[i], std::string_view(rec(dirty[i]), record_length));
        digest = sum;
    }
    return *digest;
}

detail::TableIdentity Table::Impl::identity(const CommitBytes& owned) const {
    detail::TableIdentity id;
    id.before_size = file_size;
    id.before_count = stored;
    id.after_count = count;
    id.header_length = static_cast<std::uint16_t>(header.size());
    id.record_length = static_cast<std::uint16_t>(record_length);
    id.zapped = zapped;
    std::copy_n(header.data(), id.before_prefix.size(), id.before_prefix.begin());
    std::copy_n(owned.prefix.data(), id.after_prefix.size(), id.after_prefix.begin());
    id.header_rest = detail::crc64(std::string_view(header).substr(id.before_prefix.size()));
    if (zapped) {
        // The records the file loses past the new end; the end mark goes over the first one's flag.
        for (std::uint32_t r = count + 1; r <= stored; ++r) {
            const std::string_view image(emptied.data() + std::size_t{r - 1} * record_length, record_length);
            id.cut += r == count + 1 ? detail::record_hash_but_flag(r, image) : detail::record_hash(r, image);
        }
    } else {
        id.kept = stored_digest();
        for (std::size_t i = 0; i < dirty.size(); ++i)
            id.kept -= detail::record_hash(dirty[i], std::string_view(before.data() + i * record_length, record_length));
    }
    return id;
}

detail::TableWrites Table::Impl::pending_writes(CommitBytes& owned) const {
    detail::TableWrites w;
    w.file = path.filename().string();
    // Past the count lies nothing of the table (at most an append an older writer left
    // unfinished, which the header does not count): the file ends where the table does.
    w.final_size = expected_size();
    std::vector<std::uint32_t> changed_records(dirty);
    std::sort(changed_records.begin(), changed_records.end());
    for (std::size_t i = 0; i < changed_records.size();) {
        std::size_t j = i + 1;
        while (j < changed_records.size() && changed_records[j] == changed_records[j - 1] + 1) ++j;
        w.writes.emplace_back(header.size() + std::uint64_t{changed_records[i] - 1} * record_length,
                              records(*this, changed_records[i], changed_records[j - 1]));
        i = j;
    }
    const std::uint32_t first_new = from_file() + 1;
    const bool end_moves = count != stored || zapped || file_size != expected_size();
    if (count >= first_new) {
        const std::uint64_t at = header.size() + std::uint64_t{first_new - 1} * record_length;
        const std::string_view added = records(*this, first_new, count);
        if (added.size() <= kSmallTail) {   // one write for a record or a few, with the end mark
            owned.tail.assign(added);
            owned.tail += kFileEnd;
            w.writes.emplace_back(at, owned.tail);
        } else {
            w.writes.emplace_back(at, added);
            w.writes.emplace_back(expected_size() - 1, std::string_view(kEndMark, 1));
        }
    } else if (end_moves) {
        w.writes.emplace_back(expected_size() - 1, std::string_view(kEndMark, 1));
    }
    owned.prefix = header.substr(0, kHeaderPrefix);
    owned.prefix[kPendingAppend] = 0;
    stamp_header(owned.prefix, clock->today(), count);
    w.writes.emplace_back(0, owned.prefix);   // last: the count comes after what it counts
    w.identity = identity(owned);
    // The records the file holds afterwards: those it keeps, the rewritten and the appended.
    owned.digest = w.identity.kept;
    for (std::uint32_t r : dirty) owned.digest += detail::record_hash(r, std::string_view(rec(r), record_length));
    const std::uint32_t kept_records = zapped ? 0 : stored;
    if (count > kept_records)
        owned.digest += detail::records_digest(rec(kept_records + 1), kept_records + 1, count - kept_records, record_length);
    return w;
}

void Table::Impl::end_transaction() {
    changed = false;
    zapped = false;
    dirty.clear();
    before.clear();
    is_dirty.clear();
    emptied.clear();
    emptied.shrink_to_fit();
}

void Table::Impl::committed(const detail::TableWrites& w, const CommitBytes& owned) {
    header.replace(0, owned.prefix.size(), owned.prefix);
    stored = count;
    file_size = w.final_size;
    digest = owned.digest;
    end_transaction();
}

void Table::Impl::rollback() {
    settle();
    const std::uint32_t at = recno;
    if (zapped) {
        data = std::move(emptied);
        count = stored;
        for (auto& o : orders) {
            bool stopped = false;
            build_keys(o, nullptr, stopped);
        }
    } else {
        for (std::size_t i = 0; i < dirty.size(); ++i) {
            const std::uint32_t r = dirty[i];
            std::memcpy(rec(r), before.data() + i * record_length, record_length);
            for (auto& o : orders) {
                const std::string k = eval_key(o, r);
                if (o.key_of(r) == k) continue;
                o.list.erase(o.key_of(r), r);
                o.list.insert(k, r);
                std::memcpy(o.keys.data() + std::size_t{r - 1} * o.def.key_length, k.data(), k.size());
            }
        }
        for (std::uint32_t r = count; r > stored; --r)
            for (auto& o : orders) o.list.erase(o.key_of(r), r);
        data.resize(std::size_t{stored} * record_length);
        count = stored;
        for (auto& o : orders) o.keys.resize(std::size_t{count} * o.def.key_length);
    }
    end_transaction();
    recno = at <= count ? at : count + 1;
    bof = false;
    found = false;
    pending = false;
    key_dirty = false;
    cache.valid = false;
    forget_sought();
}

namespace {

// The tables of one directory committed as one transaction.
void commit_directory(const std::filesystem::path& dir, const std::vector<Table::Impl*>& tables) {
    std::vector<Table::Impl::CommitBytes> prefixes(tables.size());
    std::vector<detail::TableWrites> writes;
    writes.reserve(tables.size());
    for (std::size_t i = 0; i < tables.size(); ++i) writes.push_back(tables[i]->pending_writes(prefixes[i]));
    detail::File journal;
    try {
        journal = detail::write_journal(dir, writes);
    } catch (const TableError&) {
        // Not complete on disk, so no start will apply it: nothing of it happened (nor when a
        // commit that waited in the journal could not be put in place first).
        for (Table::Impl* t : tables) t->rollback();
        throw;
    }
    // The commit is made; what follows puts it in place, once more after a failure.
    auto apply = [&] {
        for (std::size_t i = 0; i < tables.size(); ++i)
            detail::apply_writes(tables[i]->file, tables[i]->file_size, writes[i], tables[i]->name);
    };
    try {
        apply();
    } catch (const TableError&) {
        try {
            apply();
        } catch (const TableError& e) {
            for (std::size_t i = 0; i < tables.size(); ++i) tables[i]->committed(writes[i], prefixes[i]);
            throw TableError(TableFault::Unfinished, e.table(), 0, "",
                             e.detail() + std::string("; a gravação ficou no diário e será completada na próxima abertura"_cp),
                             e.os_error());
        }
    }
    for (std::size_t i = 0; i < tables.size(); ++i) tables[i]->committed(writes[i], prefixes[i]);
    detail::clear_journal(journal);
}

}  // namespace

void Table::commit_together(std::span<Table* const> tables) {
    std::map<std::filesystem::path, std::vector<Impl*>> by_directory;
    for (Table* t : tables) {
        if (!t || !t->is_open()) continue;
        t->impl_->settle();
        if (t->impl_->changed) by_directory[t->impl_->path.parent_path()].push_back(t->impl_.get());
    }
    for (auto& [dir, group] : by_directory) commit_directory(dir, group);
}

bool Table::has_changes() const { return is_open() && (impl_->changed || impl_->pending || impl_->key_dirty); }

void Table::rollback() {
    impl_->require_open();
    impl_->rollback();
}

void Table::commit_through(std::function<void()> commit_all) { impl_->commit_with_others = std::move(commit_all); }

void Table::commit() {
    impl_->require_open();
    if (impl_->commit_with_others) impl_->commit_with_others();
    else commit_alone();
}

void Table::commit_alone() {
    Table* self = this;
    commit_together(std::span<Table* const>(&self, 1));
}

void Table::close() {
    if (!is_open()) return;
    commit();
    // Inside an operation of the work areas the commit waits for it; a table that closes
    // cannot wait.
    if (impl_->changed) commit_alone();
    impl_->write_changed_indexes();
    impl_->orders.clear();
    impl_->forget_sought();
    impl_->active = 0;
    impl_->file.close();
}

}  // namespace trq::platform
