/*
 * Parses animation clips from JSON and poses a node tree at a given time. FromJson reads each
 * track, and ReadTrack checks its property, keys and eases, then sorts the keys by time. Apply
 * later samples each track and writes the values to the node at its path. Sampling relies on that
 * sorted order. Parse failures travel up as an empty optional plus a message, to which each level
 * adds its position.
 */
#include "platform/scene/AnimationClip.h"

#include "platform/scene/CanvasGroup.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Node.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <utility>

namespace platform {

namespace {

// The returned nullopt converts to an optional track or clip, so both parsers can report and leave
// in one statement.
std::nullopt_t Fail(std::string& error, std::string message) {
  error = std::move(message);
  return std::nullopt;
}

struct PropertyInfo {
  const char* name;
  AnimatedProperty property;
  int minArity, maxArity;
};

// The last two numbers bound how many values a key may carry; only scale leaves a choice, from one
// number to three.
constexpr PropertyInfo kProperties[] = {
    {"active", AnimatedProperty::Active, 1, 1},
    {"alpha", AnimatedProperty::Alpha, 1, 1},
    {"rotation", AnimatedProperty::Rotation, 1, 1},
    {"anchoredPosition", AnimatedProperty::AnchoredPosition, 2, 2},
    {"sizeDelta", AnimatedProperty::SizeDelta, 2, 2},
    {"scale", AnimatedProperty::Scale, 1, 3},
    {"color", AnimatedProperty::Color, 4, 4},
};

// "step", or a tween ease by name; content may start the name in lower case.
bool ReadEase(const std::string& name, AnimationKey& key) {
  if (name == "step") {
    key.step = true;
    return true;
  }
  if (ParseEase(name, key.ease)) return true;
  // Only the first letter changes, so "linear" is retried as "Linear".
  std::string capitalised = name;
  if (!capitalised.empty()) capitalised[0] = static_cast<char>(std::toupper(capitalised[0]));
  return ParseEase(capitalised, key.ease);
}

// Reads "v": a number, a bool or an array of numbers.
bool ReadKeyValue(const nlohmann::json& v, AnimationKey& key, int& arity) {
  if (v.is_boolean()) {
    key.value[0] = v.get<bool>() ? 1.f : 0.f;
    arity = 1;
    return true;
  }
  if (v.is_number()) {
    key.value[0] = v.get<float>();
    arity = 1;
    return true;
  }
  // A key stores at most four floats, so the size limit also keeps the loop's index in bounds.
  if (!v.is_array() || v.empty() || v.size() > 4) return false;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return false;
    key.value[i] = v[i].get<float>();
  }
  arity = static_cast<int>(v.size());
  return true;
}

std::optional<AnimationTrack> ReadTrack(const nlohmann::json& json, std::string& error) {
  AnimationTrack track;
  if (!json.is_object()) return Fail(error, "a track must be an object");
  track.path = json.value("path", "");
  std::string property = json.value("property", "");
  auto info = std::find_if(std::begin(kProperties), std::end(kProperties),
                           [&](const PropertyInfo& p) { return property == p.name; });
  if (info == std::end(kProperties)) return Fail(error, "unknown property \"" + property + "\"");
  track.property = info->property;
  const auto keys = json.find("keys");
  if (keys == json.end() || !keys->is_array() || keys->empty())
    return Fail(error, "property \"" + property + "\" needs a non-empty \"keys\" array");
  // -1 means no key has been read. The first key then fixes the count: a scale track opening with
  // [1, 2] rejects a later plain 3.
  track.arity = -1;
  for (size_t i = 0; i < keys->size(); ++i) {
    const auto& k = (*keys)[i];
    std::string where = "keys[" + std::to_string(i) + "]";
    AnimationKey key;
    int arity = 0;
    if (!k.is_object() || !k.contains("t") || !k["t"].is_number() || !k.contains("v") ||
        !ReadKeyValue(k["v"], key, arity))
      return Fail(error, where + ": needs a number \"t\" and a value \"v\"");
    if (arity < info->minArity || arity > info->maxArity || (track.arity >= 0 && arity != track.arity))
      return Fail(error, where + ": wrong number of values for \"" + property + "\"");
    track.arity = arity;
    key.time = k["t"].get<float>();
    std::string ease = k.value("ease", "linear");
    if (!ReadEase(ease, key)) return Fail(error, where + ": unknown ease \"" + ease + "\"");
    track.keys.push_back(key);
  }
  // Sample's binary search needs ascending times. Stability keeps keys with equal times in file
  // order, so between other keys such a pair makes a jump: the value heads for the first and
  // continues from the second.
  std::stable_sort(track.keys.begin(), track.keys.end(),
                   [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
  return track;
}

// One number scales x and y alike, and z keeps the passed-in value unless the track has three: a
// single 2 gives (2, 2, z).
Vec3 ScaleFrom(const AnimationTrack& track, const std::array<float, 4>& v, float z) {
  if (track.arity == 1) return {v[0], v[0], z};
  return {v[0], v[1], track.arity == 3 ? v[2] : z};
}

void ApplyTrack(const AnimationTrack& track, Node& target, const std::array<float, 4>& v) {
  RectTransform& rt = target.Transform();
  switch (track.property) {
    case AnimatedProperty::Active:
      // Booleans were stored as 0 and 1, so a linear key pair from false to true switches the node
      // on halfway between them.
      target.SetActive(v[0] >= 0.5f);
      break;
    case AnimatedProperty::Alpha:
      if (auto* group = target.GetComponent<CanvasGroup>()) group->alpha = v[0];
      break;
    case AnimatedProperty::Rotation:
      rt.SetLocalRotation(v[0]);
      break;
    case AnimatedProperty::AnchoredPosition:
      rt.SetAnchoredPosition({v[0], v[1]});
      break;
    case AnimatedProperty::SizeDelta:
      rt.SetSizeDelta({v[0], v[1]});
      break;
    case AnimatedProperty::Scale:
      rt.SetLocalScale(ScaleFrom(track, v, rt.LocalScale().z));
      break;
    case AnimatedProperty::Color:
      if (auto* graphic = target.GetComponent<Graphic>()) graphic->color = {v[0], v[1], v[2], v[3]};
      break;
  }
}

}  // namespace

std::array<float, 4> AnimationTrack::Sample(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Depends on the two returns above: a time before the first key would leave no next - 1, and one
  // past the last would make next the end iterator.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey& k) { return t < k.time; });
  const AnimationKey& a = *(next - 1);
  const AnimationKey& b = *next;
  float span = b.time - a.time;
  // The earlier key's ease shapes the segment, and a step key holds its value until the next key's
  // time. With keys at 1 and 3, time 2 gives 0.5 before easing.
  float t = a.step ? 0 : span > 0 ? EaseValue(a.ease, (time - a.time) / span) : 1;
  std::array<float, 4> out{};
  for (int i = 0; i < 4; ++i) out[i] = Lerp(a.value[i], b.value[i], t);
  return out;
}

std::optional<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, std::string& error) {
  if (!json.is_object()) return Fail(error, "a clip must be an object");
  AnimationClip clip;
  clip.name = json.value("name", "");
  if (clip.name.empty()) return Fail(error, "a clip needs a \"name\"");
  const auto tracks = json.find("tracks");
  if (tracks != json.end()) {
    if (!tracks->is_array()) return Fail(error, "clip \"" + clip.name + "\": \"tracks\" must be an array");
    for (size_t i = 0; i < tracks->size(); ++i) {
      auto track = ReadTrack((*tracks)[i], error);
      if (!track) {
        error = "clip \"" + clip.name + "\" tracks[" + std::to_string(i) + "]: " + error;
        return std::nullopt;
      }
      // ReadTrack returns sorted, non-empty keys, so back() exists and is the track's latest.
      clip.length = std::max(clip.length, track->keys.back().time);
      clip.tracks.push_back(std::move(*track));
    }
  }
  if (json.contains("length")) {
    if (!json["length"].is_number())
      return Fail(error, "clip \"" + clip.name + "\": \"length\" must be a number");
    // An explicit length replaces the computed one even when shorter; keys beyond it stay in the
    // clip.
    clip.length = json["length"].get<float>();
  }
  return clip;
}

// Paths are looked up from root on each call, and tracks whose node isn't found are skipped. Time
// is not wrapped or limited to the clip's length here.
void AnimationClip::Apply(Node& root, float time) const {
  for (const AnimationTrack& track : tracks) {
    Node* target = track.path.empty() ? &root : root.Find(track.path);
    if (target) ApplyTrack(track, *target, track.Sample(time));
  }
}

}  // namespace platform
