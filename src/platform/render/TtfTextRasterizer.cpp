/*
 * Lays out text with SDL_ttf metrics and paints it into an RGBA image. LayOut picks line breaks at
 * the style's own size, and Measure returns that size. Rasterize takes the same breaks, opens the
 * font at the output size, splits each line into text and emoji runs, and has DrawLine paint them,
 * outlines before fills. Where no font is available, layout goes on with fixed-width metrics and
 * the image stays blank.
 */
#include "platform/render/TtfTextRasterizer.h"

#include "platform/core/Log.h"
#include "platform/render/SdlSurface.h"
#include "platform/render/Utf8.h"

#include <cmath>

namespace platform {
namespace {

// The fixed-width stand-in when no font can be opened.
constexpr float kFallbackAdvance = 0.6f;

// A font or bitmap of zero pixels cannot be made, so 0.3 gives 1.
int ToPixels(float value) {
  return std::max(1, static_cast<int>(std::lround(value)));
}

// Alpha is left out because CompositeOver applies it as opacity; used in both places it would
// count twice.
SDL_Color OpaqueColor(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), 255};
}

// Source-over with straight alpha, so that glyph edges keep their colour on a
// transparent image (SDL's own blit would darken them).
void CompositeOver(PixelImage& dst, const PixelImage& src, int left, int top, float opacity) {
  for (int y = 0; y < src.height; ++y) {
    int dy = top + y;
    // Parts that fall outside the target are skipped, so callers may pass negative or overhanging
    // positions.
    if (dy < 0 || dy >= dst.height) continue;
    for (int x = 0; x < src.width; ++x) {
      int dx = left + x;
      if (dx < 0 || dx >= dst.width) continue;
      const uint8_t* s = &src.rgba[(static_cast<size_t>(y) * src.width + x) * 4];
      float sa = s[3] / 255.0f * opacity;
      if (sa <= 0) continue;
      uint8_t* d = &dst.rgba[(static_cast<size_t>(dy) * dst.width + dx) * 4];
      float da = d[3] / 255.0f;
      // Colours are weighted by alpha and divided by the result's alpha. Source 200 at 0.5 over
      // 100 at 0.5 gives alpha 0.75 and (100 + 25) / 0.75, about 167. As sa is above 0 here, the
      // divisor is never 0.
      float oa = sa + da * (1 - sa);
      for (int k = 0; k < 3; ++k)
        d[k] = static_cast<uint8_t>(std::lround((s[k] * sa + d[k] * da * (1 - sa)) / oa));
      d[3] = static_cast<uint8_t>(std::lround(oa * 255));
    }
  }
}

// The stretch needs both surfaces in the same 32-bit format, hence the conversion first. Any
// failure gives an empty image.
PixelImage StretchLinear(SDL_Surface* source, int width, int height) {
  SurfacePtr argb(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
  SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!argb || !scaled || SDL_SoftStretchLinear(argb.get(), nullptr, scaled.get(), nullptr) != 0) return {};
  return SdlSurface::ToImage(scaled.get());
}

}  // namespace

std::unique_ptr<TextRasterizer> CreateTextRasterizer() {
  return CreateTextRasterizer(FontFiles{});
}

std::unique_ptr<TextRasterizer> CreateTextRasterizer(const FontFiles& files) {
  return std::make_unique<TtfTextRasterizer>(files);
}

TtfTextRasterizer::TtfTextRasterizer(FontFiles files) : fonts_(std::move(files)) {}

// The main font wins whenever it has the glyph, and points below 0x2000 stay with it even when it
// does not. `font` must not be null; callers check that first.
bool TtfTextRasterizer::UseEmoji(TTF_Font* font, char32_t point) const {
  return fonts_.Emoji() != nullptr && point >= 0x2000 && !TTF_GlyphIsProvided32(font, point) &&
         TTF_GlyphIsProvided32(fonts_.Emoji(), point);
}

