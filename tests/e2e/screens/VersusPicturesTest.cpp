// Every picture of a versus match sits where the round's first one does: the
// pictures that come after a find slide into the same frame under the cards,
// in the first round and in the final one, and nothing of the pictures done
// shows beside them. Played with tests/e2e/scripts/versus_pictures.json, whose
// screenshots are the ones looked at.
#include "ScreensFixture.h"

#include "battle/level/BattleManager.h"
#include "../../support/RoundController.h"
#include "battle/view/BattleController.h"
#include "battle/level/LevelItem.h"
#include "battle/level/LevelManager.h"
#include "platform/harness/ScriptParser.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Frame {
  platform::Rect top, bottom;
};

// The two halves of the picture shown now, in canvas units.
std::optional<Frame> ShownFrame() {
  BattleController* screen = RoundController();
  BattleManager* battle = screen ? screen->Battle() : nullptr;
  LevelItem* picture = battle && battle->LevelManager ? battle->LevelManager->CurLevelItem.Get() : nullptr;
  if (!picture) return std::nullopt;
  platform::Node* top = picture->GetNode()->Find("TopMask");
  platform::Node* bottom = picture->GetNode()->Find("BottomMask");
  if (!top || !bottom) return std::nullopt;
  return Frame{top->Transform().WorldRect(), bottom->Transform().WorldRect()};
}

// Pictures of the round other than the one shown that are still drawn.
int OthersShown() {
  BattleController* screen = RoundController();
  BattleManager* battle = screen ? screen->Battle() : nullptr;
  if (!battle || !battle->LevelManager) return 0;
  int shown = 0;
  for (const auto& picture : battle->LevelManager->ListLevelItem)
    if (picture && picture.Get() != battle->LevelManager->CurLevelItem.Get() &&
        picture->GetNode()->ActiveInHierarchy())
      ++shown;
  return shown;
}

void ExpectSameRect(const platform::Rect& got, const platform::Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.5f) << what;
  EXPECT_NEAR(got.y, want.y, 0.5f) << what;
  EXPECT_NEAR(got.width, want.width, 0.5f) << what;
  EXPECT_NEAR(got.height, want.height, 0.5f) << what;
}

TEST_F(Screens, EveryPictureOfAVersusMatchSitsInTheFirstOnesFrame) {
  std::ifstream file(std::string(SCREENS_E2E_SCRIPT_DIR) + "/versus_pictures.json");
  std::stringstream text;
  text << file.rdbuf();
  platform::ScriptParse parsed = platform::ScriptParser::Parse(text.str());
  ASSERT_TRUE(parsed.Ok()) << parsed.error;

  Boot({});
  std::optional<Frame> first;
  std::vector<std::string> compared;
  size_t from = 0;
  for (size_t i = 0; i < parsed.actions.size(); ++i) {
    const platform::ScriptAction& action = parsed.actions[i];
    if (action.verb != platform::ScriptVerb::Screenshot) continue;
    RunActions(std::span(parsed.actions).subspan(from, i + 1 - from));
    from = i + 1;
    std::optional<Frame> frame = ShownFrame();
    ASSERT_TRUE(frame) << "no picture is shown at " << action.target;
    EXPECT_EQ(OthersShown(), 0) << "a picture done still shows beside " << action.target;
    if (!first) {
      first = frame;
      // The first picture lies below the cards, inside the canvas.
      EXPECT_GE(first->bottom.y, 0.f);
      continue;
    }
    ExpectSameRect(frame->top, first->top, action.target + ", top half");
    ExpectSameRect(frame->bottom, first->bottom, action.target + ", bottom half");
    compared.push_back(action.target);
  }
  EXPECT_EQ(compared, (std::vector<std::string>{"versus_picture_2", "versus_picture_3"}));
}

}  // namespace
