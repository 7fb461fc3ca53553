/*
 * Builds the options window, lays out its rows of labels and controls, and handles the presses of
 * its row buttons. createMenuOpciones makes the window and runs SetUp, which loads the current
 * profile, creates the controls and then limits the mouse pointer to them. The row buttons act
 * when released: they start a test, open another window or switch the screen mode. deleteMe_Extra
 * undoes the setup by saving the profile, lifting the pointer limit and deleting the row objects.
 * The profile, the mouse pointer and Current_VentanaMenu are global state shared with other code.
 */
#include "frontend/options_window.hpp"

#include "framework/core/mouse_pointer.hpp"
#include "framework/media/display.hpp"
#include "framework/media/projection.hpp"
#include "framework/persist/profile.hpp"
#include "framework/text/locale.hpp"
#include "framework/text/text_box.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "framework/ui/check_box.hpp"
#include "framework/ui/dialog_buttons.hpp"
#include "framework/ui/slider.hpp"
#include "frontend/credits_window.hpp"
#include "frontend/language_window.hpp"
#include "frontend/menu_hand_overs.hpp"
#include "platform/graphics.hpp"
#include "platform/strings.hpp"
#include "platform/system.hpp"

namespace {

// A row label, starting at x.
std::shared_ptr<T_TextBox> Label(float x, float y, const char* tag) {
  auto box = T_TextB_VentanaContenido::createme(x, y);
  box->MyTexto = GetLocaleText(tag, "");
  box->MyAlignment = -1;
  return box;
}

// Sets the scale to the box's own before measuring, so the width is that of the text at the box's
// size, and leaves that scale set. A box without a style counts as 0 wide.
float WidthOf(const T_TextBox& box) {
  if (!box.MyEstilo) return 0.0f;
  plat::SetScale(box.Escala, box.Escala);
  return box.MyEstilo->TextWidth(box.MyTexto, -1);
}

// The conversion to float before halving keeps the half pixel: an image 101 wide gives 50.5.
float HalfWidth(const T_Objeto& o) { return static_cast<float>(plat::ImageWidth(o.My_Imagen)) / 2; }

template <typename B>
std::shared_ptr<B> RowButton(float x, float y, const char* key) {
  return T_VentanaButton_Default::Make<B>(x, y, nullptr, "button-S-1.png", key);
}

std::shared_ptr<T_Objeto> Track(float x, float y) {
  auto t = std::make_shared<T_Objeto>();
  t->SpriteLoad("sliderBack-1.png");
  t->SetOnCreationProps(x, y);
  return t;
}

// The null test lets deleteMe_Extra pass members that SetUp has not filled.
void Delete(const std::shared_ptr<T_Objeto>& o) {
  if (o) o->DeleteMe();
}

}  // namespace

std::shared_ptr<T_VentanaButton_ActivateGoodPrsTest> T_VentanaButton_ActivateGoodPrsTest::CreateGDTactivate(float x,
                                                                                                           float y) {
  return RowButton<T_VentanaButton_ActivateGoodPrsTest>(x, y, "activate");
}
void T_VentanaButton_ActivateGoodPrsTest::WhenReleased() { Menu_StartGoodPersonTest(); }

std::shared_ptr<T_VentanaButton_ChangeIdioma> T_VentanaButton_ChangeIdioma::CreateChngIdioma(float x, float y) {
  return RowButton<T_VentanaButton_ChangeIdioma>(x, y, "Change");
}
void T_VentanaButton_ChangeIdioma::WhenReleased() {
  T_Ventana_ChangeLanguage::createLangChngList(static_cast<float>(Screen_Width / 2),
                                               static_cast<float>(Screen_Height / 2));
}

std::shared_ptr<T_VentanaButton_ChangeResolucion> T_VentanaButton_ChangeResolucion::CreateChngRes(float x, float y) {
  return RowButton<T_VentanaButton_ChangeResolucion>(x, y, "Change");
}

