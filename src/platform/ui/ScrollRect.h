// ScrollRect: lets the player drag a content rect inside a viewport, on
// either axis or both. Elastic lets the content be pulled past its edges and
// springs it back; Clamped stops it at the edges; Unrestricted does neither.
// A released drag glides on with inertia, slowing by decelerationRate (the
// fraction of speed left after one second); a press on the gliding content
// stops it and is no tap. Positions are the content's
// anchored position; normalizedPosition is 0..1 per axis (x: 0 = left edge
// shown, y: 0 = bottom edge shown, 1 = top).
//
//   auto* scroll = view->AddComponent<platform::ScrollRect>();
//   scroll->content = view->Find("Viewport/Content");
//   scroll->viewport = view->Find("Viewport");
//   scroll->horizontal = false;
//   scroll->onValueChanged.AddListener([](platform::Vec2 p) { /* ... */ });
//   scroll->SetVerticalNormalizedPosition(1);    // back to the top
#pragma once

#include "platform/core/Math.h"
#include "platform/input/PointerHandlers.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiEvent.h"

#include <string>

namespace platform {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  // Slower than this (canvas units a second) the content counts as at rest:
  // a press on content moving faster stops it and clicks nothing.
  static constexpr float kStopSpeed = 60;

  NodeRef content;
  NodeRef viewport;  // null: this node
  // Templates name both by child path; found on Awake when unset.
  std::string contentPath;
  std::string viewportPath;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds the spring takes, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;
  UiEvent<Vec2> onValueChanged;

  Vec2 velocity;

  bool IsDragging() const { return dragging_; }
  void StopMovement() { velocity = {}; }
  Vec2 ContentPosition() const;
  void SetContentPosition(Vec2 position);
  // Content and view bounds in the viewport's space.
  Rect ContentBounds() const;
  Rect ViewBounds() const;

  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);

  void OnInitializePotentialDrag(PointerEventData& event) override;
  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;
  void Awake() override;
  void LateUpdate(float deltaTime) override;

 private:
  Node* View() const;
  // How far the content must move to be back within its limits after moving by `delta`.
  Vec2 CalculateOffset(Vec2 delta) const;
  Vec2 PointerInView(const PointerEventData& event) const;
  void SetNormalizedAxis(int axis, float value);

  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 previousPosition_;
  bool hasPrevious_ = false;
};

}  // namespace platform
