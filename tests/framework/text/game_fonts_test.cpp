#include <gtest/gtest.h>

#include "framework/text/text_style.hpp"
#include "platform/graphics.hpp"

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
