/*
 * Looks up a row's value by field name through the schema; a missing schema, an unknown field or
 * another stored type gives a default instead of a failure.
 */
#include "tables/schema/TableData.h"

namespace tables {
namespace {

const FieldValue* ValueOf(const TableSchema* schema, const TableRow& row, std::string_view field) {
  const int index = schema == nullptr ? -1 : schema->FieldIndex(field);
  if (index < 0 || static_cast<size_t>(index) >= row.values.size()) {
    return nullptr;
  }
  return &row.values[static_cast<size_t>(index)];
}

}  // namespace

std::int64_t TableData::Int(const TableRow& row, std::string_view field) const {
  const FieldValue* value = ValueOf(schema, row, field);
  // A float value gives 0 here, not a rounded number.
  const auto* number = value == nullptr ? nullptr : std::get_if<std::int64_t>(value);
  return number == nullptr ? 0 : *number;
}

const std::string& TableData::Text(const TableRow& row, std::string_view field) const {
  // Static, so the returned reference stays valid after the call.
  static const std::string kEmpty;
  const FieldValue* value = ValueOf(schema, row, field);
  const auto* text = value == nullptr ? nullptr : std::get_if<std::string>(value);
  return text == nullptr ? kEmpty : *text;
}

}  // namespace tables
