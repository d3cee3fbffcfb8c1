/*
 * Composes the message of a table failure from the parts that are known, leaving out a record
 * number of 0 and empty names, and keeps the parts for the accessors.
 */
#include "platform/dbf/error.h"

namespace trq::platform {

namespace {

// "Tabela PLAN_ESP, registro 12, campo FLS: <detail>"
std::string notice(const std::string& table, std::uint32_t recno, const std::string& field,
                   std::string_view detail) {
    std::string s(table.empty() ? "Tabela" : "Tabela " + table);
    if (recno != 0) s += ", registro " + std::to_string(recno);
    if (!field.empty()) s += ", campo " + field;
    return s + ": " + std::string(detail);
}

}  // namespace

// The base class is initialised first, so notice() reads table and field before the moves below
// empty them.
TableError::TableError(TableFault fault, std::string table, std::uint32_t recno, std::string field,
                       std::string_view detail, int os_error)
    : UserError(notice(table, recno, field, detail)),
      fault_(fault),
      table_(std::move(table)),
      recno_(recno),
      field_(std::move(field)),
      os_error_(os_error),
      detail_(detail) {}

}  // namespace trq::platform
