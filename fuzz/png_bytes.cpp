/*
 * Builds PNG files in memory and puts chunk checksums right in finished ones. Make writes the
 * signature and then each chunk through Chunk, which frames a body with its length and checksum.
 * The pixel data goes through Rows, which appends filtered scanlines to one buffer, and Zlib,
 * which wraps that buffer as the body of a single IDAT chunk. FixChunkCrcs works in place on a
 * buffer that already exists and shares Crc32 with Chunk.
 */
#include "fuzz/png_bytes.hpp"

#include <algorithm>
#include <array>

namespace pngbytes {

namespace {

void Be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body) {
  Be32(out, static_cast<std::uint32_t>(body.size()));
  // Taken after the length is written, because a PNG checksum covers the type and the body but not
  // the length.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  Be32(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored blocks.
std::vector<std::uint8_t> Zlib(const std::vector<std::uint8_t>& raw) {
  // The two bytes read as 0x7801 = 30721 = 31 * 991; zlib requires this header to be a multiple of
  // 31.
  std::vector<std::uint8_t> out = {0x78, 0x01};
  std::size_t at = 0;
  // The body runs once even for empty input, since the stream needs a final block. 70000 bytes
  // give blocks of 65535 and 4465.
  do {
    const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
    out.push_back(at + n == raw.size() ? 1 : 0);
    out.push_back(static_cast<std::uint8_t>(n));
    out.push_back(static_cast<std::uint8_t>(n >> 8));
    // A stored block repeats its length inverted: n = 5 is written as 05 00 FA FF.
    out.push_back(static_cast<std::uint8_t>(~n));
    out.push_back(static_cast<std::uint8_t>(~n >> 8));
    out.insert(out.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
    at += n;
  } while (at < raw.size());
  // Adler-32 of the uncompressed bytes. The sum b uses the a just updated: for bytes 1, 2 the
  // pairs are (2, 2) and (4, 6), giving 0x00060004.
  std::uint32_t a = 1, b = 0;
  for (const std::uint8_t c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
  Be32(out, (b << 16) | a);
  return out;
}

int Channels(int colour_type) {
  switch (colour_type) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
  }
}

// Filter byte 0 and a pattern, for each row of a (sub)image.
void Rows(std::vector<std::uint8_t>& raw, int w, int h, const Picture& p) {
  // Rows start on a byte boundary, so bits round up: 5 grey pixels of 1 bit give (5 + 7) / 8 = 1
  // byte.
  const std::size_t row_bytes = (static_cast<std::size_t>(w) * Channels(p.colour_type) * p.bit_depth + 7) / 8;
  for (int y = 0; y < h; ++y) {
    raw.push_back(static_cast<std::uint8_t>(y % 5));  // every filter type in turn
    for (std::size_t x = 0; x < row_bytes; ++x) raw.push_back(static_cast<std::uint8_t>(x * 37 + y * 11));
  }
}

}  // namespace

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // Starting from all ones makes leading zero bytes count; with the final inversion, empty input
  // gives 0.
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void FixChunkCrcs(std::uint8_t* data, std::size_t size) {
  std::size_t at = 8;
  while (at + 12 <= size) {
    const std::uint32_t length = (std::uint32_t{data[at]} << 24) | (std::uint32_t{data[at + 1]} << 16) |
                                 (std::uint32_t{data[at + 2]} << 8) | data[at + 3];
    // Subtracting from size, which the loop condition keeps from going below zero, avoids the
    // overflow that adding a huge length to at could cause. Chunks before this one stay rewritten.
    if (length > size - at - 12) return;
    const std::uint32_t crc = Crc32(data + at + 4, length + 4);
    std::uint8_t* out = data + at + 8 + length;
    for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>(crc >> (24 - 8 * k));
    at += 12 + length;
  }
}

std::vector<std::uint8_t> Make(const Picture& p) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  Be32(ihdr, static_cast<std::uint32_t>(p.width));
  Be32(ihdr, static_cast<std::uint32_t>(p.height));
  ihdr.insert(ihdr.end(), {static_cast<std::uint8_t>(p.bit_depth), static_cast<std::uint8_t>(p.colour_type), 0, 0,
                           static_cast<std::uint8_t>(p.interlaced ? 1 : 0)});
  Chunk(out, "IHDR", ihdr);
  if (p.colour_type == 3) {
    std::vector<std::uint8_t> palette;
    // One colour for each index the depth can hold: depth 2 gives 4 entries, 12 bytes.
    for (int i = 0; i < (1 << p.bit_depth); ++i)
      palette.insert(palette.end(), {static_cast<std::uint8_t>(i * 40), static_cast<std::uint8_t>(255 - i * 20),
                                     static_cast<std::uint8_t>(i * 7)});
    Chunk(out, "PLTE", palette);
  }
  if (p.transparency) {
    // Alpha for the first three palette entries; a decoder takes later ones as opaque.
    if (p.colour_type == 3) Chunk(out, "tRNS", {0, 128, 255});
    if (p.colour_type == 0) Chunk(out, "tRNS", {0, 1});
    if (p.colour_type == 2) Chunk(out, "tRNS", {0, 1, 0, 2, 0, 3});
  }
  std::vector<std::uint8_t> raw;
  if (!p.interlaced) {
    Rows(raw, p.width, p.height, p);
  } else {
    // The seven passes of Adam7: start and step of columns and rows.
    static constexpr int kPass[7][4] = {{0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4},
                                        {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}};
    for (const auto& pass : kPass) {
      // Rounds up the columns left after the pass's start: width 4 gives (4 - 0 + 7) / 8 = 1 in
      // the first pass and (4 - 4 + 7) / 8 = 0 in the second.
      const int w = (p.width - pass[0] + pass[1] - 1) / pass[1];
      const int h = (p.height - pass[2] + pass[3] - 1) / pass[3];
      // An empty pass adds nothing to the stream, not even filter bytes.
      if (w > 0 && h > 0) Rows(raw, w, h, p);
    }
  }
  Chunk(out, "IDAT", Zlib(raw));
  Chunk(out, "IEND", {});
  return out;
}

}  // namespace pngbytes
