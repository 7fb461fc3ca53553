#include "framework/text/bmfont.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "bmfont_fixture.hpp"
#include "platform/graphics.hpp"
#include "support/headless.hpp"

namespace {

using fontfixture::Options;

std::shared_ptr<TBMFont> Load(const Options& o) {
  const std::string dir = fontfixture::Write(o);
  return TBMFont::Create(dir, "fixture.fnt");
}

// Records the pen position at each callback character.
class Probe : public TBMFont {
 public:
  struct Call {
    int code;
    float x, y;
  };
  std::vector<Call> calls;
  void OnCallBack(int code, float x, float y) override { calls.push_back({code, x, y}); }
};

std::shared_ptr<Probe> LoadProbe(const Options& o = {}) {
  auto font = std::make_shared<Probe>();
  font->Init(fontfixture::Write(o), "fixture.fnt");
  font->CallBackChars = "|";
  font->SkipChars = "|";
  return font;
}

class BMFontTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { plat::SetScale(1, 1); }
  void TearDown() override { plat::SetScale(1, 1); }
};

TEST_P(BMFontTest, MeasuresAsTheReaderReadsTheFile) {
  Options o;
  o.version = GetParam();
  auto f = Load(o);
  ASSERT_EQ(f->BMFVersion, GetParam());
  EXPECT_EQ(f->FontSize, 20);
  EXPECT_EQ(f->SpacingHoriz, 2);  // info byte 9
  EXPECT_EQ(f->SpacingVert, 3);   // info byte 10
  EXPECT_EQ(f->Bold, 1);          // flag bits as the reader takes them
  EXPECT_EQ(f->Smooth, 0);
  EXPECT_EQ(f->Align, -1);
  EXPECT_EQ(f->Kerning, 1);  // the file holds a pair
  EXPECT_EQ(f->BMFImage.size(), 1u);
  ASSERT_TRUE(f->BMFImage[0]);
  EXPECT_EQ(f->ImageW[0], 64);

  EXPECT_FLOAT_EQ(f->TextWidth("", -1), 0);
  EXPECT_FLOAT_EQ(f->TextHeight(""), 23);
  // advance A + spacing + kerning A-B + advance B; nothing after the last glyph
  EXPECT_FLOAT_EQ(f->TextWidth("AB", -1), 10 + 2 - 3 + 14);
  EXPECT_FLOAT_EQ(f->TextWidth("BA", -1), 14 + 2 + 10);
  EXPECT_FLOAT_EQ(f->TextHeight("A\nB"), 46);
  EXPECT_FLOAT_EQ(f->TextWidth("A\nB", -1), 14);
  EXPECT_FLOAT_EQ(f->TextWidth("A\nB", 0), 12);  // A is not the last character of the text
  EXPECT_FLOAT_EQ(f->TextWidth("A\nB", 1), 14);  // the line feed resets the kerning partner
  EXPECT_FLOAT_EQ(f->TextWidth("Z", -1), 10);    // a missing code below 256 is the first glyph
  EXPECT_EQ(f->FindChar('A'), 0);
  EXPECT_EQ(f->FindChar('B'), 1);
  EXPECT_EQ(f->FindChar(300), 2);
  EXPECT_EQ(f->FindChar(301), -1);
  EXPECT_EQ(f->FindChar(0x10000 + 'B'), 1);  // codes are 16 bits

  f->SkipChars = "<>";
  EXPECT_FLOAT_EQ(f->TextWidth("A<B", -1), 10 + 2 - 3 + 14);  // a skipped character keeps the pair
  f->Kerning = 0;
  EXPECT_FLOAT_EQ(f->TextWidth("AB ", 0), 10 + 2 + 14 + 2 + 10);

  plat::SetScale(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(f->TextHeight("A\nB"), 23);
  EXPECT_FLOAT_EQ(f->TextWidth("BA", -1), 13);
}

INSTANTIATE_TEST_SUITE_P(Versions, BMFontTest, ::testing::Values(2, 3));

TEST(BMFont, StoredValuesWrapAsTheReaderReadsThem) {
  Options o;
  o.font_size = -24;
  o.kerning = 200;
  auto f = Load(o);
  EXPECT_EQ(f->FontSize, 65512);
  EXPECT_FLOAT_EQ(f->TextHeight(""), 65512 + 3);
  EXPECT_FLOAT_EQ(f->TextWidth("ABBB", -1), 10 + 2 - 56 + 3 * 14 + 2 * 2);  // 200 kept in 8 bits
  o.font_size = 20;
  o.kerning = -3;
  EXPECT_FLOAT_EQ(Load(o)->TextWidth("AB", -1), 10 + 2 - 3 + 14);
}

TEST(BMFont, WidthCacheIsKeyedByTextScaleAndLineOnly) {
  auto f = Load({});
  EXPECT_FLOAT_EQ(f->TextWidth("AB", -1), 23);
  f->HSpacing = 5;
  EXPECT_FLOAT_EQ(f->TextWidth("AB", -1), 23);      // spacing is not part of the key
  EXPECT_FLOAT_EQ(f->TextWidth("AB", 0), 28);       // another line re-measures
  plat::SetScale(2, 2);
  EXPECT_FLOAT_EQ(f->TextWidth("AB", 0), 56);       // so does another scale
  plat::SetScale(1, 1);
}

TEST(BMFont, PenPositionsFollowAlignmentScaleAndSpacing) {
  struct Case {
    int align;
    float scale;
    std::string text;
    std::vector<std::pair<float, float>> expected;  // callback positions
  };
  const std::vector<Case> cases = {
      {-1, 1, "A|B|", {{112, 50}, {125, 50}}},  // the pen moves on after the last glyph too
      {-1, 2, "A|", {{124, 50}}},
      {-1, 1, "Z|", {{112, 50}}},  // a missing code draws and advances as the first glyph
      {0, 1, "|AB", {{400 - 23 / 2.0f, 50}}},
      {1, 1, "|AB", {{400 - 23, 50}}},
      {0, 1, "|A\n|B", {{400 - 6, 50}, {400 - 7, 73}}},  // each line centred by its own width
      {0, 2, "|A\n|B", {{400 - 12, 50}, {400 - 14, 96}}},
  };
  for (const Case& c : cases) {
    auto f = LoadProbe();
    f->Align = c.align;
    plat::SetScale(c.scale, c.scale);
    f->DrawText(c.text, c.align == -1 ? 100 : 400, 50);
    ASSERT_EQ(f->calls.size(), c.expected.size()) << c.text;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_FLOAT_EQ(f->calls[i].x, c.expected[i].first) << c.text << " #" << i << " align " << c.align;
      EXPECT_FLOAT_EQ(f->calls[i].y, c.expected[i].second) << c.text << " #" << i;
    }
  }
  plat::SetScale(1, 1);
}

class BMFontPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::OpenScreen();
    plat::Cls();
  }
  static std::uint32_t Rgb(int x, int y) { return plat::ReadPixel(plat::ReadPixels(x, y, 1, 1), 0, 0) & 0xFFFFFF; }
};

TEST_F(BMFontPixels, GlyphsAreCutFromTheirPageAndTinted) {
  auto f = Load({});
  plat::SetColor(255, 0, 0);
  f->DrawText("AB", 100, 100);
  EXPECT_EQ(Rgb(100 + 1 + 4, 100 + 2 + 6), 0xFF0000u);             // inside A
  EXPECT_EQ(Rgb(100 + 12 - 3 + 2 + 5, 100 + 2 + 6), 0xFF0000u);    // inside B, kerned
  EXPECT_EQ(Rgb(100 + 12 - 3 + 2 + 5, 100 + 2 + 14), 0u);          // below B
  EXPECT_EQ(Rgb(140, 108), 0u);
  plat::SetColor(255, 255, 255);
}

TEST_F(BMFontPixels, GlyphWithoutAPageIsSkipped) {
  Options o;
  o.glyph_b_page = 7;
  auto f = Load(o);
  plat::SetColor(0, 255, 0);
  f->DrawText("AB", 100, 100);
  EXPECT_EQ(Rgb(105, 108), 0x00FF00u);
  EXPECT_EQ(Rgb(116, 108), 0u);
  plat::SetColor(255, 255, 255);
}

