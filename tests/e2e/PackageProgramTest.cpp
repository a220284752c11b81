// The shipped game (build/package, GAME_PROGRAM) reads a pack only when a
// screen needs it, and its folder holds what the game reads in the formats
// it reads: no build-tree twins or stamps, patched second halves, packs by
// chapter.
#include "GameProgramTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <string>

namespace e2e {
namespace {

bool Opened(const ProgramRun& run, const std::string& pack) {
  return run.log.find("assets: pack " + pack + " opened") != std::string::npos;
}

TEST_F(GameProgramTest, PacksAreReadOnlyWhenAScreenNeedsThem) {
  ASSERT_NE(std::getenv("GAME_PROGRAM"), nullptr) << "runs against the shipped game";
  const std::string source = std::getenv("GAME_SOURCE_DIR");
  ProgramRun boot = Game("--script " + source + "/bench/startup/main_view.json");
  ASSERT_EQ(boot.status, 0) << boot.log;
  EXPECT_TRUE(Opened(boot, "boot")) << boot.log;
  for (const char* later : {"chapter1", "chapter2", "versus"}) EXPECT_FALSE(Opened(boot, later)) << later;

  ProgramRun level = Game("--play-level 101 --script " + Script("win_level"));
  ASSERT_EQ(level.status, 0) << level.log;
  EXPECT_EQ(level.Reading("text", "**/UIBattleView/lblResult"), "胜利") << level.out;
  EXPECT_TRUE(Opened(level, "chapter1")) << level.log;
  EXPECT_FALSE(Opened(level, "chapter2"));
  EXPECT_FALSE(Opened(level, "versus"));
}

TEST_F(GameProgramTest, ShippedFolderHoldsWhatTheGameReadsInShippingFormats) {
  ASSERT_NE(std::getenv("GAME_PROGRAM"), nullptr) << "runs against the shipped game";
  const fs::path assets = fs::path(std::getenv("GAME_PROGRAM")).parent_path() / "assets";
  std::ifstream in(assets / "manifest.json");
  const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(manifest.is_object());
  std::map<std::string, std::string> packOf, formatOf;
  for (const nlohmann::json& pack : manifest["packs"])
    for (const nlohmann::json& file : pack["files"]) {
      const std::string address = file["address"];
      packOf[address] = pack["name"];
      formatOf[address] = file.value("format", "");
      EXPECT_FALSE(address.ends_with(".rgbz") || address.ends_with(".stamp") || address.starts_with("meta/stamps"))
          << address << " is the build tree's own";
      EXPECT_FALSE(address.ends_with(".png") && formatOf[address].empty()) << address << " shipped as PNG";
    }
  const std::string r = "Assets/ResourcesTemp/";
  EXPECT_EQ(packOf[r + "Pack/ExcelData/Level_Item.bytes"], "boot");
  EXPECT_EQ(packOf[r + "Textures/FindLevel/find_1101_a.png"], "chapter1");
  EXPECT_EQ(formatOf[r + "Textures/FindLevel/find_1101_a.png"], "jpeg");
  EXPECT_EQ(formatOf[r + "Textures/FindLevel/find_1101_b.png"], "patched");
  // Transparent pictures are banded in the boot pack and from 256 x 256 pixels, lossless WebP otherwise.
  EXPECT_EQ(formatOf[r + "Textures/DialogActor/Detective.png"], "banded");
  EXPECT_EQ(formatOf[r + "Atlas/AtlasPublic.png"], "banded");
  EXPECT_EQ(formatOf[r + "Textures/UI/icon_power.png"], "banded");
  EXPECT_EQ(formatOf[r + "Textures/SearchElement/search_museum_101.png"], "webp");
  EXPECT_EQ(packOf["meta/FindLevel/find_1101.json"], "chapter1");  // the level's marks, which the game reads
  EXPECT_EQ(packOf[r + "Textures/FindLevel/find_1201_b.png"], "chapter2");
  EXPECT_EQ(packOf[r + "Textures/FindLevel/find_2001_a.png"], "versus");
  EXPECT_EQ(packOf[r + "Prefab/Level/SearchLevel/SearchLevel_Museum.prefab"], "chapter1");
  EXPECT_EQ(packOf.count(r + "Prefab/Demo/Demo.prefab"), 0u) << "the engine's demo is not the game's";
  // One face: bold text is the regular face emboldened.
  EXPECT_TRUE(fs::exists(assets / (r + "Font/TextRegular.otf")));
  EXPECT_FALSE(fs::exists(assets / (r + "Font/TextBold.otf")));
}

}  // namespace
}  // namespace e2e
