// A search picture played through the headless game: the bar, finds, wrong
// taps, the end, the hint, and pan and zoom.
#include "LevelFixture.h"
#include "RowText.h"
#include "battle/view/UIBattleView.h"
#include "battle/search/SearchElement.h"
#include "battle/search/SearchLevel.h"
#include "RoundController.h"
#include "battle/view/BattleController.h"
#include "battle/search/SearchLevelManager.h"
#include "battle/search/UIBottomSearchItem.h"
#include "battle/search/UIBottomSearchText.h"
#include "battle/template/TemplateNodes.h"
#include "platform/ui/Text.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStages.h"
#include "tables/modules/RangeDataModule.h"
#include "tables/modules/SearchElementDataModule.h"
#include "tables/modules/SearchLevelDataModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ten groups (101 to 110), each placed once plain and once hard, all inside
// the window at the picture's first position, so taps reach them.
constexpr int kGroups = 10;

// Builds its own picture and table rows, then plays them through the real room and view. SetUp
// writes the prefab and the rows; a test may replace the rows before StartSearch, which has to
// succeed before Search, View or the slot helpers are used, as they dereference what it creates.
class SearchLevelTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so it is checked here
    // before anything builds on it.
    if (HasFatalFailure()) return;
    WriteSearchPicture();
    RegisterSearchTables(/*shown*/ 10, /*targets*/ 8);
  }

  // Makes 20 elements in a grid of 5 columns and 4 rows. Slots count from 0 and the names from 1:
  // slot 7 is SearchElement_8, the hard copy of group 104, at x = -400 + 200 * 2 = 0 and y = 450 -
  // 300 * 1 = 150.
  void WriteSearchPicture() {
    nlohmann::json elements = nlohmann::json::array();
    int itemId = 0;
    for (int group = 101; group < 101 + kGroups; ++group) {
      for (int grade : {1, 2}) {
        const int slot = itemId++;
        const float x = -400.f + 200.f * static_cast<float>(slot % 5);
        // The integer division gives the row and must happen before the cast. The rows lie at 450,
        // 150, -150 and -450, which leaves the picture's centre free for a tap that hits no
        // element.
        const float y = 450.f - 300.f * static_cast<float>(slot / 5);
        elements.push_back(
            {{"name", "SearchElement_" + std::to_string(itemId)},
             {"rect", TemplateNodes::Rect(x, y, 100, 100)},
             {"components", {{{"type", "SearchElement"}, {"groupIndex", group}, {"searchGrade", grade}}}},
             {"children",
              {{{"name", "picItem"},
                {"rect", TemplateNodes::Stretch()},
                {"components", {{{"type", "Image"}, {"color", "#AA5533FF"}}}}},
               TemplateNodes::ClickButton()}}});
      }
    }
    // Larger than the mask in both directions, so there is something to pan: 1080 units across and
    // 1440 down.
    nlohmann::json drag = {
        {"name", "Drag"},
        {"rect", TemplateNodes::Rect(0, 0, 2160, 3000)},
        {"components", {{{"type", "Image"}, {"color", "#557799FF"}}, {{"type", "DragBehavior"}}}},
        {"children", elements}};
    nlohmann::json level = {
        {"name", "SearchLevel_Test"},
        {"rect", TemplateNodes::Stretch()},
        {"components",
         {{{"type", "SearchLevel"}, {"DragOffest", 200}, {"ScaleOffest", 0.005}, {"MaxScale", 3}}}},
        {"children",
         {{{"name", "GroupMask"},
           {"rect", TemplateNodes::Rect(0, 0, 1080, 1560)},
           {"components", {{{"type", "ClipMask"}}}},
           {"children", {drag}}}}}};
    WriteAsset("Assets/ResourcesTemp/Prefab/Level/SearchLevel/SearchLevel_Test.prefab", level.dump());
  }

  // The level row names its counts by range id: ElementTotal 1 is the shown count, SearchCount 2
  // the target count, and the distribution pairs grade 1 with range 3 and grade 2 with range 4.
  // Each range has equal ends, so the counts are fixed although the groups drawn may differ.
  static void RegisterSearchTables(int shown, int targets) {
    auto range = [](int id, int min, int max) {
      auto row = std::make_shared<Range_Item>();
      row->ID = id;
      row->Min = min;
      row->Max = max;
      return row;
    };
    // 6 plain and the rest hard.
    RangeDataModule::Rows ranges = {range(1, shown, shown), range(2, targets, targets), range(3, 6, 6),
                                    range(4, 9, 9)};
    auto level = std::make_shared<SearchLevel_Item>();
    level->ChapterID = 1;
    level->Difficult = 1;
    level->DifficultName = RowText("见习");
    level->AddExp = 20;
    level->LevelUpExp = 60;
    level->ElementTotal = 1;
    level->SearchCount = 2;
    level->ElementDistribution = RowText("1,3;2,4");
    level->Time = 150;
    level->Reward = 0;
    // Must match the file name and root node written by WriteSearchPicture.
    level->PrefabName = RowText("SearchLevel_Test");
    SearchElementDataModule::Rows names;
    for (int group = 101; group < 101 + kGroups; ++group) {
      auto row = std::make_shared<SearchElement_Item>();
      row->GroupIndex = group;
      row->SearchName = RowText("物件" + std::to_string(group));
      row->ShadowImage = RowText("shadow_" + std::to_string(group));
      names.push_back(row);
    }
    auto& registry = DataModuleManger::getInstance();
    // SetUp has registered these modules once already when a test calls this again with other
    // counts, so the old ones are taken out first.
    if (auto old = registry.GetDataModule<RangeDataModule>()) registry.Unregister(*old);
    if (auto old = registry.GetDataModule<SearchLevelDataModule>()) registry.Unregister(*old);
    if (auto old = registry.GetDataModule<SearchElementDataModule>()) registry.Unregister(*old);
    registry.Register(std::make_shared<RangeDataModule>(ranges));
    registry.Register(std::make_shared<SearchLevelDataModule>(SearchLevelDataModule::Rows{level}));
    registry.Register(std::make_shared<SearchElementDataModule>(names));
  }

  // Goes from a new room to a picture on screen. The search type is set between the two stages:
  // the manager exists only after InitBattle, and the type has to be in place when StartGame fills
  // the slots.
  void StartSearch(SearchType type) {
    auto room = RoomManager::CreateRoom(1, 1, -1, GameType::SearchLevel, BattleType::PVE, {}, {});
    // The frame limit turns a load that never finishes into a failed check below instead of an
    // endless loop.
    for (int frame = 0; frame < 30 && room->IsInitBattleRunning(); ++frame) game->AdvanceFrames(1);
    ASSERT_NE(Battle(), nullptr);
    ASSERT_NE(Battle()->SearchLevelManager, nullptr);
    Battle()->SearchLevelManager->SearchType = type;
    GameManager::Instance()->StartGame();
    game->AdvanceFrames(10);
    ASSERT_NE(RoundController()->CurSearchLevel(), nullptr);
  }

  SearchLevel& Search() { return *RoundController()->CurSearchLevel(); }
  UIBattleView& View() { return *Controller().battleView.Get(); }

  std::string ElementPath(int group) {
    // A group has two elements in the picture, so the path is built from the one drawn for this
    // game: for group 101 that is SearchElement_1 or SearchElement_2.
    return "**/Drag/SearchElement_" + std::to_string(Search().GetElement(group)->ItemId) + "/btnClick";
  }
  // A shown group that is not a target at all.
  int NotATarget() {
    // With 10 groups shown and 8 targets there are two such groups; -1 comes back when all the
    // shown groups are targets.
    for (const auto& [group, element] : Search().dicShowElement)
      if (!Search().dicAllSearchElement.contains(group)) return group;
    return -1;
  }
  // The names the text slots show, slot by slot; empty for a hidden slot.
  std::vector<std::string> SlotNames() {
    std::vector<std::string> names;
    for (UIBottomSearchText* slot : View().bottomSearchTextArray)
      names.push_back(slot->GetNode()->ActiveInHierarchy() ? slot->lblName->GetText() : "");
    return names;
  }
  int ShownSlots() {
    int shown = 0;
    for (const std::string& name : SlotNames()) shown += !name.empty();
    return shown;
  }
};

