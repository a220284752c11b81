/*
 * Packs sprites into one picture by filling rows, called shelves, from left to right and top to
 * bottom. Pack decides the places, Compose paints the pictures there, and Describe lists the same
 * places as JSON, so one layout must serve both. Compose finds pictures by name, which is why Pack
 * lets each name in once.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "platform/core/Log.h"

namespace assetgen {

AtlasLayout AtlasPacker::Pack(const std::vector<AtlasSprite>& sprites, int maxWidth) {
  AtlasLayout layout;
  std::set<std::string> seen;
  std::vector<size_t> order;
  for (size_t i = 0; i < sprites.size(); ++i) {
    if (!sprites[i].image || !sprites[i].image->Valid()) {
      platform::Log::Warning("assetgen: atlas sprite {} has no picture; left out", sprites[i].name);
      continue;
    }
    if (!seen.insert(sprites[i].name).second) {
      platform::Log::Warning("assetgen: atlas sprite {} is listed twice; the first is kept", sprites[i].name);
      continue;
    }
    order.push_back(i);
    // Widened so that even the widest sprite fits on a shelf with padding on both sides.
    maxWidth = std::max(maxWidth, sprites[i].image->Width() + 2 * kPadding);
  }
  // Tallest first, so the first sprite of a shelf sets its height; names break ties to keep the
  // result repeatable.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    int ha = sprites[a].image->Height(), hb = sprites[b].image->Height();
    return ha != hb ? ha > hb : sprites[a].name < sprites[b].name;
  });
  std::vector<AtlasPlace> placed(sprites.size());
  int x = kPadding, y = kPadding, shelf = 0;
  for (size_t i : order) {
    const Surface& image = *sprites[i].image;
    // With padding 2 and maxWidth 100, sprites of 60x40, 50x30 and 30x20 land at (2,2), (2,44) and
    // (54,44): the second would reach 116, so it opens a shelf. The atlas becomes 86 x 76.
    if (x + image.Width() + kPadding > maxWidth) {
      x = kPadding;
      y += shelf + kPadding;
      shelf = 0;
    }
    placed[i] = {sprites[i].name, x, y, image.Width(), image.Height(), sprites[i].border};
    x += image.Width() + kPadding;
    shelf = std::max(shelf, image.Height());
    layout.width = std::max(layout.width, x);
  }
  layout.height = order.empty() ? 0 : y + shelf + kPadding;
  // Back to the order of the caller's list.
  std::sort(order.begin(), order.end());
  for (size_t i : order) layout.places.push_back(placed[i]);
  return layout;
}

Surface AtlasPacker::Compose(const AtlasLayout& layout, const std::vector<AtlasSprite>& sprites) {
  // An empty layout still gives a picture of one pixel.
  Surface atlas(std::max(1, layout.width), std::max(1, layout.height));
  for (const AtlasPlace& place : layout.places) {
    auto it = std::find_if(sprites.begin(), sprites.end(),
                           [&](const AtlasSprite& s) { return s.name == place.name && s.image; });
    if (it == sprites.end()) continue;
    cairo_set_source_surface(atlas.Cr(), it->image->Get(), place.x, place.y);
    cairo_paint(atlas.Cr());
  }
  return atlas;
}

nlohmann::json AtlasPacker::Describe(const AtlasLayout& layout, const std::string& image) {
  nlohmann::json sprites = nlohmann::json::array();
  for (const AtlasPlace& p : layout.places) {
    nlohmann::json entry = {{"name", p.name}, {"x", p.x}, {"y", p.y}, {"w", p.width}, {"h", p.height}};
    if (p.border > 0) entry["border"] = {p.border, p.border, p.border, p.border};  // left, bottom, right, top
    sprites.push_back(entry);
  }
  return {{"image", image}, {"sprites", sprites}};
}

}  // namespace assetgen
