/*
 * Runs one guide at a time as a small state machine: nowGuideDataItem holds the running guide and
 * indexNowStep the step reached. StartGuide sets both and starts OnComplateStep, which moves on by
 * one step and either hands it to UIGuideView or carries it out on the scene. After a shown step
 * the routine ends, and the view's tap calls StartComplateStep for the next. When no step is left,
 * OnComplateGuide records the id, clears the state, tells the listeners and looks for a guide that
 * follows.
 */
#include "meta/guide/GuideController.h"

#include "foundation/ControllerManager.h"
#include "meta/guide/UIGuideView.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Node.h"
#include "tables/DataModuleManger.h"
#include "ui/UIManager.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

// The scene object "GuideEnemy" of the running scenes, if one has it.
platform::Node* FindGuideEnemy() {
  platform::Engine* engine = platform::Engine::Get();
  if (!engine) return nullptr;
  // Looks at the roots and their direct children only; an enemy nested deeper is not found.
  for (platform::Node* root : engine->Scenes().RootsInDrawOrder()) {
    if (root->Name() == "GuideEnemy") return root;
    for (const auto& child : root->Children())
      if (child->Name() == "GuideEnemy") return child.get();
  }
  return nullptr;
}

}  // namespace

GuideController::GuideController()
    : GuideController(DataModuleManger::getInstance().GetDataModule<NewUserGuideDataModule>(),
                      DataModuleManger::getInstance().GetDataModule<NewUserGuideListDataModule>()) {}

GuideController::GuideController(std::shared_ptr<NewUserGuideDataModule> guides,
                                 std::shared_ptr<NewUserGuideListDataModule> steps)
    : _newUserGuideListDataModule(std::move(steps)) {
  if (!guides) return;
  // Groups the guides by trigger and keeps the table order within a group, which is the order
  // FirstGuide searches in.
  for (const auto& guide : guides->listData)
    dicDataGuide[static_cast<TriggerType>(guide->DataTemp->TriggerType)].push_back(guide);
}

GuideController* GuideController::Current() {
  ControllerManager* registry = ControllerManager::Game();
  return registry ? registry->GetController<GuideController>() : nullptr;
}

template <typename Fits>
std::shared_ptr<NewUserGuideDataItem> GuideController::FirstGuide(TriggerType trigger, Fits fits) const {
  auto found = dicDataGuide.find(trigger);
  if (found == dicDataGuide.end()) return nullptr;
  for (const auto& guide : found->second)
    if (!IsComplateGuide(guide->DataTemp->ID) && fits(*guide->DataTemp)) return guide;
  return nullptr;
}

void GuideController::OnGameEnter() {
  routines.Start(YieldGameEnter(), "GuideController.OnGameEnter");
}

platform::Task<void> GuideController::YieldGameEnter() {
  // An unset hook counts as a free screen. IsRunning is asked after the wait, not before: a guide
  // begun meanwhile would be overwritten by StartGuide.
  co_await platform::WaitUntil([] { return !(Hooks.ScreenIsTaken && Hooks.ScreenIsTaken()); });
  if (IsRunning()) co_return;
  if (auto guide = FirstGuide(TriggerType::StartGame, [](const NewUserGuide_Item&) { return true; }))
    StartGuide(std::move(guide));
}

void GuideController::StartGuide(std::shared_ptr<NewUserGuideDataItem> guide) {
  platform::Log::Info("GuideController: guide {} starts", guide->DataTemp->ID);
  nowGuideDataItem = std::move(guide);
  // No step shown yet: GetNextGuideStep adds 1 and so begins at index 0.
  indexNowStep = -1;
  StartComplateStep();
}

void GuideController::StartComplateStep() {
  routines.Start(OnComplateStep(), "GuideController.OnComplateStep");
}

std::shared_ptr<NewUserGuideListDataItem> GuideController::GetNextGuideStep() const {
  if (!nowGuideDataItem) return nullptr;
  const std::vector<std::int32_t>& steps = nowGuideDataItem->listContain;
  // With three steps, index 1 gives next = 2, the last step; index 2 gives 3, past the end, so
  // null. An id missing from the steps table gives null too, and OnComplateStep then ends the
  // guide there instead of trying the step after it.
  const size_t next = static_cast<size_t>(indexNowStep + 1);
  if (next >= steps.size() || !_newUserGuideListDataModule) return nullptr;
  auto step = _newUserGuideListDataModule->GetItemDataById(steps[next]);
  if (!step)
    platform::Log::Warning("GuideController: guide {} names step {}, which the steps table lacks",
                           nowGuideDataItem->DataTemp->ID, steps[next]);
  return step;
}

