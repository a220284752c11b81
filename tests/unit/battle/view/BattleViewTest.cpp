// The battle controller's items and hint, and the bottom bar of the battle
// screen, in an alone round of the two scratch pictures (3 and 4 differences).
#include "LevelFixture.h"
#include "battle/view/UIBattleView.h"
#include "battle/view/UIBottomMarkItem.h"
#include "battle/view/UIMarkGroup.h"
#include "battle/view/UIMarkItem.h"
#include "battle/view/UIPlayerItem.h"
#include "platform/ui/Text.h"
#include "foundation/EventManager.h"
#include "platform/scene/Camera.h"
#include "player/PlayerInfo.h"
#include "tables/modules/ChaptersDataModule.h"
#include "tables/modules/ItemDataModule.h"
#include "ui/UIManager.h"

#include <cstdlib>

namespace {

constexpr int kAddTime = static_cast<int>(GameItemType::ItemAddTime);
constexpr int kTip = static_cast<int>(GameItemType::ItemTip);

class BattleView : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    CopyView("UIMarkItem", "Item");
    CopyView("UIMarkGroup", "Item");
    ItemDataModule::Rows items;
    auto item = std::make_shared<Item_Item>();
    item->ID = kAddTime;
    item->ItemSP = 30;
    items.push_back(item);
    auto& registry = DataModuleManger::getInstance();
    if (auto old = registry.GetDataModule<ItemDataModule>()) registry.Unregister(*old);
    registry.Register(std::make_shared<ItemDataModule>(items));
    auto chapter = std::make_shared<Chapters_Item>();
    chapter->ID = 1;  // the fixture's rooms play chapter 1
    chapter->ChapterName = "夜光玉蝉";
    chapter->ChapterContent = "101";
    if (auto old = registry.GetDataModule<ChaptersDataModule>()) registry.Unregister(*old);
    registry.Register(std::make_shared<ChaptersDataModule>(ChaptersDataModule::Rows{chapter}));
    StartRound({9001, 9002});
    game->AdvanceFrames(5);
  }

  PlayerInfo& Player() { return *PlayerStages::GetPlayerInfo(); }
  UIBattleView& View() { return *UIManager::getInstance().GetView<UIBattleView>(); }
  // The profile was made before the fixture's item rows: the package is set directly.
  void Give(int item, int count) {
    Player().dicPlayerPackge[item] = count;
    EventManager::TriggerActionOnResNumChanged(item, count);
  }
  void UseOnSelf(int item) {
    EventManager::TriggerActionOnUseGameItem(item, PlayerInfo::kPlayerId, PlayerInfo::kPlayerId);
  }
  void FindGroup(int levelId, int group) { ASSERT_TRUE(game->Tap(MarkPath(levelId, true, group))); }
  UIFindMarkItem& Mark(int group, bool top) { return *Picture(0).GetFindMarkItem(group, top); }
  // Runs the hint until its effect has landed.
  void RunHint(int frames = 200) {
    for (int i = 0; i < frames && View().IsTipRunning(); ++i) game->AdvanceFrames(1);
  }
};

TEST_F(BattleView, TheTopBarNamesTheChapterAndRunsTheClock) {
  EXPECT_EQ(game->ReadText("**/UIBattleView/**/lblChapterName"), "夜光玉蝉");
  EXPECT_EQ(game->ReadText("**/UIBattleView/**/lblFoundText"), "0/7");
  const std::string before = game->ReadText("**/UIBattleView/**/lblBattleTime").value_or("");
  EXPECT_TRUE(before.starts_with("01:") || before == "02:00") << before;  // of 120 s
  game->AdvanceSeconds(2);
  EXPECT_NE(game->ReadText("**/UIBattleView/**/lblBattleTime"), before);
}

TEST_F(BattleView, AddTimeTakesOneItemAndAddsItsSecondsUpToTheBudget) {
  Give(kAddTime, 2);
  Battle()->GameTime = 10;
  UseOnSelf(kAddTime);
  EXPECT_EQ(Battle()->GameTime, 40);
  EXPECT_EQ(Player().GetResNum(kAddTime), 1);
  UseOnSelf(kAddTime);  // 40 + 30 of a 120 s budget
  EXPECT_EQ(Battle()->GameTime, 70);
  EXPECT_EQ(Player().GetResNum(kAddTime), 0);
  UseOnSelf(kAddTime);  // none left: nothing happens
  EXPECT_EQ(Battle()->GameTime, 70);
  // Items used on another actor are not served.
  Give(kAddTime, 1);
  EventManager::TriggerActionOnUseGameItem(kAddTime, PlayerInfo::kPlayerId, -5);
  EXPECT_EQ(Player().GetResNum(kAddTime), 1);
}

