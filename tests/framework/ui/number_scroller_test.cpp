/*
 * Drives a number spinner with real clicks on its two arrows and by direct calls, and checks the
 * number, its text and the calls of the change hook. An accepted step changes the number, runs the
 * hook, which may alter the number again, and then writes the text. The bounds must be in place
 * before SetUp, because the spinner starts at its minimum.
 */
#include "framework/ui/number_scroller.hpp"

#include "audio_ui_fixture.hpp"
#include "framework/text/text_box.hpp"

namespace {

// A spinner from 3 to 5 that counts its hook calls and may hold the number down.
class CountingScroller : public T_Number_Scroller {
 public:
  int hooks = 0;
  int cap = 1000;
  void WhenNumberChange() override {
    ++hooks;
    if (MyNumber > cap) MyNumber = cap;
  }
  // The bounds and the cap come before SetUp, which already sets the first number and calls the
  // hook once; set later, they would miss that call. The text box is made before it too, as SetUp
  // leaves the first number written there.
  static std::shared_ptr<CountingScroller> Make(float x, float y, int cap = 1000) {
    auto s = std::make_shared<CountingScroller>();
    s->MinNumber = 3;
    s->MaxNumber = 5;
    s->cap = cap;
    s->SetOnCreationProps(x, y);
    s->Setup_TextBox();
    s->SetUp();
    return s;
  }
};

using NumberScrollerTest = AudioUiTest;

TEST_F(NumberScrollerTest, ArrowsStepWithinTheBoundsAndCallTheHookOncePerChange) {
  const auto s = CountingScroller::Make(400, 300);
  EXPECT_EQ(s->MyNumber, 3);
  EXPECT_EQ(s->TextBox_Number->MyTexto, "3");
  EXPECT_EQ(s->hooks, 1);

  ClickOn(*s->Button_Decrease);
  // The arrow sounds even though the number is at its minimum and the step is refused.
  EXPECT_EQ(LastEffect(), "Boton.ogg");
  EXPECT_EQ(s->MyNumber, 3);
  EXPECT_EQ(s->hooks, 1) << "a refused step is no change";

  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    ClickOn(*s->Button_Increase);
    seen.push_back(s->MyNumber);
  }
  // From 3 the clicks give 4 and 5, and the last is refused at the maximum. With the call at
  // creation that makes three hook calls, not four.
  EXPECT_EQ(seen, (std::vector<int>{4, 5, 5}));
  EXPECT_EQ(s->hooks, 3);
  EXPECT_EQ(s->TextBox_Number->MyTexto, "5");

  ClickOn(*s->Button_Decrease);
  EXPECT_EQ(s->MyNumber, 4);
  s->Increase_ToMax();
  EXPECT_EQ(s->TextBox_Number->MyTexto, "5");

  // A number a caller left beyond a bound is not carried further out.
  s->MyNumber = 9;
  s->Increase_number();
  EXPECT_EQ(s->MyNumber, 9);
  s->MyNumber = 1;
  s->Decrease_number();
  EXPECT_EQ(s->MyNumber, 1);
}

TEST_F(NumberScrollerTest, HoldingAnArrowStepsOnce) {
  const auto s = CountingScroller::Make(400, 300);
  MoveTo(s->Button_Increase->X, s->Button_Increase->y);
  plat::script::SetButton(1, true);
  // Twenty steps with the button down still count as one press; the arrow acts on the press, not
  // on the time it is held.
  Step(20);
  plat::script::SetButton(1, false);
  Step();
  EXPECT_EQ(s->MyNumber, 4);
}

TEST_F(NumberScrollerTest, TheHookRunsBeforeTheTextIsShown) {
  const auto s = CountingScroller::Make(400, 300, 4);
  ClickOn(*s->Button_Increase);
  // The number goes from 4 to 5, the hook puts it back to 4 and the text follows. Written before
  // the hook, the text would read 5.
  ClickOn(*s->Button_Increase);
  EXPECT_EQ(s->MyNumber, 4);
  EXPECT_EQ(s->TextBox_Number->MyTexto, "4");
}

TEST_F(NumberScrollerTest, ArrowsStandBesideTheFirstNumberAndStayThere) {
  const auto s = CountingScroller::Make(400, 300);
  // The width is measured at the current drawing scale, so it must be the text box's own.
  plat::SetScale(s->TextBox_Number->Escala, s->TextBox_Number->Escala);
  const float w = s->TextBox_Number->MyEstilo->TextWidth("3", -1);
  const float arrowHalf = static_cast<float>(plat::ImageWidth(s->Button_Increase->My_Imagen) / 2);
  EXPECT_FLOAT_EQ(s->Button_Decrease->X, 400 - (w / 2 + arrowHalf + 10));
  EXPECT_FLOAT_EQ(s->Button_Increase->X, 400 + (w / 2 + arrowHalf + 10));
  EXPECT_FLOAT_EQ(s->Button_Increase->oldX, s->Button_Increase->X) << "placed, not sliding in";
  EXPECT_EQ(s->Button_Decrease->MirroredImageWidth, 1);
  EXPECT_EQ(s->Button_Increase->MirroredImageWidth, 0);

  // Nine steps lead from 3 to 12. The text is now two digits wide, yet the arrow must stand where
  // the width of "3" put it.
  s->MaxNumber = 12;
  for (int i = 0; i < 9; ++i) s->Increase_number();
  EXPECT_EQ(s->TextBox_Number->MyTexto, "12");
  EXPECT_FLOAT_EQ(s->Button_Increase->X, 400 + (w / 2 + arrowHalf + 10));
}

TEST_F(NumberScrollerTest, ChangeFlagAndDeletion) {
  const auto s = T_Number_Scroller::Createme(300, 300);
  EXPECT_EQ(s->MyNumber, 0);
  EXPECT_EQ(s->Check_for_Change(), 0);
  s->I_Changed = 1;
  // Reading the flag clears it, so one change is reported to one caller only.
  EXPECT_EQ(s->Check_for_Change(), 1);
  EXPECT_EQ(s->Check_for_Change(), 0);

  s->DeleteMe();
  EXPECT_FALSE(Lista_Objetos.Contains(s->Button_Decrease.get()));
  EXPECT_FALSE(Lista_Objetos.Contains(s->Button_Increase.get()));
  EXPECT_FALSE(Lista_Objetos.Contains(s->TextBox_Number.get()));
  EXPECT_TRUE(Lista_Objetos.Contains(s.get())) << "the spinner itself stays";
}

}  // namespace
