/*
 * Restores, changes and saves the profile. Init turns the stored text into a profile and mends
 * what the tables or ranges do not admit; OnSerializable writes the listed members back. AddRes
 * and AddResList both lead to AddResAt, which unpacks packages by recursion and otherwise changes
 * one count in dicPlayerPackge, announced at once or after a box. The item and package tables are
 * fetched in the constructor, so they must be registered before a profile is made; the other
 * tables are looked up at each use.
 */
#include "player/PlayerInfo.h"

#include "foundation/EventManager.h"
#include "foundation/GameConfig.h"
#include "foundation/PlayerPrefsKey.h"
#include "foundation/PlayerPrefsTools.h"
#include "foundation/ResourcesManager.h"
#include "foundation/SoundManager.h"
#include "foundation/StoredDocument.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "player/NameRules.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/ChaptersDataModule.h"
#include "tables/modules/HeadDataModule.h"
#include "tables/modules/ItemDataModule.h"
#include "tables/modules/PackageDataModule.h"
#include "tables/modules/RankDataModule.h"
#include "tables/modules/SegmentDataModule.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

namespace {

constexpr int kPackageItemType = 1;

// Adds in long long, where two ints cannot overflow, then clamps: 2147483000 + 1000 is kept at
// 2147483647.
int SaturatingAdd(int value, int add) {
  long long sum = static_cast<long long>(value) + add;
  long long clamped =
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (clamped != sum)
    platform::Log::Warning("PlayerInfo: {} + {} is out of range; kept at {}", value, add, clamped);
  return static_cast<int>(clamped);
}

// Null without a table; callers store the result as it is, so SegmentData may become null.
std::shared_ptr<SegmentDataItem> SegmentFor(int score) {
  auto segments = DataModuleManger::getInstance().GetDataModule<SegmentDataModule>();
  if (!segments) {
    platform::Log::Warning("PlayerInfo: the segment table is not registered");
    return nullptr;
  }
  return segments->GetDataByScore(score);
}

// Relies on the enum values from ItemAddTime to ItemMask being contiguous usable items: a kind
// inserted between them gets the use sound in CostRes.
bool IsUsableItem(int itemId) {
  return itemId >= static_cast<int>(GameItemType::ItemAddTime) &&
         itemId <= static_cast<int>(GameItemType::ItemMask);
}

}  // namespace

platform::PreferenceStore* PlayerInfo::DefaultStore() {
  return PlayerPrefsTools::Store();
}

std::unique_ptr<PlayerInfo> PlayerInfo::Init(platform::PreferenceStore* store) {
  const std::string text = StoredDocument::ReadText(store, PlayerPrefsKey::PlayerInfoDataJson);
  std::unique_ptr<PlayerInfo> player;
  if (text.empty()) {
    player = std::make_unique<PlayerInfo>(kPlayerId, kDefaultHeadId, kDefaultName);
    // These go through the item table, so an amount whose item is missing there is logged and not
    // given. Their events are raised before Init has returned the profile.
    player->AddRes(static_cast<int>(GameItemType::Power), 5, false);
    player->AddRes(static_cast<int>(GameItemType::Gold), 1000, false);
    player->AddRes(static_cast<int>(GameItemType::ItemTip), 3, false);
  } else {
    // A member the document lacks keeps the new player's value (id, head, name).
    player = std::make_unique<PlayerInfo>(kPlayerId, kDefaultHeadId, kDefaultName);
    // Repeated heads go before MendRestored and are not noted, so a document whose only flaw is a
    // repeated head gets no kept copy.
    if (StoredDocument::Fill(store, PlayerPrefsKey::PlayerInfoDataJson, text, *player)) {
      player->DropRepeatedHeads();
      if (std::string mended = player->MendRestored(); !mended.empty())
        StoredDocument::KeepOriginal(store, PlayerPrefsKey::PlayerInfoDataJson, text, mended);
    } else {
      // Fill may have set some members before it failed, so a new object replaces the half-filled
      // one. Its package is empty; the starting amounts belong to the branch without text.
      player = std::make_unique<PlayerInfo>(kPlayerId, kDefaultHeadId, kDefaultName);
    }
  }
  player->InitHead();
  return player;
}

// A table registered after this point is not picked up: the pointer stays null and AddResAt then
// finds no item.
PlayerInfo::PlayerInfo()
    : itemDataModule(DataModuleManger::getInstance().GetDataModule<ItemDataModule>()),
      packageDataModule(DataModuleManger::getInstance().GetDataModule<PackageDataModule>()) {}

PlayerInfo::PlayerInfo(int id, int headId, std::string name) : PlayerInfo() {
  ID = id;
  EquipHeadId = headId;
  Name = std::move(name);
}

