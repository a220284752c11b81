/*
 * Paints a whole backdrop with cairo for a theme name and notes in BackdropInfo where things can
 * stand, what is blocked and where the light is. Backdrop::Paint picks a painter by name; room,
 * museum, teahouse, warehouse and the clock room share one interior painter and differ in their
 * Interior colours and furniture. Each painter works from far to near, so later shapes cover the
 * loose ends of earlier ones. Random choices come from the one Rng passed down, so adding,
 * dropping or moving a draw changes everything drawn after it. Furniture goes to Fittings::Add
 * with a depth of 0, 1 or 2, and only depth 0 is painted here; nearer pieces are just recorded.
 */
#include "Backdrop.h"

#include <cmath>

#include "Paint.h"
#include "platform/core/Log.h"

namespace assetgen {

namespace {

constexpr uint32_t kInk = 0x3B2F22, kTeal = 0x1F4E5A, kBrass = 0xC99A3B, kPaper = 0xF4ECD8;

// cairo_fill consumes the whole current path, so a caller must fill or stroke its own path before
// calling this, or that path is filled in this colour too.
void Rect(cairo_t* cr, double x, double y, double w, double h, uint32_t rgb, double a = 1) {
  Paint::Hex(cr, rgb, a);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

// The stroke is centred on the rectangle's edge, so half the width lies outside it: the 12 px
// window frame reaches 6 px past the window. The line width stays set on the context afterwards.
void Frame(cairo_t* cr, double x, double y, double w, double h, uint32_t rgb, double width) {
  Paint::Hex(cr, rgb);
  cairo_set_line_width(cr, width);
  cairo_rectangle(cr, x, y, w, h);
  cairo_stroke(cr);
}

// A sash window with a view of the harbour at dusk.
void Window(cairo_t* cr, double x, double y, double w, double h, Rng& rng) {
  Paint::VerticalGradient(cr, x, y, w, h, 0xF6C98A, 0xBFD3D0);
  Paint::Hex(cr, 0x6F7F86, 0.9);
  // The houses form one path filled once, so where they overlap the 0.9 alpha does not build up
  // into darker patches.
  for (double bx = x; bx < x + w; bx += rng.Uniform(18, 40)) {
    double bh = rng.Uniform(h * 0.15, h * 0.45);
    cairo_rectangle(cr, bx, y + h - bh, rng.Uniform(16, 34), bh);
  }
  cairo_fill(cr);
  // The water covers the feet of the houses. It is 14% of the height and the lowest house 15%, so
  // each one still shows: with h = 300 the water takes 42 px and houses are 45 to 135 px tall.
  Rect(cr, x, y + h * 0.86, w, h * 0.14, 0x5E8A93);
  Frame(cr, x, y, w, h, 0x6B4A2E, 12);
  Paint::Hex(cr, 0x6B4A2E);
  cairo_set_line_width(cr, 7);
  cairo_move_to(cr, x + w / 2, y);
  cairo_line_to(cr, x + w / 2, y + h);
  cairo_move_to(cr, x, y + h / 2);
  cairo_line_to(cr, x + w, y + h / 2);
  cairo_stroke(cr);
  Rect(cr, x - 14, y + h, w + 28, 12, 0x7A5434);
  // curtains
  for (int side = 0; side < 2; ++side) {
    // Curtains are 40 px wide and mirror each other: each hangs 26 px outside the window and 14 px
    // over it. The boxes that callers block round a window have to be wide enough for this
    // overhang.
    double cx = side == 0 ? x - 26 : x + w - 14;
    Paint::VerticalGradient(cr, cx, y - 20, 40, h + 40, 0x8E2F28, 0x6A211C);
  }
}

void Wallpaper(cairo_t* cr, double w, double h, uint32_t base, Rng& rng) {
  Rect(cr, 0, 0, w, h, base);
  double stripe = rng.Uniform(36, 60);
  Paint::Hex(cr, Paint::Shade(base, 0.92));
  // Stepping by two stripe widths leaves the base colour showing between the painted stripes.
  for (double x = 0; x < w; x += stripe * 2) cairo_rectangle(cr, x, 0, stripe, h);
  cairo_fill(cr);
  Paint::Hex(cr, Paint::Shade(base, 1.12), 0.6);
  for (double y = stripe / 2; y < h; y += stripe * 1.5)
    for (double x = stripe / 2; x < w; x += stripe * 2) {
      // Truncating y / stripe decides whether a row of dots shifts by one stripe: the first row
      // gives 0.5, so 0 and no shift; a row at 3.5 gives 3, which is odd, and its dots move onto
      // the plain stripes. Each dot is filled on its own because cairo_arc would otherwise draw a
      // line from the previous dot.
      cairo_arc(cr, x + (static_cast<int>(y / stripe) % 2) * stripe, y, 4, 0, 2 * M_PI);
      cairo_fill(cr);
    }
}

void FloorBoards(cairo_t* cr, double w, double y0, double y1, uint32_t wood) {
  Paint::VerticalGradient(cr, 0, y0, w, y1 - y0, Paint::Shade(wood, 0.8), wood);
  Paint::Hex(cr, Paint::Shade(wood, 0.62), 0.8);
  cairo_set_line_width(cr, 2);
  double vx = w / 2;  // vanishing point above the floor
  // Seams lie w / 22 apart at the far edge and w / 10 at the near one, which gives the
  // perspective. Twelve on each side are enough to reach the corners: 12 / 22 is 0.545 of the
  // width from the centre, just over half.
  for (int i = -12; i <= 12; ++i) {
    double bottomX = vx + i * w / 10, topX = vx + i * w / 22;
    cairo_move_to(cr, topX, y0);
    cairo_line_to(cr, bottomX, y1);
  }
  cairo_stroke(cr);
  // Cross seams spread out towards the viewer: t runs 0.12, 0.242, 0.437, 0.750 and then passes 1,
  // so four lines are drawn.
  for (double t = 0.12; t < 1; t = t * 1.6 + 0.05) {
    Paint::Hex(cr, Paint::Shade(wood, 0.7), 0.35);
    cairo_rectangle(cr, 0, y0 + (y1 - y0) * t, w, 1.5);
    cairo_fill(cr);
  }
}

void Rug(cairo_t* cr, double cx, double cy, double rw, double rh) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rw, rh);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The path survives the restore while the scale does not. The circle stays an ellipse, and the
  // ring stroked further down keeps an even 4 px width instead of being stretched with it.
  cairo_restore(cr);
  Paint::Hex(cr, 0x8E3B2E);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rw * 0.82, rh * 0.78);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  Paint::Hex(cr, kBrass, 0.9);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// Wall shelf: a plank on two brackets; things stand on its top.
Shelf WallShelf(cairo_t* cr, double x, double y, double w) {
  Rect(cr, x, y, w, 12, 0x6B4A2E);
  Rect(cr, x, y + 12, w, 4, 0x4A3220);
  for (double bx : {x + 20, x + w - 32}) {
    Paint::Hex(cr, 0x4A3220);
    cairo_move_to(cr, bx, y + 16);
    cairo_line_to(cr, bx + 12, y + 16);
    cairo_line_to(cr, bx + 12, y + 46);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  // The usable span ends 8 px short of the plank at both ends, and y is the plank's top edge,
  // where things stand.
  return {static_cast<float>(x + 8), static_cast<float>(x + w - 8), static_cast<float>(y)};
}

// What sets one interior apart from another: its colours and the furniture it stands full of.
struct Interior {
  // The wallpaper's base colour, the floor boards' colour and the panelling's colour. Scenes that
  // build an Interior just for FrontStack leave these at 0, since it reads nothing but the
  // furniture colour.
  uint32_t wall, wood, wainscot;
  Fitting::Kind middle = Fitting::Kind::Table;  // the piece in the middle of the room
  uint32_t furniture = 0x7A5434;
  // Read by PaintRoom alone; a hall has no hanging lamp.
  uint32_t lamp = 0x1F4E5A;
  // Takes effect in PaintHall with two columns, so up to a width of 1600, and then replaces the
  // bookcase of the second column.
  bool gallery = false;  // a narrow hall shows a great painting over a display counter on one side
};

// A framed painting of the harbour in fog, as galleries hang them.
void Painting(cairo_t* cr, double x, double y, double w, double h) {
  Paint::VerticalGradient(cr, x, y, w, h * 0.6, 0xC9D6D2, 0xF2D7A6);
  Paint::VerticalGradient(cr, x, y + h * 0.6, w, h * 0.4, 0x5E8A93, 0x2F4E5A);
  Paint::Hex(cr, 0x3F5A64, 0.85);
  cairo_move_to(cr, x + w * 0.3, y + h * 0.6);
  cairo_line_to(cr, x + w * 0.42, y + h * 0.25);
  cairo_line_to(cr, x + w * 0.44, y + h * 0.6);
  cairo_close_path(cr);
  cairo_fill(cr);
  Rect(cr, x + w * 0.2, y + h * 0.6, w * 0.32, h * 0.05, 0x3F3028);
  Rect(cr, x + w * 0.7, y + h * 0.3, w * 0.08, h * 0.3, 0x6F7F86);  // the clock tower far off
  cairo_rectangle(cr, x, y, w, h);
  Paint::Hex(cr, kBrass);
  // The brass frame is 5% of the painting's width but at least 14 px: 20 px for a width of 400.
  cairo_set_line_width(cr, std::max(14.0, w * 0.05));
  // Keeping the path lets the ink line run along the same rectangle, down the middle of the brass
  // band.
  cairo_stroke_preserve(cr);
  Paint::Hex(cr, kInk);
  cairo_set_line_width(cr, Fittings::kOutline);
  cairo_stroke(cr);
}

void WallAndFloor(cairo_t* cr, double w, double h, double floorY, double panelTop, const Interior& look,
                  Rng& rng) {
  // The order matters: wallpaper runs down to the floor line and the panelling is laid over its
  // lower part, then rail, skirting, boards and rug follow.
  Wallpaper(cr, w, floorY, look.wall, rng);
  Rect(cr, 0, panelTop, w, floorY - panelTop, look.wainscot);
  Paint::Hex(cr, Paint::Shade(look.wainscot, 0.8));
  cairo_set_line_width(cr, 3);
  // A panel is drawn only when its full 120 px fit: a width of 1000 gives six, the last from 770
  // to 890. They end 18 px above the floor line, 4 px clear of the 14 px skirting.
  for (double x = 20; x + 120 < w; x += 150)
    cairo_rectangle(cr, x, panelTop + 16, 120, floorY - panelTop - 34);
  cairo_stroke(cr);
  Rect(cr, 0, panelTop - 8, w, 10, Paint::Shade(look.wainscot, 0.7));
  Rect(cr, 0, floorY - 14, w, 14, Paint::Shade(look.wood, 0.5));
  FloorBoards(cr, w, floorY, h, look.wood);
  // The rug's centre is 55% down the floor and its half height 30%, so it covers the floor's depth
  // from 25% to 85% and never touches the wall or the bottom edge.
  Rug(cr, w * rng.Uniform(0.4, 0.6), floorY + (h - floorY) * 0.55, w * 0.3, (h - floorY) * 0.3);
}

float F(double v) {
  return static_cast<float>(v);
}

// Where things stand and hang: the floor from floorY to groundY (the middle depth from middleY,
// the front from frontY) and the wall from wallTop to wallBottom.
void Bands(BackdropInfo& info, double floorY, double groundY, double middleY, double frontY, double wallTop,
           double wallBottom) {
  // The parameters are all doubles, so a swapped pair compiles unnoticed; keep the order of the
  // signature at the call. The outdoor scenes and the shop set these fields directly.
  info.floorY = F(floorY);
  info.groundY = F(groundY);
  info.middleY = F(middleY);
  info.frontY = F(frontY);
  info.wallTop = F(wallTop);
  info.wallBottom = F(wallBottom);
}

// Crates and a barrel at the front: the nearest things, standing on the bottom edge.
void FrontStack(BackdropInfo& info, double w, double h, double unit, bool left, const Interior& look,
                Rng& rng) {
  // The crate stands 1.5% of the width from the chosen side and the barrel on its inner side, both
  // 4 px above the bottom edge. With unit = 100 the crate is 150 to 180 px wide and the barrel 80
  // by 108.
  double cw = unit * rng.Uniform(1.5, 1.8), ch = cw * 0.72;
  double cx = left ? w * 0.015 : w - cw - w * 0.015;
  Fittings::Add(info, {Fitting::Kind::Crate, F(cx), F(h - ch - 4), F(cw), F(ch), 2,
                       Paint::Mix(look.furniture, 0xB08A5A, 0.5)});
  double bw = unit * 0.8, bh = bw * 1.35;
  double bx = left ? cx + cw + unit * 0.1 : cx - bw - unit * 0.1;
  Fittings::Add(info, {Fitting::Kind::Barrel, F(bx), F(h - bh - 4), F(bw), F(bh), 2, 0x8A5A34});
}

// A find-level half: a wall with a window and a bookcase at the back, a table or counter
// under a hanging lamp in the middle, crates at the front.
BackdropInfo PaintRoom(Surface& s, Rng& rng, const Interior& look) {
  cairo_t* cr = s.Cr();
  double w = s.Width(), h = s.Height(), floorY = h * 0.58, unit = std::min(w, h) / 10;
  BackdropInfo info;
  // The panelling is 16% of the height, at most 150 px: for h = 1000 the floor line is 580 and the
  // panelling starts at 430.
  double panelTop = floorY - std::min(h * 0.16, 150.0);
  WallAndFloor(cr, w, h, floorY, panelTop, look, rng);

  double winW = w * rng.Uniform(0.18, 0.23), winH = std::min((panelTop - h * 0.1) * 0.8, 460.0);
  // One draw settles the layout: the bookcase takes the side opposite the window, and the front
  // crates go on the bookcase's side.
  bool windowLeft = rng.Chance(0.5);
  // On the right, the window starts at 0.74 of the width less a fifth of its own at most, so even
  // the widest one (0.23) ends at about 0.92 and stays in the picture.
  double winX = windowLeft ? w * rng.Uniform(0.06, 0.14) : w * rng.Uniform(0.63, 0.74) - winW * 0.2;
  double winY = h * 0.07;
  Window(cr, winX, winY, winW, winH, rng);
  // Blocks the window with its curtains from ceiling to floor line. This must stay the first entry
  // in blocked, because PaintClockRoom takes the front one as the window.
  info.blocked.push_back(
      {static_cast<int>(winX - 40), 0, static_cast<int>(winW + 80), static_cast<int>(floorY)});
  info.lightX = F(winX + winW / 2);
  info.lightY = F(winY + winH / 2);

  double bw = w * rng.Uniform(0.25, 0.3), by = h * 0.08;
  double bx = windowLeft ? w - bw - w * rng.Uniform(0.03, 0.07) : w * rng.Uniform(0.03, 0.07);
  // The bookcase ends 5% of the height below the floor line, so its foot stands on the boards and
  // not on the skirting.
  Fittings::Add(
      info, {Fitting::Kind::Bookcase, F(bx), F(by), F(bw), F(floorY + h * 0.05 - by), 0, look.furniture, 3});
  info.blocked.push_back({static_cast<int>(bx - 20), 0, static_cast<int>(bw + 40), static_cast<int>(floorY)});
  // a wall shelf in the gap between the window and the bookcase
  double gap0 = windowLeft ? winX + winW + 50 : bx + bw + 40, gap1 = windowLeft ? bx - 40 : winX - 50;
  // A shelf is hung only when the gap is wider than 16% of the picture, and it is centred there at
  // no more than 24%. With w = 1000 and a gap from 350 to 640 it is 240 px wide and starts at 375.
  if (gap1 - gap0 > w * 0.16) {
    double sw = std::min(gap1 - gap0, w * 0.24), sx = gap0 + (gap1 - gap0 - sw) / 2, sy = panelTop - h * 0.17;
    Shelf shelf = WallShelf(cr, sx, sy, sw);
    info.shelves.push_back(shelf);
    // The box reaches from 110 px above the plank to 60 px below it, which takes in the brackets
    // that end at 46 px.
    info.blocked.push_back({static_cast<int>(sx), static_cast<int>(sy - 110), static_cast<int>(sw), 170});
  }

  double mw = w * rng.Uniform(0.36, 0.44), top = h * 0.64, base = h * 0.87;
  // Keeps the table between 16% and 84% of the width: with w = 1000 and mw = 400, a drawn left
  // edge of 100 becomes 160. As mw is at most 0.44 of the width, the upper limit stays above the
  // lower one, as std::clamp requires.
  double mx = std::clamp(w * rng.Uniform(0.3, 0.5) - mw / 2, w * 0.16, w * 0.84 - mw);
  // The lamp is 1.1 units wide and starts 0.55 units left of the table's centre, so it hangs
  // exactly over the middle.
  Fittings::Add(
      info, {Fitting::Kind::Lamp, F(mx + mw / 2 - unit * 0.55), 0, F(unit * 1.1), F(h * 0.2), 1, look.lamp});
  Fittings::Add(info, {look.middle, F(mx), F(top), F(mw), F(base - top), 1, look.furniture});
  FrontStack(info, w, h, unit, !windowLeft, look, rng);

  Bands(info, floorY, h, base, h * 0.94, h * 0.06, panelTop - 20);
  // The bookcase goes over the finished wall here. The lamp and table at depth 1 and the crate and
  // barrel at depth 2 stay unpainted in info.
  Fittings::PaintDepth(cr, info, 0);
  return info;
}

// A tall room to search or to show behind a chapter: windows and wall shelves up top,
// bookcases full of shelves down the walls, a table, a bench and crates on the floor.
BackdropInfo PaintHall(Surface& s, Rng& rng, const Interior& look) {
  cairo_t* cr = s.Cr();
  double w = s.Width(), h = s.Height(), floorY = h * 0.8, unit = w / 10;
  BackdropInfo info;
  WallAndFloor(cr, w, h, floorY, floorY - h * 0.05, look, rng);
  // The gallery branch below also tests for two columns, so raising the count for narrower
  // pictures would take the painting out of the museum hall.
  int columns = w > 1600 ? 3 : 2;
  double colW = w / columns, bookTop = h * 0.24;
  for (int c = 0; c < columns; ++c) {
    double bw = colW * 0.84, bx = c * colW + (colW - bw) / 2;
    // windows and a wall shelf above every bookcase, alternating
    if (c % 2 == 0) {
      double winW = bw * 0.55, winX = bx + (bw - winW) / 2;
      Window(cr, winX, h * 0.03, winW, bookTop - h * 0.07, rng);
      info.blocked.push_back(
          {static_cast<int>(winX - 30), 0, static_cast<int>(winW + 60), static_cast<int>(bookTop)});
    } else {
      for (double sy : {h * 0.1, h * 0.19})
        info.shelves.push_back(WallShelf(cr, bx + bw * 0.1, sy, bw * 0.8));
      info.blocked.push_back({static_cast<int>(bx), 0, static_cast<int>(bw), static_cast<int>(bookTop)});
    }
    if (look.gallery && columns == 2 && c == 1) {
      // The painting fills half the bookcase's height, and the counter goes below it. With h =
      // 2000 it spans 540 to 1100, the blocked box ends at 1160 and the counter's top is at 1320.
      double ph = (floorY - bookTop) * 0.5;
      Painting(cr, bx + bw * 0.06, bookTop + h * 0.03, bw * 0.88, ph);
      info.blocked.push_back(
          {static_cast<int>(bx), 0, static_cast<int>(bw), static_cast<int>(bookTop + ph + h * 0.06)});
      double top = floorY - h * 0.14;
      Fittings::Add(info, {Fitting::Kind::Counter, F(bx), F(top), F(bw), F(floorY + h * 0.02 - top), 0,
                           look.furniture});
      // Skips the bookcase, whose place the painting and counter have taken.
      continue;
    }
    // Both lengths scale with the height, so the result is 6 for any picture: 0.56 / 0.075 is
    // 7.47, cut to 7, less one.
    int shelves = std::max(2, static_cast<int>((floorY - bookTop) / (h * 0.075)) - 1);
    Fittings::Add(info, {Fitting::Kind::Bookcase, F(bx), F(bookTop), F(bw), F(floorY + h * 0.02 - bookTop), 0,
                         look.furniture, shelves});
  }
  info.lightX = F(colW / 2);  // the first window
  info.lightY = F(h * 0.12);
  double mw = w * 0.42, mx = w * rng.Uniform(0.24, 0.34), top = h * 0.855, base = h * 0.94;
  Fittings::Add(info, {look.middle, F(mx), F(top), F(mw), F(base - top), 1, look.furniture});
  double bw = w * 0.2, bx = mx + mw + w * 0.04;
  // The bench needs the table to start left of 31% of the width. With w = 1000, a table at 300
  // gives a bench ending at 960, which is kept; one at 320 would end at 980, so it is left out.
  if (bx + bw < w * 0.97)
    Fittings::Add(info, {Fitting::Kind::Bench, F(bx), F(h * 0.89), F(bw), F(h * 0.045), 1, look.furniture});
  FrontStack(info, w, h, unit * 0.9, true, look, rng);
  Bands(info, floorY, h, base, h * 0.965, h * 0.03, bookTop - 20);
  Fittings::PaintDepth(cr, info, 0);
  return info;
}

BackdropInfo PaintInterior(Surface& s, Rng& rng, const Interior& look) {
  // Tall means more than 1.4 times as high as wide: 1080 by 1920 gets a hall, 1200 by 1000 a room.
  // Backdrop::Paint uses the same ratio to choose between the tower and its clock room.
  return s.Height() > s.Width() * 1.4 ? PaintHall(s, rng, look) : PaintRoom(s, rng, look);
}

// The shop's name in brass on its sign board, as the harbour city's shops write them.
void ShopSign(cairo_t* cr, double cx, double cy, Rng& rng) {
  static const char* kNames[] = {"茶庄", "书局", "钟表行", "杂货铺", "面包房",
                                 "药房", "布庄", "照相馆", "南货店", "当铺"};
  // The bound is the number of names above, so it has to change with the list.
  const char* name = kNames[rng.Range(0, 10)];
  cairo_save(cr);
  // The family is looked up by name on the machine that runs this. Where it is not installed cairo
  // substitutes another font, and the signs then look different.
  cairo_select_font_face(cr, "Noto Serif CJK SC", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 22);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, name, &extents);
  // Centres the visible ink, not the text origin, which is why the bearings are subtracted. With
  // cx = 100, a width of 66 and a bearing of 2 the origin is 65 and the ink runs from 67 to 133.
  cairo_move_to(cr, cx - extents.width / 2 - extents.x_bearing, cy - extents.height / 2 - extents.y_bearing);
  Paint::Hex(cr, 0xF3D69A);
  cairo_show_text(cr, name);
  cairo_restore(cr);
}

void Facade(cairo_t* cr, double x, double top, double w, double bottom, uint32_t colour, Rng& rng,
            BackdropInfo& info) {
  Rect(cr, x, top, w, bottom - top, colour);
  Rect(cr, x - 6, top - 14, w + 12, 16, Paint::Shade(colour, 0.7));
  double winW = 46, winH = 70;
  // One window column per 90 px and at least one, with equal gaps between and beside them: w = 300
  // gives three columns and gaps of 40.5 px.
  int cols = std::max(1, static_cast<int>((w - 30) / 90));
  double gap = (w - cols * winW) / (cols + 1);
  // Rows stop 190 px above the pavement, so that even the 7 px sill stays clear of the awning,
  // which starts at 170 px. The sign board is painted later and may cover the bottom of the last
  // row.
  for (double wy = top + 30; wy + winH < bottom - 190; wy += 118)
    for (int c = 0; c < cols; ++c) {
      double wx = x + gap + c * (winW + gap);
      bool lit = rng.Chance(0.35);
      Paint::VerticalGradient(cr, wx, wy, winW, winH, lit ? 0xFBE3A6 : 0x5D7A84, lit ? 0xF0C36E : 0x3F5A64);
      Frame(cr, wx, wy, winW, winH, kPaper, 4);
      Rect(cr, wx - 6, wy + winH, winW + 12, 7, Paint::Shade(colour, 0.65));
    }
  // shop front with a striped awning
  double shopY = bottom - 170;
  Rect(cr, x + 12, shopY + 40, w - 24, 130, 0x2E3B3E);
  Paint::VerticalGradient(cr, x + 24, shopY + 52, w * 0.55, 108, 0xF3D69A, 0xC9A068);
  // the shop window's display shelf
  Rect(cr, x + 20, shopY + 146, w * 0.55 + 8, 10, 0x5A3A24);
  // Things stand on the display shelf's top edge. The glass begins 94 px above it, so the 90 given
  // here stays within the lit window.
  info.shelves.push_back({float(x + 30), float(x + 24 + w * 0.55 - 10), float(shopY + 146), 0, 90});
  Rect(cr, x + w * 0.65, shopY + 62, w * 0.22, 108, 0x5A3A24);
  uint32_t stripe = rng.Chance(0.5) ? 0xC2453A : kTeal;
  for (double sx = x + 6; sx < x + w - 6; sx += 28) {
    Paint::Hex(cr, (static_cast<int>((sx - x) / 28) % 2) ? kPaper : stripe);
    cairo_move_to(cr, sx, shopY);
    cairo_line_to(cr, std::min(sx + 28, x + w - 6), shopY);
    cairo_line_to(cr, std::min(sx + 28, x + w - 6), shopY + 34);
    // From angle 0 to pi with y pointing down, the arc bulges downwards and gives the strip its
    // scalloped hem; closing the path then draws the left edge.
    cairo_arc(cr, sx + 14, shopY + 34, 14, 0, M_PI);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  Rect(cr, x + w * 0.2, shopY - 44, w * 0.6, 34, kTeal);
  Frame(cr, x + w * 0.2, shopY - 44, w * 0.6, 34, kBrass, 3);
  ShopSign(cr, x + w / 2, shopY - 27, rng);
}

// Gulls far off: two ink strokes each, as a sketch gives them.
void Gulls(cairo_t* cr, double w, double h, Rng& rng) {
  Paint::Hex(cr, 0x4A4A48, 0.8);
  cairo_set_line_width(cr, 2.5);
  // The round cap is not restored, so lines stroked later on this context get it too.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  int n = rng.Range(4, 8);
  for (int i = 0; i < n; ++i) {
    double x = rng.Uniform(w * 0.05, w * 0.95), y = rng.Uniform(h * 0.18, h * 0.7), s = rng.Uniform(8, 16);
    cairo_move_to(cr, x - s, y);
    cairo_curve_to(cr, x - s * 0.6, y - s * 0.6, x - s * 0.2, y - s * 0.5, x, y);
    cairo_curve_to(cr, x + s * 0.2, y - s * 0.5, x + s * 0.6, y - s * 0.6, x + s, y);
  }
  cairo_stroke(cr);
}

void Sky(cairo_t* cr, double w, double h) {
  Paint::VerticalGradient(cr, 0, 0, w, h, 0x9FC2C8, 0xF7D9A8);
  Paint::Hex(cr, 0xFFFFFF, 0.35);
  for (int i = 0; i < 4; ++i) {
    double cx = w * (0.1 + 0.27 * i), cy = h * (0.12 + 0.05 * (i % 2));
    // The four puffs of a cloud share one path and one fill, so their overlaps do not turn whiter
    // at 0.35 alpha.
    for (int k = 0; k < 4; ++k) cairo_arc(cr, cx + k * 34, cy + (k % 2) * 8, 30, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

void StreetLamp(cairo_t* cr, double x, double baseY, double height) {
  Rect(cr, x - 5, baseY - height, 10, height, 0x2B2F31);
  Rect(cr, x - 14, baseY - 16, 28, 16, 0x2B2F31);
  Paint::Hex(cr, 0x2B2F31);
  cairo_move_to(cr, x - 20, baseY - height);
  cairo_line_to(cr, x + 20, baseY - height);
  cairo_line_to(cr, x + 12, baseY - height - 40);
  cairo_line_to(cr, x - 12, baseY - height - 40);
  cairo_close_path(cr);
  cairo_fill(cr);
  Paint::Hex(cr, 0xFBE3A6);
  cairo_rectangle(cr, x - 9, baseY - height - 34, 18, 28);
  cairo_fill(cr);
}

BackdropInfo PaintStreet(Surface& s, Rng& rng, bool market) {
  cairo_t* cr = s.Cr();
  double w = s.Width(), h = s.Height(), kerb = h * 0.72;
  Sky(cr, w, kerb);
  // far skyline and the clock tower
  Paint::Hex(cr, 0x8FA6AA);
  // These blocks are as tall as the whole street wall and run on below the kerb; the pavement and
  // road painted later hide that part.
  for (double x = 0; x < w; x += rng.Uniform(50, 90))
    cairo_rectangle(cr, x, kerb * rng.Uniform(0.2, 0.4), 70, kerb);
  cairo_fill(cr);
  const uint32_t colours[] = {0xB5654A, 0xD9B77A, 0x7E9C96, 0xC98F5A, 0x9B6B5C, 0xE0CFA4};
  BackdropInfo info;
  // The first house starts up to 60 px outside the picture, so the row does not always begin with
  // a clean house edge at the left.
  double x = -rng.Uniform(0, 60);
  while (x < w) {
    double bw = rng.Uniform(240, 360), top = kerb * rng.Uniform(0.12, 0.32);
    Facade(cr, x, top, bw, kerb, colours[rng.Range(0, 6)], rng, info);
    // Keeps things off the shop sign: the box starts at the board's top, 214 px above the kerb,
    // with the same 20% inset and 60% width that Facade uses. Change them together.
    info.blocked.push_back(
        {static_cast<int>(x + bw * 0.2), static_cast<int>(kerb - 214), static_cast<int>(bw * 0.6), 40});
    x += bw + rng.Uniform(0, 16);
  }
  // the stalls stand in front of the shop windows, so nothing stands in those
  if (market) info.shelves.clear();
  // pavement and road
  Rect(cr, 0, kerb, w, h - kerb, 0xCDBFA3);
  Paint::Hex(cr, 0xA9997C);
  cairo_set_line_width(cr, 2);
  for (double px = 0; px < w; px += 60) {
    cairo_move_to(cr, px, kerb);
    cairo_line_to(cr, px - 30, kerb + (h - kerb) * 0.55);
  }
  cairo_stroke(cr);
  double road = kerb + (h - kerb) * 0.55;
  Rect(cr, 0, road, w, h - road, 0x6E6A63);
  Rect(cr, 0, road, w, 8, 0x9A9488);
  Paint::Hex(cr, 0x57534C);
  for (double py = road + 14; py < h; py += 14)
    for (double px = (static_cast<int>(py) % 28) ? 0 : 12; px < w; px += 24) {
      cairo_rectangle(cr, px, py, 20, 10);
    }
  cairo_fill(cr);
  Rect(cr, 0, road + (h - road) * 0.5, w, 4, 0xB7B2A6);  // tram rail
  StreetLamp(cr, w * 0.5 + rng.Uniform(-80, 80), kerb + 24, h * 0.42);
  if (market) {
    // stalls: counters with striped awnings; their tops are shelves
    int stalls = w > 1500 ? 4 : 2;
    for (int i = 0; i < stalls; ++i) {
      // Each stall takes 80% of its slot and is centred in it: with w = 1000 there are two slots
      // of 500 px and the stalls start at 50 and 550, each 400 px wide.
      double sw = w / stalls * 0.8, sx = w / stalls * i + w / stalls * 0.1, counter = kerb + 6;
      double top = kerb - h * 0.36;
      Rect(cr, sx + 6, top, 10, counter - top, 0x5A3A24);
      Rect(cr, sx + sw - 16, top, 10, counter - top, 0x5A3A24);
      uint32_t stripe = i % 2 ? 0xC2453A : kTeal;
      for (double ax = sx - 10; ax < sx + sw + 10; ax += 30) {
        Paint::Hex(cr, (static_cast<int>((ax - sx + 10) / 30) % 2) ? kPaper : stripe);
        cairo_move_to(cr, ax, top - 50);
        cairo_line_to(cr, ax + 30, top - 50);
        cairo_line_to(cr, ax + 30, top);
        cairo_arc(cr, ax + 15, top, 15, 0, M_PI);
        cairo_close_path(cr);
        cairo_fill(cr);
      }
      Rect(cr, sx - 4, counter - 90, sw + 8, 90, 0x7A5434);
      Rect(cr, sx - 10, counter - 98, sw + 20, 10, 0x5A3A24);
      Paint::Hex(cr, 0x5A3A24, 0.6);
      for (double bx = sx + 10; bx < sx + sw; bx += 40) cairo_rectangle(cr, bx, counter - 86, 3, 86);
      cairo_fill(cr);
      // The shelf is the top of the counter's ledge, 98 px above its foot, so it must follow the
      // ledge if that moves.
      info.shelves.push_back(
          {static_cast<float>(sx + 4), static_cast<float>(sx + sw - 4), static_cast<float>(counter - 98)});
      // Blocks the stall from 10 px above its awning down to the counter's foot.
      info.blocked.push_back({static_cast<int>(sx - 20), static_cast<int>(top - 60),
                              static_cast<int>(sw + 40), static_cast<int>(counter - top + 60)});
    }
  }
  // a bench on the pavement and crates at the front, for things to stand on
  const Interior wood{0, 0, 0, Fitting::Kind::Bench, 0x7A5434, kTeal};
  double unit = std::min(w, h) / 10, benchW = w * 0.24, benchX = w * rng.Uniform(0.3, 0.5);
  // A low trestle table (a bench in the street): as tall against the things about it as one is.
  Fittings::Add(info, {market ? Fitting::Kind::Table : Fitting::Kind::Bench, F(benchX),
                       F(kerb + (h - kerb) * 0.14), F(benchW), F((h - kerb) * 0.48), 1, 0x7A5434, 3, 115});
  if (market) {  // crates of produce waiting beside the table
    // The crate goes on the side with more room. With w = 1000 and unit = 100, a table at 450 puts
    // it at 240 on the left, and one at 350 puts it at 670 on the right.
    double cw = unit * 1.3, cx = benchX > w * 0.4 ? benchX - cw - unit * 0.8 : benchX + benchW + unit * 0.8;
    Fittings::Add(info, {Fitting::Kind::Crate, F(cx), F(kerb + (h - kerb) * 0.36), F(cw), F(cw * 0.7), 1,
                         0x9A7A50, 3, F(cw * 0.7 / 0.95)});  // a small crate
  }
  FrontStack(info, w, h, unit, rng.Chance(0.5), wood, rng);
  info.floorY = static_cast<float>(kerb + 20);
  info.groundY = static_cast<float>(h - 8);
  info.middleY = F(kerb + (h - kerb) * 0.62);
  // The street has no fitting at depth 0, so it ends without a call to Fittings::PaintDepth.
  info.frontY = F(h - unit * 0.6);
  info.wallTop = static_cast<float>(kerb * 0.3);
  info.wallBottom = static_cast<float>(kerb - 240);
  info.lightX = static_cast<float>(w * 0.8);
  info.lightY = static_cast<float>(h * 0.1);
  return info;
}

BackdropInfo PaintHarbour(Surface& s, Rng& rng) {
  cairo_t* cr = s.Cr();
  double w = s.Width(), h = s.Height(), horizon = h * 0.42, quay = h * 0.7;
  Sky(cr, w, horizon);
  Gulls(cr, w, horizon, rng);
  Paint::Hex(cr, 0x7D9499);
  // Each block starts 20 to 90 px above the horizon and is 90 px tall, so its foot is never above
  // the waterline; the sea painted next covers what hangs below.
  for (double x = 0; x < w; x += rng.Uniform(40, 80))
    cairo_rectangle(cr, x, horizon - rng.Uniform(20, 90), 60, 90);
  cairo_fill(cr);
  Paint::VerticalGradient(cr, 0, horizon, w, quay - horizon, 0x5E8A93, 0x2F5E6A);
  Paint::Hex(cr, 0xDDE8E4, 0.35);
  for (int i = 0; i < 60; ++i) {
    double y = rng.Uniform(horizon + 8, quay - 8);
    cairo_rectangle(cr, rng.Uniform(0, w), y, rng.Uniform(20, 70), 2);
  }
  cairo_fill(cr);
  // quay of stone with wooden planks
  Rect(cr, 0, quay, w, h - quay, 0x9C8C72);
  Paint::Hex(cr, 0x7E6F57);
  cairo_set_line_width(cr, 2);
  for (double y = quay + 20; y < h; y += 36) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  cairo_stroke(cr);
  Rect(cr, 0, quay - 12, w, 14, 0x5A4A38);
  for (double x = 40; x < w; x += 220) Rect(cr, x, quay - 30, 22, 34, 0x3A3026);
  BackdropInfo info;
  // crates waiting on the quay, a stack in the middle and more at the front
  double unit = std::min(w, h) / 10, cx = w * rng.Uniform(0.35, 0.55), cw = unit * 1.6;
  Fittings::Add(info,
                {Fitting::Kind::Crate, F(cx), F(quay + (h - quay) * 0.18), F(cw), F(cw * 0.7), 1, 0x9A7A50});
  // a fish seller's counter and a cargo rack at the back of the quay
  double rackW = w * 0.22, rackX = cx < w / 2 ? w * 0.72 : w * 0.06,
         rackTop = horizon - (quay - horizon) * 0.2;
  Fittings::Add(
      info, {Fitting::Kind::Bookcase, F(rackX), F(rackTop), F(rackW), F(quay + 10 - rackTop), 0, 0x7E6A52, 2,
             F((quay + 10 - rackTop) / 0.76)});  // a rack as far off as the quay's back
  // The counter goes to the side with more space. On the left it starts 0.3 of the width before
  // the crates and is 0.24 wide, which leaves a gap of 0.06.
  double stallX = cx < w / 2 ? cx + cw * 2.2 : cx - w * 0.3;
  Fittings::Add(info, {Fitting::Kind::Counter, F(stallX), F(quay + (h - quay) * 0.08), F(w * 0.24),
                       F((h - quay) * 0.54), 1, 0x8A6A48, 3, 150});
  Fittings::Add(info, {Fitting::Kind::Crate, F(cx + cw + 8), F(quay + (h - quay) * 0.25), F(cw * 0.8),
                       F(cw * 0.62), 1, 0x8A6A44});
  FrontStack(info, w, h, unit, rng.Chance(0.5), {0, 0, 0, Fitting::Kind::Crate, 0x8A6A44, kTeal}, rng);
  info.floorY = static_cast<float>(quay + 16);
  info.groundY = static_cast<float>(h - 8);
  info.middleY = F(quay + (h - quay) * 0.45);
  info.frontY = F(h - unit * 0.6);
  // Only the cargo rack has depth 0 here; the crates and the counter are not painted.
  Fittings::PaintDepth(cr, info, 0);
  info.wallTop = static_cast<float>(horizon - 10);
  info.wallBottom = static_cast<float>(quay - 20);
  info.lightX = static_cast<float>(w * 0.2);
  info.lightY = static_cast<float>(h * 0.1);
  return info;
}

// Tall shop wall full of shelves: the dense search picture.
BackdropInfo PaintShop(Surface& s, Rng& rng) {
  cairo_t* cr = s.Cr();
  double w = s.Width(), h = s.Height(), floorY = h * 0.86;
  Wallpaper(cr, w, floorY, 0x6E8C86, rng);
  FloorBoards(cr, w, floorY, h, 0x9A6A43);
  BackdropInfo info;
  double unitW = w / 3;
  for (int u = 0; u < 3; ++u) {
    double ux = u * unitW + 24, uw = unitW - 48, top = h * 0.05;
    Rect(cr, ux, top, uw, floorY - top, 0x5A3A24);
    Rect(cr, ux + 16, top + 16, uw - 32, floorY - top - 16, 0x7A5434);
    Paint::Hex(cr, 0x8A6242, 0.5);
    for (double gx = ux + 30; gx < ux + uw - 20; gx += 46) cairo_rectangle(cr, gx, top + 16, 2, floorY - top);
    cairo_fill(cr);
    // A shop half is stocked shelf over shelf; a tall shop wall has room for bigger things.
    double spacing = h > 1500 ? std::min(300.0, h / 3.2) : h * 0.18;
    // Starting one spacing below the top leaves room over the first shelf, and none comes within
    // 60 px of the floor line. With h = 1000 the shelves are at 230, 410, 590 and 770.
    for (double sy = top + spacing; sy < floorY - 60; sy += spacing) {
      Rect(cr, ux + 8, sy, uw - 16, 18, 0x4A3220);
      Rect(cr, ux + 8, sy + 18, uw - 16, 8, 0x33220F);
      // The plank above is 26 px thick with its underside, so spacing - 30 leaves 4 px to spare
      // over the tallest thing of that height.
      info.shelves.push_back({static_cast<float>(ux + 20), static_cast<float>(ux + uw - 20),
                              static_cast<float>(sy), 0, static_cast<float>(spacing - 30)});
    }
  }
  // With a picture of 1000 by 1000 the counter's top is at 770 and its foot at 944, the same line
  // that middleY gets below.
  double unit = std::min(w, h) / 10, cw = w * 0.36, top = h - (h - floorY) * 0.5 - unit * 1.6;
  // The shop's counter is a low one, drawn at the middle's scale.
  Fittings::Add(info, {Fitting::Kind::Counter, F(w * 0.32), F(top), F(cw), F(h - (h - floorY) * 0.4 - top), 1,
                       0x6B4A2E, 3, F((h - (h - floorY) * 0.4 - top) / 0.95)});
  FrontStack(info, w, h, unit, rng.Chance(0.5), {0, 0, 0, Fitting::Kind::Crate, 0x7A5434, kTeal}, rng);
  info.floorY = static_cast<float>(floorY + 30);
  info.groundY = static_cast<float>(h - 10);
  info.middleY = F(h - (h - floorY) * 0.4);
  info.frontY = F(h - unit * 0.6);
  // Shelving takes up the wall, so the wall band is left empty with both edges at 0.
  info.wallTop = info.wallBottom = 0;
  info.lightX = static_cast<float>(w * 0.5);
  info.lightY = static_cast<float>(h * 0.1);
  return info;
}

BackdropInfo PaintClockTower(Surface& s, Rng& rng) {
  cairo_t* cr = s.Cr();
  double w = s.Width(), h = s.Height();
  Paint::VerticalGradient(cr, 0, 0, w, h, 0x2F4A62, 0xE9B27A);
  Paint::Hex(cr, 0xFFF6E0, 0.8);
  for (int i = 0; i < 40; ++i) {
    cairo_arc(cr, rng.Uniform(0, w), rng.Uniform(0, h * 0.35), rng.Uniform(1, 2.5), 0, 2 * M_PI);
    cairo_fill(cr);
  }
  double tw = w * 0.34, tx = (w - tw) / 2, top = h * 0.16;
  Rect(cr, tx, top, tw, h - top, 0x8A6B52);
  Paint::Hex(cr, 0x6E5442);
  for (double y = top + 40; y < h; y += 48) cairo_rectangle(cr, tx, y, tw, 3);
  cairo_fill(cr);
  Paint::Hex(cr, 0x4A3A2E);
  cairo_move_to(cr, tx - 30, top);
  cairo_line_to(cr, w / 2, top - h * 0.12);
  cairo_line_to(cr, tx + tw + 30, top);
  cairo_close_path(cr);
  cairo_fill(cr);
  // All sizes come from the tower's width, so the face fits it: with w = 1000 the tower is 340
  // wide, r is 129 and the brass rim reaches 143, less than the 170 to the tower's edge.
  double cx = w / 2, cy = top + tw * 0.62, r = tw * 0.38;
  Paint::Hex(cr, kBrass);
  cairo_arc(cr, cx, cy, r + 14, 0, 2 * M_PI);
  cairo_fill(cr);
  Paint::Hex(cr, 0xFBF3DC);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  Paint::Hex(cr, kInk);
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    cairo_arc(cr, cx + std::cos(a) * r * 0.85, cy + std::sin(a) * r * 0.85, 6, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, 10);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + r * 0.5, cy - r * 0.2);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx - r * 0.1, cy - r * 0.75);
  cairo_stroke(cr);
  // roofs of the city round the tower
  Paint::Hex(cr, 0x3A3030);
  for (double x = -40; x < w; x += rng.Uniform(110, 190)) {
    double rh = rng.Uniform(h * 0.2, h * 0.32);
    cairo_rectangle(cr, x, h - rh, rng.Uniform(100, 180), rh);
  }
  cairo_fill(cr);
  Paint::Hex(cr, 0xF7D58E, 0.9);
  for (int i = 0; i < 70; ++i) cairo_rectangle(cr, rng.Uniform(0, w), rng.Uniform(h * 0.72, h), 14, 20);
  cairo_fill(cr);
  // No shelves, blocked boxes or fittings are added, and middleY, frontY and the wall band keep
  // the defaults of BackdropInfo.
  BackdropInfo info;
  info.floorY = static_cast<float>(h * 0.9);
  info.groundY = static_cast<float>(h);
  info.lightX = static_cast<float>(cx);
  info.lightY = static_cast<float>(cy);
  return info;
}

// Inside the tower: stone-coloured walls and the back of the great clock face.
BackdropInfo PaintClockRoom(Surface& s, Rng& rng) {
  BackdropInfo info =
      PaintInterior(s, rng, {0x9C8E7A, 0x7A5434, 0x5A4A3A, Fitting::Kind::Table, 0x6B4A2E, kBrass});
  cairo_t* cr = s.Cr();
  // The first blocked box is the window's in both PaintRoom and PaintHall. It is symmetric about
  // the window, so its middle is the window's middle.
  PixelBox window = info.blocked.front();
  // In a room the box is 80 px wider than the window: a 200 px window gives a box of 280 and r =
  // 110. The outer ring at r + 26 is then 136, still inside the half width of 140.
  double cx = window.x + window.width / 2.0, cy = info.lightY, r = std::min(window.width / 2.0 - 30, 150.0);
  Paint::Hex(cr, 0x5A4A3A);
  cairo_arc(cr, cx, cy, r + 26, 0, 2 * M_PI);
  cairo_fill(cr);
  Paint::Hex(cr, kBrass);
  cairo_arc(cr, cx, cy, r + 12, 0, 2 * M_PI);
  cairo_fill(cr);
  Paint::Hex(cr, 0xF6E7C1);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  Paint::Hex(cr, kInk);
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    cairo_arc(cr, cx + std::cos(a) * r * 0.84, cy + std::sin(a) * r * 0.84, r * 0.05, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, r * 0.06);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx - r * 0.45, cy - r * 0.25);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + r * 0.1, cy - r * 0.7);
  cairo_stroke(cr);
  return info;
}

}  // namespace

