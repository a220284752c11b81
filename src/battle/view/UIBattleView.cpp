/*
 * Shows a round on screen: clock, found count, the bar of marks or search slots, versus cards,
 * penalty mask and the flight of a hint. The controller calls the refresh and show methods
 * directly, while EventManager events reach the handlers between Open and Close. Round, room and
 * picture are not stored but asked of the controller each time, so a cleared controller reads as
 * no round. A hint runs from ShowTipEffect, through panning if its target is out of view, to
 * FlyTip and OnTipArrived, with the group mask up on the way. Open has to come first, because it
 * takes the controller the rest depends on.
 */
#include "battle/view/UIBattleView.h"

#include "battle/level/BattleManager.h"
#include "battle/level/LevelItem.h"
#include "battle/level/LevelManager.h"
#include "battle/level/UIFindMarkItem.h"
#include "battle/room/ActorBattleData.h"
#include "battle/room/RoomManager.h"
#include "battle/search/SearchElement.h"
#include "battle/search/SearchLevel.h"
#include "battle/search/SearchLevelManager.h"
#include "battle/search/UIBottomSearchItem.h"
#include "battle/search/UIBottomSearchText.h"
#include "battle/template/LevelItemTree.h"
#include "battle/view/BattleController.h"
#include "battle/view/ItemList.h"
#include "battle/view/UIBottomMarkItem.h"
#include "battle/view/UIPlayerItem.h"
#include "foundation/EventManager.h"
#include "foundation/GameTool.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NodeTweens.h"
#include "platform/ui/Text.h"
#include "platform/ui/TrailRenderer.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStages.h"
#include "tables/modules/ChaptersDataModule.h"
#include "tables/rows/Chapters_Item.h"
#include "ui/PopupBoxManager.h"
#include "ui/UIManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

const platform::Color kTimeNormal = platform::Color::White();
const platform::Color kTimeLow{0xC2 / 255.f, 0x45 / 255.f, 0x3A / 255.f, 1};
// The bar's own colour ("FFFDC4FF").
constexpr platform::Color kBarNormal{1.f, 0xFD / 255.f, 0xC4 / 255.f, 1.f};
// The item button rocks between +20 and -20 degrees, 0.5 s each way.
constexpr float kPropAngle = 20.f;
constexpr float kPropSwing = 0.5f;
// A rival's find flashes on the picture: a ring in the rivals' colour that
// grows a little and fades out.
constexpr platform::Color kRivalRing{0.36f, 0.64f, 0.85f, 1.f};
// Added to the longer side of the mark, in the mark's own size units.
constexpr float kRivalRingPadding = 28.f;
constexpr float kRivalRingTime = 1.2f;

// Null is accepted, so callers need not check for elements the view does not have.
void SetShown(platform::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

// Switches the element's whole node. A plain Node* goes to the overload above, since a
// non-template function wins an equal match.
template <typename T>
void SetShown(T* element, bool shown) {
  if (element) element->GetNode()->SetActive(shown);
}

PlayerInfo* Player() {
  return PlayerStages::GetPlayerInfo();
}

}  // namespace

BattleManager* UIBattleView::Round() const {
  BattleController* screen = controller_;
  return screen ? screen->Battle() : nullptr;
}

RoomManager* UIBattleView::RoundRoom() const {
  BattleController* screen = controller_;
  return screen ? screen->Room() : nullptr;
}

SearchLevel* UIBattleView::SearchPicture() const {
  BattleController* screen = controller_;
  return screen ? screen->CurSearchLevel() : nullptr;
}

// Without a room the view behaves as for a round played alone, and RoundGameType likewise falls
// back to a find level.
BattleType UIBattleView::RoundBattleType() const {
  RoomManager* room = RoundRoom();
  return room ? room->BattleType : BattleType::PVE;
}

GameType UIBattleView::RoundGameType() const {
  RoomManager* room = RoundRoom();
  return room ? room->GameType : GameType::FindLevel;
}

// The player's score card; nullptr without a round or a player in its room.
ActorBattleData* UIBattleView::Self() const {
  return controller_ ? controller_->Self() : nullptr;
}

// All four corners inside the main camera's view, and inside the search
// picture's window in a search game (the bars cover the rest of the screen).
bool UIBattleView::IsFullyVisible(platform::Node& target) const {
  const platform::Camera* camera = platform::Camera::Main();
  // With no camera there is nothing to test against; answering true lets a hint fly at once
  // instead of panning without end.
  if (camera == nullptr) return true;
  platform::Vec2 corners[4];
  target.Transform().GetWorldCorners(corners);
  SearchLevel* search = SearchPicture();
  platform::Node* window = search ? search->dragMask.Get() : nullptr;
  for (const platform::Vec2& corner : corners) {
    if (window && !window->Transform().ContainsWorldPoint(corner)) return false;
    const platform::Vec3 point{corner.x, corner.y, 0};
    // Each corner is tested by itself, so a target that is half in view counts as not visible.
    if (!GameTool::IsVisible(*camera, std::span<const platform::Vec3>(&point, 1))) return false;
  }
  return true;
}

