// The pictures beside the program: each one named in the manifest is there, decodes, carries alpha
// and has its planned size; and a contact sheet of all of them is written for people to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image.hpp"

namespace {

// One manifest line. The kind decides which pixel checks apply and how the contact sheet blends
// the picture; the scales are the sizes at which the sheet shows it.
struct PictureEntry {
  std::string name;
  int width = 0, height = 0;
  std::string kind;
  std::vector<float> scales;
};

// A manifest that can't be opened yields an empty list, not an error, so a test that only loops
// over the entries would pass without checking anything. A line such as "a.png 40 20 src grey
// 1,0.5" gives a 40 x 20 entry of kind "grey" with scales 1 and 0.5.
std::vector<PictureEntry> ReadManifest() {
  std::vector<PictureEntry> entries;
  std::ifstream in(QVX_SOURCE_DIR "/assets/images/manifest.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    PictureEntry e;
    std::string source, scales;
    // A blank line fails the extraction and is skipped before the name's first character is looked
    // at; lines starting with '#' are skipped too.
    if (!(fields >> e.name) || e.name[0] == '#') continue;
    // The source column is read only to step over it, so the column order must stay as it is here.
    fields >> e.width >> e.height >> source >> e.kind >> scales;
    std::istringstream list(scales);
    // std::stof throws on a piece that doesn't start with a number, so a badly written scale ends
    // the calling test with an exception.
    for (std::string s; std::getline(list, s, ',');) e.scales.push_back(std::stof(s));
    // A line without a scales column is shown once at full size.
    if (e.scales.empty()) e.scales.push_back(1.0f);
    entries.push_back(e);
  }
  return entries;
}

// The static local is filled on the first call, so the tests share one reading of the manifest and
// the returned reference stays valid between them.
const std::vector<PictureEntry>& Manifest() {
  static const std::vector<PictureEntry> entries = ReadManifest();
  return entries;
}

// The names are used directly as paths, so the tests must run from the directory that holds the
// pictures. The map is keyed by name, so a name listed twice would leave one picture, which is why
// duplicates are checked separately.
std::map<std::string, plat::Pixmap> LoadAll() {
  std::map<std::string, plat::Pixmap> all;
  for (const auto& e : Manifest()) all[e.name] = plat::LoadPixmapPNG(e.name);
  return all;
}

// Decoding happens once, on first use. Look pictures up with at() and a manifest name: a name that
// isn't listed throws.
const std::map<std::string, plat::Pixmap>& Pictures() {
  static const std::map<std::string, plat::Pixmap> all = LoadAll();
  return all;
}

// Pixels are packed with alpha in the top byte, then red, green and blue: 0x80FF4000 has alpha
// 128, red 255, green 64 and blue 0.
constexpr std::uint32_t A(std::uint32_t p) { return p >> 24; }
constexpr std::uint32_t R(std::uint32_t p) { return (p >> 16) & 0xff; }
constexpr std::uint32_t G(std::uint32_t p) { return (p >> 8) & 0xff; }
constexpr std::uint32_t B(std::uint32_t p) { return p & 0xff; }

}  // namespace

// The files the screens open by name; a picture missing from the manifest is never built.
TEST(Pictures, ManifestHoldsEveryPictureTheScreensOpen) {
  std::set<std::string> listed;
  for (const auto& e : Manifest()) EXPECT_TRUE(listed.insert(e.name).second) << "listed twice: " << e.name;
  const char* needed[] = {
      "fondopapel-4.png", "achiBackDef0.png", "blackscreen.png", "puntero1.png", "title1.png",
      "banner1.png", "velmoro-1.png", "logo-sm-url2.png", "boton2-xl1.png", "boton2-m1.png",
      "button-S-1.png", "button-S-2.png", "build-button-1.png", "Wind-corner0.png",
      "Wind-borderCol0.png", "Wind-borderRow0.png", "checkbox0.png", "checkbox_ch0.png", "slider0.png",
      "sliderBack-1.png", "sliderVH-1.png", "input_newname0.png", "arrow1.PNG", "tut_bkgrn1.png",
      "helparrow0.png", "buttonArrowUp0.png", "buttonArrowDown0.png", "buttonArrowLeft0.png",
      "buttonArrowRight0.png", "buttonScrollBarVert0.png", "buttonScrollBarVert0-up.png",
      "buttonScrollBarVert0-dwn.png", "buttonScrollBarHoriz0.png", "buttonScrollBarHoriz0-Left.png",
      "buttonScrollBarHoriz0-Right.png", "buttonScrollBarHor0.png", "forma0.png", "forma1.png",
      "forma2.png", "forma3.png", "forma4.png", "forma5.png", "forma6.png", "formaH.png",
      "haterankicon1.png", "haterankicon1-wh.png", "icono-playermoney-1.png", "icono-market-1.png",
      "boton-compra-1.png", "boton-venta-1.png", "matchlight1.png", "glow-1.png", "cnfg-panel-0.png",
      "key0.png", "racharrow0.png", "bronzecup0.png", "silvercup0.png", "goldencup0.png",
      "qvx-icon.png"};
  for (const char* name : needed) EXPECT_TRUE(listed.count(name)) << name;
}

