// CanvasGroup: fades and gates a whole subtree. Its alpha multiplies the
// alpha of every graphic below it (groups nest by multiplying), and it can
// make the subtree non-interactable or let pointer rays pass through it.
// Views fade in and out by animating a group's alpha.
//
//   auto* group = view->AddComponent<platform::CanvasGroup>();
//   group->alpha = 0.5f;                     // everything below draws at half alpha
//   group->blocksRaycasts = false;           // taps go to what lies underneath
//   float a = platform::CanvasGroup::EffectiveAlpha(*someChild);
#pragma once

#include "platform/scene/Component.h"

namespace platform {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Stops the walk upwards: groups above this one no longer apply.
  bool ignoreParentGroups = false;

  // The product of the alphas of the enabled groups on the node and above it.
  static float EffectiveAlpha(const Node& node);
  // False when an enabled group on the node or above is not interactable.
  static bool IsInteractable(const Node& node);
  // False when an enabled group on the node or above lets rays through.
  static bool BlocksRaycasts(const Node& node);
};

}  // namespace platform
