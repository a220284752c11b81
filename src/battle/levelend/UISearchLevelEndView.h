// UISearchLevelEndView: the end of a chapter's search game: success or
// failure, the reward of the difficulty level played (counting up), and the
// chapter's search experience bar, which fills at half its length a second
// and, when the difficulty rose, runs full, empties and names the new level.
//
//   co_await UIManager::getInstance().Open<UISearchLevelEndView>();   // by the room's ResultSearchGame
//   // btnBack -> closeIndex 0: GameManager::BattleRelease(false, true)
//   // btnRestart -> 1: BattleRelease(false, false), then RestartGame(chapter, -1, -1, SearchLevel)
#pragma once

#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/tween/Tween.h"
#include "ui/UIBase.h"

#include <string>
#include <vector>

namespace platform {
class Button;
class Image;
class Node;
class Text;
}  // namespace platform

class UISearchLevelEndView : public UIBase {
 public:
  static constexpr const char* ClassName = "UISearchLevelEndView";
  // Bar lengths a second.
  static constexpr float kSliderSpeed = 0.5f;

  UISearchLevelEndView();

  platform::Text* lblDes = nullptr;
  platform::Image* picTitle = nullptr;
  platform::Image* picTopBG = nullptr;
  platform::Image* picSlider = nullptr;
  platform::Text* lblSlider = nullptr;
  platform::Text* lblDifficult = nullptr;
  platform::Node* groupReward = nullptr;
  platform::Node* groupLose = nullptr;
  platform::Button* btnRestart = nullptr;
  platform::Button* btnBack = nullptr;
  platform::Text* lblLoseText = nullptr;
  std::vector<platform::Node*> rewardItems;
  int closeIndex = 0;

  void InitView() override;
  void Open(const UIValues& values) override;
  void Close() override;

  platform::Task<void> RefreshInfo();

  void OnClickBack();
  void OnClickRestart();

  // f x 100 as a whole number, with "%".
  static std::string PercentText(float fill);

 private:
  void PlayExp();
  void SetFill(float fill, bool isMax);
  void CloseWith(int index);

  platform::Tween expTween_;
  bool closing_ = false;
  platform::RoutineScope routines_;  // the last member: stopped first
};
