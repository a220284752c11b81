#include "versus/MatchingManager.h"


#include "battle/room/ActorBattleData.h"
#include "battle/room/RoomManager.h"
#include "foundation/EventManager.h"
#include "foundation/GameConfig.h"
#include "foundation/RoomHost.h"
#include "foundation/GameServices.h"
#include "foundation/PlayerPrefsKey.h"
#include "foundation/PlayerPrefsTools.h"
#include "foundation/StoredDocument.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/PackFetch.h"
#include "platform/core/Log.h"
#include "versus/MatchEndController.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Waits.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStages.h"
#include "ui/PopupBoxManager.h"
#include "ui/UIManager.h"
#include "versus/RobotManager.h"
#include "versus/UIMatchingCDView.h"
#include "versus/UIMatchingResultView.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr const char* kMatchingCDMember = "MatchingCD";
constexpr int kStartGameDelayMilliseconds = 3000;

void Run(const Hook<void()>& hook) {
  if (hook) hook();
}

}  // namespace

std::unique_ptr<MatchingManager> MatchingManager::Init(RobotManager& robots, platform::RoutineRunner& runner,
                                                       IMatchingGame& game, MatchingHooks hooks) {
  auto manager = std::make_unique<MatchingManager>(robots, runner, game, std::move(hooks));
  const std::string text = PlayerPrefsTools::GetData(PlayerPrefsKey::MatchingDataJson, std::string_view());
  if (text.empty()) return manager;
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  const auto cd = document.is_object() ? document.find(kMatchingCDMember) : document.end();
  // A whole number that fits an int (2^63 would wrap); anything else is kept aside.
  const bool fits = document.is_object() && cd != document.end() && cd->is_number_integer() &&
                    (cd->is_number_unsigned() ? cd->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                                              : cd->get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                    cd->get<int64_t>() <= std::numeric_limits<int>::max());
  // The game writes a cool-down of 0 ... 60 s; 2^31 would block versus for 24855 days.
  if (fits && (cd->get<int64_t>() < 0 || cd->get<int64_t>() > GameConfig::MatchingCD)) {
    StoredDocument::KeepUnreadable(PlayerPrefsTools::Store(), PlayerPrefsKey::MatchingDataJson, text,
                                   "a cool-down the game never sets; no cool-down");
    return manager;
  }
  if (fits) {
    manager->matchingCD = cd->get<int>();
  } else {
    StoredDocument::KeepUnreadable(PlayerPrefsTools::Store(), PlayerPrefsKey::MatchingDataJson, text,
                                   "not a matching document; no cool-down");
  }
  return manager;
}

MatchingManager::MatchingManager(RobotManager& robots, platform::RoutineRunner& runner, IMatchingGame& game,
                                 MatchingHooks hooks)
    : robots_(robots), game_(game), hooks_(std::move(hooks)), routines_(runner) {
  EventManager::ActionOnHaveNetChange.Add(GameAction<bool>::Bind(this, &MatchingManager::OnActionOnHaveNetChange));
}

MatchingManager::~MatchingManager() {
  // The binding is built again from the same object and method so that it matches the one added.
  // The routines are stopped as well, because they use this manager whenever they resume.
  EventManager::ActionOnHaveNetChange.Remove(
      GameAction<bool>::Bind(this, &MatchingManager::OnActionOnHaveNetChange));
  matching.Stop();
  yieldMatchingCd.Stop();
  startGame.Stop();
}

