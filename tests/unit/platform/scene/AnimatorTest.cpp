/*
 * Checks an animator state machine that is built from JSON and advanced by hand with Step. A step
 * takes a transition whose trigger is set, moves the current clip forward, writes the sampled
 * values to the node, its canvas group or a child found by path, and leaves the state at the
 * clip's end where an exit-time transition exists. The fixture holds one view with a panel and
 * records each state exit. The last two tests use the clip and controller parsers without a scene.
 */
#include "platform/scene/Animator.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

// A view-like machine: Idle, Open (scale up and fade in), Close (fade out, hide the panel).
const char* kViewController = R"({
  "defaultState": "Idle",
  "clips": [
    {"name": "Open", "tracks": [
      {"path": "", "property": "scale", "keys": [{"t": 0, "v": 0.85, "ease": "outBack"}, {"t": 0.25, "v": 1}]},
      {"path": "", "property": "alpha", "keys": [{"t": 0, "v": 0}, {"t": 0.25, "v": 1}]}]},
    {"name": "Close", "tracks": [
      {"path": "", "property": "alpha", "keys": [{"t": 0, "v": 1}, {"t": 0.2, "v": 0}]},
      {"path": "Panel", "property": "active", "keys": [{"t": 0, "v": true}, {"t": 0.1, "v": false}]},
      {"path": "Missing/Node", "property": "rotation", "keys": [{"t": 0, "v": 45}]}]},
    {"name": "Spin", "length": 1, "tracks": [
      {"path": "Panel", "property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 360}]}]}],
  "states": [{"name": "Idle"}, {"name": "Open", "clip": "Open"}, {"name": "Close", "clip": "Close"},
             {"name": "Spin", "clip": "Spin", "loop": true}],
  "transitions": [
    {"from": "*", "to": "Open", "trigger": "Open"},
    {"from": "Open", "to": "Idle", "exitTime": true},
    {"from": "Idle", "to": "Close", "trigger": "Close"},
    {"from": "Close", "to": "Idle", "exitTime": true}]
})";

// A parse error fails the running test with the parser's text and yields a null controller. On
// success the parsed value is moved into a shared, constant one.
AnimatorControllerRef ParseController(const char* text) {
  std::string error;
  auto controller = AnimatorController::FromJson(nlohmann::json::parse(text), error);
  EXPECT_TRUE(controller) << error;
  return controller ? std::make_shared<const AnimatorController>(std::move(*controller)) : nullptr;
}

class AnimatorFixture : public testing::Test {
 protected:
  // Builds the nodes before the controller is set, with names that match the track paths: an empty
  // path means the animator's own node and \"Panel\" its child. The machine then stands in Idle,
  // which has no clip.
  AnimatorFixture() {
    view = scene.CreateRoot("View");
    group = view->AddComponent<CanvasGroup>();
    panel = view->CreateChild("Panel");
    animator = view->AddComponent<Animator>();
    animator->SetController(ParseController(kViewController));
    animator->AddStateExitListener([this](const std::string& s) { exits.push_back(s); });
  }
  Scene scene{"s"};
  // These pointers don't own anything; the nodes and components belong to the scene above.
  Node* view;
  Node* panel;
  CanvasGroup* group;
  Animator* animator;
  std::vector<std::string> exits;
};

TEST_F(AnimatorFixture, OpenTriggerPlaysOnceThenReportsTheExit) {
  EXPECT_EQ(animator->CurrentState(), "Idle");
  animator->SetTrigger("Open");
  animator->Step(0.1f);
  EXPECT_EQ(animator->CurrentState(), "Open");
  EXPECT_EQ(exits, std::vector<std::string>{"Idle"});
  // The same step takes the transition and plays 0.1 s of the clip: 0.1 / 0.25 = 0.4 of the fade.
  EXPECT_NEAR(group->alpha, 0.4f, 1e-4f);
  float s = view->Transform().LocalScale().x;
  EXPECT_GT(s, 0.85f + 0.15f * 0.4f);  // out-back runs ahead of linear
  EXPECT_FALSE(animator->IsTriggerSet("Open"));

  // The state time would be 0.3 s in a clip of 0.25 s.
  animator->Step(0.2f);  // past the end: clamps, applies the last key and leaves
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_EQ(exits, (std::vector<std::string>{"Idle", "Open"}));
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_FLOAT_EQ(view->Transform().LocalScale().x, 1);
}

TEST_F(AnimatorFixture, CloseHidesThePanelAndSkipsMissingNodes) {
  animator->SetTrigger("Close");
  animator->Step(0.05f);
  // A boolean track doesn't blend: at 0.05 s the key at 0 still holds, and the panel turns off
  // only from the key at 0.1 s.
  EXPECT_TRUE(panel->ActiveSelf());
  animator->Step(0.1f);
  EXPECT_FALSE(panel->ActiveSelf());
  // At 0.15 s of a 0.2 s fade from 1 to 0, a quarter is left. The track for the missing node has
  // not disturbed the others.
  EXPECT_NEAR(group->alpha, 0.25f, 1e-4f);
  animator->Step(0.1f);
  EXPECT_EQ(exits, (std::vector<std::string>{"Idle", "Close"}));
}

TEST_F(AnimatorFixture, TriggerWaitsUntilATransitionUsesIt) {
  animator->Play("Spin");  // no Close transition from Spin
  animator->SetTrigger("Close");
  animator->Step(0.5f);
  EXPECT_EQ(animator->CurrentState(), "Spin");
  // An unused trigger stays set across steps until a transition consumes it or it is reset.
  EXPECT_TRUE(animator->IsTriggerSet("Close"));
  animator->ResetTrigger("Close");
  EXPECT_FALSE(animator->IsTriggerSet("Close"));

  animator->Step(0.75f);  // loops: 1.25 s is a quarter turn into the second round
  EXPECT_NEAR(animator->StateTime(), 0.25f, 1e-4f);
  EXPECT_NEAR(panel->Transform().LocalRotation(), 90, 1e-2f);
  // A looping state has no end, so it doesn't count as finished even after a full round.
  EXPECT_FALSE(animator->IsStateFinished());
}

TEST_F(AnimatorFixture, PlayAndListenersAndRestartOnEnable) {
  int removed =
      animator->AddStateExitListener([](const std::string&) { ADD_FAILURE() << "removed listener ran"; });
  animator->RemoveStateExitListener(removed);
  EXPECT_TRUE(animator->Play("Open"));
  // An unknown state is refused without leaving the current one, so the exits below contain only
  // Idle.
  EXPECT_FALSE(animator->Play("Nope"));
  EXPECT_EQ(exits, std::vector<std::string>{"Idle"});
  EXPECT_FLOAT_EQ(group->alpha, 0);  // entering applies the first frame at once

  animator->SetTrigger("Close");
  // Turning the node off and on again restarts the machine in its default state and drops the
  // trigger set above, which would otherwise start Close from Idle.
  view->SetActive(false);
  view->SetActive(true);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_FALSE(animator->IsTriggerSet("Close"));
}

TEST(AnimationClipTest, KeyEasesShapeTheSegmentThatStartsAtThem) {
  struct Case {
    const char* ease;
    float half;  // value halfway between keys 0 and 1
  };
  // The keys lie at 0 and 2 s, so sampling at 1 s is the halfway point: inQuad gives 0.5 * 0.5 =
  // 0.25 and OutQuad 1 - 0.25 = 0.75. Step holds the first value until the next key, and outBack
  // overshoots 1 before it settles. The spelling OutQuad also shows that a capital first letter is
  // accepted.
  for (const Case& c : {Case{"linear", 0.5f}, Case{"step", 0}, Case{"inQuad", 0.25f}, Case{"OutQuad", 0.75f},
                        Case{"outBack", 1.0877f}}) {
    std::string error;
    auto clip = AnimationClip::FromJson(
        nlohmann::json{{"name", "c"},
                       {"tracks",
                        {{{"property", "alpha"},
                          {"keys", {{{"t", 0}, {"v", 0}, {"ease", c.ease}}, {{"t", 2}, {"v", 1}}}}}}}},
        error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->tracks[0].Sample(1)[0], c.half, 1e-3f) << c.ease;
    EXPECT_FLOAT_EQ(clip->tracks[0].Sample(2)[0], 1) << c.ease;
    // The JSON gives no length, so the time of the last key becomes the clip's length.
    EXPECT_FLOAT_EQ(clip->length, 2);
  }
}

TEST(AnimatorControllerTest, BadDataIsReportedWithItsPlace) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Each entry breaks one rule and names the part of the message that must appear, with the index
  // of the faulty element where there is one. The transition without a \"from\" counts as one from
  // any state, which is why an exit time alone is not enough for it.
  const Case cases[] = {
      {R"({"states": []})", "non-empty \"states\""},
      {R"({"clips": [{"name": "A", "tracks": [{"property": "wobble", "keys": [{"t": 0, "v": 1}]}]}],
           "states": [{"name": "S"}]})",
       "clips[0]: clip \"A\" tracks[0]: unknown property \"wobble\""},
      {R"({"clips": [{"name": "A", "tracks": [{"property": "anchoredPosition", "keys": [{"t": 0, "v": 1}]}]}],
           "states": [{"name": "S"}]})",
       "keys[0]: wrong number of values"},
      {R"({"clips": [{"name": "A", "tracks": [{"property": "alpha", "keys": [{"t": 0, "v": 1, "ease": "wobbly"}]}]}],
           "states": [{"name": "S"}]})",
       "unknown ease \"wobbly\""},
      {R"({"states": [{"name": "S", "clip": "Nope"}]})", "states[0]: no clip named \"Nope\""},
      {R"({"states": [{"name": "S"}], "transitions": [{"from": "S", "to": "T", "trigger": "x"}]})",
       "transitions[0]: no state named \"T\""},
      {R"({"states": [{"name": "S"}], "transitions": [{"to": "S", "exitTime": true}]})",
       "from any state needs a trigger"},
      {R"({"states": [{"name": "S"}], "defaultState": "Q"})", "no default state named \"Q\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(c.json), error)) << c.json;
    // Looks for a fragment, so the wording around it can change without breaking the test.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace platform
