/*
 * Builds an atlas in two steps: Parse turns JSON into a plain Description without needing a
 * texture, and the constructor later combines that with the picture's texture and size into
 * shared, immutable sprites. A malformed file fails as a whole in Parse, whereas a rectangle that
 * does not fit costs only its own sprite.
 */
#include "platform/assets/SpriteAtlas.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

// Missing keys and wrong types throw from at() and get(); Parse catches this, so one bad entry
// rejects the entire atlas.
SpriteAtlas::Entry ParseEntry(const nlohmann::json& item) {
  SpriteAtlas::Entry entry;
  entry.name = item.at("name").get<std::string>();
  entry.x = item.at("x").get<int>();
  entry.y = item.at("y").get<int>();
  entry.width = item.at("w").get<int>();
  entry.height = item.at("h").get<int>();
  if (item.contains("border")) {
    auto border = item.at("border").get<std::vector<float>>();
    if (border.size() != 4) throw std::invalid_argument("border of " + entry.name + " needs 4 numbers");
    entry.border = {border[0], border[1], border[2], border[3]};
  }
  return entry;
}

}  // namespace

AssetResult<SpriteAtlas::Description> SpriteAtlas::Parse(std::string_view json, const std::string& what) {
  try {
    nlohmann::json document = nlohmann::json::parse(json);
    Description description;
    description.image = document.value("image", "");
    for (const nlohmann::json& item : document.at("sprites")) description.sprites.push_back(ParseEntry(item));
    return {std::move(description), {}};
  } catch (const std::exception& e) {
    return AssetResult<Description>::Fail("sprite atlas " + what + " is malformed: " + e.what());
  }
}

SpriteAtlas::SpriteAtlas(std::string name, const Description& description, TextureRef texture, int imageWidth,
                         int imageHeight)
    : name_(std::move(name)) {
  const float w = static_cast<float>(imageWidth), h = static_cast<float>(imageHeight);
  for (const Entry& entry : description.sprites) {
    // A rectangle may touch the right and bottom edges. Requiring a positive size within the
    // picture also keeps the divisions by w and h below from dividing by zero.
    bool inside = entry.x >= 0 && entry.y >= 0 && entry.width > 0 && entry.height > 0 &&
                  entry.x + entry.width <= imageWidth && entry.y + entry.height <= imageHeight;
    if (!inside) {
      Log::Warning("atlas {}: sprite {} lies outside the {}x{} picture; skipped", name_, entry.name,
                   imageWidth, imageHeight);
      continue;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = entry.name;
    sprite->texture = texture;
    // For x 240, y 0 and a 64x64 rectangle in a 512x256 picture this gives (0.46875, 0, 0.59375,
    // 0.25).
    sprite->uv = {entry.x / w, entry.y / h, (entry.x + entry.width) / w, (entry.y + entry.height) / h};
    sprite->size = {static_cast<float>(entry.width), static_cast<float>(entry.height)};
    sprite->border = entry.border;
    // When a name occurs twice, the later entry replaces the earlier one.
    sprites_[entry.name] = std::move(sprite);
  }
}

SpriteRef SpriteAtlas::GetSprite(std::string_view name) const {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) {
    Log::Warning("atlas {} has no sprite {}", name_, name);
    return nullptr;
  }
  return it->second;
}

// The map's ordering makes the names come out sorted, not in file order.
std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, sprite] : sprites_) names.push_back(name);
  return names;
}

}  // namespace platform