// SegmentData is not among the listed members; it is derived again from CumulativeScore, for
// instance by RefreshRank.
void PlayerInfo::OnSerializable(platform::PreferenceStore* store) const {
  if (store == nullptr) {
    platform::Log::Error("PlayerInfo: no preference store; the profile is not saved");
    return;
  }
  store->SetString(PlayerPrefsKey::PlayerInfoDataJson, platform::json::ToJsonText(*this));
}

void PlayerInfo::AddRes(int itemId, int num, bool isShowTip) {
  AddResAt(itemId, num, isShowTip, 0);
}

void PlayerInfo::AddResList(const tsl::ordered_map<int, int>& dicRes, bool isShowTip) {
  AddResListAt(dicRes, isShowTip, 0);
}

// `dicRes` must not be this profile's dicPlayerPackge, because AddResAt may insert into that map
// during the loop.
void PlayerInfo::AddResListAt(const tsl::ordered_map<int, int>& dicRes, bool isShowTip, int depth) {
  for (const auto& [itemId, count] : dicRes) AddResAt(itemId, count, isShowTip, depth);
}

// Two of a package holding 100 gold run the contents twice at depth + 1, giving two additions of
// 100 and two events, not one of 200. A plain item with `num` 0 still gets an entry and an event.
void PlayerInfo::AddResAt(int itemId, int num, bool isShowTip, int depth) {
  if (num < 0) {
    platform::Log::Warning("PlayerInfo: AddRes({}, {}) with a negative count; nothing added", itemId, num);
    return;
  }
  auto item = itemDataModule ? itemDataModule->GetData(itemId) : nullptr;
  if (!item) {
    platform::Log::Error("PlayerInfo: AddRes: item {} is not in the item table; nothing added", itemId);
    return;
  }
  const Item_Item& row = *item->DataTemp;
  if (row.ItemType == kPackageItemType) {
    auto package = packageDataModule ? packageDataModule->GetData(row.ItemSP) : nullptr;
    if (!package) {
      platform::Log::Error(
          "PlayerInfo: AddRes: package {} of item {} is not in the package table; nothing added", row.ItemSP,
          itemId);
      return;
    }
    // Depths 0 to 7 open, so eight nested packages at most; plain items found at depth 8 are still
    // added.
    if (depth >= kMaxPackageDepth) {
      platform::Log::Error("PlayerInfo: AddRes: item {} opens packages more than {} deep; not opened", itemId,
                           kMaxPackageDepth);
      return;
    }
    for (int i = 0; i < num; ++i) AddResListAt(package->dicReward, isShowTip, depth + 1);
    return;
  }
  // The count changes before any box routine starts, so a save made while the box waits already
  // holds it.
  dicPlayerPackge[itemId] = SaturatingAdd(GetResNum(itemId), num);
  if (isShowTip) {
    StartShowGetItem(itemId, num, row);
  } else {
    RaiseResNumChanged(itemId);
  }
}

// Copies what the box needs out of the table row, so the routine keeps no reference to it. With
// neither a hook nor an engine to run the routine, the event is raised at once and only the box is
// lost.
void PlayerInfo::StartShowGetItem(int itemId, int num, const Item_Item& item) {
  ReceivedItemBox box;
  box.info = ReceivedItemBox::Info(itemId, num, item.ItemName);
  box.iconName = item.ItemIcon;
  box.num = num;
  if (Hooks.StartRoutine) {
    Hooks.StartRoutine(YieldShowGetItem(alive, itemId, std::move(box)));
  } else if (platform::Engine::Get() != nullptr) {
    routines.Start(YieldShowGetItem(alive, itemId, std::move(box)), "PlayerInfo::YieldShowGetItem");
  } else {
    platform::Log::Warning("PlayerInfo: no routine runner; item {} is added without its box", itemId);
    RaiseResNumChanged(itemId);
  }
}

// The parameters are taken by value because they must outlive the caller's scope while the
// coroutine is suspended.
platform::Task<void> PlayerInfo::YieldShowGetItem(std::weak_ptr<int> life, int itemId, ReceivedItemBox box) {
  PlaySound(SoundName::GetItem);
  // A local copy keeps the hook's callable in the coroutine frame even if the profile, and its
  // Hooks, go away during the load.
  auto loadAtlas = Hooks.LoadItemAtlas;
  if (loadAtlas) {
    platform::SpriteAtlasRef atlas;
    try {
      atlas = co_await loadAtlas(GameConfig::AtlasGameItem);
    } catch (const std::exception& error) {
      // The count is already changed: the box and the event still follow, without the icon.
      platform::Log::Error("PlayerInfo: atlas {} did not load ({}); the box shows no icon",
                           GameConfig::AtlasGameItem, error.what());
    }
    // Must stay ahead of every use of a member after the wait, since `this` may be gone. Nothing
    // suspends later, so one check is enough.
    if (life.expired()) co_return;
    if (atlas) box.icon = atlas->GetSprite(box.iconName);
  }
  if (Hooks.ShowItemBox) {
    Hooks.ShowItemBox(box);
  } else {
    platform::Log::Warning("PlayerInfo: no popup boxes wired; '{}' is not shown", box.info);
  }
  RaiseResNumChanged(itemId);
}

