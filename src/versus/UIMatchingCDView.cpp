/*
 * Shows what is left of the matchmaking cool-down and rewrites the text every frame until it
 * reaches zero. MatchingCD reads the value afresh from MatchingManager each time, so the view
 * keeps no clock of its own.
 */
#include "versus/UIMatchingCDView.h"

#include "foundation/GameTool.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Waits.h"
#include "ui/UIManager.h"
#include "versus/MatchingManager.h"
#include "versus/VersusStages.h"

void UIMatchingCDView::InitView() {
  UIBase::InitView();
  GameTool::SetBtnFunc(btnTrue, [] { UIManager::getInstance().Close<UIMatchingCDView>(); });
}

int UIMatchingCDView::MatchingCD() const {
  MatchingManager* matching = VersusStages::GetMatchingManager();
  return matching ? matching->MatchingCD() : 0;
}

void UIMatchingCDView::Open(const UIValues& /*values*/) {
  if (MatchingCD() <= 0) return;
  if (lblPrompt) lblPrompt->SetText(GameTool::TimeToString(MatchingCD()));
  // Stopped first, so that a view opened again has one routine writing the label.
  countdown.Stop();
  if (platform::Engine::Get()) countdown = routines_.Start(YieldCountdown(), "UIMatchingCDView: the countdown");
}

// Shows the cool-down as matchmaking counts it, so the notice and the start
// button never read a second apart.
platform::Task<void> UIMatchingCDView::YieldCountdown() {
  while (MatchingCD() > 0) {
    co_await platform::NextFrame();
    // The cool-down can run out during the frame just waited, after the loop's test; the clamp
    // would keep a negative rest off the label.
    if (lblPrompt) lblPrompt->SetText(GameTool::TimeToString(std::max(MatchingCD(), 0)));
  }
}
