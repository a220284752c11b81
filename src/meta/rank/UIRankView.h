// UIRankView: the versus page of the main view. The season ranking of 100
// places in a recycling list, the player's own line floating over it (over
// the player's place, stuck to the top or bottom edge when the place is out
// of sight, gliding to a new place after the list has scrolled there), the
// time left in the season, the rewards button, and the start button of
// matchmaking with its cool-down text and searching indicator. Without the
// network the page says so and the start button is greyed.
//
//   UIBase* page = co_await UIManager::getInstance().Open<UIRankView>();
//   view->RefreshMatchingCD();         // "开始匹配" or the cool-down left
//   view->SetMyRankPos({0, -120, 0});  // the list laid out the player's cell
//
// UIRankView::Hooks gives the page its controller and the network's state;
// RankInstall::Wire sets them once. Matchmaking, the profile and the game
// clock it reaches itself (VersusStages, PlayerStages, GameClock).
#pragma once

#include "foundation/GameAction.h"
#include "foundation/Hook.h"
#include "meta/rank/RankRules.h"
#include "platform/core/Math.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecycleScrollList.h"
#include "platform/ui/Text.h"
#include "tables/modules/RankDataModule.h"
#include "ui/UIBase.h"

#include <functional>
#include <memory>
#include <vector>

class MatchingManager;
class PlayerInfo;
class RankController;

class UIRankView : public UIBase {
 public:
  static constexpr const char* ClassName = "UIRankView";

  struct RankViewHooks {
    Hook<RankController*()> GetRankController;
    // GameClock.NetAvailable.
    Hook<bool()> NetAvailable;
  };
  static inline RankViewHooks Hooks;

  UIRankView();

  void InitView() override;
  void Open(const UIValues& values) override;
  void Close() override;
  void OnActive() override;
  void OnDisActive() override;
  void Update(float deltaTime) override;

  void Refresh();
  void RefreshInfo();
  void RefreshRewardTime();
  void RefreshList();
  void RefeshSelfRank();
  void RefreshMatchingCD();
  void ChangeMatchState();
  void RefreshMatchingDuration();
  void SetMyRankPos(platform::Vec3 pos);
  static platform::Vec3 ClampPos(platform::Vec3 pos) { return {pos.x, RankRules::ClampY(pos.y), pos.z}; }

  platform::Button* btnRule = nullptr;
  platform::Text* lblDes = nullptr;
  platform::Image* picRewardIcon = nullptr;
  platform::Text* lblRefreshRewardTime = nullptr;
  platform::RecycleScrollList* listRank = nullptr;
  platform::Node* rankSelf = nullptr;
  platform::Button* btnStart = nullptr;
  platform::Node* groupMatching = nullptr;
  platform::Image* picMatchingIcon = nullptr;
  platform::Text* lblStartMatchingText = nullptr;
  platform::Button* btnReward = nullptr;
  platform::Image* picSelfRankBg = nullptr;
  platform::Image* picSelfRankHead = nullptr;
  platform::Text* lblSelfRankName = nullptr;
  platform::Text* lblSelfScore = nullptr;
  platform::Text* lblSelfRank = nullptr;
  platform::Image* picSelfSegmentIcon = nullptr;
  platform::Node* picRankDragMask = nullptr;
  platform::Text* lblMatchDuration = nullptr;
  platform::Node* groupInfo = nullptr;
  platform::Node* groupNet = nullptr;
  RankController* _rankController = nullptr;
  float RankTweenSpeed = 400;
  platform::Ease RankTweenEase = platform::Ease::OutQuad;
  bool isRefreshList = false;
  bool isTweenMove = false;
  platform::Vec3 selfRankPos{0, -RankRules::kSelfEdge, 0};

  // The entries the list shows, best first.
  const std::vector<std::shared_ptr<RankData>>& Entries() const { return entries_; }

 private:
  platform::Task<void> YieldScrollToPlace(int target);
  void MoveSelfLine(float y);
  float SelfLineY() const;
  void FillCell(platform::Node& cell, int index);
  bool HasNet() const;
  int SelfEntryIndex() const;
  RankListGeometry Geometry() const;

  std::vector<std::shared_ptr<RankData>> entries_;
  platform::Tween lineTween_;
  GameAction<bool> onNet_;
  platform::RoutineScope routines_;  // the last member: stopped first
};
