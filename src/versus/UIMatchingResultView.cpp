/*
 * Fills up to four slots with the matched actors, then counts down while matchmaking starts the
 * round. Open fills the slots and starts one head routine for each actor with its info;
 * OpenAnimationCallBack then runs YieldTimer and MatchingManager::YieldStartGame side by side.
 * Neither waits for the other here: once its count is over, YieldTimer only polls the pack to
 * explain a delay.
 */
#include "versus/UIMatchingResultView.h"

#include "battle/room/ActorBattleData.h"
#include "battle/room/RoomManager.h"
#include "foundation/GameConfig.h"
#include "foundation/ResourcesManager.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/PackFetch.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Waits.h"
#include "ui/ChildBinder.h"
#include "ui/PackWaitText.h"
#include "versus/MatchingManager.h"
#include "versus/VersusStages.h"

namespace {

platform::Task<void> LoadHead(platform::Ref<platform::Image> image, std::string icon) {
  // The match goes on with an empty head.
  return ResourcesManager::LoadPlayerIcon(std::move(image), std::move(icon), "UIMatchingResultView");
}

}  // namespace

UIMatchingResultView::UIMatchingResultView() {
  Bind(lblTime, "lblTime");
  Bind(lblWait, "lblWait");
}

UIMatchingResultView::~UIMatchingResultView() {
  StopRoutines();
  startGame.Stop();
}

// Leaves startGame running on purpose: YieldStartGame closes this view itself, and OnDisActive
// comes through here, so stopping it would cut off the start of the round. Only the destructor and
// a new start stop that task.
void UIMatchingResultView::StopRoutines() {
  timerTask.Stop();
  for (auto& task : headTasks) task.Stop();
}

void UIMatchingResultView::InitView() {
  UIBase::InitView();
  for (int i = 0; i < kSlots; ++i) {
    // The nodes are numbered from one: index 0 is PlayeItem1, index 3 is PlayeItem4. The spelling
    // is the lookup key, so it has to match the template.
    const std::string name = "PlayeItem" + std::to_string(i + 1);
    platform::Node* slot = ChildBinder::Find<platform::Node>(objDic, name);
    if (!slot) {
      platform::Log::Error("UIMatchingResultView: no slot {}", name);
      continue;
    }
    // The parts have the same names in every slot, so they are looked up among this slot's own
    // children and not in the view's objDic.
    const ObjectDictionary parts = ChildBinder::Collect(*slot);
    slots[i].node = slot;
    slots[i].picBg = ChildBinder::Find<platform::Image>(parts, "picBg");
    slots[i].lblName = ChildBinder::Find<platform::Text>(parts, "lblName");
    slots[i].picIcon = ChildBinder::Find<platform::Image>(parts, "picIcon");
    slots[i].picLoading = ChildBinder::Find<platform::Node>(parts, "picLoading");
  }
}

void UIMatchingResultView::Open(const UIValues& /*values*/) {
  if (lblWait) lblWait->SetText("");
  StopRoutines();
  MatchingManager* matching = VersusStages::GetMatchingManager();
  const auto empty = std::vector<std::shared_ptr<ActorBattleData>>();
  // Without matchmaking the list is empty, and every slot that was found gets hidden.
  const auto& actors = matching ? matching->ListActorInfo() : empty;
  const bool running = platform::Engine::Get() != nullptr;
  for (int i = 0; i < kSlots; ++i) {
    PlayerSlot& slot = slots[i];
    if (!slot.node) continue;
    const bool shown = i < static_cast<int>(actors.size());
    slot.node->SetActive(shown);
    if (!shown || !actors[i]->ActorInfo) continue;
    const ActorInfo& actor = *actors[i]->ActorInfo;
    const bool isSelf = actor.ID == PlayerId;
    if (slot.lblName) slot.lblName->SetText(actor.Name);
    if (slot.picBg) slot.picBg->color = isSelf ? selfColor : otherColor;
    slot.icon = actor.Icon;
    // The player's own head is visible at once; a robot's starts behind picLoading, and
    // YieldRobotHead swaps the two.
    if (slot.picLoading) slot.picLoading->SetActive(!isSelf);
    if (slot.picIcon) slot.picIcon->GetNode()->SetActive(isSelf);
    // Without an engine the slots still get their texts and colours, but no routine is started.
    if (!running) continue;
    if (isSelf)
      headTasks[i] = routines_.Start(LoadHead(slot.picIcon, actor.Icon), "UIMatchingResultView: a head");
    else
      headTasks[i] = routines_.Start(YieldRobotHead(i, actor.Icon), "UIMatchingResultView: a robot's head");
  }
  timer = 3;
  if (lblTime) lblTime->SetText(std::to_string(timer));
}

platform::Task<void> UIMatchingResultView::YieldRobotHead(int index, std::string icon) {
  // Each robot draws its own wait between 500 and 2000 ms, so the heads tend to turn up one by
  // one.
  co_await platform::WaitForRealMilliseconds(platform::Random::Range(500, 2000));
  PlayerSlot& slot = slots[index];
  if (slot.picLoading) slot.picLoading->SetActive(false);
  if (slot.picIcon) slot.picIcon->GetNode()->SetActive(true);
  co_await LoadHead(slot.picIcon, std::move(icon));
}

void UIMatchingResultView::OpenAnimationCallBack() {
  const bool running = platform::Engine::Get() != nullptr;
  MatchingManager* matching = VersusStages::GetMatchingManager();
  if (!running) return;
  if (matching) {
    startGame.Stop();
    startGame = routines_.Start(matching->YieldStartGame(), "MatchingManager::YieldStartGame");
  }
  timerTask.Stop();
  timerTask = routines_.Start(YieldTimer(), "UIMatchingResultView: the countdown");
}

platform::Task<void> UIMatchingResultView::YieldTimer() {
  if (lblTime) lblTime->SetText(std::to_string(timer));
  // The label is written before the decrement: the four waits end with 3, 2, 1 and 0 on it, and
  // the loop leaves with timer at -1.
  while (timer >= 0) {
    co_await GameConfig::WaitForSecondsByOne();
    if (lblTime) lblTime->SetText(std::to_string(timer));
    --timer;
  }
  // The round starts once its pack is there (MatchingManager::YieldStartGame).
  platform::Engine* engine = platform::Engine::Get();
  // Ending early here does not hold up the round, which depends on startGame alone.
  if (!engine || !lblWait) co_return;
  const platform::PackFetch packs(engine->Assets().Root(), {RoomManager::PackName(BattleType::PVP, 0)});
  // A pack that is already there skips the loop, so no waiting text flashes up; otherwise the
  // progress is polled every 100 ms.
  for (platform::PackProgress now = packs.Poll(); !now.Ready(); now = packs.Poll()) {
    lblWait->SetText(PackWaitText(now, "对战资料", ""));
    co_await platform::WaitForRealMilliseconds(100);
  }
  lblWait->SetText("");
}

void UIMatchingResultView::OnDisActive() {
  StopRoutines();
}
