/*
 * Plays the result of a round from a Board snapshot. ShowRound starts a YieldFillSlot for each
 * actor shown; the first to finish triggers Sort, which sends the slots to their ranked places
 * through YieldMoveSlot, and each move ends in YieldGrayFade. The first fade to finish starts the
 * countdown; the flags isStor and isStartTimer turn later arrivals away. A slot index follows the
 * starting order and a place follows the ranking, and dicIndex joins the two by actor id.
 */
#include "versus/UIRoundEndView.h"

#include "battle/room/RoomManager.h"
#include "foundation/GameTool.h"
#include "foundation/ResourcesManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/NodeTweens.h"
#include "platform/ui/Text.h"
#include "versus/MatchEndController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

// The player's slot and the others' ("#8CC1C7FF", "#164879FF").
constexpr platform::Color kSelfColor{0x8C / 255.f, 0xC1 / 255.f, 0xC7 / 255.f, 1};
constexpr platform::Color kOtherColor{0x16 / 255.f, 0x48 / 255.f, 0x79 / 255.f, 1};
constexpr const char* kGreyValue = "_Value";

// Copies the values out, so the entry does not depend on the actor afterwards. Without ActorInfo
// the name and icon stay empty, but the scores are still shown.
UIRoundEndView::Entry EntryOf(const ActorBattleData& actor) {
  UIRoundEndView::Entry entry;
  entry.id = actor.ID();
  if (actor.ActorInfo) {
    entry.name = actor.ActorInfo->Name;
    entry.icon = actor.ActorInfo->Icon;
  }
  entry.findScore = actor.FindScore;
  entry.timeScore = actor.TimeScore;
  entry.roundRewardScore = actor.RoundRewardScore;
  entry.scoreTotal = actor.ScoreTotal();
  return entry;
}

}  // namespace

// Takes the order of ListActorResult as it stands, so the room has to have sorted it before this
// is called. Null actors are left out of both lists.
UIRoundEndView::Board UIRoundEndView::Board::From(const RoomManager& room) {
  Board board;
  board.roundIndex = room.RoundIndex;
  board.playerId = room.PlayerId();
  for (const auto& actor : room.ListActorResultTemp)
    if (actor) board.startOrder.push_back(EntryOf(*actor));
  for (const auto& actor : room.ListActorResult)
    if (actor) board.ranking.push_back(actor->ID());
  return board;
}

UIRoundEndView::UIRoundEndView() {
  Bind(lblRound, "lblRound");
  Bind(lblTime, "lblTime");
  Bind(picTimeBg, "picTimeBg");
  Bind(lblRule, "lblRule");
  Bind(List, "List");
  // The one node "List" is bound three times: as the layout group, as the node itself and as its
  // size fitter.
  Bind(listTrans, "List");
  Bind(_sizeFitter, "List");
  Bind(groupInfo, "groupInfo");
}

void UIRoundEndView::InitView() {
  UIBase::InitView();
  for (int i = 0; i < kSlots; ++i) {
    const std::string name = "MatchEndPlayerItem" + std::to_string(i + 1);
    platform::Node* node = ChildBinder::Find<platform::Node>(objDic, name);
    if (node == nullptr) {
      platform::Log::Error("UIRoundEndView: no slot {}", name);
      continue;
    }
    const ObjectDictionary parts = ChildBinder::Collect(*node);
    PlayerItem& item = PlayerItemArray[i];
    item.Transform = node;
    item.picBg = node->GetComponent<platform::Image>();
    item.lblName = ChildBinder::Find<platform::Text>(parts, "lblName");
    item.lblFindScore = ChildBinder::Find<platform::Text>(parts, "lblFindScore");
    item.lblTimeScore = ChildBinder::Find<platform::Text>(parts, "lblTimeScore");
    item.lblAllScore = ChildBinder::Find<platform::Text>(parts, "lblAllScore");
    item.lblIndex = ChildBinder::Find<platform::Text>(parts, "LblNum");
    item.picIcon = ChildBinder::Find<platform::Image>(parts, "PicHead");
    item.lblNumScore = ChildBinder::Find<platform::Text>(parts, "lblNumScore");
    item.PIcHeadBG = ChildBinder::Find<platform::Image>(parts, "PIcHeadBG");
    item.pos = node->Transform().AnchoredPosition();
    item._images = node->GetComponentsInChildren<platform::Image>(true);
    // Runs parallel to _images: SetGray pairs the two by index, so both must keep the same order.
    for (platform::Image* image : item._images) item._colors.push_back(image->color);
    posArray[i] = item.pos;
  }
}

// Opened, the board is empty until the match hands it its round.
void UIRoundEndView::Open(const UIValues& /*values*/) {
  ShowRound({}, nullptr);
}

