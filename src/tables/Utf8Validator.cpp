#include "tables/Utf8Validator.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__aarch64__) && defined(__ARM_NEON)
#include <arm_neon.h>
#endif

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

bool ScalarIsValid(const unsigned char* at, std::size_t left) {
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

// The vector checks look at every byte together with the three before it. Each
// byte and its predecessor are classified by three 16-entry tables, indexed by
// the predecessor's high nibble, its low nibble and the byte's own high nibble;
// a bit that survives in all three names an error of that pair. What a pair
// cannot see (the third and fourth byte of a character must be continuation
// bytes, and no others may follow two in a row) comes from the bytes two and
// three back.
namespace pair_error {
constexpr std::uint8_t kTooShort = 1 << 0;      // lead, then no continuation byte
constexpr std::uint8_t kTooLong = 1 << 1;       // ASCII, then a continuation byte
constexpr std::uint8_t kOverlong3 = 1 << 2;     // E0 80..9F
constexpr std::uint8_t kTooLarge = 1 << 3;      // F4 90..BF, F5..FF then 90..BF
constexpr std::uint8_t kSurrogate = 1 << 4;     // ED A0..BF
constexpr std::uint8_t kOverlong2 = 1 << 5;     // C0, C1 then a continuation byte
constexpr std::uint8_t kTooLarge1000 = 1 << 6;  // F5..FF 80..8F
constexpr std::uint8_t kOverlong4 = 1 << 6;     // F0 80..8F; F0 is never F5..FF, so they share a bit
// A continuation byte after another: right only where a lead two or three back wants it.
constexpr std::uint8_t kTwoContinuations = 1 << 7;
constexpr std::uint8_t kCarry = kTooShort | kTooLong | kTwoContinuations;
}  // namespace pair_error

// The three tables, each indexed by one nibble: the predecessor's high and low
// nibble and the byte's own high nibble.
struct PairTables {
  std::uint8_t firstHigh[16];
  std::uint8_t firstLow[16];
  std::uint8_t secondHigh[16];
};

constexpr PairTables MakePairTables() {
  using namespace pair_error;
  constexpr std::uint8_t kAscii = kTooLong;
  constexpr std::uint8_t kCont = kTwoContinuations;
  constexpr std::uint8_t kHigh = kCarry | kTooLarge | kTooLarge1000;  // a low nibble of 5..F
  constexpr std::uint8_t kLead = kTooShort;  // a lead or ASCII where a continuation is due
  constexpr std::uint8_t kSecond = kTooLong | kOverlong2 | kTwoContinuations;
  // clang-format off
  constexpr std::uint8_t kFirstHigh[16] = {
      kAscii, kAscii, kAscii, kAscii, kAscii, kAscii, kAscii, kAscii,  // 0..7: ASCII
      kCont, kCont, kCont, kCont,                                      // 8..B: continuation bytes
      kTooShort | kOverlong2,                                          // C
      kTooShort,                                                       // D
      kTooShort | kOverlong3 | kSurrogate,                             // E
      kTooShort | kTooLarge | kTooLarge1000 | kOverlong4,              // F
  };
  constexpr std::uint8_t kFirstLow[16] = {
      kCarry | kOverlong3 | kOverlong2 | kOverlong4,  // 0: C0, E0, F0
      kCarry | kOverlong2,                            // 1: C1
      kCarry, kCarry,
      kCarry | kTooLarge,                             // 4: F4
      kHigh, kHigh, kHigh, kHigh, kHigh, kHigh, kHigh, kHigh,
      kHigh | kSurrogate,                             // D: ED
      kHigh, kHigh,
  };
  constexpr std::uint8_t kSecondHigh[16] = {
      kLead, kLead, kLead, kLead, kLead, kLead, kLead, kLead,
      kSecond | kOverlong3 | kTooLarge1000 | kOverlong4,  // 80..8F
      kSecond | kOverlong3 | kTooLarge,                   // 90..9F
      kSecond | kSurrogate | kTooLarge,                   // A0..AF
      kSecond | kSurrogate | kTooLarge,                   // B0..BF
      kLead, kLead, kLead, kLead,
  };
  // clang-format on
  PairTables tables{};
  for (int i = 0; i < 16; ++i) {
    tables.firstHigh[i] = kFirstHigh[i];
    tables.firstLow[i] = kFirstLow[i];
    tables.secondHigh[i] = kSecondHigh[i];
  }
  return tables;
}

[[maybe_unused]] constexpr PairTables kPairTables = MakePairTables();

#if defined(__x86_64__)

#define UTF8_AVX2 __attribute__((target("avx2")))

struct Avx2Tables {
  __m256i firstHigh;
  __m256i firstLow;
  __m256i secondHigh;
};

// One 16-byte table repeated in both lanes, as vpshufb looks up per lane.
UTF8_AVX2 __m256i LaneTable(const std::uint8_t (&entries)[16]) {
  return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(entries)));
}

