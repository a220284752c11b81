// Find levels: loading, the strip of pictures, twin marks, hints, special
// items, pan and zoom, and the promise that nothing loads once a round runs.
#include "LevelFixture.h"

#include "battle/view/UIBattleView.h"
#include "battle/view/UIBottomMarkItem.h"

#include "battle/level/DragBehavior.h"
#include "foundation/EventManager.h"
#include "platform/assets/AssetLoader.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"

namespace {

using FindLevel = LevelFixture;

// The test that uses this takes picture 0's starting x as its origin and judges later readings
// against it, in units of kStripStep, so no absolute position is assumed.
float StripX(LevelItem& picture) {
  return picture.GetNode()->Transform().Position().x;
}

// The fixture's pictures have 3 and 4 differences, hence 7 finds in all. Each delay is checked
// from both sides: a reading shortly before it should end shows the old state, and one shortly
// after shows the new.
TEST_F(FindLevel, TwoPicturesSlideAfterTheThirdFindAndEndASecondAfterTheSeventh) {
  StartRound({9001, 9002});
  ASSERT_EQ(Level().LevelFindTotal, 7);
  ASSERT_EQ(Picture(0).FindTotal, 3);
  ASSERT_EQ(Picture(1).FindTotal, 4);
  // Both level rows that the fixture registers have a time of 60, and the round's clock is their
  // sum: 60 + 60 = 120.
  EXPECT_EQ(Battle()->AllGameTime, 120);
  const float first = StripX(Picture(0));
  EXPECT_FLOAT_EQ(StripX(Picture(1)) - first, LevelManager::kStripStep);

  std::vector<int> changes;
  GameAction<int> onChange([&](int id) { changes.push_back(id); });
  EventManager::ActionOnCurLevelItemChange.Add(onChange);
  for (int group = 1; group <= 3; ++group) ASSERT_TRUE(game->Tap(MarkPath(9001, true, group)));
  EXPECT_EQ(Self().FindCount, 3);
  // The index and the current picture move on at the third find itself; only the strip and the
  // change event wait for the slide. Code that reads them in between already sees picture 1.
  EXPECT_EQ(Level().CurLevelIndex, 1);
  EXPECT_EQ(Level().CurLevelItem.Get(), &Picture(1));

  game->AdvanceSeconds(0.45);  // the slide waits half a second
  EXPECT_FLOAT_EQ(StripX(Picture(0)), first);
  EXPECT_TRUE(changes.empty());
  game->AdvanceSeconds(0.6);  // and takes another half: the countdown restarts as it ends
  // 0.45 + 0.6 = 1.05 seconds have passed since the third find, just over the half-second wait
  // plus the half-second slide. Picture 1 now stands where picture 0 began, and picture 0 is one
  // step to its left.
  EXPECT_NEAR(StripX(Picture(1)), first, 0.01);
  EXPECT_NEAR(StripX(Picture(0)), first - LevelManager::kStripStep, 0.01);
  EXPECT_EQ(changes, std::vector<int>{9002});
  // This count belongs to the current picture and starts again at 0, while FindCount runs on over
  // the whole round, from 3 here to 7 at the end.
  EXPECT_EQ(Self().FindCountByCurFindItem, 0);
  // The handler writes to a vector local to this test, so it has to leave the shared action before
  // that vector goes out of scope.
  EventManager::ActionOnCurLevelItemChange.Remove(onChange);

  // Groups 1 and 3 are tapped in the bottom half, 2 and 4 in the top, because a find counts the
  // same from either half.
  for (int group = 1; group <= 4; ++group) ASSERT_TRUE(game->Tap(MarkPath(9002, group % 2 == 0, group)));
  EXPECT_EQ(Self().FindCount, 7);
  // 0.9 seconds after the last find the round must still run, and at 0.9 + 0.2 = 1.1 it must be
  // over, which brackets the one-second wait.
  game->AdvanceSeconds(0.9);
  EXPECT_FALSE(Room().IsBattleEnd());
  game->AdvanceSeconds(0.2);
  EXPECT_TRUE(Room().IsBattleEnd());
  EXPECT_EQ(Room().GetGameResult(), GameResult::Win);
  EXPECT_EQ(game->ReadText("**/UIBattleView/lblResult"), "胜利");
}

// The round's end waits a second after the last find; a round released in
// that second takes its routine with it, so the next room plays on.
TEST_F(FindLevel, TheEndOfARoundDiesWithTheRoundThatStartedIt) {
  StartRound({9001});
  for (int group = 1; group <= 3; ++group) ASSERT_TRUE(game->Tap(MarkPath(9001, true, group)));
  // Half a second is the middle of the one-second wait, so the release below happens with the end
  // routine still pending.
  game->AdvanceSeconds(0.5);
  ASSERT_FALSE(Room().IsBattleEnd());
  // The release must come before the second StartRound, since MakeRoom expects that no room is in
  // play.
  GameManager::Instance()->BattleRelease(false, false);
  StartRound({9001});
  // The old routine had half a second left; two seconds would let it fire if it had survived the
  // release.
  game->AdvanceSeconds(2);
  EXPECT_FALSE(Room().IsBattleEnd()) << "the released round ended its successor";
  EXPECT_EQ(Self().FindCount, 0);
}

TEST_F(FindLevel, ABottomTapMarksTheTopTwinWithOneSoundAndOnlyOnce) {
  StartRound({9001});
  // Only the bottom mark of group 2 is touched; the checks below then read both twins, and group 1
  // to show that no other mark changed.
  ASSERT_TRUE(game->Tap(MarkPath(9001, false, 2)));
  game->AdvanceFrames(2);
  UIFindMarkItem* top = Picture(0).GetFindMarkItem(2, true);
  UIFindMarkItem* bottom = Picture(0).GetFindMarkItem(2, false);
  EXPECT_TRUE(top->IsFind());
  EXPECT_TRUE(bottom->IsFind());
  EXPECT_EQ(game->IsVisible(HalfPath(9001, true) + "/UIFindMarkItem2/picSelectMask"), true);
  EXPECT_FALSE(Picture(0).GetFindMarkItem(1, true)->IsFind());
  // A pair of twins is one find, so the count is 1 although two marks are now set.
  EXPECT_EQ(Self().FindCount, 1);
  EXPECT_EQ(SoundsPlayed("FindItem"), 1);
  EXPECT_EQ(game->ReadText("**/UIBattleView/**/lblFoundText"), "1/3");

  // Either half of a found item: no sound, no score.
  ASSERT_TRUE(game->Tap(MarkPath(9001, true, 2)));
  ASSERT_TRUE(game->Tap(MarkPath(9001, false, 2)));
  game->AdvanceFrames(2);
  EXPECT_EQ(Self().FindCount, 1);
  EXPECT_EQ(SoundsPlayed("FindItem"), 1);
  // A tap on a mark already found must not fall through to the picture beneath and count as a
  // wrong tap.
  EXPECT_EQ(Battle()->PenaltyValue, 0);
}

TEST_F(FindLevel, ARobotsFindMarksNothingOnScreen) {
  StartRound({9001});
  // The find is reported straight to the battle for actor -7, not through a tap, so the marks can
  // change only if the battle treats another actor's find as the player's own.
  Battle()->OnActorFind(-7, 9001, 1);
  EXPECT_FALSE(Picture(0).GetFindMarkItem(1, true)->IsFind());
  EXPECT_FALSE(Picture(0).GetFindMarkItem(1, false)->IsFind());
}

TEST_F(FindLevel, ZoomAndPanStayWithinThePicture) {
  StartRound({9001});
  LevelItem& level = Picture(0);
  platform::RectTransform& top = level.top->Transform();
  platform::RectTransform& bottom = level.bottom->Transform();
  struct Case {
    const char* what;
    float zoom;
    platform::Vec2 pan;  // in drag units, times DragOffest
    float scale;
    platform::Vec2 at;
  };
  // At scale s the half is 1080 s x 780 s in a 1080 x 780 window: it can move
  // 540 (s - 1) sideways and 390 (s - 1) up and down.
  const Case cases[] = {
      {"below 1 snaps to 1", -5, {0, 0}, 1, {0, 0}},
      {"at scale 1 nothing pans", 0, {3, -3}, 1, {0, 0}},
      {"above MaxScale snaps to it", 50, {0, 0}, 3, {0, 0}},
      {"a pan stops at the right and top edges", 0, {100, 100}, 3, {1080, 780}},
      {"and at the left and bottom ones", 0, {-100, -100}, 3, {-1080, -780}},
      {"zooming out pulls the pan back inside", -1, {0, 0}, 2, {-540, -390}},
      {"a small pan moves freely",
       0,
       {1, 0.5f},
       2,
       {-540 + 1 * level.DragOffest, -390 + 0.5f * level.DragOffest}},
  };
  // The cases share one picture, so each starts from the scale and offset the one before it left,
  // and their order matters. The pan of 100 relies on scale 3 from the case above it: the limits
  // are 540 * 2 = 1080 and 390 * 2 = 780. Zooming out to 2 then halves them to 540 and 390.
  for (const Case& c : cases) {
    // Dividing by ScaleOffest cancels the factor the handler applies, so zoom is a plain change of
    // scale: -1 takes 3 to 2. A zero zoom or pan means that the handler is not called.
    if (c.zoom != 0) level.OnActionOnScale(c.zoom / level.ScaleOffest);
    if (c.pan.x != 0 || c.pan.y != 0) level.OnActionOnDrag(c.pan);
    EXPECT_FLOAT_EQ(top.LocalScale().x, c.scale) << c.what;
    EXPECT_NEAR(top.AnchoredPosition().x, c.at.x, 0.01) << c.what;
    EXPECT_NEAR(top.AnchoredPosition().y, c.at.y, 0.01) << c.what;
    EXPECT_FLOAT_EQ(bottom.LocalScale().x, top.LocalScale().x) << c.what;
    EXPECT_EQ(bottom.AnchoredPosition().x, top.AnchoredPosition().x) << c.what;
    EXPECT_EQ(bottom.AnchoredPosition().y, top.AnchoredPosition().y) << c.what;
  }
  // The last case left the picture at scale 2 and off centre, so this shows that entering a
  // picture resets both halves.
  level.EnterItem();
  EXPECT_EQ(top.AnchoredPosition().x, 0);
  EXPECT_EQ(bottom.LocalScale().x, 1);
}

TEST_F(FindLevel, TouchesPanAndZoomBothHalvesAndADragIsNoTap) {
  StartRound({9001});
  LevelItem& level = Picture(0);
  ASSERT_TRUE(game->Pinch(HalfPath(9001, false), 120));
  const float zoomed = level.top->Transform().LocalScale().x;
  // A scale above 1.2 leaves more than 540 * 0.2 = 108 of sideways room, so the 60-pixel drag
  // below is not cut short by the edge.
  EXPECT_GT(zoomed, 1.2f);
  EXPECT_FLOAT_EQ(level.bottom->Transform().LocalScale().x, zoomed);
  ASSERT_TRUE(game->Drag(HalfPath(9001, true), -60, 0));
  EXPECT_LT(level.top->Transform().AnchoredPosition().x, -50);
  EXPECT_EQ(level.bottom->Transform().AnchoredPosition().x, level.top->Transform().AnchoredPosition().x);
  EXPECT_EQ(Battle()->PenaltyValue, 0) << "neither the pinch nor the drag is a wrong tap";
}

TEST_F(FindLevel, DragStepsBelowTwoPixelsMoveNothing) {
  struct Case {
    platform::Vec2 to;
    platform::Vec2 delta;
  };
  // Each axis is judged alone: {-300, 1} keeps its x and drops its y. What passes the two-pixel
  // threshold is divided by 100, so 2.5 pixels become 0.025 drag units.
  const Case cases[] = {
      {{1.9f, -1.9f}, {0, 0}}, {{2.5f, 0}, {0.025f, 0}}, {{-300, 1}, {-3, 0}}, {{0, 50}, {0, 0.5f}}};
  for (const Case& c : cases) {
    platform::Vec2 delta = DragBehavior::DragDelta({0, 0}, c.to);
    EXPECT_FLOAT_EQ(delta.x, c.delta.x) << c.to.x << "," << c.to.y;
    EXPECT_FLOAT_EQ(delta.y, c.delta.y) << c.to.x << "," << c.to.y;
  }
}

TEST_F(FindLevel, NothingIsLoadedOnceTheRoundRuns) {
  StartRound({9001, 9002});
  // From here every asset must come from a cache: the tree goes away, and a
  // load would either wait on the loader or fail on the missing file.
  std::filesystem::remove_all(root);
  // Capture starts after the round has been loaded, so the errors searched at the end come from
  // play alone.
  platform::LogCapture log;
  platform::AssetLoader& loader = game->GetEngine().Assets();
  // The queue is checked after each frame, 60 to a second. Checking only at the end of a longer
  // advance would miss a load that had been requested and finished in the meantime.
  auto step = [&](double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      game->AdvanceFrames(1);
      ASSERT_EQ(loader.Pending(), 0u) << "a load was requested during the round";
    }
  };
  for (int i = 0; i < 3; ++i) {  // three quick wrong taps: markers, a penalty, its item
    // A tap on a half lands at its centre, which the fixture keeps clear of marks, so it counts as
    // wrong.
    ASSERT_TRUE(game->Tap(HalfPath(9001, true)));
    step(0.4);
  }
  Picture(0).GetFindMarkItem(1, false)->ShowTip();
  step(0.5);
  for (int group = 1; group <= 3; ++group) ASSERT_TRUE(game->Tap(MarkPath(9001, false, group)));
  step(1.5);  // the slide to the second picture
  for (int group = 1; group <= 4; ++group) ASSERT_TRUE(game->Tap(MarkPath(9002, true, group)));
  step(1.5);
  EXPECT_TRUE(Room().IsBattleEnd());
  // A load that fails at once may never show as pending, so the error log is searched as well.
  for (const char* load : {"Assets/", "meta/", PoolManager::kLoadFailed})
    EXPECT_FALSE(log.Contains(platform::LogLevel::Error, load)) << "a load failed on " << load;
}

