/*
 * Creates tweens, owns them in one list and steps them once a frame. The factory methods pack a
 * caller's getter and setter into closures around shared state, add the core to the list and
 * return a weak handle. Update advances the cores and kills those that completed; killing sets a
 * flag, and Sweep removes flagged or nested cores afterwards. While Update runs, removal is held
 * back so that its indices stay valid, even when callbacks create or kill tweens.
 */
#include "platform/tween/Tweener.h"

#include "platform/core/Log.h"
#include "platform/tween/ClosureTween.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/Utf16Text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace platform {
namespace {

// Interpolation for every tweenable type; t beyond 1 extrapolates, which
// both overshooting eases and incremental loops rely on.
float Mix(float a, float b, float t) {
  return Lerp(a, b, t);
}
Vec2 Mix(Vec2 a, Vec2 b, float t) {
  return Vec2::Lerp(a, b, t);
}
Vec3 Mix(Vec3 a, Vec3 b, float t) {
  return Vec3::Lerp(a, b, t);
}
Color Mix(Color a, Color b, float t) {
  return Color::Lerp(a, b, t);
}

// Turns NaN, infinite and negative times into 0, so a bad duration gives a tween that finishes on
// its first step.
float CheckedSeconds(float seconds, const char* what) {
  if (std::isfinite(seconds) && seconds >= 0) return seconds;
  Log::Warning("tween: {} {} taken as 0", what, seconds);
  return 0;
}

}  // namespace

void Tweener::Update(float deltaSeconds) {
  if (updating_) {
    Log::Warning("tween: Update called from inside Update; ignored");
    return;
  }
  if (!std::isfinite(deltaSeconds) || deltaSeconds < 0) {
    Log::Warning("tween: frame time {} taken as 0", deltaSeconds);
    deltaSeconds = 0;
  }
  updating_ = true;
  const size_t count = tweens_.size();  // tweens added by callbacks wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<TweenCore> core = tweens_[i];  // a copy: callbacks may grow the list
    // A callback earlier in the same frame may have killed this core or moved it into a sequence.
    if (core->killed || core->nested) continue;
    core->Advance(deltaSeconds);
    // Completion and removal are separate steps: OnComplete has already fired inside Advance, and
    // this fires OnKill. It does nothing if a callback killed the core first.
    if (core->completed) core->MarkKilled();
  }
  updating_ = false;
  Sweep();
}

// Builds the closures shared by To and FromTo. With a getter, the start value is read when the
// tween first starts and not when it is created, so a delayed tween begins from the value current
// at that time.
template <typename T>
Tween Tweener::MakeValue(std::function<T()> getter, std::function<void(T)> setter, T start, T end,
                         float duration, bool startFromGetter) {
  if (!setter || (startFromGetter && !getter)) {
    Log::Warning("tween: a value tween needs a setter, and a To tween a getter");
    return {};
  }
  struct Range {
    T from, to;
  };
  // Held by both closures, so the value that capture writes is the one render reads.
  auto range = std::make_shared<Range>(Range{start, end});
  ClosureTween::CaptureFn capture;
  if (getter) capture = [getter = std::move(getter), range] { range->from = getter(); };
  auto render = [setter = std::move(setter), range](float eased, int increments) {
    // Whole increments are added to the progress: from 0 to 10 with eased 0.5 and 2 increments
    // gives 2.5, which extrapolates to 25.
    setter(Mix(range->from, range->to, eased + static_cast<float>(increments)));
  };
  return Add(std::make_shared<ClosureTween>(std::move(capture), std::move(render)), duration);
}

Tween Tweener::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                  float duration) {
  // The end value also fills the start slot as a placeholder, which the getter overwrites before
  // the first render.
  return MakeValue<float>(std::move(getter), std::move(setter), end, end, duration, true);
}

Tween Tweener::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration) {
  return MakeValue<Vec2>(std::move(getter), std::move(setter), end, end, duration, true);
}

Tween Tweener::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration) {
  return MakeValue<Vec3>(std::move(getter), std::move(setter), end, end, duration, true);
}

Tween Tweener::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                  float duration) {
  return MakeValue<Color>(std::move(getter), std::move(setter), end, end, duration, true);
}

Tween Tweener::FromTo(std::function<void(float)> setter, float start, float end, float duration) {
  // The type is spelled out because it cannot be deduced from a null getter.
  return MakeValue<float>(nullptr, std::move(setter), start, end, duration, false);
}

Tween Tweener::FromTo(std::function<void(Vec2)> setter, Vec2 start, Vec2 end, float duration) {
  return MakeValue<Vec2>(nullptr, std::move(setter), start, end, duration, false);
}

Tween Tweener::FromTo(std::function<void(Vec3)> setter, Vec3 start, Vec3 end, float duration) {
  return MakeValue<Vec3>(nullptr, std::move(setter), start, end, duration, false);
}

Tween Tweener::FromTo(std::function<void(Color)> setter, Color start, Color end, float duration) {
  return MakeValue<Color>(nullptr, std::move(setter), start, end, duration, false);
}

// The wait is the tween's duration, not its delay, so Elapsed counts it. The callback sits in the
// ordinary OnComplete slot, and setting OnComplete on the returned handle replaces it. With 0
// seconds it fires on the tween's first update, not inside this call.
Tween Tweener::Delay(float seconds, std::function<void()> onComplete) {
  Tween timer = Add(std::make_shared<ClosureTween>(nullptr, nullptr), seconds);
  timer.SetEase(Ease::Linear).OnComplete(std::move(onComplete));
  return timer;
}

