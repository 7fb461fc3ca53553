#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A tiny bitmap font written byte by byte: glyphs 'A' and 'B' (and one code past 255), one kerning
// pair A-B, a 64 x 64 page with each glyph a solid white rectangle.
namespace fontfixture {

struct Options {
  int version = 3;
  int font_size = 20;  // stored as 16 bits; negative values wrap
  int spacing_h = 2;   // info byte 9
  int spacing_v = 3;   // info byte 10
  int flags = 0x80;
  int kerning = -3;    // stored as 16 bits
  int glyph_b_page = 0;
  int chars_size_override = -1;  // a damaged size field for the chars block
  std::string page_name = "fixture_0.png";
  bool write_page = true;
};

// Glyph metrics of the fixture.
constexpr int kAdvanceA = 10, kAdvanceB = 14;
constexpr int kAx = 0, kAy = 0, kAw = 8, kAh = 12, kAxOff = 1, kAyOff = 2;
constexpr int kBx = 16, kBy = 0, kBw = 10, kBh = 12, kBxOff = 2, kByOff = 2;

std::vector<std::uint8_t> Build(const Options& o);
// Writes the font and its page into a fresh folder; returns the folder (with a trailing "/").
std::string Write(const Options& o, const std::string& file = "fixture.fnt");

}  // namespace fontfixture
