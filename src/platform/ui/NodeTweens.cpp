/*
 * Builds tweens that cannot outlive the node they act on. Each tween method hands ToOn a getter
 * and a setter for one property; ToOn guards them with a Ref, has the Tweener create the tween and
 * passes it to Link. Link marks the node as its target and records the handle in a TweenLink
 * component on that node, which kills what it holds when the node goes.
 */
#include "platform/ui/NodeTweens.h"

#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiGraphic.h"

#include <vector>

namespace platform {
namespace {

// Rides on a tweened node and kills its tweens when the node is destroyed.
// It holds handles, not the Tweener, so it is safe whichever goes first.
class TweenLink : public Component {
 public:
  ~TweenLink() override { KillAll(); }
  void OnDestroy() override { KillAll(); }
  void Add(const Tween& tween) {
    // Drops the handles of finished tweens first, so a node that is tweened again and again does
    // not collect them.
    std::erase_if(tweens_, [](const Tween& t) { return !t.IsActive(); });
    tweens_.push_back(tween);
  }

 private:
  void KillAll() {
    // Moving the list out leaves the member empty, so the destructor finds nothing more to kill
    // after OnDestroy, and a call that leads back here during a Kill does not disturb the loop.
    auto tweens = std::move(tweens_);
    for (Tween& t : tweens) t.Kill();
  }
  std::vector<Tween> tweens_;
};

Tween Link(Node& node, Tween tween) {
  // The node's address is the key that NodeTweens::Kill passes to the Tweener, so tweens of a
  // component are stopped through its node as well.
  tween.SetTarget(&node);
  TweenLink* link = node.GetComponent<TweenLink>();
  if (!link) link = node.AddComponent<TweenLink>();
  link->Add(tween);
  return tween;
}

// A getter and setter pair that do nothing once the component is gone.
template <typename T, typename V, typename Get, typename Set>
Tween ToOn(Tweener& tweener, T& target, Node& node, V end, float duration, Get get, Set set) {
  // TweenLink reacts to the end of the node, not of a single component. If only the component is
  // removed, the tween may still run, and the Ref turns its reads into V{} and its writes into
  // nothing.
  Ref<T> ref = &target;
  std::function<V()> getter = [ref, get]() -> V { return ref ? get(*ref.Get()) : V{}; };
  std::function<void(V)> setter = [ref, set](V v) {
    if (T* t = ref.Get()) set(*t, v);
  };
  return Link(node, tweener.To(std::move(getter), std::move(setter), end, duration));
}

}  // namespace

Tween NodeTweens::DOMove(Tweener& tweener, Node& node, Vec3 world, float duration) {
  return ToOn(
      tweener, node, node, world, duration, [](Node& n) { return n.Transform().Position(); },
      [](Node& n, Vec3 v) { n.Transform().SetPosition(v); });
}

Tween NodeTweens::DOLocalMove(Tweener& tweener, Node& node, Vec3 local, float duration) {
  return ToOn(
      tweener, node, node, local, duration, [](Node& n) { return n.Transform().LocalPosition(); },
      [](Node& n, Vec3 v) { n.Transform().SetLocalPosition(v); });
}

Tween NodeTweens::DOAnchorPos(Tweener& tweener, Node& node, Vec2 anchored, float duration) {
  return ToOn(
      tweener, node, node, anchored, duration, [](Node& n) { return n.Transform().AnchoredPosition(); },
      [](Node& n, Vec2 v) { n.Transform().SetAnchoredPosition(v); });
}

Tween NodeTweens::DOScale(Tweener& tweener, Node& node, Vec3 scale, float duration) {
  return ToOn(
      tweener, node, node, scale, duration, [](Node& n) { return n.Transform().LocalScale(); },
      [](Node& n, Vec3 v) { n.Transform().SetLocalScale(v); });
}

Tween NodeTweens::DORotate(Tweener& tweener, Node& node, float zDegrees, float duration) {
  return ToOn(
      tweener, node, node, zDegrees, duration, [](Node& n) { return n.Transform().LocalRotation(); },
      [](Node& n, float v) { n.Transform().SetLocalRotation(v); });
}

Tween NodeTweens::DOFade(Tweener& tweener, UiGraphic& graphic, float alpha, float duration) {
  return ToOn(
      tweener, graphic, *graphic.GetNode(), alpha, duration, [](UiGraphic& g) { return g.color.a; },
      [](UiGraphic& g, float v) { g.color.a = v; });
}

Tween NodeTweens::DOFade(Tweener& tweener, CanvasGroup& group, float alpha, float duration) {
  return ToOn(
      tweener, group, *group.GetNode(), alpha, duration, [](CanvasGroup& g) { return g.alpha; },
      [](CanvasGroup& g, float v) { g.alpha = v; });
}

Tween NodeTweens::DOColor(Tweener& tweener, UiGraphic& graphic, Color color, float duration) {
  // Writes all four channels, so a DOFade running on the same graphic competes with it for alpha.
  return ToOn(
      tweener, graphic, *graphic.GetNode(), color, duration, [](UiGraphic& g) { return g.color; },
      [](UiGraphic& g, Color v) { g.color = v; });
}

Tween NodeTweens::DOFillAmount(Tweener& tweener, Image& image, float amount, float duration) {
  // The clamp acts on each written value, not on the end value: an ease that overshoots to 1.1
  // stores 1, and a linear tween from 0 to 1.5 is full after two thirds of its duration.
  return ToOn(
      tweener, image, *image.GetNode(), amount, duration, [](Image& i) { return i.fillAmount; },
      [](Image& i, float v) { i.fillAmount = Clamp01(v); });
}

int NodeTweens::Kill(Tweener& tweener, Node& node, bool complete) {
  return tweener.Kill(&node, complete);
}

}  // namespace platform
