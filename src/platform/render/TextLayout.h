// TextLayout: breaks a run of code points into lines no wider than a width.
//
// Chinese wraps between any two characters, except that closing punctuation
// (，。！？」 ...) never starts a line and opening punctuation (「（ ...) never
// ends one. Latin words and numbers are kept whole when a space or a wide
// character offers a break; a word longer than the line breaks anywhere.
// Spaces at a break hang at the end of the line and do not count in its width.
// "\n" always breaks. The caller supplies the advance of each code point, so
// the same rules serve the font rasterizer and the fixed-width fake.
//
//   auto lines = platform::TextLayout::BreakLines(U"你好，侦探", advance, 100);
//   for (const platform::TextLine& line : lines) { /* line.begin, line.end, line.width */ }
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace platform {

struct TextLine {
  size_t begin = 0;  // first code point
  size_t end = 0;    // one past the last drawn code point (no newline, no hanging spaces)
  float width = 0;   // sum of the advances of [begin, end)
};

class TextLayout {
 public:
  using AdvanceFn = std::function<float(char32_t)>;

  // wrapWidth <= 0: lines break only at "\n". Empty text gives no lines.
  static std::vector<TextLine> BreakLines(std::u32string_view text, const AdvanceFn& advance,
                                          float wrapWidth);

  static bool CanBreakBetween(char32_t before, char32_t after);
  // Code points that extend the one before (variation selectors, skin tones,
  // the zero-width joiner); they are drawn with it and never start a line.
  static bool IsJoiner(char32_t point);
};

}  // namespace platform
