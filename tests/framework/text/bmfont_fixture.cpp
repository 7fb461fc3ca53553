/*
 * Builds a small binary BMFont file in memory and, through Write, puts it on disk with a matching
 * PNG page. Build appends a header and five typed blocks, each collected in its own Out first
 * because its size precedes its body. The version decides field widths, and Options can bend
 * single values to imitate a damaged font.
 */
#include "bmfont_fixture.hpp"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/image.hpp"

namespace fontfixture {
namespace {

// Numbers go out low byte first, whatever the host's byte order; negatives keep their low bits, so
// a 16-bit -3 becomes FD FF.
struct Out {
  std::vector<std::uint8_t> b;
  void U8(int v) { b.push_back(static_cast<std::uint8_t>(v & 0xFF)); }
  void U16(int v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(int v) {
    U16(v & 0xFFFF);
    U16((v >> 16) & 0xFFFF);
  }
};

// Version 2 sizes count the size field itself: the common block has 11 body bytes in version 2 and
// 15 in version 3, yet both store 15. An override of 0 or more changes only the field; the whole
// body is still written.
void Block(Out& file, int version, int type, const Out& body, int size_override = -1) {
  file.U8(type);
  int size = static_cast<int>(body.b.size()) + (version == 2 ? 4 : 0);
  file.U32(size_override >= 0 ? size_override : size);
  file.b.insert(file.b.end(), body.b.begin(), body.b.end());
}

}  // namespace

std::vector<std::uint8_t> Build(const Options& o) {
  const bool v3 = o.version == 3;
  Out f;
  f.U8('B');
  f.U8('M');
  f.U8('F');
  f.U8(o.version);

  Out info;
  info.U16(o.font_size);
  info.U8(o.flags);
  info.U8(0);
  info.U16(100);
  info.U8(1);
  info.U8(0);  // padding up
  info.U8(0);  // padding right
  info.U8(o.spacing_h);
  info.U8(o.spacing_v);
  info.U8(0);
  for (char c : std::string("Fixture")) info.U8(c);
  info.U8(0);
  Block(f, o.version, 1, info);

  Out common;
  common.U16(24);
  common.U16(18);
  common.U16(64);
  common.U16(64);
  common.U16(1);
  common.U8(0);
  if (v3) {
    common.U8(0);
    common.U8(4);
    common.U8(4);
    common.U8(4);
  }
  Block(f, o.version, 2, common);

  Out pages;
  for (char c : o.page_name) pages.U8(c);
  pages.U8(0);
  Block(f, o.version, 3, pages);

  Out chars;
  auto glyph = [&](int id, int x, int y, int w, int h, int xo, int yo, int adv, int page) {
    if (v3) chars.U32(id);
    else chars.U16(id);
    chars.U16(x);
    chars.U16(y);
    chars.U16(w);
    chars.U16(h);
    chars.U16(xo);
    chars.U16(yo);
    chars.U16(adv);
    chars.U8(page);
    chars.U8(15);
  };
  glyph('A', kAx, kAy, kAw, kAh, kAxOff, kAyOff, kAdvanceA, 0);
  glyph('B', kBx, kBy, kBw, kBh, kBxOff, kByOff, kAdvanceB, o.glyph_b_page);
  // Code 300 does not fit in one byte. Write paints nothing for it, so its rectangle on the page
  // stays background.
  glyph(300, 32, 0, 4, 4, 0, 0, 6, 0);
  Block(f, o.version, 4, chars, o.chars_size_override);

  Out kerning;
  if (v3) {
    kerning.U32('A');
    kerning.U32('B');
  } else {
    kerning.U16('A');
    kerning.U16('B');
  }
  kerning.U16(o.kerning);
  Block(f, o.version, 5, kerning);
  f.U8(0);
  return f.b;
}

std::string Write(const Options& o, const std::string& file) {
  static int serial = 0;
  // The process id keeps parallel runs apart, the counter separate calls within one run.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("qvx-font-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
  std::filesystem::create_directories(dir);
  const std::vector<std::uint8_t> bytes = Build(o);
  // The temporary stream closes at the end of this statement, so the font is flushed before Write
  // returns.
  std::ofstream(dir / file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
  if (o.write_page) {
    const plat::Pixmap page = plat::CreatePixmap(64, 64);
    // Background and glyph pixels differ only in the top byte.
    plat::ClearPixels(page, 0x00FFFFFF);
    for (int y = 0; y < kAh; ++y)
      for (int x = 0; x < kAw; ++x) plat::WritePixel(page, kAx + x, kAy + y, 0xFFFFFFFF);
    for (int y = 0; y < kBh; ++y)
      for (int x = 0; x < kBw; ++x) plat::WritePixel(page, kBx + x, kBy + y, 0xFFFFFFFF);
    plat::SavePixmapPNG(page, (dir / o.page_name).string());
  }
  return dir.string() + "/";
}

}  // namespace fontfixture
