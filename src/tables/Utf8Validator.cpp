#include "tables/Utf8Validator.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The allowed range of the second byte after a three- or four-byte lead; the
// narrow ones rule out overlong forms (E0, F0), surrogates (ED) and code points
// past U+10FFFF (F4).
bool SecondByteFits(unsigned char lead, unsigned char second) {
  switch (lead) {
    case 0xE0:
      return second >= 0xA0 && second <= 0xBF;
    case 0xED:
      return second >= 0x80 && second <= 0x9F;
    case 0xF0:
      return second >= 0x90 && second <= 0xBF;
    case 0xF4:
      return second >= 0x80 && second <= 0x8F;
    default:
      return IsContinuation(second);
  }
}

// The length of the well-formed character at `at`, or 0 when there is none.
std::size_t CharacterLength(const unsigned char* at, std::size_t left) {
  const unsigned char lead = at[0];
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 0;  // a continuation byte, or an overlong two-byte form
  if (lead < 0xE0) return left >= 2 && IsContinuation(at[1]) ? 2 : 0;
  if (lead < 0xF0) return left >= 3 && SecondByteFits(lead, at[1]) && IsContinuation(at[2]) ? 3 : 0;
  if (lead < 0xF5) {
    return left >= 4 && SecondByteFits(lead, at[1]) && IsContinuation(at[2]) && IsContinuation(at[3]) ? 4 : 0;
  }
  return 0;
}

// Three bytes as the top bytes of a 32-bit word, for the last few of a text.
std::uint32_t LoadThree(const unsigned char* at) {
  return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8);
}

std::uint64_t LoadBigEndian64(const unsigned char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return word;
}

// Chinese text is almost all three-byte characters, so they get a path of
// their own, checked as one word whose top 24 bits are the character: lead
// 1110xxxx and two continuation bytes, then bits 27..21 (the lead's low nibble
// and the second byte's top three bits) rule out the overlong forms (E0 80..9F,
// 0000'100) and the surrogates (ED A0..BF, 1101'101).
bool IsThreeByteCharacter(std::uint32_t word) {
  if ((word & 0xF0C0C000u) != 0xE0808000u) return false;
  const std::uint32_t top = (word >> 21) & 0x7Fu;
  return top != 0x04u && top != 0x6Du;
}

}  // namespace

bool Utf8Validator::IsValid(std::string_view text) {
  const auto* at = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t left = text.size();
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  while (left > 0) {
    if (left >= 8) {
      const std::uint64_t word = LoadBigEndian64(at);
      if ((word & kHighBits) == 0) {
        at += 8;
        left -= 8;
        continue;
      }
      const auto first = static_cast<std::uint32_t>(word >> 32);
      if (IsThreeByteCharacter(first)) {
        const std::size_t step = IsThreeByteCharacter(static_cast<std::uint32_t>(word >> 8)) ? 6 : 3;
        at += step;
        left -= step;
        continue;
      }
    } else if (left >= 3 && IsThreeByteCharacter(LoadThree(at))) {
      at += 3;
      left -= 3;
      continue;
    }
    const std::size_t length = CharacterLength(at, left);
    if (length == 0) return false;
    at += length;
    left -= length;
  }
  return true;
}
