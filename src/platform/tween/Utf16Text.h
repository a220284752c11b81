// Utf16Text: measuring UTF-8 text in UTF-16 code units.
//
// Dialogue durations are "characters x seconds per character", where a
// character is a UTF-16 code unit: a code point above U+FFFF (most emoji)
// counts 2. These helpers measure and cut UTF-8 text by that count, and never
// cut inside a code point. A byte that does not start a well-formed sequence
// counts as one unit on its own, so broken input is measured, not refused.
//
//   size_t n = platform::Utf16Length("侦探😀");                     // 4
//   std::string_view shown = platform::Utf8PrefixByUtf16Units("侦探😀", 3);  // "侦探"
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

size_t Utf16Length(std::string_view utf8);

// The longest prefix of `utf8` that holds at most `units` UTF-16 code units
// and ends on a code-point boundary. It views into `utf8`.
std::string_view Utf8PrefixByUtf16Units(std::string_view utf8, size_t units);

}  // namespace platform