UTF8_AVX2 Avx2Tables MakeAvx2Tables() {
  return {LaneTable(kPairTables.firstHigh), LaneTable(kPairTables.firstLow), LaneTable(kPairTables.secondHigh)};
}

UTF8_AVX2 __m256i HighNibbles(__m256i bytes) {
  return _mm256_and_si256(_mm256_srli_epi16(bytes, 4), _mm256_set1_epi8(0x0F));
}

UTF8_AVX2 __m256i Load(const unsigned char* at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// Non-zero bytes where the 32 bytes of `input` break the rules, given the same
// 32 positions one, two and three bytes earlier.
UTF8_AVX2 __m256i Classify(const Avx2Tables& tables, __m256i input, __m256i back1, __m256i back2,
                           __m256i back3) {
  const __m256i firstHigh = _mm256_shuffle_epi8(tables.firstHigh, HighNibbles(back1));
  const __m256i firstLow =
      _mm256_shuffle_epi8(tables.firstLow, _mm256_and_si256(back1, _mm256_set1_epi8(0x0F)));
  const __m256i secondHigh = _mm256_shuffle_epi8(tables.secondHigh, HighNibbles(input));
  const __m256i pairErrors = _mm256_and_si256(_mm256_and_si256(firstHigh, firstLow), secondHigh);
  // Bit 7 set where a three-byte lead is two back or a four-byte lead three
  // back: exactly the places where a second continuation byte in a row is due.
  const __m256i third = _mm256_subs_epu8(back2, _mm256_set1_epi8(static_cast<char>(0xE0 - 0x80)));
  const __m256i fourth = _mm256_subs_epu8(back3, _mm256_set1_epi8(static_cast<char>(0xF0 - 0x80)));
  const __m256i due =
      _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
  return _mm256_xor_si256(due, pairErrors);
}

// The block `input` read after the block `previous`, which is shifted in
// (for the first block, and for a padded copy of the last bytes).
UTF8_AVX2 __m256i ErrorsAfter(const Avx2Tables& tables, __m256i input, __m256i previous) {
  // The last lane of `previous` followed by the first of `input`, so that the
  // byte shifts cross the lane and block edges.
  const __m256i straddle = _mm256_permute2x128_si256(previous, input, 0x21);
  return Classify(tables, input, _mm256_alignr_epi8(input, straddle, 15),
                  _mm256_alignr_epi8(input, straddle, 14), _mm256_alignr_epi8(input, straddle, 13));
}

// The block at `at`, with the three bytes before it in the text. Reading the
// shifted blocks from memory costs loads instead of shuffles, which are the
// bottleneck of the lookups.
UTF8_AVX2 __m256i ErrorsAt(const Avx2Tables& tables, const unsigned char* at) {
  return Classify(tables, Load(at), Load(at - 1), Load(at - 2), Load(at - 3));
}

// Non-zero where the last bytes of `last` begin a character that they cannot
// hold: a two-byte lead in the last place, a three-byte lead in the last two,
// a four-byte lead in the last three.
UTF8_AVX2 __m256i CutOffErrors(__m256i last) {
  const __m256i limits = _mm256_setr_epi8(
      -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
      -1, -1, -1, static_cast<char>(0xF0 - 1), static_cast<char>(0xE0 - 1), static_cast<char>(0xC0 - 1));
  return _mm256_subs_epu8(last, limits);
}

// Under two blocks: one whole block if there is one, then the rest copied and
// padded with NULs, so that a character cut off at the end is followed by a
// NUL instead of its continuation bytes.
UTF8_AVX2 __m256i ShortTextErrors(const Avx2Tables& tables, const unsigned char* at,
                                  const unsigned char* end) {
  __m256i previous = _mm256_setzero_si256();
  __m256i errors = _mm256_setzero_si256();
  if (end - at >= 32) {
    previous = Load(at);
    errors = ErrorsAfter(tables, previous, _mm256_setzero_si256());
    at += 32;
  }
  alignas(32) unsigned char tail[32] = {};
  if (at != end) std::memcpy(tail, at, static_cast<std::size_t>(end - at));
  return _mm256_or_si256(errors, ErrorsAfter(tables, Load(tail), previous));
}

// Two blocks or more. The bytes past the last whole block are covered by
// reading the last 32 of the text again: checking a byte twice gives the same
// answer, and it spares a copy. Errors are gathered and tested once by the
// caller: a failing bulk check is rare, and a branch per block would slow the
// common case.
UTF8_AVX2 __m256i LongTextErrors(const Avx2Tables& tables, const unsigned char* begin,
                                 const unsigned char* end) {
  __m256i errors = ErrorsAfter(tables, Load(begin), _mm256_setzero_si256());
  const unsigned char* at = begin + 32;
  for (; end - at >= 64; at += 64) {
    errors = _mm256_or_si256(errors, ErrorsAt(tables, at));
    errors = _mm256_or_si256(errors, ErrorsAt(tables, at + 32));
  }
  if (end - at >= 32) {
    errors = _mm256_or_si256(errors, ErrorsAt(tables, at));
    at += 32;
  }
  if (at != end) errors = _mm256_or_si256(errors, ErrorsAt(tables, end - 32));
  return _mm256_or_si256(errors, CutOffErrors(Load(end - 32)));
}

UTF8_AVX2 bool Avx2IsValid(const unsigned char* at, std::size_t size) {
  const Avx2Tables tables = MakeAvx2Tables();
  const __m256i errors =
      size < 64 ? ShortTextErrors(tables, at, at + size) : LongTextErrors(tables, at, at + size);
  return _mm256_testz_si256(errors, errors) != 0;
}

#undef UTF8_AVX2

bool HasVectorUnit() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}

