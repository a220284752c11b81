// Utf8Validator: the reader's check that a string cell is well-formed UTF-8,
// written for speed: runs of ASCII are skipped eight bytes at a time and each
// multi-byte character is checked against the ranges of its lead byte, so no
// code point is ever assembled.
//
// It accepts exactly what tables::IsValidUtf8 accepts (no overlong forms, no
// surrogates, nothing past U+10FFFF, no cut-off character at the end):
//
//   if (!Utf8Validator::IsValid(text)) Reject(text);
#pragma once

#include <string_view>

class Utf8Validator {
 public:
  static bool IsValid(std::string_view text);
};
