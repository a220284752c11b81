/*
 * Feeds Input mouse, touch and wheel calls and checks which node is hit and which components hear
 * which events, in what order. The fixture joins a SceneManager, a Camera and an Input over one
 * stretched canvas, and each test adds boxes carrying small handler components. Listener and
 * ClickOnly append "node:event" strings to a shared Journal, so comparing the whole journal checks
 * both the receivers and the order. Input makes its calls while the test feeds it, and time passes
 * only when a test calls an Update.
 */
#include "../scene/SceneTestKit.h"
#include "platform/input/Input.h"
#include "platform/input/PointerHandlers.h"
#include "platform/input/RaycastFilter.h"
#include "platform/input/Raycaster.h"
#include "platform/scene/Camera.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/ClipMask.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using testkit::AddBox;
using Journal = std::vector<std::string>;

// Screen is 540 x 960 for the 1080 x 1920 canvas: one pixel is two canvas units.
Vec2 Screen(Vec2 world) {
  // World y grows upward and screen y downward, hence the subtraction: {300, 960} becomes pixel
  // {150, 480}, and {540, 1300} becomes {270, 310}.
  return {world.x / 2, (1920 - world.y) / 2};
}

// Handles each pointer event used here, so an event that reaches its node stops there instead of
// bubbling on. It keeps a reference to the journal, which must outlive the node.
class Listener : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  explicit Listener(Journal& j) : j_(j) {}
  void OnPointerDown(PointerEventData& e) override {
    Note("down", e);
    // Read inside the handler, this tells how many touches Input had already registered when it
    // sent the press. The pinch test depends on that moment; reading the count after the call
    // would prove less.
    touchesAtDown = e.input->TouchCount();
  }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }
  void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
  void OnDrag(PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Note("end", e); }
  int touchesAtDown = 0;

 private:
  void Note(const char* what, const PointerEventData&) { j_.push_back(GetNode()->Name() + ":" + what); }
  Journal& j_;
};

// Only the click interface, to see that the others bubble past it.
class ClickOnly : public Component, public IPointerClickHandler {
 public:
  explicit ClickOnly(Journal& j) : j_(j) {}
  void OnPointerClick(PointerEventData&) override { j_.push_back(GetNode()->Name() + ":click"); }

 private:
  Journal& j_;
};

// Refuses hits in a hole, like a guide's cut-out mask.
class Cutout : public Component, public IRaycastFilter {
 public:
  // Saying no inside the hole makes the raycast pass over this node and go on to whatever lies
  // beneath it.
  explicit Cutout(Rect hole) : hole_(hole) {}
  bool IsRaycastLocationValid(Vec2 world) const override { return !hole_.Contains(world); }

 private:
  Rect hole_;
};

class InputFixture : public testing::Test {
 protected:
  InputFixture() {
    // The members below are already built when this body runs, so the scene can be used here.
    // Anchors from 0 to 1 with no size delta stretch the root over the whole screen.
    canvas = scenes.ActiveScene()->CreateRoot("Canvas");
    canvas->Transform().SetAnchors({0, 0}, {1, 1});
    canvas->Transform().SetSizeDelta({0, 0});
  }
  // Declared before the scenes so that it is destroyed after them: the components hold references
  // to it.
  Journal j;
  SceneManager scenes;
  Camera camera{{540, 960}};
  // Takes the two members above, so it has to stay declared after them.
  Input input{scenes, camera};
  Node* canvas;
};