LevelItem* UIBattleView::CurrentPicture() const {
  BattleManager* battle = Round();
  return battle && battle->LevelManager ? battle->LevelManager->CurLevelItem.Get() : nullptr;
}

UIBattleView::UIBattleView() {
  Bind(lblLevelIndex, "lblLevelIndex");
  Bind(btnSetting, "btnSetting");
  Bind(groupPlayer, "groupPlayer");
  Bind(groupChapter, "groupChapter");
  Bind(lblChapterName, "lblChapterName");
  Bind(picChapterIcon, "picChapterIcon");
  Bind(groupInfo, "groupInfo");
  Bind(lblBattleTime, "lblBattleTime");
  Bind(picSliderBattleTimeValue, "picSliderBattleTimeValue");
  Bind(picPenaltyBarBg, "picPenaltyBarBg");
  Bind(picSliderPenaltyValue, "picSliderPenaltyValue");
  Bind(picFindTimeIcon, "picFindTimeIcon");
  Bind(groupSearch, "groupSearch");
  Bind(groupSearchBtm, "groupSearchBtm");
  Bind(groupMaker, "groupMaker");
  Bind(levelRoot, "levelRoot");
  Bind(btnProp, "btnProp");
  Bind(lblPropNum, "lblPropNum");
  Bind(groupPenaltyMask, "groupPenaltyMask");
  Bind(lblPenaltyTime, "lblPenaltyTime");
  Bind(groupMask, "groupMask");
  Bind(tipEffectFind, "tipEffectFind");
  Bind(picShanBg, "picShanBg");
  Bind(lblFoundText, "lblFoundText");
  Bind(lblResult, "lblResult");
  Bind(lblSearchTIme, "lblSearchTIme");
  Bind(picSearchTimeIcon, "picSearchTimeIcon");
  Bind(groupSearchItem, "groupSearchItem");
  Bind(groupSearchText, "groupSearchText");
  Bind(tipEffectSearch, "tipEffectSearch");
}

void UIBattleView::InitView() {
  UIBase::InitView();
  GameTool::SetBtnFunc(btnProp, [this] { OnBtnProp(); });
  GameTool::SetBtnFunc(btnSetting, [this] { OnBtnSetting(); });
  // A helper node of the view; FlyTip places the middle point of the flight's curve with it.
  platform::Node* temp = GetNode()->CreateChild("TipEffectTemp");
  tipEffectTemp = temp;
  // The trails of both hint effects go into one list, so FlyTip can switch them together whichever
  // effect it uses.
  for (platform::Node* effect : {tipEffectFind, tipEffectSearch})
    if (effect)
      for (auto* trail : effect->GetComponentsInChildren<platform::TrailRenderer>(true))
        trailRenderers.push_back(trail);
  // Slots are found by their numbered names, and a number without a slot is skipped. The array can
  // be shorter than five, so its size is what later loops go by.
  for (int i = 1; i <= 5; ++i)
    if (auto* slot = GetChildElement<UIBottomSearchItem>("UIBottomSearchItem" + std::to_string(i)))
      bottomSearchItemArray.push_back(slot);
  for (int i = 1; i <= 6; ++i)
    if (auto* slot = GetChildElement<UIBottomSearchText>("UIBottomSearchText" + std::to_string(i)))
      bottomSearchTextArray.push_back(slot);
  for (int i = 1; i <= kPlayerItems; ++i) {
    auto* card = GetChildElement<UIPlayerItem>("UIPlayerItem" + std::to_string(i));
    if (card == nullptr) continue;
    card->EnsureInit();
    playerItemArray.push_back(card);
    // The place a card has in the layout becomes the place of the rank with the same number: card
    // 2 marks where rank 2 stands. It must be read here, before PlacePlayerItems moves the cards.
    dicRankPos[i] = card->GetNode()->Transform().AnchoredPosition();
  }
  SetShown(tipEffectFind, false);
  SetShown(tipEffectSearch, false);
  SetShown(groupMask, false);
}

