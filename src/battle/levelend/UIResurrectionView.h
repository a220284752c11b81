// UIResurrectionView: opened when the time of a game played alone runs out.
// The offer panel shows the finds so far, the power, the add-time item (use
// one, or get one by watching a rewarded video) and how many detectives spent
// more time on this case; giving up asks once more before the game is scored.
//
//   co_await UIManager::getInstance().Open<UIResurrectionView>({std::any(battleController)});   // BattleController.OnTimeUp
//   // btnUse: one ItemAddTime on the player, the countdown goes on, the view closes
//   // btnBuy: rewarded video "GetClock" -> one ItemAddTime, the offer now uses it
//   // btnQuit -> the question; btnNo -> back to the offer; btnYes -> GameManager::EndGame(true)
//
// The encouragement number is remembered per game type with the key
// ChapterGameId + ChapterID x 100, in memory only: the same game shows the
// same number until another game runs out of time.
#pragma once

#include "foundation/GameType.h"
#include "platform/tween/Tween.h"
#include "ui/UIBase.h"

#include <tsl/ordered_map.h>

#include <functional>
#include <utility>

namespace platform {
class Animator;
class Button;
class Image;
class Text;
}  // namespace platform

class BattleController;
class UIResurrectionView : public UIBase {
 public:
  static constexpr const char* ClassName = "UIResurrectionView";

  UIResurrectionView();

  platform::Text* lblPrompt = nullptr;
  platform::Text* lblNum = nullptr;
  platform::Button* btnUse = nullptr;
  platform::Button* btnBuy = nullptr;
  platform::Button* btnQuit = nullptr;
  platform::Button* btnYes = nullptr;
  platform::Button* btnNo = nullptr;
  platform::Text* lblPowerNum = nullptr;
  platform::Text* lblFindCount = nullptr;
  platform::Text* lblExcitation = nullptr;
  platform::Image* picX1 = nullptr;
  platform::Image* picX2 = nullptr;
  platform::Image* picCloseMask = nullptr;
  platform::Tween energyTween;
  platform::Tween itemTween;
  platform::Animator* infoAnimator = nullptr;
  platform::Animator* tipsAnimator = nullptr;
  platform::Animator* targetAnimator = nullptr;
  bool isUse = false;

  // GameConfig.LoseShowActorNum: per game type the remembered (key, number).
  static inline tsl::ordered_map<GameType, std::pair<int, int>> LoseShowActorNum;

  void InitView() override;
  void Open(const UIValues& values) override;
  void Close() override;

  // Steps 2 to 5 of the opening: finds, power, the item offer, the encouragement.
  void Refresh();
  // The remembered number for this key, or a new one drawn and remembered.
  static int GetShowActorNum(GameType gameType, int key);

  void OnClickUse();
  void OnClickBuy();
  void OnClickQuit();
  void OnClickNo();
  void OnClickYes();

 private:
  // The round's controller that opened the offer; nullptr when none was handed.
  BattleController* screen_ = nullptr;
  void ShowOffer();
  void PlayDecorations(bool isPlay);
  static void PlayPanel(platform::Animator* panel, bool isOpen, std::function<void()> done);

  // A panel change is under way: taps wait for it.
  bool busy_ = false;
};