// A missing entry fails even for `num` 0, while an entry counted down to 0 passes it.
bool PlayerInfo::IsHaveRes(int itemId, int num) const {
  auto found = dicPlayerPackge.find(itemId);
  return found != dicPlayerPackge.end() && found->second >= num;
}

int PlayerInfo::GetResNum(int itemId) const {
  auto found = dicPlayerPackge.find(itemId);
  return found == dicPlayerPackge.end() ? 0 : found->second;
}

// A negative count is refused because subtracting it would add to the package. The IsHaveRes check
// guarantees both that the entry exists for the lookup below and that the count cannot fall under
// 0.
bool PlayerInfo::CostRes(int itemId, int num) {
  if (num < 0) {
    platform::Log::Warning("PlayerInfo: CostRes({}, {}) with a negative count; nothing spent", itemId, num);
    return false;
  }
  if (!IsHaveRes(itemId, num)) return false;
  dicPlayerPackge.find(itemId).value() -= num;
  if (IsUsableItem(itemId)) PlaySound(SoundName::UseItem);
  RaiseResNumChanged(itemId);
  return true;
}

// A replayed game is not listed twice. The ids are not checked here; MendRestored drops those the
// chapter table does not know at the next restore.
void PlayerInfo::LevelComplete(int chapterID, int chapterGameId) {
  std::vector<int>& games = dicCompleteChapterID[chapterID];
  if (std::find(games.begin(), games.end(), chapterGameId) == games.end()) games.push_back(chapterGameId);
}

bool PlayerInfo::IsChapterGameIdComplete(int chapterId, int chapterGameId) const {
  auto found = dicCompleteChapterID.find(chapterId);
  if (found == dicCompleteChapterID.end()) return false;
  return std::find(found->second.begin(), found->second.end(), chapterGameId) != found->second.end();
}

// Updates the total before looking up the segment. With 900 points and a best of 300, a win of 340
// gives 1240 and a best of 340; RankIndex waits for RefreshRank.
void PlayerInfo::OnWin(int score) {
  WinCount = SaturatingAdd(WinCount, 1);
  CumulativeScore = SaturatingAdd(CumulativeScore, score);
  SegmentData = SegmentFor(CumulativeScore);
  if (score > BestScore) BestScore = score;
}

void PlayerInfo::RefreshRank() {
  SegmentData = SegmentFor(CumulativeScore);
  auto ranking = DataModuleManger::getInstance().GetDataModule<RankDataModule>();
  if (!ranking) {
    platform::Log::Warning("PlayerInfo: the rank table is not registered; the rank index stays {}",
                           RankIndex);
    return;
  }
  ranking->OnRank(ID, CumulativeScore);
  const int newIndex = ranking->GetRankIndex();
  if (newIndex < 1) {
    // Before InitRankData the ranking has no place for anyone; keep the last known one.
    platform::Log::Warning("PlayerInfo: the season ranking is not built; the rank index stays {}", RankIndex);
    return;
  }
  // Moving from place 8 to 5 reports 8 as the last rank. A first ranking at 8 has no earlier
  // place, so it reports 8 itself.
  const int oldIndex = RankIndex;
  if (oldIndex != 0) SetLastRank(oldIndex);
  RankIndex = newIndex;
  if (oldIndex == 0) SetLastRank(RankIndex);
}

// Only the season points and their segment restart; wins, best score and RankIndex stay.
void PlayerInfo::InitCumulativeScore() {
  CumulativeScore = 0;
  SegmentData = SegmentFor(0);
}

void PlayerInfo::PlaySound(SoundName name) const {
  if (Hooks.PlaySound) {
    Hooks.PlaySound(name);
  } else {
    SoundManager::getInstance().PlaySound(name, false);
  }
}

void PlayerInfo::SetLastRank(int rank) const {
  if (Hooks.SetLastRank) Hooks.SetLastRank(rank);
}

// Sends the count as it is now, not as it was when the item was added: 100 gold plus 200 with a
// box, then 50 spent before the box, gives 250 in both events. Exceptions stop here so that a
// package goes on opening and CostRes still returns true for what it spent.
void PlayerInfo::RaiseResNumChanged(int itemId) const {
  try {
    EventManager::TriggerActionOnResNumChanged(itemId, GetResNum(itemId));
  } catch (const std::exception& error) {
    platform::Log::Error("PlayerInfo: a listener of ActionOnResNumChanged({}) failed: {}", itemId,
                         error.what());
  } catch (...) {
    platform::Log::Error("PlayerInfo: a listener of ActionOnResNumChanged({}) failed", itemId);
  }
}

