// LocalBean: one row of a configuration table, and the reader of its bytes.
//
// A table file is a big-endian signed 32-bit row count followed by the rows
// back to back. A row starts with a signed 16-bit length (kept in
// messageLength, never used to move the cursor), then its fields in schema
// order. Every primitive reader checks that its bytes lie inside the table's
// byte array and throws TableReadError otherwise, so no read ever leaves it.
//
//   class Range_Item : public LocalBean {
//     bool readImpl() override {
//       ID = readInt(); Min = readInt(); Max = readInt();
//       return true;
//     }
//     ...
//   };
//   Range_Item row;
//   int32_t next = row.readFromBytes(bytes, 4);   // cursor after the row, or -1
//
// String cells are views of the bytes (TableText), so the bytes must outlive
// the row; a table model keeps them. Each cell is checked to be UTF-8, either
// at once or, when the loader hands the row a TableTextCheck, together with
// every other cell of the table in one pass.
#pragma once

#include "platform/core/DateTime.h"
#include "tables/BeanBuilder.h"
#include "tables/TableText.h"
#include "tables/TableTextCheck.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class LocalBean : public BeanBuilder {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // Ticks (100 ns from 0001-01-01) of 1970-01-01 00:00:00, and ticks per millisecond.
  static constexpr std::int64_t t19700101 = platform::DateTime::kUnixEpochTicks;
  static constexpr std::int32_t time_factor = 10000;

  // Reads the row that starts at `startPos`; returns the cursor after it, or -1
  // when the row reader reports failure. Throws TableReadError on a read past
  // the end of the bytes. With a `check`, string cells are handed to it instead
  // of being checked one by one.
  std::int32_t readFromBytes(const Bytes& bytes, std::int32_t startPos, TableTextCheck* check = nullptr) {
    beginRead(bytes, startPos);
    textCheck = check;
    messageLength = readShort();
    const bool read = readImpl();
    textCheck = nullptr;
    return read ? position : -1;
  }
  std::int16_t getLength() const { return messageLength; }

  // Points the primitive readers at `bytes`, from `startPos` on; readFromBytes
  // does this before reading a row.
  void beginRead(const Bytes& bytes, std::int32_t startPos) {
    raws = &bytes;
    rawData = bytes.data();
    rawSize = static_cast<std::int32_t>(std::min<std::size_t>(bytes.size(), INT32_MAX));
    position = startPos;
  }

  // Copies `count` bytes at the cursor into `bytes` and moves past them.
  void readBytes(std::uint8_t* bytes, std::int32_t count);

  std::int16_t readShort() { return static_cast<std::int16_t>(ReadBigEndian<std::uint16_t>()); }
  // True only for the 16-bit value 1; 2 and every other value read as false.
  bool readBool() { return readShort() == 1; }
  std::int32_t readInt() { return static_cast<std::int32_t>(ReadBigEndian<std::uint32_t>()); }
  std::int64_t readLong() { return static_cast<std::int64_t>(ReadBigEndian<std::uint64_t>()); }
  float readFloat() { return std::bit_cast<float>(ReadBigEndian<std::uint32_t>()); }
  double readDouble() { return std::bit_cast<double>(ReadBigEndian<std::uint64_t>()); }
  // Milliseconds since 1970 as a date without a zone (kind Unspecified).
  platform::DateTime readDate();
  // A 16-bit length that counts its own two bytes, then UTF-8 text, seen in
  // place. Text that is not valid UTF-8 is logged and reads as "". Inlined
  // into the row readers: most cells are strings.
  [[gnu::always_inline]] TableText readLocalString() {
    const std::int32_t length = readShort();
    if (length < 2) [[unlikely]] ThrowBadLength(length);
    const std::int32_t from = position;
    const std::uint8_t* at = Take(length - 2);
    const std::string_view text(reinterpret_cast<const char*>(at), static_cast<std::size_t>(length - 2));
    if (!textCheck) return CheckedText(text);
    textCheck->Add(from, length - 2);
    return text;
  }
  TableText readCommonString() { return readLocalString(); }
  static std::string toCommonString(const std::string& s) { return s; }

  std::int16_t messageLength = 0;
  std::int32_t position = 0;
  // The table being read; set by beginRead, not owned (the cells' text is
  // owned by whoever owns the bytes).
  const Bytes* raws = nullptr;

 protected:
  // Reads the row's fields in schema order; every row class reports true.
  virtual bool readImpl() = 0;

 private:
  // The primitive readers are inline and every row class calls them once per
  // field, so the check stays one comparison per field and the rare failure
  // is formatted out of line.
  const std::uint8_t* Take(std::int64_t count) {
    if (count < 0 || position < 0 || position > std::int64_t{rawSize} - count) [[unlikely]] {
      ThrowOutside(count, rawSize);
    }
    const std::uint8_t* at = rawData + position;
    position += static_cast<std::int32_t>(count);
    return at;
  }
  [[noreturn]] void ThrowOutside(std::int64_t count, std::int64_t size) const;
  [[noreturn]] void ThrowBadLength(std::int32_t length) const;
  // `text` when it is UTF-8; otherwise "" and a log line.
  TableText CheckedText(std::string_view text) const;

  TableTextCheck* textCheck = nullptr;
  // `raws`'s bytes and size, held here so that the readers' checks need no
  // second indirection and stay in registers across a row. The size is 32-bit
  // like the cursor: a table's offsets are.
  const std::uint8_t* rawData = nullptr;
  std::int32_t rawSize = 0;

  template <typename U>
  U ReadBigEndian() {
    const std::uint8_t* at = Take(sizeof(U));
    U value;
    std::memcpy(&value, at, sizeof(U));
    if constexpr (std::endian::native == std::endian::little) value = ByteSwap(value);
    return value;
  }
  static std::uint16_t ByteSwap(std::uint16_t v) { return __builtin_bswap16(v); }
  static std::uint32_t ByteSwap(std::uint32_t v) { return __builtin_bswap32(v); }
  static std::uint64_t ByteSwap(std::uint64_t v) { return __builtin_bswap64(v); }
};
