/*
 * Turns JSON scripts into lists of actions and plays them against a small game built for the test.
 * The parser tests need no game: text goes in, and either actions or an error message comes out.
 * The runner tests build a scene in the harness's firstScene callback, parse a script, assert that
 * it parsed, and hand its actions to a runner that writes readings to a string stream. What the
 * script did is then read from the returned ScriptEnd, the stream's text and the state left in the
 * game. Time is counted in engine frames, 60 to a simulated second.
 */
#include "platform/harness/ScriptParser.h"

#include "platform/harness/GameHarness.h"
#include "platform/harness/ScriptRunner.h"
#include "platform/input/PointerHandlers.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace platform {
namespace {

// Parsing is all or nothing: whatever is wrong with one action, the result must be not Ok, carry a
// message and hold no actions, so a runner can't start on half a script.
TEST(ScriptParser, MalformedScriptsNameTheActionAndTheProblem) {
  struct Case {
    const char* script;
    const char* fragment;  // expected in the message
  };
  // Messages give the action's index, counted from 0, and then its JSON text. In the third row the
  // valid wait is action 0 and the bare number 3 is action 1, hence "action 1 3:". The fragments
  // are parts of messages, so the wording around them may change freely.
  const Case cases[] = {
      {"not json", "not valid JSON"},
      {R"({"wait": 1})", "JSON array"},
      {R"([{"wait": 1}, 3])", R"(action 1 3: an action must be an object)"},
      {R"([{}])", "action 0 {}: no known action"},
      {R"([{"jump": "x"}])", "no known action"},
      {R"([{"wait": 1, "tap": "a"}])", R"(has "wait" and "tap")"},
      {R"([{"frames": 1}, {"wait": "soon"}])", R"(action 1 {"wait":"soon"}: "wait" needs a number)"},
      {R"([{"wait": -1}])", "from 0 to"},
      {R"([{"wait": 1e308}])", "from 0 to 86400"},
      {R"([{"sleep": 3600}])", R"("sleep" needs a number of seconds from 0 to 60)"},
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
      {R"([{"net": "off"}])", R"("net" must be true or false)"},
      {R"([{"quit": false}])", R"("quit" must be true)"},
      {R"([{"kill": 1}])", R"("kill" must be true)"},
      {R"([{"until": "a", "timeout": 2}])", R"("until" needs "visible")"},
      {R"([{"until": "a", "visible": "yes", "timeout": 2}])", R"("until" needs "visible")"},
      {R"([{"until": "a", "visible": true}])", R"(needs a "timeout")"},
      {R"([{"until": "a", "visible": true, "timeout": 0}])", R"(needs a "timeout")"},
      {R"([{"until": "", "visible": true, "timeout": 1}])", R"("until" needs a non-empty string)"},
      {R"([{"until": "a", "visible": true, "timeout": 1, "all": true}])", R"(unknown key "all" for "until")"},
      {R"([{"tapAt": "centre"}])", R"("tapAt" needs [x, y])"},
      {R"([{"tapAt": [540]}])", R"("tapAt" needs [x, y])"},
      {R"([{"tapAt": [540, 960, 0]}])", R"("tapAt" needs [x, y])"},
      {R"([{"tapAt": [540, "top"]}])", R"("tapAt" needs [x, y])"},
      {R"([{"tapAt": [1, 2], "all": true}])", R"(unknown key "all" for "tapAt")"},
      {R"([{"type": "**/inputName"}])", R"("type" needs the "text")"},
      {R"([{"type": "**/inputName", "text": 5}])", R"("type" needs the "text")"},
      {R"([{"type": "", "text": "a"}])", R"("type" needs a non-empty string)"},
      {R"([{"type": "a", "text": "b", "dx": 1}])", R"(unknown key "dx" for "type")"},
  };
  // Hostile texts: nested far too deep for a recursive reader, and too long.
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  // Blanks between brackets are legal JSON for an empty array, and the text is kMaxBytes + 2 bytes
  // long, so its length is the sole ground for refusing it.
  const std::string huge = "[" + std::string(ScriptParser::kMaxBytes, ' ') + "]";
  // Case stores bare pointers, so deep and huge have to be named strings that live until the loop
  // below ends; c_str() of a temporary would dangle.
  const Case hostile[] = {{deep.c_str(), "deeper than 32 levels"}, {huge.c_str(), "at most"}};
  std::vector<Case> all(std::begin(cases), std::end(cases));
  all.insert(all.end(), std::begin(hostile), std::end(hostile));
  for (const Case& c : all) {
    ScriptParse parsed = ScriptParser::Parse(c.script);
    // Cut to 80 characters because the generated texts would flood the output; deep alone is
    // 200,000 characters long.
    EXPECT_FALSE(parsed.Ok()) << std::string_view(c.script).substr(0, 80);
    EXPECT_NE(parsed.error.find(c.fragment), std::string::npos)
        << std::string_view(c.script).substr(0, 80) << "\n  gave: " << parsed.error;
    EXPECT_TRUE(parsed.actions.empty()) << "nothing runs from a malformed script";
  }
}

TEST(ScriptParser, ReadsEveryActionWithItsArguments) {
  ScriptParse parsed = ScriptParser::Parse(R"([
    {"wait": 1.5}, {"frames": 3}, {"tap": "a"}, {"tap": "b", "all": true},
    {"drag": "c", "dx": 120}, {"pinch": "d", "delta": -80}, {"text": "e"}, {"visible": "f"},
    {"pref": "SoundKey"}, {"screenshot": "main"}, {"pause": true}, {"pause": false}, {"quit": true},
    {"kill": true}, {"tapAt": [540.5, 12]}, {"type": "**/inputName", "text": "林小满"},
    {"type": "**/inputName", "text": ""}, {"sleep": 2.5}])");
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  // Later checks index up to 17, so a wrong count has to end the test here instead of reading past
  // the vector.
  ASSERT_EQ(parsed.actions.size(), 18u);
  EXPECT_EQ(parsed.actions[17].verb, ScriptVerb::Sleep);
  EXPECT_DOUBLE_EQ(parsed.actions[17].seconds, 2.5);
  EXPECT_EQ(parsed.actions[14].verb, ScriptVerb::TapAt);
  EXPECT_FLOAT_EQ(parsed.actions[14].x, 540.5f);
  EXPECT_FLOAT_EQ(parsed.actions[14].y, 12);
  // "text" is also an action on its own, yet beside "type" it is no second verb. Contrast "wait"
  // with "tap", which the parser refuses as two actions in one object.
  EXPECT_EQ(parsed.actions[15].verb, ScriptVerb::Type) << "its \"text\" is an argument, not a reading";
  EXPECT_EQ(parsed.actions[15].target, "**/inputName");
  EXPECT_EQ(parsed.actions[15].text, "林小满");
  // The target path may not be empty but the text may: a missing "text" is an error, an empty one
  // is a valid argument.
  EXPECT_EQ(parsed.actions[16].text, "") << "typing nothing clears the field";
  EXPECT_EQ(parsed.actions[13].verb, ScriptVerb::Kill);
  const auto& a = parsed.actions;
  EXPECT_EQ(a[0].verb, ScriptVerb::Wait);
  EXPECT_DOUBLE_EQ(a[0].seconds, 1.5);
  EXPECT_EQ(a[1].frames, 3);
  EXPECT_FALSE(a[2].all);
  EXPECT_TRUE(a[3].all);
  EXPECT_EQ(a[3].target, "b");
  EXPECT_FLOAT_EQ(a[4].dx, 120);
  // The script gave "dx" alone. One of the two is enough, and the other is then 0.
  EXPECT_FLOAT_EQ(a[4].dy, 0);
  EXPECT_FLOAT_EQ(a[5].delta, -80);
  EXPECT_EQ(a[8].verb, ScriptVerb::Pref);
  EXPECT_EQ(a[9].target, "main");
  EXPECT_TRUE(a[10].paused);
  EXPECT_FALSE(a[11].paused);
  EXPECT_EQ(a[12].verb, ScriptVerb::Quit);
  // An empty array is a script with nothing to do, which is no error, unlike an empty action
  // object.
  EXPECT_TRUE(ScriptParser::Parse("[]").Ok());
}