// Takes the controller first, because the round, its type and its time are all reached through it.
// The rest puts the view back to a neutral state, since the same view can be opened again for
// another round.
void UIBattleView::Open(const UIValues& values) {
  // The round's controller opens the view and hands itself.
  if (!values.empty())
    if (BattleController* const* handed = std::any_cast<BattleController*>(&values.front())) controller_ = *handed;
  BattleController* battle = controller_;
  if (battle) {
    // The link is set before ViewOpen subscribes to item use, so that an item used from then on
    // finds the view.
    battle->battleView = this;
    if (levelRoot) battle->SetLevelRoot(levelRoot);
    battle->ViewOpen();
  }
  // The cards stay hidden until Refresh knows the mode and RefreshPlayerItems has filled them.
  SetShown(groupPlayer, false);
  for (UIPlayerItem* card : playerItemArray) card->SetActive(false);
  Subscribe(true);
  SetShown(lblLevelIndex, RoundBattleType() == BattleType::PVP);
  itemType = GameItemType::ItemTip;
  RefreshPropNum();
  // Besides stopping the button this puts the clock's colours back to normal, in case the last
  // round ended in its low-time state.
  PlayPropAnimation(false);
  ShowPenalty(false);
  RefreshPenaltyGauge(0);
  ShowGroupMask(false);
  SetShown(tipEffectFind, false);
  SetShown(tipEffectSearch, false);
  SetShown(lblResult, false);
  if (BattleManager* round = Round()) RefreshTime(round->GameTime);
  RefreshFound();
  // The round's pictures are loaded: the bar gets its marks now, so that no
  // template loads once the countdown runs.
  BattleManager* round = Round();
  if (round && round->LevelManager) {
    // The bar is sized for the largest picture: with 5, 8 and 6 groups, 8 marks are made now. When
    // the picture with 5 comes up, the last three are hidden and nothing needs loading.
    int most = 0;
    for (const auto& picture : round->LevelManager->ListLevelItem)
      if (picture) most = std::max(most, picture->FindTotal);
    marksTask_ = routines_.Start(YieldRefreshBottomMarks(most), "UIBattleView::YieldRefreshBottomMarks");
  }
}

// Ends what would go on without the screen: the events, a pan or flight in progress and the
// growing of the marks. The controller is kept, and a later Open may replace it.
void UIBattleView::Close() {
  Subscribe(false);
  tipTask_.Stop();
  tipTween_.Kill();
  // OnTipArrived clears this at the end of a flight; a flight cut short here has to be cleared by
  // hand.
  tipFlying_ = false;
  marksTask_.Stop();
  if (BattleController* battle = controller_) battle->ViewClose();
}

void UIBattleView::OnDestroy() {
  Subscribe(false);
  tipTask_.Stop();
  marksTask_.Stop();
  // The controller may already be linked to another view. Only if it still points at this one are
  // its item events and its link taken away.
  if (BattleController* battle = controller_; battle && battle->battleView.Get() == this) {
    battle->ViewClose();
    battle->battleView = nullptr;
  }
  controller_ = nullptr;
}

// The comparison matters when the view has already been handed to the next round's controller: the
// old one going away must not cut the new link.
void UIBattleView::ForgetController(BattleController* controller) {
  if (controller_ == controller) controller_ = nullptr;
}

// The flag lets Open run twice, or OnDestroy follow Close, without doubling or repeating a
// subscription. Both branches use the same bound actions, so what is removed is what was added.
void UIBattleView::Subscribe(bool on) {
  if (on == subscribed_) return;
  subscribed_ = on;
  auto change = GameAction<int>::Bind(this, &UIBattleView::OnActionOnCurLevelItemChange);
  auto end = GameAction<>::Bind(this, &UIBattleView::OnActionOnBattleEnd);
  auto res = GameAction<int, int>::Bind(this, &UIBattleView::OnActionOnResNumChanged);
  auto search = GameAction<int, int>::Bind(this, &UIBattleView::OnActionOnSearchElement);
  auto rank = GameAction<>::Bind(this, &UIBattleView::OnActionOnActorBattleRankChange);
  if (on) {
    EventManager::ActionOnActorBattleRankChange.Add(rank);
    EventManager::ActionOnSearchElement.Add(search);
    EventManager::ActionOnCurLevelItemChange.Add(change);
    EventManager::ActionOnBattleEnd.Add(end);
    EventManager::ActionOnResNumChanged.Add(res);
  } else {
    EventManager::ActionOnActorBattleRankChange.Remove(rank);
    EventManager::ActionOnSearchElement.Remove(search);
    EventManager::ActionOnCurLevelItemChange.Remove(change);
    EventManager::ActionOnBattleEnd.Remove(end);
    EventManager::ActionOnResNumChanged.Remove(res);
  }
}

