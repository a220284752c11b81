// FieldValue: one typed cell of a table row, and its text form in a CSV sheet.
//
// Short, Bool, Int, Long and Date cells hold an integer (Bool is 0 or 1, Date
// is milliseconds since 1970), Float and Double cells their own width, String
// cells UTF-8 text. Text is parsed strictly, so that a cell printed by
// FormatFieldValue parses back to the very same value and bytes.
//
//   std::string error;
//   auto value = tables::ParseFieldText(field, "-2", error);   // int64 -2
//   if (!value) Report(error);                                 // "'x' is not an integer"
//   std::string text = tables::FormatFieldValue(*value);        // "-2"
#pragma once

#include "tables/schema/TableSchema.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tables {

using FieldValue = std::variant<std::int64_t, float, double, std::string>;

// A string's 16-bit length counts its own two bytes, so this much text fits.
inline constexpr size_t kMaxStringBytes = 32767 - 2;

// Empty when `value` fits `field` (right kind, in range, valid short UTF-8);
// otherwise a message such as "70000 is out of range for short".
std::string CheckFieldValue(const FieldSchema& field, const FieldValue& value);

// Parses a cell. Numbers may carry surrounding spaces; strings are taken as is.
std::optional<FieldValue> ParseFieldText(const FieldSchema& field, std::string_view text, std::string& error);

// Integers in decimal, floats in the shortest form that reads back exactly.
std::string FormatFieldValue(const FieldValue& value);

bool IsValidUtf8(std::string_view text);

}  // namespace tables
