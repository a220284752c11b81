/*
 * Converts between UTF-8 bytes and code points. Decode walks the bytes by lead byte and puts
 * U+FFFD in place of what it cannot accept, so it has no failure result; Encode builds its string
 * through Append, which picks the byte count from the size of the point.
 */
#include "platform/render/Utf8.h"

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence a lead byte starts, or 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could start only overlong forms, which is why Decode
  // has no overlong test for length 2.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::u32string Utf8::Decode(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    int length = SequenceLength(lead);
    // The size test also catches a sequence cut off by the end of the input, before the loop below
    // would read past it.
    if (length == 0 || i + length > utf8.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The shift leaves just the lead's payload bits. For E4 BE A6 the mask is 0x0F, so point goes
    // 0x4, 0x13E, 0x4FA6.
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      point = (point << 6) | (next & 0x3F);
    }
    bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
    bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    if (!valid || overlong || surrogate || point > 0x10FFFF) {
      out.push_back(kReplacement);
      // Skips one byte, not the whole length, so E4 41 42 gives U+FFFD and then keeps "AB".
      ++i;
      continue;
    }
    out.push_back(point);
    i += length;
  }
  return out;
}

void Utf8::Append(std::string& out, char32_t point) {
  if (point < 0x80) {
    out.push_back(static_cast<char>(point));
  } else if (point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (point >> 6)));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else if (point < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (point >> 18)));
    out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  }
}

std::string Utf8::Encode(std::u32string_view points) {
  std::string out;
  // Three bytes a point is a starting size; points from 0x10000 up take four and may make the
  // string grow.
  out.reserve(points.size() * 3);
  for (char32_t point : points) Append(out, point);
  return out;
}

}  // namespace platform
