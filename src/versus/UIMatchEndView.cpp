/*
 * Shows the result of a finished match and leads on from it. Result::From copies what is needed,
 * so the view no longer depends on the room; Open stores that copy and starts YieldFill, which
 * writes it into the controls. Both buttons go through CloseWith, so the room is released only
 * after the view has closed.
 */
#include "versus/UIMatchEndView.h"

#include "battle/room/RoomManager.h"
#include "foundation/RoomHost.h"
#include "foundation/GameTool.h"
#include "foundation/ResourcesManager.h"
#include "foundation/SoundManager.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/ActorInfo.h"
#include "versus/MatchEndController.h"

#include <numeric>

namespace {

void Release() {
  if (RoomHost* rooms = RoomHost::Instance()) rooms->BattleRelease(false, false);
}

}  // namespace

UIMatchEndView::Result UIMatchEndView::Result::From(const RoomManager& room, const ActorInfo* player) {
  Result result;
  result.isWin = room.GameResult == GameResult::Win;
  result.roundScore = room.DicRoundScore;
  if (player) {
    result.name = player->Name;
    result.icon = player->Icon;
  }
  return result;
}

int UIMatchEndView::Result::Total() const {
  return std::accumulate(roundScore.begin(), roundScore.end(), 0,
                         [](int sum, const auto& round) { return sum + round.second; });
}

UIMatchEndView::UIMatchEndView() {
  Bind(picHead, "picHead");
  Bind(lblAllScore, "lblAllScore");
  Bind(btnContinue, "btnContinue");
  Bind(btnClose, "btnClose");
  Bind(lblName, "lblName");
  Bind(roundScoreArray[0], "lblRound1Score");
  Bind(roundScoreArray[1], "lblRound2Score");
  Bind(roundArray[0], "GroupRound1");
  Bind(roundArray[1], "GroupRound2");
  Bind(GroipEffect, "GroipEffect");
}

void UIMatchEndView::InitView() {
  UIBase::InitView();
  GameTool::SetBtnFunc(btnContinue, [this] { OnBtnContinueClick(); });
  GameTool::SetBtnFunc(btnClose, [this] { OnBtnCloseClick(); });
  if (GroipEffect) GroipEffect->SetActive(false);
}

void UIMatchEndView::Open(const UIValues& values) {
  // Reset first, so a reopened view without a usable argument shows an empty lost result instead
  // of the last match.
  result_ = {};
  if (!values.empty())
    if (const Result* given = std::any_cast<Result>(&values.front())) result_ = *given;
  MatchEndController::LogEvent(result_.isWin ? "Game_PVP_Success" : "Game_PVP_False", "");
  if (GroipEffect) GroipEffect->SetActive(result_.isWin);
  // Ends a fill from an earlier opening that is still waiting for its icon.
  routines_.StopAll();
  routines_.Start(YieldFill(), "the match-end view");
}

platform::Task<void> UIMatchEndView::YieldFill() {
  if (result_.isWin) SoundManager::getInstance().PlaySound(SoundName::MatchWin, false);
  int round = 0;
  // The map runs in index order and lines are filled by position: indexes 3 and 5 would take the
  // first and second line.
  for (const auto& [index, score] : result_.roundScore) {
    // Further rounds get no line but still count in the sum: 30, 45 and 10 show as 30 and 45 with
    // a total of 85.
    if (round >= kRounds) break;
    GameTool::SetText(roundScoreArray[round++], std::to_string(score));
  }
  for (int i = 0; i < kRounds; ++i)
    if (roundArray[i]) roundArray[i]->SetActive(i < static_cast<int>(result_.roundScore.size()));
  GameTool::SetText(lblName, result_.name);
  GameTool::SetText(lblAllScore, std::to_string(result_.Total()));
  if (btnContinue) btnContinue->GetNode()->SetActive(result_.isWin);
  // Comes last so that the texts do not wait for the icon to load.
  co_await ResourcesManager::LoadPlayerIcon(picHead, result_.icon, ClassName);
}

void UIMatchEndView::Close() {
  if (GroipEffect) GroipEffect->SetActive(false);
}

void UIMatchEndView::CloseWith(std::function<void()> closed) {
  // Set before hiding, so the callback is in place when the close completes.
  CloseCallBack = std::move(closed);
  Show(false);
}

void UIMatchEndView::OnBtnContinueClick() {
  // Captures nothing of the view, since it runs after the view has closed.
  CloseWith([] {
    MatchEndController::Curtains(
        [] {
          Release();
          MatchEndController::OpenTogglePVP();
        },
        [] { MatchEndController::StartMatching(); });
  });
}

void UIMatchEndView::OnBtnCloseClick() {
  CloseWith([] { MatchEndController::Curtains(Release, nullptr); });
}
