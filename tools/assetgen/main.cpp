// assetgen: renders the game's pictures and sounds from the specs in content/.
//
//   assetgen --content content --out build/assets/Assets/ResourcesTemp
//     [--only NAME] [--jobs N] [--contact-sheet PATH [--contact-width W]] [--meta DIR]
#include <CLI/CLI.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AssetPlan.h"
#include "ContactSheet.h"
#include "Surface.h"
#include "platform/core/Log.h"

// Fills an AssetContext from the options and the art catalogue, lets AssetPlan build and execute
// the work, then logs the report. The exit code is 1 when an asset failed or the contact sheet
// could not be written.
int main(int argc, char** argv) {
  CLI::App app{"assetgen: pictures, sprites and sounds from content specs"};
  std::string content = "content", out = "build/assets/Assets/ResourcesTemp", meta, only, sheet;
  int jobs = 0, sheetWidth = assetgen::ContactSheet::kNaturalWidth;
  app.add_option("--content", content, "content folder");
  app.add_option("--out", out, "asset root to write");
  app.add_option("--meta", meta, "metadata and stamps (default: <out>/../../meta)");
  app.add_option("--only", only, "only assets whose name contains this");
  app.add_option("--jobs", jobs, "worker threads (default: one per hardware thread)");
  app.add_option("--contact-sheet", sheet, "write one PNG showing every level and scene");
  app.add_option("--contact-width", sheetWidth, "shrink the contact sheet to this width in pixels");
  CLI11_PARSE(app, argc, argv);

  namespace fs = std::filesystem;
  // Goes up two folders, so build/assets/Assets/ResourcesTemp gives build/assets/meta, outside the
  // asset root.
  if (meta.empty()) meta = (fs::path(out).lexically_normal().parent_path().parent_path() / "meta").string();
  auto started = std::chrono::steady_clock::now();

  assetgen::AssetContext ctx;
  ctx.content = content;
  ctx.out = out;
  ctx.meta = meta;
  // Must come before the plan runs, because WritePng looks at this root each time it decides
  // whether to write a packed copy.
  assetgen::Surface::PackPicturesUnder(out);
  std::string catalogPath = content + "/art/catalog.json";
  std::ifstream catalogFile(catalogPath);
  std::stringstream catalogText;
  catalogText << catalogFile.rdbuf();
  // The raw text is kept beside the parsed catalogue. A file that cannot be opened leaves it
  // empty. A failed load is logged but does not stop the run.
  ctx.catalogText = catalogText.str();
  if (!ctx.catalog.LoadFromText(ctx.catalogText))
    platform::Log::Error("assetgen: no usable art catalogue at {}; clip art will be missing", catalogPath);
  ctx.library = std::make_unique<assetgen::ClipArtLibrary>(ctx.catalog.Root());

  assetgen::AssetPlan plan(ctx);
  plan.Build();
  assetgen::RunReport report = plan.Execute(only, jobs);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (report.made == 0 && report.failed == 0)
    platform::Log::Info("assetgen: nothing to do, {} assets up to date ({:.2f} s)", report.upToDate, seconds);
  else
    platform::Log::Info("assetgen: made {}, up to date {}, failed {} ({:.2f} s)", report.made,
                        report.upToDate, report.failed, seconds);
  if (report.removed > 0) platform::Log::Info("assetgen: removed {} leftover files", report.removed);
  // The sheet is attempted even after failed assets.
  if (!sheet.empty() && !assetgen::ContactSheet::Write(ctx, sheet, sheetWidth)) return 1;
  return report.failed == 0 ? 0 : 1;
}
