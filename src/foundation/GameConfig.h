// GameConfig: the game's fixed tuning values, asset address prefixes and a few
// texts, in one place. Times are seconds unless a comment says otherwise.
//
//   std::string address = std::string(GameConfig::UIViewPath) + "UIMainView" + GameConfig::fileExtPrefabe;
//   co_await GameConfig::WaitForSecondsByOne();
//   int reward = GameConfig::DicActorSortAddScore().at(1);   // 40
#pragma once

#include "foundation/GameType.h"
#include "foundation/SearchType.h"
#include "platform/routine/Waits.h"

#include <tsl/ordered_map.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

// Groups constants and shared tables under one name. The single values are constexpr, so they need
// no definition in a .cpp file, while the maps and lists at the end are reached through functions
// declared here.
class GameConfig {
 public:
  // No object can be made: callers reach each member through the class name.
  GameConfig() = delete;

  // --- address prefixes and suffixes ---
  static constexpr const char* UIViewPath = "Prefab/UI/View/";
  // Each prefix ends in a slash, so a name is appended to it directly.
  static constexpr const char* UIItemPath = "Prefab/UI/Item/";
  static constexpr const char* GameItem = "Prefab/GameItem/";
  static constexpr const char* FindItemPath = "Prefab/Level/FindItem/";
  static constexpr const char* SearchLevelPath = "Prefab/Level/SearchLevel/";
  static constexpr const char* SoundPath = "Sound/";
  static constexpr const char* PathAtlas = "Atlas/";
  static constexpr const char* TexturePath = "Textures/";
  static constexpr const char* PlayerIconPath = "PlayerIcon/";
  static constexpr const char* DialogActor = "DialogActor/";
  static constexpr const char* SearchElement = "SearchElement/";
  // Suffixes carry their own dot: "Prefab/UI/View/" + "UIMainView" + ".prefab" gives
  // "Prefab/UI/View/UIMainView.prefab". One of the first two operands must be a std::string, as
  // two const char* cannot be added.
  static constexpr const char* fileExtPrefabe = ".prefab";
  static constexpr const char* fileExtAtlas = ".spriteatlas";
  static constexpr const char* fileExtSound = ".mp3";
  static constexpr const char* fileExtPng = ".png";

  // --- atlases ---
  static constexpr const char* AtlasEndView = "AtlasEndView";
  // Atlas names are bare; a full address still needs PathAtlas in front and fileExtAtlas behind.
  static constexpr const char* AtlasGameItem = "AtlasGameItem";
  static constexpr const char* AtlasPublic = "AtlasPublic";
  static constexpr const char* AtlasRankView = "AtlasRankView";
  static constexpr const char* AtlasShop = "AtlasShop";

  // --- tuning ---
  static constexpr int CloseTweenGroupIndex = 999;
  // Says that the network is poor and asks to try again later.
  static constexpr const char* NoVido = "网络不佳，请稍后再试！";
  static constexpr int SearchGamePowerNum = 1;
  static constexpr int MatchingCD = 60;
  static constexpr int MaxAddPower = 5;
  // Multiply by 60 before comparing it with a value in seconds: 30 minutes are 1800 s.
  static constexpr int TimeAutoAddPower = 30;  // minutes
  static constexpr int BattleTimeInsert = 30;
  static constexpr float LevelClickCD = 0.3f;
  static constexpr float PenaltyMaxValue = 50;
  static constexpr float PenaltySingleValue = 20;
  static constexpr float PenaltyScendValue = 3;
  static constexpr int ReduceGameTime = 30;
  static constexpr int PenaltyAddTimeForNum = 10;
  static constexpr int PenaltyTime = 5;
  static constexpr int PropTweenPlayRemainingTime_PVP = 60;
  static constexpr int PropTweenPlayRemainingTime_PVE_Find = 20;
  static constexpr int PropTweenPlayRemainingTime_PVE_Search = 30;
  static constexpr float GuideDelayTime = 1.0f;
  // Element 0 is the low end and element 1 the high end, as in ShowActorNumRange.
  static constexpr std::array<int, 2> MatchingTimerRange = {1, 4};
  static constexpr float TimeOperalMask = 1.0f;
  static constexpr std::array<int, 2> ShowActorNumRange = {100000, 300000};
  static constexpr int PowerPrice = 100;

  // Declared for completeness; no rule reads them by name.
  static constexpr int StartGameTimer = 3;
  static constexpr int BattleAddScore = 1;
  static constexpr int SpecialAddScore = 0;
  static constexpr int BattleTimeAddScoreBase = 1;

  // --- shared waits (awaitables are one-shot, so each call makes a new one) ---
  static platform::WaitForSeconds WaitForSecondsByOne() { return platform::WaitForSeconds(1.0); }
  // The empty braces build a fresh awaitable for each call.
  static platform::EndOfFrame WaitForEndOfFrame() { return {}; }

  // --- tables of values ---
  // Round reward score by rank.
  static const tsl::ordered_map<int, int>& DicActorSortAddScore();
  // A tsl::ordered_map iterates in insertion order, so the order of entries is kept. These maps
  // are const: read them with at(), which throws std::out_of_range for a missing key, or with
  // find(); operator[] does not compile.
  static const tsl::ordered_map<SearchType, int>& DicSearchTypeWeight();
  static const tsl::ordered_map<SearchType, int>& DicSearchTypeSearchCount();
  static const tsl::ordered_map<GameType, std::pair<int, int>>& LoseShowActorNum();
  // The list is shared by reference and const, so copy it before shuffling or editing.
  static const std::vector<std::string>& ListLoseExcitationText();
  static const std::vector<std::string>& ListWinExcitationText();
};