// Lays the screen out by mode. A find level shows the bar of marks with either the cards (versus)
// or the chapter (alone); a search game shows the search groups instead of both.
void UIBattleView::Refresh(BattleType battleType) {
  const bool find = RoundGameType() == GameType::FindLevel;
  // The search bar and the versus cards come with their modes.
  SetShown(groupSearch, !find);
  SetShown(groupSearchBtm, !find);
  SetShown(groupPlayer, find && battleType == BattleType::PVP);
  SetShown(groupChapter, find && battleType == BattleType::PVE);
  SetShown(groupInfo, find);
  SetShown(groupMaker, find);
  SetShown(lblLevelIndex, battleType == BattleType::PVP);
  const bool versus = find && battleType == BattleType::PVP;
  // The pictures and the penalty mask over them make room for the cards.
  for (platform::Node* overPictures : {levelRoot, groupPenaltyMask}) {
    if (overPictures == nullptr) continue;
    // Both cases are written out, so a view that last showed a versus round gets its full-size,
    // centred picture back.
    const float scale = versus ? kVersusPictureScale : 1.f;
    overPictures->Transform().SetLocalScale({scale, scale, 1});
    overPictures->Transform().SetAnchoredPosition({0, versus ? kVersusPictureOffsetY : 0.f});
  }
  if (versus) RefreshPlayerItems();
  BattleController* battle = controller_;
  if (find && battleType == BattleType::PVE && lblChapterName) {
    const auto& chapter = battle ? battle->ChaptersDataItem : nullptr;
    // A chapter row is held only for story find levels; without one the name is cleared, so no
    // earlier name stays on screen.
    lblChapterName->SetText(chapter ? chapter->DataTemp->ChapterName.str() : "");
  }
  if (!find) RefreshSearchBar();
  RefreshFound();
}

// Hands the room's actors to the cards in the map's order. With three actors the first three cards
// are filled and the others hidden; actors beyond the number of cards are left out. The order on
// screen comes from the ranks, in PlacePlayerItems.
void UIBattleView::RefreshPlayerItems() {
  RoomManager* room = RoundRoom();
  std::size_t i = 0;
  if (room)
    for (const auto& [id, actor] : room->DicActorBattleData) {
      if (i >= playerItemArray.size()) break;
      playerItemArray[i]->SetActive(true);
      // The card gets its controller before RefreshPlayer draws the actor.
      playerItemArray[i]->SetScreen(controller_);
      playerItemArray[i++]->RefreshPlayer(actor);
    }
  for (; i < playerItemArray.size(); ++i) playerItemArray[i]->SetActive(false);
  // A duration of 0 puts the cards straight onto their places, without a slide from wherever they
  // were.
  PlacePlayerItems(0);
}

// Moves each visible card to the place stored for its actor's rank. A card without an actor, or
// with a rank that has no stored place, stays where it is.
void UIBattleView::PlacePlayerItems(float duration) {
  platform::Engine* engine = platform::Engine::Get();
  for (UIPlayerItem* card : playerItemArray) {
    ActorBattleData* actor = card->ActorBattleData();
    auto slot = actor ? dicRankPos.find(actor->Rank) : dicRankPos.end();
    if (!card->GetNode()->ActiveSelf() || slot == dicRankPos.end()) continue;
    card->RefreshRank();
    platform::Node& node = *card->GetNode();
    if (engine == nullptr || duration <= 0) {
      node.Transform().SetAnchoredPosition(slot->second);
      continue;
    }
    // A second change of rank during the slide would otherwise leave two tweens pulling the same
    // card.
    platform::NodeTweens::Kill(engine->Tweens(), node);
    platform::NodeTweens::DOAnchorPos(engine->Tweens(), node, slot->second, duration).SetEase(platform::Ease::OutQuad);
  }
}

void UIBattleView::OnActionOnActorBattleRankChange() {
  if (RoundBattleType() == BattleType::PVP) PlacePlayerItems(kPlayerItemMoveTime);
}

// Rings both marks of the group, the upper and the lower one. The rings are children of the marks,
// so they move with the picture when it is dragged.
void UIBattleView::FlashRivalFind(int actorId, int groupIndex) {
  LevelItem* picture = CurrentPicture();
  platform::Engine* engine = platform::Engine::Get();
  if (picture == nullptr || engine == nullptr || RoundBattleType() != BattleType::PVP) return;
  for (bool top : {true, false}) {
    UIFindMarkItem* mark = picture->GetFindMarkItem(groupIndex, top);
    if (mark == nullptr) continue;
    platform::Node* ring = mark->GetNode()->CreateChild("RivalFind" + std::to_string(-actorId));
    const platform::Vec2 size = mark->GetNode()->Transform().SizeDelta();
    // A square around the longer side: a mark of 100 by 60 gets a ring of 128 by 128.
    const float side = std::max(size.x, size.y) + kRivalRingPadding;
    ring->Transform().SetSizeDelta({side, side});
    auto* image = ring->AddComponent<platform::Image>(engine->Ui());
    image->SetSprite(engine->Ui().ResolveSprite(LevelItemTree::kRingSprite));
    image->color = kRivalRing;
    // The ring lies over the mark and must not take the clicks meant for it.
    image->raycastTarget = false;
    ring->Transform().SetLocalScale({0.8f, 0.8f, 1});
    platform::NodeTweens::DOScale(engine->Tweens(), *ring, 1.15f, kRivalRingTime).SetEase(platform::Ease::OutQuad);
    // The picture can go away during the fade and take the ring with it, so the callback holds a
    // reference it can test instead of a bare pointer.
    platform::NodeRef gone = ring;
    platform::NodeTweens::DOFade(engine->Tweens(), *image, 0, kRivalRingTime)
        .SetEase(platform::Ease::InQuad)
        .OnComplete([gone] {
          if (gone) platform::Destroy(gone.Get());
        });
  }
}