namespace {

// The game's matchmaking: the room and the first round through the room and
// the game manager, the views through the interface.
class MatchingGame final : public IMatchingGame {
 public:
  bool HasRoom() override {
    RoomHost* rooms = RoomHost::Instance();
    return rooms && rooms->RoomManager() != nullptr;
  }
  void CreateRoom(const std::vector<std::shared_ptr<ActorBattleData>>& actors) override {
    // The match is made with its room, which owns it.
    auto room = RoomManager::CreateRoom(MatchingManager::kRoomId, 0, 0, GameType::FindLevel, BattleType::PVP,
                                        actors, {});
    if (room) room->SetRoundEnd(std::make_unique<MatchEndController>(*room));
  }
  void StartGame() override {
    if (RoomHost* rooms = RoomHost::Instance()) rooms->StartGame();
  }
  ActorInfo* GetPlayerInfo() override { return PlayerStages::GetPlayerInfo(); }
  // Opens nobody waits for: routines of the interface, which outlives them.
  void OpenCDView() override {
    if (!platform::Engine::Get()) return;
    UIManager::getInstance().Start(
        []() -> platform::Task<void> { co_await UIManager::getInstance().Open<UIMatchingCDView>(); }(),
        "MatchingManager: the cool-down view");
  }
  void ShowTip(const std::string& tip) override { PopupBoxManager::ShowTip(tip); }
  void OpenResultView() override {
    if (!platform::Engine::Get()) return;
    // Opened under the curtain; its template leaves the opening animation for when the curtain lifts.
    UIManager::getInstance().Start(
        []() -> platform::Task<void> { co_await UIManager::getInstance().Open<UIMatchingResultView>(); }(),
        "MatchingManager: the result view");
  }
  void PlayResultViewOpenAnimation() override {
    if (auto* view = UIManager::getInstance().GetView<UIMatchingResultView>()) view->OnPlayOpenAnimation(nullptr);
  }
  void CloseResultView(std::function<void()> closed) override {
    UIManager::getInstance().Close<UIMatchingResultView>(std::move(closed));
  }
  // The close has put the view away already.
  void HideResultView() override {}
};

}  // namespace

IMatchingGame& MatchingManager::Game() {
  static MatchingGame game;
  return game;
}

// --- the search ---

void MatchingManager::StartMatching() {
  if (matchingCD > 0) {
    game_.OpenCDView();
    return;
  }
  if (game_.HasRoom()) {
    game_.ShowTip("当前正在游戏中···");
    return;
  }
  if (isMatching) {
    game_.ShowTip("当前正在匹配中···");
    return;
  }
  isMatching = true;
  // The versus pack's download (in the browser) starts with the search, so
  // it is there by the first round more often than not (the room waits for it).
  if (platform::Engine* engine = platform::Engine::Get())
    platform::PackFetch(engine->Assets().Root(), {RoomManager::PackName(BattleType::PVP, 0)}).Poll();
  matching = routines_.Start(YieldMatching(), "MatchingManager: the search");
  Run(hooks_.ChangeMatchState);
}

platform::Task<void> MatchingManager::YieldMatching() {
  matchDuration = platform::Random::Range(GameConfig::MatchingTimerRange[0], GameConfig::MatchingTimerRange[1]);
  while (true) {
    // The refresh precedes the test so that the last value is reported too: a draw of 3 reports 3,
    // 2, 1, 0 and the result follows after three seconds.
    if (hooks_.RefreshMatchingDuration) hooks_.RefreshMatchingDuration(matchDuration);
    if (matchDuration <= 0) break;
    co_await GameConfig::WaitForSecondsByOne();
    --matchDuration;
  }
  // The handle is emptied before the result is handled, so losing the network from here on no
  // longer cancels the match.
  matching = {};
  MatchingResult();
}