// The vector path where the processor has one, else the scalar path.
bool VectorIsValid(const unsigned char* at, std::size_t size) {
  return HasVectorUnit() ? Avx2IsValid(at, size) : ScalarIsValid(at, size);
}

#elif defined(__aarch64__) && defined(__ARM_NEON)

// The same check, 16 bytes a step: vqtbl1q_u8 looks a nibble up in a 16-byte
// table as vpshufb does, and vextq_u8 shifts the previous block's last bytes in.
struct NeonTables {
  uint8x16_t firstHigh;
  uint8x16_t firstLow;
  uint8x16_t secondHigh;
};

// Non-zero bytes where the 16 bytes of `input` break the rules, read after the
// 16 bytes of `previous`.
uint8x16_t NeonErrorsAfter(const NeonTables& tables, uint8x16_t input, uint8x16_t previous) {
  const uint8x16_t back1 = vextq_u8(previous, input, 15);
  const uint8x16_t back2 = vextq_u8(previous, input, 14);
  const uint8x16_t back3 = vextq_u8(previous, input, 13);
  const uint8x16_t firstHigh = vqtbl1q_u8(tables.firstHigh, vshrq_n_u8(back1, 4));
  const uint8x16_t firstLow = vqtbl1q_u8(tables.firstLow, vandq_u8(back1, vdupq_n_u8(0x0F)));
  const uint8x16_t secondHigh = vqtbl1q_u8(tables.secondHigh, vshrq_n_u8(input, 4));
  const uint8x16_t pairErrors = vandq_u8(vandq_u8(firstHigh, firstLow), secondHigh);
  // Bit 7 set where a second continuation byte in a row is due (see Classify above).
  const uint8x16_t third = vqsubq_u8(back2, vdupq_n_u8(0xE0 - 0x80));
  const uint8x16_t fourth = vqsubq_u8(back3, vdupq_n_u8(0xF0 - 0x80));
  const uint8x16_t due = vandq_u8(vorrq_u8(third, fourth), vdupq_n_u8(0x80));
  return veorq_u8(due, pairErrors);
}

// Whole blocks, then the rest padded with NULs to a block (an empty one when
// the text ends on a block's edge): a character cut off at the end is then
// followed by a NUL instead of its continuation bytes, which is an error.
bool NeonIsValid(const unsigned char* at, std::size_t size) {
  const NeonTables tables{vld1q_u8(kPairTables.firstHigh), vld1q_u8(kPairTables.firstLow),
                          vld1q_u8(kPairTables.secondHigh)};
  const unsigned char* end = at + size;
  uint8x16_t previous = vdupq_n_u8(0);
  uint8x16_t errors = vdupq_n_u8(0);
  for (; end - at >= 16; at += 16) {
    const uint8x16_t input = vld1q_u8(at);
    errors = vorrq_u8(errors, NeonErrorsAfter(tables, input, previous));
    previous = input;
  }
  unsigned char tail[16] = {};
  if (at != end) std::memcpy(tail, at, static_cast<std::size_t>(end - at));
  errors = vorrq_u8(errors, NeonErrorsAfter(tables, vld1q_u8(tail), previous));
  return vmaxvq_u8(errors) == 0;
}

// Every 64-bit Arm processor has NEON.
bool HasVectorUnit() {
  return true;
}

bool VectorIsValid(const unsigned char* at, std::size_t size) {
  return NeonIsValid(at, size);
}

#else

bool HasVectorUnit() {
  return false;
}

bool VectorIsValid(const unsigned char* at, std::size_t size) {
  return ScalarIsValid(at, size);
}

#endif

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

bool Utf8Validator::IsValid(std::string_view text) {
  // Below one block the scalar path is as quick as a padded vector block.
  constexpr std::size_t kVectorFrom = 32;
  if (text.size() >= kVectorFrom && HasVectorUnit()) return VectorIsValid(Bytes(text), text.size());
  return ScalarIsValid(Bytes(text), text.size());
}

bool Utf8Validator::IsValidScalar(std::string_view text) {
  return ScalarIsValid(Bytes(text), text.size());
}

bool Utf8Validator::IsValidSimd(std::string_view text) {
  return VectorIsValid(Bytes(text), text.size());
}

bool Utf8Validator::HasSimd() {
  return HasVectorUnit();
}
