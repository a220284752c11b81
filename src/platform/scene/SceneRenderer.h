// SceneRenderer: draws node trees in hierarchy order (a parent before its
// children, earlier siblings first, so later ones end up on top). Canvas
// groups multiply the alpha of what lies below them; clip masks narrow the
// clip of what lies below them. Inactive nodes, disabled graphics, fully
// transparent groups and graphics outside the clip are skipped.
//
//   platform::SceneRenderer sceneRenderer;
//   renderer->BeginFrame(platform::Color::Black());
//   sceneRenderer.Render(*renderer, sceneManager.RootsInDrawOrder());
//   renderer->EndFrame();
#pragma once

#include "platform/core/Math.h"

#include <optional>
#include <span>

namespace platform {

class DrawContext;
class Node;
class Renderer;

class SceneRenderer {
 public:
  // Returns the number of graphics drawn.
  int Render(Renderer& renderer, std::span<Node* const> roots);

 private:
  void Walk(const Node& node, DrawContext& context, float alpha, std::optional<Rect> clip);
  int drawn_ = 0;
};

}  // namespace platform
