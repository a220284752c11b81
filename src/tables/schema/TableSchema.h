// TableSchema: the shape of one configuration table, as the game's row reader
// reads it: the table name (also its file name), its fields in file order with
// their primitive types, and the key field.
//
// String fields may hold small lists that the data modules split later; the
// field's ValueForm says which, so tools can check them before the game runs.
//
//   const tables::TableSchema* shop = tables::FindTableSchema("Shop_Item");
//   int price = shop->FieldIndex("ItemSell");           // 4
//   shop->fields[price].type == tables::FieldType::Float;
#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace tables {

// The primitive readers of a table row. Short and Bool take 2 bytes, Int and
// Float 4, Long, Double and Date 8; a String is a 2-byte length then UTF-8.
enum class FieldType { Short, Bool, Int, Long, Float, Double, Date, String };

// What a String field holds beyond plain text.
enum class ValueForm {
  Plain,           // used unchanged: a display text, an asset name
  IntList,         // integers separated by ","
  ParallelKeys,    // comma list of keys; `partner` names the values field
  ParallelValues,  // comma list of values, by position; `partner` names the keys field
  PairList,        // "key,value;key,value"
  Integer,         // one decimal 64-bit integer written as text
};

struct FieldSchema {
  FieldSchema(std::string_view name, FieldType type, ValueForm form = ValueForm::Plain,
              std::string_view partner = {})
      : name(name), type(type), form(form), partner(partner) {}

  std::string_view name;
  FieldType type;
  ValueForm form;
  std::string_view partner;  // the other half of a parallel list
};

struct TableSchema {
  TableSchema(std::string_view name, std::vector<FieldSchema> fields, std::string_view key,
              bool uniqueKey = true)
      : name(name), fields(std::move(fields)), key(key), uniqueKey(uniqueKey) {}

  std::string_view name;
  std::vector<FieldSchema> fields;
  std::string_view key;
  // False where the design repeats the key on purpose (one row per pool
  // member, one row per difficulty level); the table's map keeps the last row.
  bool uniqueKey;

  // Index of the field in file order, or -1.
  int FieldIndex(std::string_view field) const;
  const FieldSchema* FindField(std::string_view field) const;
};

std::string_view FieldTypeName(FieldType type);

}  // namespace tables