TEST_F(SearchLevelTest, ATextSearchOfEightAsksSixThenBringsTheRestOneByOne) {
  StartSearch(SearchType::Text);
  ASSERT_EQ(Search().SearchCount(), 8);
  EXPECT_EQ(Search().ElementTotal(), 10);
  EXPECT_EQ(Search().dicShowElement.size(), 10u);
  ASSERT_EQ(Search().dicCurSearchElement.size(), 6u);
  EXPECT_EQ(game->IsVisible("**/groupSearchText"), true);
  EXPECT_EQ(game->IsVisible("**/groupSearchItem"), false);
  // The full order of the targets, including those not yet asked for; the first six fill the slots
  // from left to right in this order.
  const std::vector<int> order = Search().allSearchGroupIndexArray;
  for (int i = 0; i < 6; ++i) EXPECT_EQ(SlotNames()[i], "物件" + std::to_string(order[i])) << i;
  EXPECT_EQ(game->ReadText("**/UIBattleView/**/lblFoundText"), "0/8");

  // Each find closes its slot and the next target takes it 1.3 s later.
  for (int found = 0; found < 8; ++found) {
    const int group = Search().GetCurSearchArrray().front();
    ASSERT_TRUE(game->Tap(ElementPath(group)));
    EXPECT_TRUE(Search().dicSearchItem.contains(group));
    EXPECT_FALSE(Search().GetElement(group)->GetNode()->ActiveSelf()) << "hidden at once";
    EXPECT_EQ(game->ReadText("**/UIBattleView/**/lblFoundText"), std::to_string(found + 1) + "/8");
    // Longer than the 1.3 s of closing and refilling, so the slots have settled before they are
    // counted.
    game->AdvanceSeconds(1.4);
    // 6 asked until the targets run out, then one fewer with every find.
    EXPECT_EQ(ShownSlots(), std::min(6, 8 - found - 1)) << "after find " << found + 1;
  }
  // The index counts the targets handed to slots, not the finds, and has reached the end of the
  // list.
  EXPECT_EQ(Search().curSearchIndex, 8);
  EXPECT_EQ(Search().GetCurSearch(), -1);
}

