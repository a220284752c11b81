/*
 * Walks UTF-8 one code point at a time through one shared decoder, so measuring and cutting agree
 * on every boundary.
 */
#include "platform/tween/Utf16Text.h"

namespace platform {
namespace {

struct CodePoint {
  size_t bytes;
  size_t units;
};

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The code point at the front of `text` (which is not empty).
CodePoint Next(std::string_view text) {
  auto lead = static_cast<unsigned char>(text[0]);
  // Zero marks a byte that cannot lead a sequence, such as a stray continuation byte or 0xFF.
  size_t bytes = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
  // Consuming one byte even for a truncated sequence keeps the callers' loops moving.
  if (bytes == 0 || bytes > text.size()) return {1, 1};
  for (size_t i = 1; i < bytes; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[i]))) return {1, 1};
  }
  return {bytes, bytes == 4 ? 2u : 1u};
}

}  // namespace

size_t Utf16Length(std::string_view utf8) {
  size_t units = 0;
  while (!utf8.empty()) {
    CodePoint cp = Next(utf8);
    units += cp.units;
    utf8.remove_prefix(cp.bytes);
  }
  return units;
}

std::string_view Utf8PrefixByUtf16Units(std::string_view utf8, size_t units) {
  size_t bytes = 0, used = 0;
  while (bytes < utf8.size()) {
    CodePoint cp = Next(utf8.substr(bytes));
    // A four-byte code point with one unit left is dropped whole.
    if (used + cp.units > units) break;
    used += cp.units;
    bytes += cp.bytes;
  }
  return utf8.substr(0, bytes);
}

}  // namespace platform
