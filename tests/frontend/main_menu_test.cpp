/*
 * Drives the real start menu through scripted mouse input and checks what ends up on screen, on
 * disk and in the shared globals. A typical test writes settings and profile files, builds the
 * menu, clicks buttons at their own coordinates, then reads the draw list, the active state or the
 * saved files. Files must be written before the menu is built, because building it picks the
 * player and decides whether to ask for a language. Input takes effect when steps run, so the
 * order of mouse calls and steps decides what the menu sees.
 */
#include "frontend/main_menu.hpp"

#include "frontend/good_person_test.hpp"
#include "frontend/language_window.hpp"
#include "frontend/profile_windows.hpp"
#include "frontend/statistics_window.hpp"
#include "gameplay/level_config.hpp"
#include "menu_fixture.hpp"

namespace {

using MainMenuTest = MenuTest;

// As the game starts, the paper behind the menu is still being decoded when the menu is built: the
// first frame shows it all the same.
TEST_F(MainMenuTest, TheFirstFrameShowsThePaperDecodedAhead) {
  plat::ForgetAllPictures();
  plat::PrefetchPictures({"fondopapel-4.png"}, 1);
  auto menu = T_GameState_Menu::createme();
  const auto paper = std::dynamic_pointer_cast<T_Fondo_Grafico>(Lista_Objetos.First());
  ASSERT_TRUE(paper);
  EXPECT_EQ(plat::ImageWidth(paper->My_Imagen), 800);
  // No step runs before this frame, so the paper has to be ready at draw time and cannot rely on a
  // later update.
  const testenv::Frame first = FirstFrame();
  const plat::Pixmap file = plat::LoadPixmapPNG("fondopapel-4.png");
  ASSERT_TRUE(first.pixels && file);
  // The points lie near the bottom corners and the left edge, where the menu draws nothing over
  // the paper, so the pixels can be compared with the file directly.
  for (const auto& [x, y] : {std::pair{4, 596}, std::pair{795, 596}, std::pair{4, 300}})
    EXPECT_EQ(first.pixels->At(x, y), file->At(x, y)) << x << "," << y;
  EXPECT_EQ(paper->My_Imagen->pixmap, plat::LoadImage("fondopapel-4.png", -1)->pixmap);
}

TEST_F(MainMenuTest, FirstStartMakesOneNewPlayerAndAsksForTheLanguageUntilOneIsChosen) {
  StartUp();
  testenv::RunSteps(1);
  EXPECT_EQ(ProfileFiles(), std::vector<std::string>{"1.prf"});
  EXPECT_EQ(ReadProfile(1).Player_Name, "New Player");
  // "New Player" takes 10 of these 18 bytes. Choosing a language below adds its two-letter code,
  // which gives 20.
  EXPECT_EQ(SettingsBytes().size(), 18u) << "the name and an empty language";
  EXPECT_TRUE(std::filesystem::exists(folder + "achiBackDef01.png"));
  EXPECT_EQ(Current_WelcomeText->MyTexto, "Bienvenido, New Player");
  auto window = Find<T_Ventana_ChangeLanguage>();
  ASSERT_TRUE(window);
  for (T_Objeto* b : MenuButtons(*Menu())) EXPECT_FALSE(IsPressable(b));
  Shot("menu_first_start");

  // Closed without a choice: asked again on the rebuilt menu, and nothing written.
  Click(*window->MyButtons[0]);
  // Closing without a choice builds a new window, so it has to be looked up again; the old pointer
  // still refers to the closed one.
  window = Find<T_Ventana_ChangeLanguage>();
  ASSERT_TRUE(window);
  EXPECT_EQ(SettingsBytes().size(), 18u);

  // Taken from the second window's list: the first row's first cell holds the English button.
  const auto english = window->myLanguageLista->Lista_Filas[0]->Array_MyVisible_Slots[0]->MyContenido;
  Click(*english);
  EXPECT_EQ(SettingsBytes().size(), 20u) << "saved before the window closes";
  Click(*window->MyButtons[0]);
  EXPECT_FALSE(Find<T_Ventana_ChangeLanguage>());
  EXPECT_EQ(Current_WelcomeText->MyTexto, "Welcome, New Player");
  EXPECT_EQ(Menu()->TBoton_Start->MyContentText->MyTexto, "Start");
  EXPECT_EQ(ProfileFiles(), std::vector<std::string>{"1.prf"});
  for (T_Objeto* b : MenuButtons(*Menu())) EXPECT_TRUE(IsPressable(b));
}

// The first pass of the game draws before any step: nothing the language list placed may be
// pulled back toward where it was made.
TEST_F(MainMenuTest, TheFirstFrameLeavesTheLanguageListWhereItWasPlaced) {
  // Built without drawing, so the positions recorded below are those from construction, before any
  // frame or step could move something.
  T_GameState_Menu::createme();
  const auto window = Find<T_Ventana_ChangeLanguage>();
  ASSERT_TRUE(window);
  const auto& grid = *window->myLanguageLista;
  std::vector<std::pair<std::shared_ptr<T_Objeto>, std::pair<float, float>>> placed;
  const auto keep = [&](const std::shared_ptr<T_Objeto>& o) {
    // A slot may hold nothing, so null objects are skipped.
    if (o) placed.push_back({o, {o->X, o->y}});
  };
  for (const auto& row : grid.Lista_Filas) {
    keep(row);
    for (const auto& cell : row->Array_MyVisible_Slots) {
      keep(cell);
      keep(cell->MyContenido);
      // A button's label is an object with its own position and could drift away from its button,
      // so it is recorded too.
      if (const auto b = std::dynamic_pointer_cast<T_Boton>(cell->MyContenido)) keep(b->MyContentText);
    }
  }
  keep(grid.butUP);
  keep(grid.botonDown);
  keep(grid.Vert_Rango);
  keep(grid.Vert_Rango->MyContentText);
  keep(grid.Slider_Ver);

  // Positions are compared after one frame without steps and two further steps, so neither drawing
  // nor updating may shift them.
  FirstFrame();
  testenv::RunSteps(2);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_FLOAT_EQ(placed[i].first->X, placed[i].second.first) << "object " << i;
    EXPECT_FLOAT_EQ(placed[i].first->y, placed[i].second.second) << "object " << i;
  }
  // The knob starts at the top of its bar, clear of the range label in the bar's middle.
  EXPECT_LT(grid.Slider_Ver->y + plat::ImageHeight(grid.Slider_Ver->My_Imagen) / 2.0f,
            grid.Vert_Rango->MyContentText->y);
}

