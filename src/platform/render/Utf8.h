// Utf8: decoding UTF-8 into code points and back. Malformed bytes become
// U+FFFD, so text from any source can be laid out without failing.
//
//   std::u32string points = platform::Utf8::Decode("侦探");   // 2 code points
//   std::string bytes = platform::Utf8::Encode(points);
#pragma once

#include <string>
#include <string_view>

namespace platform {

class Utf8 {
 public:
  static std::u32string Decode(std::string_view utf8);
  static std::string Encode(std::u32string_view points);
  static void Append(std::string& out, char32_t point);
};

}  // namespace platform
