// Ease: the easing curves that shape a tween's progress.
//
// An ease maps the linear progress t of one loop (0 at the start, 1 at the
// end) to the eased progress that is fed to the interpolation. Every curve
// starts at 0 and ends at 1; Back and Elastic curves overshoot in between.
// The formulas are the usual ones (Back uses the overshoot 1.70158).
//
//   float p = platform::EaseValue(platform::Ease::OutBack, 0.5f);  // about 1.0877
//   tween.SetEase(platform::Ease::InOutSine);
#pragma once

#include <string_view>

namespace platform {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
};

// The eased progress for linear progress t; t is clamped to 0..1 first.
float EaseValue(Ease ease, float t);

// The enumerator's name ("OutBack"), for logs and content files.
std::string_view EaseName(Ease ease);

// Looks an ease up by its name; false (and `out` untouched) when unknown.
bool ParseEase(std::string_view name, Ease& out);

}  // namespace platform
