/*
 * Drives the options window with scripted mouse input and compares the controls, the active
 * profile, the profile file on disk and the screen with what each action should cause. A test
 * first calls Start, which writes profile 1 and the settings and then enters the menu; most then
 * call Open, which clicks the Options button and hands back the window. Windows stack over the
 * menu, so many checks compare the set of objects that take presses with an expected set. Values
 * set in the window reach T_profile::Me at once and the file later, and the tests look at both
 * places.
 */
#include "frontend/options_window.hpp"

#include "framework/media/display.hpp"
#include "framework/ui/check_box.hpp"
#include "framework/ui/slider.hpp"
#include "frontend/credits_window.hpp"
#include "frontend/good_person_test.hpp"
#include "frontend/good_person_test_windows.hpp"
#include "frontend/language_window.hpp"
#include "frontend/profile_windows.hpp"
#include "menu_fixture.hpp"

namespace {

class OptionsWindowTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    ModuleInit_Display();
  }
  void TearDown() override {
    // A test may end in another screen mode, so the 800x600 one is restored before the base class
    // tears down and the next test starts.
    if (plat::GraphicsWidth() != 800) plat::Graphics(800, 600, 0, 60, 0);
    MenuTest::TearDown();
  }
  std::shared_ptr<T_Ventana_Menu> Open() {
    // Gives null when the click opened nothing, so callers assert the result before using it.
    Click(*Menu()->TBoton_Options);
    return Current_VentanaMenu;
  }
  // Every control of the window, Close first.
  static std::vector<T_Objeto*> Controls(const T_Ventana_Menu& w) {
    // These are raw pointers, good only while the caller holds the window.
    return {w.MyButtons[0].get(), w.SliderMusica.get(), w.SliderSonidos.get(), w.TutCheckBox.get(),
            w.SpeedUpCheckBox.get(), w.ActivateGPT.get(), w.ChangeIdioma.get(), w.ChangeResolucion.get(),
            w.ActivateCredits.get()};
  }
  // Drags along the object's own height: point, press, move, release. Game steps run after each
  // change, because the script only sets the mouse state and the game has to run to act on it.
  static void Drag(const T_Objeto& o, float toX) {
    plat::script::MoveMouse(static_cast<int>(o.X), static_cast<int>(o.y));
    testenv::RunSteps(1);
    plat::script::SetButton(1, true);
    testenv::RunSteps(3);
    plat::script::MoveMouse(static_cast<int>(toX), static_cast<int>(o.y));
    testenv::RunSteps(2);
    plat::script::SetButton(1, false);
    testenv::RunSteps(1);
  }
  // The two volumes differ, and so do the two switches, so a control wired to the wrong field
  // shows up. The files must be complete before Enter, and the name in the settings must match the
  // profile's for it to become the active one.
  void Start() {
    T_profile p;
    p.InitInventario();
    p.Set_Profile("1", "Ana");
    p.byte_Volume_Music = 10;
    p.byte_Volume_sound = 200;
    p.byte_Tutorial = 0;
    p.byte_SpeedupAble = 1;
    ASSERT_TRUE(p.SaveMe());
    WriteSettings("Ana", "en");
    Enter();
  }
};

TEST_F(OptionsWindowTest, OpensWithTheSavedValuesAndOnlyItsControlsTakePresses) {
  Start();
  T_profile::Me->byte_Volume_Music = 99;  // unsaved: the file wins
  const auto w = Open();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->MoveAble, 0);
  // A slider stands as many units right of the window's X as its volume: 10 for the music and 200
  // for the sounds, not the unsaved 99.
  EXPECT_FLOAT_EQ(w->SliderMusica->X, w->X + 10);
  EXPECT_FLOAT_EQ(w->SliderSonidos->X, w->X + 200);
  EXPECT_EQ(w->TutCheckBox->Checked, 0);
  EXPECT_EQ(w->SpeedUpCheckBox->Checked, 1);
  auto pressable = Pressable();
  auto expected = Controls(*w);
  // Only membership matters, so both lists are sorted before they are compared.
  std::sort(pressable.begin(), pressable.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(pressable, expected);
  Shot("options");
}