float TtfTextRasterizer::Advance(TTF_Font* font, float pixels, char32_t point) {
  if (TextLayout::IsJoiner(point)) return 0;
  if (font == nullptr) return pixels * kFallbackAdvance;
  int advance = 0;
  if (UseEmoji(font, point)) {
    TTF_GlyphMetrics32(fonts_.Emoji(), point, nullptr, nullptr, nullptr, nullptr, &advance);
    // The emoji font is opened at one fixed size, so its advance is scaled to the size wanted.
    return advance * pixels / FontCache::kEmojiPixelsPerEm;
  }
  TTF_GlyphMetrics32(font, point, nullptr, nullptr, nullptr, nullptr, &advance);
  return static_cast<float>(advance);
}

// Fonts open at whole pixel sizes, so metrics are scaled back to the exact style size: 20.4 opens
// at 20, and an advance of 10 counts as 10.2. Empty text or a size of 0 or less returns no lines,
// which Rasterize tests for.
TtfTextRasterizer::Layout TtfTextRasterizer::LayOut(std::string_view utf8, const TextStyle& style) {
  Layout layout;
  layout.points = Utf8::Decode(utf8);
  if (layout.points.empty() || style.size <= 0) return layout;
  int pixels = ToPixels(style.size);
  TTF_Font* font = fonts_.Get(pixels, style.bold, 0);
  auto advance = [&](char32_t c) {
    return Advance(font, static_cast<float>(pixels), c) * style.size / pixels;
  };
  layout.lines = TextLayout::BreakLines(layout.points, advance, style.wrapWidth);
  for (const TextLine& line : layout.lines) layout.size.x = std::max(layout.size.x, line.width);
  float height = font ? static_cast<float>(TTF_FontHeight(font)) : pixels * 1.25f;
  float skip = font ? static_cast<float>(TTF_FontLineSkip(font)) : height;
  float scale = style.size / pixels;
  // The last line adds its full height, the earlier ones only the line skip: height 50, skip 45
  // and three lines make 140. Text that reaches this point has at least one line, so the
  // subtraction cannot wrap.
  layout.size.y = (height + (layout.lines.size() - 1) * skip * style.lineSpacing) * scale;
  return layout;
}

Vec2 TtfTextRasterizer::Measure(std::string_view utf8, const TextStyle& style) {
  return LayOut(utf8, style).size;
}

std::vector<TtfTextRasterizer::Run> TtfTextRasterizer::SplitRuns(TTF_Font* font,
                                                                 std::u32string_view line) const {
  std::vector<Run> runs;
  for (char32_t c : line) {
    // A joiner stays in the run before it, so an emoji and its skin tone are rendered as one
    // string instead of being split between fonts.
    bool emoji = TextLayout::IsJoiner(c) && !runs.empty() ? runs.back().emoji : UseEmoji(font, c);
    if (runs.empty() || runs.back().emoji != emoji) runs.push_back({"", emoji});
    Utf8::Append(runs.back().utf8, c);
  }
  return runs;
}

// Measures the run as a whole string, which can differ from the sum of single advances because of
// kerning.
float TtfTextRasterizer::RunWidth(TTF_Font* font, int pixels, const Run& run) {
  int width = 0, height = 0;
  if (!run.emoji) {
    TTF_SizeUTF8(font, run.utf8.c_str(), &width, &height);
    return static_cast<float>(width);
  }
  TTF_SizeUTF8(fonts_.Emoji(), run.utf8.c_str(), &width, &height);
  return static_cast<float>(width) * pixels / FontCache::kEmojiPixelsPerEm;
}