void UIRoundEndView::ShowRound(Board board, MatchEndController* match) {
  // Must come before the board and the flags are replaced: a routine left from the last round
  // would read the new board_ and could use up isStor or isStartTimer for it.
  routines_.StopAll();
  isStartTimer = false;
  isStor = false;
  board_ = std::move(board);
  // The match that opened the board hears when its animations are over.
  _matchEndController = match;
  GameTool::SetText(lblRound, fmt::format("回合：{0}/2", board_.roundIndex));
  GameTool::SetText(lblRule, board_.Count() > 2 ? "前两名进入第二回合" : "第一名赢得本场对战");
  ShowTime(false);
  dicIndex.clear();
  LayOut();
  // Actors beyond the fourth get no slot and no entry in dicIndex, which is why the lookups by
  // ranking skip ids they do not find.
  for (int k = 0; k < std::min(board_.Count(), kSlots); ++k) {
    const Entry& entry = board_.startOrder[k];
    dicIndex[entry.id] = k;
    PlayerItemArray[k].actorId = entry.id;
    routines_.Start(YieldFillSlot(k, entry), "a round-end slot");
  }
  // With a starting order of actors 3, 7 and a ranking of 7, 3, actor 7 sits in slot 1 and gets
  // RankIndex 1. YieldGrayFade later needs this rank to tell who is out.
  for (std::size_t place = 0; place < board_.ranking.size(); ++place) {
    auto slot = dicIndex.find(board_.ranking[place]);
    if (slot == dicIndex.end()) continue;
    PlayerItem& item = PlayerItemArray[slot->second];
    item.RankIndex = static_cast<int>(place) + 1;
    GameTool::SetText(item.lblIndex, std::to_string(item.RankIndex));
  }
}

// The list lays the shown slots out once; then it lets go of them, so that
// they can move freely, and the board takes the list's height.
void UIRoundEndView::LayOut() {
  if (List) List->SetEnabled(true);
  if (_sizeFitter) _sizeFitter->SetEnabled(true);
  for (int i = 0; i < kSlots; ++i) {
    PlayerItem& item = PlayerItemArray[i];
    if (item.Transform == nullptr) continue;
    // Hidden before the rebuild, so that the list is measured with this round's slots.
    item.Transform->SetActive(i < board_.Count());
    // Undoes the moves of an earlier round, which left the slots in ranking order.
    item.Transform->Transform().SetAnchoredPosition(posArray[i]);
    item.Transform->Transform().SetLocalScale({1, 1, 1});
    SetGray(item, 0);  // back to full colour
  }
  if (listTrans) {
    platform::LayoutRebuilder::Run(*listTrans);
    if (groupInfo) {
      const platform::Vec2 size = groupInfo->Transform().SizeDelta();
      // Only the height follows the list: with the default Padding of 400, a list 600 high makes
      // the board 1000 high.
      groupInfo->Transform().SetSizeDelta({size.x, listTrans->Transform().SizeDelta().y + Padding});
    }
  }
  if (List) List->SetEnabled(false);
  if (_sizeFitter) _sizeFitter->SetEnabled(false);
  // Read back after the rebuild, since these positions are the targets Sort hands out: posArray[0]
  // belongs to the winner, whichever slot that is.
  for (int i = 0; i < kSlots; ++i)
    if (PlayerItemArray[i].Transform) posArray[i] = PlayerItemArray[i].Transform->Transform().AnchoredPosition();
}

void UIRoundEndView::ShowTime(bool isShow) {
  if (lblTime) lblTime->GetNode()->SetActive(isShow);
  if (picTimeBg) picTimeBg->SetActive(isShow);
}

// Blends from the stored colours and not from the current ones, so repeated calls do not add up
// and 0 brings the full colour back. Pure red has a grey of 0.299; at value 0.5 it becomes about
// (0.65, 0.15, 0.15). Alpha is kept.
void UIRoundEndView::SetGray(PlayerItem& item, float value) {
  for (std::size_t i = 0; i < item._images.size(); ++i) {
    platform::Image& image = *item._images[i];
    image.SetMaterialFloat(kGreyValue, value);
    if (i >= item._colors.size()) continue;
    const platform::Color from = item._colors[i];
    const float grey = 0.299f * from.r + 0.587f * from.g + 0.114f * from.b;
    image.color = {from.r + (grey - from.r) * value, from.g + (grey - from.g) * value,
                   from.b + (grey - from.b) * value, from.a};
  }
}

