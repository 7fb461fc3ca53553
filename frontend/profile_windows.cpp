/*
 * Builds the windows for naming, choosing and deleting profiles. Delete Profile in the chooser
 * opens a confirmation; its Yes button deletes the file of the active profile, falls back to the
 * new-player profile and rebuilds the chooser's list. The windows share the pointer's restriction
 * flag and permitted list, so each open or close has to leave both matching the window now in
 * front. The chooser owns its confirmation, while the links back to the chooser are weak.
 */
#include "frontend/profile_windows.hpp"

#include "framework/core/mouse_pointer.hpp"
#include "framework/media/projection.hpp"
#include "framework/persist/profile.hpp"
#include "framework/persist/profiles_list.hpp"
#include "framework/persist/settings_file.hpp"
#include "framework/text/locale.hpp"
#include "framework/text/text_box.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "framework/text/welcome_text.hpp"
#include "framework/ui/dialog_buttons.hpp"
#include "framework/ui/list_rows.hpp"
#include "framework/ui/list_scroll_controls.hpp"
#include "framework/ui/list_scrollbar.hpp"
#include "frontend/active_profile.hpp"
#include "platform/strings.hpp"
#include "platform/system.hpp"

namespace {

// SetUp runs after make_shared because InitButtons calls shared_from_this, which throws inside a
// constructor. Position and size come first, since SetUp places the buttons at X, y.
template <typename W>
std::shared_ptr<W> NewWindow(float x, float y, float w, float h) {
  auto win = std::make_shared<W>();
  win->SetOnCreationProps(x, y);
  win->SetDimensions(w, h);
  win->initDefaults();
  win->SetUp();
  return win;
}

void Permit(const std::shared_ptr<T_Objeto>& o) {
  if (Current_MousePointer && o) Current_MousePointer->List_PermitedObject.AddLast(o);
}

// Clears the permitted objects in both directions, so whoever passes 1 must call Permit afterwards
// for everything that should stay pressable.
void SetRestriction(int on) {
  if (!Current_MousePointer) return;
  Current_MousePointer->RestricedUse = on;
  Current_MousePointer->List_PermitedObject.Clear();
}

// The list's arrows and knob, then the content of every cell.
void PermitList(const T_Lista_ScrollBar& list) {
  Permit(list.butUP);
  Permit(list.botonDown);
  Permit(list.Slider_Ver);
  for (const auto& row : list.Lista_Filas)
    for (const auto& cell : row->Array_MyVisible_Slots)
      if (cell) Permit(cell->MyContenido);
}

}  // namespace

// --- name entry ---

std::shared_ptr<T_Ventana_NewPlayer_Input> T_Ventana_NewPlayer_Input::createNPlay_Inp(float x, float y) {
  return NewWindow<T_Ventana_NewPlayer_Input>(x, y, 400, 300);
}

void T_Ventana_NewPlayer_Input::InitButtons() {
  const auto self = std::static_pointer_cast<T_ventanaSimple>(shared_from_this());
  SetupInitializedButton(T_VentanaButton_Ok_NewProfile::CreateOK_NP(X, y, self));
  SetupInitializedButton(T_VentanaButton_Cancel_NewProfile::CreateCanc_NP(X, y, self));
}

void T_Ventana_NewPlayer_Input::SetUp() {
  InitButtons();
  InitBackground();
  Setup_TextTile("EnterYourName");
  Height_To_Contents(Y_ButtonAndText + 50, Y_TextsAndTitle + 10, Y_TextAndGrafics, X_Grafics, X_Buttons + 10);
  InitMyAppearance();
}

void T_Ventana_NewPlayer_Input::deleteMe_Extra() { SetRestriction(0); }

// --- choose profile ---

std::shared_ptr<T_Ventana_ChangePlayerList> T_Ventana_ChangePlayerList::createPlayerChngList(float x, float y) {
  // The steps of NewWindow, written out because the size is read from fields of the window itself.
  auto win = std::make_shared<T_Ventana_ChangePlayerList>();
  win->SetOnCreationProps(x, y);
  win->SetDimensions(win->AnchoVentana, win->AltoVentana);
  win->initDefaults();
  win->SetUp();
  return win;
}