void MatchingManager::MatchingResult() {
  if (game_.HasRoom()) {
    // One room at most: the game in play is not replaced by the match.
    platform::Log::Error("MatchingManager: a room is in play at the end of the search; no match is made");
    isMatching = false;
    Run(hooks_.ChangeMatchState);
    return;
  }
  listActorInfo = robots_.GetRobotByPlayerIndexRang(kPlayerIndex);
  if (listActorInfo.empty()) {
    // The tables gave nobody to play against: the search ends without a match.
    platform::Log::Error("MatchingManager: no robot could be matched; the search ends");
    isMatching = false;
    Run(hooks_.ChangeMatchState);
    return;
  }
  ActorInfo* player = game_.GetPlayerInfo();
  if (player) {
    // The card does not own the profile.
    listActorInfo.push_back(std::make_shared<ActorBattleData>(std::shared_ptr<ActorInfo>(std::shared_ptr<void>(), player)));
  }
  ActionOnMatchingResult.Invoke(kRoomId, listActorInfo);
  game_.CreateRoom(listActorInfo);
  auto opened = [this] { game_.PlayResultViewOpenAnimation(); };
  GameServices::Instance().Curtains([this] { game_.OpenResultView(); }, opened);
}

platform::Task<void> MatchingManager::YieldStartGame() {
  co_await platform::WaitForRealMilliseconds(kStartGameDelayMilliseconds);
  // The result view stays until the versus pack is there (in the browser it
  // may still be on its way; the view says why it waits). No view offers a
  // retry here: a pack whose tries all failed is tried again at once.
  if (platform::Engine* engine = platform::Engine::Get()) {
    const platform::PackFetch packs(engine->Assets().Root(), {RoomManager::PackName(BattleType::PVP, 0)});
    if (!packs.Poll().Ready()) {
      platform::WaitUntil fetched([&packs] {
        const platform::PackProgress now = packs.Poll();
        if (now.state == platform::PackProgress::State::Failed) packs.Retry();
        return now.Ready();
      });
      co_await fetched;
    }
  }
  listActorInfo.clear();
  isMatching = false;
  auto start = [this] {
    game_.HideResultView();
    game_.StartGame();
  };
  auto closed = [start] { GameServices::Instance().Curtains(start, nullptr); };
  game_.CloseResultView(closed);
}

void MatchingManager::OnActionOnHaveNetChange(bool isHaveNet) {
  if (isHaveNet) return;
  // Only a countdown still running is cancelled; a match already found is kept. When the network
  // returns, the search does not resume by itself.
  if (matching.IsRunning()) {
    matching.Stop();
    matching = {};
    isMatching = false;
  }
}

// --- the cool-down ---

void MatchingManager::StartMatchingCD(bool isResetCd) {
  if (isResetCd)
    matchingCD = GameConfig::MatchingCD;
  else if (matchingCD <= 0)
    return;
  yieldMatchingCd.Stop();
  yieldMatchingCd = routines_.Start(YieldMatchingCd(), "MatchingManager: the cool-down");
}

platform::Task<void> MatchingManager::YieldMatchingCd() {
  while (true) {
    // With 2 left the hook runs at 2, 1 and 0, and StartMatching stays refused until 0.
    Run(hooks_.RefreshMatchingCD);
    if (matchingCD <= 0) {
      Run(hooks_.RefreshMatchingCD);
      yieldMatchingCd = {};
      co_return;
    }
    co_await GameConfig::WaitForSecondsByOne();
    --matchingCD;
  }
}

void MatchingManager::OffLine(int seconds) {
  if (!game_.HasRoom()) {
    const int last = PlayerPrefsTools::GetData(PlayerPrefsKey::LastBattleResult, -1, -1, 1);
    if (last < 0)
      matchingCD = std::max(matchingCD - seconds, 0);
    else if (last == 0)
      matchingCD = 0;
    else if (last == 1)
      matchingCD = seconds <= GameConfig::MatchingCD - 1 ? GameConfig::MatchingCD - seconds : 0;
  }
  if (matchingCD > 0) StartMatchingCD(false);
}

void MatchingManager::SaveData() const {
  // Only the seconds left are stored, not the time of saving, so OffLine has to be told how long
  // the player was away. The key and member are the ones Init reads.
  nlohmann::json document = {{kMatchingCDMember, matchingCD}};
  PlayerPrefsTools::SetData(PlayerPrefsKey::MatchingDataJson, std::string_view(document.dump()));
}
