/*
 * Lays text out by arithmetic alone, with no font involved. Measure takes the widest broken line
 * and the number of lines; Rasterize scales that size to pixels and returns a fully transparent
 * image.
 */
#include "platform/render/FakeTextRasterizer.h"

#include "platform/render/TextLayout.h"
#include "platform/render/Utf8.h"

#include <cmath>

namespace platform {

std::unique_ptr<TextRasterizer> CreateFakeTextRasterizer() {
  return std::make_unique<FakeTextRasterizer>();
}

Vec2 FakeTextRasterizer::Measure(std::string_view utf8, const TextStyle& style) {
  auto advance = [&](char32_t c) { return TextLayout::IsJoiner(c) ? 0.0f : style.size * kAdvance; };
  auto lines = TextLayout::BreakLines(Utf8::Decode(utf8), advance, style.wrapWidth);
  if (lines.empty()) return {};
  Vec2 size;
  for (const TextLine& line : lines) size.x = std::max(size.x, line.width);
  float lineHeight = style.size * kLineHeight;
  // Line spacing applies from the second line on: size 20, three lines and spacing 1.2 give 25 + 2
  // * 25 * 1.2 = 85.
  size.y = lineHeight + (lines.size() - 1) * lineHeight * style.lineSpacing;
  return size;
}

PixelImage FakeTextRasterizer::Rasterize(std::string_view utf8, const TextStyle& style, float scale) {
  Vec2 size = Measure(utf8, style) * scale;
  // Rounding up gives a partly covered pixel its own column or row.
  int width = static_cast<int>(std::ceil(size.x)), height = static_cast<int>(std::ceil(size.y));
  if (width <= 0 || height <= 0) return {};
  return {width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0)};
}

}  // namespace platform
