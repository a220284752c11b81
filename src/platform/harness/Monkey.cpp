/*
 * Plays a running game with seeded random actions. Run picks each action, and Advance is the one
 * place where frames are run, counted, sampled for views and checked. A false from Advance goes up
 * through Tap to Run and ends the loop, which keeps the first violation in the report. The random
 * source and the report live as long as the object, so a second Run would start from the frame
 * count of the first.
 */
#include "platform/harness/Monkey.h"

#include "platform/engine/Engine.h"
#include "platform/harness/GameHarness.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Node.h"
#include "platform/ui/Selectable.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace platform {

std::string MonkeyReport::Summary() const {
  std::ostringstream text;
  text << "monkey: seed " << seed << ", " << frames << " frames (" << frames * Engine::kFrameSeconds
       << " s of game time), " << buttonTaps << " button taps, " << pointTaps << " point taps, " << pauses
       << " pauses; views seen:";
  for (const std::string& view : views) text << " " << view;
  if (violation) text << "\nmonkey: violation at frame " << violationFrame << ": " << *violation;
  return text.str();
}

Monkey::Monkey(GameHarness& game, MonkeyOptions options)
    : game_(game), options_(options), random_(options.seed) {
  report_.seed = options.seed;
}

MonkeyReport Monkey::Run(const Check& check) {
  // Rounding absorbs the division error: 60 s at 1/60 s per frame gives 3600. The total is
  // compared only between actions, so the last action may run past it.
  const long total = std::lround(options_.seconds / Engine::kFrameSeconds);
  std::uniform_real_distribution<double> share(0, 1);
  std::uniform_int_distribution<int> wait(1, options_.longestWaitFrames);
  while (report_.frames < total && !report_.violation && !game_.GetEngine().IsQuitting()) {
    const double roll = share(random_);
    // One roll chooses the action. With the default shares, below 0.01 pauses, from 0.01 up to
    // 0.35 taps a random point and the rest taps a button, or a random point when no button
    // qualifies.
    if (roll < options_.pauseShare) {
      ++report_.pauses;
      game_.Pause(true);
      if (!Advance(wait(random_), check)) break;
      game_.Pause(false);
    } else if (std::optional<Vec2> button = roll < options_.pointShare ? std::nullopt : RandomButton()) {
      ++report_.buttonTaps;
      if (!Tap(*button, check)) break;
    } else {
      ++report_.pointTaps;
      if (!Tap(RandomPoint(), check)) break;
    }
    if (!Advance(wait(random_), check)) break;
  }
  return report_;
}

bool Monkey::Advance(int frames, const Check& check) {
  for (int i = 0; i < frames; ++i) {
    if (game_.GetEngine().IsQuitting()) return false;
    game_.GetEngine().RunFrame();
    ++report_.frames;
    // Walks the trees twice per second of game time, so a view open for less than 30 frames can be
    // missed.
    if (report_.frames % 30 == 0) NoteViews();
    if (std::optional<std::string> broken = check()) {
      report_.violation = std::move(broken);
      report_.violationFrame = report_.frames;
      return false;
    }
  }
  return true;
}

bool Monkey::Tap(Vec2 screen, const Check& check) {
  // A pointer event is handled on the next frame, so press and release each need a frame of their
  // own. Advancing here also runs the check between the two.
  game_.Pointer(PointerKind::MouseDown, screen);
  if (!Advance(1, check)) return false;
  game_.Pointer(PointerKind::MouseUp, screen);
  return Advance(1, check);
}

namespace {

bool Shown(const Node& node) {
  return node.ActiveInHierarchy() && CanvasGroup::EffectiveAlpha(node) > 0;
}

void CollectSelectables(Node& node, std::vector<Node*>& found) {
  // An inactive node hides its whole subtree, so the walk stops here.
  if (!node.ActiveInHierarchy()) return;
  if (Selectable* selectable = node.GetComponent<Selectable>(); selectable && selectable->IsInteractable())
    found.push_back(&node);
  for (const auto& child : node.Children()) CollectSelectables(*child, found);
}

}  // namespace

std::optional<Vec2> Monkey::RandomButton() {
  std::vector<Node*> found;
  for (Node* root : game_.GetEngine().Scenes().RootsInDrawOrder()) CollectSelectables(*root, found);
  std::erase_if(found, [&](Node* node) {
    if (!Shown(*node)) return true;
    const Vec2 at = game_.ScreenCentre(*node);
    const Vec2 size = game_.GetEngine().MainCamera().ScreenSize();
    return at.x < 0 || at.y < 0 || at.x >= size.x || at.y >= size.y;  // scrolled out of sight
  });
  // Also guards the pick below: its bounds are inclusive, and size() - 1 would wrap around on an
  // empty list.
  if (found.empty()) return std::nullopt;
  std::uniform_int_distribution<size_t> pick(0, found.size() - 1);
  return game_.ScreenCentre(*found[pick(random_)]);
}

Vec2 Monkey::RandomPoint() {
  const Vec2 size = game_.GetEngine().MainCamera().ScreenSize();
  std::uniform_real_distribution<float> x(0, size.x), y(0, size.y);
  return {x(random_), y(random_)};
}

// Views are the interface root's children that are shown ("UIMainView", ...).
void Monkey::NoteViews() {
  for (Node* root : game_.GetEngine().Scenes().RootsInDrawOrder()) {
    std::vector<Node*> stack{root};
    while (!stack.empty()) {
      Node* node = stack.back();
      stack.pop_back();
      // Only inactive nodes cut the walk short; children of a faded node are still visited. The
      // visiting order does not matter, because the names go into a set.
      if (!node->ActiveInHierarchy()) continue;
      if (node->Name().rfind("UI", 0) == 0 && node->Name().ends_with("View") && Shown(*node))
        report_.views.insert(node->Name());
      for (const auto& child : node->Children()) stack.push_back(child.get());
    }
  }
}

}  // namespace platform