platform::Task<void> UIRoundEndView::YieldFillSlot(int slot, Entry entry) {
  PlayerItem& item = PlayerItemArray[slot];
  const bool isSelf = entry.id == board_.playerId;
  SetGray(item, 0);
  if (item.picBg) item.picBg->color = isSelf ? kSelfColor : kOtherColor;
  if (item.PIcHeadBG) item.PIcHeadBG->color = isSelf ? kSelfColor : platform::Color::White();
  // The tints just set become the new full colours. Without this the fade would start from the
  // colours stored before and the slot would jump back to them.
  item._colors.clear();
  for (platform::Image* image : item._images) item._colors.push_back(image->color);
  GameTool::SetText(item.lblName, entry.name);
  for (platform::Text* label : {item.lblFindScore, item.lblAllScore, item.lblTimeScore, item.lblNumScore})
    GameTool::SetText(label, "0");
  // A head that cannot be loaded stays empty; the board goes on.
  co_await ResourcesManager::LoadPlayerIcon(item.picIcon, entry.icon, ClassName);
  const std::pair<platform::Text*, int> rolls[] = {{item.lblFindScore, entry.findScore},
                                                   {item.lblTimeScore, entry.timeScore},
                                                   {item.lblNumScore, entry.roundRewardScore},
                                                   {item.lblAllScore, entry.scoreTotal}};
  for (const auto& [label, value] : rolls) {
    // The tween runs on its own, so the wait of the same length is what makes the numbers roll one
    // after another. With the defaults, four rolls of 1 s and the pause of 2 s put Sort 6 s after
    // the head's load has ended.
    GameTool::PlayNumberRollTween(0, value, RollTextTime, label);
    co_await platform::WaitForSeconds(RollTextTime);
  }
  co_await platform::WaitForSeconds(RollTextBySortInsertTime);
  Sort();
}

// The first slot to finish moves the whole board. The flag is set before any move starts, so the
// other slots' calls return at once.
void UIRoundEndView::Sort() {
  if (isStor) return;
  isStor = true;
  for (std::size_t place = 0; place < board_.ranking.size() && place < posArray.size(); ++place) {
    auto slot = dicIndex.find(board_.ranking[place]);
    if (slot == dicIndex.end()) continue;
    routines_.Start(YieldMoveSlot(slot->second, posArray[place]), "a round-end slot's move");
  }
}

platform::Task<void> UIRoundEndView::YieldMoveSlot(int slot, platform::Vec2 target) {
  platform::Engine* engine = platform::Engine::Get();
  platform::Node* node = PlayerItemArray[slot].Transform;
  if (engine && node) {
    const platform::Vec2 from = node->Transform().AnchoredPosition();
    // A slot within one unit of its target skips the 1.1 s of growing, moving and shrinking (0.3 +
    // 0.5 + 0.3) and goes straight to the fade. Such a slot therefore reaches StartTimer ahead of
    // those that move.
    if (std::hypot(target.x - from.x, target.y - from.y) > 1) {
      node->SetAsLastSibling();  // over the slots it passes
      platform::NodeTweens::DOScale(engine->Tweens(), *node, PlayerItemMaxScale, PlayerItemMaxScaleTime);
      co_await platform::WaitForSeconds(PlayerItemMaxScaleTime);
      platform::NodeTweens::DOAnchorPos(engine->Tweens(), *node, target, PlayerItemMoveTime)
          .SetEase(platform::Ease::OutQuad);
      co_await platform::WaitForSeconds(PlayerItemMoveTime);
      platform::NodeTweens::DOScale(engine->Tweens(), *node, PlayerItemMinScale, PlayerItemMinScaleTime);
      co_await platform::WaitForSeconds(PlayerItemMinScaleTime);
    }
  }
  co_await YieldGrayFade(slot);
}

// Runs for the slots that stay in as well, without changing their colour, because the end of a
// fade is what starts the countdown.
platform::Task<void> UIRoundEndView::YieldGrayFade(int slot) {
  co_await platform::WaitForSeconds(PlayerItemGrayDelay);
  PlayerItem& item = PlayerItemArray[slot];
  const bool out = IsOut(board_.Count(), item.RankIndex);
  platform::Engine* engine = platform::Engine::Get();
  // A fade time of zero would be a division by zero below; the slot then turns grey in one step.
  if (engine && PlayerItemGrayTime > 0) {
    const double start = engine->Clock().GameTime();
    float value = 0;
    while (value < 1) {
      // Follows game time and not a count of frames: 0.5 s into a fade of 2 s gives 0.25. The
      // clamp makes the last step exactly 1, which ends the loop.
      value = std::min(1.f, static_cast<float>((engine->Clock().GameTime() - start) / PlayerItemGrayTime));
      if (out) SetGray(item, value);
      if (value < 1) co_await platform::NextFrame();
    }
  } else if (out) {
    SetGray(item, 1);
  }
  StartTimer();
}

// Several fades end here, but only the first may start the match's timer; a second start would
// count the same round again.
void UIRoundEndView::StartTimer() {
  if (isStartTimer) return;
  isStartTimer = true;
  ShowTime(true);
  GameTool::SetText(lblTime, "3");
  if (_matchEndController) _matchEndController->StartTimer();
}

// Only writes the number it is given; this view does no counting.
void UIRoundEndView::RefreshTime(int timer) {
  GameTool::SetText(lblTime, std::to_string(timer));
}

void UIRoundEndView::OnDisActive() {
  // Also keeps a closed board from reaching StartTimer and calling the match.
  routines_.StopAll();
}