// A tap quicker than a pass of the main loop, with one step a pass (the fewest a fast screen gives).
TEST_F(MainMenuTest, AQuickTapOnAMenuButtonOpensItsWindow) {
  WriteProfile(1, "Ana");
  // With a known player and a language set, no language window opens to hold the mouse.
  WriteSettings("Ana", "en");
  const auto menu = Enter();
  plat::script::MoveMouse(static_cast<int>(menu->TBoton_Options->X), static_cast<int>(menu->TBoton_Options->y));
  testenv::RunSteps(1);
  // Press and release both come before the next step, so no step ever runs with the button still
  // held down.
  plat::script::SetButton(1, true);
  plat::script::SetButton(1, false);
  for (int i = 0; i < 4; ++i) testenv::RunSteps(1);
  EXPECT_TRUE(Current_VentanaMenu);
}

TEST_F(MainMenuTest, LoadsTheSettingsPlayerAndShowsTheScreen) {
  WriteProfile(1, "Bea", 10);
  WriteProfile(2, "Ana", 700);
  // "Ana" is in file 2, so taking the first file would load Bea; the score of 700 instead of 10
  // confirms which one was read.
  WriteSettings("Ana", "en");
  const auto menu = Enter();
  EXPECT_EQ(T_profile::Me->MyFile_name, "2");
  EXPECT_EQ(T_profile::Me->Player_Score, 700);
  EXPECT_EQ(Current_WelcomeText->MyTexto, "Welcome, Ana");
  EXPECT_EQ(ProfileFiles().size(), 2u);
  EXPECT_FALSE(Find<T_Ventana_ChangeLanguage>());
  EXPECT_EQ(Current_MusicPlayer->File, "MenuPrincipal.ogg");
  EXPECT_EQ(Lista_Objetos.Last(), Current_MousePointer) << "the pointer is drawn last";
  EXPECT_TRUE(std::dynamic_pointer_cast<T_Fondo_Grafico>(Lista_Objetos.First()));
  EXPECT_EQ(menu->TBoton_Start->MyContentText->Escala, 1.1f);
  const plat::Pixmap pm = Shot("menu");
  // The paper shows at a free corner, and the Start button is drawn over it.
  EXPECT_NE(plat::ReadPixel(pm, 520, 310) & 0xFFFFFF, plat::ReadPixel(pm, 790, 590) & 0xFFFFFF);
}

TEST_F(MainMenuTest, ASettingsPlayerWithoutAFileFallsBackToAnExistingNewPlayer) {
  WriteProfile(3, "New Player");
  WriteProfile(4, "Bea");
  WriteSettings("Gone", "en");
  Enter();
  EXPECT_EQ(ProfileFiles(), (std::vector<std::string>{"3.prf", "4.prf"})) << "no further file";
  EXPECT_EQ(T_profile::Me->MyFile_name, "3");
  // The fallback is written back, so the settings name an existing player again.
  EXPECT_NE(SettingsBytes().find("New Player"), std::string::npos);
}

