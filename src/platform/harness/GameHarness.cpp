/*
 * Drives a windowless engine from test code by turning scripted gestures into queued pointer
 * actions and running whole frames to have them handled. Options become engine settings first,
 * then the engine is built and the first scene loaded. A gesture looks up its node by path,
 * converts the node's centre to screen pixels, queues an action and advances a frame, so handlers
 * have already run when the call returns. Those frames can destroy nodes, so code that needs a
 * node after a tap holds it through a weak reference. Reads such as text, visibility and
 * preferences run no frame and show the state as it stands.
 */
#include "platform/harness/GameHarness.h"

#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/harness/FirstScene.h"
#include "platform/harness/NodePath.h"
#include "platform/harness/NodeText.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Node.h"
#include "platform/ui/InputField.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace platform {

namespace {

// Moves of a scripted drag or pinch: enough frames for handlers that look at
// per-frame deltas, few enough to stay quick.
constexpr int kGestureSteps = 8;

// A variable that is set but empty also gives the relative path "assets", since joining onto an
// empty path adds no separator.
std::filesystem::path DefaultAssetRoot() {
  if (const char* binary = std::getenv("GAME_BINARY_DIR")) return std::filesystem::path(binary) / "assets";
  return "assets";
}

EngineOptions ToEngineOptions(const HarnessOptions& options) {
  EngineOptions engine;
  engine.headless = true;
  engine.clock = ClockKind::Virtual;
  engine.store = options.dataDirectory.empty() ? StoreKind::Memory : StoreKind::Sqlite;
  engine.dataDirectory = options.dataDirectory;
  engine.assetRoot = options.assetRoot.empty() ? DefaultAssetRoot() : options.assetRoot;
  engine.settingsFile = options.settingsFile;
  engine.windowSize = options.outputSize;
  engine.fakeText = options.fakeText;
  engine.fonts = options.fonts;
  // A clock of frames starts at the given instant, or at the system's time when the run begins.
  if (options.deviceClockStart)
    engine.deviceClockStart = options.deviceClockStart;
  else if (options.deviceClockFollowsFrames)
    engine.deviceClockStart = DateTime::UtcNow();
  return engine;
}

}  // namespace

GameHarness::GameHarness(HarnessOptions options)
    : engine_(std::make_unique<Engine>(ToEngineOptions(options))) {
  if (options.firstScene)
    options.firstScene(*engine_);
  else
    LoadFirstScene(*engine_);
}

GameHarness::~GameHarness() = default;

// Stops early once the engine is quitting, so a gesture begun before a quit runs no frames after
// it. Zero or a negative count runs nothing.
void GameHarness::AdvanceFrames(int frames) {
  for (int i = 0; i < frames && !engine_->IsQuitting(); ++i) engine_->RunFrame();
}

void GameHarness::AdvanceSeconds(double seconds) {
  // Written as a negated comparison so that NaN is turned away along with zero and negatives.
  if (!(seconds > 0)) return;
  // 1.5 seconds gives 90 frames; 0.005 seconds is 0.3 of a frame and rounds to none.
  AdvanceFrames(static_cast<int>(std::lround(seconds / Engine::kFrameSeconds)));
}

Node* GameHarness::Find(std::string_view path) const {
  return NodePath::Find(engine_->Scenes().RootsInDrawOrder(), path);
}

std::vector<Node*> GameHarness::FindAll(std::string_view path) const {
  return NodePath::FindAll(engine_->Scenes().RootsInDrawOrder(), path);
}

Vec2 GameHarness::ScreenCentre(const Node& node) const {
  Vec2 corners[4];
  node.Transform().GetWorldCorners(corners);
  // Corners 0 and 2 are taken as diagonal opposites, so their mean is the middle: (100, 200) and
  // (300, 260) give (200, 230).
  Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  return engine_->MainCamera().WorldToScreenPoint(centre);
}

std::optional<Vec2> GameHarness::ScreenCentre(std::string_view path) const {
  Node* node = Find(path);
  if (!node) {
    Log::Warning("harness: no node matches {}", path);
    return std::nullopt;
  }
  return ScreenCentre(*node);
}

// Only queues: actions queued before the same frame are dispatched together, which lets Pinch move
// both fingers at once.
void GameHarness::Pointer(PointerKind kind, Vec2 position, int finger) {
  PointerAction action;
  action.kind = kind;
  action.position = position;
  action.finger = finger;
  engine_->QueuePointer(action);
}

// Press and release get a frame each, so handlers see the held state between them. Both use the
// same point, even if the press moves the node.
void GameHarness::TapAt(Vec2 screen) {
  Pointer(PointerKind::MouseDown, screen);
  AdvanceFrames(1);
  Pointer(PointerKind::MouseUp, screen);
  AdvanceFrames(1);
}

bool GameHarness::Tap(std::string_view path) {
  Node* node = Find(path);
  if (!node) {
    Log::Warning("harness: no node matches {}", path);
    return false;
  }
  // A player cannot tap what is not shown: a tap there would land on
  // whatever lies beneath.
  if (!node->ActiveInHierarchy()) {
    Log::Warning("harness: {} is hidden; not tapped", path);
    return false;
  }
  TapAt(ScreenCentre(*node));
  return true;
}

void GameHarness::TapAtCanvas(Vec2 canvas) {
  TapAt(engine_->MainCamera().WorldToScreenPoint(canvas));
}