platform::Task<void> GuideController::OnComplateStep() {
  // The copy keeps the guide alive across the await and lets the check after it tell whether this
  // guide is still the running one.
  const std::shared_ptr<NewUserGuideDataItem> guide = nowGuideDataItem;
  if (!guide) co_return;
  std::shared_ptr<NewUserGuideListDataItem> step = GetNextGuideStep();
  if (!step) {
    OnComplateGuide(guide->DataTemp->ID);
    co_return;
  }
  ++indexNowStep;
  UIGuideView* view = co_await UIManager::getInstance().Open<UIGuideView>();
  if (nowGuideDataItem != guide) co_return;  // skipped or completed while the view opened
  view->Attach(*this);
  switch (static_cast<GuideType>(step->DataTemp->GuideType)) {
    case GuideType::UIGuide:
      view->RefreshUI(step);
      break;
    case GuideType::GuideWells:
      // This step waits for no tap, so the view is closed again. SystemName acts as a switch here:
      // "0" hides GroupWell, "1" shows it, other text leaves it as it is.
      UIManager::getInstance().Close<UIGuideView>();
      if (platform::Node* enemy = FindGuideEnemy())
        if (platform::Node* well = enemy->Find("GroupWell")) {
          if (step->DataTemp->SystemName == "0") well->SetActive(false);
          if (step->DataTemp->SystemName == "1") well->SetActive(true);
        }
      // indexNowStep is already raised, so this call takes the following step or, after the last
      // one, completes the guide.
      co_await OnComplateStep();
      break;
    case GuideType::MoveGuide:
    case GuideType::NewEnemy:
      break;
  }
}

void GuideController::OnComplateGuide(int guideId) {
  // A repeated completion stops here, so an id is neither stored nor announced twice.
  if (IsComplateGuide(guideId)) return;
  complateGuide.push_back(guideId);
  platform::Log::Info("GuideController: guide {} completed", guideId);
  // Cleared before the listeners are called, so IsRunning no longer counts this guide when they
  // ask.
  if (nowGuideDataItem && nowGuideDataItem->DataTemp->ID == guideId) {
    nowGuideDataItem = nullptr;
    indexNowStep = -1;
  }
  // A listener that throws must not keep the following guide from starting.
  try {
    ActionOnComplateGuide.Invoke(guideId);
  } catch (const std::exception& error) {
    platform::Log::Error("GuideController: a listener of guide {}'s completion failed: {}", guideId, error.what());
  }
  // A listener may already have set another guide going, for instance by completing one that has a
  // follower.
  if (IsRunning()) return;
  if (auto next = FirstGuide(TriggerType::ComplateGuild,
                             [guideId](const NewUserGuide_Item& row) { return row.TriggerNum == guideId; }))
    StartGuide(std::move(next));
}

void GuideController::OnSkip() {
  if (nowGuideDataItem) OnComplateGuide(nowGuideDataItem->DataTemp->ID);
}

bool GuideController::GetCanSkip() const {
  return nowGuideDataItem && nowGuideDataItem->DataTemp->IsForce != 1;
}

bool GuideController::IsComplateGuide(int guideId) const {
  return std::find(complateGuide.begin(), complateGuide.end(), guideId) != complateGuide.end();
}

std::string GuideController::MendRestored() {
  std::vector<int> known;
  for (const auto& [trigger, guides] : dicDataGuide)
    for (const auto& guide : guides) known.push_back(guide->DataTemp->ID);
  if (known.empty()) return {};  // no tables to check against
  const size_t before = complateGuide.size();
  // Saved ids 1, 2 and 99 against a table of 1 to 5 leave 1 and 2, and the message reports 1
  // dropped. With nothing dropped the message is empty.
  std::erase_if(complateGuide, [&](int id) { return std::find(known.begin(), known.end(), id) == known.end(); });
  if (complateGuide.size() == before) return {};
  return fmt::format("{} completed guides that are no guides, dropped", before - complateGuide.size());
}
