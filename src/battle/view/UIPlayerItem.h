// UIPlayerItem: one actor's card in the top bar of a versus round: its
// colour (the player's own or a rival's), head, running score and place, one
// row of marks per picture of the round that ticks as that actor finds, a
// countdown mask, and a target button for an item used on another actor.
// The battle view holds four of them and moves each to its actor's place.
//
//   card->RefreshPlayer(actor);    // colour, head, score; a mark row per picture
//   card->RefreshRank();           // "2" and the score after a find
//   card->ShowMask(5);             // 5, 4, 3, 2, 1, then hidden
//   card->SetActive(false);        // forgets the actor and hides
//
// The target button answers only while a choice of target is open
// (ActionOnSelectPlayer(true)); it reports the card's actor and ends the choice.
// Nothing in the game starts such a choice yet: the battle's item button is
// always the tip, used on the player; the choice is kept for items aimed at a
// rival.
#pragma once

#include "platform/render/Renderer.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"
#include "platform/scene/Ref.h"
#include "ui/UIBase.h"

#include <memory>
#include <vector>

namespace platform {
class Button;
class Image;
class Node;
class Text;
}  // namespace platform
class ActorBattleData;
class BattleController;
class UIMarkGroup;

class UIPlayerItem : public UIBase {
 public:
  static constexpr const char* ClassName = "UIPlayerItem";

  UIPlayerItem();
  // A card whose node never woke (the cards' bar hidden all along) gets no
  // OnDestroy: it leaves the bus here.
  ~UIPlayerItem() override;

  platform::Image* picBg = nullptr;
  platform::Image* picIcon = nullptr;
  platform::Node* groupFindMark = nullptr;
  platform::Node* groupMask = nullptr;
  platform::Text* lblMaskTime = nullptr;
  platform::Text* lblRank = nullptr;
  platform::Text* lblScore = nullptr;
  platform::Text* lblName = nullptr;
  platform::Button* btnUseItem = nullptr;
  // Set on the template.
  platform::Color SelfColor{0.549f, 0.757f, 0.780f, 1};
  platform::Color OtherColor{0.086f, 0.282f, 0.475f, 1};
  std::vector<platform::Ref<UIMarkGroup>> listMakrGroup;
  int maskTIme = 0;
  bool isCanSelect = false;

  // The actor shown, or nullptr (none yet, forgotten, or its room released).
  ::ActorBattleData* ActorBattleData() const { return actor_.lock().get(); }

  void InitView() override;
  void OnDestroy() override;

  // The round's controller, handed by the battle view that holds the card
  // before it fills it; read only while the card is filled.
  void SetScreen(BattleController* screen) { screen_ = screen; }
  void RefreshPlayer(const std::shared_ptr<::ActorBattleData>& actor);
  void SetActive(bool isActive);
  void RefreshRank();
  void ShowMask(int seconds);
  void OnBtnUseItem();
  void OnActionOnSelectPlayer(bool isSelect) { isCanSelect = isSelect; }

 private:
  // One mark row per picture: (level id, items to find).
  platform::Task<void> YieldRefreshMarks(std::vector<std::pair<int, int>> pictures);
  bool IsPlayerCard(int actorId) const;
  platform::Task<void> YieldMask();
  void Subscribe(bool on);

  std::weak_ptr<::ActorBattleData> actor_;
  BattleController* screen_ = nullptr;
  bool subscribed_ = false;
  platform::TaskHandle marksTask_;
  platform::TaskHandle maskTask_;
  platform::TaskHandle headTask_;
  platform::RoutineScope routines_;  // the last member: stopped first
};
