/*
 * Reads a search scene's settings from JSON text, keeps the numbers within set limits and logs
 * what it can't use.
 */
#include "SearchSceneSpec.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace assetgen {

bool SearchSceneSpec::Parse(const std::string& text, const std::string& source, SearchSceneSpec& out) {
  // With exceptions off, bad text gives a discarded value, which the next test catches.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    platform::Log::Error("assetgen: {} is not a JSON object", source);
    return false;
  }
  // A missing key keeps the value already in out, so a fresh spec supplies the defaults. A key of
  // the wrong type throws, and fields read before it stay changed although the result is false.
  try {
    out.name = j.value("name", out.name);
    out.prefab = j.value("prefab", out.prefab);
    out.theme = j.value("theme", out.theme);
    out.seed = j.value("seed", out.seed);
    // Out-of-range sizes are moved to the nearest limit: 800 becomes 1080 and 5000 becomes 4096.
    out.width = std::clamp(j.value("width", out.width), 1080, 4096);
    out.height = std::clamp(j.value("height", out.height), 1080, 6000);
    // How many groups a scene needs depends on the search levels that use it: contentlint checks that.
    out.groups = j.value("groups", out.groups);
    out.groups = std::clamp(out.groups, 1, 60);
    out.groupBase = j.value("groupBase", out.groupBase);
    if (out.groupBase < 0) {
      platform::Log::Warning("assetgen: {}: groupBase {} is negative; 0 is used", source, out.groupBase);
      out.groupBase = 0;
    }
    out.normal = std::clamp(j.value("normal", out.normal), 1, 4);
    out.difficulty = std::clamp(j.value("difficulty", out.difficulty), 0, 4);
    out.fillers = std::clamp(j.value("fillers", out.fillers), 0, 120);
    out.categories = j.value("categories", out.categories);
  } catch (const nlohmann::json::exception& e) {
    platform::Log::Error("assetgen: {}: {}", source, e.what());
    return false;
  }
  return true;
}

}  // namespace assetgen
