#include "platform/harness/ScriptParser.h"

#include "platform/harness/GameHarness.h"
#include "platform/harness/ScriptRunner.h"
#include "platform/scene/Node.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace platform {
namespace {

TEST(ScriptParser, MalformedScriptsNameTheActionAndTheProblem) {
  struct Case {
    const char* script;
    const char* fragment;  // expected in the message
  };
  const Case cases[] = {
      {"not json", "not valid JSON"},
      {R"({"wait": 1})", "JSON array"},
      {R"([{"wait": 1}, 3])", R"(action 1 3: an action must be an object)"},
      {R"([{}])", "action 0 {}: no known action"},
      {R"([{"jump": "x"}])", "no known action"},
      {R"([{"wait": 1, "tap": "a"}])", R"(has "wait" and "tap")"},
      {R"([{"frames": 1}, {"wait": "soon"}])", R"(action 1 {"wait":"soon"}: "wait" needs a number)"},
      {R"([{"wait": -1}])", "0 or more"},
      {R"([{"frames": 1.5}])", R"("frames" needs a whole number)"},
      {R"([{"frames": -2}])", R"("frames" needs a whole number)"},
      {R"([{"tap": ""}])", R"("tap" needs a non-empty string)"},
      {R"([{"tap": 7}])", R"("tap" needs a non-empty string)"},
      {R"([{"tap": "a", "all": "yes"}])", R"("all" must be true or false)"},
      {R"([{"tap": "a", "dx": 3}])", R"(unknown key "dx" for "tap")"},
      {R"([{"drag": "a"}])", R"("drag" needs "dx" or "dy")"},
      {R"([{"drag": "a", "dx": "far"}])", R"("dx" must be a number)"},
      {R"([{"pinch": "a"}])", R"("pinch" needs a number "delta")"},
      {R"([{"text": null}])", R"("text" needs a non-empty string)"},
      {R"([{"visible": ["a"]}])", R"("visible" needs a non-empty string)"},
      {R"([{"pref": ""}])", R"("pref" needs a non-empty string)"},
      {R"([{"screenshot": "../up"}])", "without folders"},
      {R"([{"screenshot": ""}])", R"("screenshot" needs a non-empty string)"},
      {R"([{"pause": 1}])", R"("pause" must be true or false)"},
      {R"([{"quit": false}])", R"("quit" must be true)"},
      {R"([{"until": "a", "timeout": 2}])", R"("until" needs "visible")"},
      {R"([{"until": "a", "visible": "yes", "timeout": 2}])", R"("until" needs "visible")"},
      {R"([{"until": "a", "visible": true}])", R"(needs a "timeout")"},
      {R"([{"until": "a", "visible": true, "timeout": 0}])", R"(needs a "timeout")"},
      {R"([{"until": "", "visible": true, "timeout": 1}])", R"("until" needs a non-empty string)"},
      {R"([{"until": "a", "visible": true, "timeout": 1, "all": true}])", R"(unknown key "all" for "until")"},
  };
  for (const Case& c : cases) {
    ScriptParse parsed = ScriptParser::Parse(c.script);
    EXPECT_FALSE(parsed.Ok()) << c.script;
    EXPECT_NE(parsed.error.find(c.fragment), std::string::npos) << c.script << "\n  gave: " << parsed.error;
    EXPECT_TRUE(parsed.actions.empty()) << "nothing runs from a malformed script";
  }
}

TEST(ScriptParser, ReadsEveryActionWithItsArguments) {
  ScriptParse parsed = ScriptParser::Parse(R"([
    {"wait": 1.5}, {"frames": 3}, {"tap": "a"}, {"tap": "b", "all": true},
    {"drag": "c", "dx": 120}, {"pinch": "d", "delta": -80}, {"text": "e"}, {"visible": "f"},
    {"pref": "SoundKey"}, {"screenshot": "main"}, {"pause": true}, {"pause": false}, {"quit": true}])");
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  ASSERT_EQ(parsed.actions.size(), 13u);
  const auto& a = parsed.actions;
  EXPECT_EQ(a[0].verb, ScriptVerb::Wait);
  EXPECT_DOUBLE_EQ(a[0].seconds, 1.5);
  EXPECT_EQ(a[1].frames, 3);
  EXPECT_FALSE(a[2].all);
  EXPECT_TRUE(a[3].all);
  EXPECT_EQ(a[3].target, "b");
  EXPECT_FLOAT_EQ(a[4].dx, 120);
  EXPECT_FLOAT_EQ(a[4].dy, 0);
  EXPECT_FLOAT_EQ(a[5].delta, -80);
  EXPECT_EQ(a[8].verb, ScriptVerb::Pref);
  EXPECT_EQ(a[9].target, "main");
  EXPECT_TRUE(a[10].paused);
  EXPECT_FALSE(a[11].paused);
  EXPECT_EQ(a[12].verb, ScriptVerb::Quit);
  EXPECT_TRUE(ScriptParser::Parse("[]").Ok());
}

