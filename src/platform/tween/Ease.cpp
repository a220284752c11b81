/*
 * Maps a tween's progress from 0 to 1 onto an eased value and converts between Ease values and
 * their names. EaseValue clamps the progress and picks the curve, computing short formulas in
 * place and passing the longer ones to helpers, which rely on that clamping. Back and Elastic
 * curves leave the 0 to 1 range on the way, so callers must accept such values. Names go through
 * one table in both directions.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1. The second is centred on 1.5/2.75 with its low point at
// 0.75; at its edges, 0.5/2.75 away, it adds 0.25 and reaches 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  auto arc = [](float x, float top) { return n * x * x + top; };
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return arc(t - 1.5f / d, 0.75f);
  if (t < 2.5f / d) return arc(t - 2.25f / d, 0.9375f);
  return arc(t - 2.625f / d, 0.984375f);
}

float InOutPower(float t, float power) {
  return t < 0.5f ? std::pow(2, power - 1) * std::pow(t, power) : 1 - std::pow(-2 * t + 2, power) / 2;
}

float Elastic(float t, bool out) {
  // The ends are answered exactly, because the formula misses them slightly: the Out curve would
  // finish at about 1.0005.
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  constexpr float c = 2 * kPi / 3;
  if (out) return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
  return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c);
}

float InOutElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  constexpr float c = 2 * kPi / 4.5f;
  float s = std::sin((20 * t - 11.125f) * c);
  // At t = 0.5 the sine is -1, so both halves give 0.5 and the curve has no jump.
  return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * s) / 2 : (std::pow(2.f, -20 * t + 10) * s) / 2 + 1;
}

float InOutExpo(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
}

float InOutCirc(float t) {
  return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
}

// Dips below 0 early and rises above 1 late: t = 0.25 gives about -0.1.
float InOutBack(float t) {
  return t < 0.5f ? (std::pow(2 * t, 2.f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                  : (std::pow(2 * t - 2, 2.f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
}

// The size is written out, so a new entry needs a larger count. A count above the number of
// entries would leave a pair with an empty name, which ParseEase would match for empty input.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
}};

}  // namespace

float EaseValue(Ease ease, float t) {
  // Without the clamp, t = 1.2 would make the Circ curves take the root of a negative number.
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  const float u = 1 - t;  // time left, for the Out curves
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - u * u;
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - u * u * u;
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1 - u * u * u * u;
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      return 1 - u * u * u * u * u;
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InExpo:
      // At 0 the power alone would give 2^-10, about 0.001, so the start is set to exactly 0.
      return t <= 0 ? 0 : std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo:
      return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      return InOutExpo(t);
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - u * u);
    case Ease::InOutCirc:
      return InOutCirc(t);
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1 - (kBack + 1) * u * u * u + kBack * u * u;
    case Ease::InOutBack:
      return InOutBack(t);
    case Ease::InBounce:
      // The In curve is the Out curve turned around in both time and value.
      return 1 - OutBounce(u);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half is a bounce at double speed and half height: t = 0.25 gives (1 - OutBounce(0.5))
      // / 2 = (1 - 0.765625) / 2, about 0.117.
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::InElastic:
      return Elastic(t, false);
    case Ease::OutElastic:
      return Elastic(t, true);
    case Ease::InOutElastic:
      return InOutElastic(t);
  }
  // Reached only for a value outside the cases above, which then runs linearly, matching the
  // fallback in EaseName.
  return t;
}

std::string_view EaseName(Ease ease) {
  for (const auto& [value, name] : kNames) {
    if (value == ease) return name;
  }
  return "Linear";
}

// Matches the exact spelling, including case. On false, `out` is untouched, so a default set by
// the caller survives.
bool ParseEase(std::string_view name, Ease& out) {
  for (const auto& [value, text] : kNames) {
    if (text == name) {
      out = value;
      return true;
    }
  }
  return false;
}

}  // namespace platform
