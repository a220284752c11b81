/*
 * Converts JSON values to C++ types by overload, checking the JSON type before each conversion so
 * that a wrong shape becomes a false return with a message and not an exception. Arrays of floats
 * and typed lists share the two helpers below. Scalars, vectors and the controller leave out
 * unchanged on failure, while lists may be left partly filled.
 */
#include "platform/scene/PropertyReader.h"

namespace platform {

namespace {

bool Bad(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// The out array must have room for maxCount floats. Entries beyond the JSON array's length keep
// what the caller put there, which is how defaults are supplied. Callers pass a local array, since
// a bad element can leave it half written.
bool ReadFloats(const nlohmann::json& json, float* out, size_t minCount, size_t maxCount) {
  if (!json.is_array() || json.size() < minCount || json.size() > maxCount) return false;
  for (size_t i = 0; i < json.size(); ++i) {
    if (!json[i].is_number()) return false;
    out[i] = json[i].get<float>();
  }
  return true;
}

template <typename T, typename Check>
bool ReadList(const nlohmann::json& json, std::vector<T>& out, std::string& error, Check isElement,
              const char* what) {
  if (!json.is_array()) return Bad(error, std::string("expected a list of ") + what);
  // Old contents go first, so the result replaces the list and does not extend it. If a later
  // element is wrong, the ones before it remain: reading [1, 2, "x"] as integers fails with 1 and
  // 2 in out.
  out.clear();
  for (const auto& v : json) {
    if (!isElement(v)) return Bad(error, std::string("expected a list of ") + what);
    out.push_back(v.get<T>());
  }
  return true;
}

}  // namespace

bool ReadProperty(const nlohmann::json& json, float& out, std::string& error) {
  if (!json.is_number()) return Bad(error, "expected a number");
  out = json.get<float>();
  return true;
}

bool ReadProperty(const nlohmann::json& json, int& out, std::string& error) {
  // A number written with a decimal point is refused even when it is whole: 3 passes, 3.0 does
  // not.
  if (!json.is_number_integer()) return Bad(error, "expected an integer");
  out = json.get<int>();
  return true;
}

bool ReadProperty(const nlohmann::json& json, bool& out, std::string& error) {
  if (!json.is_boolean()) return Bad(error, "expected true or false");
  out = json.get<bool>();
  return true;
}

bool ReadProperty(const nlohmann::json& json, std::string& out, std::string& error) {
  if (!json.is_string()) return Bad(error, "expected a string");
  out = json.get<std::string>();
  return true;
}

bool ReadProperty(const nlohmann::json& json, Vec2& out, std::string& error) {
  float v[2];
  if (!ReadFloats(json, v, 2, 2)) return Bad(error, "expected [x, y]");
  out = {v[0], v[1]};
  return true;
}

bool ReadProperty(const nlohmann::json& json, Vec3& out, std::string& error) {
  // A single number fills all three axes, so 2 means 2, 2, 2, handy for a scale.
  if (json.is_number()) {
    float s = json.get<float>();
    out = {s, s, s};
    return true;
  }
  float v[3] = {0, 0, 0};
  if (!ReadFloats(json, v, 2, 3)) return Bad(error, "expected [x, y] or [x, y, z]");
  out = {v[0], v[1], json.size() == 3 ? v[2] : 0};
  return true;
}

bool ReadProperty(const nlohmann::json& json, Color& out, std::string& error) {
  if (json.is_string()) {
    if (Color::Parse(json.get<std::string>().c_str(), out)) return true;
    return Bad(error, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  }
  // Alpha starts at 1, so [1, 0, 0] gives an opaque red. Array values are taken as they are, with
  // no scaling or clamping.
  float v[4] = {1, 1, 1, 1};
  if (!ReadFloats(json, v, 3, 4)) return Bad(error, "expected a colour string or [r, g, b, a]");
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool ReadProperty(const nlohmann::json& json, std::vector<int>& out, std::string& error) {
  return ReadList(
      json, out, error, [](const auto& v) { return v.is_number_integer(); }, "integers");
}

bool ReadProperty(const nlohmann::json& json, std::vector<float>& out, std::string& error) {
  return ReadList(
      json, out, error, [](const auto& v) { return v.is_number(); }, "numbers");
}

bool ReadProperty(const nlohmann::json& json, std::vector<std::string>& out, std::string& error) {
  return ReadList(
      json, out, error, [](const auto& v) { return v.is_string(); }, "strings");
}

// Accepts every value, null included, so checking the structure is left to the component that
// receives it.
bool ReadProperty(const nlohmann::json& json, nlohmann::json& out, std::string&) {
  out = json;
  return true;
}

bool ReadProperty(const nlohmann::json& json, AnimatorControllerRef& out, std::string& error) {
  // FromJson fills in error itself, so its message is passed on as it is.
  auto controller = AnimatorController::FromJson(json, error);
  if (!controller) return false;
  // Held through a shared pointer to const, so copies of the ref share one parsed controller that
  // none of them can change through it.
  out = std::make_shared<const AnimatorController>(std::move(*controller));
  return true;
}

}  // namespace platform
