#include "frontend/profile_windows.hpp"

#include <algorithm>
#include <cmath>

#include "framework/ui/dialogs.hpp"
#include "menu_fixture.hpp"

namespace {

// Relative luminance of a colour, 0 (black) to 1 (white), as the eye weighs red, green and blue.
double Luminance(int r, int g, int b) {
  const auto lin = [](int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
double Luminance(std::uint32_t argb) {
  return Luminance(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                   static_cast<int>(argb & 0xFF));
}
// Contrast of two luminances, 1 (none) to 21 (black on white).
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The menu with its choose-profile window open.
class ProfileWindowsTest : public MenuTest {
 protected:
  std::shared_ptr<T_Ventana_ChangePlayerList> OpenChooser() {
    Click(*Menu()->TBoton_UserChange);
    auto w = std::dynamic_pointer_cast<T_Ventana_ChangePlayerList>(Menu()->TBoton_UserChange->MyWindow.lock());
    EXPECT_TRUE(w);
    return w;
  }
  static std::vector<std::string> Rows(const T_Ventana_ChangePlayerList& w) {
    std::vector<std::string> out;
    for (const auto& row : w.myPlayerLista->Lista_Filas)
      out.push_back(std::static_pointer_cast<T_Boton>(row->Array_MyVisible_Slots[0]->MyContenido)->MyContentText->MyTexto);
    return out;
  }
  static std::shared_ptr<T_Boton> RowButton(const T_Ventana_ChangePlayerList& w, int i) {
    return std::static_pointer_cast<T_Boton>(w.myPlayerLista->Lista_Filas[i]->Array_MyVisible_Slots[0]->MyContenido);
  }
  // Delete Profile, then Yes.
  static void DeleteActive(const T_Ventana_ChangePlayerList& w) {
    Click(*w.MyButtons[1]);
    ASSERT_TRUE(w.MyChildWindow1);
    Click(*w.MyChildWindow1->MyButtons[0]);
  }
  // What the chooser permits: Close, Delete, the arrows, the knob and every row.
  static std::vector<T_Objeto*> ChooserSet(const T_Ventana_ChangePlayerList& w) {
    std::vector<T_Objeto*> out = {w.MyButtons[0].get(), w.MyButtons[1].get()};
    for (const auto& row : w.myPlayerLista->Lista_Filas) out.push_back(row->Array_MyVisible_Slots[0]->MyContenido.get());
    return out;
  }
};

TEST_F(ProfileWindowsTest, DeletingTheOnlyNewPlayerMakesAFreshOneAfterTheHighestFile) {
  WriteProfile(2, "New Player");
  WriteProfile(5, "Ana");
  WriteSettings("New Player", "en");
  Enter();
  const auto w = OpenChooser();
  ASSERT_TRUE(w);
  EXPECT_EQ(Rows(*w), (std::vector<std::string>{"New Player", "Ana"}));
  Shot("profiles_choose");
  Click(*w->MyButtons[1]);
  ASSERT_TRUE(w->MyChildWindow1);
  Shot("profiles_delete_confirmation");
  Click(*w->MyChildWindow1->MyButtons[0]);

  EXPECT_EQ(ProfileFiles(), (std::vector<std::string>{"5.prf", "6.prf"}));
  EXPECT_EQ(T_profile::Me->MyFile_name, "6");
  EXPECT_EQ(ReadProfile(6).Player_Name, "New Player");
  EXPECT_TRUE(std::filesystem::exists(folder + "achiBackDef06.png"));
  EXPECT_NE(SettingsBytes().find("New Player"), std::string::npos);
  EXPECT_EQ(Current_WelcomeText->MyTexto, "Welcome, New Player");
  EXPECT_EQ(Rows(*w), (std::vector<std::string>{"Ana", "New Player"}));
  EXPECT_FALSE(w->MyChildWindow1);
  EXPECT_TRUE(Lista_Objetos.Contains(w.get())) << "the chooser stays open";
  for (T_Objeto* o : ChooserSet(*w)) EXPECT_TRUE(IsPressable(o));
  EXPECT_TRUE(IsPressable(w->myPlayerLista->Slider_Ver.get()));
}

// The chosen row stands out, and every name reads on its own slip, chosen or not.
TEST_F(ProfileWindowsTest, TheChosenRowStandsOutAndEveryNameReads) {
  WriteProfile(1, "New Player");
  WriteProfile(2, "Ana");
  WriteProfile(3, "Berta");
  WriteSettings("New Player", "en");
  Enter();
  const auto w = OpenChooser();
  ASSERT_TRUE(w);
  Click(*RowButton(*w, 1));
  plat::script::MoveMouse(700, 580);  // the pointer off the rows
  testenv::RunSteps(2);
  const plat::Pixmap shown = Shot("profiles_choose_selected");
  double ground[3] = {};
  for (int i = 0; i < 3; ++i) {
    const auto b = RowButton(*w, i);
    ASSERT_TRUE(b->My_Imagen);
    // The slip's corner, clear of the name.
    const int x = static_cast<int>(b->X - b->My_Imagen->handle_x) + 1;
    const int y = static_cast<int>(b->y - b->My_Imagen->handle_y) + 1;
    ground[i] = Luminance(plat::ReadPixel(shown, x, y));
    const auto& name = *b->MyContentText;
    EXPECT_GE(Contrast(ground[i], Luminance(name.C_red, name.C_Green, name.C_Blue)), 4.5) << name.MyTexto;
  }
  EXPECT_GT(ground[1], ground[0] + 0.2) << "the chosen slip is the bright one";
  EXPECT_GT(ground[1], ground[2] + 0.2);
}

TEST_F(ProfileWindowsTest, DeletingAnotherProfileFallsBackToTheExistingNewPlayer) {
  WriteProfile(1, "New Player");
  WriteProfile(2, "Ana", 300);
  WriteSettings("Ana", "en");
  Enter();
  const auto w = OpenChooser();
  ASSERT_TRUE(w);
  DeleteActive(*w);
  EXPECT_EQ(ProfileFiles(), std::vector<std::string>{"1.prf"});
  EXPECT_EQ(T_profile::Me->MyFile_name, "1");
  EXPECT_EQ(T_profile::Me->Player_Score, 0);
  EXPECT_EQ(Rows(*w), std::vector<std::string>{"New Player"});
}

TEST_F(ProfileWindowsTest, OneConfirmationAtATimeNamingTheLastChosenProfile) {
  WriteProfile(1, "Ana");
  WriteProfile(2, "Bea");
  WriteSettings("Ana", "en");
  Enter();
  const auto w = OpenChooser();
  ASSERT_TRUE(w);
  Click(*RowButton(*w, 1));  // Bea becomes the active profile
  EXPECT_EQ(T_profile::Me->Player_Name, "Bea");
  Click(*w->MyButtons[1]);
  const auto first = w->MyChildWindow1;
  ASSERT_TRUE(first);
  EXPECT_NE(first->MyText->MyTexto.find("<Bea>"), std::string::npos);
  // Under the confirmation only its Yes and Close take presses; Delete Profile is not among them.
  EXPECT_FALSE(IsPressable(w->MyButtons[1].get()));
  Click(*w->MyButtons[1]);
  EXPECT_EQ(w->MyChildWindow1, first);
  EXPECT_EQ(CountOf<T_Ventana_Del_ProfileConfirmation>(), 1);

  Click(*first->MyButtons[1]);  // Close: nothing deleted
  EXPECT_FALSE(w->MyChildWindow1);
  EXPECT_EQ(ProfileFiles().size(), 2u);
  for (T_Objeto* o : ChooserSet(*w)) EXPECT_TRUE(IsPressable(o));
  for (T_Objeto* b : MenuButtons(*Menu())) EXPECT_FALSE(IsPressable(b));

  // Closing the chooser with a confirmation open takes both away and frees the menu.
  Click(*w->MyButtons[1]);
  ASSERT_TRUE(w->MyChildWindow1);
  w->DeleteMe();
  EXPECT_EQ(CountOf<T_Ventana_Del_ProfileConfirmation>(), 0);
  for (T_Objeto* b : MenuButtons(*Menu())) EXPECT_TRUE(IsPressable(b));
}

TEST_F(ProfileWindowsTest, AProfileThatCannotBeDeletedStaysActive) {
  WriteProfile(1, "New Player");
  WriteProfile(2, "Ana", 300);
  WriteSettings("Ana", "en");
  Enter();
  const auto w = OpenChooser();
  ASSERT_TRUE(w);
  // The file stays: its name now points elsewhere than any file number.
  T_profile::Me->MyFile_name = "no-number";
  DeleteActive(*w);
  EXPECT_EQ(ProfileFiles().size(), 2u);
  EXPECT_EQ(T_profile::Me->Player_Name, "Ana");
  EXPECT_NE(SettingsBytes().find("Ana"), std::string::npos);
  EXPECT_FALSE(w->MyChildWindow1);
  for (T_Objeto* o : ChooserSet(*w)) EXPECT_TRUE(IsPressable(o));
}

TEST_F(ProfileWindowsTest, ANewProfileIsTypedAcceptedAndBecomesActive) {
  WriteProfile(4, "Ana");
  WriteSettings("Ana", "en");
  Enter();
  Click(*Menu()->TBoton_UserNew);
  const auto w = Menu()->TBoton_UserNew->MyWindow.lock();
  ASSERT_TRUE(w && Current_NameInput);
  for (const char c : std::string("Ana")) {
    plat::script::TypeText(std::string(1, c));
    testenv::RunSteps(1);
  }
  Click(*w->MyButtons[0]);  // taken: the error window opens over it, the name stays
  EXPECT_EQ(Current_NameInput->NewName, "Ana");
  const auto error = Find<T_Ventana_PlayerExists_Error>();
  ASSERT_TRUE(error);
  Click(*error->MyButtons[0]);
  plat::script::TypeText("x");
  testenv::RunSteps(1);
  Shot("profiles_new");
  Click(*w->MyButtons[0]);
  EXPECT_EQ(ProfileFiles(), (std::vector<std::string>{"4.prf", "5.prf"}));
  EXPECT_EQ(ReadProfile(5).Player_Name, "Anax");
  EXPECT_EQ(Current_WelcomeText->MyTexto, "Welcome, Anax");
  EXPECT_FALSE(Lista_Objetos.Contains(w.get()));
  for (T_Objeto* b : MenuButtons(*Menu())) EXPECT_TRUE(IsPressable(b));
}

}  // namespace
