// UIBattleView: the battle screen. For a find level: the top bar with the
// chapter name (alone) or the player cards (versus), the time bar, the clock
// text and the picture counter; the item button (always the tip) with the
// player's count; the settings button that pauses and opens the pause box;
// the parent of the current picture (levelRoot); the bottom bar of marks
// that fill as the player finds; the versus penalty mask; the input-blocking
// mask and the effect of a hint. The search bar belongs to search games and
// stays hidden.
//
//   UIBattleView* view = co_await UIManager::getInstance().Open<UIBattleView>();
//   view->RefreshTime(65);            // "01:05"
//   view->PlayPropAnimation(true);    // low time: the button rocks, the time flashes red
//   view->ShowTipEffect(markNode);    // pans until the mark shows, then the hint flies to it
#pragma once

#include "foundation/GameEnums.h"
#include "platform/core/Math.h"
#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "ui/UIBase.h"

#include <string>
#include <vector>

namespace platform {
class Button;
class Image;
class Node;
class Text;
class TrailRenderer;
}  // namespace platform
class UIBottomMarkItem;

class UIBattleView : public UIBase {
 public:
  static constexpr const char* ClassName = "UIBattleView";
  // Seconds the hint's target must stay fully in view before the flight.
  static constexpr float kTipVisibleTime = 0.2f;
  static constexpr float kTipFlyTime = 1.f;
  // Sideways offset of the flight's middle point, in canvas units.
  static constexpr float kTipCurveOffset = 200.f;

  UIBattleView();

  platform::Text* lblLevelIndex = nullptr;
  platform::Button* btnSetting = nullptr;
  platform::Node* groupPlayer = nullptr;
  platform::Node* groupChapter = nullptr;
  platform::Text* lblChapterName = nullptr;
  platform::Image* picChapterIcon = nullptr;
  platform::Node* groupInfo = nullptr;
  platform::Text* lblBattleTime = nullptr;
  platform::Image* picSliderBattleTimeValue = nullptr;
  platform::Image* picFindTimeIcon = nullptr;
  platform::Node* groupSearch = nullptr;
  platform::Node* groupSearchBtm = nullptr;
  platform::Node* groupMaker = nullptr;
  std::vector<platform::Ref<UIBottomMarkItem>> listBottomMarkitem;
  platform::Node* levelRoot = nullptr;
  platform::Button* btnProp = nullptr;
  platform::Text* lblPropNum = nullptr;
  platform::Node* groupPenaltyMask = nullptr;
  platform::Text* lblPenaltyTime = nullptr;
  platform::Node* groupMask = nullptr;
  platform::Node* tipEffectFind = nullptr;
  platform::Image* picShanBg = nullptr;
  platform::Text* lblFoundText = nullptr;
  platform::Text* lblResult = nullptr;

  GameItemType itemType = GameItemType::ItemTip;
  float time = 0;
  bool isVisible = false;
  platform::Tween propAnimation;
  platform::NodeRef tipEffectTemp;
  std::vector<platform::TrailRenderer*> trailRenderers;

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
  // The hint to a find-level mark (or any node with a rectangle).
  void ShowTipEffect(platform::Node* target);
  void ShowGroupMask(bool isShow);
  UIBottomMarkItem* GetBottomMarkItem(int groupIndex) const;
  // Hint in flight or panning towards its target.
  bool IsTipRunning() const { return tipTask_.IsRunning() || tipFlying_; }

  void OnBtnProp();
  void OnBtnSetting();
  void RefreshPropNum();

  void OnActionOnActorFind(int actorId, int levelId, int groupIndex);
  void OnActionOnCurLevelItemChange(int levelId);
  void OnActionOnBattleEnd();
  void OnActionOnResNumChanged(int itemId, int num);

 private:
  void RefreshFound();
  void Subscribe(bool on);
  platform::Task<void> YieldRefreshBottomMarks(int findTotal);
  platform::Task<void> YieldTipPan(platform::NodeRef target);
  void FlyTip(platform::NodeRef target);
  void OnTipArrived(platform::NodeRef target);

  bool subscribed_ = false;
  bool tipFlying_ = false;
  platform::TaskHandle tipTask_;
  platform::TaskHandle marksTask_;
  platform::Tween tipTween_;
};
