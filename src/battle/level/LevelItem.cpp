/*
 * Pairs up the marks of a two-half picture, keeps both halves at the same pan and zoom, and turns
 * a find into one score for the player. Create collects nodes and marks once, from Awake or Init,
 * whichever runs first; Init then ties the picture to a level and can run again. Either half's
 * touches move both halves. Until Init has set level_, finds change the marks without scoring and
 * stray taps are not passed on.
 */
#include "battle/level/LevelItem.h"

#include "battle/level/BattleManager.h"
#include "battle/level/IBattleScreen.h"

#include "battle/level/BattleManager.h"
#include "battle/level/LevelManager.h"
#include "battle/room/ActorBattleData.h"
#include "battle/room/RoomManager.h"
#include "battle/level/DragBehavior.h"
#include "battle/level/UIFindMarkItem.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"

#include <algorithm>

void LevelItem::Awake() {
  Create();
}

void LevelItem::Create() {
  if (created_) return;
  // Set before the lookups, so a picture with missing nodes logs its error once and stays without
  // marks instead of trying again.
  created_ = true;
  platform::Node& node = *GetNode();
  top = node.Find("TopMask/Top");
  bottom = node.Find("BottomMask/Bottom");
  topMask = node.Find("TopMask");
  if (!top || !bottom || !topMask) {
    platform::Log::Error("LevelItem: {} lacks TopMask/Top, BottomMask/Bottom or TopMask", node.Path());
    return;
  }
  topBehavior = top->GetComponent<DragBehavior>();
  bottomBehavior = bottom->GetComponent<DragBehavior>();
  for (UIFindMarkItem* mark : node.GetComponentsInChildren<UIFindMarkItem>(true)) {
    mark->levelItem = this;
    MarkItemArray.push_back(mark);
    // The first mark met for a group fills slot 0 and the next slot 1. GetFindMarkItem reads slot
    // 0 as the top half, so TopMask has to be walked before BottomMask.
    MarkPair& pair = dicMarkItem[mark->groupIndex];
    (pair[0] ? pair[1] : pair[0]) = mark;
  }
  // Counts groups, not marks: ten marks in five pairs give 5.
  FindTotal = static_cast<int>(dicMarkItem.size());
  singleHeight = topMask->Transform().GetRect().height;
  Subscribe(topBehavior.Get());
  Subscribe(bottomBehavior.Get());
}

void LevelItem::Subscribe(DragBehavior* behavior) {
  if (behavior == nullptr) return;
  behavior->levelItem = this;
  behavior->ActionOnScale.Add(GameAction<float>::Bind(this, &LevelItem::OnActionOnScale));
  behavior->ActionOnDrag.Add(GameAction<platform::Vec2>::Bind(this, &LevelItem::OnActionOnDrag));
}

void LevelItem::Unsubscribe(DragBehavior* behavior) {
  if (behavior == nullptr) return;
  behavior->ActionOnScale.Remove(GameAction<float>::Bind(this, &LevelItem::OnActionOnScale));
  behavior->ActionOnDrag.Remove(GameAction<platform::Vec2>::Bind(this, &LevelItem::OnActionOnDrag));
}

void LevelItem::OnDestroy() {
  Unsubscribe(topBehavior.Get());
  Unsubscribe(bottomBehavior.Get());
}

void LevelItem::Init(LevelManager& level) {
  Create();
  level_ = &level;
  for (const auto& mark : MarkItemArray) {
    if (mark == nullptr) continue;
    mark->Init(ItemId);
    mark->sound = &level.Battle().Sound();
  }
  if (MarkItemArray.size() < 2) return;
  // With the top half's marks collected first, the first half of the array names each group once:
  // of ten marks, indexes 0 to 4 are used, and an actor is offered five groups rather than ten.
  const size_t half = MarkItemArray.size() / 2;
  for (size_t i = 0; i < half; ++i) {
    const int group = MarkItemArray[i]->groupIndex;
    for (const auto& [id, actor] : level.Room().DicActorBattleData)
      if (actor) actor->AddIndexPool(ItemId, group);
  }
}

