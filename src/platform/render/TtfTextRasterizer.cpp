/*
 * Lays out text at its canvas size, then draws the same lines again at the output scale. LayOut
 * decodes the text and lets TextLayout break it using Advance; Measure stops there, while
 * Rasterize splits each line into runs that share a font and has DrawLine composite them into one
 * image. SourceOf makes the font choice for measuring and drawing alike, so both agree on where a
 * character comes from. Fonts come from the shared fonts_ cache, looked up by pixel size, boldness
 * and outline.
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

// The minimum of 1 keeps tiny sizes drawable and lets LayOut divide by the result: 0.3 gives 1,
// 17.6 gives 18.
int ToPixels(float value) {
  return std::max(1, static_cast<int>(std::lround(value)));
}

// Alpha is left at 255 because CompositeOver applies the colour's opacity; using it here too would
// fade the text twice.
SDL_Color OpaqueColor(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), 255};
}

// Source-over with straight alpha, so that glyph edges keep their colour on a
// transparent image (SDL's own blit would darken them).
void CompositeOver(PixelImage& dst, const PixelImage& src, int left, int top, float opacity) {
  for (int y = 0; y < src.height; ++y) {
    int dy = top + y;
    if (dy < 0 || dy >= dst.height) continue;
    for (int x = 0; x < src.width; ++x) {
      int dx = left + x;
      if (dx < 0 || dx >= dst.width) continue;
      const uint8_t* s = &src.rgba[(static_cast<size_t>(y) * src.width + x) * 4];
      float sa = s[3] / 255.0f * opacity;
      if (sa <= 0) continue;
      uint8_t* d = &dst.rgba[(static_cast<size_t>(dy) * dst.width + dx) * 4];
      float da = d[3] / 255.0f;
      // Half-opaque 200 over opaque 100 gives oa = 0.5 + 1 * 0.5 = 1 and a colour of 200 * 0.5 +
      // 100 * 0.5 = 150. Over a transparent pixel da is 0, so the source colour passes through
      // unchanged. The skip of sa <= 0 above keeps oa from being zero in the division.
      float oa = sa + da * (1 - sa);
      for (int k = 0; k < 3; ++k)
        d[k] = static_cast<uint8_t>(std::lround((s[k] * sa + d[k] * da * (1 - sa)) / oa));
      d[3] = static_cast<uint8_t>(std::lround(oa * 255));
    }
  }
}

// SDL_SoftStretchLinear needs both surfaces in the same 32-bit format, hence the conversion before
// scaling.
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

// Tries the main face, then the emoji font, then the full face. The emoji font is not asked for
// points below U+2000, so digits and Latin letters stay text even if it holds them. Callers must
// have checked that faces.main is not null. A character found nowhere falls back to the main face.
TtfTextRasterizer::Source TtfTextRasterizer::SourceOf(const Faces& faces, char32_t point) {
  // Control characters (a tab, a carriage return) are in no face: they never open the full one.
  if (point < 0x20 || (point >= 0x7F && point < 0xA0) || TTF_GlyphIsProvided32(faces.main, point))
    return Source::Main;
  // The emoji font before the full face: a cut keeps every character the two
  // share, so this is the order of the full face alone, and an emoji does not
  // open the full face.
  if (point >= 0x2000 && fonts_.Emoji() != nullptr && TTF_GlyphIsProvided32(fonts_.Emoji(), point))
    return Source::Emoji;
  if (TTF_Font* full = fonts_.Get(faces.pixels, faces.bold, faces.outline, true);
      full != nullptr && TTF_GlyphIsProvided32(full, point))
    return Source::Full;
  return Source::Main;
}

TTF_Font* TtfTextRasterizer::FontOf(const Faces& faces, Source source) {
  switch (source) {
    case Source::Main:
      return faces.main;
    case Source::Full:
      // Looked up with the size and outline of the faces passed in, so a run split with the fill
      // faces gets its outlined font when DrawLine passes the outline faces.
      return fonts_.Get(faces.pixels, faces.bold, faces.outline, true);
    case Source::Emoji:
      return fonts_.Emoji();
  }
  return faces.main;
}

float TtfTextRasterizer::Advance(const Faces& faces, char32_t point) {
  if (TextLayout::IsJoiner(point)) return 0;
  if (faces.main == nullptr) return faces.pixels * kFallbackAdvance;
  int advance = 0;
  Source source = SourceOf(faces, point);
  TTF_GlyphMetrics32(FontOf(faces, source), point, nullptr, nullptr, nullptr, nullptr, &advance);
  // The emoji font is measured at its one fixed size: with faces.pixels at half of
  // kEmojiPixelsPerEm, an advance of 100 becomes 50.
  if (source == Source::Emoji) return static_cast<float>(advance) * faces.pixels / FontCache::kEmojiPixelsPerEm;
  return static_cast<float>(advance);
}

TtfTextRasterizer::Layout TtfTextRasterizer::LayOut(std::string_view utf8, const TextStyle& style) {
  Layout layout;
  layout.points = Utf8::Decode(utf8);
  if (layout.points.empty() || style.size <= 0) return layout;
  int pixels = ToPixels(style.size);
  Faces faces{pixels, style.bold, 0, fonts_.Get(pixels, style.bold, 0)};
  TTF_Font* font = faces.main;
  // Fonts open at whole pixels, so advances are scaled back to the exact size: for 36.4 the face
  // is 36 pixels, and an advance of 36 counts as 36.4.
  auto advance = [&](char32_t c) { return Advance(faces, c) * style.size / pixels; };
  layout.lines = TextLayout::BreakLines(layout.points, advance, style.wrapWidth);
  for (const TextLine& line : layout.lines) layout.size.x = std::max(layout.size.x, line.width);
  float height = font ? static_cast<float>(TTF_FontHeight(font)) : pixels * 1.25f;
  float skip = font ? static_cast<float>(TTF_FontLineSkip(font)) : height;
  float scale = style.size / pixels;
  // One full height plus a skip for each further line: three lines with height 50, skip 52 and
  // spacing 1 give 50 + 2 * 52 = 154, before scaling back to the exact size.
  layout.size.y = (height + (layout.lines.size() - 1) * skip * style.lineSpacing) * scale;
  return layout;
}

Vec2 TtfTextRasterizer::Measure(std::string_view utf8, const TextStyle& style) {
  return LayOut(utf8, style).size;
}

bool TtfTextRasterizer::HasColourGlyphs(std::string_view utf8) {
  if (fonts_.Emoji() == nullptr) return false;
  // Which font holds a character does not depend on the size asked.
  constexpr int kProbePixels = 36;
  Faces faces{kProbePixels, false, 0, fonts_.Get(kProbePixels, false, 0)};
  if (faces.main == nullptr) return false;
  for (char32_t c : Utf8::Decode(utf8))
    if (!TextLayout::IsJoiner(c) && SourceOf(faces, c) == Source::Emoji) return true;
  return false;
}

std::vector<TtfTextRasterizer::Run> TtfTextRasterizer::SplitRuns(const Faces& faces, std::u32string_view line) {
  std::vector<Run> runs;
  for (char32_t c : line) {
    // A joiner stays in the run of the character before it, so that a joined emoji sequence
    // reaches SDL_ttf as one string. "A", emoji, joiner, emoji gives two runs: "A" and the other
    // three points. A joiner that opens the line has no run to join and is looked up like any
    // character.
    Source source = TextLayout::IsJoiner(c) && !runs.empty() ? runs.back().source : SourceOf(faces, c);
    if (runs.empty() || runs.back().source != source) runs.push_back({"", source});
    Utf8::Append(runs.back().utf8, c);
  }
  return runs;
}

float TtfTextRasterizer::RunWidth(const Faces& faces, const Run& run) {
  int width = 0, height = 0;
  // Measures the run as one string, so kerning counts and the result can differ from the sum of
  // Advance.
  TTF_SizeUTF8(FontOf(faces, run.source), run.utf8.c_str(), &width, &height);
  if (run.source == Source::Emoji) return static_cast<float>(width) * faces.pixels / FontCache::kEmojiPixelsPerEm;
  return static_cast<float>(width);
}

void TtfTextRasterizer::DrawLine(PixelImage& target, const Faces& fill, const Faces* outline,
                                 const std::vector<Run>& runs, Vec2 pen, Color color) {
  int outlinePixels = outline != nullptr ? outline->outline : 0;
  for (const Run& run : runs) {
    float width = RunWidth(fill, run);
    bool emoji = run.source == Source::Emoji;
    if (emoji && outline == nullptr) {
      // Colour bitmaps exist at one size only: draw them there, then resample.
      SurfacePtr glyphs(TTF_RenderUTF8_Blended(fonts_.Emoji(), run.utf8.c_str(), {255, 255, 255, 255}));
      if (glyphs) {
        float k = static_cast<float>(fill.pixels) / FontCache::kEmojiPixelsPerEm;
        PixelImage image = StretchLinear(glyphs.get(), ToPixels(glyphs->w * k), ToPixels(glyphs->h * k));
        // pen.y is the top of the line, so the emoji is placed by ascent to share the text's
        // baseline: with pen.y 10, a main ascent of 40, an emoji ascent of 100 and k = 0.4, the
        // baseline is 50 and the picture starts at 50 - 40 = 10.
        float baseline = pen.y + TTF_FontAscent(fill.main);
        CompositeOver(target, image, static_cast<int>(std::lround(pen.x)),
                      static_cast<int>(std::lround(baseline - TTF_FontAscent(fonts_.Emoji()) * k)), color.a);
      }
    } else if (!emoji) {
      TTF_Font* font = FontOf(outline != nullptr ? *outline : fill, run.source);
      SurfacePtr glyphs(font ? TTF_RenderUTF8_Blended(font, run.utf8.c_str(), OpaqueColor(color)) : nullptr);
      if (glyphs) {
        // An outlined glyph picture is larger by the outline on each side; shifting it back by
        // that much centres it on the fill.
        CompositeOver(target, SdlSurface::ToImage(glyphs.get()),
                      static_cast<int>(std::lround(pen.x)) - outlinePixels,
                      static_cast<int>(std::lround(pen.y)) - outlinePixels, color.a);
      }
    }
    // The pen moves even when nothing was drawn: emoji get no outline, but the text after them
    // must still line up with the fill pass.
    pen.x += width;
  }
}

PixelImage TtfTextRasterizer::Rasterize(std::string_view utf8, const TextStyle& style, float scale) {
  if (scale <= 0) return {};
  Layout layout = LayOut(utf8, style);
  if (layout.lines.empty()) return {};
  int pixels = ToPixels(style.size * scale);
  int outline = style.outlineWidth > 0 ? ToPixels(style.outlineWidth * scale) : 0;
  Faces fill{pixels, style.bold, 0, fonts_.Get(pixels, style.bold, 0)};
  // main stays null when no outline is asked or its face cannot be opened; the outline pass is
  // then skipped.
  Faces outlined{pixels, style.bold, outline, outline > 0 ? fonts_.Get(pixels, style.bold, outline) : nullptr};
  TTF_Font* font = fill.main;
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
        SplitRuns(fill, std::u32string_view(layout.points).substr(line.begin, line.end - line.begin)));
    float width = 0;
    for (const Run& run : lineRuns.back()) width += RunWidth(fill, run);
    lineWidths.push_back(width);
    // Glyphs measured at the output size need not match the scaled layout: a width of 100 at scale
    // 0.5 predicts 50, but a run measuring 52 widens the image to 52 instead of being cropped.
    contentWidth = std::max(contentWidth, static_cast<int>(std::ceil(width)));
  }
  contentHeight = std::max(contentHeight, TTF_FontHeight(font));

  PixelImage image;
  image.width = contentWidth + 2 * outline;
  image.height = contentHeight + 2 * outline;
  image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
  float skip = TTF_FontLineSkip(font) * style.lineSpacing;
  float alignFactor =
      style.align == TextAlign::Left ? 0.0f : (style.align == TextAlign::Center ? 0.5f : 1.0f);
  // Every outline first, so that no line's outline covers another line's fill.
  for (bool outlinePass : {true, false}) {
    if (outlinePass && outlined.main == nullptr) continue;
    for (size_t i = 0; i < lineRuns.size(); ++i) {
      // Left-over width is shared out by alignment: with content 100, a line of 60 and outline 3,
      // Center starts at 3 + 40 * 0.5 = 23 and Right at 43.
      Vec2 pen{outline + (contentWidth - lineWidths[i]) * alignFactor, outline + i * skip};
      DrawLine(image, fill, outlinePass ? &outlined : nullptr, lineRuns[i], pen,
               outlinePass ? style.outlineColor : style.color);
    }
  }
  return image;
}

}  // namespace platform