void TtfTextRasterizer::DrawLine(PixelImage& target, TTF_Font* font, TTF_Font* outlineFont, int pixels,
                                 const std::vector<Run>& runs, Vec2 pen, Color color) {
  bool outlinePass = outlineFont != nullptr;
  int outline = outlinePass ? TTF_GetFontOutline(outlineFont) : 0;
  for (const Run& run : runs) {
    // Measured with the fill font in both passes, so that outline and fill start each run at the
    // same x. Emoji get no outline but still move the pen in that pass.
    float width = RunWidth(font, pixels, run);
    if (run.emoji && !outlinePass) {
      // Colour bitmaps exist at one size only: draw them there, then resample.
      SurfacePtr glyphs(TTF_RenderUTF8_Blended(fonts_.Emoji(), run.utf8.c_str(), {255, 255, 255, 255}));
      if (glyphs) {
        float k = static_cast<float>(pixels) / FontCache::kEmojiPixelsPerEm;
        PixelImage image = StretchLinear(glyphs.get(), ToPixels(glyphs->w * k), ToPixels(glyphs->h * k));
        // Emoji sit on the text's baseline, not at its top: with ascent 30, emoji ascent 100 and k
        // 0.25, the bitmap starts 5 pixels below pen.y.
        float baseline = pen.y + TTF_FontAscent(font);
        CompositeOver(target, image, static_cast<int>(std::lround(pen.x)),
                      static_cast<int>(std::lround(baseline - TTF_FontAscent(fonts_.Emoji()) * k)), color.a);
      }
    } else if (!run.emoji) {
      SurfacePtr glyphs(
          TTF_RenderUTF8_Blended(outlinePass ? outlineFont : font, run.utf8.c_str(), OpaqueColor(color)));
      if (glyphs) {
        // An outlined glyph picture is larger by the outline on each side, so it is shifted back
        // by that much to surround the fill. In the fill pass `outline` is 0.
        CompositeOver(target, SdlSurface::ToImage(glyphs.get()),
                      static_cast<int>(std::lround(pen.x)) - outline,
                      static_cast<int>(std::lround(pen.y)) - outline, color.a);
      }
    }
    pen.x += width;
  }
}

PixelImage TtfTextRasterizer::Rasterize(std::string_view utf8, const TextStyle& style, float scale) {
  if (scale <= 0) return {};
  Layout layout = LayOut(utf8, style);
  if (layout.lines.empty()) return {};
  // Only the glyph size follows `scale`; the line breaks come from the canvas-size layout, so they
  // stay the same at any output scale.
  int pixels = ToPixels(style.size * scale);
  int outline = style.outlineWidth > 0 ? ToPixels(style.outlineWidth * scale) : 0;
  TTF_Font* font = fonts_.Get(pixels, style.bold, 0);
  TTF_Font* outlineFont = outline > 0 ? fonts_.Get(pixels, style.bold, outline) : nullptr;
  int contentWidth = static_cast<int>(std::ceil(layout.size.x * scale));
  int contentHeight = static_cast<int>(std::ceil(layout.size.y * scale));
  if (font == nullptr) {
    return PixelImage{contentWidth, contentHeight,
                      std::vector<uint8_t>(size_t(contentWidth) * contentHeight * 4)};
  }

  std::vector<std::vector<Run>> lineRuns;
  std::vector<float> lineWidths;
  for (const TextLine& line : layout.lines) {
    lineRuns.push_back(
        SplitRuns(font, std::u32string_view(layout.points).substr(line.begin, line.end - line.begin)));
    float width = 0;
    for (const Run& run : lineRuns.back()) width += RunWidth(font, pixels, run);
    lineWidths.push_back(width);
    // Widths are measured again at the output size, where rounding can make a line wider than the
    // layout predicted; the image grows so that its end is not cut off.
    contentWidth = std::max(contentWidth, static_cast<int>(std::ceil(width)));
  }
  contentHeight = std::max(contentHeight, TTF_FontHeight(font));

  PixelImage image;
  image.width = contentWidth + 2 * outline;
  image.height = contentHeight + 2 * outline;
  image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
  // Font metrics are already in output pixels here, so `scale` is not applied again.
  float skip = TTF_FontLineSkip(font) * style.lineSpacing;
  float alignFactor =
      style.align == TextAlign::Left ? 0.0f : (style.align == TextAlign::Center ? 0.5f : 1.0f);
  // Every outline first, so that no line's outline covers another line's fill.
  for (bool outlinePass : {true, false}) {
    if (outlinePass && outlineFont == nullptr) continue;
    for (size_t i = 0; i < lineRuns.size(); ++i) {
      // The free space is shared out by the factor: a 60-pixel line in 100 starts at 0, 20 or 40
      // for left, centre or right, plus the outline padding.
      Vec2 pen{outline + (contentWidth - lineWidths[i]) * alignFactor, outline + i * skip};
      DrawLine(image, font, outlinePass ? outlineFont : nullptr, pixels, lineRuns[i], pen,
               outlinePass ? style.outlineColor : style.color);
    }
  }
  return image;
}

}  // namespace platform
