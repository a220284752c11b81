// PlayerInfo: the local player's profile: identity (ActorInfo), the package of
// resources (power, gold, items), the completed chapter games and the versus
// record. There is one; GameManager restores it at boot and saves it at every
// save point as the document "PlayerInfoDataJson".
//
//   std::unique_ptr<PlayerInfo> player = PlayerInfo::Init(&engine.Prefs());   // restored or new
//   player->Hooks = bootHooks;                     // sound, boxes, rank controller
//   player->AddRes(static_cast<int>(GameItemType::Gold), 200, true);   // box "恭喜获得200金币"
//   if (player->CostRes(static_cast<int>(GameItemType::ItemTip), 1)) UseTip();
//   player->LevelComplete(1, 101);
//   player->OnWin(340);
//   player->RefreshRank();
//   player->OnSerializable(&engine.Prefs());       // written at the next Flush
//
// Every change of a count raises EventManager::ActionOnResNumChanged(itemId,
// count); a listener that throws is logged and the change stands. Counts
// saturate at the int range instead of wrapping. A stored document that cannot
// be read is kept under "PlayerInfoDataJson.corrupt" (StoredDocument.h) before
// the default identity takes over; one that reads with a negative count or an
// overlong name is mended, and its text kept there too.
//
// Not copyable: the box routines of AddRes refer back to the profile (and end
// quietly if it is gone).
#pragma once

#include "foundation/GameItemType.h"
#include "platform/engine/RoutineScope.h"
#include "platform/json/JsonMembers.h"
#include "platform/routine/Task.h"
#include "platform/store/PreferenceStore.h"
#include "player/ActorInfo.h"
#include "player/PlayerInfoHooks.h"

#include <tsl/ordered_map.h>

#include <memory>
#include <string>
#include <vector>

class ItemDataModule;
class PackageDataModule;
class SegmentDataItem;
class Item_Item;

class PlayerInfo : public ActorInfo {
 public:
  static constexpr int kPlayerId = 1001;
  static constexpr int kDefaultHeadId = 1;
  static constexpr const char* kDefaultName = "aaaaaaaaaa";
  // The longest name in UTF-8 bytes (12 Latin letters or 4 Chinese characters).
  static constexpr int kNameMaxBytes = 12;
  // Package items inside package items are opened this deep at most (a table
  // whose packages contain each other would otherwise never end).
  static constexpr int kMaxPackageDepth = 8;

  // The running engine's store; nullptr when no engine runs.
  static platform::PreferenceStore* DefaultStore();

  // Restores the profile from "PlayerInfoDataJson", or makes a new player
  // (5 power, 1000 gold, 3 tips); InitHead runs in both cases. A null store
  // reads as empty.
  static std::unique_ptr<PlayerInfo> Init(platform::PreferenceStore* store = DefaultStore());

  // For the JSON reader: empty package, no heads.
  PlayerInfo();
  PlayerInfo(int id, int headId, std::string name);
  ~PlayerInfo() override = default;
  PlayerInfo(const PlayerInfo&) = delete;
  PlayerInfo& operator=(const PlayerInfo&) = delete;

  // Writes the document under "PlayerInfoDataJson" (reaching disk at the next Flush).
  void OnSerializable(platform::PreferenceStore* store = DefaultStore()) const;

  // Adds `num` of an item. A package item is not counted itself: its contents
  // are added `num` times, each with its own event (and box). With isShowTip,
  // the event follows the box on a routine. Unknown items and negative counts
  // change nothing and are logged.
  void AddRes(int itemId, int num, bool isShowTip);
  void AddResList(const tsl::ordered_map<int, int>& dicRes, bool isShowTip);
  bool IsHaveRes(int itemId, int num) const;
  int GetResNum(int itemId) const;
  // False, with nothing changed, when the package holds less (or no entry), or
  // for a negative count.
  bool CostRes(int itemId, int num);

  void LevelComplete(int chapterID, int chapterGameId);
  bool IsChapterGameIdComplete(int chapterId, int chapterGameId) const;

  void OnWin(int score);
  void RefreshRank();
  void InitCumulativeScore();

  // Item id (a GameItemType for the five kinds the game counts) to how many the player has.
  tsl::ordered_map<int, int> dicPlayerPackge;
  tsl::ordered_map<int, std::vector<int>> dicCompleteChapterID;
  int WinCount = 0;
  int BestScore = 0;
  int CumulativeScore = 0;
  int RankIndex = 0;  // 0 until first ranked
  std::shared_ptr<SegmentDataItem> SegmentData;

  PlayerInfoHooks Hooks;

  GAME_JSON_MEMBERS_WITH_BASE(PlayerInfo, ActorInfo, dicPlayerPackge, dicCompleteChapterID, WinCount,
                              BestScore, CumulativeScore, RankIndex)

 private:
  void AddResAt(int itemId, int num, bool isShowTip, int depth);
  void AddResListAt(const tsl::ordered_map<int, int>& dicRes, bool isShowTip, int depth);
  void StartShowGetItem(int itemId, int num, const Item_Item& item);
  platform::Task<void> YieldShowGetItem(std::weak_ptr<int> alive, int itemId, ReceivedItemBox box);
  void PlaySound(SoundName name) const;
  void RaiseResNumChanged(int itemId) const;
  void SetLastRank(int rank) const;
  void DropRepeatedHeads();
  // Mends what a restored document may hold but the game never writes: counts
  // below 0 read as 0, a name over kNameMaxBytes is cut to it. Names what was
  // mended, or "" when nothing was.
  std::string MendRestored();

  std::shared_ptr<ItemDataModule> itemDataModule;
  std::shared_ptr<PackageDataModule> packageDataModule;
  // Expires with the profile, so a box routine still waiting knows it is gone.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  platform::RoutineScope routines;  // the last member: stopped first
};
