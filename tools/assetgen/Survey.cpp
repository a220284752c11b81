// assetgen_survey: renders candidate clip art into one numbered sheet, so a
// person can pick good files for the curated lists in content/art/.
//
//   assetgen_survey --out sheet.png --cell 160 food/fruit/*.svg
//   assetgen_survey --hand --out styled.png FILES...   # as a scene draws them (HandStyle)
#include <CLI/CLI.hpp>

#include <cstdio>

#include "ClipArtLibrary.h"
#include "HandStyle.h"

int main(int argc, char** argv) {
  CLI::App app{"render clip-art candidates to a numbered sheet"};
  std::string out = "survey.png", root = "/usr/share/openclipart/svg";
  int cell = 160, columns = 10;
  bool hand = false;
  std::vector<std::string> files;
  app.add_option("--out", out);
  app.add_option("--root", root);
  app.add_option("--cell", cell);
  app.add_option("--columns", columns);
  app.add_flag("--hand", hand, "draw each candidate in a scene's hand, as the pictures will show it");
  app.add_option("files", files)->required();
  CLI11_PARSE(app, argc, argv);

  assetgen::ClipArtLibrary art(root);
  int rows = (static_cast<int>(files.size()) + columns - 1) / columns;
  assetgen::Surface sheet(columns * cell, rows * cell);
  cairo_t* cr = sheet.Cr();
  cairo_set_source_rgb(cr, 0.93, 0.9, 0.84);
  cairo_paint(cr);
  for (size_t i = 0; i < files.size(); ++i) {
    double x = static_cast<double>(i % columns) * cell, y = static_cast<double>(i / columns) * cell;
    float aspect = art.Aspect(files[i]);
    double box = cell - 24, w = aspect >= 1 ? box : box * aspect, h = aspect >= 1 ? box / aspect : box;
    if (hand) {
      assetgen::Surface styled =
          assetgen::HandStyle::Draw(art, files[i], static_cast<int>(w), static_cast<int>(h), {});
      cairo_set_source_surface(cr, styled.Get(), x + (cell - w) / 2, y + 18 + (box - h) / 2);
      cairo_paint(cr);
    } else {
      art.Draw(files[i], cr, x + (cell - w) / 2, y + 18 + (box - h) / 2, w, h);
    }
    cairo_set_source_rgb(cr, 0.6, 0, 0);
    cairo_move_to(cr, x + 4, y + 14);
    cairo_set_font_size(cr, 14);
    cairo_show_text(cr, std::to_string(i).c_str());
    std::printf("%zu %s\n", i, files[i].c_str());
  }
  sheet.WritePng(out);
  return 0;
}
