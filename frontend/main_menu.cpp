/*
 * Builds and runs the start screen. createme makes the menu the active state and then calls Init,
 * which loads settings, locale and profile before anything that shows text or depends on the
 * player. The buttons open windows or, for Start, end the state through a back-reference to the
 * menu. Windows opened from here share the global mouse pointer, whose permitted list decides what
 * reacts while they are up. Restart_State empties the same menu object and runs Init again.
 */
#include "frontend/main_menu.hpp"

#include <cstdio>
#include <cstdlib>

#include "framework/core/global_objects.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/media/music_player.hpp"
#include "framework/media/projection.hpp"
#include "framework/media/sound_player.hpp"
#include "framework/persist/background_save.hpp"
#include "framework/persist/debug_log.hpp"
#include "framework/persist/profile.hpp"
#include "framework/persist/profiles_list.hpp"
#include "framework/persist/settings_file.hpp"
#include "framework/text/locale.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "framework/text/welcome_text.hpp"
#include "framework/ui/name_input.hpp"
#include "frontend/active_profile.hpp"
#include "frontend/language_window.hpp"
#include "frontend/menu_hand_overs.hpp"
#include "frontend/options_window.hpp"
#include "frontend/profile_windows.hpp"
#include "frontend/statistics_window.hpp"
#include "gameplay/gameplay_state.hpp"
#include "platform/graphics.hpp"

namespace {

std::shared_ptr<T_mousePointer> Pointer() { return Current_MousePointer; }

void Restrict() {
  if (const auto p = Pointer()) p->RestricedUse = 1;
}

void Permit(const std::shared_ptr<T_Objeto>& o) {
  // Appends only; a missing pointer or object is passed over.
  if (const auto p = Pointer(); p && o) p->List_PermitedObject.AddLast(o);
}

// The window's first n buttons.
void PermitButtons(const T_ventanaSimple& w, std::size_t n) {
  // Stops at whichever ends first: asking for 2 buttons of a window that has 1 permits just that
  // one.
  for (std::size_t i = 0; i < n && i < w.MyButtons.size(); ++i) Permit(w.MyButtons[i]);
}

std::shared_ptr<T_Objeto> Picture(const char* path, float x, float y) {
  auto o = std::make_shared<T_Objeto>();
  o->SpriteLoad(path);
  o->SetOnCreationProps(x, y);
  return o;
}

// Puts picture and label at the same point. The button has no screen reference yet; Init sets it
// afterwards.
template <typename B>
std::shared_ptr<B> MakeMenuButton(float x, float y, const char* picture, const char* key) {
  auto b = std::make_shared<B>();
  b->SpriteLoad(picture);
  b->SetOnCreationProps(x, y);
  b->MyContentText = T_TextB_Pantalla_StartMenu::createme(x, y);
  b->MyContentText->MyTexto = GetLocaleText(key, "");
  return b;
}

// The integer division comes before the cast, so the centre is a whole pixel: a width of 1025
// gives 512, not 512.5.
float HalfW() { return static_cast<float>(Screen_Width / 2); }
float HalfH() { return static_cast<float>(Screen_Height / 2); }

}  // namespace

std::shared_ptr<T_GameState_Menu> T_GameState_Menu::createme() {
  auto menu = std::make_shared<T_GameState_Menu>();
  StateManager_Ref = Current_StateManager;
  // The menu becomes active before Init because Init may open the language window, which records
  // the active state as the screen to restart.
  if (StateManager_Ref) StateManager_Ref->ChangeState(menu);
  menu->Init();
  return menu;
}

