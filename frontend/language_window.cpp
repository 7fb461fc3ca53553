/*
 * Shows the language list in a small window and rebuilds the screen beneath when it closes.
 * Creation places the window, builds Close, title and list in SetUp, then remembers the active
 * state. While it is open the shared mouse pointer is limited to this window's controls;
 * deleteMe_Extra lifts that limit, hands control back to an open options window and restarts the
 * remembered state.
 */
#include "frontend/language_window.hpp"

#include "framework/core/game_state.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/persist/profile.hpp"
#include "framework/persist/settings_file.hpp"
#include "framework/ui/dialog_buttons.hpp"
#include "framework/ui/list_rows.hpp"
#include "framework/ui/list_scroll_controls.hpp"
#include "framework/ui/list_scrollbar.hpp"
#include "frontend/options_window.hpp"

std::shared_ptr<T_Ventana_ChangeLanguage> T_Ventana_ChangeLanguage::createLangChngList(float x, float y) {
  auto win = std::make_shared<T_Ventana_ChangeLanguage>();
  win->SetOnCreationProps(x, y);
  win->SetDimensions(win->AnchoVentana, win->AltoVentana);
  win->initDefaults();
  win->SetUp();
  // Held weakly, so the window does not keep the screen alive; without a state manager it stays
  // empty and closing restarts nothing.
  if (Current_StateManager) win->ParentState = Current_StateManager->GetActiveState();
  return win;
}

void T_Ventana_ChangeLanguage::InitButtons() {
  const auto self = std::static_pointer_cast<T_ventanaSimple>(shared_from_this());
  SetupInitializedButton(T_VentanaButton_Close::createmeClose(X, y, self));
}

void T_Ventana_ChangeLanguage::SetUp() {
  InitButtons();
  Setup_TextTile("Selectlanguage");
  Height_To_Contents(Y_ButtonAndText + 50, AltoVentana, Y_TextAndGrafics, X_Grafics, X_Buttons + 10);
  InitMyAppearance();
  initLanguageLista();
}

void T_Ventana_ChangeLanguage::initLanguageLista() {
  // Centres the list on the window: with 160 by 90 it starts at X - 80, y - 45.
  myLanguageLista = T_Lista_ScrollBar::createListScroller(X - AnchoLista / 2, y - AltoLista / 2);
  myLanguageLista->Inster_Language_Button("en", 1);
  myLanguageLista->Inster_Language_Button("es", 1);
  myLanguageLista->Start_Grid(AnchoLista, AltoLista, 0);
  const auto& p = Current_MousePointer;
  if (!p) return;
  // Only the top window reacts: the options beneath get their controls back when this one closes.
  p->RestricedUse = 1;
  // The list is replaced, not extended, so controls permitted for a window beneath stop reacting.
  p->List_PermitedObject.Clear();
  p->List_PermitedObject.AddLast(myLanguageLista->butUP);
  p->List_PermitedObject.AddLast(myLanguageLista->botonDown);
  // Close is the first button, since SetUp runs InitButtons before building the list.
  if (!MyButtons.empty() && MyButtons[0]) p->List_PermitedObject.AddLast(MyButtons[0]);
  for (const auto& row : myLanguageLista->Lista_Filas)
    for (const auto& cell : row->Array_MyVisible_Slots)
      if (cell && cell->HasAppearance && cell->MyContenido) p->List_PermitedObject.AddLast(cell->MyContenido);
}

void T_Ventana_ChangeLanguage::deleteMe_Extra() {
  if (myLanguageLista) myLanguageLista->DeleteMe();
  if (Current_INI && Current_INI->Language.empty()) Current_INI->Language = "en";
  // The pointer is freed before the options window sets its permitted buttons; the other way
  // round, Clear would wipe them.
  if (Current_MousePointer) {
    Current_MousePointer->RestricedUse = 0;
    Current_MousePointer->List_PermitedObject.Clear();
  }
  if (Current_VentanaMenu) {
    // The restart below removes the options window without its close hook: keep what the player
    // changed there, as closing it would have.
    if (T_profile::Me) T_profile::Me->SaveMe();
    Current_VentanaMenu->SetPermitedButtons();
  }
  // Last, because a restart can clear the object list that this window belongs to.
  if (const auto state = ParentState.lock()) state->Restart_State();
}
