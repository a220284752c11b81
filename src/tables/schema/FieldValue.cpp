/*
 * Converts cells between text and typed values, and checks that a value fits its field.
 * ParseFieldText chooses the number type from the field type, parses the whole trimmed text and
 * passes the result through CheckFieldValue, which callers can also use on values they built
 * themselves. FormatFieldValue goes the other way, guided just by the type the variant holds.
 * Problems are reported as message text, with an empty message meaning success.
 */
#include "tables/schema/FieldValue.h"

#include <spdlog/fmt/fmt.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace tables {
namespace {

struct IntRange {
  std::int64_t min;
  std::int64_t max;
};

IntRange RangeOf(FieldType type) {
  switch (type) {
    case FieldType::Short:
      return {std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()};
    // Bool cells are parsed as integers, so 0 and 1 pass, while 2 is out of range and the word
    // "true" is not an integer.
    case FieldType::Bool:
      return {0, 1};
    case FieldType::Int:
      return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    // Long and Date use the full 64-bit range, so the range check cannot fail for them.
    default:
      return {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
  }
}

bool IsIntegerType(FieldType type) {
  return type == FieldType::Short || type == FieldType::Bool || type == FieldType::Int ||
         type == FieldType::Long || type == FieldType::Date;
}

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

std::string CheckInteger(const FieldSchema& field, std::int64_t value) {
  const IntRange range = RangeOf(field.type);
  if (value < range.min || value > range.max) {
    return fmt::format("{} is out of range for {} ({} to {})", value, FieldTypeName(field.type), range.min,
                       range.max);
  }
  return {};
}

std::string CheckString(const std::string& text) {
  // The limit counts bytes, not characters, so text outside ASCII reaches it with fewer
  // characters.
  if (text.size() > kMaxStringBytes) {
    return fmt::format("string of {} bytes is over the {}-byte limit", text.size(), kMaxStringBytes);
  }
  if (!IsValidUtf8(text)) {
    return "string is not valid UTF-8";
  }
  return {};
}

template <typename T>
std::optional<FieldValue> ParseNumber(const FieldSchema& field, std::string_view text, std::string& error) {
  // from_chars skips no leading whitespace, so spaces must go first. It takes no plus sign either,
  // so "+5" is refused.
  const std::string_view trimmed = TrimSpaces(text);
  T value{};
  const char* end = trimmed.data() + trimmed.size();
  const auto [ptr, ec] = std::from_chars(trimmed.data(), end, value);
  // This catches values too big for T itself. For a Short field, 70000 still parses as a 64-bit
  // integer and is refused later by CheckFieldValue.
  if (ec == std::errc::result_out_of_range) {
    error = fmt::format("'{}' is out of range for {}", text, FieldTypeName(field.type));
    return std::nullopt;
  }
  // from_chars accepts "inf" and "nan" as successful floating-point parses, so they have to be
  // turned away here.
  if constexpr (std::is_floating_point_v<T>) {
    if (ec == std::errc() && ptr == end && !std::isfinite(value)) {
      error = fmt::format("'{}' is not a finite {}", text, FieldTypeName(field.type));
      return std::nullopt;
    }
  }
  // Requiring ptr to reach the end refuses partial matches: "12x" parses as 12 but stops at the x.
  if (ec != std::errc() || ptr != end || trimmed.empty()) {
    const char* kind = std::is_floating_point_v<T> ? "a number" : "an integer";
    error = fmt::format("'{}' is not {} ({} column)", text, kind, FieldTypeName(field.type));
    return std::nullopt;
  }
  FieldValue result = value;
  error = CheckFieldValue(field, result);
  if (!error.empty()) {
    return std::nullopt;
  }
  return result;
}

template <typename T>
std::string ShortestText(T value) {
  char buffer[64];
  // Without a precision argument, to_chars writes the shortest text that reads back to the same
  // value; 64 bytes is ample for a 64-bit integer or a double.
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return ec == std::errc() ? std::string(buffer, ptr) : std::string();
}

}  // namespace

std::string CheckFieldValue(const FieldSchema& field, const FieldValue& value) {
  // The held type must match the field exactly: a double offered to a Float field is refused, not
  // narrowed. want names the expected type for the message at the end.
  const char* want = nullptr;
  if (IsIntegerType(field.type)) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
      return CheckInteger(field, *number);
    }
    want = "an integer";
  } else if (field.type == FieldType::Float) {
    if (std::holds_alternative<float>(value)) {
      return {};
    }
    want = "a float";
  } else if (field.type == FieldType::Double) {
    if (std::holds_alternative<double>(value)) {
      return {};
    }
    want = "a double";
  } else {
    if (const auto* text = std::get_if<std::string>(&value)) {
      return CheckString(*text);
    }
    want = "a string";
  }
  return fmt::format("field {} needs {}", field.name, want);
}

std::optional<FieldValue> ParseFieldText(const FieldSchema& field, std::string_view text,
                                         std::string& error) {
  error.clear();
  if (IsIntegerType(field.type)) {
    return ParseNumber<std::int64_t>(field, text, error);
  }
  if (field.type == FieldType::Float) {
    return ParseNumber<float>(field, text, error);
  }
  if (field.type == FieldType::Double) {
    return ParseNumber<double>(field, text, error);
  }
  FieldValue result = std::string(text);
  error = CheckFieldValue(field, result);
  if (!error.empty()) {
    return std::nullopt;
  }
  return result;
}

std::string FormatFieldValue(const FieldValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else {
          return ShortestText(v);
        }
      },
      value);
}

// Decodes each sequence to its code point, because correct bit patterns alone do not make valid
// UTF-8. For E2 82 AC the lead gives 2, and the two following bytes extend it to 0x82 and then
// 0x20AC.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      code = lead & 0x07;
    } else {
      return false;
    }
    // Since i is inside the text, the subtraction cannot wrap; the check keeps the loop below from
    // reading past the end.
    if (extra > text.size() - i - 1) {
      return false;
    }
    for (size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        return false;
      }
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not UTF-8.
    static constexpr std::uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // The minimum is indexed by the number of extra bytes: C0 80 decodes to 0, below the 0x80 that
    // a two-byte form must reach, so it is refused.
    if (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

}  // namespace tables
