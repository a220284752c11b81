/*
 * Builds the one ordered list of checks: those of TableLintChecks first, then the ones that hold
 * the tables against the asset tree. Each entry joins a name, a one-line summary and a plain
 * function of the shared signature, so a caller can walk the list, give the finding list the
 * check's name and call run without knowing any check by itself. The checks keep no state here;
 * all they need comes in through the context.
 */
#include "LintChecks.h"

namespace contentlint {

const std::vector<LintCheck>& AllLintChecks() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and no check list depends on the start-up order of other files.
  static const std::vector<LintCheck> checks = [] {
    std::vector<LintCheck> all = TableLintChecks();
    // The first string of an entry is the name that `skip` sets refer to, so renaming one changes
    // what callers must pass.
    const std::vector<LintCheck> assets = {
      {"asset-sprites", "every icon, badge and background a table names is a sprite of its atlas",
       CheckAtlasSprites},
      {"asset-pictures", "every head, portrait, chapter card and silhouette a table names is a picture",
       CheckPictureFiles},
      {"asset-templates", "every preloaded view a table names has its template", CheckTemplateFiles},
      {"level-templates", "every find level and search scene a table names has its generated template",
       CheckLevelTemplates},
      {"level-pictures",
       "every Level_Item PrefabItemId has its picture pair and the marks its template is built from",
       CheckLevelPictures},
      {"search-scenes", "every search level's ranges can be met by its scene's groups and grades",
       CheckSearchScenes},
      {"find-pictures",
       "every find picture holds 30 to 50 objects and differences of at least 40 x 40, clear of the edge "
       "and of each other",
       CheckFindPictures},
      {"picture-sizes",
       "every thing in a find picture is no taller than its size class allows against the furniture beside "
       "it",
       CheckPictureSizes},
      {"picture-resting",
       "every thing in a find picture stands on a floor, shelf, table or counter top without floating over "
       "it "
       "or cutting into it, or hangs on the wall",
       CheckPictureResting},
      {"search-spread",
       "every search scene holds 80 to 150 elements of varied sizes, spread over at least 9 cells of a 3 x 4 "
       "grid and never heaped in one; things stand on 60% of every shelf's and top's length, and none on the "
       "floor hides a counter's edge",
       CheckSearchSpreads},
      {"search-silhouettes",
       "no group of a search scene has a silhouette that is a plain disc or box (by its area against its "
       "convex hull and bounding box)",
       CheckSearchSilhouettes},
      {"search-names",
       "every search group's SearchName is the art catalogue's name of the art it is drawn with",
       CheckSearchNames},
    };
    // Appending keeps the table checks at the front, as the header promises.
    all.insert(all.end(), assets.begin(), assets.end());
    return all;
  }();
  return checks;
}

}  // namespace contentlint
