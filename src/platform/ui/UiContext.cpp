/*
 * Creates textures and named sprites for interface elements and answers sprite names, from its own
 * table first and then through the resolver.
 */
#include "platform/ui/UiContext.h"

#include "platform/core/Log.h"

namespace platform {

UiContext::UiContext(Renderer& renderer, TextRasterizer& text)
    : renderer_(renderer), text_(text), textCache_(renderer, text), grey_(renderer) {}

TextureRef UiContext::CreateTexture(const PixelImage& pixels) {
  TextureRef texture = renderer_.CreateTexture(pixels);
  grey_.Remember(texture, pixels);
  return texture;
}

SpriteRef UiContext::CreateSprite(const std::string& name, const PixelImage& pixels, SpriteBorder border) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->texture = CreateTexture(pixels);
  sprite->size = {static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
  sprite->border = border;
  // A name used twice replaces the entry; elements already holding the earlier sprite keep it
  // alive through their own reference.
  own_[name] = sprite;
  return sprite;
}

SpriteRef UiContext::AddSprite(const std::string& name, const Sprite& picture, SpriteBorder border) {
  auto sprite = std::make_shared<Sprite>(picture);
  sprite->name = name;
  sprite->border = border;
  own_[name] = sprite;
  return sprite;
}

SpriteRef UiContext::ResolveSprite(std::string_view name) const {
  // An empty name means no picture, so it gives null without a warning. Resolver answers aren't
  // stored in own_, so each later call asks again.
  if (name.empty()) return nullptr;
  if (auto it = own_.find(name); it != own_.end()) return it->second;
  SpriteRef sprite = resolver_ ? resolver_(name) : nullptr;
  if (!sprite) Log::Warning("ui: no sprite \"{}\"", name);
  return sprite;
}

}  // namespace platform