bool LevelItem::FindMarkPair(UIFindMarkItem& tapped) {
  // A mark already found ends the call here, so one pair cannot score twice.
  if (!tapped.SetFind()) return false;
  auto pair = dicMarkItem.find(tapped.groupIndex);
  if (pair != dicMarkItem.end()) {
    // The twin fills silently: the tap has played the find sound already.
    for (const auto& mark : pair->second)
      if (mark && mark.Get() != &tapped && !mark->IsFind()) mark->SetIsFind(true);
  }
  tapped.OnFound();
  if (level_ == nullptr) return true;
  RoomManager& room = level_->Room();
  if (ActorBattleData* self = room.GetActorData(room.PlayerId())) self->AddFindCount(1, ItemId, tapped.groupIndex);
  return true;
}

void LevelItem::EnterItem() {
  for (platform::Node* half : {top.Get(), bottom.Get()}) {
    if (half == nullptr) continue;
    half->Transform().SetAnchoredPosition({0, 0});
    half->Transform().SetLocalScale({1, 1, 1});
  }
}

const LevelItem::MarkPair* LevelItem::GetNotFindMarkItem() const {
  for (const auto& [group, pair] : dicMarkItem) {
    // One found mark is enough to count the group as found. Groups come in the order they were
    // collected, since tsl::ordered_map keeps insertion order.
    const bool found = (pair[0] && pair[0]->IsFind()) || (pair[1] && pair[1]->IsFind());
    if (!found) return &pair;
  }
  return nullptr;
}

std::vector<UIFindMarkItem*> LevelItem::GetSpecialFindMarkArray() const {
  std::vector<UIFindMarkItem*> specials;
  for (const auto& [group, pair] : dicMarkItem)
    if (pair[0] && pair[0]->IsSpecial()) specials.push_back(pair[0].Get());
  return specials;
}

UIFindMarkItem* LevelItem::GetFindMarkItem(int groupIndex, bool isTop) const {
  auto found = dicMarkItem.find(groupIndex);
  return found == dicMarkItem.end() ? nullptr : found->second[isTop ? 0 : 1].Get();
}

void LevelItem::OnBtnClick(platform::Vec2 pointer) {
  touchPos = {pointer.x, pointer.y, 0};
  if (level_) level_->Battle().OnPenaltyValue(touchPos);
}

void LevelItem::OnActionOnDrag(platform::Vec2 delta) {
  if (!top || !bottom || !topMask) return;
  platform::RectTransform& rt = top->Transform();
  const platform::Vec2 p = rt.AnchoredPosition();
  const platform::Rect rect = rt.GetRect();
  const platform::Vec3 scale = rt.LocalScale();
  // Half the difference between the scaled picture and its window: 1000 wide at scale 1.5 in a
  // 1000 wide window may move 250 either way, and at scale 1 not at all.
  const float limitX = rect.width * scale.x * 0.5f - topMask->Transform().GetRect().width * 0.5f;
  const float limitY = rect.height * scale.y * 0.5f - singleHeight * 0.5f;
  float x = p.x + delta.x * DragOffest, y = p.y + delta.y * DragOffest;
  x = std::max(std::min(x, limitX), -limitX);
  y = std::max(std::min(y, limitY), -limitY);
  top->Transform().SetAnchoredPosition({x, y});
  bottom->Transform().SetAnchoredPosition({x, y});
}

void LevelItem::OnActionOnScale(float delta) {
  if (!top || !bottom) return;
  float s = top->Transform().LocalScale().x + delta * ScaleOffest;
  if (s < 1)
    s = 1;
  else if (s > MaxScale)
    s = MaxScale;
  top->Transform().SetLocalScale({s, s, s});
  bottom->Transform().SetLocalScale({s, s, s});
  // A zero move clamps the pan again for the new scale. In a 1000 wide window, a picture 1000 wide
  // and panned to 400 at scale 2 is pulled back to 250 at 1.5, so no edge shows.
  OnActionOnDrag({0, 0});
}

IBattleScreen* LevelItem::Screen() const {
  return level_ ? level_->Battle().Screen() : nullptr;
}
