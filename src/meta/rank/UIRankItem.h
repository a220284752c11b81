// UIRankItem: one cell of the season ranking: head, place, name, points and
// segment badge, with a frame for the first three places. The player's own
// entry hides its cell: the page's own line stands in for it. On its first
// fill the cell shows a loading cover for a moment, as if the entry came
// from far away.
//
//   item->Refresh(entry, player.ID);
//   UIRankItem::ShowRankFrame(picFrame, 1);   // "UI_PHB_paihangkuang_03" from AtlasRankView
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/RoutineScope.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tables/modules/RankDataModule.h"

#include <memory>
#include <string>

class UIRankItem : public platform::Component {
 public:
  static constexpr const char* ClassName = "UIRankItem";

  void Awake() override;
  void Refresh(std::shared_ptr<RankData> rankData, int playerId);

  // The frame of places 1 to 3, hidden for the others.
  static void ShowRankFrame(platform::Image* frame, int place);
  static void ShowAtlasSprite(platform::Image* image, const char* atlas, const std::string& name);
  static const char* RankFrameName(int place);

  platform::Image* picHead = nullptr;
  platform::Text* lblRank = nullptr;
  platform::Text* lblName = nullptr;
  platform::Text* lblScore = nullptr;
  platform::Image* picSegmentIcon = nullptr;
  platform::Image* picRankBg = nullptr;
  platform::Node* groupLoading = nullptr;
  platform::Vec3 myPos;
  std::shared_ptr<RankData> _rankData;
  bool isFirst = true;

 private:
  void HideContent(bool hidden);
  platform::RoutineScope routines_;  // the last member: stopped first
};
