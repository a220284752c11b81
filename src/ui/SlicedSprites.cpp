/*
 * Reads the sprite list and registers each bordered picture with the engine's interface under its
 * full address. Register loads the list's text and hands it to RegisterList, which checks its
 * shape and skips entries it cannot use.
 */
#include "ui/SlicedSprites.h"

#include "platform/assets/AssetLoader.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <nlohmann/json.hpp>

#include <string>

int SlicedSprites::Register(platform::Engine& engine) {
  platform::AssetResult<std::string> text = engine.Assets().Load<std::string>(kSpriteList);
  if (!text) {
    platform::Log::Warning("SlicedSprites: no sprite list {}; frames stretch without borders", kSpriteList);
    return 0;
  }
  return RegisterList(engine, *text.value);
}

int SlicedSprites::RegisterList(platform::Engine& engine, const std::string& listText) {
  // With exceptions off, bad JSON gives a discarded value, which the is_object check below turns
  // away.
  const nlohmann::json list = nlohmann::json::parse(listText, nullptr, false);
  if (!list.is_object() || !list.contains("sprites") || !list["sprites"].is_array()) {
    platform::Log::Error("SlicedSprites: {} is not a sprite list", kSpriteList);
    return 0;
  }
  int registered = 0;
  for (const nlohmann::json& sprite : list["sprites"]) {
    const float border = sprite.value("border", 0.0f);
    // A missing border counts as 0, so a picture without one is passed over silently.
    if (border <= 0) continue;
    const std::string address = kPictureRoot + sprite.value("address", std::string());
    if (!engine.Assets().Root().Has(address)) {
      platform::Log::Warning("SlicedSprites: {} is listed but not in the asset tree", address);
      continue;
    }
    // Through the loader, so that a small screen gets the half-size twin.
    platform::AssetResult<platform::SpriteRef> picture = engine.Assets().Load<platform::SpriteRef>(address);
    if (!picture) continue;  // logged by the loader
    // One number serves all four sides: border 12 registers {12, 12, 12, 12}.
    engine.Ui().AddSprite(address, **picture.value, {border, border, border, border});
    ++registered;
  }
  return registered;
}
