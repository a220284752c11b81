/*
 * Builds an overview picture from files on disk in two passes. Write first reads the level and
 * scene metadata, the previews and the gallery folders, and adds up the height they need, because
 * the sheet's size is fixed when it is created. It then draws the same blocks from top to bottom,
 * moving y by the amounts it counted before. Any change to spacing or wrapping must therefore be
 * made in both passes.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ImageOps.h"
#include "Paint.h"
#include "platform/core/Log.h"

namespace assetgen {

namespace fs = std::filesystem;

namespace {

constexpr int kSheetWidth = ContactSheet::kNaturalWidth;
constexpr double kFindScale = 0.25;  // two levels (four halves) side by side
constexpr int kLevelsPerRow = 2;
constexpr int kScenesPerRow = 3;

// Reads the folder's JSON files in name order, since directory order is unspecified and the sheet
// should not change between runs. A missing folder sets ec and gives an empty list; a file that
// does not parse is left out.
std::vector<nlohmann::json> ReadAll(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<nlohmann::json> all;
  for (const auto& f : files) {
    std::ifstream in(f);
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_discarded()) all.push_back(j);
  }
  return all;
}

// y is the text baseline, which is why callers add 24 to the top of their block.
void Label(cairo_t* cr, double x, double y, const std::string& text) {
  Paint::Hex(cr, 0x3B2F22);
  cairo_set_font_size(cr, 18);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// The 40 leaves room for the label line and a gap: a level 780 high takes 195 + 40 = 235.
double FindRowHeight(const nlohmann::json& level) {
  return level.value("height", 780) * kFindScale + 40;
}

// Expects the fields that FindLevelGenerator::Metadata writes, including the differences array. A
// half whose image cannot be read is left blank while the other is still drawn.
void DrawFindLevel(cairo_t* cr, const AssetContext& ctx, const nlohmann::json& level, double left, double y) {
  Label(cr, left, y + 24,
        level.value("name", "?") + "  (" + level.value("theme", "?") + ", " +
            std::to_string(level["differences"].size()) + ")");
  for (int half = 0; half < 2; ++half) {
    Surface s = Surface::ReadPng(ctx.out + "/" + level.value(half ? "bottom" : "top", ""));
    if (!s.Valid()) continue;
    double x = left + half * (s.Width() * kFindScale + 8);
    cairo_save(cr);
    cairo_translate(cr, x, y + 34);
    cairo_scale(cr, kFindScale, kFindScale);
    cairo_set_source_surface(cr, s.Get(), 0, 0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.9, 0.05, 0.05);
    cairo_set_line_width(cr, 6);
    for (const auto& d : level["differences"]) {
      const auto& r = d["rect"];
      // The marks are in full-size picture pixels and are drawn under the same scale as the
      // picture, so they line up; the 6 pixel pen comes out 1.5 wide.
      cairo_rectangle(cr, r["x"].get<double>(), r["y"].get<double>(), r["width"].get<double>(),
                      r["height"].get<double>());
    }
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

// Thumbnails of every PNG in a folder, in rows of the given height.
std::vector<Surface> Thumbs(const fs::path& dir, int height) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".png") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<Surface> thumbs;
  for (const auto& f : files) {
    Surface s = Surface::ReadPng(f.string());
    if (!s.Valid()) continue;
    // The width follows the aspect ratio and is at least 1, so a very narrow image still gives a
    // usable thumbnail.
    int w = std::max(1, s.Width() * height / std::max(1, s.Height()));
    thumbs.push_back(ImageOps::Downscale(s, w, height));
  }
  return thumbs;
}

// Walks the thumbnails with the same wrapping as DrawGallery, without drawing. For example, 64 x
// 64 thumbnails fit 14 to a row, so 15 of them need two rows: 2 * 74 + 40 = 188. An empty gallery
// takes no space, not even for its title.
double GalleryHeight(const std::vector<Surface>& thumbs, int height) {
  double x = 20, rows = thumbs.empty() ? 0 : 1;
  for (const auto& t : thumbs) {
    if (x + t.Width() > kSheetWidth - 20) {
      x = 20;
      ++rows;
    }
    x += t.Width() + 10;
  }
  return rows * (height + 10) + (thumbs.empty() ? 0 : 40);
}

double DrawGallery(cairo_t* cr, const std::string& title, const std::vector<Surface>& thumbs, int height,
                   double y) {
  if (thumbs.empty()) return y;
  Label(cr, 20, y + 24, title);
  double x = 20, top = y + 34;
  for (const auto& t : thumbs) {
    if (x + t.Width() > kSheetWidth - 20) {
      x = 20;
      top += height + 10;
    }
    cairo_set_source_surface(cr, t.Get(), x, top);
    cairo_paint(cr);
    x += t.Width() + 10;
  }
  return y + GalleryHeight(thumbs, height);
}

}  // namespace

bool ContactSheet::Write(const AssetContext& ctx, const std::string& path, int width) {
  auto levels = ReadAll(fs::path(ctx.meta) / "FindLevel");
  auto scenes = ReadAll(fs::path(ctx.meta) / "SearchLevel");
  double height = 20, levelRow = 0;
  for (const auto& l : levels) levelRow = std::max(levelRow, FindRowHeight(l));
  // Rounds up to whole rows, so five levels at two per row take three. Each row gets the height of
  // the tallest level.
  height += levelRow * ((levels.size() + kLevelsPerRow - 1) / kLevelsPerRow);
  std::vector<Surface> previews;
  for (const auto& s : scenes) {
    Surface full = Surface::ReadPng(ctx.meta + "/" + s.value("preview", ""));
    if (!full.Valid()) continue;
    // Three columns of 373 pixels, less 30 for the gap, give previews 343 wide.
    int w = kSheetWidth / kScenesPerRow - 30,
        h = static_cast<int>(full.Height() * static_cast<double>(w) / full.Width());
    previews.push_back(ImageOps::Downscale(full, w, h));
  }
  double previewRow = 0;
  for (const auto& p : previews) previewRow = std::max(previewRow, static_cast<double>(p.Height()));
  height +=
      previews.empty() ? 0 : (previewRow + 50) * ((previews.size() + kScenesPerRow - 1) / kScenesPerRow);
  struct Gallery {
    std::string title;
    std::vector<Surface> thumbs;
    int height;
  };
  std::vector<Gallery> galleries;
  // The folder name serves as the title too, and the number is the thumbnail height. The first
  // entry spells out std::pair so that the list's element type can be deduced.
  for (auto [folder, h] : {std::pair{"Textures/PlayerIcon", 80},
                           {"Textures/DialogActor", 200},
                           {"Textures/ChapterBackGroud", 320},
                           {"Textures/UI", 64},
                           {"Atlas", 150}})
    galleries.push_back({folder, Thumbs(fs::path(ctx.out) / folder, h), h});
  for (const auto& g : galleries) height += GalleryHeight(g.thumbs, g.height);
  Surface sheet(kSheetWidth, static_cast<int>(height));
  cairo_t* cr = sheet.Cr();
  Paint::Hex(cr, 0xF4ECD8);
  cairo_paint(cr);
  double y = 10;
  for (size_t i = 0; i < levels.size(); ++i) {
    DrawFindLevel(cr, ctx, levels[i], 20 + (i % kLevelsPerRow) * (kSheetWidth / 2.0), y);
    // Moves down after the last column and also after the last level, so a half-filled row still
    // takes its full height.
    if (i % kLevelsPerRow == kLevelsPerRow - 1 || i + 1 == levels.size()) y += levelRow;
  }
  for (size_t i = 0; i < previews.size(); ++i) {
    double x = 20 + (i % kScenesPerRow) * (kSheetWidth / static_cast<double>(kScenesPerRow)),
           py = y + (i / kScenesPerRow) * (previewRow + 50);
    Label(cr, x, py + 24, scenes[i].value("name", "?"));
    cairo_set_source_surface(cr, previews[i].Get(), x, py + 34);
    cairo_paint(cr);
  }
  y += previews.empty() ? 0 : (previewRow + 50) * ((previews.size() + kScenesPerRow - 1) / kScenesPerRow);
  for (const auto& g : galleries) y = DrawGallery(cr, g.title, g.thumbs, g.height, y);
  // The layout is always done at the natural width and only the finished sheet is shrunk; a width
  // of 0 or less, or above the natural one, leaves it as it is.
  if (width > 0 && width < kSheetWidth)
    sheet = ImageOps::Downscale(sheet, width, std::max(1, sheet.Height() * width / kSheetWidth));
  if (!sheet.WritePng(path)) return false;
  platform::Log::Info("assetgen: contact sheet {}", path);
  return true;
}

}  // namespace assetgen
