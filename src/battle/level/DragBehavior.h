// DragBehavior: turns touches on one half of a find-level picture (or on the
// search picture) into pans, zooms and taps. One finger drags: every move
// raises ActionOnDrag with the move / 100, each component under 0.02 dropped
// (a move of less than 2 screen pixels moves nothing). Two fingers zoom:
// every frame raises ActionOnScale with the change of their distance. A
// release that dragged nothing is a tap on the picture itself, a wrong tap
// since items catch their own; taps within 0.3 s of the last one are ignored.
//
//   auto* drag = top->GetComponent<DragBehavior>();
//   drag->ActionOnDrag.Add(GameAction<platform::Vec2>::Bind(this, &LevelItem::OnActionOnDrag));
//   drag->ActionOnScale.Add(GameAction<float>::Bind(this, &LevelItem::OnActionOnScale));
#pragma once

#include "foundation/MonoBase.h"
#include "foundation/MulticastAction.h"
#include "platform/core/Math.h"
#include "platform/input/PointerHandlers.h"
#include "platform/scene/Ref.h"

class LevelItem;

enum class Opection { None = 0, Scale = 1, Drag = 2 };

class DragBehavior : public MonoBase,
                     public platform::IPointerDownHandler,
                     public platform::IDragHandler,
                     public platform::IPointerUpHandler {
 public:
  static constexpr const char* ClassName = "DragBehavior";
  // Screen pixels per unit of ActionOnDrag, and the smallest unit passed on.
  static constexpr float kDragDivisor = 100.f;
  static constexpr float kDragDeadZone = 0.02f;

  Opection opection = Opection::None;
  platform::Vec2 posStart;
  platform::Vec2 posStartPoint1;
  platform::Vec2 posStartPoint2;
  float distancStart = 0;
  platform::Ref<LevelItem> levelItem;
  bool isDrag = false;
  MulticastAction<platform::Vec2> ActionOnDrag;
  MulticastAction<float> ActionOnScale;
  float clickCD = 0;

  void Awake() override;
  void Update(float deltaTime) override;
  void OnPointerDown(platform::PointerEventData& event) override;
  void OnDrag(platform::PointerEventData& event) override;
  void OnPointerUp(platform::PointerEventData& event) override;

  // The move of one drag event as ActionOnDrag passes it on.
  static platform::Vec2 DragDelta(platform::Vec2 from, platform::Vec2 to);

 private:
  static float TouchDistance(const platform::Input& input);
};
