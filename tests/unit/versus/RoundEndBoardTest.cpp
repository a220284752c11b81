// The round-end board on screen: a field of four after the first round, the
// player second. The slots fill in the start-of-round order, the player's
// slot moves up (growing while it moves) while the leader's stays put, the two
// last fade to grey, and the countdown runs 3, 2, 1, 0 before the board closes.
#include "LevelFixture.h"
#include "platform/ui/Text.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "versus/MatchEndController.h"
#include "versus/UIRoundEndView.h"

#include <algorithm>

namespace {

class RoundEndBoard : public LevelFixture {
 protected:
  void BeforeBoot() override {
    std::ifstream in(std::string(LEVEL_TEST_SOURCE_DIR) + "/content/views/versus/UIRoundEndView.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    WriteAsset("Assets/ResourcesTemp/Prefab/UI/View/UIRoundEndView.prefab", text);
    CopySprites(nlohmann::json::parse(text, nullptr, false));
  }

  static UIRoundEndView::Entry Line(int id, int find, int time, int reward) {
    return {id, "actor" + std::to_string(id), "head_1", find, time, reward, find + time + reward};
  }

  UIRoundEndView& Open(const UIRoundEndView::Board& board) {
    RegisterUIView<UIRoundEndView>(game->GetEngine().Components(), UIRoundEndView::ClassName);
    // The board is handed its snapshot and the match, as MatchEndController's round end hands them.
    game->GetEngine().Routines().Start(
        [](UIRoundEndView::Board given, MatchEndController* match) -> platform::Task<void> {
          UIRoundEndView* view = co_await UIManager::getInstance().Open<UIRoundEndView>();
          view->ShowRound(std::move(given), match);
        }(board, &match));
    game->AdvanceFrames(3);
    UIRoundEndView* view = UIManager::getInstance().GetView<UIRoundEndView>();
    EXPECT_NE(view, nullptr);
    // As MatchEndController::OnRoundEnd keeps the board it opened.
    match._roundEndView = view;
    return *view;
  }

  MatchEndController match;  // a match without a room: it counts down and closes the board

  static platform::Vec2 At(const UIRoundEndView::PlayerItem& slot) {
    return slot.Transform->Transform().AnchoredPosition();
  }
  static float Grey(const UIRoundEndView::PlayerItem& slot) {
    return slot.picBg->GetMaterialFloat("_Value");
  }
};

TEST_F(RoundEndBoard, FourActorsThePlayerSecondTheLeaderStaysTheTwoLastTurnGreyThenTheCountdown) {
  UIRoundEndView::Board board;
  board.roundIndex = 1;
  board.playerId = 1001;
  board.startOrder = {Line(-1, 50, 4, 40), Line(-2, 30, 2, 20), Line(-3, 20, 1, 10), Line(1001, 40, 3, 30)};
  board.ranking = {-1, 1001, -2, -3};
  UIRoundEndView& view = Open(board);
  EXPECT_EQ(game->ReadText("**/UIRoundEndView/**/lblRound"), "回合：1/2");
  EXPECT_EQ(view.dicIndex.at(1001), 3) << "slots in the start-of-round order";
  for (const auto& slot : view.PlayerItemArray) EXPECT_TRUE(slot.Transform->ActiveSelf());
  EXPECT_EQ(view.PlayerItemArray[3].RankIndex, 2);
  EXPECT_EQ(view.PlayerItemArray[3].lblIndex->GetText(), "2");
  const platform::Vec2 leader = At(view.PlayerItemArray[0]);
  const platform::Vec2 second = view.posArray[1];

  // Four rolls of a second each and two seconds' pause, then the player's slot moves up.
  game->AdvanceSeconds(6.3f);
  EXPECT_EQ(view.PlayerItemArray[3].lblAllScore->GetText(), "73");
  EXPECT_TRUE(view.isStor);
  game->AdvanceSeconds(0.4f);
  EXPECT_GT(view.PlayerItemArray[3].Transform->Transform().LocalScale().x, 1.2f) << "a moving slot grows";
  EXPECT_FLOAT_EQ(view.PlayerItemArray[0].Transform->Transform().LocalScale().x, 1.f) << "the leader keeps its place";
  game->AdvanceSeconds(1.0f);
  EXPECT_NEAR(At(view.PlayerItemArray[3]).y, second.y, 1);
  EXPECT_NEAR(At(view.PlayerItemArray[0]).y, leader.y, 1);

  // The fades: 0.7 s, then 2 s; the third and the fourth turn grey, the two best do not.
  game->AdvanceSeconds(3.0f);
  EXPECT_FLOAT_EQ(Grey(view.PlayerItemArray[1]), 1.f);
  EXPECT_FLOAT_EQ(Grey(view.PlayerItemArray[2]), 1.f);
  EXPECT_FLOAT_EQ(Grey(view.PlayerItemArray[0]), 0.f);
  EXPECT_FLOAT_EQ(Grey(view.PlayerItemArray[3]), 0.f);
  // The leader's fade ended first, so the countdown has begun; it runs 3, 2, 1, 0 and the board closes.
  EXPECT_EQ(game->IsVisible("**/UIRoundEndView/**/lblTime"), true);
  const int shown = std::stoi(view.lblTime->GetText());
  EXPECT_GE(shown, 0);
  EXPECT_LE(shown, 3);
  game->AdvanceSeconds(1.0f);
  EXPECT_EQ(std::stoi(view.lblTime->GetText()), std::max(shown - 1, 0));
  game->AdvanceSeconds(static_cast<float>(shown) + 0.5f);
  EXPECT_EQ(game->IsVisible("**/UIRoundEndView"), false);
}

}  // namespace