// Fills the image slots or the text slots, whichever the search type asks for. Both sets are
// hidden first, so without a current level the bar is left empty.
void UIBattleView::RefreshSearchBar() {
  SearchLevelManager* search = controller_ ? controller_->CurSearch() : nullptr;
  SearchLevel* level = search ? search->CurLevel.Get() : nullptr;
  const bool image = search && search->SearchType == SearchType::Image;
  SetShown(groupSearchItem, image);
  SetShown(groupSearchText, !image);
  // A view shown again for a new game must not keep the last game's slots.
  for (auto* slot : bottomSearchItemArray) slot->Hide();
  for (auto* slot : bottomSearchTextArray) slot->Hide();
  if (level == nullptr) return;
  const std::vector<int> asked = level->GetCurSearchArrray();
  // Generic because the two arrays hold different slot types. Slots and asked groups are paired by
  // position up to the shorter of the two: three groups in five slots leave two hidden.
  auto fill = [&asked, level](const auto& slots) {
    for (std::size_t i = 0; i < std::min(asked.size(), slots.size()); ++i) {
      // The level is set before RefreshItem, which is given nothing but the group's index.
      slots[i]->SetLevel(level);
      slots[i]->GetNode()->SetActive(true);
      slots[i]->GetNode()->Transform().SetLocalScale({1, 1, 1});
      slots[i]->RefreshItem(asked[i]);
    }
  };
  if (image)
    fill(bottomSearchItemArray);
  else
    fill(bottomSearchTextArray);
}

UIBottomSearchBase* UIBattleView::GetBottomSearch(int groupIndex) const {
  SearchLevelManager* search = controller_ ? controller_->CurSearch() : nullptr;
  // Hidden slots are passed over, as they may still carry the group index of an earlier game.
  auto find = [groupIndex](const auto& slots) -> UIBottomSearchBase* {
    for (auto* slot : slots)
      if (slot->GetNode()->ActiveSelf() && slot->SearchElementGroupIndex == groupIndex) return slot;
    return nullptr;
  };
  if (search == nullptr) return nullptr;
  return search->SearchType == SearchType::Image ? find(bottomSearchItemArray) : find(bottomSearchTextArray);
}

void UIBattleView::OnActionOnSearchElement(int /*actorId*/, int /*groupIndex*/) {
  RefreshFound();
}

// Search games and find levels have separate clock labels; just the one in use is written.
void UIBattleView::RefreshTime(int seconds) {
  const bool search = RoundGameType() == GameType::SearchLevel;
  platform::Text* label = search ? lblSearchTIme : lblBattleTime;
  if (label) label->SetText(GameTool::TimeToString(seconds));
}

void UIBattleView::RefreshTimeSlider(float value) {
  if (picSliderBattleTimeValue) picSliderBattleTimeValue->fillAmount = value;
}

// Values outside 0 to 1 are cut: 1.4 shows a full bar, while 0 or less hides the bar's background.
void UIBattleView::RefreshPenaltyGauge(float fill) {
  fill = std::clamp(fill, 0.f, 1.f);
  SetShown(picPenaltyBarBg, fill > 0);
  if (picSliderPenaltyValue) picSliderPenaltyValue->fillAmount = fill;
}

// Switches the low-time look on or off. The colours are set before the early returns, so they
// apply even with no button or with the animation already in the wanted state.
void UIBattleView::PlayPropAnimation(bool isPlay) {
  SetShown(picShanBg, isPlay);
  if (lblBattleTime) lblBattleTime->color = isPlay ? kTimeLow : kTimeNormal;
  if (picFindTimeIcon) picFindTimeIcon->color = isPlay ? kTimeLow : kTimeNormal;
  if (lblSearchTIme) lblSearchTIme->color = isPlay ? kTimeLow : kTimeNormal;
  if (picSearchTimeIcon) picSearchTimeIcon->color = isPlay ? kTimeLow : kTimeNormal;
  if (picSliderBattleTimeValue) picSliderBattleTimeValue->color = isPlay ? kTimeLow : kBarNormal;
  if (btnProp == nullptr) return;
  platform::Node& button = *btnProp->GetNode();
  // Asked for the state it is already in, the button keeps swinging without a jump back to the
  // start.
  if (isPlay == propAnimation.IsActive()) return;
  propAnimation.Kill();
  propAnimation = {};
  // A stopped swing can leave the button at any angle, so it is set upright by hand.
  button.Transform().SetLocalRotation(0);
  platform::Engine* engine = platform::Engine::Get();
  if (!isPlay || engine == nullptr) return;
  // The swing starts at one end, so the first half already covers the full arc from +20 to -20
  // degrees. The yoyo loop then runs it back and forth without end, one second for each full
  // cycle.
  button.Transform().SetLocalRotation(kPropAngle);
  propAnimation = platform::NodeTweens::DORotate(engine->Tweens(), button, -kPropAngle, kPropSwing)
                      .SetEase(platform::Ease::Linear)
                      .SetLoops(-1, platform::LoopType::Yoyo);
}

