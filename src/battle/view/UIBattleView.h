// UIBattleView: the battle screen. For a find level: the top bar with the
// chapter name (alone) or the player cards (versus), the time bar, the clock
// text and the picture counter; the item button (always the tip) with the
// player's count; the settings button that pauses and opens the pause box;
// the parent of the current picture (levelRoot); the bottom bar of marks
// that fill as the player finds; the versus penalty mask; the input-blocking
// mask and the effect of a hint. In a search game the top bar shows the
// search clock and the found counter, and the bottom bar the targets being
// asked for: 6 name slots or 5 silhouette slots.
//
// In a versus round the top bar holds up to four player cards (UIPlayerItem),
// each gliding to the slot of its actor's place after every find, and the
// pictures are drawn a little smaller to make room for them. A rival's find
// in the picture on screen flashes in the rival's colour on both halves.
//
//   // BattleController::OpenView: the round's controller hands itself
//   UIBattleView* view = co_await UIManager::getInstance().Open<UIBattleView>({std::any(controller)});
//   view->RefreshTime(65);            // "01:05"
//   view->PlayPropAnimation(true);    // low time: the button rocks, the time flashes red
//   view->ShowTipEffect(markNode);    // pans until the mark shows, then the hint flies to it
//
// Without a tip item the item button offers the shop's tip row through
// Hooks.BuyItem (the meta folder sets it); bought, the tip is used at once.
// Empty, the button says "提示道具不足".
#pragma once

#include "foundation/BattleType.h"
#include "foundation/GameItemType.h"
#include "foundation/GameType.h"
#include "foundation/Hook.h"
#include "platform/core/Math.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "ui/UIBase.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {
class Button;
class Image;
class Node;
class Text;
class TrailRenderer;
}  // namespace platform
class ActorBattleData;
class BattleController;
class BattleManager;
class LevelItem;
class RoomManager;
class SearchLevel;
class UIBottomMarkItem;
class UIBottomSearchBase;
class UIBottomSearchItem;
class UIBottomSearchText;
class UIPlayerItem;

class UIBattleView : public UIBase {
 public:
  static constexpr const char* ClassName = "UIBattleView";
  // Seconds the hint's target must stay fully in view before the flight.
  static constexpr float kTipVisibleTime = 0.2f;
  static constexpr float kTipFlyTime = 1.f;
  // Sideways offset of the flight's middle point, in canvas units.
  static constexpr float kTipCurveOffset = 200.f;
  static constexpr int kPlayerItems = 4;
  // Seconds a player card takes to reach the slot of a new place.
  static constexpr float kPlayerItemMoveTime = 0.3f;
  // A versus round's pictures make room for the cards under the top bar.
  static constexpr float kVersusPictureScale = 0.9f;
  static constexpr float kVersusPictureOffsetY = -78.f;

  struct BattleViewHooks {
    // ShopController.GetShopItemId(item, 1) then BuyItem(row, callBack): callBack(true) once bought.
    Hook<void(GameItemType item, std::function<void(bool)> callBack)> BuyItem;
  };
  static inline BattleViewHooks Hooks;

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
  platform::Node* picPenaltyBarBg = nullptr;  // the wrong-tap gauge, shown while it holds something
  platform::Image* picSliderPenaltyValue = nullptr;
  platform::Image* picFindTimeIcon = nullptr;
  platform::Node* groupSearch = nullptr;
  platform::Node* groupSearchBtm = nullptr;
  platform::Text* lblSearchTIme = nullptr;
  platform::Image* picSearchTimeIcon = nullptr;
  platform::Node* groupSearchItem = nullptr;
  std::vector<UIBottomSearchItem*> bottomSearchItemArray;
  platform::Node* groupSearchText = nullptr;
  std::vector<UIBottomSearchText*> bottomSearchTextArray;
  platform::Node* groupMaker = nullptr;
  std::vector<platform::Ref<UIBottomMarkItem>> listBottomMarkitem;
  platform::Node* levelRoot = nullptr;
  platform::Button* btnProp = nullptr;
  platform::Text* lblPropNum = nullptr;
  platform::Node* groupPenaltyMask = nullptr;
  platform::Text* lblPenaltyTime = nullptr;
  platform::Node* groupMask = nullptr;
  platform::Node* tipEffectFind = nullptr;
  platform::Node* tipEffectSearch = nullptr;
  platform::Image* picShanBg = nullptr;
  platform::Text* lblFoundText = nullptr;
  platform::Text* lblResult = nullptr;
  // The player cards "UIPlayerItem1" ... "UIPlayerItem4" under groupPlayer, and
  // place 1-4 -> the card position of the same number on the template.
  std::vector<UIPlayerItem*> playerItemArray;
  std::map<int, platform::Vec2> dicRankPos;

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
  // The controller that opened the view goes with its round.
  void ForgetController(BattleController* controller);
  BattleController* Controller() const { return controller_; }