void T_GameState_Menu::Init() {
  const auto self = shared_from_this();
  const float W = static_cast<float>(Screen_Width);
  T_DebugLog::NewPrint("Menu State Start:");

  if (!Current_INI) T_INI::createme();
  Current_INI->Read_ini();
  // Must come before the texts below: they are fetched once while the screen is built, so a later
  // change of language shows only after a restart.
  SetLocale(Current_INI->Language);
  T_DebugLog::NewPrint("INI created");

  if (!Current_ProfilesList) T_Profiles_List::createme();
  T_profile::createme();
  // A player without a file, or whose file cannot be read, gives way to "New Player"; the unread
  // file is left alone. A new "New Player" is made only when no readable one is left, so that
  // repeated starts without settings do not pile up unused files.
  if (!Profiles_LoadActive(Current_INI->ActivePlayerName)) Profiles_FallBackToNewPlayer();
  // Taken once the load or the fallback above has settled which player is active.
  const std::string name = Current_INI->ActivePlayerName;
  T_DebugLog::NewPrint("Profile initilized");

  const auto pointer = T_mousePointer::CreateMousePointer();
  if (StateManager_Ref && StateManager_Ref->GlobalObjetos) StateManager_Ref->GlobalObjetos->Store_MousePointer(pointer);
  else if (T_Global_Objects::Me) T_Global_Objects::Me->Store_MousePointer(pointer);

  T_Fondo_Grafico::createme();
  T_DebugLog::NewPrint("Background created");
  if (!Current_SoundPlayer) T_Sound_Player::Createme();
  T_DebugLog::NewPrint("Sound Player initilized");
  if (!Current_MusicPlayer) T_MusicaStream::Createme();
  T_DebugLog::NewPrint("Music Stream initilized");
  Current_MusicPlayer->ChangeSong(0);
  T_DebugLog::NewPrint("SFX and Music started");

  Menu_NewGoodPersonTest();

  const auto velmoro = Picture("velmoro-1.png", 160, 380);
  velmoro->NewEscala(0.8f);
  velmoro->NewAlpha(0.9f);
  // Stores the new scale and alpha as the old values too, so the first interpolated frame does not
  // blend from the defaults.
  velmoro->StoreOldProperties();
  Picture("banner1.png", 520, 240);
  const auto title = std::make_shared<T_Objeto>();
  // The height must be known before the title is placed: a picture 100 pixels high gets y = 100 /
  // 2 + 65 = 115.
  title->SpriteLoad("title1.png");
  title->SetOnCreationProps(static_cast<float>(Screen_Width / 2),
                            static_cast<float>(plat::ImageHeight(title->My_Imagen) / 2 + 65));
  T_DebugLog::NewPrint("Menu graphics loaded");

  TextBox_Welcome = T_textbox_Welcomeplayer::createme(290, 230);
  TextBox_Welcome->MyTexto = GetLocaleText("MenuWelcome", "") + ", " + name;

  TBoton_Start = T_BotonEmpezar_Juego::createEmpezar(520, 310);
  TBoton_Options = T_BotonOptions::createOptions(640, 470);
  TBoton_Statistics = T_BotonStatistics::createS(410, 470);
  TBoton_Quit = T_BotonQuit::createQ(520, 550);
  TBoton_UserNew = T_BotonNewProfile::createNP(410, 380);
  TBoton_UserChange = T_BotonChangeProfile::createCP(640, 380);
  const std::shared_ptr<T_Boton_Menu> buttons[] = {TBoton_Start, TBoton_Options, TBoton_Statistics,
                                                   TBoton_Quit, TBoton_UserNew, TBoton_UserChange};
  // Start needs this reference to end the menu. It is weak, so menu and buttons do not keep each
  // other alive.
  for (const auto& b : buttons) b->SetActualState(self);
  T_DebugLog::NewPrint("Buttons loaded");

  // An empty language means none has been chosen yet, so the player is asked at once; closing that
  // window runs this whole Init again.
  if (Current_INI->Language.empty()) T_Ventana_ChangeLanguage::createLangChngList(HalfW(), HalfH());
  T_DebugLog::NewPrint("Change language passed");

  const auto logo = std::make_shared<T_Objeto>();
  logo->SetOnCreationProps(W / 2 - 9, 35);
  logo->SpriteLoad("logo-sm-url2.png");

  // Full screen is a setting of the player, so it can be applied only after the profile has been
  // loaded.
  ChangeScreenMode(T_profile::Me->Byte_Fullscreen);
  T_DebugLog::NewPrint("ProjMatrix Reseted");
  T_DebugLog::NewPrint("state INIT() Succsesfull!");
}

void T_GameState_Menu::Cleanup() {
  Lista_Objetos.Clear();
  // The windows and the name entry the list held are gone with it.
  Current_VentanaMenu.reset();
  Current_NameInput.reset();
}

void T_GameState_Menu::Update_Me() { UpdateObjects(); }

void T_GameState_Menu::DrawMe() { InterpolateThenDraw(); }

void T_GameState_Menu::EndState() {
  // Changing state may drop the last other reference to the menu; this one keeps the object alive
  // until the call returns.
  const auto keep = shared_from_this();
  Menu_ToLevelConfiguration(*this);
}

