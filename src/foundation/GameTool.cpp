/*
 * Turns table cells, weights and seconds into values and texts, and wires labels, buttons and
 * tweens for the views. Most functions finish within the call; the rolling number and the
 * server-time query go on over later frames. The query shares a list of waiting callbacks and a
 * busy flag, so that one request serves everyone who asks while it runs. GetServetTime fills the
 * list and starts the routine, and YieldServerTime empties it and lowers the flag.
 */
#include "foundation/GameTool.h"

#include "foundation/ServerTimeAnswer.h"
#include "foundation/SoundManager.h"
#include "foundation/TrimBlanks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/routine/Waits.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// Empty parts are kept: "1,,2" gives three parts and an empty text gives one empty part, so
// positions stay aligned between parallel lists. The parts are views into `text` and must not
// outlive it.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(sep, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::optional<int> ReadHexPair(std::string_view hex, std::size_t at) {
  if (hex.size() < at + 2) return std::nullopt;
  int value = 0;
  auto [stop, code] = std::from_chars(hex.data() + at, hex.data() + at + 2, value, 16);
  // Both digits have to be consumed: for "1G" the parser reads 1 and stops at G, which counts as
  // unreadable.
  if (code != std::errc() || stop != hex.data() + at + 2) return std::nullopt;
  return value;
}

// Everyone who asked while the query ran; all get its one answer.
std::vector<GameTool::ServerTimeCallback>& Waiting() {
  static std::vector<GameTool::ServerTimeCallback> waiting;
  return waiting;
}

// The time query's routine belongs to the facade that starts it.
platform::RoutineScope& TimeQueryRoutines() {
  static platform::RoutineScope routines;
  return routines;
}

// Clears the busy flag however the query routine ends: answered, stopped, or
// destroyed with its runner (then the askers are dropped with it). Otherwise
// a query cut off mid-way would block every later one for the rest of the run.
struct ServerTimingFlag {
  // Lets Clear work once only. After the answer is delivered, a callback may have started a new
  // query and raised the flag again; the old routine's destructor must not lower it.
  bool armed = true;
  void Clear() {
    if (armed) GameTool::isGetServerTiming = false;
    armed = false;
  }
  ~ServerTimingFlag() {
    if (armed) Waiting().clear();
    Clear();
  }
};

// A failed query, a body that is not a time and a time off the calendar the
// game knows all answer alike: not reachable, the device clock. An asker is
// never left without an answer (the offline check waits for one).
platform::Task<void> YieldServerTime(std::string url) {
  // Lives in the coroutine frame, as `url` does by being passed by value, so both last across the
  // wait below.
  ServerTimingFlag busy;
  platform::HttpRequestHandle request =
      platform::Engine::Get()->Http().Get(url, GameTool::kServerTimeTimeoutSeconds);
  co_await platform::WaitUntil([&request] { return request.IsDone(); });
  const platform::HttpResult& result = request.Result();
  bool ok = false;
  // The device clock is the preset answer; only a parsed reply replaces it.
  platform::DateTime time = platform::DateTime::Now();
  if (!result.error.empty() || result.isNetworkError || result.isHttpError || !result.done) {
    platform::Log::Warning("GameTool: time query failed ({}); the device clock answers", result.error);
  } else if (std::optional<platform::DateTime> answer = ServerTimeAnswer::Parse(result.body)) {
    ok = true;
    time = *answer;
  } else {
    platform::Log::Warning("GameTool: time service answered '{}', which is not a time; the device clock answers",
                           result.body.substr(0, 64));
  }
  // The list is taken out before anyone is called, because a callback may ask for the time again
  // and so append to the shared list during the loop.
  std::vector<GameTool::ServerTimeCallback> askers = std::move(Waiting());
  Waiting().clear();
  // Lowered before the callbacks run: one that asks again then starts a fresh query instead of
  // queueing behind this finished one.
  busy.Clear();
  for (GameTool::ServerTimeCallback& callBack : askers)
    if (callBack) callBack(ok, time);
}

}  // namespace