TEST_F(OptionsWindowTest, ControlsApplyAtOnceAndCloseSavesTheProfile) {
  Start();
  const auto w = Open();
  ASSERT_TRUE(w);
  Drag(*w->SliderMusica, w->X + 180);
  EXPECT_EQ(T_profile::Me->byte_Volume_Music, 180);
  // Volume 180 of 255 is about 0.706 on the channel, which shows that the drag reached the playing
  // music and not just the profile.
  EXPECT_NEAR(plat::ChannelVolume(Current_MusicPlayer->Channel), 180.0f / 255.0f, 0.01f);
  Click(*w->TutCheckBox);
  EXPECT_EQ(T_profile::Me->byte_Tutorial, 1);
  EXPECT_EQ(ReadProfile(1).byte_Volume_Music, 10) << "written when the window closes";

  // The test, language and credits buttons open over the window and leave it open.
  Click(*w->ActivateGPT);
  ASSERT_TRUE(Find<T_Ventana_GTP>()) << "the test's first page";
  Current_GPT->ActiveStep()->Deactivate();
  Click(*w->ActivateCredits);
  EXPECT_TRUE(Lista_Objetos.Contains(w.get()));
  Find<T_Ventana_Creditos>()->DeleteMe();

  Click(*w->MyButtons[0]);
  // The local w still holds the window after it closes, so its parts can be looked up in the
  // object list below.
  EXPECT_FALSE(Current_VentanaMenu);
  EXPECT_FALSE(Lista_Objetos.Contains(w->SliderMusica.get()));
  // The tick image is an object of its own in the list and has to leave together with its check
  // box.
  EXPECT_FALSE(Lista_Objetos.Contains(w->TutCheckBox->Image_check.get()));
  const T_profile saved = ReadProfile(1);
  EXPECT_EQ(saved.byte_Volume_Music, 180);
  EXPECT_EQ(saved.byte_Tutorial, 1);
  for (T_Objeto* b : MenuButtons(*Menu())) EXPECT_TRUE(IsPressable(b));
}

TEST_F(OptionsWindowTest, TheScreenButtonSwitchesToTheDesktopAndBack) {
  Start();
  const auto w = Open();
  ASSERT_TRUE(w);
  const int dw = Monitor_Width(0), dh = Monitor_Height(0);
  // The tests below tell the two modes apart by the width alone, which an 800-wide desktop would
  // make equal.
  if (dw == 800) GTEST_SKIP() << "an 800-wide desktop always chooses full screen";
  Click(*w->ChangeResolucion);
  EXPECT_EQ(plat::GraphicsWidth(), dw);
  EXPECT_EQ(T_profile::Me->Byte_Fullscreen, 1);
  Shot("options-fullscreen");
  float ox = 0, oy = 0;
  plat::GetOrigin(ox, oy);
  // The virtual screen stands centred: bars at the sides of a wider desktop, above and below a taller one.
  EXPECT_GE(ox, 0.0f);
  EXPECT_GE(oy, 0.0f);
  // Compares dw/dh with 800/600 in whole numbers. A 1920x1080 desktop gives 1152000 > 864000, so
  // bars at the sides; 1280x1024 gives 768000 < 819200, so bars above and below. A 4:3 desktop
  // meets neither condition.
  if (dw * 600 > dh * 800) {
    EXPECT_GT(ox, 0.0f);
  }
  if (dw * 600 < dh * 800) {
    EXPECT_GT(oy, 0.0f);
  }
  EXPECT_EQ(ProjectionMatrix::Design_Width, 800);
  Click(*w->ChangeResolucion);
  EXPECT_EQ(plat::GraphicsWidth(), 800);
  EXPECT_EQ(T_profile::Me->Byte_Fullscreen, 0);
  plat::GetOrigin(ox, oy);
  EXPECT_EQ(ox, 0.0f);
  EXPECT_EQ(oy, 0.0f);
}

