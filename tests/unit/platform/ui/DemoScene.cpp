/*
 * Supplies the demo screen's ingredients: two white sprites computed from distance functions, the
 * parsed prefab, and the text of the list rows. Sprites and prefab come before instantiation, and
 * the rows are filled on the resulting node tree.
 */
#include "DemoScene.h"

#include "platform/render/Renderer.h"
#include "platform/ui/RecycleScrollList.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace platform::test {
namespace {

// White with alpha from a signed distance (inside < 0), anti-aliased over one pixel.
template <typename Distance>
PixelImage Shape(int size, Distance distance) {
  // Starts fully white and opaque; the loop then overwrites just the alpha byte of each pixel.
  PixelImage image{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4, 255)};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Sampled at the pixel centre. A distance of 0 gives alpha 128, while half a pixel inward or
      // outward already gives 255 or 0.
      float d = distance(x + 0.5f, y + 0.5f);
      image.rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] =
          static_cast<uint8_t>(std::lround(255 * std::clamp(0.5f - d, 0.f, 1.f)));
    }
  return image;
}

}  // namespace

void CreateDemoSprites(UiContext& ui) {
  const float r = 24;
  // Distance is measured from an inner core reaching 8 either side of the centre, so 8 + 24 meets
  // the sprite's edge at 32. The 26-pixel borders hold each curved corner whole and leave 12
  // pixels to stretch.
  ui.CreateSprite("Demo/panel",
                  Shape(64,
                        [r](float x, float y) {
                          float dx = std::max(std::fabs(x - 32) - (32 - r), 0.f);
                          float dy = std::max(std::fabs(y - 32) - (32 - r), 0.f);
                          return std::sqrt(dx * dx + dy * dy) - r;
                        }),
                  {r + 2, r + 2, r + 2, r + 2});
  // The band runs from radius 90 to 126, leaving 2 pixels of margin inside the half-size of 128.
  ui.CreateSprite("Demo/ring", Shape(256, [](float x, float y) {
                    float d = std::hypot(x - 128, y - 128);
                    return std::fabs(d - 108) - 18;
                  }));
}

std::optional<Prefab> LoadDemoPrefab(const ComponentRegistry& registry) {
  const char* source = std::getenv("GAME_SOURCE_DIR");
  std::string path = std::string(source ? source : ".") + "/content/views/demo/Demo.prefab";
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return Prefab::Parse(text.str(), path, registry);
}

void FillDemoList(Node& demo, int rows) {
  // The instantiated tree must contain this list: the lookup result is used without a check.
  auto* list = demo.Find("listClue")->GetComponent<RecycleScrollList>();
  list->onFillCell = [](Node& cell, int index) {
    cell.Find("lblClue")->GetComponent<Text>()->SetText("第 " + std::to_string(index + 1) + " 条线索");
  };
  list->SetItemCount(rows);
}

}  // namespace platform::test
