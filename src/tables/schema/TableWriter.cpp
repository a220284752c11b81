/*
 * Turns field values into the bytes of a table file. AddRow checks a row, encodes it at the end of
 * rows_ through PutField and then patches in its length; Bytes puts the row count in front. Rows
 * are kept already encoded, so a refused row has to leave rows_ exactly as it was.
 */
#include "tables/schema/TableWriter.h"

#include <spdlog/fmt/fmt.h>

#include <bit>

namespace tables {
namespace {

// Highest byte first: a 16-bit 300 is shifted by 8, then by 0, giving 01 2C. U should be unsigned.
template <typename U>
void PutBigEndian(std::vector<std::uint8_t>& out, U value) {
  for (int shift = static_cast<int>(sizeof(U) * 8) - 8; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

// std::get throws if the value holds another type than the field calls for.
void PutField(std::vector<std::uint8_t>& out, FieldType type, const FieldValue& value) {
  switch (type) {
    case FieldType::Short:
    case FieldType::Bool:
      PutBigEndian(out, static_cast<std::uint16_t>(std::get<std::int64_t>(value)));
      break;
    case FieldType::Int:
      PutBigEndian(out, static_cast<std::uint32_t>(std::get<std::int64_t>(value)));
      break;
    case FieldType::Long:
    case FieldType::Date:
      PutBigEndian(out, static_cast<std::uint64_t>(std::get<std::int64_t>(value)));
      break;
    case FieldType::Float:
      PutBigEndian(out, std::bit_cast<std::uint32_t>(std::get<float>(value)));
      break;
    case FieldType::Double:
      PutBigEndian(out, std::bit_cast<std::uint64_t>(std::get<double>(value)));
      break;
    case FieldType::String: {
      const std::string& text = std::get<std::string>(value);
      // "abc" is stored as 5. A text too long for this number also puts the row over kMaxRowBytes,
      // so AddRow drops both.
      PutBigEndian(out, static_cast<std::uint16_t>(text.size() + 2));
      out.insert(out.end(), text.begin(), text.end());
      break;
    }
  }
}

}  // namespace

bool TableWriter::AddRow(const std::vector<FieldValue>& values, std::string& error) {
  if (values.size() != schema_.fields.size()) {
    error = fmt::format("row has {} values, table {} has {} fields", values.size(), schema_.name,
                        schema_.fields.size());
    return false;
  }
  // All values are checked before the first byte is written, so a failure here needs no undoing.
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string problem = CheckFieldValue(schema_.fields[i], values[i]);
    if (!problem.empty()) {
      error = fmt::format("field {}: {}", schema_.fields[i].name, problem);
      return false;
    }
  }
  const size_t start = rows_.size();
  PutBigEndian(rows_, std::uint16_t{0});  // the length, filled in below
  for (size_t i = 0; i < values.size(); ++i) {
    PutField(rows_, schema_.fields[i].type, values[i]);
  }
  const size_t length = rows_.size() - start;
  if (length > kMaxRowBytes) {
    // Cuts off the bytes just written, so the next row starts where this one did.
    rows_.resize(start);
    error = fmt::format("row is {} bytes, over the {}-byte row limit", length, kMaxRowBytes);
    return false;
  }
  rows_[start] = static_cast<std::uint8_t>(length >> 8);
  rows_[start + 1] = static_cast<std::uint8_t>(length);
  ++rowCount_;
  return true;
}

// With no rows this is four zero bytes. The writer is unchanged, so more rows may follow.
std::vector<std::uint8_t> TableWriter::Bytes() const {
  std::vector<std::uint8_t> out;
  out.reserve(4 + rows_.size());
  PutBigEndian(out, static_cast<std::uint32_t>(rowCount_));
  out.insert(out.end(), rows_.begin(), rows_.end());
  return out;
}

}  // namespace tables