// A window manager may grant the full screen, or resize the window, after the switch: the next
// frame fits the picture to the real size, and a click where a button is drawn reaches it.
TEST_F(OptionsWindowTest, AWindowResizedBehindTheGamesBackKeepsPictureBarsAndClicksTogether) {
  Start();
  ProjectionMatrix::Design_Width = 800;  // as the start-up leaves it
  ProjectionMatrix::Design_Height = 600;
  // Changes the mode directly instead of through the options button, so the game has to notice the
  // new size by itself on the next frame.
  ASSERT_TRUE(plat::Graphics(1280, 800, 0, 60, 0));
  const plat::Pixmap frame = Shot("menu-resized-1280x800");
  // The height sets the scale: 1280 / 800 * 600 = 960 units across and 600 down. The 800 units of
  // the menu leave 160 over, 80 on each side.
  EXPECT_EQ(ProjectionMatrix::Projection_Width, 960);
  EXPECT_EQ(ProjectionMatrix::Projection_Height, 600);
  float ox, oy;
  plat::GetOrigin(ox, oy);
  EXPECT_EQ(ox, 80.0f);
  EXPECT_EQ(oy, 0.0f);
  // Bars of 80 units (106 pixels) at both sides, the menu between them.
  for (const int x : {0, 53, 105, 1174, 1226, 1279}) EXPECT_EQ(frame->At(x, 400) & 0xFFFFFF, 0u) << x;
  // The middle must not be black, or an entirely black frame would pass the bar check above. The
  // innermost columns tested there follow from 80 * 800 / 600 = 106.67 pixels: 105 is the last
  // full column of the left bar, 1174 the first full one of the right.
  EXPECT_NE(frame->At(640, 400) & 0xFFFFFF, 0u);

  const auto w = Open();
  ASSERT_TRUE(w) << "the Options button reacts where it is drawn";
  Click(*w->TutCheckBox);
  EXPECT_EQ(w->TutCheckBox->Checked, 1);
  // The drawn pointer stands where the mouse is, in window pixels.
  float px, py;
  // Both positions are turned from virtual units into window pixels before they are compared; the
  // tolerance of 2 leaves room for whole-pixel mouse positions.
  plat::ToPixels(Current_MousePointer->X, Current_MousePointer->y, px, py);
  plat::ToPixels(w->TutCheckBox->X, w->TutCheckBox->y, ox, oy);
  EXPECT_NEAR(px, ox, 2.0f);
  EXPECT_NEAR(py, oy, 2.0f);
}

TEST_F(OptionsWindowTest, ALanguageChosenFromTheOptionsRebuildsTheMenuAndKeepsTheChanges) {
  Start();
  const auto w = Open();
  ASSERT_TRUE(w);
  // The options window is not closed by hand after this, so the 30 reaches the file only if the
  // language change saves it.
  Drag(*w->SliderSonidos, w->X + 30);
  Click(*w->ChangeIdioma);
  const auto lang = Find<T_Ventana_ChangeLanguage>();
  ASSERT_TRUE(lang);
  EXPECT_TRUE(Lista_Objetos.Contains(w.get()));
  EXPECT_TRUE(IsPressable(lang->MyButtons[0].get()));
  for (T_Objeto* b : MenuButtons(*Menu())) EXPECT_FALSE(IsPressable(b));
  Shot("options_language");
  Click(*lang->myLanguageLista->Lista_Filas[1]->Array_MyVisible_Slots[0]->MyContenido);  // Español
  plat::script::MoveMouse(700, 580);
  testenv::RunSteps(2);
  Shot("options_language_selected");
  // The language code is the last thing in the settings file, so its final two bytes show the
  // choice was written before the language window closes.
  EXPECT_EQ(SettingsBytes().substr(SettingsBytes().size() - 2), "es");
  Click(*lang->MyButtons[0]);

  EXPECT_FALSE(Find<T_Ventana_ChangeLanguage>());
  EXPECT_FALSE(Find<T_Ventana_Menu>());
  EXPECT_FALSE(Current_VentanaMenu);
  // Menu() is asked again here, since the menu was rebuilt and pointers taken from the earlier one
  // would be stale.
  EXPECT_EQ(Menu()->TBoton_Start->MyContentText->MyTexto, "Empezar");
  EXPECT_EQ(ReadProfile(1).byte_Volume_sound, 30) << "what was set in the options is kept";
  EXPECT_EQ(T_profile::Me->byte_Volume_sound, 30);
  auto pressable = Pressable();
  auto menu = MenuButtons(*Menu());
  std::sort(pressable.begin(), pressable.end());
  std::sort(menu.begin(), menu.end());
  EXPECT_EQ(pressable, menu);
  ASSERT_TRUE(Open());
  Shot("options_es");
}