TEST_F(BattleView, TipOnAVisibleMarkFliesThereAndMarksBothHalves) {
  Give(kTip, 2);
  game->AdvanceFrames(1);
  EXPECT_EQ(game->ReadText("**/UIBattleView/**/lblPropNum"), "2");
  FindGroup(9001, 1);
  ASSERT_TRUE(game->Tap("**/UIBattleView/**/btnProp"));
  EXPECT_EQ(Player().GetResNum(kTip), 1);
  EXPECT_EQ(game->ReadText("**/UIBattleView/**/lblPropNum"), "1");
  EXPECT_TRUE(View().groupMask->ActiveSelf());
  RunHint();
  EXPECT_FALSE(View().groupMask->ActiveSelf());
  EXPECT_FALSE(View().tipEffectFind->ActiveSelf());
  // The first group not found is group 2; the flight ends on its bottom mark.
  EXPECT_EQ(Controller().TipGroupIndex, 2);
  EXPECT_TRUE(Mark(2, true).picTip->GetNode()->ActiveSelf());
  EXPECT_TRUE(Mark(2, false).picTip->GetNode()->ActiveSelf());

  // A second tip while this one is pending does nothing.
  ASSERT_TRUE(game->Tap("**/UIBattleView/**/btnProp"));
  game->AdvanceFrames(3);
  EXPECT_EQ(Player().GetResNum(kTip), 1);
  EXPECT_FALSE(View().groupMask->ActiveSelf());
  // Finding the hinted group frees the button again.
  FindGroup(9001, 2);
  EXPECT_EQ(Controller().TipGroupIndex, -1);
}

TEST_F(BattleView, WithoutATipTheButtonBuysOneAndUsesIt) {
  Give(kTip, 0);
  ASSERT_TRUE(game->Tap("**/UIBattleView/**/btnProp"));  // no shop wired: only the tip "提示道具不足"
  EXPECT_FALSE(View().IsTipRunning());

  std::vector<GameItemType> asked;
  std::function<void(bool)> answer;
  UIBattleView::Hooks.BuyItem.Set([&](GameItemType item, std::function<void(bool)> callBack) {
    asked.push_back(item);
    answer = std::move(callBack);
  });
  ASSERT_TRUE(game->Tap("**/UIBattleView/**/btnProp"));
  ASSERT_EQ(asked, std::vector<GameItemType>{GameItemType::ItemTip});
  answer(false);  // declined: nothing used
  EXPECT_FALSE(View().IsTipRunning());

  ASSERT_TRUE(game->Tap("**/UIBattleView/**/btnProp"));
  Give(kTip, 1);  // what the shop pays before it answers
  answer(true);
  EXPECT_EQ(Player().GetResNum(kTip), 0) << "bought and used at once";
  EXPECT_TRUE(View().IsTipRunning());
  EXPECT_EQ(game->ReadText("**/UIBattleView/**/lblPropNum"), "0");
}

TEST_F(BattleView, TipWithEveryDifferenceFoundOrWithoutItemTakesNothing) {
  Give(kTip, 0);
  ASSERT_TRUE(game->Tap("**/UIBattleView/**/btnProp"));
  EXPECT_FALSE(View().IsTipRunning());
  EXPECT_EQ(Controller().TipGroupIndex, -1);

  Give(kTip, 3);
  for (int group : {1, 2, 3}) FindGroup(9001, group);
  game->AdvanceSeconds(1.5);
  for (int group : {1, 2, 3, 4}) FindGroup(9002, group);
  // Every difference of the last picture found; the round ends a second later.
  Controller().UseTipItem();
  EXPECT_EQ(Player().GetResNum(kTip), 3);
  EXPECT_FALSE(View().IsTipRunning());
  EXPECT_FALSE(View().groupMask->ActiveSelf());
}