void T_VentanaButton_ChangeResolucion::WhenReleased() {
  // The current width tells the mode. With a Screen_Width of 800, a width of 800 means the window
  // is shown and the monitor's full size is asked for; another width means full screen, and the
  // design size is restored.
  const bool toFullScreen = plat::GraphicsWidth() == Screen_Width;
  const bool opened = toFullScreen ? plat::Graphics(Monitor_Width(0), Monitor_Height(0), 32, Screen_Hertz, 0)
                                   : plat::Graphics(Screen_Width, Screen_Height, Screen_Depth, Screen_Hertz, 0);
  // A mode that would not open leaves the screen as it was, and the profile agrees with it.
  if (!opened) {
    plat::Print("The screen mode could not be changed");
    return;
  }
  if (T_profile::Me) T_profile::Me->Byte_Fullscreen = toFullScreen ? 1 : 0;
  // Runs after the new mode is open, so the design size is fitted to that mode and not to the one
  // just left.
  ProjMatrix_ReSet();
}

void T_VentanaButton_ChangeResolucion::ProjMatrix_ReSet() {
  ProjectionMatrix::FitDesign(Screen_Width, Screen_Height);
}

std::shared_ptr<T_VentanaButton_Creditos> T_VentanaButton_Creditos::CreateCreditosBoton(float x, float y) {
  return RowButton<T_VentanaButton_Creditos>(x, y, "Credits");
}
void T_VentanaButton_Creditos::WhenReleased() { T_Ventana_Creditos::createVentanaCreditos(); }

// --- the window ---

std::shared_ptr<T_Ventana_Menu> T_Ventana_Menu::createMenuOpciones(float x, float y) {
  plat::Print("ventana T_Ventana_Menu creada");
  // InitButtons calls shared_from_this during SetUp, so a shared_ptr must own the window by then.
  // SetUp also reads X and y, so the position is set before it.
  auto win = std::make_shared<T_Ventana_Menu>();
  win->SetOnCreationProps(x, y);
  win->SetDimensions(win->AnchoVentana, win->AltoVentana);
  win->initDefaults();
  win->SetUp();
  Current_VentanaMenu = win;
  return win;
}

void T_Ventana_Menu::InitButtons() {
  const auto self = std::static_pointer_cast<T_ventanaSimple>(shared_from_this());
  SetupInitializedButton(T_VentanaButton_Close::createmeClose(X, y, self));
}

