// The game's entry point in the browser build. The page (web/index.html)
// has fetched the shipped package's manifest, boot pack and face into /assets
// and the stored preferences before main runs (the other packs come when the
// loader first reads from them, platform/web/packs.js); the game fills the page's canvas (letterboxed by the renderer),
// keeps its preferences in IndexedDB and runs its frames on the page's
// requestAnimationFrame. main answers at once and the engine lives as long
// as the page.
//
// For the page and its tests, a probe: game_probe("UIRoot/**/btnStart")
// answers every matching node's place in page pixels as a JSON array of
// {"visible", "x", "y", "width", "height", "text"} (empty when nothing
// matches); game_state() the frame count, the pause and the save state;
// game_pref(key) a stored text; game_http_request(url, seconds) sends a GET
// through the engine's HTTP client and game_http_answer(id) tells its result.
#include "app/GameFonts.h"
#include "app/GameStart.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/harness/NodePath.h"
#include "platform/harness/NodeText.h"
#include "platform/scene/Node.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr const char* kAssetRoot = "/assets";
constexpr const char* kSettingsFile = "/assets/settings.json";

platform::Engine* running = nullptr;
std::vector<platform::HttpRequestHandle> requests;  // game_http_request's, by id

platform::RendererSize PageSize() {
  double width = 0, height = 0;
  emscripten_get_element_css_size("#canvas", &width, &height);
  if (width < 64 || height < 64) return {360, 640};
  return {static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
}

std::string Answer(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* game_probe(const char* path) {
  static std::string answer;
  nlohmann::json result = nlohmann::json::array();
  if (running) {
    const platform::Camera& camera = running->MainCamera();
    for (platform::Node* node : platform::NodePath::FindAll(running->Scenes().RootsInDrawOrder(), path)) {
      platform::Vec2 corners[4];
      node->Transform().GetWorldCorners(corners);
      // The lower-left and upper-right corners, on the screen (y down, as the page's).
      const platform::Vec2 low = camera.WorldToScreenPoint(corners[0]);
      const platform::Vec2 high = camera.WorldToScreenPoint(corners[2]);
      nlohmann::json found = {{"visible", node->ActiveInHierarchy()},
                              {"x", low.x},
                              {"y", high.y},
                              {"width", high.x - low.x},
                              {"height", low.y - high.y}};
      if (std::optional<std::string> text = platform::NodeText(*node)) found["text"] = *text;
      result.push_back(std::move(found));
    }
  }
  answer = Answer(result);
  return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* game_state() {
  static std::string answer;
  nlohmann::json result = {{"running", running != nullptr}};
  if (running) {
    result["frames"] = running->Clock().FrameCount();
    result["paused"] = running->IsApplicationPaused();
    result["canSave"] = running->Prefs().CanSave();
    result["pendingSave"] = running->Prefs().HasPendingChanges();
  }
  answer = Answer(result);
  return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* game_pref(const char* key) {
  static std::string answer;
  answer = running ? running->Prefs().GetString(key, "") : "";
  return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int game_http_request(const char* url, double seconds) {
  if (!running) return -1;
  requests.push_back(running->Http().Get(url, seconds));
  return static_cast<int>(requests.size()) - 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* game_http_answer(int id) {
  static std::string answer;
  nlohmann::json result = {{"done", false}};
  if (id >= 0 && id < static_cast<int>(requests.size()) && requests[id].IsDone()) {
    const platform::HttpResult& done = requests[id].Result();
    result = {{"done", true},        {"status", done.statusCode},      {"bytes", done.body.size()},
              {"error", done.error}, {"network", done.isNetworkError}, {"http", done.isHttpError}};
  }
  answer = Answer(result);
  return answer.c_str();
}

int main() {
  platform::EngineOptions options;
  options.windowSize = PageSize();
  options.assetRoot = kAssetRoot;
  options.fonts = GameFonts(options.assetRoot);
  options.settingsFile = kSettingsFile;
  options.store = platform::StoreKind::Browser;
  options.halfPicturesAlways = true;
  running = new platform::Engine(options);  // lives with the page
  if (!running->HasWindow()) {
    platform::Log::Error("no canvas to draw on");
    return 1;
  }
  BootGame(*running, GameStart{});
  running->Run();
  return 0;
}
