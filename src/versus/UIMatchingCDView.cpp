#include "versus/UIMatchingCDView.h"

#include "foundation/GameConfig.h"
#include "foundation/GameTool.h"
#include "platform/engine/Engine.h"
#include "ui/UIManager.h"
#include "versus/MatchingManager.h"

void UIMatchingCDView::InitView() {
  UIBase::InitView();
  GameTool::SetBtnFunc(btnTrue, [] { UIManager::getInstance().Close<UIMatchingCDView>(); });
}

int UIMatchingCDView::MatchingCD() const {
  MatchingManager* matching = GetMatching ? GetMatching() : nullptr;
  return matching ? matching->MatchingCD() : 0;
}

void UIMatchingCDView::Open(const UIValues& /*values*/) {
  if (MatchingCD() <= 0) return;
  if (lblPrompt) lblPrompt->SetText(GameTool::TimeToString(MatchingCD()));
  countdown.Stop();
  if (platform::Engine* engine = platform::Engine::Get()) countdown = engine->Routines().Start(YieldCountdown());
}

platform::Task<void> UIMatchingCDView::YieldCountdown() {
  while (MatchingCD() > 0) {
    co_await GameConfig::WaitForSecondsByOne();
    if (lblPrompt) lblPrompt->SetText(GameTool::TimeToString(std::max(MatchingCD(), 0)));
  }
}