void UIBattleView::ShowPenalty(bool isShow) {
  SetShown(groupPenaltyMask, isShow);
}

void UIBattleView::RefreshPenaltyTime(const std::string& text) {
  if (lblPenaltyTime) lblPenaltyTime->SetText(text);
}

void UIBattleView::ShowGroupMask(bool isShow) {
  SetShown(groupMask, isShow);
}

UIBottomMarkItem* UIBattleView::GetBottomMarkItem(int groupIndex) const {
  // Marks past the current picture's count stay in the list, just hidden, so being active is part
  // of the match.
  for (const auto& mark : listBottomMarkitem)
    if (mark && mark->GetNode()->ActiveSelf() && mark->Index == groupIndex) return mark.Get();
  return nullptr;
}

// Raises the mask for the whole hint, pan and flight included; each way out of YieldTipPan and
// OnTipArrived sees to taking it down or leaves it to the search slot.
void UIBattleView::ShowTipEffect(platform::Node* target) {
  if (target == nullptr) return;
  ShowGroupMask(true);
  if (IsFullyVisible(*target)) {
    FlyTip(target);
    return;
  }
  // A pan still under way for an earlier target would fight the new one over the picture.
  tipTask_.Stop();
  tipTask_ = routines_.Start(YieldTipPan(target), "UIBattleView::YieldTipPan");
}

// Drags the picture frame by frame until the target is in view, waits until it has stayed there
// for kTipVisibleTime, then lets the hint fly. The target is held as a reference because the
// picture can be replaced between two frames.
platform::Task<void> UIBattleView::YieldTipPan(platform::NodeRef target) {
  platform::Engine* engine = platform::Engine::Get();
  isVisible = false;
  time = 0;
  while (target && engine) {
    if (IsFullyVisible(*target)) {
      const float now = static_cast<float>(engine->Clock().GameTime());
      if (!isVisible) {
        isVisible = true;
        // Remembers when the target came into view: seen first at 10.0 s, the hint flies on the
        // first frame at or after 10.2 s.
        time = now;
      } else if (now - time >= kTipVisibleTime) {
        FlyTip(target);
        co_return;
      }
    } else {
      // Out of view again: the 0.2 s start over.
      isVisible = false;
      // The pan goes from the target towards the position of the view's own node. The start is
      // kept to compare with after the drag.
      const platform::Vec3 from = target->Transform().Position();
      const platform::Vec3 to = GetNode()->Transform().Position();
      platform::Vec2 dir{to.x - from.x, to.y - from.y};
      const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
      // With no picture to drag, or with the target exactly on that position, there is no
      // direction to pan in; this also keeps the division below away from zero.
      if ((CurrentPicture() == nullptr && SearchPicture() == nullptr) || length <= 0) {
        FlyTip(target);
        co_return;
      }
      // Scaled to length 1, so distance does not change the step: (3, 4) becomes (0.6, 0.8).
      PanTowards({dir.x / length, dir.y / length});
      // Against the picture's edge the pan moves nothing more: fly from here.
      if (platform::Vec3 now = target->Transform().Position(); now.x == from.x && now.y == from.y) {
        FlyTip(target);
        co_return;
      }
    }
    co_await platform::NextFrame();
  }
  // Reached when the target is gone or there is no engine. No flight follows, so the mask has to
  // come down here.
  ShowGroupMask(false);
}

// A search picture goes first, in the same order as FlyTip picks its effect.
void UIBattleView::PanTowards(platform::Vec2 direction) {
  if (SearchLevel* search = SearchPicture())
    search->OnActionOnDrag(direction);
  else if (LevelItem* picture = CurrentPicture())
    picture->OnActionOnDrag(direction);
}

