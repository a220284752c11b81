// GuideController: chooses and runs the new-player guides. A guide (the
// NewUserGuide table) is a list of steps (NewUserGuideList); UIGuideView
// shows one step at a time and a tap completes it. Guides start when the
// game starts (TriggerType::StartGame) or when the guide they follow is
// completed (TriggerType::ComplateGuild with TriggerNum = that guide's id),
// run once and are saved as completed ("complateGuide").
//
//   auto* guide = registry.GetController<GuideController>();
//   guide->OnGameEnter();          // at start: the first StartGame guide not completed, once the screen is free
//   guide->StartComplateStep();    // the view's tap: the next step, or the guide's end
//   if (guide->GetCanSkip()) guide->OnSkip();   // a guide whose IsForce is not 1: counts as completed
//
// Only one guide runs at a time. The start waits while Hooks.ScreenIsTaken
// answers true (the sign-in view, a game being played), so the guide never
// lies under another view or over a game.
#pragma once

#include "foundation/ControllerBase.h"
#include "foundation/Hook.h"
#include "foundation/MulticastAction.h"
#include "foundation/SaveControllerAttribute.h"
#include "meta/guide/GuideTypes.h"
#include "platform/engine/RoutineScope.h"
#include "platform/json/JsonMembers.h"
#include "platform/routine/Task.h"
#include "tables/modules/NewUserGuideDataModule.h"
#include "tables/modules/NewUserGuideListDataModule.h"

#include <map>
#include <memory>
#include <vector>

struct GuideHooks {
  Hook<bool()> ScreenIsTaken;
};

class GuideController : public ControllerBase {
 public:
  static constexpr SaveControllerAttribute SaveMark{"GuideManager"};
  static inline GuideHooks Hooks;

  // The guide tables from the data module registry.
  GuideController();
  GuideController(std::shared_ptr<NewUserGuideDataModule> guides, std::shared_ptr<NewUserGuideListDataModule> steps);

  // The registry's instance, or nullptr before the registry exists.
  static GuideController* Current();

  void OnGameEnter();
  // The next step of the running guide (a routine on the controller).
  platform::Task<void> OnComplateStep();
  void StartComplateStep();
  void OnComplateGuide(int guideId);
  void OnSkip();
  bool GetCanSkip() const;
  bool IsComplateGuide(int guideId) const;
  std::shared_ptr<NewUserGuideListDataItem> GetNextGuideStep() const;
  bool IsRunning() const { return nowGuideDataItem != nullptr; }
  // Completed ids that are no guides of the table are dropped.
  std::string MendRestored() override;

  std::map<TriggerType, std::vector<std::shared_ptr<NewUserGuideDataItem>>> dicDataGuide;
  std::shared_ptr<NewUserGuideListDataModule> _newUserGuideListDataModule;
  MulticastAction<int> ActionOnComplateGuide;
  std::vector<int> complateGuide;
  std::shared_ptr<NewUserGuideDataItem> nowGuideDataItem;
  int indexNowStep = -1;

 private:
  platform::Task<void> YieldGameEnter();
  // The first guide of `trigger`, in table order, not completed and accepted by `fits`.
  template <typename Fits>
  std::shared_ptr<NewUserGuideDataItem> FirstGuide(TriggerType trigger, Fits fits) const;
  void StartGuide(std::shared_ptr<NewUserGuideDataItem> guide);

  platform::RoutineScope routines;  // the last member: stopped first

 public:
  GAME_JSON_MEMBERS(GuideController, complateGuide)
};
