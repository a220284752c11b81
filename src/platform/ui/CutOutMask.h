// CutOutMask: a darkening cover over its node's rect with a hole around a
// target, for the new-player guide. Touches inside the hole pass through to
// what lies below (its raycast filter refuses them); touches elsewhere stop
// at the cover. Every filter query is reported to onRaycast with whether
// the cover blocked it, so the guide can tell a tap on the hole from others.
// The hole is axis-aligned (the cover is not meant to be turned), with
// optionally rounded corners; hits treat it as its rectangle.
//
//   auto* cover = guide->AddComponent<platform::CutOutMask>();
//   cover->color = {0, 0, 0, 0.7f};
//   cover->target = shopButton;                 // the hole follows the button
//   cover->holePadding = 12;
//   cover->onRaycast.AddListener([&](bool blocked) { isVaildRaycast = blocked; });
#pragma once

#include "platform/input/RaycastFilter.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiGraphic.h"

#include <optional>

namespace platform {

class CutOutMask : public UiGraphic, public IRaycastFilter {
 public:
  CutOutMask() { color = {0, 0, 0, 0.7f}; }

  NodeRef target;                // the hole fits this node's world rect ...
  std::optional<Rect> holeRect;  // ... or this world rect when there is no target
  float holePadding = 0;
  float cornerRadius = 0;
  UiEvent<bool> onRaycast;  // true: the cover blocked the touch

  // The hole in world units; empty when there is none.
  Rect Hole() const;
  bool IsRaycastLocationValid(Vec2 world) const override;
  bool LastRaycastBlocked() const { return lastBlocked_; }

  void Draw(DrawContext& context) override;

 private:
  mutable bool lastBlocked_ = false;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace platform
