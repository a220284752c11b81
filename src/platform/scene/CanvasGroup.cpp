#include "platform/scene/CanvasGroup.h"

#include "platform/scene/Node.h"

namespace platform {

namespace {

// Calls visit(group) for each enabled group from the node upwards, until a
// group ignores its parents or visit returns false.
template <typename F>
void ForEachGroupUpwards(const Node& node, F&& visit) {
  for (const Node* n = &node; n; n = n->Parent()) {
    bool stop = false;
    for (CanvasGroup* group : n->GetComponents<CanvasGroup>()) {
      if (!group->Enabled()) continue;
      if (!visit(*group)) return;
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const Node& node) {
  float alpha = 1;
  ForEachGroupUpwards(node, [&](const CanvasGroup& g) {
    alpha *= g.alpha;
    return true;
  });
  return alpha;
}

bool CanvasGroup::IsInteractable(const Node& node) {
  bool result = true;
  ForEachGroupUpwards(node, [&](const CanvasGroup& g) { return result = g.interactable; });
  return result;
}

bool CanvasGroup::BlocksRaycasts(const Node& node) {
  bool result = true;
  ForEachGroupUpwards(node, [&](const CanvasGroup& g) { return result = g.blocksRaycasts; });
  return result;
}

}  // namespace platform
