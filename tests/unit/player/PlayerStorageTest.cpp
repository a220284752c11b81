/*
 * Takes a profile through saving and restoring: PlayerInfo::Init reads the JSON text under one key
 * of a preference store, and OnSerializable writes it back. Init has three kinds of outcome for
 * stored text. Good text is restored silently, text with impossible values is mended with a
 * warning, and unreadable text gives way to defaults with an error. In the last two cases the
 * original is first copied to a backup key. Most tests use a store in memory; those that must
 * prove what reached the disk write a SQLite file, close it and open it again.
 */
#include "PlayerTables.h"
#include "TempDir.h"

#include "foundation/GameItemType.h"
#include "platform/core/Log.h"
#include "platform/json/JsonDocument.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "player/PlayerInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::Pair;

namespace player_test {
namespace {

// Backups live beside it in the same store, under this key with ".corrupt" added, then
// ".corrupt.2" and so on.
constexpr const char* kKey = "PlayerInfoDataJson";
constexpr int kPower = static_cast<int>(GameItemType::Power);
constexpr int kGold = static_cast<int>(GameItemType::Gold);
constexpr int kTip = static_cast<int>(GameItemType::ItemTip);

using PlayerStorageTest = PlayerTablesTest;

// Leaves the package out on purpose: a fresh install and a damaged profile share this identity,
// but only the fresh install gets starting resources.
void ExpectNewPlayerIdentity(const PlayerInfo& player) {
  EXPECT_EQ(player.ID, 1001);
  EXPECT_EQ(player.Name, "aaaaaaaaaa");
  EXPECT_EQ(player.EquipHeadId, 1);
  EXPECT_EQ(player.Icon, "head_01");
  EXPECT_THAT(player.ListUnlockHead, ElementsAre(1, 3));
}

TEST_F(PlayerStorageTest, FreshInstallGivesTheStartingProfile) {
  platform::MemoryPreferenceStore store;
  auto player = PlayerInfo::Init(&store);

  ExpectNewPlayerIdentity(*player);
  EXPECT_THAT(player->dicPlayerPackge, ElementsAre(Pair(kPower, 5), Pair(kGold, 1000), Pair(kTip, 3)));
  // Starting resources raise events like ordinary adds, whereas a restored package raises none.
  EXPECT_THAT(events, ElementsAre(Pair(kPower, 5), Pair(kGold, 1000), Pair(kTip, 3)));
  EXPECT_EQ(player->RankIndex, 0);
  EXPECT_FALSE(store.HasKey(kKey));  // nothing is written before a save point
}

TEST_F(PlayerStorageTest, SavedProfileComesBackFromDisk) {
  platform::TempDir dir;
  const auto file = dir / platform::SqlitePreferenceStore::kFileName;
  {
    platform::SqlitePreferenceStore store(file);
    auto player = PlayerInfo::Init(&store);
    player->AddRes(kGold, 250, false);
    ASSERT_TRUE(player->CostRes(kTip, 1));
    player->LevelComplete(2, 201);
    player->OnWin(120);
    // Set by hand, since no ranking is registered in these tests; the value only has to survive
    // the round trip.
    player->RankIndex = 7;
    player->ChangeHead(3);
    player->SetName("侦探小王");
    // Saving and flushing are separate steps: the first hands the text to the store, the second
    // reports whether it was written out.
    player->OnSerializable(&store);
    ASSERT_TRUE(store.Flush());
  }
  platform::SqlitePreferenceStore reopened(file);
  const std::string text = reopened.GetString(kKey, "");

  // Exactly the listed members, base first; the segment and the tables stay out.
  platform::json::Json document;
  std::string error;
  ASSERT_TRUE(platform::json::TryParse(text, document, error)) << error;
  std::vector<std::string> names;
  for (const auto& [name, value] : document.items()) names.push_back(name);
  // Compares names and order exactly, so adding, renaming or moving a saved member fails here.
  // Such a change also affects profiles that players already have.
  EXPECT_THAT(names,
              ElementsAre("ID", "Name", "Icon", "EquipHeadId", "ListUnlockHead", "dicPlayerPackge",
                          "dicCompleteChapterID", "WinCount", "BestScore", "CumulativeScore", "RankIndex"));
  // Item IDs become string keys, as JSON requires. The counts are the starting 5, 1000 and 3 after
  // the changes above: 1000 + 250 = 1250 and 3 - 1 = 2.
  EXPECT_EQ(document["dicPlayerPackge"].dump(), R"({"0":5,"1":1250,"3":2})");
  EXPECT_EQ(document["dicCompleteChapterID"].dump(), R"({"2":[201]})");

  events.clear();
  auto restored = PlayerInfo::Init(&reopened);
  EXPECT_EQ(restored->ID, 1001);
  EXPECT_EQ(restored->Name, "侦探小王");
  EXPECT_EQ(restored->EquipHeadId, 3);
  EXPECT_EQ(restored->Icon, "head_03");
  EXPECT_THAT(restored->ListUnlockHead, ElementsAre(1, 3));  // no repeats from InitHead
  EXPECT_THAT(restored->dicPlayerPackge, ElementsAre(Pair(kPower, 5), Pair(kGold, 1250), Pair(kTip, 2)));
  EXPECT_TRUE(restored->IsChapterGameIdComplete(2, 201));
  EXPECT_EQ(restored->WinCount, 1);
  EXPECT_EQ(restored->BestScore, 120);
  EXPECT_EQ(restored->CumulativeScore, 120);
  EXPECT_EQ(restored->RankIndex, 7);
  EXPECT_TRUE(events.empty());  // a restore adds nothing
  // Saving the restored profile again gives the same text, so nothing was lost or reordered on the
  // way.
  EXPECT_EQ(platform::json::ToJsonText(*restored), text);
}

TEST_F(PlayerStorageTest, UnreadableProfileIsKeptAsABackupBeforeTheDefaults) {
  // One bad member makes the whole document unreadable, even when others are fine: a number as a
  // string, a fraction among head IDs, a value outside the int range. Objects without a single
  // known member, such as {} or one holding only Level, count as unreadable too.
  const std::vector<std::string> documents = {
      R"({"ID":1001,"Name":"老玩家","dicPlayerPackge":{"1":99)",  // cut short
      "null",
      "{}",  // before: id 0, an empty name and a head with no picture
      R"({"Level":3})",
      R"([1001,"老玩家"])",
      R"({"ID":"1001","Name":"老玩家"})",
      R"({"Name":"老玩家","dicPlayerPackge":{"1":"lots"}})",
      R"({"ListUnlockHead":[1,2.5]})",
      R"({"ID":1001,"dicPlayerPackge":{"1":9223372036854775808}})",  // 2^63
      R"({"ID":1001,"WinCount":1e300})",
      "\xff\xfe garbage",
  };
  for (const std::string& text : documents) {
    SCOPED_TRACE(text);
    platform::MemoryPreferenceStore store;
    store.SetString(kKey, text);
    platform::LogCapture log;
    events.clear();

    std::unique_ptr<PlayerInfo> player;
    ASSERT_NO_THROW(player = PlayerInfo::Init(&store));

    ExpectNewPlayerIdentity(*player);
    EXPECT_TRUE(player->dicPlayerPackge.empty());  // no starting resources for a damaged profile
    EXPECT_TRUE(events.empty());
    // The backup has to be the exact text, invalid bytes included, or the profile could not be
    // recovered from it.
    EXPECT_EQ(store.GetString("PlayerInfoDataJson.corrupt", ""), text);
    EXPECT_EQ(store.GetString(kKey, ""), text);  // replaced only by the next save
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "PlayerInfoDataJson.corrupt"));
  }
}