// Sends the hint effect along a curve to the target and ends in OnTipArrived. A search game uses
// its own effect if the view has one, otherwise the find effect serves both.
void UIBattleView::FlyTip(platform::NodeRef target) {
  platform::Engine* engine = platform::Engine::Get();
  platform::Node* chosen = SearchPicture() && tipEffectSearch ? tipEffectSearch : tipEffectFind;
  if (!target || chosen == nullptr || engine == nullptr) {
    // Without a flight the hint still arrives: its result is applied and the mask is dealt with,
    // instead of staying up.
    OnTipArrived(target);
    return;
  }
  platform::Node& effect = *chosen;
  // The effect jumps back to its start here. Emission is off during the jump and the old points
  // are cleared after it, or the trails would draw a streak across the screen.
  for (auto* trail : trailRenderers) trail->emitting = false;
  effect.Transform().SetLocalPosition({0, 0, 0});
  for (auto* trail : trailRenderers) trail->Clear();
  effect.SetActive(true);
  for (auto* trail : trailRenderers) trail->emitting = true;
  const platform::Vec3 start = effect.Transform().Position();
  const platform::Vec3 end = target->Transform().Position();
  const float side = platform::Random::Range(0, 2) == 0 ? -kTipCurveOffset : kTipCurveOffset;
  // Halfway between start and end, pushed sideways to bend the path: from (0, 0) to (10, 4) it
  // lies at height 2, and at 5 plus or minus the offset.
  platform::Vec3 middle{(start.x + end.x) * 0.5f + side, (start.y + end.y) * 0.5f, 0};
  if (tipEffectTemp) {
    tipEffectTemp->Transform().SetPosition(middle);
    middle = tipEffectTemp->Transform().Position();
  }
  // The tween's getter and setter run on later frames and test this reference, so an effect
  // destroyed in flight is not touched.
  platform::NodeRef effectRef = &effect;
  tipFlying_ = true;
  tipTween_ =
      engine->Tweens()
          .Path([effectRef] { return effectRef ? effectRef->Transform().Position() : platform::Vec3{}; },
                [effectRef](platform::Vec3 p) {
                  if (effectRef) effectRef->Transform().SetPosition(p);
                },
                {middle, end}, kTipFlyTime, platform::PathType::CatmullRom)
          .SetTarget(&effect)
          .OnComplete([this, target] { OnTipArrived(target); });
}

// Applies the hint. In a search game the target is a SearchElement and is clicked for the player;
// in a find level both marks of the group show the tip and the group is noted as pending. Both
// effects are hidden, as it is not told which one flew.
void UIBattleView::OnTipArrived(platform::NodeRef target) {
  tipFlying_ = false;
  SetShown(tipEffectFind, false);
  SetShown(tipEffectSearch, false);
  if (SearchElement* element = target ? target->GetComponent<SearchElement>() : nullptr) {
    // The element is found on the player's behalf; the mask goes when its slot has been replaced.
    element->OnBtnClick();
    // A click that did not count brings no replaced slot, so nothing else would lift the mask.
    if (!element->IsFind()) ShowGroupMask(false);
    return;
  }
  ShowGroupMask(false);
  UIFindMarkItem* mark = target ? target->GetComponent<UIFindMarkItem>() : nullptr;
  LevelItem* picture = CurrentPicture();
  if (mark == nullptr || picture == nullptr) return;
  const int group = mark->GroupIndex();
  for (bool top : {true, false})
    if (UIFindMarkItem* twin = picture->GetFindMarkItem(group, top)) twin->ShowTip();
  // From now on OnBtnProp refuses another hint, until the controller's OnGroupFound sees this
  // group found.
  if (BattleController* battle = controller_) battle->TipGroupIndex = group;
}

// Uses the hint item if the player has one, otherwise offers to buy it, and says so if there is no
// offer to show. The item is not taken here: the controller's UseTipItem pays for it once it has a
// target.
void UIBattleView::OnBtnProp() {
  BattleController* battle = controller_;
  if ((battle && battle->TipGroupIndex != -1) || IsTipRunning()) return;
  ActorBattleData* self = Self();
  PlayerInfo* player = Player();
  if (self == nullptr || player == nullptr) return;
  const int item = static_cast<int>(itemType);
  if (player->IsHaveRes(item, 1)) {
    self->UseItem(item, self->ID());
  } else if (Hooks.BuyItem) {
    // The answer can come much later, so the view is held as a reference, and the player's card
    // and the pending-hint check are asked for afresh, not taken from the moment of the press.
    Hooks.BuyItem(itemType, [view = platform::Ref<UIBattleView>(this), item](bool bought) {
      ActorBattleData* buyer = view ? view->Self() : nullptr;
      if (!bought || !view || buyer == nullptr) return;
      BattleController* controller = view->controller_;
      if ((controller && controller->TipGroupIndex != -1) || view->IsTipRunning()) return;
      buyer->UseItem(item, buyer->ID());
      view->RefreshPropNum();
    });
  } else {
    PopupBoxManager::ShowTip("提示道具不足");
  }
  RefreshPropNum();
}

