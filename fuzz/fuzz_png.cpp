// The PNG loader over any bytes embedded in the place of a picture. Mutations keep the chunk
// checksums right, so that the fuzzer reaches the header fields and the pixel data instead of being
// turned away at the first checksum.
#include <algorithm>
#include <cstdlib>

#include "fuzz/png_bytes.hpp"
#include "platform/image.hpp"
#include "platform/stream.hpp"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t max_size,
                                               unsigned int seed) {
  size = LLVMFuzzerMutate(data, size, max_size);
  // Now and then leave the checksums as they fell, so that the check itself is fuzzed too.
  if (seed % 8 != 0) pngbytes::FixChunkCrcs(data, size);
  return size;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plat::IncbinAdd("fuzz.png", data, size);
  const plat::Pixmap pm = plat::LoadPixmapPNG("incbin::fuzz.png");
  if (pm) {
    if (pm->width <= 0 || pm->height <= 0 ||
        pm->pixels.size() != static_cast<std::size_t>(pm->width) * static_cast<std::size_t>(pm->height))
      std::abort();
    // What the game does next with a picture: an image with the mask applied, one animation cell.
    plat::LoadImage(pm);
    plat::LoadAnimImage(pm, std::max(1, pm->width / 2), pm->height, 0, 1);
  }
  return 0;
}
