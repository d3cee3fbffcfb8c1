// Opening, creating, flushing, committing and closing a table.
#include <algorithm>

#include "platform/dbf/table_impl.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"

namespace trq::platform {

namespace {

using namespace literals;

// Beyond this many pending bytes the table writes them out without waiting for a commit.
constexpr std::size_t kFlushBytes = 1 << 20;

std::string table_name(const std::filesystem::path& file) { return file.stem().string(); }

}  // namespace

void Table::create(const std::filesystem::path& file, std::span<const FieldDecl> fields, const Clock& clock) {
    const std::string name = table_name(file);
    std::string bytes = make_header(fields, clock.today(), name);
    bytes += kFileEnd;
    detail::replace_file(file, bytes, name, /*must_not_exist=*/true);
}

Table Table::open(const std::filesystem::path& file, const Clock& clock) {
    auto impl = std::make_unique<Impl>();
    impl->path = file;
    impl->name = table_name(file);
    impl->clock = &clock;
    impl->file = detail::open_locked(file, impl->name);
    // A header is at most 65535 bytes: read that much, check it, then the records.
    impl->file_size = detail::file_size(impl->file, impl->name);
    const std::string head = detail::read_at(impl->file, std::min<std::uint64_t>(impl->file_size, 65536), 0, impl->name);
    Layout l = parse_header(std::as_bytes(std::span(head.data(), head.size())), impl->file_size, impl->name);
    impl->header = head.substr(0, l.header_length);
    impl->fields = std::move(l.fields);
    impl->record_length = l.record_length;
    impl->count = impl->stored = l.count;
    impl->data.resize(std::size_t{l.count} * l.record_length);
    detail::read_into(impl->file, impl->data.data(), impl->data.size(), l.header_length, impl->name);
    std::size_t widest = 0;
    for (const auto& f : impl->fields) widest = std::max<std::size_t>(widest, f.width);
    impl->spaces.assign(widest, ' ');
    Table t(std::move(impl));
    t.go_top();
    return t;
}

Table::Table(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->self = this; }

Table::Table(Table&& o) noexcept : impl_(std::move(o.impl_)) {
    if (impl_) impl_->self = this;
}

Table& Table::operator=(Table&& o) noexcept {
    if (this != &o) {
        if (impl_ && impl_->file.is_open()) {
            try {
                close();
            } catch (...) {   // a destructor-like path: the failure cannot be reported here
            }
        }
        impl_ = std::move(o.impl_);
        if (impl_) impl_->self = this;
    }
    return *this;
}

Table::~Table() {
    if (impl_ && impl_->file.is_open()) {
        try {
            close();
        } catch (...) {   // close() is where failures are reported
        }
    }
}

const std::string& Table::name() const { return impl_->name; }
std::span<const FieldDef> Table::fields() const { return impl_->fields; }

std::optional<FieldId> Table::find_field(std::string_view name) const {
    if (auto it = impl_->looked_up.find(name); it != impl_->looked_up.end()) return FieldId{it->second};
    const auto& fs = impl_->fields;
    for (std::size_t i = 0; i < fs.size(); ++i)
        if (iequals(fs[i].name, name)) {
            impl_->looked_up.emplace(std::string(name), static_cast<std::uint16_t>(i));
            return FieldId{static_cast<std::uint16_t>(i)};
        }
    return std::nullopt;
}

FieldId Table::field(std::string_view name) const {
    if (auto f = find_field(name)) return *f;
    throw TableError(TableFault::NoSuchField, impl_->name, 0, std::string(name), "campo inexistente");
}

bool Table::is_open() const { return impl_ && impl_->file.is_open(); }

void Table::Impl::not_open() const { throw TableError(TableFault::NotOpen, name, 0, "", "tabela fechada"); }

void Table::Impl::require_record(const FieldDef* f) const {
    require_open();
    if (on_phantom())
        throw TableError(TableFault::NoRecord, name, recno, f ? f->name : "",
                         std::string("não há registro no fim do arquivo"_cp));
}

void Table::Impl::touch(bool keys) {
    if (recno <= stored && (dirty.empty() || dirty.back() != recno)) dirty.push_back(recno);
    changed = true;
    key_dirty = key_dirty || keys;
    maybe_flush();
}

void Table::Impl::maybe_flush() {
    if ((std::size_t{count - stored} + dirty.size()) * record_length > kFlushBytes) flush();
}

// Changed records first, in runs of neighbours, then the appended ones and the end mark,
// and only then the header with the new count: the header never counts a record that
// is not in the file.
void Table::Impl::flush() {
    if (!changed) return;
    std::sort(dirty.begin(), dirty.end());
    dirty.erase(std::unique(dirty.begin(), dirty.end()), dirty.end());
    for (std::size_t i = 0; i < dirty.size();) {
        std::size_t j = i + 1;
        while (j < dirty.size() && dirty[j] == dirty[j - 1] + 1) ++j;
        detail::write_at(file, rec(dirty[i]), (j - i) * record_length,
                         header.size() + std::uint64_t{dirty[i] - 1} * record_length, name);
        i = j;
    }
    if (count > stored) {
        const std::uint64_t at = header.size() + std::uint64_t{stored} * record_length;
        detail::write_at(file, rec(stored + 1), std::size_t{count - stored} * record_length, at, name);
        detail::write_at(file, &kFileEnd, 1, expected_size() - 1, name);
        if (file_size > expected_size()) detail::truncate_to(file, expected_size(), name);
        file_size = expected_size();
    }
    stamp_header(header, clock->today(), count);
    detail::write_at(file, header.data(), 8, 0, name);
    stored = count;
    dirty.clear();
    changed = false;
}

void Table::flush() {
    impl_->require_open();
    impl_->settle();
    impl_->flush();
}

void Table::commit() {
    impl_->require_open();
    impl_->settle();
    impl_->flush();
    detail::sync(impl_->file, impl_->name);
    impl_->write_changed_indexes();
}

void Table::close() {
    if (!is_open()) return;
    commit();
    impl_->orders.clear();
    impl_->active = 0;
    impl_->file.close();
}

}  // namespace trq::platform