// Close goes in before Delete Profile; PermitMine relies on these two being the first entries of
// MyButtons.
void T_Ventana_ChangePlayerList::InitButtons() {
  const auto self = std::static_pointer_cast<T_ventanaSimple>(shared_from_this());
  SetupInitializedButton(T_VentanaButton_Close::createmeClose(X, y, self));
  const auto del = T_VentanaButton_Del_Profile::CreateDelPrf(X, y, self);
  del->MyParentChngPlayer = std::static_pointer_cast<T_Ventana_ChangePlayerList>(shared_from_this());
  SetupInitializedButton(del);
}

void T_Ventana_ChangePlayerList::SetUp() {
  InitButtons();
  InitBackground();
  Setup_TextTile("ChooseProfile");
  // Passes AltoVentana where the other windows pass a text offset, which reserves the list's room
  // under the title.
  Height_To_Contents(Y_ButtonAndText + 50, AltoVentana, Y_TextAndGrafics, X_Grafics, X_Buttons + 10);
  InitMyAppearance();
  initPlayerLista();
}

// Also the reload after a deletion: the names are read again each time. It adds to the permitted
// list without clearing it, so a reload has to clear the old rows' entries first.
void T_Ventana_ChangePlayerList::initPlayerLista() {
  // Shifts by half the list's size: with the window at 400, 300 and a list of 300 by 230, it
  // starts at 250, 185.
  myPlayerLista = T_Lista_ScrollBar::createListScroller(X - AnchoLista / 2, y - AltoLista / 2);
  if (!Current_ProfilesList) T_Profiles_List::createme();
  Current_ProfilesList->Read_ProfileNames();
  for (const auto& file : Current_ProfilesList->List_Profile_Name)
    if (file->CanBeChosen()) myPlayerLista->Insert_Button(file->Profile_Name, 1);
  myPlayerLista->Start_Grid(AnchoLista, AltoLista, 0);
  if (!Current_MousePointer) return;
  Current_MousePointer->RestricedUse = 1;
  PermitList(*myPlayerLista);
}

void T_Ventana_ChangePlayerList::PermitMine() {
  for (std::size_t i = 0; i < 2 && i < MyButtons.size(); ++i) Permit(MyButtons[i]);
  if (myPlayerLista) PermitList(*myPlayerLista);
}

// The local copy keeps the confirmation alive while its own teardown resets MyChildWindow1. That
// teardown also turns the restriction back on, so lifting it has to come last.
void T_Ventana_ChangePlayerList::deleteMe_Extra() {
  if (const auto child = MyChildWindow1) child->DeleteMe();
  MyChildWindow1.reset();
  if (myPlayerLista) myPlayerLista->DeleteMe();
  SetRestriction(0);
}

std::shared_ptr<T_VentanaButton_Del_Profile> T_VentanaButton_Del_Profile::CreateDelPrf(
    float x, float y, const std::shared_ptr<T_ventanaSimple>& window) {
  return Make<T_VentanaButton_Del_Profile>(x, y, window, "button-S-1.png", "DeleteProfile");
}

void T_VentanaButton_Del_Profile::WhenReleased() {
  const auto chooser = MyParentChngPlayer.lock();
  // One confirmation at a time: further presses do nothing until MyChildWindow1 is reset.
  if (!chooser || chooser->MyChildWindow1) return;
  const auto conf = T_Ventana_Del_ProfileConfirmation::createDelPrfConf(static_cast<float>(Screen_Width / 2),
                                                                       static_cast<float>(Screen_Height / 2));
  CreatedWindow = conf;
  chooser->MyChildWindow1 = conf;
  conf->MyParentVentana = chooser;
  // Yes is found as the first button, so the order in the confirmation's InitButtons matters. It
  // needs the chooser to reload the list.
  if (!conf->MyButtons.empty())
    if (const auto yes = std::dynamic_pointer_cast<T_VentanaButton_Confirm_Del_Profile>(conf->MyButtons[0]))
      yes->VentanaPlayerLista = chooser;
  // From here the chooser's own objects are not permitted; closing the confirmation permits them
  // again.
  SetRestriction(1);
  for (const auto& b : conf->MyButtons) Permit(b);
}

