// UIBattleView: the battle screen as far as the find level needs it: a top
// bar with the time left ("mm:ss"), its bar and the found count, the parent
// of the current picture (levelRoot), the versus penalty mask, and the
// result once the round is over. The hint, items, player cards and bottom
// bar of marks come with the full battle screen.
//
//   UIBattleView* view = co_await UIManager::getInstance().Open<UIBattleView>();
//   view->RefreshTime(65);          // "01:05"
//   view->PlayPropAnimation(true);  // the time flashes red
#pragma once

#include "foundation/GameEnums.h"
#include "ui/UIBase.h"

#include <string>

namespace platform {
class Image;
class Node;
class Text;
}  // namespace platform

class UIBattleView : public UIBase {
 public:
  static constexpr const char* ClassName = "UIBattleView";

  UIBattleView();

  platform::Text* lblBattleTime = nullptr;
  platform::Image* picSliderBattleTimeValue = nullptr;
  platform::Text* lblFoundText = nullptr;
  platform::Text* lblLevelIndex = nullptr;
  platform::Text* lblResult = nullptr;
  platform::Node* levelRoot = nullptr;
  platform::Node* groupPenaltyMask = nullptr;
  platform::Text* lblPenaltyTime = nullptr;

  void InitView() override;
  void Open(const UIValues& values) override;
  void Close() override;
  void OnDestroy() override;

  void Refresh(BattleType battleType);
  void RefreshTime(int seconds);
  void RefreshTimeSlider(float value);
  void PlayPropAnimation(bool isPlay);
  void ShowPenalty(bool isShow);
  void RefreshPenaltyTime(const std::string& text);

  void OnActionOnActorFind(int actorId, int levelId, int groupIndex);
  void OnActionOnCurLevelItemChange(int levelId);
  void OnActionOnBattleEnd();

 private:
  void RefreshFound();
  void Subscribe(bool on);

  bool subscribed_ = false;
};