// Back spans x 40 to 1040 and y 460 to 1460 and catches whatever the later boxes let through.
// Positions are canvas-wide even for children, as FrontChild shows by sharing its parent's centre.
TEST_F(InputFixture, RaycastFindsTheTopmostTargetInDrawOrder) {
  AddBox(canvas, "Back", {540, 960}, {1000, 1000});
  Node* front = AddBox(canvas, "Front", {300, 960}, {200, 200});
  AddBox(front, "FrontChild", {300, 960}, {50, 50});
  Node* glass = AddBox(canvas, "Glass", {800, 960}, {200, 200});
  // Drawn above Back, yet the hit at {800, 960} must fall through to Back.
  glass->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Node* window = AddBox(canvas, "Window", {540, 700}, {100, 100});
  // The mask spans x 490 to 590 while Picture, its child, reaches from 340 to 740. At x 660 the
  // ray is inside Picture but outside the mask, so Back is hit.
  window->AddComponent<ClipMask>();
  AddBox(window, "Picture", {540, 700}, {400, 100});
  AddBox(canvas, "Hidden", {540, 1300}, {100, 100})->SetActive(false);
  AddBox(canvas, "NoTarget", {540, 1200}, {100, 100})->GetComponent<Graphic>()->raycastTarget = false;
  Node* guide = AddBox(canvas, "Guide", {540, 1400}, {300, 100});
  // The hole covers x 500 to 580 of a guide that spans 390 to 690: x 420 hits Guide, x 540 goes
  // through to Back.
  guide->AddComponent<Cutout>(Rect{500, 1350, 80, 100});

  struct Case {
    Vec2 world;
    const char* expected;
  };
  for (const Case& c : {Case{{300, 960}, "FrontChild"}, Case{{380, 960}, "Front"}, Case{{800, 960}, "Back"},
                        Case{{540, 700}, "Picture"}, Case{{660, 700}, "Back"}, Case{{540, 1300}, "Back"},
                        Case{{540, 1200}, "Back"}, Case{{420, 1400}, "Guide"}, Case{{540, 1400}, "Back"},
                        Case{{20, 20}, nullptr}}) {
    Node* hit = input.Raycast(Screen(c.world));
    EXPECT_EQ(hit ? hit->Name() : "(none)", c.expected ? c.expected : "(none)")
        << c.world.x << "," << c.world.y;
  }
  // A later root lies on top of an earlier one.
  Node* overlay = scenes.ActiveScene()->CreateRoot("Overlay");
  // Without the stretch the new root would not be sure to cover the point tested below, where
  // FrontChild was the answer before.
  overlay->Transform().SetAnchors({0, 0}, {1, 1});
  overlay->Transform().SetSizeDelta({0, 0});
  overlay->AddComponent<testkit::Box>();
  EXPECT_EQ(input.Raycast(Screen({300, 960})), overlay);
}

// The receivers of the press and of the click are looked up separately. Pressing Badge therefore
// gives down and up to Button, the nearest node that takes them, while the click stays with Badge.
TEST_F(InputFixture, EventsBubbleToTheNearestHandler) {
  Node* button = AddBox(canvas, "Button", {540, 960}, {300, 300});
  button->AddComponent<Listener>(j);
  AddBox(button, "Label", {540, 960}, {100, 50});  // no handlers: the button takes its events
  Node* badge = AddBox(button, "Badge", {640, 1060}, {50, 50});
  badge->AddComponent<ClickOnly>(j);  // takes clicks itself, lets the press go up

  input.MouseDown(Screen({540, 960}));
  input.MouseUp(Screen({540, 960}));
  input.MouseDown(Screen({640, 1060}));
  input.MouseUp(Screen({640, 1060}));
  EXPECT_EQ(j,
            (Journal{"Button:down", "Button:up", "Button:click", "Button:down", "Button:up", "Badge:click"}));

  // A click needs the release over the same click handler.
  j.clear();
  AddBox(canvas, "Link", {100, 100}, {100, 100})->AddComponent<ClickOnly>(j);
  AddBox(canvas, "Elsewhere", {300, 100}, {100, 100});
  input.MouseDown(Screen({100, 100}));
  // Link ends at x 150, so this release is over Elsewhere, which has no click handler, and the
  // click is dropped.
  input.MouseUp(Screen({300, 100}));
  EXPECT_TRUE(j.empty());
  input.MouseDown(Screen({100, 100}));
  input.MouseUp(Screen({120, 100}));  // moved 20 units, but nothing here drags
  EXPECT_EQ(j, (Journal{"Link:click"}));
}