// Counts the pause hooks, to see the script's pause reach the game.
class PauseCounter : public Component {
 public:
  void OnApplicationPause(bool paused) override { (paused ? pauses : resumes)++; }
  int pauses = 0, resumes = 0;
};

TEST(ScriptRunner, PrintsOneLinePerReadingAndStopsAtQuit) {
  HarnessOptions options;
  options.fakeText = true;
  options.firstScene = [](Engine& engine) {
    Node* root = engine.Scenes().ActiveScene()->CreateRoot("UIRoot");
    root->AddComponent<PauseCounter>();
    root->CreateChild("Hidden")->SetActive(false);
    engine.Prefs().SetInt("SoundKey", 1);
  };
  GameHarness game(options);
  ScriptParse parsed = ScriptParser::Parse(R"([
    {"wait": 0.5}, {"visible": "UIRoot"}, {"visible": "**/Hidden"}, {"text": "**/Nope"},
    {"pref": "SoundKey"}, {"pref": "Nope"}, {"tap": "**/Nope"},
    {"pause": true}, {"pause": false}, {"quit": true}, {"visible": "UIRoot"}])");
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  std::ostringstream out;
  ScriptRunner runner(game, ::testing::TempDir(), out);

  EXPECT_EQ(runner.Run(parsed.actions), ScriptEnd::Quit);
  EXPECT_EQ(out.str(),
            "visible UIRoot = true\n"
            "visible **/Hidden = false\n"
            "text **/Nope = <missing>\n"
            "pref SoundKey = 1\n"
            "pref Nope = <missing>\n");
  EXPECT_EQ(game.GetEngine().Clock().FrameCount(), 30);
  auto* counter = game.Find("UIRoot")->GetComponent<PauseCounter>();
  EXPECT_EQ(counter->pauses, 1);
  EXPECT_EQ(counter->resumes, 1);
  EXPECT_TRUE(game.GetEngine().IsQuitting());
}

// Shows its node after a given number of frames, as a view that opens late.
class ShowAfter : public Component {
 public:
  void Update(float) override {
    if (--frames == 0) GetNode()->Find("Late")->SetActive(true);
  }
  int frames = 90;
};

TEST(ScriptRunner, UntilWaitsForTheVisibilityAskedOrFailsNamingThePath) {
  HarnessOptions options;
  options.fakeText = true;
  options.firstScene = [](Engine& engine) {
    Node* root = engine.Scenes().ActiveScene()->CreateRoot("UIRoot");
    root->CreateChild("Late")->SetActive(false);
    root->AddComponent<ShowAfter>();
  };
  GameHarness game(options);
  ScriptParse parsed = ScriptParser::Parse(R"([
    {"until": "**/Late", "visible": false, "timeout": 1}, {"until": "**/Late", "visible": true, "timeout": 5},
    {"visible": "**/Late"}, {"until": "**/Nope", "visible": false, "timeout": 1},
    {"until": "**/Late", "visible": false, "timeout": 0.5}, {"text": "**/never"}])");
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  std::ostringstream out;
  ScriptRunner runner(game, ::testing::TempDir(), out);
  const int64_t start = game.GetEngine().Clock().FrameCount();

  EXPECT_EQ(runner.Run(parsed.actions), ScriptEnd::Failed);
  EXPECT_EQ(out.str(),
            "visible **/Late = true\n"
            "until **/Late visible = false: timed out after 0.5 s\n")
      << "a missing node counts as hidden; the failing wait stops the script";
  // About 1.5 s until the node shows, then the half second of the failed wait.
  const int64_t frames = game.GetEngine().Clock().FrameCount() - start;
  EXPECT_GE(frames, 89 + 30);
  EXPECT_LE(frames, 91 + 30);
}

}  // namespace
}  // namespace platform
