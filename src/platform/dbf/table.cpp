// Opening, creating, flushing, committing and closing a table.
#include <algorithm>
#include <atomic>
#include <cstdint>

#include "platform/dbf/journal.h"
#include "platform/dbf/table_impl.h"
#include "platform/text/cp850.h"
#include "platform/text/strings.h"

namespace trq::platform {

namespace {

using namespace literals;

std::string table_name(const std::filesystem::path& file) { return file.stem().string(); }

// Not program state: a source of numbers that are never handed out twice.
std::atomic<std::uint64_t> opened{0};

}  // namespace

void Table::create(const std::filesystem::path& file, std::span<const FieldDecl> fields, const Clock& clock) {
    const std::string name = table_name(file);
    std::string bytes = make_header(fields, clock.today(), name);
    bytes += kFileEnd;
    // A commit waiting in the journal goes in place first, and no journal left from an earlier
    // commit may ever be applied to the new file.
    settle_journal(file.parent_path());
    detail::replace_file(file, bytes, name, /*must_not_exist=*/true);
}

Table Table::open(const std::filesystem::path& file, const Clock& clock) {
    auto impl = std::make_unique<Impl>();
    impl->path = file;
    impl->name = table_name(file);
    impl->clock = &clock;
    impl->layout_id = ++opened;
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
std::uint64_t Table::layout_id() const { return impl_->layout_id; }
std::span<const FieldDef> Table::fields() const { return impl_->fields; }

std::optional<FieldId> Table::find_field(std::string_view name) const {
    // Names equal but for case find the same field (the first of that name), so a recent
    // entry whose field still answers to the text is the answer.
    auto& recent = impl_->recent[(reinterpret_cast<std::uintptr_t>(name.data()) >> 3) % impl_->recent.size()];
    if (recent.data != nullptr && recent.data == name.data() && recent.size == name.size() &&
        iequals(impl_->fields[recent.index].name, name))
        return FieldId{recent.index};
    std::optional<std::uint16_t> found;
    if (auto it = impl_->looked_up.find(name); it != impl_->looked_up.end()) {
        found = it->second;
    } else {
        const auto& fs = impl_->fields;
        for (std::size_t i = 0; i < fs.size() && !found; ++i)
            if (iequals(fs[i].name, name)) found = static_cast<std::uint16_t>(i);
        if (found) impl_->looked_up.emplace(std::string(name), *found);
    }
    if (!found) return std::nullopt;
    recent = {name.data(), name.size(), *found};
    return FieldId{*found};
}

FieldId Table::field(std::string_view name) const {
    if (auto f = find_field(name)) return *f;
    throw TableError(TableFault::NoSuchField, impl_->name, 0, std::string(name), "campo inexistente");
}

bool Table::is_open() const { return impl_ && impl_->file.is_open(); }

void Table::Impl::not_open() const { throw TableError(TableFault::NotOpen, name, 0, "", "tabela fechada"); }

void Table::Impl::no_record(const FieldDef* f) const {
    throw TableError(TableFault::NoRecord, name, recno, f ? f->name : "", std::string("não há registro no fim do arquivo"_cp));
}

}  // namespace trq::platform
