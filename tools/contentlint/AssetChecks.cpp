/*
 * Holds the content tables against the generated asset tree and adds a finding for each mismatch.
 * Simple lookups are driven by the column lists at the top, which say where a field's value must
 * exist; CheckAtlasSprites and CheckFiles walk them. Levels and search scenes are also compared
 * with the generator's metadata, because a file name alone does not show whether a scene can
 * satisfy its row. Each check opens its own AssetTree and shares nothing with the others except
 * the findings list, so their order affects just the order of the findings.
 */
#include "AssetTree.h"
#include "LintChecks.h"
#include "ValueLists.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace contentlint {
namespace {

// Where the game looks up each name a table holds (folders and atlases as its loader builds them).
struct AtlasColumn {
  // One rule: a non-empty value of this field in this table must be the name of a sprite in this
  // atlas.
  std::string_view table, field, atlas;
};
// A table may appear more than once with different atlases: a shop row takes its item icon from
// AtlasGameItem but its backgrounds from AtlasShop.
constexpr AtlasColumn kAtlasColumns[] = {
    {"Item_Item", "ItemIcon", "AtlasGameItem"},
    {"Shop_ShopImage", "ShopItemIcon", "AtlasGameItem"},
    {"Shop_ShopImage", "OriginalPriceBg", "AtlasShop"},
    {"Shop_ShopImage", "BackGround", "AtlasShop"},
    {"Segment_Item", "Icon", "AtlasPublic"},
    {"Level_Item", "SpecialIcon", "AtlasPublic"},
};

struct FileColumn {
  // The address looked up is folder + value + suffix, relative to Assets/ResourcesTemp.
  std::string_view table, field, folder, suffix;
};
// ChapterIcon is listed twice because each chapter needs two pictures: the value "park" requires
// both park.png and park_card.png.
constexpr FileColumn kPictureColumns[] = {
    {"Head_Item", "HeadImage", "Textures/PlayerIcon/", ".png"},
    {"Rank_Item", "UserHead", "Textures/PlayerIcon/", ".png"},
    {"Robot_Item", "Icon", "Textures/PlayerIcon/", ".png"},
    {"Chapters_Item", "ChapterIcon", "Textures/ChapterBackGroud/", ".png"},
    {"Chapters_Item", "ChapterIcon", "Textures/ChapterBackGroud/", "_card.png"},
    {"Opera_Item", "PersonImage", "Textures/DialogActor/", ".png"},
    {"SearchElement_Item", "ShadowImage", "Textures/SearchElement/", ".png"},
};
constexpr FileColumn kTemplateColumns[] = {
    {"PreLoad_LevelInfo", "ViewName", "Prefab/UI/View/", ".prefab"},
};
// Kept apart from the view templates because CheckLevelTemplates checks it together with the find
// levels.
constexpr FileColumn kSearchTemplateColumn = {"SearchLevel_Item", "PrefabName", "Prefab/Level/SearchLevel/",
                                              ".prefab"};

// Names a field holds: the whole text, or nothing when it is empty (empty means "none" in every column here).
std::optional<std::string> NameIn(const tables::TableData& table, const tables::TableRow& row,
                                  std::string_view field) {
  const std::string& text = table.Text(row, field);
  return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// Reports each row whose named file is absent from the tree. A table that the content lacks is
// passed over without a finding, and so is an empty field.
void CheckFiles(const LintContext& context, const AssetTree& tree, const FileColumn& column,
                FindingList& findings) {
  const tables::TableData* table = context.content.Find(column.table);
  if (table == nullptr) return;
  for (const tables::TableRow& row : table->rows) {
    const auto name = NameIn(*table, row, column.field);
    if (!name) continue;
    const std::string address = std::string(column.folder) + *name + std::string(column.suffix);
    if (!tree.Has(address)) {
      findings.Add(column.table, row.sourceRow, column.field,
                   fmt::format("'{}' has no asset Assets/ResourcesTemp/{}", *name, address));
    }
  }
}

struct RangeRow {
  std::int64_t min = 0, max = 0;
};

// Indexes the ranges by ID for CheckSearchRow. If an ID occurs twice, the later row wins. Without
// the table the map is empty, and each range a search row refers to is then reported as missing.
std::map<std::int64_t, RangeRow> Ranges(const ContentSet& content) {
  std::map<std::int64_t, RangeRow> ranges;
  if (const tables::TableData* table = content.Find("Range_Item"))
    for (const tables::TableRow& row : table->rows)
      ranges[table->Int(row, "ID")] = {table->Int(row, "Min"), table->Int(row, "Max")};
  return ranges;
}

// What the selection of a search game needs to know about one scene.
struct SceneGroups {
  std::string name;
  // Sets, so several elements of one group count once. The sizes of these sets are the numbers
  // compared with the table's ranges.
  std::set<std::int64_t> groups;
  std::map<std::int64_t, std::set<std::int64_t>> groupsOfGrade;  // grade -> groups with such an element
};

// Keys the scenes by their prefab name, which is what the PrefabName column holds. Absent fields
// get defaults instead of failing: a scene without a name is shown as "?", and a group or element
// without an index counts as group 0. When two scenes share a prefab name, the one read later
// replaces the earlier.
std::map<std::string, SceneGroups> ScenesByTemplate(const AssetTree& tree) {
  std::map<std::string, SceneGroups> scenes;
  for (const nlohmann::json& meta : tree.Metadata("SearchLevel")) {
    SceneGroups scene{meta.value("name", std::string("?")), {}, {}};
    for (const auto& g : meta.value("groups", nlohmann::json::array()))
      scene.groups.insert(g.value("groupIndex", std::int64_t{0}));
    for (const auto& e : meta.value("elements", nlohmann::json::array()))
      scene.groupsOfGrade[e.value("grade", std::int64_t{0})].insert(e.value("groupIndex", std::int64_t{0}));
    scenes[meta.value("prefab", std::string())] = std::move(scene);
  }
  return scenes;
}

// Checks one search level against its scene by worst cases, since the numbers are ranges. The
// three tests are independent, so one row can give several findings, and a test whose range is
// unknown is left out.
void CheckSearchRow(const tables::TableData& table, const tables::TableRow& row, const SceneGroups& scene,
                    const std::map<std::int64_t, RangeRow>& ranges, FindingList& findings) {
  // Finds a range by ID and reports an unknown one under the column that referred to it. The
  // pointer leads into the caller's map, so it stays valid for the whole check; null means the
  // finding has already been added.
  auto range = [&](std::string_view field, std::int64_t id) -> const RangeRow* {
    auto it = ranges.find(id);
    if (it == ranges.end()) {
      findings.Add("SearchLevel_Item", row.sourceRow, field,
                   fmt::format("range {} has no Range_Item row", id));
      return nullptr;
    }
    return &it->second;
  };
  const RangeRow* total = range("ElementTotal", table.Int(row, "ElementTotal"));
  const RangeRow* count = range("SearchCount", table.Int(row, "SearchCount"));
  const std::string where =
      fmt::format("chapter {} level {}", table.Int(row, "ChapterID"), table.Int(row, "Difficult"));
  // The largest total must fit the scene: a range of 8 to 12 is reported when the scene has 10
  // groups, even though 8 would fit.
  if (total && total->max > static_cast<std::int64_t>(scene.groups.size())) {
    findings.Add("SearchLevel_Item", row.sourceRow, "ElementTotal",
                 fmt::format("{} may show up to {} groups; the scene {} has {}", where, total->max,
                             scene.name, scene.groups.size()));
  }
  // The most targets are held against the fewest groups shown. With 3 to 6 targets and 5 to 8
  // groups, 6 > 5 is reported, because both extremes can meet in one game.
  if (total && count && count->max > total->min) {
    findings.Add(
        "SearchLevel_Item", row.sourceRow, "SearchCount",
        fmt::format("{} may ask for {} targets but may show only {} groups", where, count->max, total->min));
  }
  // Each pair gives a grade and the ID of the range for how many elements of that grade are drawn.
  for (const auto& [grade, rangeId] : ParsePairList(table.Text(row, "ElementDistribution")).pairs) {
    const RangeRow* drawn = range("ElementDistribution", rangeId);
    // A range whose maximum is 0 or less draws nothing, so it does not matter which groups have
    // the grade.
    if (drawn == nullptr || drawn->max <= 0) continue;
    const auto it = scene.groupsOfGrade.find(grade);
    const size_t having = it == scene.groupsOfGrade.end() ? 0 : it->second.size();
    // A draw that lands on a group without an element of the grade is lost, and fewer groups are shown.
    if (having < scene.groups.size()) {
      // With 12 groups of which 9 have the grade, a draw can land on one of the other 3, so the
      // row is reported even if few are drawn.
      findings.Add("SearchLevel_Item", row.sourceRow, "ElementDistribution",
                   fmt::format("{} draws grade {}, but only {} of the {} groups of {} have an element of "
                               "that grade, so draws can be lost",
                               where, grade, having, scene.groups.size(), scene.name));
    }
  }
}

}  // namespace

// Looks up each atlas once per column and then tests the rows against its set of sprite names.
// Without an asset root there is nothing to compare with, so the check ends with no findings.
void CheckAtlasSprites(const LintContext& context, FindingList& findings) {
  if (context.assetRoot.empty()) return;
  const AssetTree tree(context.assetRoot);
  for (const AtlasColumn& column : kAtlasColumns) {
    const tables::TableData* table = context.content.Find(column.table);
    if (table == nullptr) continue;
    const std::set<std::string>* names = tree.AtlasSprites(std::string(column.atlas));
    for (const tables::TableRow& row : table->rows) {
      const auto name = NameIn(*table, row, column.field);
      if (!name) continue;
      // A null set means the atlas itself could not be read. That is reported on each row that
      // names a sprite, with a text that differs from the one for a missing sprite.
      if (names == nullptr) {
        findings.Add(column.table, row.sourceRow, column.field,
                     fmt::format("'{}': the atlas Atlas/{}.spriteatlas is missing or unreadable", *name,
                                 column.atlas));
      } else if (!names->contains(*name)) {
        findings.Add(column.table, row.sourceRow, column.field,
                     fmt::format("'{}' is no sprite of the atlas {}", *name, column.atlas));
      }
    }
  }
}

void CheckPictureFiles(const LintContext& context, FindingList& findings) {
  if (context.assetRoot.empty()) return;
  const AssetTree tree(context.assetRoot);
  for (const FileColumn& column : kPictureColumns) CheckFiles(context, tree, column, findings);
}

void CheckTemplateFiles(const LintContext& context, FindingList& findings) {
  if (context.assetRoot.empty()) return;
  const AssetTree tree(context.assetRoot);
  for (const FileColumn& column : kTemplateColumns) CheckFiles(context, tree, column, findings);
}

// The generator writes a template for every find level and search scene; the game falls back on
// building a find level's from its metadata, but a search scene has no such fallback.
void CheckLevelTemplates(const LintContext& context, FindingList& findings) {
  if (context.assetRoot.empty()) return;
  const AssetTree tree(context.assetRoot);
  // Search scenes are checked by the shared column rule. Find levels need the loop below, because
  // their file name is built from a number and not from a text field.
  CheckFiles(context, tree, kSearchTemplateColumn, findings);
  const tables::TableData* table = context.content.Find("Level_Item");
  if (table == nullptr) return;
  for (const tables::TableRow& row : table->rows) {
    const std::string address =
        fmt::format("Prefab/Level/FindItem/LevelItem_{}.prefab", table->Int(row, "PrefabItemId"));
    if (!tree.Has(address)) {
      findings.Add("Level_Item", row.sourceRow, "PrefabItemId",
                   fmt::format("level {} has no template Assets/ResourcesTemp/{}",
                               table->Int(row, "PrefabItemId"), address));
    }
  }
}

// The game builds each level's "LevelItem_{n}" template from the generator's metadata at
// meta/FindLevel/find_{n}.json under the asset root when the tree holds no such template
// (battle/level/LevelItemTemplate.h), so the metadata and both halves are what must exist.
void CheckLevelPictures(const LintContext& context, FindingList& findings) {
  const tables::TableData* table = context.content.Find("Level_Item");
  if (context.assetRoot.empty() || table == nullptr) return;
  const AssetTree tree(context.assetRoot);
  for (const tables::TableRow& row : table->rows) {
    const std::int64_t id = table->Int(row, "PrefabItemId");
    const std::string address = fmt::format("meta/FindLevel/find_{}.json", id);
    const nlohmann::json meta = tree.Meta(address);
    // The default of -1 makes metadata without an id fail the comparison. The id is compared as
    // well as the file's presence, so a file copied from another level is noticed.
    if (!meta.is_object() || meta.value("id", std::int64_t{-1}) != id) {
      findings.Add("Level_Item", row.sourceRow, "PrefabItemId",
                   fmt::format("level {} has no generated picture pair ({} is missing or not for id {})", id,
                               address, id));
      // The picture and difference checks below read this metadata, so going on would just repeat
      // the same problem in other words.
      continue;
    }
    for (const char* half : {"top", "bottom"}) {
      const std::string picture = meta.value(half, std::string());
      // An absent key gives an empty name, which is reported in the same way as a picture file
      // that is not there.
      if (picture.empty() || !tree.Has(picture)) {
        findings.Add("Level_Item", row.sourceRow, "PrefabItemId",
                     fmt::format("level {}: its {} picture '{}' is missing", id, half, picture));
      }
    }
    // A missing list and an empty one are treated alike, since both leave the player nothing to
    // find.
    if (meta.value("differences", nlohmann::json::array()).empty()) {
      findings.Add("Level_Item", row.sourceRow, "PrefabItemId",
                   fmt::format("level {} has no differences in {}", id, address));
    }
  }
}

// Works in two passes. The first matches each level row to a scene by template name and checks its
// ranges; the second makes sure that the groups of the scenes in use have a row in
// SearchElement_Item. Scenes that no level uses are left out of the second pass.
void CheckSearchScenes(const LintContext& context, FindingList& findings) {
  const tables::TableData* table = context.content.Find("SearchLevel_Item");
  if (context.assetRoot.empty() || table == nullptr) return;
  const AssetTree tree(context.assetRoot);
  const std::map<std::string, SceneGroups> scenes = ScenesByTemplate(tree);
  const std::map<std::int64_t, RangeRow> ranges = Ranges(context.content);
  std::set<std::string> used;
  for (const tables::TableRow& row : table->rows) {
    const std::string& prefab = table->Text(row, "PrefabName");
    auto it = scenes.find(prefab);
    if (it == scenes.end()) {
      findings.Add("SearchLevel_Item", row.sourceRow, "PrefabName",
                   fmt::format("no generated search scene has the template name '{}'", prefab));
      continue;
    }
    // Being a set, this keeps a scene shared by several levels from being reported once for each
    // of them.
    used.insert(prefab);
    CheckSearchRow(*table, row, it->second, ranges, findings);
  }
  const tables::TableData* elements = context.content.Find("SearchElement_Item");
  if (elements == nullptr) return;
  std::set<std::int64_t> named;
  // Collects the group numbers that have a row, so each group of a scene needs just one lookup.
  for (const tables::TableRow& row : elements->rows) named.insert(elements->Int(row, "GroupIndex"));
  // The names in the set were found in the scene map earlier, so at() does not throw here.
  for (const std::string& prefab : used)
    for (const std::int64_t group : scenes.at(prefab).groups)
      if (!named.contains(group)) {
        // Added to the table as a whole, because the problem is a row that does not exist and
        // there is no row number to give.
        findings.AddTable("SearchElement_Item",
                          fmt::format("group {} of the scene {} ({}) has no row, so it has no name and no "
                                      "silhouette to ask for",
                                      group, scenes.at(prefab).name, prefab));
      }
}

}  // namespace contentlint
