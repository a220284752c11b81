/*
 * Decodes a whole table file in one pass. Decode reads the row count, then one RowReader takes
 * each row in turn from a shared ByteCursor, with the schema's field order and types deciding how
 * many bytes to take. Failed reads travel up as empty optionals or false, and the error text is
 * set where the failure is found. Rows carry no field markers, so the schema has to match the file
 * exactly.
 */
#include "tables/schema/TableDecoder.h"

#include "tables/schema/FieldValue.h"

#include <spdlog/fmt/fmt.h>

#include <bit>
#include <optional>

namespace tables {
namespace {

// A read cursor that never steps outside its bytes.
class ByteCursor {
 public:
  explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  size_t Position() const { return pos_; }
  // Both reads check this before moving, so pos_ never passes the end and the subtraction cannot
  // wrap.
  size_t Remaining() const { return bytes_.size() - pos_; }

  // Big-endian: bytes 01 2C give 1, then 1 * 256 + 44 = 300. U should be unsigned; callers cast to
  // the signed type afterwards. A failed read leaves the position unchanged.
  template <typename U>
  std::optional<U> Read() {
    if (Remaining() < sizeof(U)) {
      return std::nullopt;
    }
    U value = 0;
    for (size_t i = 0; i < sizeof(U); ++i) {
      value = static_cast<U>((value << 8) | bytes_[pos_ + i]);
    }
    pos_ += sizeof(U);
    return value;
  }

  std::optional<std::string> ReadText(size_t count) {
    if (Remaining() < count) {
      return std::nullopt;
    }
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), count);
    pos_ += count;
    return text;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  size_t pos_ = 0;
};

class RowReader {
 public:
  RowReader(const TableSchema& schema, ByteCursor& cursor, DecodedTable& out)
      : schema_(schema), cursor_(cursor), out_(out) {}

  // Reads row `index` (0-based); false after setting out_.error.
  bool ReadRow(int index) {
    index_ = index;
    const size_t start = cursor_.Position();
    const auto length = cursor_.Read<std::uint16_t>();
    if (!length) {
      return Truncated("its length");
    }
    // Index 0 is sheet row 2, below the header. Where() counts data rows from 1 instead, so
    // messages call the same row "row 1".
    TableRow row{index + 2, {}};
    for (const FieldSchema& field : schema_.fields) {
      auto value = ReadField(field);
      if (!value) {
        return false;
      }
      row.values.push_back(std::move(*value));
    }
    const size_t size = cursor_.Position() - start;
    // size includes the two length bytes: a row of three Int fields holds 2 + 12 = 14, so a stored
    // 12 draws a warning. The row is kept either way.
    if (static_cast<std::int16_t>(*length) != static_cast<std::int64_t>(size)) {
      Warn(fmt::format("its length says {} bytes, the row holds {}", static_cast<std::int16_t>(*length),
                       size));
    }
    // Added only once all fields are read, so a broken row never reaches the table.
    out_.table.rows.push_back(std::move(row));
    return true;
  }

 private:
  std::string Where() const { return fmt::format("row {} of {}", index_ + 1, out_.declaredRows); }

  void Warn(const std::string& message) { out_.warnings.push_back(Where() + ": " + message); }

  // Returns false so that ReadRow can pass it on directly. Failed reads do not move the cursor, so
  // the byte named is where the missing item would have begun.
  bool Truncated(std::string_view what) {
    out_.error = fmt::format("{}: the file ends in {} at byte {}; kept the {} rows before it", Where(), what,
                             cursor_.Position(), out_.table.rows.size());
    return false;
  }

  template <typename U>
  std::optional<U> ReadOrFail(const FieldSchema& field) {
    auto value = cursor_.Read<U>();
    if (!value) {
      Truncated(fmt::format("field {}", field.name));
    }
    return value;
  }