TEST_F(BattleView, TipOnAMarkOffScreenPansUntilItHasBeenInViewFor0_2s) {
  Give(kTip, 1);
  LevelItem& picture = Picture(0);
  // Zoomed in and panned to the far left: group 1 (left of the centre) is out of view.
  picture.OnActionOnScale(2 / picture.ScaleOffest);
  picture.OnActionOnDrag({-10000, 0});
  game->AdvanceFrames(1);
  platform::Node& target = *Mark(1, false).GetNode();
  platform::Vec2 corners[4];
  target.Transform().GetWorldCorners(corners);
  ASSERT_LT(corners[1].x, 0.f) << "the mark starts off screen";
  const platform::Vec2 before = picture.top->Transform().AnchoredPosition();

  Controller().UseTipItem();
  EXPECT_TRUE(View().groupMask->ActiveSelf());
  int frames = 0;
  while (View().IsTipRunning() && !View().tipEffectFind->ActiveSelf() && frames < 600) {
    game->AdvanceFrames(1);
    ++frames;
  }
  ASSERT_TRUE(View().tipEffectFind->ActiveSelf()) << "the effect never flew";
  target.Transform().GetWorldCorners(corners);
  EXPECT_GE(corners[0].x, 0.f);
  EXPECT_LE(corners[1].x, 1080.f);
  EXPECT_GT(picture.top->Transform().AnchoredPosition().x - before.x, 0.f) << "panned to the right";
  // Both halves pan together.
  EXPECT_EQ(picture.top->Transform().AnchoredPosition().x, picture.bottom->Transform().AnchoredPosition().x);
  // In view for 0.2 s before the flight: at 60 frames a second, more than 10 frames after the pan.
  EXPECT_GE(frames, 12);
  RunHint();
  EXPECT_EQ(Controller().TipGroupIndex, 1);
  EXPECT_FALSE(View().groupMask->ActiveSelf());
}

TEST_F(BattleView, BottomMarksFillAsThePlayerFindsAndRebuildForTheNextPicture) {
  auto shown = [this] {
    int count = 0;
    for (const auto& mark : View().listBottomMarkitem) count += mark && mark->GetNode()->ActiveSelf();
    return count;
  };
  ASSERT_EQ(shown(), 3);
  FindGroup(9001, 2);
  // Found through the bottom half too: the event carries the group, not the half.
  ASSERT_TRUE(game->Tap(MarkPath(9001, false, 3)));
  // A robot's find of group 1 marks nothing, heard on the bus or told by the round.
  EventManager::TriggerActionOnActorFind(-7, 9001, 1);
  Battle()->OnActorFind(-7, 9001, 1);
  EXPECT_FALSE(View().GetBottomMarkItem(1)->IsFind());
  EXPECT_TRUE(View().GetBottomMarkItem(2)->IsFind());
  EXPECT_TRUE(View().GetBottomMarkItem(3)->IsFind());
  EXPECT_EQ(Controller().GetBottomMarkNode(2), View().GetBottomMarkItem(2)->GetNode());
  EXPECT_EQ(Controller().GetBottomMarkNode(9), nullptr);

  FindGroup(9001, 1);
  game->AdvanceSeconds(1.5);
  ASSERT_EQ(Level().CurLevelIndex, 1);
  EXPECT_EQ(shown(), 4);
  for (int group : {1, 2, 3, 4}) EXPECT_FALSE(View().GetBottomMarkItem(group)->IsFind()) << group;
  FindGroup(9002, 4);
  EXPECT_TRUE(View().GetBottomMarkItem(4)->IsFind());

  if (const char* dir = std::getenv("BATTLE_VIEW_SHOTS")) {
    Give(kTip, 2);
    game->AdvanceFrames(2);
    EXPECT_TRUE(game->Screenshot(std::filesystem::path(dir) / "battle_hud.png"));
  }
}

TEST_F(BattleView, AMarkRowReusesItsMarksAndHidesTheSpareOnes) {
  platform::Node* row = View().GetNode()->CreateChild("MarkRow");
  UIMarkGroup* group = row->AddComponent<UIMarkGroup>();
  auto shown = [group] {
    int count = 0;
    for (const auto& mark : group->listMarkItem) count += mark && mark->GetNode()->ActiveSelf();
    return count;
  };
  game->GetEngine().Routines().Start(group->RefreshMark(&Self(), 9002, 4));
  game->AdvanceFrames(2);
  ASSERT_EQ(group->listMarkItem.size(), 4u);
  EXPECT_EQ(shown(), 4);
  UIMarkItem* first = group->listMarkItem[0].Get();
  game->GetEngine().Routines().Start(group->RefreshMark(&Self(), 9001, 3));
  game->AdvanceFrames(2);
  EXPECT_EQ(group->listMarkItem.size(), 4u);
  EXPECT_EQ(shown(), 3);
  EXPECT_EQ(group->listMarkItem[0].Get(), first);
}

