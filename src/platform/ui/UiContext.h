// UiContext: the services interface elements draw with — the renderer, the
// text rasterizer with its texture cache, grey copies of textures — and how
// sprite names in templates become sprites. One per renderer; elements keep
// a reference to it, so it must outlive the nodes that use it.
//
// Sprite names in templates have the form "Atlas/sprite" (a sprite of an
// atlas, e.g. "AtlasPublic/UI_btn_teal") or an address of a picture. The
// resolver set by the owner of the asset loader answers them; sprites made
// here with CreateSprite are found by their name first.
//
//   platform::UiContext ui(*renderer, *rasterizer);
//   ui.SetSpriteResolver([&](std::string_view name) { return loader.SpriteNow(name); });
//   platform::SpriteRef dot = ui.CreateSprite("Demo/dot", pixels);
//   node->AddComponent<platform::Image>(ui)->SetSprite(ui.ResolveSprite("Demo/dot"));
#pragma once

#include "platform/assets/Sprite.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/TextTextureCache.h"
#include "platform/ui/GreyTextureCache.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

class UiContext {
 public:
  using SpriteResolver = std::function<SpriteRef(std::string_view name)>;

  UiContext(Renderer& renderer, TextRasterizer& text);
  UiContext(const UiContext&) = delete;
  UiContext& operator=(const UiContext&) = delete;

  Renderer& GetRenderer() { return renderer_; }
  TextRasterizer& Text() { return text_; }
  TextTextureCache& TextCache() { return textCache_; }
  GreyTextureCache& Grey() { return grey_; }

  // A texture whose pixels are remembered for its grey copy.
  TextureRef CreateTexture(const PixelImage& pixels);
  // A whole-texture sprite registered under `name`, with optional 9-slice borders.
  SpriteRef CreateSprite(const std::string& name, const PixelImage& pixels, SpriteBorder border = {});
  // Registers a loaded sprite's picture under `name` with the given border
  // (its texture is shared, not copied).
  SpriteRef AddSprite(const std::string& name, const Sprite& picture, SpriteBorder border);

  void SetSpriteResolver(SpriteResolver resolver) { resolver_ = std::move(resolver); }
  // Null (and a warning) when nobody knows the name.
  SpriteRef ResolveSprite(std::string_view name) const;

 private:
  Renderer& renderer_;
  TextRasterizer& text_;
  TextTextureCache textCache_;
  GreyTextureCache grey_;
  SpriteResolver resolver_;
  std::map<std::string, SpriteRef, std::less<>> own_;
};

}  // namespace platform
