/*
 * Fills a find-level spec from JSON text. Counts and sizes pass through a range check that
 * corrects them, while a value of a wrong type, such as text for a number, ends the read with a
 * logged error and false.
 */
#include "FindLevelSpec.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace assetgen {

namespace {

int Clamped(const nlohmann::json& j, const char* key, int fallback, int lo, int hi,
            const std::string& source) {
  // A missing key yields the fallback, which then goes through the same range check: "objects": 60
  // with 30..50 logs a warning and becomes 50.
  int v = j.value(key, fallback);
  if (v < lo || v > hi) {
    platform::Log::Warning("assetgen: {}: '{}' {} is outside {}..{}, using {}", source, key, v, lo, hi,
                           std::clamp(v, lo, hi));
    v = std::clamp(v, lo, hi);
  }
  return v;
}

}  // namespace

bool FindLevelSpec::Parse(const std::string& text, const std::string& source, FindLevelSpec& out) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    platform::Log::Error("assetgen: {} is not a JSON object", source);
    return false;
  }
  // value() throws on a type it cannot convert; fields read before that point stay changed in out.
  try {
    // id is read first because name and seed fall back to it: id 7 alone gives "find_7" and seed
    // 7.
    out.id = j.value("id", out.id);
    out.name = j.value("name", "find_" + std::to_string(out.id));
    out.theme = j.value("theme", out.theme);
    out.seed = j.value("seed", static_cast<uint64_t>(out.id));
    out.width = Clamped(j, "width", out.width, 400, 2400, source);
    out.height = Clamped(j, "height", out.height, 300, 2400, source);
    out.objects = Clamped(j, "objects", out.objects, kMinObjects, kMaxObjects, source);
    out.differences = Clamped(j, "differences", out.differences, 3, 7, source);
    out.picks = j.value("picks", std::vector<std::string>{});
    out.subtlety = Clamped(j, "subtlety", out.subtlety, 1, 3, source);
    out.letters = j.value("letters", false);
  } catch (const nlohmann::json::exception& e) {
    platform::Log::Error("assetgen: {}: {}", source, e.what());
    return false;
  }
  return true;
}

}  // namespace assetgen
