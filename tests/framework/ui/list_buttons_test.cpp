/*
 * Presses the list buttons that choose a player or a language and checks the loaded profile, the
 * saved settings, the welcome text and the highlight. The fixture writes two profiles and a
 * settings file to a temporary folder and loads Ana as the active player. Settings are read back
 * from disk, so a change made only in memory does not pass. Selected players and selected
 * languages are kept in two separate global lists.
 */
#include "framework/ui/list_buttons.hpp"

#include <filesystem>

#include "framework/persist/data_folder.hpp"
#include "framework/persist/profile.hpp"
#include "framework/persist/profiles_list.hpp"
#include "framework/persist/settings_file.hpp"
#include "framework/text/locale.hpp"
#include "framework/text/text_box.hpp"
#include "framework/text/welcome_text.hpp"
#include "list_grid_fixture.hpp"

namespace {

class ListButtonsTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    LoadGameTexts();
    testenv::MakeTempDataFolder();
    // The scores tell which file was loaded: 10 means 1.prf and 20 means 2.prf.
    Save("1", "Ana", 10);
    Save("2", "Bea", 20);
    T_profile::Me = std::make_shared<T_profile>();
    // Gives the object its file name first, since LoadMe needs it to find 1.prf.
    T_profile::Me->Set_Profile("1", "Ana");
    ASSERT_TRUE(T_profile::Me->LoadMe());
    T_Profiles_List::createme();
    T_INI::createme();
    Current_INI->ActivePlayerName = "Ana";
    Current_INI->Language = "en";
    // Written out so that a test whose click must change nothing still finds Ana in the saved
    // settings.
    ASSERT_TRUE(Current_INI->Save_ini());
    Current_WelcomeText = T_textbox_Welcomeplayer::createme(20, 20);
    Current_WelcomeText->MyTexto = "Welcome, Ana";
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(Data_Folder, ec);
    Current_ProfilesList.reset();
    Current_INI.reset();
    Current_WelcomeText.reset();
    GridTest::TearDown();
  }
  static void Save(const std::string& file, const std::string& name, int score) {
    T_profile p;
    // The ASSERT below needs a function returning void and leaves only this helper: a failed save
    // marks the test as failed, but the caller carries on.
    p.Set_Profile(file, name);
    p.Player_Score = score;
    ASSERT_TRUE(p.SaveMe());
  }
  // The settings as the next start would read them.
  static T_INI SavedSettings() {
    T_INI ini;
    ini.Read_ini();
    return ini;
  }
  // A profile list of one button per name, started.
  std::vector<std::shared_ptr<T_ListaButton_Player>> PlayerList(const std::vector<std::string>& names) {
    auto g = T_Lista_ScrollBar::createListScroller(250, 150);
    for (const auto& n : names) g->Insert_Button(n, 1);
    g->Start_Grid(300, 200, 0);
    // A slot holding another type of content gives a null entry here, so the first test checks its
    // buttons before using them.
    std::vector<std::shared_ptr<T_ListaButton_Player>> out;
    for (const auto& row : g->Lista_Filas)
      out.push_back(std::dynamic_pointer_cast<T_ListaButton_Player>(row->Array_MyVisible_Slots[0]->MyContenido));
    // The fixture keeps the grid for the rest of the test. A button's ListaParent is a weak
    // pointer and would not keep it alive.
    grids.push_back(g);
    return out;
  }
  std::vector<std::shared_ptr<T_Lista_ScrollBar>> grids;
};

