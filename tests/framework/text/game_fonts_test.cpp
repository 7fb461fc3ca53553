#include <gtest/gtest.h>

#include <algorithm>

#include "framework/text/text_style.hpp"
#include "platform/graphics.hpp"
#include "platform/image.hpp"
#include "support/headless.hpp"

namespace {

// The two fonts built beside the program.
class GameFonts : public ::testing::TestWithParam<const char*> {
 protected:
  void TearDown() override { plat::SetScale(1, 1); }
};

TEST_P(GameFonts, HoldEveryLatin1CharacterOnOnePage) {
  T_TbmFont font;
  font.initMe(GetParam());
  ASSERT_EQ(font.BMFVersion, 3);
  ASSERT_EQ(font.BMFImage.size(), 1u);
  ASSERT_TRUE(font.BMFImage[0]);
  EXPECT_EQ(font.Id.at(0), ' ');  // a character the font lacks draws as this one
  EXPECT_GT(font.FontSize, 10);
  for (int c = 32; c < 256; ++c) {
    if (c >= 127 && c < 160) continue;
    const int g = font.FindChar(c);
    ASSERT_GE(g, 0) << c;
    EXPECT_EQ(font.Id[g], c) << c;
    if (c != ' ' && c != 160) {
      EXPECT_GT(font.Width[g], 0) << c;
    }
  }
}

TEST_P(GameFonts, MeasuresScaleWithTheGlobalScale) {
  T_TbmFont font;
  font.initMe(GetParam());
  const std::string text = "Score 1234 \xA1" "Espa\xF1ol!";
  plat::SetScale(1, 1);
  const float w = font.TextWidth(text, -1), h = font.TextHeight(text);
  EXPECT_GT(w, 100);
  EXPECT_FLOAT_EQ(h, static_cast<float>(font.FontSize + font.SpacingVert));
  plat::SetScale(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(font.TextWidth(text, -1), w / 2);
  EXPECT_FLOAT_EQ(font.TextHeight(text), h / 2);
}

// Every glyph is a white core in a dark rim, and a tint leaves the rim dark: a text of any colour shows
// its colour on a black ground and a dark edge on a white one.
TEST_P(GameFonts, TintedTextReadsOnDarkAndOnLightGround) {
  testenv::OpenScreen();
  T_TbmFont font;
  font.initMe(GetParam());
  for (const int ground : {0, 255}) {
    plat::SetClsColor(ground, ground, ground);
    plat::Cls();
    plat::SetScale(1, 1);
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetAlpha(1);
    plat::SetColor(108, 115, 255);  // a pale tint: without a rim it would vanish on white
    font.DrawText("Hg 10", 100, 100);
    const plat::Pixmap shown = plat::ReadPixels(90, 90, 200, 60);
    int darkest = 255, brightest = 0;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 200; ++x) {
        const std::uint32_t p = plat::ReadPixel(shown, x, y);
        const int strongest = std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF});
        darkest = std::min(darkest, strongest);
        brightest = std::max(brightest, strongest);
      }
    }
    if (ground == 0) {
      EXPECT_GE(brightest, 250) << "the core takes the tint";
    } else {
      EXPECT_LE(darkest, 40) << "the rim stays dark";
    }
  }
  plat::SetColor(255, 255, 255);
}

INSTANTIATE_TEST_SUITE_P(Files, GameFonts, ::testing::Values("ch1.fnt", "tex.fnt"));

// A window line of 400 units holds about 45 characters of window text.
TEST(GameFonts, WindowLineHoldsAboutFortyFiveCharacters) {
  T_TbmFont font;
  font.initMe("ch1.fnt");
  plat::SetScale(0.85f, 0.85f);
  const std::string line = "This is the test of the window content, for t";  // 46 characters
  const float w = font.TextWidth(line, -1);
  EXPECT_LE(w, 400);
  EXPECT_GE(w, 330);
  plat::SetScale(1, 1);
}

}  // namespace
