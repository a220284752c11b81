// UILevelEndView: the end of a story find level. A win shows the ribbon, the
// chapter game's reward counting up (or the already-received group on a
// replay), the chapter's special clues and a rewarded video for double gold;
// a loss shows the grey ribbon and the retry. The ways on are next (the
// closing dialogue follows), retry and back to the main view.
//
//   co_await UIManager::getInstance().Open<UILevelEndView>();   // by the room's ResultPVE
//   // btnTrue -> closeIndex 0: GameManager::BattleRelease(true, false)
//   // btnRestart -> 1: BattleRelease(false, false), then RestartGame(chapter, game, level, FindLevel)
//   // btnBack -> 2: BattleRelease(false, true)
#pragma once

#include "battle/levelend/UISpecialCluesItem.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/scene/Ref.h"
#include "ui/UIBase.h"

#include <vector>

namespace platform {
class Button;
class Image;
class Node;
class Text;
}  // namespace platform

class UILevelEndView : public UIBase {
 public:
  static constexpr const char* ClassName = "UILevelEndView";
  static constexpr int kRewardItemCount = 2;

  UILevelEndView();

  platform::Button* btnTrue = nullptr;
  platform::Button* btnRestart = nullptr;
  platform::Button* btnBack = nullptr;
  platform::Button* btnVideo = nullptr;
  platform::Image* picTitle = nullptr;
  platform::Image* picInfoBg = nullptr;
  platform::Text* lblDes = nullptr;
  platform::Text* lblLoseText = nullptr;
  platform::Node* groupReward = nullptr;
  platform::Node* groupReceived = nullptr;
  platform::Node* groupLose = nullptr;
  platform::Node* GroupSpecialClues = nullptr;
  platform::Node* content = nullptr;
  std::vector<platform::Node*> rewardItems;
  std::vector<platform::Ref<UISpecialCluesItem>> listItem;
  int closeIndex = 0;

  void InitView() override;
  void Open(const UIValues& values) override;

  platform::Task<void> RefreshInfo();
  platform::Task<void> RefreshSpecialClues();

  void OnClickTrue();
  void OnClickRestart();
  void OnClickBack();
  void OnClickVideo();

  // Twice the gold of the chapter game's reward: what the video pays.
  static int VideoGold(int chapterGameId);

 private:
  void CloseWith(int index);
  void Retry();
  // What follows the close: release, retry or back (closeIndex).
  static void AfterClose(int index, int chapterId, int chapterGameId, int levelId);

  bool closing_ = false;
  bool videoPaid_ = false;
  platform::RoutineScope routines_;  // the last member: stopped first
};