// Keeps the first of each id in its order: 3, 1, 3, 2 becomes 3, 1, 2.
void PlayerInfo::DropRepeatedHeads() {
  std::vector<int> unique;
  for (int id : ListUnlockHead) {
    if (std::find(unique.begin(), unique.end(), id) == unique.end()) unique.push_back(id);
  }
  ListUnlockHead = std::move(unique);
}

// Init keeps the original text only when this returns something, so each correction has to call
// `note`. Checks against a table are skipped when that table is not registered.
std::string PlayerInfo::MendRestored() {
  std::string mended;
  auto note = [&mended](const std::string& what) { mended += (mended.empty() ? "" : ", ") + what; };
  for (auto it = dicPlayerPackge.begin(); it != dicPlayerPackge.end(); ++it) {
    if (it->second >= 0) continue;
    note(fmt::format("item {} held {}, read as 0", it->first, it->second));
    it.value() = 0;
  }
  if (NameRules::Result clean = NameRules::Clean(Name, kNameMaxBytes); clean.name != Name) {
    note(clean.blank ? fmt::format("a name of {} bytes with nothing to show, read as the default", Name.size())
                     : fmt::format("a name of {} bytes, read as the {} bytes it may hold", Name.size(),
                                   clean.name.size()));
    Name = clean.blank ? std::string(kDefaultName) : clean.name;
  }
  // The game only ever writes its one player id, heads of the head table and
  // counts from 0 up.
  if (ID != kPlayerId) {
    note(fmt::format("player id {}, read as {}", ID, kPlayerId));
    ID = kPlayerId;
  }
  if (auto heads = DataModuleManger::getInstance().GetDataModule<HeadDataModule>()) {
    if (!heads->GetData(EquipHeadId)) {
      note(fmt::format("head {} is no head, read as {}", EquipHeadId, kDefaultHeadId));
      EquipHeadId = kDefaultHeadId;
    }
    const size_t before = ListUnlockHead.size();
    std::erase_if(ListUnlockHead, [&](int id) { return !heads->GetData(id); });
    if (ListUnlockHead.size() != before)
      note(fmt::format("{} unlocked heads that are no heads, dropped", before - ListUnlockHead.size()));
  }
  if (auto chapters = DataModuleManger::getInstance().GetDataModule<ChaptersDataModule>()) {
    // The iterator advances only when nothing was erased, as erase already returns the next entry.
    // The note reads the key before the erase invalidates it.
    for (auto it = dicCompleteChapterID.begin(); it != dicCompleteChapterID.end();) {
      auto chapter = chapters->GetData(it->first);
      if (!chapter) {
        note(fmt::format("won games of chapter {}, which is no chapter, dropped", it->first));
        it = dicCompleteChapterID.erase(it);
        continue;
      }
      std::vector<int>& games = it.value();
      const size_t before = games.size();
      std::erase_if(games, [&](int id) {
        return std::find(chapter->ListChapterContent.begin(), chapter->ListChapterContent.end(), id) ==
               chapter->ListChapterContent.end();
      });
      if (games.size() != before)
        note(fmt::format("{} won games that are not games of chapter {}, dropped", before - games.size(), it->first));
      ++it;
    }
  }
  if (auto ranking = DataModuleManger::getInstance().GetDataModule<RankDataModule>()) {
    // A place in the simulated ranking: its entries and the player.
    const int places = static_cast<int>(ranking->GetDataAll().size()) + 1;
    // With 20 entries there are 21 places, so 22 is reset to 0, which RefreshRank treats as never
    // ranked. Negative places pass here and are caught by the loop below.
    if (RankIndex > places) {
      note(fmt::format("place {} of a ranking of {}, read as 0", RankIndex, places));
      RankIndex = 0;
    }
  }
  for (auto [value, name] : {std::pair{&WinCount, "wins"}, std::pair{&BestScore, "a best score"},
                             std::pair{&CumulativeScore, "season points"}, std::pair{&RankIndex, "a place"}}) {
    if (*value >= 0) continue;
    note(fmt::format("{} of {}, read as 0", name, *value));
    *value = 0;
  }
  return mended;
}

// Ids outside the named kinds, packages included, take the default word. The views point at
// literals and stay valid.
std::string_view ReceivedItemBox::MeasureWord(int itemId) {
  switch (static_cast<GameItemType>(itemId)) {
    case GameItemType::Power:
      return "点";
    case GameItemType::Gold:
      return "";
    case GameItemType::ItemAddTime:
      return "只";
    default:
      return "个";
  }
}

std::string ReceivedItemBox::Info(int itemId, int num, std::string_view itemName) {
  return fmt::format("恭喜获得{}{}{}", num, MeasureWord(itemId), itemName);
}