TEST(Pictures, EachIsBuiltWithAlphaAtItsPlannedSize) {
  // Without this check an empty manifest would let the loop below pass without testing a single
  // picture.
  ASSERT_FALSE(Manifest().empty());
  for (const auto& e : Manifest()) {
    SCOPED_TRACE(e.name);
    // Names are case-exact: "arrow1.PNG" must not be found as "arrow1.png".
    ASSERT_TRUE(std::filesystem::is_regular_file(e.name));
    const plat::Pixmap& pm = Pictures().at(e.name);
    ASSERT_TRUE(pm);
    EXPECT_TRUE(pm->has_alpha);
    EXPECT_EQ(pm->width, e.width);
    EXPECT_EQ(pm->height, e.height);
  }
}

// Black is the mask colour; a visible pixel of pure black would read as a hole wherever the picture
// is ever loaded masked. Greys and white are what the tinted and the light pictures must be made
// of, and the full-screen pictures must cover every pixel (the renderer drops the alpha channel of a
// wholly opaque picture, so they keep one pixel at 254).
TEST(Pictures, PixelsSuitHowTheGameDrawsThem) {
  for (const auto& e : Manifest()) {
    SCOPED_TRACE(e.name);
    const plat::Pixmap& pm = Pictures().at(e.name);
    // A picture that didn't load is already reported by the size test; here it is skipped so that
    // its pixels aren't read through an empty handle.
    if (!pm) continue;
    int mask_black = 0, coloured = 0, see_through = 0, visible = 0;
    for (std::uint32_t p : pm->pixels) {
      // Black is tolerated below alpha 64, so faint shadows and soft edges don't count as mask
      // pixels.
      if (A(p) >= 64 && (p & 0xffffff) == 0) ++mask_black;
      if (A(p) > 0) ++visible;
      if (A(p) < 254) ++see_through;
      // The gap between the strongest and weakest channel measures colour. (120, 121, 122) has a
      // spread of 2 and still passes as grey, while (120, 120, 123) has 3 and counts as coloured.
      int spread = static_cast<int>(std::max({R(p), G(p), B(p)}) - std::min({R(p), G(p), B(p)}));
      if (A(p) > 0 && spread > 2) ++coloured;
    }
    EXPECT_EQ(mask_black, 0);
    EXPECT_GT(visible, 0) << "an empty picture";
    if (e.kind == "grey" || e.kind == "light") {
      EXPECT_EQ(coloured, 0);
    }
    // Added onto the screen, a light must fade out before its edge, or its square shows.
    if (e.kind == "light") {
      int hard_edge = 0;
      // Both loops visit the corners, so a hard corner counts twice; that does no harm, as the
      // total must be zero.
      for (int x = 0; x < pm->width; ++x)
        hard_edge += (A(pm->At(x, 0)) > 8) + (A(pm->At(x, pm->height - 1)) > 8);
      for (int y = 0; y < pm->height; ++y)
        hard_edge += (A(pm->At(0, y)) > 8) + (A(pm->At(pm->width - 1, y)) > 8);
      EXPECT_EQ(hard_edge, 0);
    }
    if (e.kind == "opaque") {
      EXPECT_EQ(see_through, 0);
    }
  }
}

// ---- contact sheet --------------------------------------------------------------------------------