std::optional<int> GameTool::ParseInt(std::string_view text) {
  text = TrimBlanks(text);
  // from_chars does not accept a leading plus, so one is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [stop, code] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number that fits an int: "12a", an empty cell and an overflowing
  // value all give nothing.
  if (text.empty() || code != std::errc() || stop != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::vector<int>> GameTool::GetRandomIdByWeight(const std::vector<int>* listId,
                                                              const std::vector<int>& listWeight, int count,
                                                              bool canRepeat) {
  // The limit on `count` holds even when ids may repeat: three ids allow at most three draws.
  if (listId == nullptr || listId->size() != listWeight.size() || count <= 0 ||
      count > static_cast<int>(listId->size()))
    return std::nullopt;
  std::vector<int> pool;
  // Each id enters the pool once per unit of weight: ids 7 and 8 with weights 3 and 1 give 7, 7,
  // 7, 8, so 7 has three chances in four. The pool's size is the sum of the positive weights, so
  // large weights cost memory.
  for (std::size_t i = 0; i < listId->size(); ++i)
    for (int n = 0; n < listWeight[i]; ++n) pool.push_back((*listId)[i]);
  platform::Random::Seed(static_cast<uint32_t>(platform::DateTime::Now().Ticks()));
  std::vector<int> result;
  for (int round = 0; round < count; ++round) {
    // Ids without weight never enter the pool, so it can run dry before `count` draws.
    if (pool.empty()) {
      platform::Log::Warning("GameTool: weighted draw ran out of ids after {} of {}", round, count);
      break;
    }
    int id = pool[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(pool.size())))];
    result.push_back(id);
    // Removes every copy of the id, not just the one drawn; from 7, 7, 7, 8 a drawn 7 leaves only
    // 8.
    if (!canRepeat) std::erase(pool, id);
  }
  return result;
}

std::vector<int> GameTool::SplitListInfo(std::string_view info, char sep) {
  std::vector<int> list;
  // Unreadable parts close up: "1,x,3" gives 1 and 3, so an index in the result need not match the
  // position in the text.
  for (std::string_view part : Split(info, sep))
    if (std::optional<int> value = ParseInt(part)) list.push_back(*value);
  return list;
}

tsl::ordered_map<int, int> GameTool::SplitDicInfo(std::string_view infoKey, std::string_view infoValue,
                                                  char sepKey, char sepValue) {
  tsl::ordered_map<int, int> dic;
  std::vector<std::string_view> keys = Split(infoKey, sepKey);
  std::vector<std::string_view> values = Split(infoValue, sepValue);
  if (keys.size() > values.size())
    platform::Log::Warning("GameTool: '{}' has more keys than '{}' has values; the extra keys are skipped",
                           infoKey, infoValue);
  // Pairs are matched by position before parsing, so a bad cell drops its own pair without
  // shifting the rest: "1,x,3" with "10,20,30" gives 1 to 10 and 3 to 30.
  for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
    std::optional<int> key = ParseInt(keys[i]);
    std::optional<int> value = ParseInt(values[i]);
    // A repeated key keeps its first place in the order but takes the last value.
    if (key && value) dic.insert_or_assign(*key, *value);
  }
  return dic;
}

std::string GameTool::TimeToString(int time) {
  constexpr int kDay = 86400;
  constexpr int kHour = 3600;
  // Whole days only, rounded down: 90000 seconds shows one day and drops the remaining hour.
  if (time >= kDay) return fmt::format("{}天", time / kDay);
  if (time >= kHour) return fmt::format("{:02}:{:02}:{:02}", time / kHour, time / 60 % 60, time % 60);
  // Negative times also land here and are shown without their sign: -65 gives "01:05".
  long magnitude = std::labs(static_cast<long>(time));
  return fmt::format("{:02}:{:02}", magnitude / 60 % 60, magnitude % 60);
}

