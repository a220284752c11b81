#include "battle/PlayLevelBoot.h"

#include "foundation/RoomHost.h"
#include "platform/core/Log.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/ChapterGameDataModule.h"
#include "tables/modules/ChaptersDataModule.h"

#include <algorithm>

namespace {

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

bool PlayLevelBoot::PlayChapterGame(int chapterGameId) {
  RoomHost* game = RoomHost::Instance();
  auto games = DataModuleManger::getInstance().GetDataModule<ChapterGameDataModule>();
  auto row = games ? games->GetData(chapterGameId) : nullptr;
  if (!row || !game) {
    platform::Log::Error("PlayLevelBoot: no chapter game {} to play", chapterGameId);
    return false;
  }
  // As the retry from an end view: the round starts while its pictures load.
  game->RestartGame(ChapterOf(chapterGameId), chapterGameId, row->DataTemp->ChapteLevelID, GameType::FindLevel);
  return true;
}