Sequence Tweener::CreateSequence() {
  auto core = std::make_shared<SequenceCore>();
  // Skips Add because the duration is not given here: it starts at 0 and grows as children are
  // inserted. A sequence left empty therefore completes on its first update.
  tweens_.push_back(core);
  return Sequence(core);
}

Tween Tweener::Path(std::function<Vec3()> getter, std::function<void(Vec3)> setter, std::vector<Vec3> points,
                    float duration, PathType type) {
  if (!getter || !setter) {
    Log::Warning("tween: a path tween needs a getter and a setter");
    return {};
  }
  if (points.empty()) Log::Warning("tween: a path tween without points stays where it is");
  struct State {
    std::vector<Vec3> points;
    PathCurve curve;
  };
  // The curve stays empty until the tween starts, since its first point comes from the getter.
  auto state = std::make_shared<State>(State{std::move(points), {}});
  auto capture = [getter = std::move(getter), state, type] {
    // The current position leads the list, so the curve has at least one point and the front() and
    // back() calls in render are valid. If the first given point equals that position, PathCurve
    // drops the repeat.
    std::vector<Vec3> all{getter()};
    all.insert(all.end(), state->points.begin(), state->points.end());
    state->curve = PathCurve(std::move(all), type);
  };
  auto render = [setter = std::move(setter), state](float eased, int increments) {
    const std::vector<Vec3>& p = state->curve.Points();
    // A path from x = 0 to x = 100 is moved by 200 after 2 increments, so the next round begins
    // where the last one ended.
    Vec3 shift = (p.back() - p.front()) * static_cast<float>(increments);
    // Evaluate clamps its argument, so an overshooting ease stops at the ends of the path.
    setter(state->curve.Evaluate(eased) + shift);
  };
  return Add(std::make_shared<ClosureTween>(std::move(capture), std::move(render)), duration);
}

Tween Tweener::Typewriter(std::function<void(std::string_view)> setter, std::string utf8Text,
                          float duration) {
  if (!setter) {
    Log::Warning("tween: a typewriter tween needs a setter");
    return {};
  }
  auto text = std::make_shared<const std::string>(std::move(utf8Text));
  // Counted once here, since the text does not change while the tween plays.
  size_t units = Utf16Length(*text);
  auto render = [setter = std::move(setter), text, units](float eased, int) {
    // A hair of slack so that float steps summing to n * perChar show n units.
    auto visible = static_cast<size_t>(std::floor(std::clamp(eased, 0.f, 1.f) * units + 1e-4f));
    // With 10 units, eased 0.35 gives 3.5 and shows 3 of them. The clamp above keeps an
    // overshooting ease within the text.
    setter(Utf8PrefixByUtf16Units(*text, visible));
  };
  Tween tween = Add(std::make_shared<ClosureTween>(nullptr, std::move(render)), duration);
  // A core otherwise starts with OutQuad, which would slow the typing towards the end. The caller
  // can still set another ease on the handle.
  tween.SetEase(Ease::Linear);
  return tween;
}

// The list takes the owning reference, and the returned handle holds a weak one.
Tween Tweener::Add(std::shared_ptr<TweenCore> core, float duration) {
  core->duration = CheckedSeconds(duration, "duration");
  tweens_.push_back(core);
  return Tween(core);
}

// Kills the matching top-level tweens and returns how many there were. Nested children are passed
// over and die with their sequence, so a sequence counts as one.
template <typename Predicate>
int Tweener::KillWhere(Predicate predicate, bool complete) {
  int killed = 0;
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // This copy keeps the core alive while its callbacks run.
    std::shared_ptr<TweenCore> core = tweens_[i];
    if (core->killed || core->nested || !predicate(*core)) continue;
    if (complete) core->GotoEnd();
    core->MarkKilled();
    ++killed;
  }
  Sweep();
  return killed;
}

int Tweener::Kill(const void* target, bool complete) {
  // Tweens without a target hold null, so a null argument would match them all.
  if (target == nullptr) {
    Log::Warning("tween: Kill by target needs a target");
    return 0;
  }
  return KillWhere([target](const TweenCore& core) { return core.target == target; }, complete);
}

void Tweener::KillAll(bool complete) {
  KillWhere([](const TweenCore&) { return true; }, complete);
}

bool Tweener::IsTweening(const void* target) const {
  return target != nullptr && std::any_of(tweens_.begin(), tweens_.end(), [target](const auto& core) {
           // Nested tweens are skipped as in Kill, so a target set just on a sequence's child is
           // not found here; set it on the sequence as well.
           return core->IsLive() && !core->nested && core->target == target;
         });
}

int Tweener::ActiveCount() const {
  // Counted rather than taken from the list's size, because killed and nested cores stay listed
  // until the next sweep.
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                        [](const auto& core) { return core->IsLive() && !core->nested; }));
}

void Tweener::Sweep() {
  if (updating_) return;  // the frame's loop holds indices into the list
  // Dropping a nested core does not destroy it, since its sequence holds a shared reference.
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& core) { return core->killed || core->nested; });
}

}  // namespace platform