// Counts the pause hooks, to see the script's pause reach the game.
class PauseCounter : public Component {
 public:
  // The conditional picks one of the two counters as an lvalue, and the increment applies to that
  // one.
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
  // 0.5 s at 60 frames a second is 30 frames, which is the whole count. The readings, the tap that
  // finds nothing, both pauses and the quit therefore run no frames of their own.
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
    // The countdown meets 0 on the 90th update and then goes on below it, so the node is shown a
    // single time. The component sits on UIRoot because Late is looked up beneath it.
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
  // Frames are measured from here, so any that ran before the script don't count.
  const int64_t start = game.GetEngine().Clock().FrameCount();

  EXPECT_EQ(runner.Run(parsed.actions), ScriptEnd::Failed);
  EXPECT_EQ(out.str(),
            "visible **/Late = true\n"
            "until **/Late visible = false: timed out after 0.5 s\n")
      << "a missing node counts as hidden; the failing wait stops the script";
  // About 1.5 s until the node shows, then the half second of the failed wait.
  const int64_t frames = game.GetEngine().Clock().FrameCount() - start;
  // 90 frames for the node plus 0.5 s x 60 = 30 for the timeout make 120. One frame either way is
  // allowed, so the range is 119 to 121.
  EXPECT_GE(frames, 89 + 30);
  EXPECT_LE(frames, 91 + 30);
}