bool GameHarness::Type(std::string_view path, std::string_view text) {
  Node* node = Find(path);
  InputField* field = node ? node->GetComponent<InputField>() : nullptr;
  if (!field) {
    Log::Warning("harness: no input field at {}", path);
    return false;
  }
  // The tap runs two frames, in which the node may be destroyed and `field` left dangling; the
  // weak reference is therefore tested before `field` is touched.
  NodeRef held(node);
  TapAt(ScreenCentre(*node));
  if (!held.Get() || !field->IsFocused()) {
    Log::Warning("harness: the tap on {} did not focus its input field", path);
    return false;
  }
  // Backspace removes what lies before the caret, so the caret goes to the end first and the loop
  // runs until it reaches 0.
  field->ReceiveKey(EditKey::End);
  while (field->CaretPosition() > 0) field->ReceiveKey(EditKey::Backspace);
  field->ReceiveTextInput(text);
  // This frame may destroy the node too, hence the second test before Return. The answer is still
  // true then, as the text was delivered.
  AdvanceFrames(1);
  if (held.Get()) field->ReceiveKey(EditKey::Return);
  AdvanceFrames(1);
  return true;
}

int GameHarness::TapAll(std::string_view path) {
  // Matches are held weakly: a tap may destroy the ones after it.
  std::vector<NodeRef> matches;
  for (Node* node : FindAll(path)) matches.emplace_back(node);
  int tapped = 0;
  for (const NodeRef& ref : matches) {
    if (Node* node = ref.Get()) {
      // The centre is worked out at each match's turn, because earlier taps may have moved it.
      // Matches destroyed by then are skipped and not counted.
      TapAt(ScreenCentre(*node));
      ++tapped;
    }
  }
  return tapped;
}

bool GameHarness::Drag(std::string_view path, float dx, float dy) {
  std::optional<Vec2> from = ScreenCentre(path);
  if (!from) return false;
  Pointer(PointerKind::MouseDown, *from);
  AdvanceFrames(1);
  // With dx = 80 the moves land at 10, 20 and so on to 80. The last one is already at the release
  // point, so letting go adds no movement.
  for (int step = 1; step <= kGestureSteps; ++step) {
    float t = static_cast<float>(step) / kGestureSteps;
    Pointer(PointerKind::MouseMove, {from->x + dx * t, from->y + dy * t});
    AdvanceFrames(1);
  }
  Pointer(PointerKind::MouseUp, {from->x + dx, from->y + dy});
  AdvanceFrames(1);
  return true;
}

bool GameHarness::Wheel(std::string_view path, float notches) {
  std::optional<Vec2> centre = ScreenCentre(path);
  if (!centre) return false;
  PointerAction action;
  action.kind = PointerKind::Wheel;
  action.position = *centre;
  action.wheel = notches;
  engine_->QueuePointer(action);
  AdvanceFrames(1);
  return true;
}

bool GameHarness::Pinch(std::string_view path, float delta) {
  std::optional<Vec2> centre = ScreenCentre(path);
  if (!centre) return false;
  // The fingers start far enough apart that a closing pinch never crosses them.
  const float start = std::max(200.0f, -delta + 40.0f) / 2;
  // `start` is half the opening distance, with finger 0 to the left and finger 1 to the right. For
  // delta = -300 it is 170, and each finger ends 20 pixels from the centre.
  auto finger = [&](int id, float half) { return Vec2{centre->x + (id == 0 ? -half : half), centre->y}; };
  Pointer(PointerKind::TouchDown, finger(0, start), 0);
  Pointer(PointerKind::TouchDown, finger(1, start), 1);
  AdvanceFrames(1);
  for (int step = 1; step <= kGestureSteps; ++step) {
    // Each finger takes half of delta, so the distance between them changes by all of it: delta =
    // 80 goes from 200 to 280 pixels apart.
    float half = start + delta / 2 * static_cast<float>(step) / kGestureSteps;
    Pointer(PointerKind::TouchMove, finger(0, half), 0);
    Pointer(PointerKind::TouchMove, finger(1, half), 1);
    AdvanceFrames(1);
  }
  Pointer(PointerKind::TouchUp, finger(0, start + delta / 2), 0);
  Pointer(PointerKind::TouchUp, finger(1, start + delta / 2), 1);
  AdvanceFrames(1);
  return true;
}

std::optional<std::string> GameHarness::ReadText(std::string_view path) const {
  Node* node = Find(path);
  if (!node) return std::nullopt;
  return NodeText(*node);
}

// Compare the result with true: an optional holding false still counts as true in a bare
// condition.
std::optional<bool> GameHarness::IsVisible(std::string_view path) const {
  Node* node = Find(path);
  if (!node) return std::nullopt;
  return node->ActiveInHierarchy() && CanvasGroup::EffectiveAlpha(*node) > 0;
}

std::optional<std::string> GameHarness::ReadPref(std::string_view key) const {
  const PreferenceStore& store = engine_->Prefs();
  if (!store.HasKey(key)) return std::nullopt;
  // The store is typed but answers a default for another type: a value that
  // differs from both of two defaults is of the type asked.
  constexpr std::string_view kNoString = "\x01";
  if (std::string s = store.GetString(key, kNoString); s != kNoString) return s;
  constexpr int32_t kLow = std::numeric_limits<int32_t>::min(), kHigh = std::numeric_limits<int32_t>::max();
  // One default would not do, since the stored number could equal it. A stored 42 answers 42
  // twice, while a value of another type answers the two differing limits.
  if (int32_t low = store.GetInt(key, kLow), high = store.GetInt(key, kHigh); low == high)
    return std::to_string(low);
  float f = store.GetFloat(key, std::numeric_limits<float>::quiet_NaN());
  return fmt::format("{}", f);
}

}  // namespace platform
