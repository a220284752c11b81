/*
 * Splits text into index ranges in one greedy pass. BreakLines adds up advances, remembers the
 * latest spot that CanBreakBetween allows, and on overflow closes the line there and measures the
 * leftover again. Offsets refer to the caller's text, and no characters are copied.
 */
#include "platform/render/TextLayout.h"

namespace platform {
namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x3000;
}

bool IsWide(char32_t c) {
  return c >= 0x1100;
}

bool NoBreakBefore(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"，。、！？；：）」』】》〉”’…—～·,.!?;:)]}%\u00B0\u2030\u30FB\uFF09\uFF3D\uFF5D";
  return kClosing.find(c) != std::u32string_view::npos;
}

bool NoBreakAfter(char32_t c) {
  static constexpr std::u32string_view kOpening = U"（「『【《〈“‘([{\uFF08\uFF3B\uFF5B";
  return kOpening.find(c) != std::u32string_view::npos;
}

float Width(std::u32string_view text, size_t begin, size_t end, const TextLayout::AdvanceFn& advance) {
  float width = 0;
  for (size_t i = begin; i < end; ++i) width += advance(text[i]);
  return width;
}

// Closes the line [begin, end) with its hanging spaces dropped.
TextLine MakeLine(std::u32string_view text, size_t begin, size_t end, const TextLayout::AdvanceFn& advance) {
  while (end > begin && IsSpace(text[end - 1])) --end;
  return {begin, end, Width(text, begin, end, advance)};
}

}  // namespace

bool TextLayout::IsJoiner(char32_t c) {
  return c == kZeroWidthJoiner || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
         (c >= 0xE0020 && c <= 0xE007F);
}

bool TextLayout::CanBreakBetween(char32_t before, char32_t after) {
  if (IsJoiner(after) || before == kZeroWidthJoiner) return false;
  // A run of spaces offers its break only after the last one, so the spaces stay with the line
  // before.
  if (IsSpace(before)) return !IsSpace(after);
  if (IsSpace(after)) return false;
  if (NoBreakBefore(after) || NoBreakAfter(before)) return false;
  if (before == U'-') return true;
  return IsWide(before) || IsWide(after);
}

std::vector<TextLine> TextLayout::BreakLines(std::u32string_view text, const AdvanceFn& advance,
                                             float wrapWidth) {
  std::vector<TextLine> lines;
  if (text.empty()) return lines;
  size_t lineStart = 0;
  size_t lastBreak = 0;  // latest break opportunity inside the line; 0 = none yet
  float width = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c == U'\n') {
      lines.push_back(MakeLine(text, lineStart, i, advance));
      lineStart = i + 1;
      lastBreak = 0;
      width = 0;
      continue;
    }
    bool opportunity = i > lineStart && CanBreakBetween(text[i - 1], c);
    if (opportunity) lastBreak = i;
    float a = advance(c);
    // Spaces and joiners never force a wrap, and a line takes at least one code point, so even a
    // width narrower than one character makes progress.
    if (wrapWidth > 0 && i > lineStart && !IsSpace(c) && !IsJoiner(c) && width + a > wrapWidth) {
      // With advance 10 and width 40, "ab cd" overflows at d. The break remembered before c is
      // used, giving "ab" of width 20, and c is carried over with width 10. With no break
      // remembered, the word is cut right here.
      size_t breakAt = opportunity || lastBreak == 0 ? i : lastBreak;
      lines.push_back(MakeLine(text, lineStart, breakAt, advance));
      lineStart = breakAt;
      lastBreak = 0;
      width = Width(text, lineStart, i, advance);
    }
    width += a;
  }
  // Text ending in "\n" therefore gets an empty last line.
  lines.push_back(MakeLine(text, lineStart, text.size(), advance));
  return lines;
}

}  // namespace platform