TEST_F(FindLevel, AHintRunsATrailRoundTheMarkUntilItIsFound) {
  StartRound({9001});
  UIFindMarkItem* mark = Picture(0).GetFindMarkItem(3, false);
  mark->ShowTip();
  game->AdvanceFrames(1);
  const std::string path = HalfPath(9001, false) + "/UIFindMarkItem3";
  EXPECT_EQ(game->IsVisible(path + "/picTip"), true);
  EXPECT_EQ(game->IsVisible(path + "/Trail"), true);
  platform::Node* trail = game->Find(path + "/Trail");
  // Round the corners: top-left first, a round in two seconds.
  EXPECT_NEAR(trail->Transform().LocalPosition().x, -45, 8);
  // The corners are half of the mark's 90 x 80 rectangle, which gives 45 and 40. A side of 90 in
  // half a second is about 3 units a frame, so a tolerance of 8 allows for a frame or two.
  EXPECT_NEAR(trail->Transform().LocalPosition().y, 40, 8);
  game->AdvanceSeconds(0.5);  // a quarter round: the top-right corner
  EXPECT_NEAR(trail->Transform().LocalPosition().x, 45, 8);
  EXPECT_NEAR(trail->Transform().LocalPosition().y, 40, 8);
  game->AdvanceSeconds(2);
  EXPECT_EQ(game->IsVisible(path + "/Trail"), true) << "the trail goes on";

  // The hint was started on the mark itself, so the controller's index is set by hand here to show
  // that the find clears it to -1.
  Controller().TipGroupIndex = 3;
  // The top twin is tapped while the hint runs on the bottom one: a find in either half must end
  // it.
  ASSERT_TRUE(game->Tap(MarkPath(9001, true, 3)));
  EXPECT_EQ(game->IsVisible(path + "/picTip"), false);
  EXPECT_EQ(game->IsVisible(path + "/Trail"), false);
  EXPECT_EQ(Controller().TipGroupIndex, -1);
  // Groups 1 and 2 are still open, and the search for an unfound mark returns the first of them.
  EXPECT_EQ(Picture(0).GetNotFindMarkItem(), &Picture(0).dicMarkItem.at(1));
}

