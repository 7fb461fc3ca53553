// Font files that repeat themselves. Only the first page block counts: a 65-byte packed font
// declaring 65,535 pages and then eight empty page blocks grew its page list four times per block,
// past 500 MB before the fourth. A picture named by many pages is loaded once: a 16 KB font naming
// one 800 x 600 picture of the game 2,000 times took 3.7 GB.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/text/bmfont.hpp"
#include "platform/image.hpp"
#include "platform/stream.hpp"

namespace {

// A version 3 font: the common block, then the page blocks with the given names (NUL-ended).
std::vector<std::uint8_t> FontWithPageBlocks(int pages, bool packed, const std::vector<std::string>& page_blocks) {
  std::vector<std::uint8_t> b = {'B', 'M', 'F', 3};
  auto u8 = [&](int v) { b.push_back(static_cast<std::uint8_t>(v)); };
  auto u16 = [&](int v) { u8(v), u8(v >> 8); };
  auto u32 = [&](int v) { u16(v), u16(v >> 16); };
  u8(2), u32(15);  // line height, base, scale w and h, pages, bits, four channels
  u16(24), u16(18), u16(64), u16(64), u16(pages), u8(packed ? 1 : 0), u8(0), u8(4), u8(4), u8(4);
  for (const std::string& names : page_blocks) {
    u8(3), u32(static_cast<int>(names.size()));
    b.insert(b.end(), names.begin(), names.end());
  }
  u8(0);
  return b;
}

TEST(BMFontRepeats, OnlyTheFirstPageBlockSizesThePages) {
  struct Case {
    int pages;
    bool packed;
    int page_blocks;
    std::size_t images;
  };
  const Case cases[] = {
      {65535, true, 8, 4u * 65535u},  // the file that found it
      {3, false, 5, 3u},
      {2, true, 1, 8u},
  };
  for (const Case& c : cases) {
    const auto file = FontWithPageBlocks(c.pages, c.packed, std::vector<std::string>(c.page_blocks));
    plat::IncbinAdd("repeats_test.fnt", file.data(), file.size());
    const auto font = TBMFont::Create("incbin::", "repeats_test.fnt");
    EXPECT_EQ(font->BMFImage.size(), c.images) << c.pages << " pages, " << c.page_blocks << " blocks";
    EXPECT_EQ(static_cast<std::size_t>(font->Pages), c.images);
    EXPECT_EQ(font->Image.size(), c.images);
  }
}

class BMFontPageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/qvx_bmfont_repeats_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = std::string(tmpl) + "/";
    const plat::Pixmap page = plat::CreatePixmap(16, 8);
    plat::ClearPixels(page, 0xFF336699u);
    ASSERT_TRUE(plat::SavePixmapPNG(page, dir_ + "a.png"));
    ASSERT_TRUE(plat::SavePixmapPNG(page, dir_ + "b.png"));
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::shared_ptr<TBMFont> Load(int pages, bool packed, const std::string& names) {
    const auto file = FontWithPageBlocks(pages, packed, {names});
    std::ofstream(dir_ + "f.fnt", std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                          static_cast<std::streamsize>(file.size()));
    return TBMFont::Create(dir_, "f.fnt");
  }

  std::string dir_;
};

TEST_F(BMFontPageFiles, APictureNamedByManyPagesIsLoadedOnce) {
  std::string names;
  for (int i = 0; i < 2000; ++i) names += i == 1000 ? "b.png " : "a.png ";
  const auto font = Load(2000, false, names);
  ASSERT_EQ(font->BMFImage.size(), 2000u);
  ASSERT_TRUE(font->BMFImage[0]);
  EXPECT_EQ(font->BMFImage[1999], font->BMFImage[0]);
  EXPECT_NE(font->BMFImage[1000], font->BMFImage[0]);  // another file, another picture
  EXPECT_EQ(plat::ImageWidth(font->BMFImage[1000]), 16);
  EXPECT_EQ(font->ImageW[1999], 16);
  EXPECT_EQ(font->ImageH[1999], 8);

  // Packed: each file is split into its four channels once, in the same order for every page.
  const auto packed = Load(3, true, "a.png b.png a.png");
  ASSERT_EQ(packed->BMFImage.size(), 12u);
  for (int c = 0; c < 4; ++c) {
    ASSERT_TRUE(packed->BMFImage[c]);
    EXPECT_EQ(packed->BMFImage[8 + c], packed->BMFImage[c]);
    EXPECT_NE(packed->BMFImage[4 + c], packed->BMFImage[c]);
  }
  EXPECT_NE(packed->BMFImage[1], packed->BMFImage[0]);
  EXPECT_EQ(plat::ReadPixel(packed->BMFImage[3]->pixmap, 0, 0), 0xFFFFFFFFu);  // alpha channel
}

}  // namespace
