#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// PNG files put together byte by byte (stored deflate blocks, no compression), so that the seeds
// cover every colour type and depth, and the fuzzer's mutations keep their chunk checksums right.
namespace pngbytes {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);
// Rewrites the checksum of every whole chunk after the signature; stops at the first chunk that
// runs past the end.
void FixChunkCrcs(std::uint8_t* data, std::size_t size);

struct Picture {
  int width = 4, height = 3;
  int bit_depth = 8;
  int colour_type = 6;  // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
  bool interlaced = false;
  bool transparency = false;  // a tRNS chunk
};
// A whole file with a pattern in its pixels.
std::vector<std::uint8_t> Make(const Picture& p);

}  // namespace pngbytes