void GameTool::SetText(platform::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

platform::Button* GameTool::SetBtnFunc(platform::Button* btn, std::function<void()> events) {
  if (btn == nullptr) {
    platform::Log::Warning("GameTool: SetBtnFunc without a button");
    return nullptr;
  }
  // Without this, wiring the same button twice would run both actions on one click.
  btn->onClick.RemoveAllListeners();
  btn->onClick.AddListener([events = std::move(events)] {
    SoundManager::getInstance().PlaySound(SoundName::Button, false);
    if (events) events();
  });
  return btn;
}

platform::Color GameTool::HexToColor(std::string_view hex) {
  std::optional<int> channels[4] = {ReadHexPair(hex, 0), ReadHexPair(hex, 2), ReadHexPair(hex, 4),
                                    ReadHexPair(hex, 6)};
  // Six digits are a complete colour and pass without a warning. A bad text is only logged; the
  // conversion still goes on with the fallbacks below.
  if (!channels[0] || !channels[1] || !channels[2] || (hex.size() > 6 && !channels[3]))
    platform::Log::Warning("GameTool: '{}' is not an RRGGBBAA colour", hex);
  // An unreadable colour channel becomes 0 and an unreadable alpha 255. "FF8000" gives 1, about
  // 0.5, 0 and full opacity.
  auto channel = [&](int i, int fallback) { return channels[i].value_or(fallback) / 255.f; };
  return platform::Color{channel(0, 0), channel(1, 0), channel(2, 0), channel(3, 255)};
}

void GameTool::InitTrans(platform::Node* t) {
  if (t != nullptr) t->Transform().ResetLocal();
}

bool GameTool::IsVisible(const platform::Camera& camera, std::span<const platform::Vec3> worldPositions) {
  if (worldPositions.empty()) return false;
  // The canvas camera is orthographic: clip space is the viewport mapped to
  // [-1, 1] with w = 1, and every depth lies inside.
  platform::Vec2 viewport = camera.WorldToViewportPoint({worldPositions[0].x, worldPositions[0].y});
  // A viewport x of 0.75 becomes 0.5, which is inside; exactly 1 stays 1 and fails the strict
  // comparison, so a point on the edge is not visible.
  float cx = viewport.x * 2 - 1;
  float cy = viewport.y * 2 - 1;
  return -1 < cx && cx < 1 && -1 < cy && cy < 1;
}

void GameTool::PlayNumberRollTween(float oldValue, int newValue, float time, platform::Text* lblText) {
  // Played before the checks, so the sound is requested even when there is no label to count.
  SoundManager::getInstance().PlaySound(SoundName::NumberRoll, false);
  platform::Engine* engine = platform::Engine::Get();
  if (engine == nullptr || lblText == nullptr) return;
  // The tween may outlast the label, so it holds a Ref and tests it at each step instead of
  // keeping the raw pointer.
  platform::Ref<platform::Text> label = lblText;
  engine->Tweens()
      .FromTo(
          [label](float value) {
            // Rounds down, so while counting up from 0 to 10 a value of 9.9 still shows 9.
            if (label) label->SetText(std::to_string(static_cast<long long>(std::floor(value))));
          },
          oldValue, static_cast<float>(newValue), time)
      .SetEase(platform::Ease::Linear);
}

void GameTool::GetServetTime(const ServerTimeCallback& callBack) {
  platform::Engine* engine = platform::Engine::Get();
  std::string address = engine ? engine->GetSettings().TimeServiceAddress() : std::string();
  if (engine == nullptr || address.empty()) {
    // No time service: the device clock is the game clock, answering while the device has a network.
    if (callBack) callBack(engine != nullptr && engine->Reachability().IsReachable(), platform::DateTime::Now());
    return;
  }
  // Queued before the busy check, so a caller arriving during a query shares its answer. This also
  // constructs the list before the routine scope, so at exit the scope is destroyed first and a
  // routine ending with it can still clear the list.
  Waiting().push_back(callBack);
  if (isGetServerTiming) return;
  // Raised before the start, so a routine that finished at once could not have its cleared flag
  // set again afterwards.
  isGetServerTiming = true;
  TimeQueryRoutines().Start(YieldServerTime(std::move(address)), "GameTool::YieldServerTime");
}