// The two gestures place the threshold between 8 canvas units, which still click, and 20, which
// drag. On this screen that is between 4 and 10 pixels.
TEST_F(InputFixture, DragStartsOnlyPastTheThreshold) {
  Node* picture = AddBox(canvas, "Picture", {540, 960}, {800, 800});
  picture->AddComponent<Listener>(j);

  // 8 canvas units: still a click.
  input.TouchDown(0, Screen({540, 960}));
  input.TouchMove(0, Screen({548, 960}));
  input.TouchUp(0, Screen({548, 960}));
  EXPECT_EQ(j, (Journal{"Picture:down", "Picture:up", "Picture:click"}));

  j.clear();
  input.TouchDown(0, Screen({540, 960}));
  // Six units from the press: too little, so this move leaves nothing in the journal.
  input.TouchMove(0, Screen({546, 960}));
  input.TouchMove(0, Screen({560, 960}));
  input.TouchMove(0, Screen({600, 960}));
  input.TouchUp(0, Screen({600, 960}));
  // The move to 560 yields both begin and the first drag. On release, up comes before end, and no
  // click follows a drag.
  EXPECT_EQ(j, (Journal{"Picture:down", "Picture:begin", "Picture:drag", "Picture:drag", "Picture:up",
                        "Picture:end"}));
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputFixture, TouchesAreCountedAndTheMouseIsOne) {
  AddBox(canvas, "Picture", {540, 960}, {1000, 1800})->AddComponent<Listener>(j);
  auto* listener = canvas->GetComponentInChildren<Listener>();
  // These are raw pixels, not canvas units: {100, 100} is the canvas point {200, 1720}, still
  // inside Picture.
  input.TouchDown(3, {100, 100});
  EXPECT_EQ(listener->touchesAtDown, 1);
  input.TouchDown(7, {300, 500});
  EXPECT_EQ(listener->touchesAtDown, 2);
  ASSERT_EQ(input.TouchCount(), 2);
  // Touches are indexed in the order they went down, not by finger id, so finger 7 is at index 1.
  EXPECT_EQ(input.GetTouch(1).fingerId, 7);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
  // Separates two frames. Afterwards finger 7 reads Moved with a delta of 310 - 300 = 10, while
  // finger 3, which has not moved, reads Stationary.
  input.Update(0.016f);
  input.TouchMove(7, {310, 500});
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(1).deltaPosition, (Vec2{10, 0}));
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  input.TouchUp(3, {100, 100});
  input.TouchUp(7, {310, 500});
  EXPECT_EQ(input.TouchCount(), 0);

  input.MouseDown({200, 200});
  EXPECT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, Input::kMouseId);
  input.MouseUp({200, 200});
  EXPECT_EQ(input.TouchCount(), 0);
}

// In screen pixels; the caller must make sure that two touches are down.
float FingerDistance(const Input& input) {
  return Vec2::Distance(input.GetTouch(0).position, input.GetTouch(1).position);
}

TEST_F(InputFixture, WheelAndCtrlDragEmulateAPinchAroundThePointer) {
  AddBox(canvas, "Picture", {540, 960}, {1080, 1920})->AddComponent<Listener>(j);
  auto* listener = canvas->GetComponentInChildren<Listener>();

  input.MouseWheel(1, {270, 480});
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(listener->touchesAtDown, 2);  // both fingers were down before the first press
  EXPECT_TRUE(input.IsPinchEmulated());
  float d1 = FingerDistance(input);
  input.MouseWheel(2, {270, 480});
  float d2 = FingerDistance(input);
  // The spread grows by wheelStep for each notch, so two notches add twice that.
  EXPECT_NEAR(d2 - d1, 2 * input.wheelStep, 1e-3f);
  Vec2 mid = (input.GetTouch(0).position + input.GetTouch(1).position) * 0.5f;
  EXPECT_EQ(mid, (Vec2{270, 480}));
  // One and two notches in, then five out, leave the wheel two notches below where it started, so
  // the spread must be smaller than after the first notch.
  input.MouseWheel(-5, {270, 480});
  EXPECT_LT(FingerDistance(input), d1);
  input.Update(0.1f);
  EXPECT_EQ(input.TouchCount(), 2);  // still scrolling
  // With the 0.1 s above, 0.3 s have now passed without a notch, which is enough to lift both
  // emulated fingers.
  input.Update(0.2f);
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_FALSE(input.IsPinchEmulated());

  input.MouseDown({270, 480}, /*ctrl=*/true);
  EXPECT_EQ(input.TouchCount(), 2);
  float start = FingerDistance(input);
  input.MouseMove({300, 480});
  // The spread changes by twice the pointer's sideways travel since the press: 30 pixels right
  // give +60. The next move is also measured from x 270, not from 300, so 20 pixels left give -40.
  EXPECT_NEAR(FingerDistance(input), start + 60, 1e-3f);
  input.MouseMove({250, 480});
  EXPECT_NEAR(FingerDistance(input), start - 40, 1e-3f);
  input.MouseUp({250, 480});
  EXPECT_EQ(input.TouchCount(), 0);
  // The pinch fingers never click the picture.
  EXPECT_EQ(std::count(j.begin(), j.end(), "Picture:click"), 0);
}