// A wrong tap adds 20 to the penalty: 20, then 40, and the third would make 60, which passes the
// limit and resets it to 0.
TEST_F(SearchLevelTest, TapsOnAShownElementNotAskedForAndOnThePictureAreWrongTaps) {
  StartSearch(SearchType::Text);
  const int stranger = NotATarget();
  ASSERT_NE(stranger, -1);
  ASSERT_TRUE(game->Tap(ElementPath(stranger)));
  EXPECT_FLOAT_EQ(Battle()->PenaltyValue, 20);
  EXPECT_FALSE(Search().GetElement(stranger)->IsFind());
  EXPECT_TRUE(Search().GetElement(stranger)->GetNode()->ActiveSelf());
  // A target drawn but not asked for yet is not found either.
  const int later = Search().allSearchGroupIndexArray.back();
  ASSERT_TRUE(game->Tap(ElementPath(later)));
  EXPECT_FLOAT_EQ(Battle()->PenaltyValue, 40);
  EXPECT_FALSE(Search().dicSearchItem.contains(later));
  // The picture's centre lies between the elements.
  ASSERT_TRUE(game->Tap("**/GroupMask/Drag"));
  EXPECT_FLOAT_EQ(Battle()->PenaltyValue, 0) << "the third wrong tap reached 50: the gauge empties";
  EXPECT_EQ(Self().FindCount, 0);
}

// The result follows from the finds and changes with the last tap, but the room ends later. The
// two waits bracket that moment: still running after 1.2 s, over after 1.4 s.
TEST_F(SearchLevelTest, TheGameIsWonAboutOnePointThreeSecondsAfterTheLastFind) {
  StartSearch(SearchType::Text);
  for (int found = 0; found < 7; ++found) {
    ASSERT_TRUE(game->Tap(ElementPath(Search().GetCurSearchArrray().front())));
    game->AdvanceSeconds(1.4);
  }
  ASSERT_EQ(Search().GetCurSearchArrray().size(), 1u);
  EXPECT_EQ(Search().GetResult(), GameResult::Lose);
  ASSERT_TRUE(game->Tap(ElementPath(Search().GetCurSearchArrray().front())));
  EXPECT_EQ(Search().GetResult(), GameResult::Win);
  game->AdvanceSeconds(1.2);
  EXPECT_FALSE(Room().IsBattleEnd()) << "the flight and the slot's closing are not over";
  game->AdvanceSeconds(0.2);
  EXPECT_TRUE(Room().IsBattleEnd());
  EXPECT_EQ(Room().GetGameResult(), GameResult::Win);
}

// ElementTotal keeps the 12 of the row, but the picture has 10 groups, so 10 are shown and the 11
// targets are cut to 10. Without that cut the game could never be won.
TEST_F(SearchLevelTest, ARowAskingMoreThanThePictureHoldsStillMakesAGameOfWhatItShows) {
  RegisterSearchTables(/*shown*/ 12, /*targets*/ 11);
  StartSearch(SearchType::Text);
  EXPECT_EQ(Search().ElementTotal(), 12);
  EXPECT_EQ(Search().dicShowElement.size(), 10u) << "every group of the picture";
  EXPECT_EQ(Search().SearchCount(), 10) << "as many targets as there are groups shown";
  EXPECT_EQ(game->ReadText("**/UIBattleView/**/lblFoundText"), "0/10");
  EXPECT_EQ(Search().dicCurSearchElement.size(), 6u);
}

