// NodeTweens: one-line tweens of nodes and interface elements over a
// Tweener — positions, scale, z rotation, alpha, colour and fill. Each tween
// has its node as target (Tweener::Kill(node) stops them all) and dies with
// its node: destroying the node kills its tweens, and a tween never writes
// to a node that is gone.
//
//   platform::NodeTweens::DOAnchorPos(tweener, *panel, {0, -293}, 0.3f).SetEase(platform::Ease::OutBack);
//   platform::NodeTweens::DOFade(tweener, *group, 0, 0.2f).OnComplete([&] { view->SetActive(false); });
//   platform::NodeTweens::DOFillAmount(tweener, *circle, 1, 0.3f);
#pragma once

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweener.h"

namespace platform {

class CanvasGroup;
class Image;
class Node;
class UiGraphic;

class NodeTweens {
 public:
  static Tween DOMove(Tweener& tweener, Node& node, Vec3 world, float duration);
  static Tween DOLocalMove(Tweener& tweener, Node& node, Vec3 local, float duration);
  static Tween DOAnchorPos(Tweener& tweener, Node& node, Vec2 anchored, float duration);
  static Tween DOScale(Tweener& tweener, Node& node, Vec3 scale, float duration);
  static Tween DOScale(Tweener& tweener, Node& node, float scale, float duration) {
    return DOScale(tweener, node, Vec3{scale, scale, scale}, duration);
  }
  static Tween DORotate(Tweener& tweener, Node& node, float zDegrees, float duration);
  static Tween DOFade(Tweener& tweener, UiGraphic& graphic, float alpha, float duration);
  static Tween DOFade(Tweener& tweener, CanvasGroup& group, float alpha, float duration);
  static Tween DOColor(Tweener& tweener, UiGraphic& graphic, Color color, float duration);
  static Tween DOFillAmount(Tweener& tweener, Image& image, float amount, float duration);

  // Kills every tween of `node`; returns how many.
  static int Kill(Tweener& tweener, Node& node, bool complete = false);
};

}  // namespace platform
