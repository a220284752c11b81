/*
 * Fills one reusable ranking cell from a RankData entry. Awake finds the widgets by name; Refresh
 * then either hides the children, for the player's own entry, or writes the entry into them. The
 * static sprite helpers hold no state, so the page's own line and the reward rows use them too.
 */
#include "meta/rank/UIRankItem.h"

#include "foundation/GameConfig.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Node.h"
#include "story/StoryController.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/SegmentDataModule.h"
#include "ui/ChildBinder.h"

void UIRankItem::Awake() {
  const ObjectDictionary objects = ChildBinder::Collect(*GetNode());
  picHead = ChildBinder::Find<platform::Image>(objects, "picHead");
  lblRank = ChildBinder::Find<platform::Text>(objects, "lblRank");
  lblName = ChildBinder::Find<platform::Text>(objects, "lblName");
  lblScore = ChildBinder::Find<platform::Text>(objects, "lblScore");
  picSegmentIcon = ChildBinder::Find<platform::Image>(objects, "picSegmentIcon");
  picRankBg = ChildBinder::Find<platform::Image>(objects, "picRankBg");
  groupLoading = ChildBinder::Find<platform::Node>(objects, "groupLoading");
}

const char* UIRankItem::RankFrameName(int place) {
  switch (place) {
    case 1:
      return "UI_PHB_paihangkuang_03";
    case 2:
      return "UI_PHB_paihangkuang_01";
    case 3:
      return "UI_PHB_paihangkuang_02";
    default:
      return nullptr;
  }
}

void UIRankItem::ShowAtlasSprite(platform::Image* image, const char* atlas, const std::string& name) {
  platform::Engine* engine = platform::Engine::Get();
  if (!image || !engine) return;
  image->SetSprite(engine->Ui().ResolveSprite(std::string(atlas) + "/" + name));
}

void UIRankItem::ShowRankFrame(platform::Image* frame, int place) {
  if (!frame) return;
  const char* name = RankFrameName(place);
  // The name doubles as the switch: place 2 has one and shows its frame, place 4 gives nullptr and
  // turns the node off.
  frame->GetNode()->SetActive(name != nullptr);
  if (name) ShowAtlasSprite(frame, GameConfig::AtlasRankView, name);
}

void UIRankItem::HideContent(bool hidden) {
  // Switches the children and not the cell's own node, which stays under the list's control.
  for (const auto& child : GetNode()->Children()) child->SetActive(!hidden);
}

void UIRankItem::Refresh(std::shared_ptr<RankData> rankData, int playerId) {
  _rankData = std::move(rankData);
  if (!_rankData) return;
  // The player's own entry: the page's own line stands in for it.
  if (_rankData->id == playerId) {
    HideContent(true);
    return;
  }
  // The cell may have held the player's entry before. This turns every direct child on, so the
  // cover and the frame have to be set after it.
  HideContent(false);
  // Still true if the cell has so far held nothing but the player's own entry, since that path
  // returns earlier.
  const bool first = isFirst;
  if (groupLoading) groupLoading->SetActive(first);
  auto ranks = DataModuleManger::getInstance().GetDataModule<RankDataModule>();
  auto segments = DataModuleManger::getInstance().GetDataModule<SegmentDataModule>();
  if (auto row = ranks ? ranks->GetData(_rankData->id) : nullptr) {
    StoryController::ShowSprite(routines_, picHead, row->DataTemp->UserHead.str(), GameConfig::PlayerIconPath);
    if (lblName) lblName->SetText(row->DataTemp->UserName.str());
  }
  if (lblRank) lblRank->SetText(std::to_string(_rankData->rank));
  if (lblScore) lblScore->SetText(std::to_string(_rankData->score));
  if (auto segment = segments ? segments->GetDataByScore(_rankData->score) : nullptr)
    ShowAtlasSprite(picSegmentIcon, GameConfig::AtlasPublic, segment->DataTemp->Icon.str());
  ShowRankFrame(picRankBg, _rankData->rank);
  if (!first) return;
  isFirst = false;
  // The cell is passed as an argument because a coroutine keeps its parameters, while captures
  // would end with the temporary lambda. The Ref is tested after the wait, as the cell may be gone
  // by then.
  routines_.Start([](platform::Ref<UIRankItem> self) -> platform::Task<void> {
    co_await platform::WaitForRealMilliseconds(platform::Random::Range(100, 500));
    if (self && self->groupLoading) self->groupLoading->SetActive(false);
  }(this), "UIRankItem: the loading cover");
}
