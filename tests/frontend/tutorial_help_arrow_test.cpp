#include "frontend/help_arrow.hpp"

#include "framework/text/text_box.hpp"
#include "gameplay/board_fixture.hpp"

namespace {

using HelpArrowTest = BoardTest;

// The arrow's position after each step of the virtual clock, as the gameplay state runs it.
TEST_F(HelpArrowTest, AtTwoSeventyItSlidesFortyUpAndBackEveryNineHundredMs) {
  const auto a = T_Help_Arrow::createme(100, 200, 270, 40, "");
  EXPECT_FALSE(a->HelpText);
  a->Place_myText(5, 5);  // no label: nothing to place
  const struct {
    int at_ms;
    float min_y, max_y;
  } cases[] = {
      {0, 200, 200},
      {225, 160, 175},   // decelerating: more than half-way out at half the time
      {450, 160, 161},
      {675, 160, 175},   // accelerating back: still near the far end at half the time
      {900, 195, 200},  // home, and the next pair just begun
      {1125, 160, 175},  // the timer queued the next pair without a pause
      {1350, 160, 161},
      {1800, 195, 200},
  };
  int now = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at_ms);
    TickFor(c.at_ms - now);
    now = c.at_ms;
    EXPECT_GE(a->y, c.min_y);
    EXPECT_LE(a->y, c.max_y);
    EXPECT_NEAR(a->X, 100.0f, 0.5f);
    EXPECT_EQ(a->Angulo, 270.0f);
  }
  EXPECT_EQ(a->Orig_x, 100.0f);
  EXPECT_EQ(a->Orig_y, 200.0f);
}

TEST_F(HelpArrowTest, ItTurnsAboutTheMiddleOfItsTail) {
  const auto a = T_Help_Arrow::createme(300, 300, 0, 40, "");
  ASSERT_TRUE(a->My_Imagen);
  EXPECT_EQ(a->ImagePath, "helparrow0.png");
  EXPECT_EQ(a->My_Imagen->handle_x, 0.0f);
  EXPECT_EQ(a->My_Imagen->handle_y, static_cast<float>(plat::ImageHeight(a->My_Imagen) / 2));
}

TEST_F(HelpArrowTest, TheLabelStaysWhileTheArrowMovesAndGoesWithIt) {
  const auto a = T_Help_Arrow::createme(200, 200, 90, 40, "Price");
  ASSERT_TRUE(a->HelpText);
  EXPECT_EQ(a->HelpText->MyTexto, "<Price>");
  a->Place_myText(-20, 12);
  EXPECT_EQ(a->HelpText->XcoordOffset, -20.0f);
  EXPECT_EQ(a->HelpText->YcoordOffset, 12.0f);
  TickFor(450);
  EXPECT_GT(a->y, 235.0f) << "90 points down";
  EXPECT_EQ(a->HelpText->X, 200.0f);
  EXPECT_EQ(a->HelpText->y, 200.0f);

  a->DeleteMe();
  a->DeleteMe();  // a step's deactivation may delete it again
  EXPECT_FALSE(Lista_Objetos.Contains(a.get()));
  EXPECT_FALSE(Lista_Objetos.Contains(a->HelpText.get()));
  EXPECT_EQ(a->Anim_Timer->Active, 0);
}

}  // namespace