// A player card: a mark row per picture of the round that ticks as its actor
// finds, the mask's countdown, and a target button that answers only while a
// target is being chosen.
TEST_F(BattleView, APlayerCardTicksItsActorsFindsCountsItsMaskDownAndAnswersOnlyAChoice) {
  ASSERT_EQ(View().playerItemArray.size(), 4u);
  UIPlayerItem& card = *View().playerItemArray[0];
  View().groupPlayer->SetActive(true);  // the cards' bar of a versus round
  card.SetActive(true);
  card.SetScreen(View().Controller());  // as the battle view hands it
  card.RefreshPlayer(Room().DicActorBattleData.at(PlayerInfo::kPlayerId));
  game->AdvanceFrames(5);
  ASSERT_EQ(card.listMakrGroup.size(), 2u) << "one row per picture";
  UIMarkGroup& first = *card.listMakrGroup[0];
  FindGroup(9001, 2);
  EXPECT_TRUE(first.listMarkItem[1]->IsFind());
  EXPECT_FALSE(first.listMarkItem[0]->IsFind());
  EXPECT_EQ(card.lblScore->GetText(), "0") << "the score follows the sort, through RefreshRank";
  card.RefreshRank();
  EXPECT_EQ(card.lblRank->GetText(), "1");
  EXPECT_NE(card.lblScore->GetText(), "0");

  card.ShowMask(5);
  EXPECT_EQ(card.lblMaskTime->GetText(), "5");
  game->AdvanceSeconds(1.05f);
  EXPECT_EQ(card.lblMaskTime->GetText(), "4");
  game->AdvanceSeconds(3.45f);  // a frame's lag a second: 1 at 4.5 s
  EXPECT_EQ(card.lblMaskTime->GetText(), "1");
  EXPECT_TRUE(card.groupMask->ActiveSelf());
  game->AdvanceSeconds(1);
  EXPECT_FALSE(card.groupMask->ActiveSelf());

  std::vector<int> chosen;
  GameAction<bool, int> onChosen([&](bool, int actor) { chosen.push_back(actor); });
  EventManager::ActionOnSelectPlayerResult.Add(onChosen);
  card.OnBtnUseItem();  // no item waits for a target
  EXPECT_TRUE(chosen.empty());
  EventManager::TriggerActionOnSelectPlayer(true);
  card.OnBtnUseItem();
  EventManager::ActionOnSelectPlayerResult.Remove(onChosen);
  EXPECT_EQ(chosen, (std::vector<int>{PlayerInfo::kPlayerId}));
  EXPECT_FALSE(card.isCanSelect) << "the choice is over";
  card.SetActive(false);
  EXPECT_EQ(card.ActorBattleData(), nullptr);
}

}  // namespace

// The battle controller belongs to its round: the view is handed the one of
// the round it opens on, a released round takes its controller along (the
// view and the bus keep nothing of it), and the next round brings its own.
TEST_F(BattleView, EachRoundOpensTheViewOnAControllerOfItsOwn) {
  BattleController* first = RoundController();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(View().Controller(), first);
  EXPECT_EQ(first->battleView.Get(), &View());
  first->OnGamePause(true);

  GameManager::Instance()->BattleRelease(false, false);
  game->AdvanceFrames(5);
  EXPECT_EQ(RoundController(), nullptr);
  EXPECT_EQ(View().Controller(), nullptr);
  Give(kAddTime, 1);
  UseOnSelf(kAddTime);  // no round: nobody serves the item
  EXPECT_EQ(Player().GetResNum(kAddTime), 1);

  StartRound({9001});
  BattleController* second = RoundController();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(View().Controller(), second);
  EXPECT_FALSE(second->IsGamePause) << "the last round's pause went with it";
  UseOnSelf(kAddTime);
  EXPECT_EQ(Player().GetResNum(kAddTime), 0) << "the new round's controller serves the item";
}

// The clock stops once at a time-up and again as the round then ends: a
// pending choice of a target is ended once (every player card hears it).
TEST_F(BattleView, ARoundThatEndsAfterItsTimeUpEndsATargetChoiceOnce) {
  int ended = 0;
  GameAction<bool> onSelect([&ended](bool isCanSelect) { ended += isCanSelect ? 0 : 1; });
  EventManager::ActionOnSelectPlayer.Add(onSelect);
  CountOffers();
  game->AdvanceSeconds(Battle()->GameTime + 1.5);  // time up: the offer instead of the end
  EXPECT_EQ(offers, 1);
  GameManager::Instance()->EndGame(true);  // the offer declined
  game->AdvanceFrames(2);
  EventManager::ActionOnSelectPlayer.Remove(onSelect);
  EXPECT_TRUE(Room().IsBattleEnd());
  EXPECT_EQ(ended, 1);
}

// The offers belong to the round's controller: a resurrection offer still
// opening when its round is released goes with it: it neither opens nor, when
// its view cannot load, ends a game for a room that is gone.
TEST_F(BattleView, AnOfferStillOpeningGoesWithItsRound) {
  BattleController* controller = RoundController();
  ASSERT_NE(controller, nullptr);
  controller->ShowResurrectionView();
  platform::LogCapture log;
  GameManager::Instance()->BattleRelease(false, false);
  game->AdvanceFrames(5);
  EXPECT_EQ(RoundController(), nullptr);
  EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "resurrection offer"));
  EXPECT_EQ(GameManager::Instance()->RoomManager(), nullptr);
}