TEST_F(FindLevel, ASpecialItemComesWithAPromptAndFliesWhenFound) {
  // This replaces the fixture's level table, and must happen before MakeRoom so that the round is
  // built from the row with the special icon.
  RegisterLevels({{9001, 60, 10, "clue_glass"}});
  WriteAsset("Assets/ResourcesTemp/Atlas/AtlasPublic.spriteatlas",
             R"({"sprites": [{"name": "clue_glass", "x": 0, "y": 0, "w": 8, "h": 8}]})");
  platform::ImageFile::SavePng({8, 8, std::vector<uint8_t>(8 * 8 * 4, 200)},
                               root / "Assets/ResourcesTemp/Atlas/AtlasPublic.png");
  // StartRound does not fit here: the prompt hook has to be set between making the room and
  // starting the game, and StartRound also insists on a current picture, which stays null until
  // the prompt is closed.
  MakeRoom({9001});
  BattleController* controller = RoundController();
  controller->ShowSpecialCluesPrompt = [this] { ++offers; };  // the prompt, counted
  GameManager::Instance()->StartGame();
  game->AdvanceFrames(10);
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(Level().CurLevelItem.Get(), nullptr) << "the picture waits for the prompt";
  EXPECT_FALSE(controller->TimeTweener.IsActive()) << "and so does the countdown";

  Level().YieldStartLevel();  // the prompt is closed
  game->AdvanceFrames(1);
  EXPECT_TRUE(controller->TimeTweener.IsActive());
  std::vector<UIFindMarkItem*> specials = Picture(0).GetSpecialFindMarkArray();
  ASSERT_EQ(specials.size(), 1u);
  EXPECT_EQ(specials[0]->GroupIndex(), 3);
  ASSERT_TRUE(game->Tap(MarkPath(9001, true, 3)));
  EXPECT_NE(game->Find("**/SpecialFly"), nullptr);
  // The slot in the bottom bar is looked up by the same group number as the mark, 3.
  UIBottomMarkItem* slot = controller->battleView->GetBottomMarkItem(3);
  ASSERT_NE(slot, nullptr);
  EXPECT_FALSE(slot->picIcon->GetNode()->ActiveSelf()) << "the clue shows only once it has landed";
  game->AdvanceSeconds(1);
  EXPECT_EQ(game->Find("**/SpecialFly"), nullptr) << "the flight ends by removing the icon";
  EXPECT_TRUE(slot->picIcon->GetNode()->ActiveSelf()) << "the landed clue fills its slot of the bottom bar";
  EXPECT_FALSE(slot->picBg2->GetNode()->ActiveSelf());
  ASSERT_NE(slot->picIcon->GetSprite(), nullptr);
}

}  // namespace