// --- confirmation ---

std::shared_ptr<T_Ventana_Del_ProfileConfirmation> T_Ventana_Del_ProfileConfirmation::createDelPrfConf(float x,
                                                                                                     float y) {
  return NewWindow<T_Ventana_Del_ProfileConfirmation>(x, y, 400, 300);
}

void T_Ventana_Del_ProfileConfirmation::InitButtons() {
  const auto self = std::static_pointer_cast<T_ventanaSimple>(shared_from_this());
  SetupInitializedButton(T_VentanaButton_Confirm_Del_Profile::CreateConfDelPrf(X, y, self));
  SetupInitializedButton(T_VentanaButton_Close::createmeClose(X, y, self));
}

void T_Ventana_Del_ProfileConfirmation::SetUp() {
  InitButtons();
  InitBackground();
  Setup_TextTile("Confirm");
  MyText = T_TextB_VentanaContenido::createme(X, y);
  // The name is taken when the window is built; without an active profile the question shows "<>".
  const std::string name = T_profile::Me ? T_profile::Me->Player_Name : "";
  SetMyText_Content(GetLocaleText("DelProfile_Confirmation", "") + " " + "<" + name + ">", MyText);
  Height_To_Contents(Y_ButtonAndText + 50, Y_TextsAndTitle + 10, Y_TextAndGrafics, X_Grafics, X_Buttons + 10);
  InitMyAppearance();
}

// Resetting the child lets Delete Profile open a new confirmation. The clear must precede
// PermitMine, or it would wipe what PermitMine adds.
void T_Ventana_Del_ProfileConfirmation::deleteMe_Extra() {
  const auto chooser = MyParentVentana.lock();
  if (chooser) chooser->MyChildWindow1.reset();
  SetRestriction(1);
  if (chooser) chooser->PermitMine();
}

std::shared_ptr<T_VentanaButton_Confirm_Del_Profile> T_VentanaButton_Confirm_Del_Profile::CreateConfDelPrf(
    float x, float y, const std::shared_ptr<T_ventanaSimple>& window) {
  return Make<T_VentanaButton_Confirm_Del_Profile>(x, y, window, "button-S-1.png", "Yes");
}

void T_VentanaButton_Confirm_Del_Profile::WhenReleased() {
  // Keeps this button alive until the function returns, even if closing the window drops the
  // window's reference to it.
  const auto keep = shared_from_this();
  if (!T_profile::Me) return;
  if (!Current_ProfilesList) T_Profiles_List::createme();
  // A file that stays on disk stays the active profile: switching away would hide that nothing
  // was deleted. The confirmation closes and the list still shows it.
  if (!T_profile::Me->DeleteMyFile()) {
    CloseParent();
    return;
  }
  plat::Print("New Player profile number: " + plat::StringFromInt(Current_ProfilesList->Get_FileName(kNewPlayer)));
  // Must come before the welcome text, which reads the name of the profile that is active by then.
  Profiles_FallBackToNewPlayer();
  if (Current_WelcomeText)
    Current_WelcomeText->MyTexto = GetLocaleText("MenuWelcome", "") + ", " + T_profile::Me->Player_Name;
  // Drops the old rows from the permitted list before they are deleted; initPlayerLista then turns
  // the restriction on again for the new ones.
  SetRestriction(0);
  if (const auto chooser = VentanaPlayerLista.lock()) {
    if (chooser->myPlayerLista) chooser->myPlayerLista->DeleteMe();
    chooser->initPlayerLista();
  }
  // Comes after the reload, so that the confirmation's teardown permits the rows of the new list.
  CloseParent();
}
