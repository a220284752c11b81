#include "SceneObject.h"

namespace assetgen {

Box SceneObject::Footprint() const {
  Box print = box;
  if (support == Support::Wall) {
    float spread = 3.f * kWallShadowRadius;
    // The shadow falls to the side away from the light, either side.
    Box shadow{box.x - kWallShadowOffset - spread, box.y + kWallShadowOffset - spread,
               box.w + 2 * (spread + kWallShadowOffset), box.h + 2 * spread};
    print = print.Union(shadow);
  } else {
    float rx = box.w * 0.55f + ShadowReach(), ry = ShadowRadiusY();
    print = print.Union({box.x + box.w / 2 - rx, box.Bottom() - 2 - ry, 2 * rx, 2 * ry});
  }
  return print.Expanded(2);
}

}  // namespace assetgen
