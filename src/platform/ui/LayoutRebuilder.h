// LayoutRebuilder: the layout pass, run once a frame before drawing. Walks
// the active trees parents first: a node's ContentSizeFitter sizes it, then
// its layout group places its children, so nested groups see the size their
// parent gave them. Groups whose inputs did not change are skipped.
//
//   platform::LayoutRebuilder::Run(sceneManager.RootsInDrawOrder());
//   sceneRenderer.Render(*renderer, sceneManager.RootsInDrawOrder());
#pragma once

#include <span>

namespace platform {

class Node;

class LayoutRebuilder {
 public:
  // Returns how many groups laid their children out.
  static int Run(std::span<Node* const> roots);
  static int Run(Node& root);
};

}  // namespace platform
