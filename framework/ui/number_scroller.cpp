/*
 * Builds a number with an arrow on each side and steps it within its bounds. A released arrow
 * calls back into its scroller, which checks the bound, changes MyNumber and refreshes the text
 * through Update_TextBox_Number. The scroller owns the arrows, while they refer to it weakly, so
 * neither keeps the other alive in a cycle. The text box must exist before the arrows, because its
 * text width decides where they go.
 */
#include "framework/ui/number_scroller.hpp"

#include "framework/text/text_box.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "platform/graphics.hpp"
#include "platform/strings.hpp"

std::shared_ptr<T_Number_Scroller> T_Number_Scroller::Createme(float x, float y) {
  auto s = std::make_shared<T_Number_Scroller>();
  s->SetOnCreationProps(x, y);
  s->Setup_TextBox();
  s->SetUp();
  return s;
}

void T_Number_Scroller::Setup_TextBox() {
  TextBox_Number = T_TextB_Pantalla_cnfg_Level::createme(X, y);
  // The number starts at the minimum, and the refresh already runs WhenNumberChange. In Createme
  // this comes before SetUp, so an override must cope with arrows that are still null.
  MyNumber = MinNumber;
  Update_TextBox_Number();
}

void T_Number_Scroller::SetUp() {
  float w = 0.0f;
  if (TextBox_Number && TextBox_Number->MyEstilo) {
    // The width is measured at the box's own scale, and the drawing scale stays at that value
    // afterwards. Without a box or style the width counts as 0.
    plat::SetScale(TextBox_Number->Escala, TextBox_Number->Escala);
    w = TextBox_Number->MyEstilo->TextWidth(TextBox_Number->MyTexto, -1);
  }
  const auto self = std::static_pointer_cast<T_Number_Scroller>(shared_from_this());
  Button_Decrease = T_boton_Decrease::createDecr(X, y, self);
  Button_Increase = T_boton_Increase::createIncr(X, y, self);
  // Placed once for the first number: the arrows stay put when the text grows.
  Button_Decrease->X -= w / 2 + static_cast<float>(plat::ImageWidth(Button_Decrease->My_Imagen) / 2) + X_distance_Buttons;
  // Both arrows start at the scroller's X and move outwards by half the text, half their picture
  // and the gap. A text 20 wide and an arrow 32 wide give 10 + 16 + 10 = 36.
  Button_Increase->X += w / 2 + static_cast<float>(plat::ImageWidth(Button_Increase->My_Imagen) / 2) + X_distance_Buttons;
  Button_Decrease->StoreOldProperties();
  Button_Increase->StoreOldProperties();
}

// The bounds are walls: a number a caller left outside the range is not carried further out.
void T_Number_Scroller::Decrease_number() {
  if (MyNumber <= MinNumber) return;
  MyNumber -= 1;
  Update_TextBox_Number();
}

void T_Number_Scroller::Increase_number() {
  // At the bound the method returns before the refresh, so WhenNumberChange doesn't run for a
  // refused step.
  if (MyNumber >= MaxNumber) return;
  MyNumber += 1;
  Update_TextBox_Number();
}

void T_Number_Scroller::Increase_ToMax() {
  MyNumber = MaxNumber;
  Update_TextBox_Number();
}

void T_Number_Scroller::Update_TextBox_Number() {
  // The hook runs first so that the text shows the number it leaves. An override should assign
  // MyNumber directly, since calling a stepping method or this one would enter the hook again.
  WhenNumberChange();
  if (TextBox_Number) TextBox_Number->MyTexto = plat::StringFromInt(MyNumber);
}

std::uint8_t T_Number_Scroller::Check_for_Change() {
  // Reading clears the flag: one change is reported once, and the next call returns 0. A value
  // other than 1 is neither reported nor cleared.
  if (I_Changed != 1) return 0;
  I_Changed = 0;
  return 1;
}

void T_Number_Scroller::DeleteMe() {
  if (Button_Decrease) Button_Decrease->DeleteMe();
  if (Button_Increase) Button_Increase->DeleteMe();
  if (TextBox_Number) TextBox_Number->DeleteMe();
}

namespace {
template <typename A>
std::shared_ptr<A> MakeArrow(float x, float y, const std::shared_ptr<T_Number_Scroller>& parent) {
  auto a = std::make_shared<A>();
  a->SpriteLoad("arrow1.PNG");
  a->SetOnCreationProps(x, y);
  a->MyParent = parent;
  return a;
}
}  // namespace

std::shared_ptr<T_boton_Decrease> T_boton_Decrease::createDecr(float x, float y,
                                                               const std::shared_ptr<T_Number_Scroller>& parent) {
  auto a = MakeArrow<T_boton_Decrease>(x, y, parent);
  a->MirrorImage();
  return a;
}
void T_boton_Decrease::whenclicked() { ClickSound(); }
void T_boton_Decrease::WhenReleased() {
  // The lock holds the scroller for the length of the call; once it is gone, a release does
  // nothing.
  if (const auto p = MyParent.lock()) p->Decrease_number();
}

std::shared_ptr<T_boton_Increase> T_boton_Increase::createIncr(float x, float y,
                                                               const std::shared_ptr<T_Number_Scroller>& parent) {
  return MakeArrow<T_boton_Increase>(x, y, parent);
}
void T_boton_Increase::whenclicked() { ClickSound(); }
void T_boton_Increase::WhenReleased() {
  if (const auto p = MyParent.lock()) p->Increase_number();
}

void ModuleInit_NumberScroller() { ModuleInit_Objetos(); }