namespace {

// Alpha lays the source over the target; Light adds the source's colour to it and leaves the
// target's alpha alone.
enum class Blend { Alpha, Light };

// Colours are stored unmultiplied, so the Alpha mix is divided by the resulting alpha:
// half-transparent white over an empty pixel stays 255 instead of darkening. In Light mode a
// channel of 200 at alpha 128 added to 100 gives 200, and sums above 255 are clamped.
void Blit(const plat::Pixmap& dst, const plat::Pixmap& src, int x0, int y0, Blend blend = Blend::Alpha,
          float alpha = 1.0f) {
  for (int y = 0; y < src->height; ++y) {
    for (int x = 0; x < src->width; ++x) {
      int dx = x0 + x, dy = y0 + y;
      // Clipping here lets callers place pictures partly outside the target, as the paper tiling
      // does.
      if (dx < 0 || dy < 0 || dx >= dst->width || dy >= dst->height) continue;
      std::uint32_t s = src->At(x, y), d = dst->At(dx, dy);
      float sa = A(s) / 255.0f * alpha, da = A(d) / 255.0f;
      float oa = blend == Blend::Light ? da : sa + da * (1 - sa);
      // Nothing is visible in the result, and going on would divide by zero in the mix.
      if (oa <= 0.0f) continue;
      auto mix = [&](std::uint32_t sc, std::uint32_t dc) {
        float v = blend == Blend::Light ? dc + sc * sa : (sc * sa + dc * da * (1 - sa)) / oa;
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
      };
      auto out_a = static_cast<std::uint32_t>(oa * 255.0f + 0.5f);
      dst->At(dx, dy) = out_a << 24 | mix(R(s), R(d)) << 16 | mix(G(s), G(d)) << 8 | mix(B(s), B(d));
    }
  }
}

// std::floor keeps rounding in one direction on both sides of zero: a width of 5 centred on 1
// starts at -1.5, which becomes -2, where a plain cast would give -1.
void BlitCentred(const plat::Pixmap& dst, const plat::Pixmap& src, float cx, float cy) {
  Blit(dst, src, static_cast<int>(std::floor(cx - src->width / 2.0f)),
       static_cast<int>(std::floor(cy - src->height / 2.0f)));
}

plat::Pixmap Scaled(const plat::Pixmap& pm, float s) {
  if (s == 1.0f) return pm;
  // Neither side may shrink to nothing: 10 pixels at scale 0.04 round to 0 and are raised to 1.
  return plat::ResizePixmap(pm, std::max(1, static_cast<int>(std::lround(pm->width * s))),
                            std::max(1, static_cast<int>(std::lround(pm->height * s))));
}

// A dialog as the window code lays it out: the window's colour (tinted twice, as the game draws it),
// the column and row tiles in pairs out from the middle of each edge, then the corners.
plat::Pixmap MockWindow(int w, int h) {
  const auto& pics = Pictures();
  const auto& col = pics.at("Wind-borderCol0.png");
  const auto& row = pics.at("Wind-borderRow0.png");
  const auto& corner = pics.at("Wind-corner0.png");
  // Corners are centred on the window's corner points and so reach outside it; the margin gives
  // them and the border tiles room.
  const int pad = corner->width;
  auto out = plat::CreatePixmap(w + 2 * pad, h + 2 * pad);
  // Multiplying each channel by itself over 255 is the double tint, giving (176, 114, 20).
  const std::uint32_t r = 212 * 212 / 255, g = 171 * 171 / 255, b = 72 * 72 / 255;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out->At(pad + x, pad + y) = 0xff000000u | r << 16 | g << 8 | b;
  const float cx = pad + w / 2.0f, cy = pad + h / 2.0f;
  // The loop stops once the next tile's centre would lie beyond the edge's end. With h 180 and
  // tiles 64 high, centres fall at 0 and 64 either way; the next, at 128, is past the half height
  // of 90.
  for (int k = 0;; ++k) {
    for (float side : {-1.0f, 1.0f}) {
      BlitCentred(out, col, cx + side * w / 2.0f, cy + k * col->height);
      BlitCentred(out, col, cx + side * w / 2.0f, cy - k * col->height);
    }
    if (col->height * 2 * (k + 1) > h) break;
  }
  for (int k = 0;; ++k) {
    for (float side : {-1.0f, 1.0f}) {
      BlitCentred(out, row, cx + k * row->width, cy + side * h / 2.0f);
      BlitCentred(out, row, cx - k * row->width, cy + side * h / 2.0f);
    }
    if (row->width * 2 * (k + 1) > w) break;
  }
  // The corners go last so that they cover the ends of the border tiles.
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) BlitCentred(out, corner, cx + sx * w / 2.0f, cy + sy * h / 2.0f);
  return out;
}