TEST_F(PlayerStorageTest, ValuesTheGameNeverWritesAreMendedAndTheTextKept) {
  struct Case {
    const char* name;
    std::string text;
    int gold;
    std::string shownName;
  };
  // These documents parse with the right types, so only the offending value is replaced; the wrong
  // id 0 becomes 1001 while its 30 gold stays. Names are held to 12 bytes: "ab" and three Chinese
  // characters take 11, and a fourth would make 14. The \n and \t in the raw strings are JSON
  // escapes, so the parser turns them into real control characters.
  const Case cases[] = {
      {"negative gold", R"({"ID":1001,"Name":"老玩家","dicPlayerPackge":{"1":-500,"0":3}})", 0, "老玩家"},
      {"a megabyte of name", R"({"ID":1001,"Name":")" + std::string(1 << 20, 'x') + R"("})", 0,
       "xxxxxxxxxxxx"},
      {"a name cut inside a character", R"({"ID":1001,"Name":"ab侦探小王"})", 0, "ab侦探小"},
      {"a line feed in the name", R"({"ID":1001,"Name":"侦探\n小王"})", 0, "侦探小王"},
      {"a blank name", R"({"ID":1001,"Name":" \t "})", 0, "aaaaaaaaaa"},
      {"another player's id", R"({"ID":0,"Name":"老玩家","dicPlayerPackge":{"1":30}})", 30, "老玩家"},
      {"a head the table does not have", R"({"ID":1001,"Name":"老玩家","EquipHeadId":999})", 0, "老玩家"},
      {"negative season points", R"({"ID":1001,"Name":"老玩家","CumulativeScore":-9,"WinCount":-1})", 0,
       "老玩家"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::MemoryPreferenceStore store;
    store.SetString(kKey, c.text);
    platform::LogCapture log;
    auto player = PlayerInfo::Init(&store);
    // Rows without a package expect 0 gold, not 1000: an existing profile is not given the
    // starting resources.
    EXPECT_EQ(player->GetResNum(kGold), c.gold);
    EXPECT_EQ(player->Name, c.shownName);
    EXPECT_EQ(player->ID, 1001);
    EXPECT_EQ(player->EquipHeadId, 1);
    EXPECT_GE(player->CumulativeScore, 0);
    EXPECT_GE(player->WinCount, 0);
    // Mending loses information, so the whole original is kept here as well, though logged as a
    // warning and not as an error.
    EXPECT_EQ(store.GetString("PlayerInfoDataJson.corrupt", ""), c.text);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "PlayerInfoDataJson.corrupt"));
  }
}

