// The printer route: where report output goes. It is not the screen, so a notice shown
// while a report is written never lands in the report. It keeps the printer row and
// column and positions by writing bytes, as a line printer is driven:
//   later row       one CR LF per row advanced;
//   earlier row     FF CR, the row restarting at 0, then one CR LF per row;
//   (either way the column becomes 0)
//   same row, column to the left   CR, the column becoming 0;
//   then            blanks up to the column.
// A text is written unchanged and moves the column on by its length in bytes, so an RTF
// escape such as \'e3 takes four columns.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/os/fd.h"
#include "platform/os/files.h"

namespace trq::platform {

class PrinterRoute {
public:
    /// Names are resolved under `program_dir` (see paths.h). `default_name` is the file
    /// output returns to between reports. Nothing is opened until the first route.
    explicit PrinterRoute(std::filesystem::path program_dir, std::string default_name = "impr.txt");
    ~PrinterRoute();
    PrinterRoute(const PrinterRoute&) = delete;
    PrinterRoute& operator=(const PrinterRoute&) = delete;

    /// Closes the current file and sends output to `name`, created anew (emptied when it
    /// exists). "prn" (any case) and "" send output nowhere and create no file. The
    /// counters start at row 0, column 0. Returns the first I/O error of the file that
    /// was closed (writing, flushing or closing), so the caller can refuse to open a
    /// damaged report; a failure to open the new file is kept in error().
    std::error_code route(std::string_view name);
    /// route(), but the file is written beside its target under a temporary name (see
    /// AtomicFile) and takes its place only at commit(): until then the target keeps its
    /// old bytes, and a route or close() without commit() removes the temporary. A device
    /// or other special file is written in place, as route() does; a directory is the
    /// open error EISDIR.
    std::error_code route_staged(std::string_view name);
    /// route() to the default file.
    std::error_code route_default();
    /// Flushes and closes the current file; output goes nowhere until routed again.
    /// Returns its first I/O error. A staged file is removed, its target untouched.
    std::error_code close();
    /// close(), except that a staged file without an I/O error is synced and renamed over
    /// its target. Returns the first I/O error, the rename's included; after one the
    /// target keeps its old bytes and no temporary is left.
    std::error_code commit();

    void set_default(std::string name) { default_name_ = std::move(name); }
    [[nodiscard]] const std::string& default_name() const { return default_name_; }

    /// Sets the counters without writing anything.
    void set_counters(long row, long col);
    /// Moves to (row, col) by the rules above; negative values count as 0.
    void move_to(long row, long col);
    /// Writes the bytes unchanged and moves the column on by their count.
    void write(std::string_view bytes);
    /// move_to() then write().
    void put(long row, long col, std::string_view bytes);

    [[nodiscard]] long row() const { return row_; }
    [[nodiscard]] long col() const { return col_; }
    /// The first I/O error since the current route began, opening included.
    [[nodiscard]] std::error_code error() const { return error_; }
    /// True while output goes to no file ("prn", closed, or the file failed to open).
    [[nodiscard]] bool is_null() const { return !fd_.valid() && !staged_; }
    /// The file output goes to (for a staged route, its target); empty for "prn" and
    /// after close().
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

private:
    void emit(std::string_view bytes);
    void flush();
    void record(std::error_code ec);
    std::error_code finish(bool keep);

    std::filesystem::path dir_;
    std::string default_name_;
    std::filesystem::path file_;
    detail::UniqueFd fd_;                 // a file written in place
    std::unique_ptr<AtomicFile> staged_;  // or one written beside its target
    std::string buffer_;
    std::error_code error_;
    long row_ = 0;
    long col_ = 0;
};

/// What route_staged() would meet at its opening, found without touching the target: its
/// temporary is made beside it and removed at once (a device is opened for writing, not
/// truncated); EISDIR for a directory.
[[nodiscard]] std::error_code try_staged_route(const std::filesystem::path& target);

}  // namespace trq::platform
