/*
 * Holds the parts of the row reader that are kept out of line: the bulk copy, the date conversion,
 * the text check, and the formatting of errors for reads that cannot be done.
 */
#include "tables/LocalBean.h"

#include "platform/core/Log.h"
#include "tables/TableReadError.h"
#include "tables/Utf8Validator.h"

#include <spdlog/fmt/fmt.h>

#include <cstring>
#include <string_view>

void LocalBean::ThrowOutside(std::int64_t count, std::int64_t size) const {
  throw TableReadError(
      fmt::format("read of {} bytes at offset {} is outside the table's {} bytes", count, position, size));
}

void LocalBean::readBytes(std::uint8_t* bytes, std::int32_t count) {
  const std::uint8_t* at = Take(count);
  // For a count of 0 the pointers may be null, which memcpy does not allow; a negative count has
  // already thrown in Take.
  if (count > 0) std::memcpy(bytes, at, static_cast<std::size_t>(count));
}

platform::DateTime LocalBean::readDate() {
  // m * time_factor + t19700101, clamped to the calendar instead of overflowing.
  return platform::DateTime::FromUnixMilliseconds(readLong())
      .SpecifyKind(platform::DateTimeKind::Unspecified);
}

void LocalBean::ThrowBadLength(std::int32_t length) const {
  throw TableReadError(fmt::format("impossible string length {} at offset {}", length, position - 2));
}

TableText LocalBean::CheckedText(std::string_view text) const {
  if (Utf8Validator::IsValid(text)) return text;
  // Take has already moved the cursor past the text, so subtracting its size gives the offset
  // where it starts.
  platform::Log::Info("get string ecode error {}",
                      fmt::format("invalid UTF-8 in {} bytes at offset {}", text.size(), position - text.size()));
  return {};
}