  // Integers are cast to the signed type of the same width before widening, which keeps the sign:
  // a Short of FF FF becomes -1, not 65535.
  std::optional<FieldValue> ReadField(const FieldSchema& field) {
    switch (field.type) {
      case FieldType::Short:
        if (auto v = ReadOrFail<std::uint16_t>(field)) return std::int64_t{static_cast<std::int16_t>(*v)};
        return std::nullopt;
      case FieldType::Bool:
        return ReadBool(field);
      case FieldType::Int:
        if (auto v = ReadOrFail<std::uint32_t>(field)) return std::int64_t{static_cast<std::int32_t>(*v)};
        return std::nullopt;
      case FieldType::Long:
      case FieldType::Date:
        if (auto v = ReadOrFail<std::uint64_t>(field)) return static_cast<std::int64_t>(*v);
        return std::nullopt;
      case FieldType::Float:
        if (auto v = ReadOrFail<std::uint32_t>(field)) return std::bit_cast<float>(*v);
        return std::nullopt;
      case FieldType::Double:
        if (auto v = ReadOrFail<std::uint64_t>(field)) return std::bit_cast<double>(*v);
        return std::nullopt;
      case FieldType::String:
        return ReadString(field);
    }
    return std::nullopt;
  }

  std::optional<FieldValue> ReadBool(const FieldSchema& field) {
    const auto raw = ReadOrFail<std::uint16_t>(field);
    if (!raw) {
      return std::nullopt;
    }
    // The game takes exactly 1 as true; anything else, 2 included, is false.
    if (*raw > 1) {
      Warn(fmt::format("field {} holds {}, read as false", field.name, *raw));
    }
    return std::int64_t{*raw == 1 ? 1 : 0};
  }

  std::optional<FieldValue> ReadString(const FieldSchema& field) {
    const auto raw = ReadOrFail<std::uint16_t>(field);
    if (!raw) {
      return std::nullopt;
    }
    const auto length = static_cast<std::int16_t>(*raw);
    // Checked while still signed: 80 00 reads as -32768 and stops here, whereas length - 2 as a
    // size_t would be huge. Length 2 is an empty text; 5 means three bytes follow.
    if (length < 2) {
      out_.error = fmt::format("{}: field {} has string length {}, below the 2 bytes of the length itself",
                               Where(), field.name, length);
      return std::nullopt;
    }
    auto text = cursor_.ReadText(static_cast<size_t>(length - 2));
    if (!text) {
      Truncated(fmt::format("the text of field {}", field.name));
      return std::nullopt;
    }
    if (!IsValidUtf8(*text)) {
      // As in the game: undecodable text becomes the empty string.
      Warn(fmt::format("field {} is not valid UTF-8, read as empty", field.name));
      // The cursor is already past these bytes, so the next field still starts in the right place.
      text->clear();
    }
    return FieldValue{std::move(*text)};
  }

  const TableSchema& schema_;
  ByteCursor& cursor_;
  DecodedTable& out_;
  int index_ = 0;
};

}  // namespace

// The result keeps a pointer to schema, which must outlive it.
DecodedTable TableDecoder::Decode(const TableSchema& schema, std::span<const std::uint8_t> bytes) {
  DecodedTable out;
  out.table.schema = &schema;
  ByteCursor cursor(bytes);
  const auto count = cursor.Read<std::uint32_t>();
  if (!count) {
    out.error = fmt::format("the file has {} bytes, too few for the 4-byte row count", bytes.size());
    return out;
  }
  out.declaredRows = static_cast<std::int32_t>(*count);
  if (out.declaredRows < 0) {
    out.warnings.push_back(fmt::format("the row count is {}; the table reads as empty", out.declaredRows));
  }
  RowReader reader(schema, cursor, out);
  // No memory is reserved from declaredRows, so a count far too high just stops at the first row
  // that does not fit. A negative count runs no rows.
  for (int i = 0; i < out.declaredRows; ++i) {
    if (!reader.ReadRow(i)) {
      return out;
    }
  }
  if (cursor.Remaining() > 0) {
    out.warnings.push_back(fmt::format("{} bytes after the last row are ignored", cursor.Remaining()));
  }
  return out;
}

}  // namespace tables
