/*
 * Looks fields up by name with a linear scan and gives field types their printable names.
 */
#include "tables/schema/TableSchema.h"

namespace tables {

// The match is exact and case-sensitive, so "ID" does not find "id"; with duplicates the first
// wins.
int TableSchema::FieldIndex(std::string_view field) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == field) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Points into fields, so the result is lost once that vector changes or the schema goes away.
const FieldSchema* TableSchema::FindField(std::string_view field) const {
  const int index = FieldIndex(field);
  return index < 0 ? nullptr : &fields[static_cast<size_t>(index)];
}

std::string_view FieldTypeName(FieldType type) {
  switch (type) {
    case FieldType::Short:
      return "short";
    case FieldType::Bool:
      return "bool";
    case FieldType::Int:
      return "int";
    case FieldType::Long:
      return "long";
    case FieldType::Float:
      return "float";
    case FieldType::Double:
      return "double";
    case FieldType::Date:
      return "date";
    case FieldType::String:
      return "string";
  }
  return "?";
}

}  // namespace tables