  void Refresh(BattleType battleType);
  void RefreshTime(int seconds);
  void RefreshTimeSlider(float value);
  // The wrong-tap gauge at `fill` (0 to 1 of the penalty); hidden when empty.
  void RefreshPenaltyGauge(float fill);
  void PlayPropAnimation(bool isPlay);
  void ShowPenalty(bool isShow);
  void RefreshPenaltyTime(const std::string& text);
  // The hint to a find-level mark (or any node with a rectangle).
  void ShowTipEffect(platform::Node* target);
  void ShowGroupMask(bool isShow);
  UIBottomMarkItem* GetBottomMarkItem(int groupIndex) const;
  // The slot of the current search type that shows the group; nullptr when none does.
  UIBottomSearchBase* GetBottomSearch(int groupIndex) const;
  // The targets being asked for, one a slot: silhouettes or names by the search type.
  void RefreshSearchBar();
  // Hint in flight or panning towards its target.
  bool IsTipRunning() const { return tipTask_.IsRunning() || tipFlying_; }

  void OnBtnProp();
  void OnBtnSetting();
  void RefreshPropNum();

  // A find, told by its controller (the round tells its screen before the event).
  void OnActionOnActorFind(int actorId, int levelId, int groupIndex);
  void OnActionOnCurLevelItemChange(int levelId);
  void OnActionOnBattleEnd();
  void OnActionOnResNumChanged(int itemId, int num);
  void OnActionOnSearchElement(int actorId, int groupIndex);
  void OnActionOnActorBattleRankChange();

 private:
  // What the view shows, from the controller it was handed: the round, its
  // room and search picture, the player's card; nullptr without them.
  ::BattleManager* Round() const;
  RoomManager* RoundRoom() const;
  SearchLevel* SearchPicture() const;
  BattleType RoundBattleType() const;
  GameType RoundGameType() const;
  ActorBattleData* Self() const;
  LevelItem* CurrentPicture() const;
  // All four corners inside the main camera's view (and the search picture's window).
  bool IsFullyVisible(platform::Node& target) const;

  void RefreshFound();
  void Subscribe(bool on);
  // Versus: card i shows the room's i-th actor (map order); the rest are hidden.
  void RefreshPlayerItems();
  // Each shown card glides to the slot of its actor's place and shows the place.
  void PlacePlayerItems(float duration);
  // A rival's find in the picture on screen: both marks flash in its card's colour.
  void FlashRivalFind(int actorId, int groupIndex);
  platform::Task<void> YieldRefreshBottomMarks(int findTotal);
  platform::Task<void> YieldTipPan(platform::NodeRef target);
  void FlyTip(platform::NodeRef target);
  // The hint's picture moves towards its target: the search picture or the find level's.
  void PanTowards(platform::Vec2 direction);
  void OnTipArrived(platform::NodeRef target);

  BattleController* controller_ = nullptr;
  bool subscribed_ = false;
  bool tipFlying_ = false;
  platform::TaskHandle tipTask_;
  platform::TaskHandle marksTask_;
  platform::Tween tipTween_;
  platform::RoutineScope routines_;  // the last member: stopped first
};