// A list's range indicator: two end caps and the middle stretched between them.
plat::Pixmap MockIndicator(bool vertical, int length) {
  const auto& pics = Pictures();
  const auto& first = pics.at(vertical ? "buttonScrollBarVert0-up.png" : "buttonScrollBarHoriz0-Left.png");
  const auto& middle = pics.at(vertical ? "buttonScrollBarVert0.png" : "buttonScrollBarHoriz0.png");
  const auto& last = pics.at(vertical ? "buttonScrollBarVert0-dwn.png" : "buttonScrollBarHoriz0-Right.png");
  const int thick = vertical ? first->width : first->height;
  // The first cap's size also places the last one, so both must match, and the length must exceed
  // two caps for the middle to have any size.
  const int cap = vertical ? first->height : first->width;
  auto out = vertical ? plat::CreatePixmap(thick, length) : plat::CreatePixmap(length, thick);
  auto mid = vertical ? plat::ResizePixmap(middle, thick, length - 2 * cap)
                      : plat::ResizePixmap(middle, length - 2 * cap, thick);
  Blit(out, mid, vertical ? 0 : cap, vertical ? cap : 0);
  Blit(out, first, 0, 0);
  Blit(out, last, vertical ? 0 : length - cap, vertical ? length - cap : 0);
  return out;
}

}  // namespace

TEST(Pictures, ContactSheet) {
  const auto& pics = Pictures();
  // Everything below reads sizes and pixels through these handles, so a picture that failed to
  // load has to stop the test here.
  for (const auto& e : Manifest()) ASSERT_TRUE(pics.at(e.name)) << e.name;

  struct Item {
    plat::Pixmap pm;
    Blend blend;
  };
  std::vector<Item> items;
  for (const auto& e : Manifest())
    for (float s : e.scales)
      items.push_back({Scaled(pics.at(e.name), s), e.kind == "light" ? Blend::Light : Blend::Alpha});
  for (auto [w, h] : {std::pair{400, 180}, std::pair{420, 261}, std::pair{700, 527}, std::pair{533, 300}})
    items.push_back({MockWindow(w, h), Blend::Alpha});
  items.push_back({MockIndicator(true, 50), Blend::Alpha});
  items.push_back({MockIndicator(true, 178), Blend::Alpha});
  items.push_back({MockIndicator(false, 580), Blend::Alpha});

  // Shelves, tallest first, on the game's own paper.
  const int sheet_w = 1640, gap = 12;
  // With the tallest first, a shelf's first item sets its height. The stable sort keeps manifest
  // order among equal heights.
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.pm->height > b.pm->height; });
  // Positions are matched to items by index, so the items must not be reordered after this.
  std::vector<std::pair<int, int>> at;
  int x = gap, y = gap, shelf = 0;
  for (const auto& it : items) {
    // With two items 800 wide, the second starts at 824 and ends, with its gap, at 1636, so it
    // fits in 1640; a third starts a new shelf.
    if (x + it.pm->width + gap > sheet_w) {
      x = gap;
      y += shelf + gap;
      shelf = 0;
    }
    at.emplace_back(x, y);
    x += it.pm->width + gap;
    shelf = std::max(shelf, it.pm->height);
  }
  // The last shelf's height hasn't been added to y yet, so it is added here.
  auto sheet = plat::CreatePixmap(sheet_w, y + shelf + gap);
  const auto& paper = pics.at("fondopapel-4.png");
  // The paper goes down before the items, or it would cover them.
  for (int py = 0; py < sheet->height; py += paper->height)
    for (int px = 0; px < sheet->width; px += paper->width) Blit(sheet, paper, px, py);
  for (std::size_t i = 0; i < items.size(); ++i) Blit(sheet, items[i].pm, at[i].first, at[i].second, items[i].blend);

  std::filesystem::create_directories(QVX_SCREENSHOT_DIR);
  EXPECT_TRUE(plat::SavePixmapPNG(sheet, QVX_SCREENSHOT_DIR "/pictures.png"));
}
