/*
 * Checks that creating the welcome text box makes it the current one, builds the text style it
 * needs and adds the box to the object list.
 */
#include "framework/text/welcome_text.hpp"

#include <gtest/gtest.h>

#include "platform/graphics.hpp"
#include "support/headless.hpp"

namespace {

class WelcomeTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::ResetFramework();
    testenv::OpenScreen();
    // Dropped so that createme has to build the style itself; the test reads the new one
    // afterwards.
    Current_EstiloText.reset();
  }
  void TearDown() override {
    Current_WelcomeText.reset();
    Lista_Objetos.Clear();
    plat::SetScale(1, 1);
  }
};

TEST_F(WelcomeTextTest, IsAPlacedLeftAlignedBoxThatReplacesThePreviousOne) {
  const auto first = T_textbox_Welcomeplayer::createme(10, 20);
  const auto box = T_textbox_Welcomeplayer::createme(30, 40);
  EXPECT_EQ(Current_WelcomeText, box);
  EXPECT_NE(first, box);
  EXPECT_EQ(box->MyEstilo, std::shared_ptr<T_TbmFont>(Current_EstiloText));
  EXPECT_FLOAT_EQ(box->Escala, 0.9f);
  EXPECT_EQ(box->MyAlignment, -1);
  EXPECT_EQ(box->HasAppearance, 1);
  EXPECT_FLOAT_EQ(box->X, 30);
  EXPECT_FLOAT_EQ(box->y, 40);
  // Half of one scaled line: a font size of 20 with no spacing would give 0.9 * 20 / 2 = 9.
  EXPECT_FLOAT_EQ(box->YcoordOffset, 0.9f * (Current_EstiloText->FontSize + Current_EstiloText->SpacingVert) / 2.0f);
  EXPECT_TRUE(Lista_Objetos.Contains(box.get()));
  EXPECT_EQ(Current_EstiloText->Kerning, 3);
}

}  // namespace