TEST_F(MainMenuTest, EveryEntryMakesANewScreenOverTheSameSettingsListAndPlayers) {
  WriteProfile(1, "Ana");
  WriteSettings("Ana", "en");
  Enter();
  const auto ini = Current_INI;
  const auto list = Current_ProfilesList;
  const auto sfx = Current_SoundPlayer;
  const auto music = Current_MusicPlayer;
  const auto profile = T_profile::Me;
  // This copy keeps the first pointer alive, so the new one cannot get the same address and make
  // the later comparison fail by chance.
  const auto pointer = Current_MousePointer;
  const auto test = Current_GPTCreationInterface;
  Lista_Objetos.Clear();
  Enter();
  EXPECT_EQ(Current_INI, ini);
  EXPECT_EQ(Current_ProfilesList, list);
  EXPECT_EQ(Current_SoundPlayer, sfx);
  EXPECT_EQ(Current_MusicPlayer, music);
  EXPECT_NE(T_profile::Me, profile);
  EXPECT_NE(Current_MousePointer, pointer);
  EXPECT_EQ(T_Global_Objects::Me->MousePointer, Current_MousePointer);
  EXPECT_TRUE(test);
  EXPECT_NE(Current_GPTCreationInterface, test) << "a fresh good-person test each time";
}

TEST_F(MainMenuTest, EachWindowButtonHoldsTheMouseUntilItsWindowCloses) {
  WriteProfile(1, "Ana");
  WriteSettings("Ana", "en");
  const auto menu = Enter();
  // Start and Quit are left out: one leaves the menu and the other ends the process, and neither
  // opens a window over it.
  const std::shared_ptr<T_Boton_Menu> openers[] = {menu->TBoton_Statistics, menu->TBoton_UserNew,
                                                   menu->TBoton_UserChange, menu->TBoton_Options};
  for (const auto& opener : openers) {
    SCOPED_TRACE(opener->MyContentText->MyTexto);
    Click(*opener);
    // The button holds its window weakly. The locked copy keeps the window alive after closing, so
    // its address can still be looked up in the draw list.
    const auto window = opener->MyWindow.lock();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->MoveAble, 0);
    for (T_Objeto* b : MenuButtons(*menu)) EXPECT_FALSE(IsPressable(b));
    EXPECT_TRUE(IsPressable(window->MyButtons[0].get()));
    // A press on Start beside or under the window does nothing.
    Click(*menu->TBoton_Start);
    EXPECT_EQ(Current_StateManager->GetActiveState(), menu);
    Click(*window->MyButtons[opener == menu->TBoton_UserNew ? 1 : 0]);  // Cancel or Close
    EXPECT_FALSE(Lista_Objetos.Contains(window.get()));
    for (T_Objeto* b : MenuButtons(*menu)) EXPECT_TRUE(IsPressable(b));
  }
}

TEST_F(MainMenuTest, ButtonsClickButQuitIsSilent) {
  WriteProfile(1, "Ana");
  WriteSettings("Ana", "en");
  const auto menu = Enter();
  plat::script::MoveMouse(static_cast<int>(menu->TBoton_Options->X), static_cast<int>(menu->TBoton_Options->y));
  plat::script::SetButton(1, true);
  testenv::RunSteps(3);
  // The sound belongs to the press: the button is still down here.
  EXPECT_EQ(plat::ChannelFile(Current_SoundPlayer->Channel), "Boton.ogg");
  plat::script::SetButton(1, false);
  plat::script::MoveMouse(5, 5);  // released away: nothing opens
  testenv::RunSteps(2);
  const plat::Channel before = Current_SoundPlayer->Channel;
  plat::script::MoveMouse(static_cast<int>(menu->TBoton_Quit->X), static_cast<int>(menu->TBoton_Quit->y));
  plat::script::SetButton(1, true);
  testenv::RunSteps(3);
  EXPECT_EQ(Current_SoundPlayer->Channel, before) << "no effect started";
  plat::script::SetButton(1, false);
  // Moved away before the next step, so the release does not land on Quit and end the test
  // process.
  plat::script::MoveMouse(5, 5);
  testenv::RunSteps(2);
}

TEST_F(MainMenuTest, QuitSavesBothFilesAndEndsAtOnceWithoutTheLog) {
  // Forked, so that the child writes into this test's folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  WriteProfile(1, "Ana");
  WriteSettings("Ana", "en");
  const auto menu = Enter();
  // Changed in memory alone, so finding the new values on disk proves that quitting saved them.
  T_profile::Me->Player_Money = 4321;
  Current_INI->Language = "es";
  // The click runs in a child process, which exits there; this process goes on and reads the files
  // the child left.
  EXPECT_EXIT(Click(*menu->TBoton_Quit), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadProfile(1).Player_Money, 4321);
  EXPECT_EQ(SettingsBytes().substr(SettingsBytes().size() - 2), "es");
  EXPECT_FALSE(std::filesystem::exists(folder + "DebugLog.txt"));
}

TEST_F(MainMenuTest, StartLeavesTheMenuForTheConfiguration) {
  WriteProfile(1, "Ana");
  WriteSettings("Ana", "en");
  const auto menu = Enter();
  Click(*menu->TBoton_Start);
  EXPECT_TRUE(std::dynamic_pointer_cast<T_GameState_GamePlayCnfg>(Current_StateManager->GetActiveState()));
  EXPECT_TRUE(Find<T_BotonEmpezarNivel>());
  // The local pointer still keeps the old menu alive, so the check is that its buttons have left
  // the draw list, not that they are destroyed.
  for (const auto& o : Lista_Objetos.Snapshot()) EXPECT_FALSE(std::dynamic_pointer_cast<T_Boton_Menu>(o));
}

}  // namespace