// Has to list the same names that Paint branches on, plus "room", which has no branch of its own
// and is painted by the last call there.
bool Backdrop::IsKnown(const std::string& theme) {
  for (const char* t :
       {"room", "museum", "teahouse", "street", "market", "harbour", "shop", "clocktower", "warehouse"})
    if (theme == t) return true;
  return false;
}

BackdropInfo Backdrop::Paint(const std::string& theme, Surface& s, Rng& rng) {
  if (theme == "museum")
    return PaintInterior(s, rng,
                         {0x2F5A62, 0x8A5A3A, 0x5A3A2A, Fitting::Kind::Counter, 0x5A3A2A, kBrass, true});
  if (theme == "teahouse")
    return PaintInterior(s, rng, {0xB5654A, 0x7A4A2A, 0x5A2E22, Fitting::Kind::Table, 0x6A3A22, 0xC2453A});
  if (theme == "warehouse")
    return PaintInterior(s, rng, {0x8C8478, 0x7E6A52, 0x5E5246, Fitting::Kind::Counter, 0x8A6A48, kTeal});
  if (theme == "street") return PaintStreet(s, rng, false);
  if (theme == "market") return PaintStreet(s, rng, true);
  if (theme == "harbour") return PaintHarbour(s, rng);
  if (theme == "shop") return PaintShop(s, rng);
  if (theme == "clocktower") {
    // Tall pictures show the tower from the street; find-level halves show its clock room.
    if (s.Height() > s.Width() * 1.4) return PaintClockTower(s, rng);
    return PaintClockRoom(s, rng);
  }
  // Serves both "room" and any unknown name, so a mistyped theme still gives a full picture; the
  // warning and known = false are what tell the two apart.
  BackdropInfo info =
      PaintInterior(s, rng, {0xD9C9A0, 0x9A6A43, 0x6B4A2E, Fitting::Kind::Table, 0x7A5434, kTeal});
  if (theme != "room") {
    platform::Log::Warning("assetgen: unknown theme '{}', painting a room", theme);
    info.known = false;
  }
  return info;
}

}  // namespace assetgen
