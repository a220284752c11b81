// FakeTextRasterizer: deterministic text for tests. Every code point is
// size * 0.6 wide, a line is size * 1.25 high, and the pixels are blank; line
// breaking follows the same rules as the font rasterizer (TextLayout.h).
// Create it with CreateFakeTextRasterizer (TextRasterizer.h).
//
//   auto text = platform::CreateFakeTextRasterizer();
//   platform::Vec2 size = text->Measure("侦探", style);   // {2 * 0.6 * size, 1.25 * size}
#pragma once

#include "platform/render/TextRasterizer.h"

namespace platform {

class FakeTextRasterizer : public TextRasterizer {
 public:
  static constexpr float kAdvance = 0.6f;
  static constexpr float kLineHeight = 1.25f;

  Vec2 Measure(std::string_view utf8, const TextStyle& style) override;
  PixelImage Rasterize(std::string_view utf8, const TextStyle& style, float scale) override;
};

}  // namespace platform
