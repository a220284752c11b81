// UIGuideView: shows one step of a new-player guide. A speech box with the
// step's text stands at one of the template's anchor points ("Point0" ...);
// a step that names an element of a view darkens the screen round it (a
// cover with a hole fitted to the element, which the hole leaves tappable),
// points at it with the finger, and an aiming ring shrinks onto it (scale 5
// to 1 in a second).
//
//   UIGuideView* view = co_await UIManager::getInstance().Open<UIGuideView>();
//   view->Attach(*guide);          // the guide's end closes the view; 跳过 skips the guide
//   view->RefreshUI(step);         // the step's text, box and target
//
// A step completed by a tap (its TriggerType 1) goes on when the player
// releases the primary pointer: a forced step (IsForce 1) only on a tap
// inside the hole, which the highlighted element receives as well; any other
// step on a tap anywhere, once GameConfig::GuideDelayTime (1 s) has passed.
// The target is searched for at the end of every frame until its view is
// shown and, for a child path ("Content/UIChapterItem_1/btnStart"), until
// that child exists. A target that has not shown after kTargetSeconds (5 s of
// game time), or an element without a picture, is logged
// ("引导系统组件无法找到:") and ends the guide as 跳过 would: the cover never
// holds the screen without a way on.
//
// A view that opens above the guide and is not the one the step points into
// (the power box that a tap on the power counter opens) is answered first:
// the guide waits below it, takes no tap, and starts the step's delay again
// once it has closed. The view a step points into (the player card) finds the
// guide above it.
#pragma once

#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CutOutMask.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tables/modules/NewUserGuideListDataModule.h"
#include "ui/UIBase.h"

#include <memory>
#include <vector>

class GuideController;

class UIGuideView : public UIBase {
 public:
  static constexpr const char* ClassName = "UIGuideView";
  static constexpr float kAimStartScale = 5;
  static constexpr float kAimSeconds = 1;

  UIGuideView();

  void InitView() override;
  void Close() override;
  void LateUpdate(float deltaTime) override;

  void Attach(GuideController& controller);
  void RefreshUI(std::shared_ptr<NewUserGuideListDataItem> step);
  // The step's target is found and the cover's hole lies on it.
  bool IsHoleShown() const;
  // A view the step does not point into is shown above the guide.
  bool IsBehindAnotherView() const;

  platform::CutOutMask* unmask = nullptr;
  platform::Image* picUnmask = nullptr;
  platform::Image* picTalk = nullptr;
  platform::Text* lblTalk = nullptr;
  platform::Node* GroupFinger = nullptr;
  platform::CutOutMask* _unmaskRaycastFilter = nullptr;
  platform::Button* btnSkip = nullptr;
  platform::Image* picAim = nullptr;
  platform::Node* GroupGuide = nullptr;
  std::vector<platform::Node*> listPoints;
  GuideController* _guideController = nullptr;
  bool isVaildRaycast = false;
  std::shared_ptr<NewUserGuideListDataItem> _dataItem;
  platform::Tween _tweenerAim;
  double tempTime = 0;
  // Game seconds a step waits for its target to show before its guide ends.
  static constexpr double kTargetSeconds = 5;
  // The search gave up: LateUpdate ends the guide.
  bool targetMissing = false;
  // The guide waited below another view; the step's delay starts again.
  bool waitedBehind = false;

 private:
  platform::Task<void> YieldFindTarget(std::shared_ptr<NewUserGuideListDataItem> step);
  void ShowHole(platform::Node& element);
  void HideHole();
  // The finger, the ring and the hole's frame on the hole, wherever the target moved.
  void FollowHole();
  // Back above its siblings when a view opened over it while a step shows.
  void KeepOnTop();
  // A tap completes the step shown (see the top); true when it did.
  bool CheckTap();
  void OnComplateGuide();
  static double Now();

  platform::RoutineScope routines_;  // the last member: stopped first
};