// Damaged or foreign files give a font that measures and draws nothing, and never crash.
TEST_F(BMFontPixels, DamagedFilesLoadSafely) {
  std::vector<std::shared_ptr<TBMFont>> fonts;
  {
    Options o;
    o.write_page = false;  // page image missing
    fonts.push_back(Load(o));
  }
  {
    Options o;
    o.chars_size_override = 0x7FFFFFF0;  // a count far past the end of the file
    fonts.push_back(Load(o));
  }
  {
    Options o;
    o.version = 4;
    fonts.push_back(Load(o));
    EXPECT_EQ(fonts.back()->FindChar('A'), -1);
  }
  const std::string dir = fontfixture::Write({});
  std::vector<std::uint8_t> bytes = fontfixture::Build({});
  bytes.resize(bytes.size() / 2);  // cut inside the chars block
  std::ofstream(dir + "cut.fnt", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  fonts.push_back(TBMFont::Create(dir, "cut.fnt"));
  std::ofstream(dir + "text.fnt") << "info face=\"x\" size=20\n";
  fonts.push_back(TBMFont::Create(dir, "text.fnt"));
  EXPECT_EQ(fonts.back()->BMFVersion, 0);
  fonts.push_back(TBMFont::Create(dir, "missing.fnt"));

  for (const auto& f : fonts) {
    f->TextWidth("AB\nBA", -1);
    f->TextHeight("AB");
    f->DrawText("AB\nBA Z", 10, 10);
  }
  EXPECT_FLOAT_EQ(fonts.back()->TextWidth("AB", -1), 0);
  EXPECT_LE(fonts[1]->Id.size(), bytes.size());
}

}  // namespace

namespace {

TEST(BMFontEffects, CustomTextureMultipliesTheGlyphs) {
  auto f = Load({});
  const plat::Pixmap tex = plat::CreatePixmap(4, 4);
  plat::ClearPixels(tex, 0xFFC06000);  // 192, 96, 0
  f->ApplyTexture(plat::LoadImage(tex, 3));
  ASSERT_EQ(f->Image.size(), 1u);
  EXPECT_EQ(f->Image[0], f->CustomImage[0]);
  EXPECT_NE(f->CustomImage[0], f->BMFImage[0]);
  const plat::Pixmap& custom = f->CustomImage[0]->pixmap;
  EXPECT_EQ(plat::ReadPixel(custom, fontfixture::kAx + 2, fontfixture::kAy + 2), 0xFFFF7F00u);
  EXPECT_EQ(plat::ReadPixel(custom, 60, 60), 0u);  // no glyph there
  EXPECT_EQ(plat::ReadPixel(f->BMFImage[0]->pixmap, fontfixture::kAx + 2, fontfixture::kAy + 2), 0xFFFFFFFFu);
  f->ApplyTexture(nullptr);
  EXPECT_EQ(f->Image[0], f->BMFImage[0]);
}

TEST(BMFontEffects, ShadowIsABlurredInvertedCopyOfThePages) {
  auto f = Load({});
  f->CreateShadow(3, 0);
  EXPECT_EQ(f->Shadow, 0);
  EXPECT_EQ(f->ShadowImage[0], f->Image[0]);
  f->CreateShadow(3, 200);
  EXPECT_EQ(f->Shadow, 1);
  const plat::Pixmap& shadow = f->ShadowImage[0]->pixmap;
  const std::uint32_t far = plat::ReadPixel(shadow, 60, 60);
  const std::uint32_t inside = plat::ReadPixel(shadow, fontfixture::kAx + 4, fontfixture::kAy + 6);
  const std::uint32_t edge = plat::ReadPixel(shadow, fontfixture::kAx + fontfixture::kAw, fontfixture::kAy + 6);
  EXPECT_EQ(far, 0xFFFFFFFFu);  // nothing to shade
  EXPECT_EQ(inside >> 24, 0xFFu);
  EXPECT_LT(inside & 0xFF, 255u - 100);  // shaded
  EXPECT_GT(edge & 0xFF, inside & 0xFF);  // softer at the blurred edge
  EXPECT_LT(edge & 0xFF, 255u);
  testenv::OpenScreen();
  plat::SetColor(255, 255, 255);
  f->DrawText("AB", 10, 10);  // the shade pass, then the glyphs
  EXPECT_EQ(f->DrawingShadow, 0);
  EXPECT_EQ(plat::GetBlend(), plat::ALPHABLEND);
}

}  // namespace
