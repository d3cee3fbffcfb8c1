// Failures of the table engine: each names the table, the record and the field it
// concerns, and carries a kind a caller can test without parsing the message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/error.h"

namespace trq::platform {

enum class TableFault {
    Locked,         // another program holds the file
    Missing,        // no such file
    Exists,         // creating over an existing file
    Io,             // the operating system refused a read, write, sync or rename
    Unfinished,     // a commit was made (it is in the journal) but not yet put in its tables
    Foreign,        // a journal met a table file in another state than it was written for, or
                    // named a file that is no table of the program: it was set aside
    BadHeader,      // the header disagrees with itself or with the file
    Truncated,      // the file is shorter than its header says
    CountBelowFile, // the file holds more records than its header counts (beyond one append)
    BadLayout,      // a field list that cannot make a table
    NoSuchField,
    WrongType,      // a number put into a text field, or the other way round
    NotNumeric,     // an N field whose bytes are not a number
    NumberTooWide,  // a number that does not fit its N field
    NoRecord,       // writing at the end of file, where there is no record
    NoOrder,        // a seek without a controlling order, or an unknown order
    BadOrder,       // an index file or key that cannot be built
    NotOpen,        // a work area without a table
};

class TableError : public UserError {
public:
    /// `recno` 0 and an empty `field` mean "not about one record / field".
    TableError(TableFault fault, std::string table, std::uint32_t recno, std::string field,
               std::string_view detail, int os_error = 0);

    [[nodiscard]] TableFault fault() const { return fault_; }
    [[nodiscard]] const std::string& table() const { return table_; }
    [[nodiscard]] std::uint32_t recno() const { return recno_; }
    [[nodiscard]] const std::string& field() const { return field_; }
    /// The operating system's error number behind an Io fault (EACCES, EROFS, ENOSPC...);
    /// 0 when there is none.
    [[nodiscard]] int os_error() const { return os_error_; }
    /// What went wrong, without the table, record and field that what() puts before it.
    [[nodiscard]] const std::string& detail() const { return detail_; }

private:
    TableFault fault_;
    std::string table_;
    std::uint32_t recno_;
    std::string field_;
    int os_error_;
    std::string detail_;
};

}  // namespace trq::platform