// Reuses the same object without going through ChangeState, so weak references to this state stay
// valid.
void T_GameState_Menu::Restart_State() {
  const auto keep = shared_from_this();
  Cleanup();
  Init();
}

// --- the buttons ---

void T_Boton_Menu::whenclicked() {
  if (Current_SoundPlayer) Current_SoundPlayer->PlaySfx("Boton");
}

std::shared_ptr<T_BotonEmpezar_Juego> T_BotonEmpezar_Juego::createEmpezar(float x, float y) {
  auto b = MakeMenuButton<T_BotonEmpezar_Juego>(x, y, "boton2-xl1.png", "Start");
  // Already at its size, so it does not grow from the kind's scale on the first frame.
  b->MyContentText->Escala = 1.1f;
  b->MyContentText->CenterTextHandle_Y(0);
  b->MyContentText->StoreOldProperties();
  return b;
}

void T_BotonEmpezar_Juego::WhenReleased() {
  // Does nothing if the menu that made the button is already gone.
  if (const auto s = ActualState.lock()) s->EndState();
}

std::shared_ptr<T_BotonOptions> T_BotonOptions::createOptions(float x, float y) {
  return MakeMenuButton<T_BotonOptions>(x, y, "boton2-m1.png", "Options");
}

void T_BotonOptions::WhenReleased() {
  const auto w = T_Ventana_Menu::createMenuOpciones(HalfW(), HalfH());
  w->MoveAble = 0;
  MyWindow = w;
}

std::shared_ptr<T_BotonStatistics> T_BotonStatistics::createS(float x, float y) {
  return MakeMenuButton<T_BotonStatistics>(x, y, "boton2-m1.png", "Statistics");
}

void T_BotonStatistics::WhenReleased() {
  const auto w = T_Ventana_StatisticsList::createStatsList(HalfW(), HalfH());
  w->MoveAble = 0;
  MyWindow = w;
  // From here the pointer obeys its permitted list, so the menu buttons behind the window stop
  // reacting. The first window button must be permitted, or the player could not leave the window.
  Restrict();
  PermitButtons(*w, 1);
}

std::shared_ptr<T_BotonOnlineHighscores> T_BotonOnlineHighscores::createH(float x, float y) {
  return MakeMenuButton<T_BotonOnlineHighscores>(x, y, "boton2-xl1.png", "OnLineHighScores");
}

void T_BotonOnlineHighscores::WhenReleased() { Menu_OpenOnlineHighscores(); }

std::shared_ptr<T_BotonNewProfile> T_BotonNewProfile::createNP(float x, float y) {
  return MakeMenuButton<T_BotonNewProfile>(x, y, "boton2-xl1.png", "NewPlayer");
}

void T_BotonNewProfile::WhenReleased() {
  const auto w = T_Ventana_NewPlayer_Input::createNPlay_Inp(HalfW(), HalfH());
  w->MoveAble = 0;
  MyWindow = w;
  // The name entry is a single global object: one that already exists is used again, and Cleanup
  // drops it with the menu.
  if (!Current_NameInput) T_Name_Input::Createme(HalfW(), HalfH());
  Restrict();
  PermitButtons(*w, 2);
}

std::shared_ptr<T_BotonChangeProfile> T_BotonChangeProfile::createCP(float x, float y) {
  return MakeMenuButton<T_BotonChangeProfile>(x, y, "boton2-xl1.png", "ChangePlayer");
}

void T_BotonChangeProfile::WhenReleased() {
  const auto w = T_Ventana_ChangePlayerList::createPlayerChngList(HalfW(), HalfH());
  w->MoveAble = 0;
  MyWindow = w;
  Restrict();
  PermitButtons(*w, 2);
}

std::shared_ptr<T_BotonQuit> T_BotonQuit::createQ(float x, float y) {
  return MakeMenuButton<T_BotonQuit>(x, y, "boton2-m1.png", "Quit");
}

void T_BotonQuit::WhenReleased() {
  // Both saves must happen before _Exit, which runs no destructors and no exit handlers that could
  // still write them.
  if (Current_INI) Current_INI->Save_ini();
  if (T_profile::Me) T_profile::Me->SaveMe();
  // At once: the main loop's exit steps (and the debug log) are skipped; a gallery still being
  // saved is finished first.
  FinishBackgroundSaves();
  // _Exit need not flush C streams, so buffered output is written out here first.
  std::fflush(nullptr);
  std::_Exit(0);
}

void ModuleInit_MenuButtons() { ModuleInit_Objetos(); }