void UIBattleView::OnBtnSetting() {
  // Paused before the settings view is requested, so the clock does not run on while that view
  // loads.
  if (BattleManager* battle = Round()) battle->OnBattlePause(true);
  // The lambda captures nothing, so the routine carries no pointer to this view across the wait.
  routines_.Start([]() -> platform::Task<void> {
    try {
      UIBase* view = co_await UIManager::getInstance().GetView("UISettingView");
      view->Show(true);
      view->GetNode()->SetAsLastSibling();
    } catch (const std::exception& error) {
      platform::Log::Error("UIBattleView: no pause box: {}", error.what());
    }
  }(), "UIBattleView::OnBtnSetting");
}

void UIBattleView::RefreshPropNum() {
  PlayerInfo* player = Player();
  if (lblPropNum)
    lblPropNum->SetText(std::to_string(player ? player->GetResNum(static_cast<int>(itemType)) : 0));
}

void UIBattleView::OnActionOnResNumChanged(int itemId, int /*num*/) {
  // The button shows the stock of one item, so changes to other items are passed over.
  if (itemId == static_cast<int>(itemType)) RefreshPropNum();
}

void UIBattleView::RefreshFound() {
  if (lblFoundText == nullptr) return;
  BattleManager* battle = Round();
  SearchLevel* search = SearchPicture();
  ActorBattleData* self = Self();
  // A search picture counts its own groups; otherwise the total is the LevelManager's, and 0 with
  // no round. Seven found of twelve reads "7/12", and without a round it is "0/0".
  const int total = search                                ? search->SearchCount()
                    : battle && battle->LevelManager ? battle->LevelManager->LevelFindTotal
                                                     : 0;
  lblFoundText->SetText(fmt::format("{0}/{1}", self ? self->FindCount : 0, total));
}

// The count is refreshed for a find by anyone. A rival's find then flashes on the picture, while
// the player's own spends a matching hint and fills the group's mark in the bar.
void UIBattleView::OnActionOnActorFind(int actorId, int levelId, int groupIndex) {
  if (!subscribed_) return;  // told by its controller only while open, as the events
  RefreshFound();
  if (!(controller_ && controller_->IsPlayer(actorId))) {
    LevelItem* shown = CurrentPicture();
    // Rivals can be on another picture, whose group numbers mean nothing on the one shown here.
    if (shown && shown->ItemId == levelId) FlashRivalFind(actorId, groupIndex);
    return;
  }
  controller_->OnGroupFound(groupIndex);
  LevelItem* picture = CurrentPicture();
  UIFindMarkItem* top = picture ? picture->GetFindMarkItem(groupIndex, true) : nullptr;
  // A special item's slot fills when its flight lands.
  if (top == nullptr || top->IsSpecial()) return;
  if (UIBottomMarkItem* mark = GetBottomMarkItem(groupIndex)) mark->SetFind();
}

void UIBattleView::OnActionOnCurLevelItemChange(int /*levelId*/) {
  BattleManager* battle = Round();
  // The index counts from 0 and the label from 1, so the first picture reads "第1张图".
  if (lblLevelIndex && battle && battle->LevelManager)
    lblLevelIndex->SetText(fmt::format("第{0}张图", battle->LevelManager->CurLevelIndex + 1));
  LevelItem* picture = CurrentPicture();
  if (picture) {
    // The run started in Open may still be waiting for its template; left alone, it would later
    // show the marks of the largest picture over this one's.
    marksTask_.Stop();
    marksTask_ = routines_.Start(YieldRefreshBottomMarks(picture->FindTotal), "UIBattleView::YieldRefreshBottomMarks");
  }
  RefreshFound();
}

// Brings the bar to findTotal marks and numbers them. A negative total counts as 0, which hides
// all the marks.
platform::Task<void> UIBattleView::YieldRefreshBottomMarks(int findTotal) {
  platform::Ref<UIBattleView> self = this;
  const std::size_t count = static_cast<std::size_t>(std::max(findTotal, 0));
  // Growing may wait for a template. The view's own reference is tested along with the result,
  // before any member is touched again.
  if (!co_await ItemList::Grow(groupMaker, listBottomMarkitem, count, "UIBattleView") || !self) co_return;
  // The list can be shorter than asked when the template failed to load, so the loop stops at its
  // size.
  for (std::size_t i = 0; i < std::min(count, listBottomMarkitem.size()); ++i) {
    UIBottomMarkItem& mark = *listBottomMarkitem[i];
    mark.GetNode()->SetActive(true);
    // Group indexes start at 1: the first mark in the list stands for group 1.
    mark.RefreshItem(static_cast<int>(i) + 1);
  }
}

void UIBattleView::OnActionOnBattleEnd() {
  RoomManager* room = RoundRoom();
  // A versus round's outcome is the round-end board's to tell.
  if (lblResult == nullptr || room == nullptr || !room->IsBattleEnd() || room->BattleType == BattleType::PVP) return;
  // Any result other than a win is shown as a loss.
  lblResult->SetText(room->GetGameResult() == GameResult::Win ? "胜利" : "失败");
  lblResult->GetNode()->SetActive(true);
}
