// PlayerTables: the few table rows a profile reads, registered for one test and
// removed after it, and a recorder of the resource events.
#pragma once

#include "RowText.h"
#include "foundation/EventManager.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/HeadDataModule.h"
#include "tables/modules/ItemDataModule.h"
#include "tables/modules/PackageDataModule.h"
#include "tables/modules/RankDataModule.h"
#include "tables/modules/SegmentDataModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace player_test {

// Items 0..4 are the resources; 20 is a package of 100 gold and 2 tips; 21 a
// package that holds itself; 22 a package whose contents have no row.
inline constexpr int kGoldAndTips = 20;
inline constexpr int kSelfPackage = 21;
inline constexpr int kPackageWithoutRow = 22;

template <typename Row, typename Fill>
std::shared_ptr<Row> Make(Fill fill) {
  auto row = std::make_shared<Row>();
  fill(*row);
  return row;
}

inline std::shared_ptr<Item_Item> ItemRow(int id, std::string name, int type = 0, int package = 0) {
  return Make<Item_Item>([&](Item_Item& r) {
    r.ID = id;
    r.ItemName = RowText(std::move(name));
    r.ItemIcon = RowText("icon_" + std::to_string(id));
    r.ItemType = type;
    r.ItemSP = package;
  });
}

inline std::shared_ptr<Package_Item> PackageRow(int id, std::string items, std::string counts) {
  return Make<Package_Item>([&](Package_Item& r) {
    r.ID = id;
    r.PackageID = RowText(std::move(items));
    r.PackageNum = RowText(std::move(counts));
  });
}

inline std::shared_ptr<Head_Item> HeadRow(int id, int unlockedByDefault) {
  return Make<Head_Item>([&](Head_Item& r) {
    r.ID = id;
    r.HeadImage = RowText("head_0" + std::to_string(id));
    r.IsUnlockDefault = unlockedByDefault;
  });
}

inline std::shared_ptr<Segment_Item> SegmentRow(int id, int from, int to) {
  return Make<Segment_Item>([&](Segment_Item& r) {
    r.ID = id;
    r.ScoreMin = from;
    r.ScoreMax = to;
    r.Segment = id;
  });
}

// A simulated rival whose score can only be `score`.
inline std::shared_ptr<Rank_Item> RivalRow(int id, int score) {
  return Make<Rank_Item>([&](Rank_Item& r) {
    r.id = id;
    r.ScoreMin = score;
    r.ScoreMax = score + 1;
  });
}

class PlayerTablesTest : public ::testing::Test {
 protected:
  using Event = std::pair<int, int>;

  void SetUp() override {
    auto& registry = DataModuleManger::getInstance();
    registry.Register(std::make_shared<ItemDataModule>(ItemDataModule::Rows{
        ItemRow(0, "体力"), ItemRow(1, "金币"), ItemRow(2, "加时"), ItemRow(3, "提示"), ItemRow(4, "遮挡"),
        ItemRow(kGoldAndTips, "礼包", 1, 500), ItemRow(kSelfPackage, "套娃礼包", 1, 501),
        ItemRow(kPackageWithoutRow, "空礼包", 1, 999)}));
    registry.Register(std::make_shared<PackageDataModule>(
        PackageDataModule::Rows{PackageRow(500, "1,3", "100,2"), PackageRow(501, "21", "1")}));
    // Head 2 is locked; 1 and 3 come unlocked, in table order.
    registry.Register(
        std::make_shared<HeadDataModule>(HeadDataModule::Rows{HeadRow(1, 1), HeadRow(2, 0), HeadRow(3, 1)}));
    registry.Register(std::make_shared<SegmentDataModule>(
        SegmentDataModule::Rows{SegmentRow(1, 0, 100), SegmentRow(2, 100, 1000)}));
    EventManager::ActionOnResNumChanged.Add(record);
  }

  void TearDown() override {
    EventManager::ActionOnResNumChanged.Remove(record);
    DataModuleManger::getInstance().ClearAll();
  }

  std::vector<Event> events;
  GameAction<int, int> record{[this](int itemId, int num) { events.emplace_back(itemId, num); }};
};

}  // namespace player_test
