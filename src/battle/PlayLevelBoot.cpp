#include "battle/PlayLevelBoot.h"

#include "battle/BattleController.h"
#include "battle/LoadAssetAsync.h"
#include "battle/RoomManager.h"
#include "battle/UIBattleView.h"
#include "foundation/ControllerCatalog.h"
#include "foundation/GameManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "player/PlayerInfo.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/ChapterGameDataModule.h"
#include "tables/modules/ChaptersDataModule.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<PlayerInfo> player;

// The chapter that lists the chapter game; 0 when none does.
int ChapterOf(int chapterGameId) {
  auto chapters = DataModuleManger::getInstance().GetDataModule<ChaptersDataModule>();
  if (!chapters) return 0;
  for (const auto& chapter : chapters->listData) {
    const auto& games = chapter->ListChapterContent;
    if (std::find(games.begin(), games.end(), chapterGameId) != games.end()) return chapter->DataTemp->ID;
  }
  return 0;
}

}  // namespace

void PlayLevelBoot::Install(std::optional<int> chapterGameId) {
  ControllerCatalog::Game().Register<BattleController>();
  GameManager::SetBootStage("DataModuleManger.RegisterDataModule", [](GameManager&) -> platform::Task<void> {
    co_await DataModuleManger::getInstance().RegisterDataModule(&LoadAssetAsync<platform::AssetBytes>);
  });
  GameManager::SetHook("UIManager.SetRoot",
                       [](GameManager& game) { UIManager::getInstance().SetUIRoot(game.UIRoot.Get()); });
  GameManager::SetHook("PlayerInfo.Init", [](GameManager&) {
    platform::Engine* engine = platform::Engine::Get();
    player = PlayerInfo::Init(engine ? &engine->Prefs() : nullptr);
  });
  RoomManager::Hooks.GetPlayerInfo = [] { return player.get(); };
  RoomManager::Hooks.OpenBattleView = []() -> platform::Task<void> {
    co_await UIManager::getInstance().Open<UIBattleView>();
  };
  if (chapterGameId) {
    const int id = *chapterGameId;
    GameManager::SetHook("UILoadingView.Close", [id](GameManager&) { PlayChapterGame(id); });
  }
}

bool PlayLevelBoot::PlayChapterGame(int chapterGameId) {
  auto games = DataModuleManger::getInstance().GetDataModule<ChapterGameDataModule>();
  auto row = games ? games->GetData(chapterGameId) : nullptr;
  if (!row) {
    platform::Log::Error("PlayLevelBoot: no chapter game {}", chapterGameId);
    return false;
  }
  const int chapterId = ChapterOf(chapterGameId);
  // As the retry from an end view: the round starts while its pictures load.
  RoomManager::CreateRoom(1, chapterId, chapterGameId, GameType::FindLevel, BattleType::PVE, {},
                          {row->DataTemp->ChapteLevelID});
  if (GameManager* game = GameManager::Instance()) game->StartGame();
  return true;
}

PlayerInfo* PlayLevelBoot::Player() {
  return player.get();
}
