/*
 * Turns the label's fields into a TextStyle, measures the text with it and draws the matching
 * cached texture as a quad. Measure and the texture cache are given the same style, so the box and
 * the glyphs agree on wrapping and alignment. The UiContext is held by reference and must outlive
 * the label.
 */
#include "platform/ui/Text.h"

#include "platform/scene/DrawContext.h"
#include "platform/scene/Node.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/UiContext.h"

#include <cmath>

namespace platform {

Vec2 AnchorFraction(TextAnchor anchor) {
  int index = static_cast<int>(anchor);
  // Relies on the enum listing rows of three from the top: MiddleRight is 5, so column 2 and row 1
  // give {1, 0.5}.
  return {(index % 3) * 0.5f, 1 - (index / 3) * 0.5f};
}

Text::Text(UiContext& ui) : ui_(ui) {
  raycastTarget = false;
}

TextStyle Text::Style() const {
  TextStyle style;
  style.size = fontSize;
  style.bold = bold;
  style.wrapWidth = horizontalOverflow == HorizontalOverflow::Wrap ? Transform().GetRect().width : 0;
  float column = AnchorFraction(alignment).x;
  style.align = column == 0 ? TextAlign::Left : (column == 1 ? TextAlign::Right : TextAlign::Center);
  style.lineSpacing = lineSpacing;
  style.outlineWidth = outlineWidth;
  style.outlineColor = outlineColor;
  // Without an outline the glyphs are white and the vertex colour tints them,
  // so colour tweens reuse one texture; an outline needs the fill baked in.
  Color fill = DrawColor();
  // The baked fill is opaque; Draw applies the alpha, so fading an outlined label needs no new
  // texture.
  style.color = outlineWidth > 0 ? fill.WithAlpha(1) : Color::White();
  return style;
}

Vec2 Text::Measure(const TextStyle& style) const {
  // Holds one result, replaced when the text or a style field differs; a new rect width counts
  // because it changes wrapWidth.
  if (!hasMeasure_ || measuredText_ != text_ || !(measuredStyle_ == style)) {
    measured_ = text_.empty() ? Vec2{} : ui_.Text().Measure(text_, style);
    measuredText_ = text_;
    measuredStyle_ = style;
    hasMeasure_ = true;
  }
  return measured_;
}

float Text::PreferredWidth() const {
  TextStyle style = Style();
  // Turns wrapping off so the answer does not depend on the rect's current width.
  style.wrapWidth = 0;
  return Measure(style).x;
}

float Text::PreferredHeight() const {
  return Measure(Style()).y;
}

Rect Text::TextBox() const {
  Rect rect = Transform().GetRect();
  Vec2 size = Measure(Style());
  Vec2 f = AnchorFraction(alignment);
  return {rect.x + (rect.width - size.x) * f.x, rect.y + (rect.height - size.y) * f.y, size.x, size.y};
}

void Text::Draw(DrawContext& context) {
  if (text_.empty()) return;
  TextStyle style = Style();
  // Pixels per canvas unit. The absolute value lets a mirrored node still rasterize, and a zero
  // scale is turned away before it divides.
  float scale = context.GetRenderer().GetViewport().scale * std::fabs(Transform().LossyScale().x);
  if (scale <= 0) return;
  TextTexture label = ui_.TextCache().Get(text_, style, scale);
  if (!label.texture) return;

  Rect box = TextBox();
  float pad = outlineWidth;
  // The texture is the box padded by the outline on every side.
  Rect quad{box.x - pad, box.YMax() + pad - label.height / scale, label.width / scale, label.height / scale};
  Rect uv{0, 0, 1, 1};  // u0, v0, u1, v1
  if (verticalOverflow == VerticalOverflow::Truncate) {
    Rect rect = Transform().GetRect();
    float top = std::min(quad.YMax(), rect.YMax()), bottom = std::max(quad.y, rect.y);
    if (top <= bottom) return;
    uv.y = (quad.YMax() - top) / quad.height;
    // uv.height holds v1, not a height: a quad from 0 to 100 cut to 20 to 80 gives v0 0.2 and v1
    // 0.8.
    uv.height = (quad.YMax() - bottom) / quad.height;
    quad.y = bottom;
    quad.height = top - bottom;
  }

  Color tint = outlineWidth > 0 ? Color::White().WithAlpha(DrawColor().a) : DrawColor();
  // Drawn first so it lies under the text, with its alpha scaled by the label's so both fade
  // together.
  if (shadow) {
    mesh_.Clear();
    mesh_.Quad({quad.x + shadowOffset.x, quad.y + shadowOffset.y, quad.width, quad.height}, uv,
               shadowColor.WithAlpha(shadowColor.a * DrawColor().a));
    DrawLocal(context, label.texture.get(), mesh_.vertices, mesh_.indices);
  }
  mesh_.Clear();
  mesh_.Quad(quad, uv, tint);
  DrawLocal(context, label.texture.get(), mesh_.vertices, mesh_.indices);
}

}  // namespace platform
