/*
 * Walks each tree once, applying size fitters and layout groups, and adds up the groups that
 * rearranged their children; null roots are skipped.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/scene/Node.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"

namespace platform {

int LayoutRebuilder::Run(std::span<Node* const> roots) {
  int rebuilt = 0;
  for (Node* root : roots)
    if (root) rebuilt += Run(*root);
  return rebuilt;
}

int LayoutRebuilder::Run(Node& root) {
  int rebuilt = 0;
  root.Visit(false, [&](const Node& node) {
    for (const auto& component : node.Components()) {
      if (!component->Enabled()) continue;
      if (auto* fitter = dynamic_cast<ContentSizeFitter*>(component.get())) fitter->Apply();
    }
    // A second loop, so that the fitter has set the node's size before a group reads it, whichever
    // component was added first.
    for (const auto& component : node.Components()) {
      if (!component->Enabled()) continue;
      if (auto* group = dynamic_cast<LayoutGroup*>(component.get())) rebuilt += group->Rebuild() ? 1 : 0;
    }
    return true;
  });
  return rebuilt;
}

}  // namespace platform
