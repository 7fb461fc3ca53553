/*
 * Builds the tutorial browser, turns its arrow clicks into step changes and keeps its five pieces
 * together in the draw list. An arrow locks its weak parent on release and calls the browser,
 * which asks T_Tutorial::Me to change step and then rewrites the current number. The tutorial
 * holds the position, and the browser copies it into text. The module init puts creation, deletion
 * and relocation into StepScroller_Hooks, so callers can reach them through that table.
 */
#include "framework/ui/tutorial_step_scroller.hpp"

#include <algorithm>

#include "framework/core/global_objects.hpp"
#include "framework/core/module_init.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "framework/ui/tutorial.hpp"
#include "platform/graphics.hpp"
#include "platform/strings.hpp"

void T_Boton_NextStep::whenclicked() { ClickSound(); }

void T_Boton_NextStep::WhenReleased() {
  if (const auto p = Parent.lock()) p->Next_step();
}

void T_Boton_PrevStep::whenclicked() { ClickSound(); }

void T_Boton_PrevStep::WhenReleased() {
  const auto& tut = T_Tutorial::Me;
  if (!tut) return;
  const auto& refused = PrevStep_Refused_Indexes;
  // The refused indexes work out to 17, 18, 37 and 42. The test reads the index at release, before
  // anything changes.
  if (std::find(refused.begin(), refused.end(), tut->Active_Step_Index) != refused.end()) return;
  if (const auto p = Parent.lock()) p->Previous_Step();
}

std::shared_ptr<T_Tutorial_Step_Scroller> T_Tutorial_Step_Scroller::createme(float x, float y) {
  auto s = std::make_shared<T_Tutorial_Step_Scroller>();
  // The position comes first because Load_Appearance places the numbers and arrows from X and y.
  s->SetOnCreationProps(x, y);
  s->Set_ImagePaths("arrow1.PNG", "tut_bkgrn1.png");
  s->Load_Appearance();
  return s;
}

void T_Tutorial_Step_Scroller::Set_ImagePaths(const std::string& arrows, const std::string& background) {
  Image_Path_Arrows = arrows;
  Image_Path_Background = background;
}

void T_Tutorial_Step_Scroller::Load_Appearance() {
  SpriteLoad(Image_Path_Background);
  // shared_from_this needs an owning shared_ptr, so this method cannot run from a constructor.
  const auto self = std::static_pointer_cast<T_Tutorial_Step_Scroller>(shared_from_this());

  Arrow_Left = std::make_shared<T_Boton_PrevStep>();
  Arrow_Right = std::make_shared<T_Boton_NextStep>();
  Arrow_Left->Set_Parent(self);
  Arrow_Right->Set_Parent(self);
  Arrow_Left->SpriteLoad(Image_Path_Arrows);
  Arrow_Right->SpriteLoad(Image_Path_Arrows);

  const auto& tut = T_Tutorial::Me;
  const int steps = tut ? tut->List_TutorialSteps.Count() : 0;
  const int index = tut ? tut->Active_Step_Index : 0;

  Number_Total = T_TextB_StepScrollerNumbers::createme(X, y);
  Number_Total->MyTexto = "/" + plat::StringFromInt(steps);
  Number_Total->MyAlignment = -1;

  Number_Actual = T_TextB_StepScrollerNumbers::createme(X - 6, y);
  Number_Actual->MyTexto = plat::StringFromInt(index);
  Number_Actual->MyAlignment = 1;

  // TextWidth measures at the current drawing scale, so the box's own scale is set first. With a
  // total 30 wide and Dist_Buttons 20, the arrows stand 50 to either side of X.
  plat::SetScale(Number_Total->Escala, Number_Total->Escala);
  const float w = Number_Total->MyEstilo ? Number_Total->MyEstilo->TextWidth(Number_Total->MyTexto, -1) : 0.0f;

  Arrow_Left->SetOnCreationProps(X - (w + Dist_Buttons), y);
  Arrow_Left->MirroredImageWidth = 1;  // one picture serves both directions
  Arrow_Right->SetOnCreationProps(X + (w + Dist_Buttons), y);
}

void T_Tutorial_Step_Scroller::Next_step() {
  const auto& tut = T_Tutorial::Me;
  if (!tut) return;
  const auto step = tut->ActiveStep();
  // The flag of the step being left decides, not that of the step ahead.
  if (!step || !step->Allow_Forward_scroll) return;
  tut->ChangeTutorialStep(1);
  Update_StepActual();
}

void T_Tutorial_Step_Scroller::Previous_Step() {
  if (!T_Tutorial::Me) return;
  T_Tutorial::Me->ChangeTutorialStep(0);
  Update_StepActual();
}

void T_Tutorial_Step_Scroller::Update_StepActual() {
  // Me is tested again after the step change, so a change that clears it leaves the number alone.
  // The total is written only in Load_Appearance.
  if (Number_Actual && T_Tutorial::Me) Number_Actual->MyTexto = plat::StringFromInt(T_Tutorial::Me->Active_Step_Index);
}

void T_Tutorial_Step_Scroller::Relocate_inList() {
  const auto self = shared_from_this();
  // Taking the pieces out first prevents double entries and keeps Last() from naming one of them.
  // The self pointer above keeps the browser alive meanwhile.
  DeleteMe();
  // Each goes just before the pointer, so they keep their own order; with no pointer, at the end.
  const auto last = Lista_Objetos.Last();
  const std::shared_ptr<T_Objeto> pieces[] = {self, Number_Actual, Number_Total, Arrow_Left, Arrow_Right};
  for (const auto& piece : pieces)
    if (piece) Lista_Objetos.InsertBefore(piece, last.get());
}

void T_Tutorial_Step_Scroller::DeleteMe() {
  if (Number_Actual) Number_Actual->DeleteMe();
  if (Number_Total) Number_Total->DeleteMe();
  if (Arrow_Left) Arrow_Left->DeleteMe();
  if (Arrow_Right) Arrow_Right->DeleteMe();
  Lista_Objetos.Remove(this);
}

void ModuleInit_TutorialStepScroller() {
  static bool done = false;
  if (!ModuleInit_FirstRun(done)) return;
  ModuleInit_Tutorial();
  StepScroller_Hooks.createme = [](float x, float y) { return T_Tutorial_Step_Scroller::createme(x, y); };
  StepScroller_Hooks.DeleteMe = [](T_Tutorial_Step_Scroller& s) { s.DeleteMe(); };
  StepScroller_Hooks.Relocate_inList = [](T_Tutorial_Step_Scroller& s) { s.Relocate_inList(); };
}
