/*
 * Runs the content lint over a small but complete set of tables and assets, then damages it case
 * by case and looks for the finding that should follow. The builders make valid JSON for atlases,
 * scenes and find levels; Tree::WriteValid puts them on disk, and AssetSheets supplies tables that
 * name those files. Lint writes the tables and runs the checks, so a case must change sheets or
 * tree before that call. Builders and cases are tied by their numbers: moving a shelf or resizing
 * a cup changes the figures that expected messages quote.
 */
#include "ContentLint.h"
#include "LintFixture.h"
#include "tablec/ScratchDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace contentlint {
namespace {

// Creates the folders on the way and replaces a file already there, which is how the cases below
// swap a valid file for a damaged one. The default text is no image data; the complete tree passes
// with it, so the checks run here do not depend on decoded pixels.
void WriteFile(const fs::path& path, const std::string& text = "png") {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

nlohmann::json Atlas(const std::vector<std::string>& names) {
  nlohmann::json sprites = nlohmann::json::array();
  for (const auto& n : names) sprites.push_back({{"name", n}, {"x", 0}, {"y", 0}, {"w", 8}, {"h", 8}});
  return {{"sprites", sprites}};
}

nlohmann::json RectJson(double x, double y, double w, double h) {
  return {{"x", x}, {"y", y}, {"width", w}, {"height", h}};
}

// One search scene "s" (1200 x 1600) for the template "search_1": groups 101 to 103, each placed
// plain and hard 14 times, 84 elements in rows over the whole picture, 60 to 120 units tall, and a
// bench at the bottom whose top scenery fills.
nlohmann::json Scene() {
  nlohmann::json groups = nlohmann::json::array(), elements = nlohmann::json::array();
  // Outlines that read: each fills 89% of its convex hull and 64% of its box, like a teapot.
  for (int g = 101; g <= 103; ++g)
    groups.push_back({{"groupIndex", g}, {"outline", {{"area", 5700}, {"hull", 6400}, {"box", 8900}}}});
  // Items 0 to 2 are groups 101 to 103 at grade 1, items 3 to 5 the same groups at grade 2, and
  // the pattern repeats 84 / 6 = 14 times. Integer division by 12 gives seven rows; the last
  // starts at y 1380 and its tallest element ends at 1500, clear of the scenery at 1540.
  for (int item = 0; item < 84; ++item) {
    const double x = 40 + (item % 12) * 95, y = 60 + (item / 12) * 220, h = 60 + (item % 4) * 20;
    elements.push_back({{"itemId", item + 1},
                        {"groupIndex", 101 + item % 3},
                        {"grade", 1 + (item / 3) % 2},
                        {"rect", RectJson(x, y, 80, h)}});
  }
  nlohmann::json scenery = nlohmann::json::array();
  // Six pieces 90 wide stand with their feet at 1540 + 50 = 1590, the bench top's own y. They fill
  // 540 of its 600 units, 90%, above the 60% the lint asks for.
  for (int k = 0; k < 6; ++k) scenery.push_back({{"rect", RectJson(40 + k * 100, 1540, 90, 50)}});
  return {{"name", "s"},        {"prefab", "search_1"},
          {"width", 1200},      {"height", 1600},
          {"groups", groups},   {"elements", elements},
          {"scenery", scenery}, {"surfaces", {{{"x0", 40}, {"x1", 640}, {"y", 1590}, {"kind", "bench"}}}}};
}

// The value of on is an index into the composition's surfaces and is left out when negative, as
// for things on the floor or the wall.
nlohmann::json Thing(const std::string& art, const std::string& size, const nlohmann::json& rect,
                     const std::string& rests, int on = -1, int depth = 0) {
  nlohmann::json t = {{"art", art}, {"size", size}, {"rect", rect}, {"rests", rests}, {"depth", depth}};
  if (on >= 0) t["on"] = on;
  return t;
}

// How the picture is composed: a bookcase at the back (429 high, standing for 560 units) and a
// table in the middle (179 high, 185 units), a cup on a shelf of the bookcase, a teapot on the
// table, a dog on the floor beside the table and a clock on the wall.
nlohmann::json Composition() {
  // The bookcase sets a scale: a height in pixels times 560 / 429 is a height in units there.
  // Surfaces point at their fitting by index and things at their surface, so the order of both
  // lists matters. The table top has no room entry, as no shelf is above it. Cup and teapot end at
  // 172 and 501, 2 below their surfaces at 170 and 499, and still pass.
  return {{"floor", {{"top", 452}, {"bottom", 780}}},
          {"wall", {{"top", 47}, {"bottom", 300}}},
          {"fittings",
           {{{"kind", "bookcase"}, {"rect", RectJson(60, 62, 330, 429)}, {"depth", 0}, {"stands", 560}},
            {{"kind", "table"}, {"rect", RectJson(300, 499, 440, 179)}, {"depth", 1}}}},
          {"surfaces",
           {{{"x0", 86}, {"x1", 364}, {"y", 170}, {"room", 90}, {"fitting", 0}, {"depth", 0}},
            {{"x0", 314}, {"x1", 726}, {"y", 499}, {"fitting", 1}, {"depth", 1}}}},
          {"things",
           {Thing("food/cup.svg", "hand", RectJson(200, 120, 50, 52), "surface", 0),
            Thing("food/teapot.svg", "hand", RectJson(400, 420, 90, 81), "surface", 1, 1),
            Thing("animals/dog.svg", "floor", RectJson(800, 560, 110, 110), "floor", -1, 1),
            [] {
              // The hangs flag is set apart because Thing has no parameter for it; the lint wants
              // it on what rests on the wall.
              nlohmann::json clock = Thing("clocks/clock.svg", "table", RectJson(500, 100, 60, 60), "wall");
              clock["hangs"] = true;
              return clock;
            }()}},
          {"changed", nlohmann::json::array()}};
}

// A find level's metadata: a 1080 x 780 picture of 36 objects with two fair differences.
nlohmann::json FindLevel(int id, const std::string& stem) {
  return {{"id", id},
          {"width", 1080},
          {"height", 780},
          {"objects", 36},
          {"top", stem + "_a.png"},
          {"bottom", stem + "_b.png"},
          {"differences",
           {{{"groupIndex", 1}, {"rect", RectJson(100, 100, 60, 60)}},
            {{"groupIndex", 2}, {"rect", RectJson(500, 400, 44, 90)}}}},
          {"composition", Composition()}};
}

// The tables of ValidContent() with the rows the asset checks look at.
Sheets AssetSheets() {
  // The header is row 1, so groups 101 to 103 sit in rows 2 to 4, and the expected findings count
  // the same way: s_102 is row 3. A Range_Item row reads id, least, most, so range 1 is exactly 2.
  Sheets sheets = ValidContent();
  sheets["Range_Item"] += "1,2,2\n";
  sheets["SearchElement_Item"] += "101,s_101,钥匙\n102,s_102,怀表\n103,s_103,茶杯\n";
  return sheets;
}

// An asset tree with every file the tables of AssetSheets() name.
struct Tree {
  fs::path root;
  fs::path res() const { return root / "Assets/ResourcesTemp"; }
  fs::path meta() const { return root / "meta"; }

  // Together with AssetSheets this gives a lint without findings, the state each case starts from.
  // Atlases and metadata hold real JSON because the lint reads into them. A find level needs four
  // files here: two pictures, a template and its metadata.
  void WriteValid() const {
    WriteFile(res() / "Atlas/AtlasPublic.spriteatlas", Atlas({"seg_1", "clue_key"}).dump());
    WriteFile(res() / "Atlas/AtlasGameItem.spriteatlas", Atlas({"icon_gold"}).dump());
    for (const char* head : {"head_1", "head_2"})
      WriteFile(res() / "Textures/PlayerIcon" / (std::string(head) + ".png"));
    WriteFile(res() / "Textures/ChapterBackGroud/chapter_1.png");
    WriteFile(res() / "Textures/ChapterBackGroud/chapter_1_card.png");
    for (int g = 101; g <= 103; ++g)
      WriteFile(res() / ("Textures/SearchElement/s_" + std::to_string(g) + ".png"));
    WriteFile(res() / "Prefab/Level/SearchLevel/search_1.prefab", "{}");
    for (int id : {1, 2}) {
      const std::string stem = "Textures/FindLevel/find_" + std::to_string(id);
      WriteFile(res() / (stem + "_a.png"));
      WriteFile(res() / (stem + "_b.png"));
      WriteFile(res() / ("Prefab/Level/FindItem/LevelItem_" + std::to_string(id) + ".prefab"), "{}");
      WriteFile(meta() / ("FindLevel/find_" + std::to_string(id) + ".json"), FindLevel(id, stem).dump());
    }
    WriteFile(meta() / "SearchLevel/s.json", Scene().dump());
  }
};

// Starts again from the valid metadata instead of reading the file, so a second call for the same
// level drops the first edit. Changes to one level belong in one edit.
void EditFindLevel(const Tree& tree, int id, const std::function<void(nlohmann::json&)>& edit) {
  nlohmann::json meta = FindLevel(id, "Textures/FindLevel/find_" + std::to_string(id));
  edit(meta);
  WriteFile(tree.meta() / ("FindLevel/find_" + std::to_string(id) + ".json"), meta.dump());
}

// The tables are written on each call, so changes to sheets count only if made before it. The ids
// in skip name checks to leave out.
std::vector<Finding> Lint(const ScratchDir& dir, const Sheets& sheets, const Tree& tree,
                          const std::set<std::string, std::less<>>& skip = {}) {
  WriteSheets(dir.path() / "tables", sheets);
  return RunContentLint(dir.path() / "tables", tree.root, skip);
}

TEST(AssetLintTest, ACompleteTreePassesAndTemplatesCanBeSkipped) {
  ScratchDir dir;
  Tree tree{dir.path() / "assets"};
  tree.WriteValid();
  std::vector<Finding> findings = Lint(dir, AssetSheets(), tree);
  EXPECT_TRUE(findings.empty()) << Describe(findings);

  fs::remove(tree.res() / "Prefab/Level/SearchLevel/search_1.prefab");
  findings = Lint(dir, AssetSheets(), tree);
  ASSERT_EQ(findings.size(), 2u) << Describe(findings);  // both search levels use the template
  EXPECT_EQ(findings[0].check, "level-templates");
  EXPECT_TRUE(Lint(dir, AssetSheets(), tree, {"level-templates"}).empty());
}

// Row 2 is the first row under the header; row 0 with an empty field marks a finding about the
// table as a whole, such as a group with no row. The first member of expected stays empty because
// the check's id is compared from check instead. A message here quotes just enough to identify its
// finding, so the wording around it may change.
TEST(AssetLintTest, EachMissingOrUnfitAssetNamesTableRowAndField) {
  struct Case {
    const char* what;
    std::function<void(Sheets&, const Tree&)> breakIt;
    const char* check;
    Finding expected;  // table, row, field exact; message is a fragment
  };
  const Case cases[] = {
      {"a sprite missing from its atlas",
       [](Sheets&, const Tree& t) {
         WriteFile(t.res() / "Atlas/AtlasPublic.spriteatlas", Atlas({"clue_key"}).dump());
       },
       "asset-sprites",
       {"", "Segment_Item", 2, "Icon", "'seg_1' is no sprite of the atlas AtlasPublic"}},
      {"an atlas that is not there",
       [](Sheets&, const Tree& t) { fs::remove(t.res() / "Atlas/AtlasGameItem.spriteatlas"); },
       "asset-sprites",
       {"", "Item_Item", 2, "ItemIcon", "the atlas Atlas/AtlasGameItem.spriteatlas is missing"}},
      {"an atlas that is no JSON",
       [](Sheets&, const Tree& t) { WriteFile(t.res() / "Atlas/AtlasPublic.spriteatlas", "{sprites"); },
       "asset-sprites",
       {"", "Level_Item", 3, "SpecialIcon", "'clue_key': the atlas Atlas/AtlasPublic.spriteatlas"}},
      {"a robot's head",
       [](Sheets&, const Tree& t) { fs::remove(t.res() / "Textures/PlayerIcon/head_2.png"); },
       "asset-pictures",
       {"", "Robot_Item", 2, "Icon",
        "'head_2' has no asset Assets/ResourcesTemp/Textures/PlayerIcon/head_2.png"}},
      {"a silhouette",
       [](Sheets&, const Tree& t) { fs::remove(t.res() / "Textures/SearchElement/s_102.png"); },
       "asset-pictures",
       {"", "SearchElement_Item", 3, "ShadowImage", "'s_102' has no asset"}},
      {"a level without its pictures",
       [](Sheets&, const Tree& t) { fs::remove(t.meta() / "FindLevel/find_2.json"); },
       "level-pictures",
       {"", "Level_Item", 3, "PrefabItemId",
        "level 2 has no generated picture pair (meta/FindLevel/find_2.json"}},
      {"a level whose metadata has no differences",
       [](Sheets&, const Tree& t) {
         WriteFile(
             t.meta() / "FindLevel/find_2.json",
             R"({"id": 2, "top": "Textures/FindLevel/find_2_a.png", "bottom": "Textures/FindLevel/find_2_b.png"})");
       },
       "level-pictures",
       {"", "Level_Item", 3, "PrefabItemId", "level 2 has no differences"}},
      {"a level without its template",
       [](Sheets&, const Tree& t) { fs::remove(t.res() / "Prefab/Level/FindItem/LevelItem_2.prefab"); },
       "level-templates",
       {"", "Level_Item", 3, "PrefabItemId",
        "level 2 has no template Assets/ResourcesTemp/Prefab/Level/FindItem/LevelItem_2.prefab"}},
      {"a level with half its pair",
       [](Sheets&, const Tree& t) { fs::remove(t.res() / "Textures/FindLevel/find_1_b.png"); },
       "level-pictures",
       {"", "Level_Item", 2, "PrefabItemId",
        "level 1: its bottom picture 'Textures/FindLevel/find_1_b.png'"}},
      {"a search level without its scene",
       [](Sheets& s, const Tree&) {
         // Header starts the table anew, so this is its only row. The distribution is quoted
         // because it holds a comma itself; it pairs a grade with a range, here grade 1 with range
         // 1.
         s["SearchLevel_Item"] = Header("SearchLevel_Item") + "1,1,a,10,100,1,1,\"1,1\",120,1,search_9\n";
       },
       "search-scenes",
       {"", "SearchLevel_Item", 2, "PrefabName",
        "no generated search scene has the template name 'search_9'"}},
      {"more groups shown than the scene has",
       [](Sheets& s, const Tree&) {
         // Range 2 allows 3 to 4 groups and ElementTotal names range 2, so the upper end of 4
         // passes the scene's 3.
         s["Range_Item"] = Header("Range_Item") + "1,2,2\n2,3,4\n";
         s["SearchLevel_Item"] = Header("SearchLevel_Item") + "1,1,a,10,100,2,1,\"1,1\",120,1,search_1\n";
       },
       "search-scenes",
       {"", "SearchLevel_Item", 2, "ElementTotal",
        "chapter 1 level 1 may show up to 4 groups; the scene s has 3"}},
      {"more targets than groups shown",
       [](Sheets& s, const Tree&) {
         // ElementTotal uses range 1, exactly 2 groups, and SearchCount uses range 2, exactly 3
         // targets: 3 asked for out of 2 shown.
         s["Range_Item"] = Header("Range_Item") + "1,2,2\n2,3,3\n";
         s["SearchLevel_Item"] = Header("SearchLevel_Item") + "1,1,a,10,100,1,2,\"1,1\",120,1,search_1\n";
       },
       "search-scenes",
       {"", "SearchLevel_Item", 2, "SearchCount", "may ask for 3 targets but may show only 2 groups"}},
      {"a range that does not exist",
       [](Sheets& s, const Tree&) {
         // A semicolon separates the pairs: grade 1 draws by range 1 and grade 2 by range 7, for
         // which the tables have no row.
         s["SearchLevel_Item"] = Header("SearchLevel_Item") + "1,1,a,10,100,1,1,\"1,1;2,7\",120,1,search_1\n";
       },
       "search-scenes",
       {"", "SearchLevel_Item", 2, "ElementDistribution", "range 7 has no Range_Item row"}},
      {"a grade some groups lack",
       [](Sheets&, const Tree& t) {
         nlohmann::json scene = Scene();
         for (auto& e : scene["elements"])  // group 103 loses its hard elements
           if (e["groupIndex"] == 103) e["grade"] = 1;
         WriteFile(t.meta() / "SearchLevel/s.json", scene.dump());
       },
       "search-scenes",
       {"", "SearchLevel_Item", 2, "ElementDistribution", "draws grade 2, but only 2 of the 3 groups of s"}},
      {"a scene group without a name row",
       [](Sheets& s, const Tree&) {
         s["SearchElement_Item"] = Header("SearchElement_Item") + "101,s_101,a\n102,s_102,b\n";
       },
       "search-scenes",
       {"", "SearchElement_Item", 0, "", "group 103 of the scene s (search_1) has no row"}},
      {"a find picture with too few objects",
       [](Sheets&, const Tree& t) { EditFindLevel(t, 2, [](nlohmann::json& m) { m["objects"] = 18; }); },
       "find-pictures",
       {"", "Level_Item", 3, "PrefabItemId",
        "level 2: its picture holds 18 objects; a find picture holds 30 to 50"}},
      {"a difference smaller than 40 x 40",
       [](Sheets&, const Tree& t) {
         EditFindLevel(t, 1, [](nlohmann::json& m) { m["differences"][1]["rect"]["width"] = 36; });
       },
       "find-pictures",
       {"", "Level_Item", 2, "PrefabItemId", "level 1: difference 2 is 36 x 90, smaller than 40 x 40"}},
      {"a difference at the edge",
       [](Sheets&, const Tree& t) {
         // The box ends at 1030 + 60 = 1090 in a picture 1080 wide, hence the distance of -10.
         EditFindLevel(t, 1, [](nlohmann::json& m) { m["differences"][0]["rect"]["x"] = 1030; });
       },
       "find-pictures",
       {"", "Level_Item", 2, "PrefabItemId", "level 1: difference 1 lies -10 from the picture's edge"}},
      {"two differences on top of each other",
       [](Sheets&, const Tree& t) {
         // The first box covers 100 to 160 both ways, so one starting at 120, 130 cuts into it; at
         // 50 x 50 it still meets the size rule.
         EditFindLevel(t, 1,
                       [](nlohmann::json& m) { m["differences"][1]["rect"] = RectJson(120, 130, 50, 50); });
       },
       "find-pictures",
       {"", "Level_Item", 2, "PrefabItemId", "level 1: differences 1 and 2 overlap"}},
      {"a harp as tall as the bookcase beside it",
       [](Sheets&, const Tree& t) {
         // By the bookcase's scale 430 x 560 / 429 is 561 units, over the 500 for a person-sized
         // thing. The harp starts at x 420, 30 to the right of the bookcase's end at 390, near
         // enough to be measured against it.
         EditFindLevel(t, 1, [](nlohmann::json& m) {
           m["composition"]["things"].push_back(
               Thing("music/harp.svg", "person", RectJson(420, 62, 200, 430), "floor"));
         });
       },
       "picture-sizes",
       {"", "Level_Item", 2, "PrefabItemId",
        "level 1: harp.svg (person) is drawn 561 units tall against the bookcase beside it; a thing of its "
        "size class is at most 500"}},
      {"a cup grown past its class on a shelf",
       [](Sheets&, const Tree& t) {
         // The cup goes into changed, not things, so this also shows that both lists are measured.
         // Its 90 pixels stand for 90 x 560 / 429 = 117 units, and its foot at 82 + 90 = 172
         // matches that of the valid cup.
         EditFindLevel(t, 2, [](nlohmann::json& m) {
           m["composition"]["changed"].push_back(
               Thing("food/cup.svg", "hand", RectJson(190, 82, 80, 90), "surface", 0));
         });
       },
       "picture-sizes",
       {"", "Level_Item", 3, "PrefabItemId",
        "level 2: cup.svg (hand) is drawn 117 units tall against the bookcase"}},
      {"an umbrella floating over the table",
       [](Sheets&, const Tree& t) {
         // The foot is at 360 + 100 = 460 and the table top at 499, a gap of 39.
         EditFindLevel(t, 1, [](nlohmann::json& m) {
           m["composition"]["things"].push_back(
               Thing("tools/umbrella.svg", "table", RectJson(560, 360, 100, 100), "surface", 1, 1));
         });
       },
       "picture-resting",
       {"", "Level_Item", 2, "PrefabItemId",
        "level 1: umbrella.svg floats 39 above the table top it stands on"}},
      {"a thing sunk into its shelf",
       [](Sheets&, const Tree& t) {
         // The cup is 52 tall, so its foot moves to 182, 12 below the shelf at 170.
         EditFindLevel(t, 1, [](nlohmann::json& m) { m["composition"]["things"][0]["rect"]["y"] = 130; });
       },
       "picture-resting",
       {"", "Level_Item", 2, "PrefabItemId", "level 1: cup.svg cuts 12 into the bookcase top it stands on"}},
      {"a thing too tall for the shelf above",
       [](Sheets&, const Tree& t) {
         // The foot at 70 + 100 = 170 rests exactly on the shelf, so the height alone breaks the
         // rule: 100 against a room of 90.
         EditFindLevel(t, 1, [](nlohmann::json& m) {
           m["composition"]["things"][0]["rect"] = RectJson(200, 70, 50, 100);
         });
       },
       "picture-resting",
       {"", "Level_Item", 2, "PrefabItemId", "level 1: cup.svg is 100 tall under a shelf 90 above"}},
      {"a dog standing behind the table, its foot hidden",
       [](Sheets&, const Tree& t) {
         // The foot at 540 + 110 = 650 lies above the table's lower end at 499 + 179 = 678, and
         // 500 to 610 is within the table's span of 300 to 740, so the table covers it.
         EditFindLevel(t, 1, [](nlohmann::json& m) {
           m["composition"]["things"][2]["rect"] = RectJson(500, 540, 110, 110);
         });
       },
       "picture-resting",
       {"", "Level_Item", 2, "PrefabItemId", "level 1: dog.svg has its foot behind the table"}},
      {"a person-sized thing on a table",
       [](Sheets&, const Tree& t) {
         EditFindLevel(t, 1, [](nlohmann::json& m) { m["composition"]["things"][1]["size"] = "person"; });
       },
       "picture-resting",
       {"", "Level_Item", 2, "PrefabItemId",
        "level 1: teapot.svg is person-sized; only things held in a hand"}},
      {"a clock below the wall",
       [](Sheets&, const Tree& t) {
         EditFindLevel(t, 1, [](nlohmann::json& m) { m["composition"]["things"][3]["rect"]["y"] = 280; });
       },
       "picture-resting",
       {"", "Level_Item", 2, "PrefabItemId", "level 1: clock.svg hangs from 280 to 340, off the wall"}},
      {"a pot of tulips on a bare wall",
       [](Sheets&, const Tree& t) {
         // The rectangle is within the wall's 47 to 300; what the lint objects to is the absent
         // hangs flag, which Thing does not set.
         EditFindLevel(t, 1, [](nlohmann::json& m) {
           m["composition"]["things"].push_back(
               Thing("plants/tulips.svg", "table", RectJson(700, 120, 50, 70), "wall"));
         });
       },
       "picture-resting",
       {"", "Level_Item", 2, "PrefabItemId",
        "level 1: tulips.svg is on the wall but is nothing that hangs from a nail or a hook"}},
      {"a find picture whose metadata has no composition",
       [](Sheets&, const Tree& t) { EditFindLevel(t, 2, [](nlohmann::json& m) { m.erase("composition"); }); },
       "picture-resting",
       {"", "Level_Item", 3, "PrefabItemId",
        "level 2: its picture's metadata says nothing of its composition"}},
      {"a search scene with too few elements",
       [](Sheets&, const Tree& t) {
         nlohmann::json scene = Scene();
         auto& elements = scene["elements"];
         elements.erase(elements.begin() + 60, elements.end());
         WriteFile(t.meta() / "SearchLevel/s.json", scene.dump());
       },
       "search-spread",
       {"", "SearchLevel_Item", 2, "PrefabName", "scene s: 60 elements; a search scene holds 80 to 150"}},
      {"a search scene heaped at the bottom",
       [](Sheets&, const Tree& t) {
         nlohmann::json scene = Scene();
         // Squeezes the rows from 60 to 1380 into about 1307 to 1473. With four bands of 400 in a
         // height of 1600, that is the lowest band alone, which leaves 3 of the 12 cells.
         for (auto& e : scene["elements"]) e["rect"]["y"] = 1300 + e["rect"]["y"].get<double>() / 8;
         WriteFile(t.meta() / "SearchLevel/s.json", scene.dump());
       },
       "search-spread",
       {"", "SearchLevel_Item", 2, "PrefabName", "scene s: its elements cover 3 of the 3 x 4 cells"}},
      {"a search scene heaped in one corner",
       [](Sheets&, const Tree& t) {
         nlohmann::json scene = Scene();
         // Puts 40 of the 84 elements, about 48%, on one spot in the first cell; the other 44 keep
         // their rows from y 720 down.
         for (std::size_t k = 0; k < 40; ++k) scene["elements"][k]["rect"] = RectJson(30, 30, 80, 100);
         WriteFile(t.meta() / "SearchLevel/s.json", scene.dump());
       },
       "search-spread",
       {"", "SearchLevel_Item", 2, "PrefabName", "elements lie in one of the 3 x 4 cells: a heap"}},
      {"a bare shelf in a search scene",
       [](Sheets&, const Tree& t) {
         nlohmann::json scene = Scene();
         // Nothing has its foot at 1560: the elements end at 1500 or above and the scenery stands
         // at 1590, so the shelf counts as bare.
         scene["surfaces"].push_back({{"x0", 100}, {"x1", 700}, {"y", 1560}, {"kind", "bookcase"}});
         WriteFile(t.meta() / "SearchLevel/s.json", scene.dump());
       },
       "search-spread",
       {"", "SearchLevel_Item", 2, "PrefabName",
        "scene s: surface 2 (a bookcase shelf at 1560) holds things over 0% of its length; fill at least "
        "60%"}},
      {"a counter top half bare",
       [](Sheets&, const Tree& t) {
         nlohmann::json scene = Scene();
         // Three of the six pieces stay: 270 of 600 units, 45%.
         scene["scenery"].erase(scene["scenery"].begin() + 3, scene["scenery"].end());
         WriteFile(t.meta() / "SearchLevel/s.json", scene.dump());
       },
       "search-spread",
       {"", "SearchLevel_Item", 2, "PrefabName", "surface 1 (a bench top at 1590) holds things over 45%"}},
      {"things on the floor hiding a counter's edge",
       [](Sheets&, const Tree& t) {
         nlohmann::json scene = Scene();
         // The last row of elements starts at 1380 and ends between 1440 and 1500, so it crosses
         // the line at 1400. Of its columns, x 40, 135, 230 and 325 begin left of the counter's
         // end at 400, which makes the 4 things.
         scene["surfaces"].push_back({{"x0", 40}, {"x1", 400}, {"y", 1400}, {"kind", "counter"}});
         WriteFile(t.meta() / "SearchLevel/s.json", scene.dump());
       },
       "search-spread",
       {"", "SearchLevel_Item", 2, "PrefabName",
        "scene s: 4 things standing in front of the counter top at 1400 hide its edge"}},
      {"a search scene that names no surfaces",
       [](Sheets&, const Tree& t) {
         nlohmann::json scene = Scene();
         scene.erase("surfaces");
         WriteFile(t.meta() / "SearchLevel/s.json", scene.dump());
       },
       "search-spread",
       {"", "SearchLevel_Item", 2, "PrefabName", "scene s: its metadata names no surfaces"}},
      {"a disc for a silhouette",
       [](Sheets&, const Tree& t) {
         nlohmann::json scene = Scene();
         scene["groups"][0]["art"] = "food/fruit/orange.svg";
         // 7854 / 7860 rounds to 100% of the hull and 7854 / 10000 to 79% of the box, the pi / 4
         // of a true disc.
         scene["groups"][0]["outline"] = {{"area", 7854}, {"hull", 7860}, {"box", 10000}};
         WriteFile(t.meta() / "SearchLevel/s.json", scene.dump());
       },
       "search-silhouettes",
       {"", "SearchLevel_Item", 2, "PrefabName",
        "scene s: group 101 (food/fruit/orange.svg): its silhouette fills 100% of its convex hull and 79% of "
        "its box, a plain disc with nothing to tell it by"}},
      {"a box for a silhouette",
       [](Sheets&, const Tree& t) {
         nlohmann::json scene = Scene();
         // 9300 / 9900 is 94% of the hull and 9300 / 10000 is 93% of the box. The group has no art
         // entry, so the message shows a question mark in its place.
         scene["groups"][2]["outline"] = {{"area", 9300}, {"hull", 9900}, {"box", 10000}};
         WriteFile(t.meta() / "SearchLevel/s.json", scene.dump());
       },
       "search-silhouettes",
       {"", "SearchLevel_Item", 2, "PrefabName",
        "group 103 (?): its silhouette fills 94% of its convex hull and "
        "93% of its box, a plain box"}},
      {"a group without its outline",
       [](Sheets&, const Tree& t) {
         nlohmann::json scene = Scene();
         scene["groups"][1].erase("outline");
         WriteFile(t.meta() / "SearchLevel/s.json", scene.dump());
       },
       "search-silhouettes",
       {"", "SearchLevel_Item", 2, "PrefabName", "scene s: group 102 (?) has no measured outline"}},
      {"a group named for other art",
       [](Sheets&, const Tree& t) {
         nlohmann::json scene = Scene();
         scene["groups"][1]["art"] = "tools/compass.svg";
         // The valid scene carries no names and passes, so the mismatch arises with the art and
         // name added here; AssetSheets calls group 102 something else in row 3.
         scene["groups"][1]["name"] = "罗盘";
         WriteFile(t.meta() / "SearchLevel/s.json", scene.dump());
       },
       "search-names",
       {"", "SearchElement_Item", 3, "SearchName",
        "group 102 is drawn with tools/compass.svg, which the art catalogue calls '罗盘', not '怀表'"}},
      {"a search scene of things all one size",
       [](Sheets&, const Tree& t) {
         nlohmann::json scene = Scene();
         for (auto& e : scene["elements"]) e["rect"]["height"] = 90;
         WriteFile(t.meta() / "SearchLevel/s.json", scene.dump());
       },
       "search-spread",
       {"", "SearchLevel_Item", 2, "PrefabName", "scene s: its elements are all of a size"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The order matters: the valid tree is written first, damaged next and linted last. A new
    // scratch folder for each case keeps its damage out of the next.
    ScratchDir dir;
    Tree tree{dir.path() / "assets"};
    tree.WriteValid();
    Sheets sheets = AssetSheets();
    c.breakIt(sheets, tree);
    const std::vector<Finding> findings = Lint(dir, sheets, tree);
    // One match is enough, since a single change may bring findings from several checks. Check,
    // table, row and field must be equal, while the message need only contain the fragment.
    const bool found = std::any_of(findings.begin(), findings.end(), [&](const Finding& f) {
      return f.check == c.check && f.table == c.expected.table && f.row == c.expected.row &&
             f.field == c.expected.field && f.message.find(c.expected.message) != std::string::npos;
    });
    EXPECT_TRUE(found) << "findings:\n" << Describe(findings);
  }
}

}  // namespace
}  // namespace contentlint
