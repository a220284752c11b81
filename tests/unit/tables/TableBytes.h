// TableBytes: hand-made table files for the reader tests, byte by byte.
//
//   Bytes file = TableFile(2, {Row({Int(1), Int(2), Int(5)}), Row({Int(2), Int(0), Int(1)})});
//   Bytes text = Str("侦探社");           // 00 0B then the nine UTF-8 bytes
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace tables_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

inline Bytes Short(std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  return {static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u)};
}

inline Bytes Int(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<std::uint8_t>(u >> 24), static_cast<std::uint8_t>(u >> 16),
          static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u)};
}

// A string with its length prefix, which counts its own two bytes.
// Sized up front: GCC 12 misreads a growing insert here as out of bounds.
inline Bytes Str(std::string_view text) {
  const Bytes length = Short(static_cast<std::int16_t>(text.size() + 2));
  Bytes out(length.size() + text.size());
  std::copy(length.begin(), length.end(), out.begin());
  std::copy(text.begin(), text.end(), out.begin() + 2);
  return out;
}

// A row: the length prefix (its value is never used by the reader), then the fields.
inline Bytes Row(std::initializer_list<Bytes> fields) {
  const Bytes body = Join(fields);
  return Join({Short(static_cast<std::int16_t>(body.size() + 2)), body});
}

inline Bytes TableFile(std::int32_t count, std::initializer_list<Bytes> rows) {
  Bytes out = Int(count);
  for (const Bytes& row : rows) out.insert(out.end(), row.begin(), row.end());
  return out;
}

}  // namespace tables_test
