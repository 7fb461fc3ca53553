// Renders a TrueType/OpenType face into a binary bitmap font (layout version 3) with one PNG page:
// white glyphs whose alpha is the coverage, so that the text styles can tint them, ringed by a
// near-black outline that tinting leaves dark, so that any colour of text reads on any background.
//
//   fontgen <face file> <pixel size> <out.fnt> <page file name> <horizontal spacing> <vertical spacing>
//           <outline width in pixels>
//
// The outline grows each glyph's picture, never its advance: text measures the same with or without it.
// The page is written beside the .fnt file. Every Latin-1 character from the space on is included;
// the space comes first, because a character the font lacks is drawn as the first glyph.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image.hpp"
#include "platform/strings.hpp"

namespace {

struct Glyph {
  std::uint32_t id = 0;
  int x = 0, y = 0, w = 0, h = 0;
  int xoffset = 0, yoffset = 0, xadvance = 0;
  std::vector<std::uint8_t> coverage;  // w x h before the outline
  std::vector<std::uint32_t> pixels;   // w x h, ARGB, once outlined
};

constexpr std::uint32_t kInk = 0x141414;  // the game's ink, near-black: pure black is the mask colour

class Bytes {
 public:
  void U8(int v) { data.push_back(static_cast<std::uint8_t>(v & 0xFF)); }
  void U16(int v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(std::uint32_t v) {
    U16(static_cast<int>(v & 0xFFFF));
    U16(static_cast<int>(v >> 16));
  }
  void Block(int type, const Bytes& body) {
    U8(type);
    U32(static_cast<std::uint32_t>(body.data.size()));
    data.insert(data.end(), body.data.begin(), body.data.end());
  }
  std::vector<std::uint8_t> data;
};

int Fail(const std::string& what) {
  std::fprintf(stderr, "fontgen: %s\n", what.c_str());
  return 1;
}

int RoundPx(long v26_6) { return static_cast<int>(std::lround(v26_6 / 64.0)); }

// How much outline covers (x, y) of the grown picture, 0 to 1: the ink's coverage reaches `width` pixels
// past the edge of every inked pixel, with a one-pixel soft rim.
float OutlineCover(const Glyph& g, int pad, float width, int x, int y) {
  float best = 0.0f;
  for (int dy = -pad; dy <= pad; ++dy) {
    for (int dx = -pad; dx <= pad; ++dx) {
      const int sx = x - pad + dx, sy = y - pad + dy;
      if (sx < 0 || sy < 0 || sx >= g.w || sy >= g.h) continue;
      const float c = g.coverage[static_cast<std::size_t>(sy) * g.w + sx] / 255.0f;
      const float distance = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
      best = std::max(best, c * std::clamp(width + 1.0f - distance, 0.0f, 1.0f));
    }
  }
  return best;
}

// White fill over the ink outline, straight alpha. A fully clear pixel keeps the ink's colour, so that
// filtered sampling at the rim blends towards ink, never towards a pale halo.
std::uint32_t Compose(float fill, float outline) {
  const float a = fill + outline * (1.0f - fill);
  if (a <= 0.0f) return kInk;
  const float ink = static_cast<float>(kInk & 0xFF);
  const float v = (255.0f * fill + ink * outline * (1.0f - fill)) / a;
  const auto c = static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
  const auto alpha = static_cast<std::uint32_t>(std::lround(a * 255.0f));
  return (alpha << 24) | (c << 16) | (c << 8) | c;
}

// Grows the glyph's picture by the outline on every side and keeps its pen position: the offsets move
// by the same amount, the advance stays.
void AddOutline(Glyph& g, float width) {
  const int pad = width > 0.0f && g.w > 0 && g.h > 0 ? static_cast<int>(std::ceil(width)) + 1 : 0;
  const int w = g.w + 2 * pad, h = g.h + 2 * pad;
  g.pixels.resize(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int sx = x - pad, sy = y - pad;
      const bool inside = sx >= 0 && sy >= 0 && sx < g.w && sy < g.h;
      const float fill = inside ? g.coverage[static_cast<std::size_t>(sy) * g.w + sx] / 255.0f : 0.0f;
      const float outline = pad > 0 ? OutlineCover(g, pad, width, x, y) : 0.0f;
      g.pixels[static_cast<std::size_t>(y) * w + x] = Compose(fill, outline);
    }
  }
  g.w = w;
  g.h = h;
  g.xoffset -= pad;
  g.yoffset -= pad;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr, "usage: fontgen <face> <pixel size> <out.fnt> <page.png> <hspacing> <vspacing> <outline>\n");
    return 2;
  }
  const std::string face_path = argv[1], out_path = argv[3], page_name = argv[4];
  const int size = std::atoi(argv[2]);
  const int spacing_h = std::atoi(argv[5]), spacing_v = std::atoi(argv[6]);
  const float outline = static_cast<float>(std::atof(argv[7]));
  if (size <= 0 || size > 200) return Fail("bad pixel size");
  if (!(outline >= 0.0f && outline <= 8.0f)) return Fail("bad outline width");

  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&lib)) return Fail("cannot start FreeType");
  if (FT_New_Face(lib, face_path.c_str(), 0, &face)) return Fail("cannot open " + face_path);
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size))) return Fail("cannot set the size");

  const int ascender = RoundPx(face->size->metrics.ascender);
  const int line_height = RoundPx(face->size->metrics.height);

  std::vector<std::uint32_t> codes;
  for (std::uint32_t c = 32; c < 127; ++c) codes.push_back(c);
  for (std::uint32_t c = 160; c < 256; ++c) codes.push_back(c);

  std::vector<Glyph> glyphs;
  for (std::uint32_t code : codes) {
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) {
      return Fail("no glyph for character " + std::to_string(code));
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    Glyph g;
    g.id = code;
    g.w = static_cast<int>(bm.width);
    g.h = static_cast<int>(bm.rows);
    g.xoffset = slot->bitmap_left;
    g.yoffset = ascender - slot->bitmap_top;
    g.xadvance = RoundPx(slot->advance.x);
    g.coverage.resize(static_cast<std::size_t>(g.w) * g.h);
    for (int row = 0; row < g.h; ++row) {
      for (int col = 0; col < g.w; ++col) {
        std::uint8_t v = 0;
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
          v = bm.buffer[row * bm.pitch + col];
        } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
          v = (bm.buffer[row * bm.pitch + col / 8] & (0x80 >> (col % 8))) ? 255 : 0;
        }
        g.coverage[static_cast<std::size_t>(row) * g.w + col] = v;
      }
    }
    AddOutline(g, outline);
    glyphs.push_back(std::move(g));
  }

  // Shelf packing with a transparent gutter, so that filtered sampling never bleeds between glyphs.
  const int gutter = 2, page_w = 512;
  int pen_x = gutter, pen_y = gutter, shelf = 0;
  for (Glyph& g : glyphs) {
    if (pen_x + g.w + gutter > page_w) {
      pen_x = gutter;
      pen_y += shelf + gutter;
      shelf = 0;
    }
    g.x = pen_x;
    g.y = pen_y;
    pen_x += g.w + gutter;
    shelf = std::max(shelf, g.h);
  }
  int page_h = 1;
  while (page_h < pen_y + shelf + gutter) page_h *= 2;

  const plat::Pixmap page = plat::CreatePixmap(page_w, page_h);
  plat::ClearPixels(page, kInk);
  for (const Glyph& g : glyphs) {
    for (int row = 0; row < g.h; ++row) {
      for (int col = 0; col < g.w; ++col) {
        plat::WritePixel(page, g.x + col, g.y + row, g.pixels[static_cast<std::size_t>(row) * g.w + col]);
      }
    }
  }
  const std::string dir = plat::ExtractDir(out_path);
  const std::string page_path = dir.empty() ? page_name : dir + "/" + page_name;
  if (!plat::SavePixmapPNG(page, page_path, 9)) return Fail("cannot write " + page_path);

  Bytes file;
  file.U8('B');
  file.U8('M');
  file.U8('F');
  file.U8(3);

  // The game's reader takes its spacing from bytes 9 and 10 of the info block (where the published
  // layout keeps paddingDown and paddingLeft); the published spacing bytes 11 and 12 hold the same.
  Bytes info;
  info.U16(size);
  info.U8(0x80);  // smooth
  info.U8(0);     // ANSI character set
  info.U16(100);  // stretchH
  info.U8(1);     // aa
  info.U8(0);     // padding up
  info.U8(0);     // padding right
  info.U8(spacing_h);
  info.U8(spacing_v);
  info.U8(spacing_h);
  info.U8(spacing_v);
  info.U8(static_cast<int>(std::lround(outline)));
  for (const char* c = face->family_name ? face->family_name : ""; *c; ++c) info.U8(*c);
  info.U8(0);
  file.Block(1, info);

  Bytes common;
  common.U16(line_height);
  common.U16(ascender);
  common.U16(page_w);
  common.U16(page_h);
  common.U16(1);  // one page
  common.U8(0);   // not packed
  common.U8(0);   // alpha channel holds the glyph
  common.U8(4);   // red, green, blue are one
  common.U8(4);
  common.U8(4);
  file.Block(2, common);

  Bytes pages;
  for (char c : page_name) pages.U8(c);
  pages.U8(0);
  file.Block(3, pages);

  Bytes chars;
  for (const Glyph& g : glyphs) {
    chars.U32(g.id);
    chars.U16(g.x);
    chars.U16(g.y);
    chars.U16(g.w);
    chars.U16(g.h);
    chars.U16(g.xoffset);
    chars.U16(g.yoffset);
    chars.U16(g.xadvance);
    chars.U8(0);   // page
    chars.U8(15);  // all channels
  }
  file.Block(4, chars);

  if (FT_HAS_KERNING(face)) {
    Bytes kerning;
    int pairs = 0;
    for (std::uint32_t a : codes) {
      for (std::uint32_t b : codes) {
        FT_Vector k;
        if (FT_Get_Kerning(face, FT_Get_Char_Index(face, a), FT_Get_Char_Index(face, b), FT_KERNING_DEFAULT, &k))
          continue;
        const int amount = RoundPx(k.x);
        if (amount == 0) continue;
        kerning.U32(a);
        kerning.U32(b);
        kerning.U16(std::clamp(amount, -128, 127));  // the reader keeps 8 bits
        ++pairs;
      }
    }
    if (pairs > 0) file.Block(5, kerning);
  }

  FT_Done_Face(face);
  FT_Done_FreeType(lib);

  std::ofstream out(out_path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data.data()), static_cast<std::streamsize>(file.data.size()));
  out.close();
  if (!out) return Fail("cannot write " + out_path);
  return 0;
}