// The options' Close lies outside the language window: it must not close them beneath it and free
// the menu under a window that is still open.
TEST_F(OptionsWindowTest, UnderTheLanguageWindowOnlyItReacts) {
  Start();
  const auto w = Open();
  ASSERT_TRUE(w);
  Click(*w->ChangeIdioma);
  const auto lang = Find<T_Ventana_ChangeLanguage>();
  ASSERT_TRUE(lang);
  const auto& grid = *lang->myLanguageLista;
  // The permitted set is the language window's Close, the list's two arrows and the button in the
  // first slot of each row.
  std::vector<T_Objeto*> expected = {lang->MyButtons[0].get(), grid.butUP.get(), grid.botonDown.get()};
  for (const auto& row : grid.Lista_Filas) expected.push_back(row->Array_MyVisible_Slots[0]->MyContenido.get());
  auto pressable = Pressable();
  std::sort(pressable.begin(), pressable.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(pressable, expected);

  // Neither click may have an effect: the first would close the options, the second would move the
  // music slider.
  Click(*w->MyButtons[0]);
  Click(*w->SliderMusica);
  EXPECT_TRUE(Lista_Objetos.Contains(w.get())) << "the options stay under the open language window";
  EXPECT_TRUE(Lista_Objetos.Contains(lang.get()));
  for (T_Objeto* b : MenuButtons(*Menu())) EXPECT_FALSE(IsPressable(b));
  Click(*Menu()->TBoton_UserChange);
  EXPECT_FALSE(Find<T_Ventana_ChangePlayerList>());
}

TEST_F(OptionsWindowTest, EveryCreditLineFitsTheWindowInBothLanguages) {
  Start();
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    // The language is set before the window is created, so that its lines are made in that
    // language.
    SetLocale(language);
    const auto credits = T_Ventana_Creditos::createVentanaCreditos();
    credits->Textos.ForEach([&](const std::shared_ptr<T_TextBox>& t) {
      EXPECT_EQ(t->MyTexto.find('@'), std::string::npos) << t->MyTexto;
      // Text is measured at the current drawing scale, so each line's own scale is set before its
      // width is taken.
      plat::SetScale(t->Escala, t->Escala);
      EXPECT_LT(t->MyEstilo->TextWidth(t->MyTexto, -1), credits->MyWidth - 2 * credits->MarginContent) << t->MyTexto;
    });
    const float bottom = credits->Textos.Last()->y;
    EXPECT_LT(bottom, credits->MyButtons[0]->y - 30) << "the last line stands clear of Close";
    credits->DeleteMe();
  }
}

TEST_F(OptionsWindowTest, CreditsCloseUnderTheOptionsAndKeepTheirSpacing) {
  Start();
  const auto w = Open();
  ASSERT_TRUE(w);
  Click(*w->ActivateCredits);
  const auto credits = Find<T_Ventana_Creditos>();
  ASSERT_TRUE(credits);
  // Asserted rather than expected, because the lines are fetched by index below.
  ASSERT_EQ(credits->Textos.Count(), 14);
  const auto line = [&](int i) { return credits->Textos.ValueAtIndex(i); };
  plat::SetScale(0.85f, 0.85f);
  const float h = line(0)->MyEstilo->TextHeight(line(0)->MyTexto);
  EXPECT_NEAR(line(1)->y - line(0)->y, h + h / 4.5f, 0.01f);
  EXPECT_NEAR(line(2)->y - line(1)->y, h - h / 4.5f, 0.01f);
  EXPECT_NEAR(line(3)->y - line(2)->y, 35.0f, 0.01f);
  EXPECT_EQ(line(0)->Escala, 0.6f);
  EXPECT_EQ(line(5)->MyTexto, credits->String_MerrowDorvan);
  Shot("credits");

  Click(*credits->MyButtons[0]);
  EXPECT_FALSE(Lista_Objetos.Contains(credits.get()));
  EXPECT_FALSE(Lista_Objetos.Contains(line(0).get()));
  Click(*w->SpeedUpCheckBox);
  EXPECT_EQ(T_profile::Me->byte_SpeedupAble, 0) << "the options still react";
}

}  // namespace
