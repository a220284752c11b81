// UIRoundEndView: the board after every versus round. One slot per actor of
// the round, filled in the order the round started with: the find points,
// the time points, the round reward and the total roll up from zero one after
// another; then the slots glide into the new ranking (a moving slot grows,
// moves and shrinks back) and those who are out fade to grey. When the first
// fade is over the 3-2-1-0 countdown runs (MatchEndController::StartTimer),
// after which the match goes on or ends.
//
//   UIRoundEndView::Board board = UIRoundEndView::Board::From(room);   // a snapshot of the round
//   UIRoundEndView* view = co_await UIManager::getInstance().Open<UIRoundEndView>();
//   view->ShowRound(std::move(board), &match);                          // fills and rolls
//
// The board is a snapshot: the room may go on (or be released) while the
// numbers roll, and the board never reads it again.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "ui/UIBase.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace platform {
class ContentSizeFitter;
class Image;
class Node;
class Text;
class VerticalLayoutGroup;
}  // namespace platform
class MatchEndController;
class RoomManager;

class UIRoundEndView : public UIBase {
 public:
  static constexpr const char* ClassName = "UIRoundEndView";
  static constexpr int kSlots = 4;

  // One actor's line of the round.
  struct Entry {
    int id = 0;
    std::string name;
    std::string icon;
    int findScore = 0;
    int timeScore = 0;
    int roundRewardScore = 0;
    int scoreTotal = 0;
  };
  struct Board {
    int roundIndex = 0;
    int playerId = 0;
    // The actors in the order the round started with (ListActorResultTemp).
    std::vector<Entry> startOrder;
    // Actor ids best first (ListActorResult after the sort).
    std::vector<int> ranking;

    static Board From(const RoomManager& room);
    int Count() const { return static_cast<int>(startOrder.size()); }
  };

  // An actor's slot is out, and turns grey: a field of three or four keeps
  // its two best, a field of two its winner.
  static bool IsOut(int count, int rankIndex) { return count > 2 ? rankIndex > 2 : count == 2 && rankIndex == 2; }

  struct PlayerItem {
    platform::Image* picBg = nullptr;
    platform::Node* Transform = nullptr;
    platform::Text* lblName = nullptr;
    platform::Text* lblFindScore = nullptr;
    platform::Text* lblTimeScore = nullptr;
    platform::Text* lblAllScore = nullptr;
    platform::Text* lblIndex = nullptr;
    platform::Image* picIcon = nullptr;
    platform::Text* lblNumScore = nullptr;
    platform::Image* PIcHeadBG = nullptr;
    platform::Vec2 pos;
    std::vector<platform::Image*> _images;
    // Their colours in full colour, which the grey fade also turns to grey
    // (the grey material alone would leave a tinted panel tinted).
    std::vector<platform::Color> _colors;
    int RankIndex = 0;
    int actorId = 0;
  };

  UIRoundEndView();

  float Padding = 400;
  platform::Text* lblRound = nullptr;
  platform::Text* lblTime = nullptr;
  platform::Node* picTimeBg = nullptr;
  // Who goes on: "前两名进入第二回合" in a field of three or four, else "第一名赢得本场对战".
  platform::Text* lblRule = nullptr;
  std::array<PlayerItem, kSlots> PlayerItemArray;
  std::array<platform::Vec2, kSlots> posArray{};
  platform::VerticalLayoutGroup* List = nullptr;
  platform::Node* listTrans = nullptr;
  platform::ContentSizeFitter* _sizeFitter = nullptr;
  std::map<int, int> dicIndex;  // actor id -> slot
  platform::Node* groupInfo = nullptr;
  float RollTextTime = 1;
  float RollTextBySortInsertTime = 2;
  float PlayerItemMaxScale = 1.5f;
  float PlayerItemMaxScaleTime = 0.3f;
  float PlayerItemMinScale = 1;
  float PlayerItemMinScaleTime = 0.3f;
  float PlayerItemMoveTime = 0.5f;
  float PlayerItemGrayDelay = 0.7f;
  float PlayerItemGrayTime = 2;
  bool isStor = false;
  bool isStartTimer = false;
  // The match that handed the board its round (ShowRound); told when the
  // animations are over. None for a board opened on its own.
  MatchEndController* _matchEndController = nullptr;

  void InitView() override;
  // Opening shows an empty board; ShowRound fills it.
  void Open(const UIValues& values) override;
  void OnDisActive() override;
  // The round to show, as a value, and the match to tell when the
  // animations are over (none: the board counts down alone). Starts over:
  // the slots fill and roll from zero.
  void ShowRound(Board board, MatchEndController* match);

  void RefreshTime(int timer);
  // Sends every slot to the place of its actor; once per opening.
  void Sort();
  // Shows the countdown and starts the controller's; once per opening.
  void StartTimer();

 private:
  void LayOut();
  platform::Task<void> YieldFillSlot(int slot, Entry entry);
  platform::Task<void> YieldMoveSlot(int slot, platform::Vec2 target);
  platform::Task<void> YieldGrayFade(int slot);
  void SetGray(PlayerItem& item, float value);
  void ShowTime(bool isShow);

  Board board_;
  platform::RoutineScope routines_;
};