// Counts the clicks that reach it.
class ClickCounter : public Component, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { ++clicks; }
  int clicks = 0;
};

//   UIRoot
//     Corner     200 x 200 in the upper-left corner of the canvas, counting clicks
//     inputName  an input field at the centre, holding "旧名"
TEST(ScriptRunner, TapAtHitsWhatLiesAtTheCanvasPointAndTypeReplacesTheFieldsText) {
  HarnessOptions options;
  options.fakeText = true;
  options.outputSize = {540, 960};  // half the canvas: canvas units are not screen pixels
  options.firstScene = [](Engine& engine) {
    Node* root = engine.Scenes().ActiveScene()->CreateRoot("UIRoot");
    root->Transform().SetAnchors({0, 0}, {1, 1});
    Node* corner = root->CreateChild("Corner");
    // Anchor and pivot are both (0, 1), the upper left with y running up, so the square hangs from
    // the root's top-left corner. (100, 1820) falls inside it, (300, 1820) is too far right and
    // (100, 100) too low. That last tap would be a hit if y were measured from the top.
    corner->Transform().SetAnchors({0, 1}, {0, 1});
    corner->Transform().SetPivot({0, 1});
    corner->Transform().SetSizeDelta({200, 200});
    corner->AddComponent<Image>(engine.Ui());
    corner->AddComponent<ClickCounter>();
    Node* input = root->CreateChild("inputName");
    input->Transform().SetSizeDelta({600, 100});
    input->AddComponent<Image>(engine.Ui());
    auto* field = input->AddComponent<InputField>(engine.Ui());
    // The script reads its text from this child, so the wiring shows that typing reaches the
    // displayed text as well as the field's own value.
    field->textComponent = input->CreateChild("Text")->AddComponent<Text>(engine.Ui());
    // The limit counts characters, not bytes: the four that remain after typing take twelve bytes
    // in UTF-8.
    field->characterLimit = 4;
    // Two characters are present beforehand. If typing appended, they would use up half the limit
    // and show in the result.
    field->SetText("旧名");
  };
  GameHarness game(options);
  std::vector<std::string> ended;
  // The scene already exists when the harness constructor returns, so the field can be looked up
  // and listened to before the script runs.
  auto* field = game.Find("**/inputName")->GetComponent<InputField>();
  field->onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });
  ScriptParse parsed = ScriptParser::Parse(R"([
    {"tapAt": [100, 1820]}, {"tapAt": [300, 1820]}, {"tapAt": [100, 100]},
    {"type": "**/inputName", "text": "林小满侦探社"}, {"text": "**/inputName/Text"},
    {"type": "**/Corner", "text": "x"}, {"type": "**/Nope", "text": "x"}])");
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  std::ostringstream out;
  ScriptRunner runner(game, ::testing::TempDir(), out);

  // Next means that the script ran to its end with no quit and no failed wait. Typing at a node
  // without a field, or at a path that finds nothing, doesn't stop it.
  EXPECT_EQ(runner.Run(parsed.actions), ScriptEnd::Next);
  EXPECT_EQ(game.Find("**/Corner")->GetComponent<ClickCounter>()->clicks, 1)
      << "only the tap inside the corner's 200 canvas units reaches it";
  EXPECT_EQ(field->GetText(), "林小满侦") << "typed through the field's limit of 4";
  // The single entry holds the text after the limit was applied. The two later "type" actions find
  // no field and raise no event.
  EXPECT_EQ(ended, (std::vector<std::string>{"林小满侦"})) << "Return ends the edit once";
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(out.str(), "text **/inputName/Text = 林小满侦\n") << "a node without a field types nothing";
}

}  // namespace
}  // namespace platform