// A profile that lacks members reads the rest; each missing one is the new
// player's (before, a missing id read as 0 and a missing head as none).
TEST_F(PlayerStorageTest, AProfileMissingMembersTakesTheNewPlayersValuesForThem) {
  platform::MemoryPreferenceStore store;
  // Two known members are enough for the text to count as a profile, unlike {} above. The icon is
  // missing as well and follows from the default head.
  const std::string text = R"({"Name":"老玩家","dicPlayerPackge":{"1":50}})";
  store.SetString(kKey, text);
  platform::LogCapture log;
  auto player = PlayerInfo::Init(&store);
  EXPECT_EQ(player->Name, "老玩家");
  EXPECT_EQ(player->GetResNum(kGold), 50);
  EXPECT_EQ(player->ID, 1001);
  EXPECT_EQ(player->EquipHeadId, 1);
  EXPECT_EQ(player->Icon, "head_01");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "lacks ID"));
}

TEST_F(PlayerStorageTest, ANumberUnderTheProfileKeyIsKeptAside) {
  platform::MemoryPreferenceStore store;
  // The value exists but is not a string. Init must neither take this for a fresh install nor lose
  // the number, so it is kept as the text "42".
  store.SetInt(kKey, 42);
  platform::LogCapture log;
  auto player = PlayerInfo::Init(&store);
  ExpectNewPlayerIdentity(*player);
  EXPECT_EQ(store.GetString("PlayerInfoDataJson.corrupt", ""), "42");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "PlayerInfoDataJson"));
}

TEST_F(PlayerStorageTest, ASecondDamagedProfileNeverOverwritesTheFirstBackup) {
  platform::TempDir dir;
  const auto file = dir / platform::SqlitePreferenceStore::kFileName;
  {
    platform::SqlitePreferenceStore store(file);
    store.SetString(kKey, "{first");
    // The save replaces the damaged text with a valid profile, leaving the backup as the only copy
    // of "{first".
    PlayerInfo::Init(&store)->OnSerializable(&store);
    ASSERT_TRUE(store.Flush());
    store.SetString(kKey, "{second");
    // The first backup key is taken by a different text, so this one goes to ".corrupt.2".
    PlayerInfo::Init(&store);
    store.SetString(kKey, "{second");
    PlayerInfo::Init(&store);  // the same text again finds its own backup
    ASSERT_TRUE(store.Flush());
  }
  platform::SqlitePreferenceStore reopened(file);
  EXPECT_EQ(reopened.GetString("PlayerInfoDataJson.corrupt", ""), "{first");
  EXPECT_EQ(reopened.GetString("PlayerInfoDataJson.corrupt.2", ""), "{second");
  // Without the comparison with existing backups, each start with the same damaged text would add
  // another copy.
  EXPECT_FALSE(reopened.HasKey("PlayerInfoDataJson.corrupt.3"));
}

TEST_F(PlayerStorageTest, RestoreDropsRepeatedHeadsAndKeepsUnknownMembersOut) {
  platform::MemoryPreferenceStore store;
  store.SetString(kKey, R"({"ID":1001,"Name":"n","EquipHeadId":3,"ListUnlockHead":[3,3,1],"Extra":true})");
  auto player = PlayerInfo::Init(&store);

  // The first occurrence of each head keeps its place, so [3,3,1] becomes [3,1]; the default heads
  // are already in it and are not added again.
  EXPECT_THAT(player->ListUnlockHead, ElementsAre(3, 1));
  EXPECT_EQ(player->Icon, "head_03");
  // Repeated heads and unknown members are not treated as damage, so no backup is made.
  EXPECT_FALSE(store.HasKey("PlayerInfoDataJson.corrupt"));
}

TEST_F(PlayerStorageTest, NoStoreMeansANewPlayerAndANotedFailedSave) {
  platform::LogCapture log;
  auto player = PlayerInfo::Init(nullptr);
  EXPECT_EQ(player->GetResNum(kGold), 1000);
  // Without a store the save is given up with a logged error, and the profile in memory stays
  // usable.
  player->OnSerializable(nullptr);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "not saved"));
}

}  // namespace
}  // namespace player_test
