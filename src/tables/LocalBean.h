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
//   auto row = std::make_shared<Range_Item>();
//   int32_t next = row->readFromBytes(bytes, 4);   // cursor after the row, or -1
#pragma once

#include "platform/core/DateTime.h"
#include "tables/BeanBuilder.h"

#include <cstdint>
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
  // the end of the bytes.
  std::int32_t readFromBytes(std::shared_ptr<const Bytes> bytes, std::int32_t startPos);
  std::int16_t getLength() const { return messageLength; }

  // Copies `count` bytes at the cursor into `bytes` and moves past them.
  void readBytes(std::uint8_t* bytes, std::int32_t count);

  std::int16_t readShort();
  // True only for the 16-bit value 1; 2 and every other value read as false.
  bool readBool();
  std::int32_t readInt();
  std::int64_t readLong();
  float readFloat();
  double readDouble();
  // Milliseconds since 1970 as a date without a zone (kind Unspecified).
  platform::DateTime readDate();
  // A 16-bit length that counts its own two bytes, then UTF-8 text. Text that
  // is not valid UTF-8 is logged and reads as "".
  std::string readLocalString();
  std::string readCommonString() { return readLocalString(); }
  static std::string toCommonString(const std::string& s) { return s; }

  std::int16_t messageLength = 0;
  std::int32_t position = 0;
  std::shared_ptr<const Bytes> raws;

 protected:
  // Reads the row's fields in schema order; every row class reports true.
  virtual bool readImpl() = 0;

 private:
  // Checks that `count` bytes at the cursor are inside `raws`; throws otherwise.
  const std::uint8_t* Take(std::int64_t count);
  template <typename U>
  U ReadBigEndian();
};