TEST_F(ListButtonsTest, AProfileButtonMakesItsProfileActiveAndSelectsOnlyItself) {
  const auto b = PlayerList({"Ana", "Bea"});
  ASSERT_TRUE(b[0] && b[1]);
  EXPECT_EQ(b[0]->MyContentText->MyTexto, "Ana");
  EXPECT_EQ(b[0]->ListaParent.lock(), grids[0]);
  // The resting shade depends on the row, 0.28 for the first and 0.1 for the second. A button has
  // to remember its own, as it returns to it when another one is selected.
  EXPECT_NEAR(b[0]->Alpha_Original, 0.28f, 1e-6f);
  EXPECT_NEAR(b[1]->Alpha_Original, 0.1f, 1e-6f) << "second row";
  EXPECT_EQ(b[1]->My_Imagen, grids[0]->Lista_Filas[1]->Array_MyVisible_Slots[0]->My_Imagen) << "the cell's rectangle";

  ClickOn(*b[1]);
  EXPECT_EQ(LastEffect(), "Boton.ogg");
  EXPECT_EQ(T_profile::Me->Player_Name, "Bea");
  EXPECT_EQ(T_profile::Me->MyFile_name, "2");
  EXPECT_EQ(T_profile::Me->Player_Score, 20);
  EXPECT_EQ(Current_WelcomeText->MyTexto, "Welcome, Bea");
  EXPECT_EQ(SavedSettings().ActivePlayerName, "Bea");
  EXPECT_NEAR(b[1]->AlphaTransp, 0.85f, 1e-6f);
  EXPECT_EQ(Lista_SelectedPlayers->Count(), 1);

  ClickOn(*b[0]);
  EXPECT_EQ(T_profile::Me->Player_Score, 10);
  EXPECT_NEAR(b[0]->AlphaTransp, 0.85f, 1e-6f);
  EXPECT_NEAR(b[1]->AlphaTransp, 0.1f, 1e-6f) << "back to its own shade, not the first row's";
  ClickOn(*b[0]);
  EXPECT_NEAR(b[0]->AlphaTransp, 0.85f, 1e-6f) << "pressed twice it stays selected";
  EXPECT_EQ(Lista_SelectedPlayers->Count(), 1);
  EXPECT_EQ(Lista_SelectedPlayers->First(), b[0]);
}

// Both buttons are made from the name alone, so pressing the second still ends at 1.prf with its
// score of 10, not at 3.prf with 30.
TEST_F(ListButtonsTest, TwoProfilesOfOneNameBothLoadTheFirstFile) {
  Save("3", "Ana", 30);
  const auto b = PlayerList({"Ana", "Ana"});
  ClickOn(*b[1]);
  EXPECT_EQ(T_profile::Me->MyFile_name, "1");
  EXPECT_EQ(T_profile::Me->Player_Score, 10);
}

TEST_F(ListButtonsTest, AProfileWhoseFileHasGoneLeavesTheActivePlayerAlone) {
  const auto b = PlayerList({"Ana", "Bea"});
  // Ana is pressed first so that there is a selection to keep. Bea's file goes only after the list
  // is built, which leaves a button with nothing to load.
  ClickOn(*b[0]);
  std::filesystem::remove(Data_Folder + "2.prf");
  ClickOn(*b[1]);
  EXPECT_EQ(T_profile::Me->Player_Name, "Ana");
  EXPECT_EQ(T_profile::Me->MyFile_name, "1");
  EXPECT_EQ(SavedSettings().ActivePlayerName, "Ana");
  EXPECT_EQ(Current_WelcomeText->MyTexto, "Welcome, Ana");
  // The failed load must not leave a new profile file behind either.
  EXPECT_FALSE(std::filesystem::exists(Data_Folder + "0.prf"));
  EXPECT_EQ(Lista_SelectedPlayers->First(), b[0]) << "the selection stays where it was";
}

TEST_F(ListButtonsTest, ALanguageButtonSetsTheLanguageAndSavesTheSettings) {
  // A player is selected first, so that the end of the test can show that choosing a language
  // leaves that selection alone.
  const auto players = PlayerList({"Ana"});
  ClickOn(*players[0]);
  auto g = T_Lista_ScrollBar::createListScroller(250, 350);
  for (const char* code : {"en", "es"}) g->Inster_Language_Button(code, 1);
  g->Start_Grid(300, 200, 0);
  std::vector<std::shared_ptr<T_ListaButton_Language>> b;
  for (const auto& row : g->Lista_Filas)
    b.push_back(std::dynamic_pointer_cast<T_ListaButton_Language>(row->Array_MyVisible_Slots[0]->MyContenido));
  EXPECT_EQ(b[0]->MyContentText->MyTexto, "English");
  // The n with a tilde is the single byte F1, as in Latin-1, not the two bytes of UTF-8. The
  // escape ends there because the next letter, o, is not a hex digit.
  EXPECT_EQ(b[1]->MyContentText->MyTexto, "Espa\xF1ol");

  ClickOn(*b[1]);
  EXPECT_EQ(GetCurrentLocale(), "es");
  EXPECT_EQ(Current_INI->Language, "es");
  EXPECT_EQ(SavedSettings().Language, "es");
  EXPECT_NEAR(b[1]->AlphaTransp, 0.85f, 1e-6f);
  ClickOn(*b[0]);
  EXPECT_EQ(SavedSettings().Language, "en");
  EXPECT_NEAR(b[1]->AlphaTransp, 0.1f, 1e-6f);
  EXPECT_EQ(Lista_SelectedLanguages->Count(), 1);
  EXPECT_NEAR(players[0]->AlphaTransp, 0.85f, 1e-6f) << "the profile selection is another list";
}

}  // namespace
