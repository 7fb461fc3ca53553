/*
 * Builds the small standard dialogs, fills them with their buttons and hands mouse permissions
 * over when some of them close. The create functions share one template that constructs and sizes
 * a dialog; buttons are added only when SetUp runs, which then calls FitAndFrame last. Two
 * deleteMe_Extra overrides work on state shared with other windows: the current mouse pointer's
 * permitted list and the key-earned and choose-objective records.
 */
#include "framework/ui/dialogs.hpp"

#include "framework/core/game_state.hpp"
#include "framework/core/global_objects.hpp"
#include "framework/core/module_init.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/media/projection.hpp"
#include "framework/ui/dialog_buttons.hpp"

namespace {
// The creation every dialog shares: placed at its centre, 400 x 600 until its contents decide.
template <typename D>
std::shared_ptr<D> NewDialog(float x, float y, float w = 400.0f, float h = 600.0f) {
  // The dialog has to be owned by a shared_ptr from the start, because the InitButtons methods
  // call shared_from_this to give each button its window.
  auto d = std::make_shared<D>();
  d->SetOnCreationProps(x, y);
  d->SetDimensions(w, h);
  d->initDefaults();
  return d;
}
}  // namespace

std::shared_ptr<T_Ventana_TutorialStep_continue> T_Ventana_TutorialStep_continue::createMeCont(float x, float y) {
  return NewDialog<T_Ventana_TutorialStep_continue>(x, y);
}
void T_Ventana_TutorialStep_continue::InitButtons() {
  const auto self = std::static_pointer_cast<T_ventanaSimple>(shared_from_this());
  SetupInitializedButton(T_VentanaButton_Continue_Tutorial::createVentBut(X, y, self));
}
void T_Ventana_TutorialStep_continue::SetUp() {
  InitButtons();
  FitAndFrame();
}

std::shared_ptr<T_Ventana_Close> T_Ventana_Close::createMeClose(float x, float y) {
  return NewDialog<T_Ventana_Close>(x, y);
}
void T_Ventana_Close::InitButtons() {
  const auto self = std::static_pointer_cast<T_ventanaSimple>(shared_from_this());
  SetupInitializedButton(T_VentanaButton_Close::createmeClose(X, y, self));
}
void T_Ventana_Close::SetUp() {
  InitButtons();
  FitAndFrame();
}
void T_Ventana_Close::deleteMe_Extra() {
  if (!Current_VentanaKeyEarned) return;
  // A record left over from a screen that is gone belongs to no one on this screen.
  const bool stale = !Lista_Objetos.Contains(Current_VentanaKeyEarned.get());
  // Dropped after the lookup, which needs the pointer, and before the returns below, so one record
  // leads to at most one hand-back: the next close finds null and leaves at the first test.
  Current_VentanaKeyEarned.reset();
  if (stale) return;
  const auto& pointer = Current_MousePointer;
  if (Current_VentanaChooseObjective && Lista_Objetos.Contains(Current_VentanaChooseObjective.get())) {
    if (!pointer) return;
    // The permitted list is edited, not cleared, in this branch: this window's first button goes
    // out and entries put there by others stay.
    if (!MyButtons.empty() && MyButtons[0]) pointer->List_PermitedObject.Remove(MyButtons[0].get());
    pointer->RestricedUse = 0;
    const auto& cups = Current_VentanaChooseObjective->MyButtons;
    // Takes three buttons at most and skips null ones; with two in the list the loop ends at i =
    // 2.
    for (std::size_t i = 0; i < 3 && i < cups.size(); ++i)
      if (cups[i]) pointer->List_PermitedObject.AddLast(cups[i]);
  } else if (!(T_Global_Objects::Me && T_Global_Objects::Me->Tutorial)) {
    // Reached when no choose-objective window is in the object list and no tutorial is running; a
    // null Me counts as no tutorial. During a tutorial the pointer's restrictions stay as they
    // are.
    if (!pointer) return;
    pointer->RestricedUse = 0;
    pointer->List_PermitedObject.Clear();
  }
}

std::shared_ptr<T_Ventana_Nobutton> T_Ventana_Nobutton::createNoButt(float x, float y) {
  return NewDialog<T_Ventana_Nobutton>(x, y);
}
void T_Ventana_Nobutton::SetUp() { FitAndFrame(); }

std::shared_ptr<T_Ventana_YesNo_Check> T_Ventana_YesNo_Check::createYN_Ch(float x, float y) {
  return NewDialog<T_Ventana_YesNo_Check>(x, y);
}
void T_Ventana_YesNo_Check::InitButtons() {
  const auto self = std::static_pointer_cast<T_ventanaSimple>(shared_from_this());
  SetupInitializedButton(T_VentanaButton_Yes_Tutorial::CreateYes(X, y, self));
  SetupInitializedButton(T_VentanaButton_No_Tutorial::CreateNo(X, y, self));
}
void T_Ventana_YesNo_Check::SetUp() {
  InitButtons();
  FitAndFrame();
}

std::shared_ptr<T_Ventana_PlayerExists_Error> T_Ventana_PlayerExists_Error::createPlayerExistsError() {
  auto d = NewDialog<T_Ventana_PlayerExists_Error>(static_cast<float>(Screen_Width / 2),
                                                   static_cast<float>(Screen_Height / 2), 420.0f, 420.0f);
  d->Setup_All_Texts("Error", "PlayerExistsError");
  return d;
}
void T_Ventana_PlayerExists_Error::InitButtons() {
  const auto self = std::static_pointer_cast<T_ventanaSimple>(shared_from_this());
  auto button = T_Button_CloseError::createmeClose(X, y, self);
  SetupInitializedButton(button);
  // Paired with the removal in deleteMe_Extra, which looks the button up as MyButtons[0]; a button
  // set up ahead of this one would break the pairing.
  if (Current_MousePointer) Current_MousePointer->List_PermitedObject.AddLast(button);
}
void T_Ventana_PlayerExists_Error::SetUp() {
  InitButtons();
  FitAndFrame();
}
void T_Ventana_PlayerExists_Error::deleteMe_Extra() {
  if (Current_MousePointer && !MyButtons.empty() && MyButtons[0])
    Current_MousePointer->List_PermitedObject.Remove(MyButtons[0].get());
}

void ModuleInit_PlayerExistsError() { ModuleInit_VentanaDefault(); }

void ModuleInit_Ventanas() {
  static bool done = false;
  // The flag is static, so it keeps its value between calls and repeated calls can stop here.
  if (!ModuleInit_FirstRun(done)) return;
  ModuleInit_VentanaButtons();
  ModuleInit_StateManager();
}