void T_Ventana_Menu::SetUp() {
  // The stored settings are loaded before the controls are created, so the controls start from
  // them.
  if (T_profile::Me) T_profile::Me->LoadMe();
  InitButtons();
  Setup_TextTile("OptionsMenu");
  Height_To_Contents(Y_ButtonAndText, AltoVentana, Y_TextAndGrafics, X_Grafics, X_Buttons);
  InitMyAppearance();

  // Rows count from 1 and stand 50 apart, so row(1) is top + 50. With a width of 700, left is X -
  // 350 + 70, which is X - 280.
  const float top = y - static_cast<float>(plat::ImageHeight(My_Imagen) / 2) + 70;
  const float left = X - static_cast<float>(static_cast<int>(AnchoVentana) / 2) + 70;
  const auto row = [top](int k) { return top + 50.0f * static_cast<float>(k); };

  TextBox_Volumen_Musica = Label(left, row(1), "MusicVolume");
  // X + 127 is the middle of the span from X to X + 255 that the slider gets below, so track and
  // slider line up.
  Slider_1 = Track(X + 127, row(1));
  SliderMusica = T_Slider_Musica::CreateMeSliderMusica(left, row(1));
  SliderMusica->SetLongitude(X, X + 255);
  SliderMusica->StoreOldProperties();

  Slider_2 = Track(X + 127, row(2));
  TextBox_Volumen_Sonido = Label(left, row(2), "SoundsVolume");
  SliderSonidos = T_Slider_Sonido::CreateMeSliderSonido(left, row(2));
  SliderSonidos->SetLongitude(X, X + 255);
  SliderSonidos->StoreOldProperties();

  TextBox_AskForTutorial = Label(left, row(3), "activateTutorial");
  const float w1 = WidthOf(*TextBox_AskForTutorial);
  TutCheckBox = T_CheckBox_TutorialAsk::CreateCheckB_Tut(left + w1 + 30, row(3));
  // The label is placed at the check box first because its width is known only once it exists,
  // then moved right by half that width. With w2 = 100 it ends 50 right of the first check box,
  // and the second check box stands 50 + 100 + 30 = 180 right of it.
  TextBox_SpeedUp = Label(TutCheckBox->X, row(3), "Speedup");
  const float w2 = WidthOf(*TextBox_SpeedUp);
  TextBox_SpeedUp->NewCoords(TextBox_SpeedUp->X + w2 / 2, row(3));
  TextBox_SpeedUp->StoreOldProperties();
  SpeedUpCheckBox = T_CheckBox_SpeedupAsk::CreateCheckB_Speedup(TextBox_SpeedUp->X + w2 + 30, row(3));

  TextBox_AskForGoodPersonTest = Label(left, row(4), "activateGoodPersonTest");
  const float w4 = WidthOf(*TextBox_AskForGoodPersonTest);
  ActivateGPT = T_VentanaButton_ActivateGoodPrsTest::CreateGDTactivate(left + w4 + 20, row(4));
  // Moving the button right by half its own width puts its left edge, not its centre, 20 after the
  // label. The resolution button reaches the same gap by adding the 20 here in the shift.
  ActivateGPT->AddCoordsWithContent(HalfWidth(*ActivateGPT), 0);

  TextBox_Idioma = Label(left, row(5), "language");
  ChangeIdioma = T_VentanaButton_ChangeIdioma::CreateChngIdioma(X, row(5));

  TextBox_Resolucion = Label(left, row(6), "FullScreen");
  const float w6 = WidthOf(*TextBox_Resolucion);
  ChangeResolucion = T_VentanaButton_ChangeResolucion::CreateChngRes(left + w6, row(6));
  ChangeResolucion->AddCoordsWithContent(HalfWidth(*ChangeResolucion) + 20, 0);

  ActivateCredits = T_VentanaButton_Creditos::CreateCreditosBoton(X, row(7));

  // The stored properties must be taken after the shifts above, and the button texts are included
  // because they moved with their buttons.
  for (const auto& o : std::initializer_list<std::shared_ptr<T_Objeto>>{
           ActivateGPT, ChangeResolucion, ActivateGPT->MyContentText, ChangeResolucion->MyContentText})
    o->StoreOldProperties();
  SetPermitedButtons();
}

// Runs at the end of SetUp, when the controls exist; null entries are skipped. MyButtons[0] is the
// Close button that InitButtons sets up.
void T_Ventana_Menu::SetPermitedButtons() {
  const auto& p = Current_MousePointer;
  if (!p) return;
  p->RestricedUse = 1;
  const std::shared_ptr<T_Objeto> permitted[] = {
      MyButtons.empty() ? nullptr : MyButtons[0], SliderMusica, SliderSonidos, TutCheckBox, SpeedUpCheckBox,
      ActivateGPT, ChangeIdioma, ChangeResolucion, ActivateCredits};
  for (const auto& o : permitted)
    if (o) p->List_PermitedObject.AddLast(o);
}

void T_Ventana_Menu::deleteMe_Extra() {
  if (T_profile::Me) T_profile::Me->SaveMe();
  if (Current_MousePointer) {
    Current_MousePointer->RestricedUse = 0;
    Current_MousePointer->List_PermitedObject.Clear();
  }
  for (const auto& o : std::initializer_list<std::shared_ptr<T_Objeto>>{
           TextBox_Volumen_Musica, TextBox_Volumen_Sonido, TextBox_AskForTutorial, TextBox_AskForGoodPersonTest,
           TextBox_SpeedUp, TextBox_Idioma, TextBox_Resolucion, SliderMusica, SliderSonidos, TutCheckBox,
           SpeedUpCheckBox, ActivateGPT, ChangeIdioma, ChangeResolucion, ActivateCredits, Slider_1, Slider_2})
    Delete(o);
  // A newer options window that has registered itself stays registered. The reset comes last
  // because it may release the last reference to this window.
  if (Current_VentanaMenu.get() == this) Current_VentanaMenu.reset();
}
