#include "platform/os/printer_route.h"

#include <fcntl.h>

#include <algorithm>

#include "platform/os/paths.h"
#include "platform/text/strings.h"

namespace trq::platform {

namespace {

constexpr std::size_t kFlushAt = 64 * 1024;

bool is_null_device(std::string_view name) { return name.empty() || iequals(name, "prn"); }

}  // namespace

PrinterRoute::PrinterRoute(std::filesystem::path program_dir, std::string default_name)
    : dir_(std::move(program_dir)), default_name_(std::move(default_name)) {}

PrinterRoute::~PrinterRoute() { close(); }

std::error_code PrinterRoute::close() {
    flush();
    if (fd_.valid()) record(fd_.close());
    std::error_code ec = error_;
    error_.clear();
    file_.clear();
    return ec;
}

std::error_code PrinterRoute::route(std::string_view name) {
    std::error_code closed = close();
    row_ = 0;
    col_ = 0;
    if (is_null_device(name)) return closed;
    file_ = resolve_program_path(dir_, name);
    fd_ = detail::open_fd(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    if (!fd_.valid()) record(detail::last_error());
    return closed;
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
        emit(std::string(static_cast<std::size_t>(col - col_), ' '));
        col_ = col;
    }
}

void PrinterRoute::write(std::string_view bytes) {
    emit(bytes);
    col_ += static_cast<long>(bytes.size());
}

void PrinterRoute::put(long row, long col, std::string_view bytes) {
    move_to(row, col);
    write(bytes);
}

void PrinterRoute::emit(std::string_view bytes) {
    if (!fd_.valid() || error_) return;
    buffer_.append(bytes);
    if (buffer_.size() >= kFlushAt) flush();
}

void PrinterRoute::flush() {
    if (fd_.valid() && !error_ && !buffer_.empty()) record(detail::write_all(fd_.get(), buffer_));
    buffer_.clear();
}

void PrinterRoute::record(std::error_code ec) {
    if (ec && !error_) error_ = ec;
}

}  // namespace trq::platform
