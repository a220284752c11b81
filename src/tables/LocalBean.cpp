#include "tables/LocalBean.h"

#include "platform/core/Log.h"
#include "tables/TableReadError.h"
#include "tables/schema/FieldValue.h"

#include <spdlog/fmt/fmt.h>

#include <bit>
#include <cstring>
#include <string_view>

std::int32_t LocalBean::readFromBytes(std::shared_ptr<const Bytes> bytes, std::int32_t startPos) {
  raws = std::move(bytes);
  position = startPos;
  messageLength = readShort();
  if (!readImpl()) return -1;
  return position;
}

const std::uint8_t* LocalBean::Take(std::int64_t count) {
  const std::int64_t size = raws ? static_cast<std::int64_t>(raws->size()) : 0;
  if (count < 0 || position < 0 || position > size - count) {
    throw TableReadError(
        fmt::format("read of {} bytes at offset {} is outside the table's {} bytes", count, position, size));
  }
  const std::uint8_t* at = raws->data() + position;
  position += static_cast<std::int32_t>(count);
  return at;
}

template <typename U>
U LocalBean::ReadBigEndian() {
  const std::uint8_t* at = Take(sizeof(U));
  U value = 0;
  for (size_t i = 0; i < sizeof(U); ++i) {
    value = static_cast<U>((value << 8) | at[i]);
  }
  return value;
}

void LocalBean::readBytes(std::uint8_t* bytes, std::int32_t count) {
  const std::uint8_t* at = Take(count);
  if (count > 0) std::memcpy(bytes, at, static_cast<size_t>(count));
}

std::int16_t LocalBean::readShort() {
  return static_cast<std::int16_t>(ReadBigEndian<std::uint16_t>());
}

bool LocalBean::readBool() {
  return readShort() == 1;
}

std::int32_t LocalBean::readInt() {
  return static_cast<std::int32_t>(ReadBigEndian<std::uint32_t>());
}

std::int64_t LocalBean::readLong() {
  return static_cast<std::int64_t>(ReadBigEndian<std::uint64_t>());
}

float LocalBean::readFloat() {
  return std::bit_cast<float>(ReadBigEndian<std::uint32_t>());
}

double LocalBean::readDouble() {
  return std::bit_cast<double>(ReadBigEndian<std::uint64_t>());
}

platform::DateTime LocalBean::readDate() {
  // m * time_factor + t19700101, clamped to the calendar instead of overflowing.
  return platform::DateTime::FromUnixMilliseconds(readLong())
      .SpecifyKind(platform::DateTimeKind::Unspecified);
}

std::string LocalBean::readLocalString() {
  const std::int32_t length = readShort();
  if (length < 2) {
    throw TableReadError(fmt::format("impossible string length {} at offset {}", length, position - 2));
  }
  const std::uint8_t* at = Take(length - 2);
  std::string_view text(reinterpret_cast<const char*>(at), static_cast<size_t>(length - 2));
  if (!tables::IsValidUtf8(text)) {
    platform::Log::Info("get string ecode error {}", fmt::format("invalid UTF-8 in {} bytes at offset {}",
                                                                 text.size(), position - text.size()));
    return {};
  }
  return std::string(text);
}
