// Utf8Validator: the reader's check that string cells are well-formed UTF-8.
// The reader copies every string cell of a table into one buffer and checks it
// in one call, so long texts take a vector path (32 bytes a step with AVX2 on
// x86-64, chosen at run time; 16 with NEON, which every arm64 processor has);
// short texts and other machines take a scalar path that skips ASCII eight
// bytes at a time and never assembles a code point.
//
// It accepts exactly what tables::IsValidUtf8 accepts (no overlong forms, no
// surrogates, nothing past U+10FFFF, no cut-off character at the end):
//
//   if (!Utf8Validator::IsValid(allCells)) CheckEachCell();
//
// IsValidScalar and IsValidSimd force one path, so tests and the fuzzer can
// compare them on any machine; IsValidSimd falls back to the scalar path when
// HasSimd() is false (x86-64 without AVX2, processors with no vector path).
#pragma once

#include <string_view>

class Utf8Validator {
 public:
  static bool IsValid(std::string_view text);

  static bool IsValidScalar(std::string_view text);
  static bool IsValidSimd(std::string_view text);
  static bool HasSimd();
};