// Zooms as a pinch-reading picture does: the spread of two fingers since the
// press, then since the last look.
class PinchReader : public Component, public IPointerDownHandler {
 public:
  void OnPointerDown(PointerEventData& e) override {
    // Takes the starting spread from the press itself. This works only if both fingers are
    // registered before the first press is sent; otherwise the first Zoom would compare with an
    // old value.
    if (e.input->TouchCount() == 2) last = Vec2::Distance(e.input->GetTouch(0).position, e.input->GetTouch(1).position);
  }
  float Zoom(const Input& input) {
    if (input.TouchCount() != 2) return 0;
    const float now = FingerDistance(input);
    const float zoom = now - last;
    // Each call moves the reference point, so the test must call Zoom exactly once per notch.
    last = now;
    return zoom;
  }
  float last = 0;
};

TEST_F(InputFixture, FastWheelNotchesZoomTheWayTheWheelTurns) {
  auto* reader = AddBox(canvas, "Picture", {540, 960}, {1080, 1920})->AddComponent<PinchReader>();
  struct Case {
    const char* name;
    std::vector<float> notches;
    float apart;  // seconds between notches
  };
  // Twelve notches the same way must each still narrow the spread while it may not fall below the
  // minimum, so merely stopping at the minimum would fail.
  const Case cases[] = {
      {"out, 80 ms apart", std::vector<float>(12, -1), 0.08f},
      {"in, 80 ms apart", std::vector<float>(12, 1), 0.08f},
      {"out in big notches", {-3, -3, -3, -3}, 0.05f},
      {"out then in", {-1, -1, -1, -1, -1, 1, 1, 1}, 0.08f},
      {"out, one notch at a time", {-1, -1, -1}, 0.3f},
  };
  for (const Case& c : cases) {
    for (size_t i = 0; i < c.notches.size(); ++i) {
      input.MouseWheel(c.notches[i], {270, 480});
      const float zoom = reader->Zoom(input);
      // The product is positive only if both have the same sign. A notch that leaves the spread
      // unchanged gives 0 and fails too.
      EXPECT_GT(zoom * c.notches[i], 0) << c.name << ", notch " << i << ": zoom " << zoom;
      EXPECT_GE(FingerDistance(input), Input::kMinWheelSpan - 1e-3f) << c.name << ", notch " << i;
      input.Update(c.apart);
    }
    // A full second without a notch ends the pinch, so the next case starts with no touches and a
    // new press resets the reader.
    input.Update(1);
    EXPECT_EQ(input.TouchCount(), 0) << c.name;
  }
}

// Destroys its own node when pressed.
class SelfDestroying : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  void OnPointerDown(PointerEventData&) override { Destroy(GetNode()); }
  void OnPointerUp(PointerEventData&) override { ++ups; }
  int ups = 0;
};

// The pressed node is gone before the release. The move covers 60 units, past the drag threshold,
// and neither it nor the release may reach the freed handler, yet the touch must still be removed.
TEST_F(InputFixture, HandlerDestroyedBetweenPressAndRelease) {
  AddBox(canvas, "Popup", {540, 960}, {300, 300})->AddComponent<SelfDestroying>();
  input.MouseDown(Screen({540, 960}));
  scenes.Update(0.016f);  // the node is freed at the end of this frame
  EXPECT_EQ(canvas->Find("Popup"), nullptr);
  input.MouseMove(Screen({600, 960}));
  input.MouseUp(Screen({600, 960}));
  EXPECT_EQ(input.TouchCount(), 0);
}

}  // namespace
}  // namespace platform