TEST_F(SearchLevelTest, AnImageSearchAsksFiveSilhouettes) {
  StartSearch(SearchType::Image);
  EXPECT_EQ(Search().dicCurSearchElement.size(), 5u);
  EXPECT_EQ(game->IsVisible("**/groupSearchItem"), true);
  EXPECT_EQ(game->IsVisible("**/groupSearchText"), false);
  int shown = 0;
  for (UIBottomSearchItem* slot : View().bottomSearchItemArray) shown += slot->GetNode()->ActiveSelf();
  EXPECT_EQ(shown, 5);
  for (int group : Search().GetCurSearchArrray()) {
    UIBottomSearchBase* slot = View().GetBottomSearch(group);
    // The slot is looked up by its group, and the cast below proves that it is an image slot and
    // not a text one.
    ASSERT_NE(slot, nullptr) << group;
    EXPECT_NE(dynamic_cast<UIBottomSearchItem*>(slot), nullptr);
    EXPECT_EQ(slot->searchElementData->DataTemp->ShadowImage.str(), "shadow_" + std::to_string(group));
  }
}

// The tip is paid at the tap, but the find counts only when the hint has landed. Until the slot
// has been refilled the mask stays up.
TEST_F(SearchLevelTest, TheTipFindsTheFirstTargetAskedForAndTheSlotTakesTheNext) {
  StartSearch(SearchType::Text);
  PlayerInfo& player = *PlayerStages::GetPlayerInfo();
  const int tipItem = static_cast<int>(GameItemType::ItemTip);
  player.dicPlayerPackge[tipItem] = 2;  // the fixture has no item table to pay them through
  const int first = Search().GetCurSearchArrray().front();
  // Index 6 is the first target without a slot, so it is the one to move into slot 0.
  const int seventh = Search().allSearchGroupIndexArray[6];
  ASSERT_TRUE(game->Tap("**/UIBattleView/**/btnProp"));
  EXPECT_EQ(player.GetResNum(tipItem), 1);
  EXPECT_EQ(game->IsVisible("**/UIBattleView/groupMask"), true);
  game->AdvanceSeconds(1.1);  // the flight of the hint
  EXPECT_TRUE(Search().dicSearchItem.contains(first));
  game->AdvanceSeconds(1.4);
  EXPECT_EQ(SlotNames()[0], "物件" + std::to_string(seventh));
  EXPECT_EQ(game->IsVisible("**/UIBattleView/groupMask"), false);
}

// The handlers are called directly with large values to reach the limits, then real touches are
// sent to show that they lead to the same handling.
TEST_F(SearchLevelTest, PanAndZoomStayWithinThePicture) {
  StartSearch(SearchType::Text);
  platform::RectTransform& picture = Search().dragTransform->Transform();
  Search().OnActionOnDrag({100, 100});
  // 2160 x 3000 in a 1080 x 1560 window: 540 and 720 either way.
  EXPECT_FLOAT_EQ(picture.AnchoredPosition().x, 540);
  EXPECT_FLOAT_EQ(picture.AnchoredPosition().y, 720);
  // Zoom stops at the MaxScale of 3 set in the prefab.
  Search().OnActionOnScale(10000);
  EXPECT_FLOAT_EQ(picture.LocalScale().x, 3);
  Search().OnActionOnDrag({-100, -100});
  // At scale 3 the picture is 6480 x 9000, so half of it less half the window gives 2700 and 3720.
  EXPECT_FLOAT_EQ(picture.AnchoredPosition().x, -(3240 - 540));
  EXPECT_FLOAT_EQ(picture.AnchoredPosition().y, -(4500 - 780));
  // Zooming out pulls the picture back inside its edges.
  Search().OnActionOnScale(-10000);
  // Zoom also stops at 1, and the limits shrink with it: the offset of -2700 is no longer allowed
  // and becomes -540.
  EXPECT_FLOAT_EQ(picture.LocalScale().x, 1);
  EXPECT_FLOAT_EQ(picture.AnchoredPosition().x, -540);
  EXPECT_FLOAT_EQ(picture.AnchoredPosition().y, -720);

  // Touches: a drag pans (and is no wrong tap), a pinch zooms.
  Search().OnActionOnDrag({100, 0});
  ASSERT_TRUE(game->Drag("**/GroupMask/Drag", -200, 0));
  EXPECT_LT(picture.AnchoredPosition().x, 540);
  EXPECT_FLOAT_EQ(Battle()->PenaltyValue, 0);
  ASSERT_TRUE(game->Pinch("**/GroupMask/Drag", 200));
  EXPECT_GT(picture.LocalScale().x, 1);
}

}  // namespace
