// The bitmap font reader over any bytes embedded in the place of a font file, then the measures and
// the drawing walk that use what it read. Page names point at small embedded pages.
#include <vector>

#include "framework/text/bmfont.hpp"
#include "fuzz/fuzz_support.hpp"
#include "platform/graphics.hpp"
#include "platform/image.hpp"
#include "platform/stream.hpp"

namespace {

// One 64 x 64 page with some ink, as PNG bytes, under the names the game's fonts and the seeds use.
void RegisterPages() {
  static std::vector<std::uint8_t> page;
  const plat::Pixmap pm = plat::CreatePixmap(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) plat::WritePixel(pm, x, y, ((x / 8 + y / 8) % 2) ? 0xFFFFFFFFu : 0x80FF0000u);
  const std::string path = fuzz::Scratch() + "page.png";
  plat::SavePixmapPNG(pm, path);
  page = fuzz::ReadFile(path);
  for (const char* name : {"ch1_0.png", "tex_0.png", "page_0.png", "p.png"})
    plat::IncbinAdd(name, page.data(), page.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  RegisterPages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plat::IncbinAdd("fuzz.fnt", data, size);
  TBMFont font;
  font.Init("incbin::", "fuzz.fnt");
  plat::SetScale(1, 1);
  const std::string text = "AB ab\n\xf1\xe1\xbf\xa1 0123\n\n~";
  font.TextWidth(text);
  font.TextWidth(text, 1);
  font.TextHeight(text);
  for (const int align : {-1, 0, 1}) {
    font.Align = align;
    font.DrawText(text, 10, 20);
  }
  font.FindChar(0x20AC);
  return 0;
}
