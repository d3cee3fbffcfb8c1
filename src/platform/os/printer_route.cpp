/*
 * Sends print output to a file or device through one buffer, while counting the row and column
 * reached. route() opens the target directly, and route_staged() may instead fill an AtomicFile
 * that replaces it only at commit(); both close the previous route. Output passes through emit()
 * into buffer_, and flush() hands it to whichever of staged_ or fd_ is in use. error_ keeps the
 * first failure of the current route, stops further output, and is returned and cleared by
 * finish().
 */
#include "platform/os/printer_route.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/os/paths.h"
#include "platform/text/strings.h"

namespace trq::platform {

namespace {

constexpr std::size_t kFlushAt = 64 * 1024;

bool is_null_device(std::string_view name) { return name.empty() || iequals(name, "prn"); }

/// How a staged route writes its target: beside it when it is missing or a regular file
/// (a link counts as what it points to), in place when it is a device or the like.
enum class Staging { Beside, InPlace, Directory };

Staging staging_of(const std::filesystem::path& target) {
    struct stat st {};
    // A failed stat counts as a missing target; creating the temporary then shows whether the
    // directory can be used.
    if (::stat(target.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return Staging::Beside;
    return S_ISDIR(st.st_mode) ? Staging::Directory : Staging::InPlace;
}

/// The file a staged route replaces: a link is replaced where it points, so the link
/// itself stays (a dangling one is replaced itself).
std::filesystem::path replaced_file(const std::filesystem::path& target) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(target, ec)) return target;
    std::filesystem::path real = std::filesystem::canonical(target, ec);
    return ec ? target : real;
}

}  // namespace

PrinterRoute::PrinterRoute(std::filesystem::path program_dir, std::string default_name)
    : dir_(std::move(program_dir)), default_name_(std::move(default_name)) {}

PrinterRoute::~PrinterRoute() { close(); }

std::error_code PrinterRoute::close() { return finish(false); }

std::error_code PrinterRoute::commit() { return finish(true); }

std::error_code PrinterRoute::finish(bool keep) {
    // Comes before the close, because flush() still writes through fd_ or staged_.
    flush();
    if (fd_.valid()) record(fd_.close());
    if (staged_) {
        if (keep && !error_) record(staged_->commit());
        staged_.reset();   // uncommitted: the temporary goes, the target keeps its bytes
    }
    // Saved before clearing, so the caller gets the error and the next route starts without it.
    std::error_code ec = error_;
    error_.clear();
    file_.clear();
    return ec;
}

std::error_code PrinterRoute::route(std::string_view name) {
    // The return value is about the route being closed. A failure to open the new one is recorded
    // in error_ and comes back from the next close() or commit().
    std::error_code closed = close();
    row_ = 0;
    col_ = 0;
    if (is_null_device(name)) return closed;
    file_ = resolve_program_path(dir_, name);
    fd_ = detail::open_fd(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    if (!fd_.valid()) record(detail::last_error());
    return closed;
}

std::error_code PrinterRoute::route_staged(std::string_view name) {
    if (is_null_device(name)) return route(name);
    const std::filesystem::path target = resolve_program_path(dir_, name);
    const Staging how = staging_of(target);
    if (how == Staging::InPlace) return route(name);
    std::error_code closed = close();
    row_ = 0;
    col_ = 0;
    file_ = target;
    if (how == Staging::Directory) {
        record(std::make_error_code(std::errc::is_a_directory));
        return closed;
    }
    staged_ = std::make_unique<AtomicFile>(replaced_file(target));
    if (staged_->error()) {
        record(staged_->error());
        staged_.reset();
    }
    return closed;
}

std::error_code try_staged_route(const std::filesystem::path& target) {
    switch (staging_of(target)) {
        case Staging::Directory: return std::make_error_code(std::errc::is_a_directory);
        case Staging::InPlace: {
            // Without O_CREAT and O_TRUNC nothing is created or cut, and O_NONBLOCK keeps the open
            // from waiting, for instance on a FIFO without a reader.
            detail::UniqueFd fd = detail::open_fd(target.c_str(), O_WRONLY | O_NONBLOCK);
            return fd.valid() ? fd.close() : detail::last_error();
        }
        case Staging::Beside: break;
    }
    const AtomicFile probe(replaced_file(target));   // its temporary goes with it
    return probe.error();
}

std::error_code PrinterRoute::route_default() { return route(default_name_); }

void PrinterRoute::set_counters(long row, long col) {
    row_ = std::max(row, 0L);
    col_ = std::max(col, 0L);
}

void PrinterRoute::move_to(long row, long col) {
    row = std::max(row, 0L);
    col = std::max(col, 0L);
    if (row != row_) {
        if (row < row_) {
            // Paper cannot go back, so a form feed and carriage return start a new page at row 0.
            // Going from row 5 to row 2, two line ends follow.
            emit("\x0c\x0d");
            row_ = 0;
        }
        for (; row_ < row; ++row_) emit("\r\n");
        col_ = 0;
    } else if (col < col_) {
        emit("\r");
        col_ = 0;
    }
    if (col > col_) {
        // Going from row 5, column 10 to row 7, column 3 gives two line ends, column 0, then three
        // spaces.
        emit(std::string(static_cast<std::size_t>(col - col_), ' '));
        col_ = col;
    }
}

void PrinterRoute::write(std::string_view bytes) {
    emit(bytes);
    // One byte is one column, control bytes included; the count goes on even when emit() drops the
    // text.
    col_ += static_cast<long>(bytes.size());
}

void PrinterRoute::put(long row, long col, std::string_view bytes) {
    move_to(row, col);
    write(bytes);
}

void PrinterRoute::emit(std::string_view bytes) {
    if (is_null() || error_) return;
    buffer_.append(bytes);
    if (buffer_.size() >= kFlushAt) flush();
}

void PrinterRoute::flush() {
    if (!error_ && !buffer_.empty()) {
        if (staged_) record(staged_->write(buffer_));
        else if (fd_.valid()) record(detail::write_all(fd_.get(), buffer_));
    }
    // Cleared even after an error, so that unsent bytes do not reach the next route.
    buffer_.clear();
}

void PrinterRoute::record(std::error_code ec) {
    if (ec && !error_) error_ = ec;
}

}  // namespace trq::platform
