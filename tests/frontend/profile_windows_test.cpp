/*
 * Takes the profile windows through choosing, deleting and creating players, using profile files
 * written to disk before the menu is entered. Each test writes its files and settings, calls
 * Enter, works the windows by clicks or typed text, and then compares the profile files, the
 * settings, T_profile::Me and the set of pressable objects. Two tests read pixels from a
 * screenshot to judge whether text can be read. DamagedProfilesTest adds helpers that write broken
 * or oddly named files, and its table of cases runs them all through the same sequence of saves.
 */
#include "frontend/profile_windows.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <map>

#include "framework/ui/dialogs.hpp"
#include "gameplay/level_config.hpp"
#include "menu_fixture.hpp"

namespace {

// Relative luminance of a colour, 0 (black) to 1 (white), as the eye weighs red, green and blue.
double Luminance(int r, int g, int b) {
  // Undoes the sRGB curve for one channel. Dark values take the straight part: 10 / 255 = 0.039
  // gives 0.039 / 12.92 = 0.003. Brighter ones take the power curve, on which 255 gives 1.
  const auto lin = [](int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  // The three weights add up to 1, so white comes out as 1.
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
double Luminance(std::uint32_t argb) {
  // The alpha byte is dropped, so the pixel is judged as if it were opaque.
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
    // The button holds its window weakly, so lock gives null when none is open, and the cast gives
    // null for a window of another type. EXPECT is used because ASSERT cannot stand in a function
    // that returns a value; callers assert the result.
    auto w = std::dynamic_pointer_cast<T_Ventana_ChangePlayerList>(Menu()->TBoton_UserChange->MyWindow.lock());
    EXPECT_TRUE(w);
    return w;
  }
  // Gives the captions in list order as shown, so a name that was cut to fit appears here in its
  // cut form.
  static std::vector<std::string> Rows(const T_Ventana_ChangePlayerList& w) {
    std::vector<std::string> out;
    for (const auto& row : w.myPlayerLista->Lista_Filas)
      out.push_back(std::static_pointer_cast<T_Boton>(row->Array_MyVisible_Slots[0]->MyContenido)->MyContentText->MyTexto);
    return out;
  }
  static std::shared_ptr<T_Boton> RowButton(const T_Ventana_ChangePlayerList& w, int i) {
    // The index counts from 0 and is not checked, so it must be below the number of rows. The cast
    // relies on the first slot of a row holding a T_Boton.
    return std::static_pointer_cast<T_Boton>(w.myPlayerLista->Lista_Filas[i]->Array_MyVisible_Slots[0]->MyContenido);
  }
  // Delete Profile, then Yes.
  static void DeleteActive(const T_Ventana_ChangePlayerList& w) {
    // In the chooser, button 0 is Close and button 1 Delete Profile; in the confirmation, button 0
    // is Yes and button 1 Close.
    Click(*w.MyButtons[1]);
    ASSERT_TRUE(w.MyChildWindow1);
    Click(*w.MyChildWindow1->MyButtons[0]);
  }
  // What the chooser permits: Close, Delete, the arrows, the knob and every row.
  static std::vector<T_Objeto*> ChooserSet(const T_Ventana_ChangePlayerList& w) {
    // The list holds Close, Delete Profile and the rows' buttons; the first test checks Slider_Ver
    // separately.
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

  // The new number follows the highest file, 5, and does not reuse the 2 that was just freed.
  EXPECT_EQ(ProfileFiles(), (std::vector<std::string>{"5.prf", "6.prf"}));
  EXPECT_EQ(T_profile::Me->MyFile_name, "6");
  EXPECT_EQ(ReadProfile(6).Player_Name, "New Player");
  // The picture's number is padded to two digits, unlike the one in the profile's file name.
  EXPECT_TRUE(std::filesystem::exists(folder + "achiBackDef06.png"));
  EXPECT_NE(SettingsBytes().find("New Player"), std::string::npos);
  EXPECT_EQ(Current_WelcomeText->MyTexto, "Welcome, New Player");
  // The open chooser refills itself, and the new player comes last because its file number is the
  // highest.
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
    // X and y mark the image's handle, so subtracting the handle offsets gives the slip's top left
    // corner; one pixel further in stays on the slip.
    ground[i] = Luminance(plat::ReadPixel(shown, x, y));
    const auto& name = *b->MyContentText;
    // 4.5 is the usual accessibility minimum for normal text. On a white slip, a name of luminance
    // 0.18 just passes: 1.05 / 0.23 = 4.57.
    EXPECT_GE(Contrast(ground[i], Luminance(name.C_red, name.C_Green, name.C_Blue)), 4.5) << name.MyTexto;
  }
  EXPECT_GT(ground[1], ground[0] + 0.2) << "the chosen slip is the bright one";
  EXPECT_GT(ground[1], ground[2] + 0.2);
}

// The rows' range reads on one line, centred on its narrow bar: the label's light pixels form one
// band of rows, as high as one line, with no gap between two lines.
TEST_F(ProfileWindowsTest, TheRowRangeReadsOnOneLineOverItsBar) {
  WriteProfile(1, "New Player");
  WriteProfile(2, "Ana");
  WriteSettings("New Player", "en");
  Enter();
  const auto w = OpenChooser();
  ASSERT_TRUE(w);
  plat::script::MoveMouse(700, 580);
  testenv::RunSteps(2);
  const auto& range = *w->myPlayerLista->Vert_Rango;
  // Rows 1 to 2 of 2 in all.
  EXPECT_EQ(range.MyContentText->MyTexto, "1-2/2");
  const plat::Pixmap shown = Shot("profiles_choose_range");
  const int cx = static_cast<int>(range.X), cy = static_cast<int>(range.y);
  // The starting values lie outside any screen position, so the first light pixel replaces all
  // four.
  int top = 1 << 20, bottom = -1, left = 1 << 20, right = -1;
  // One flag for each of the 61 scanned pixel rows: cy - 30 falls on index 0 and cy + 30 on index
  // 60.
  std::vector<bool> lit_row(61, false);
  for (int y = cy - 30; y <= cy + 30; ++y)
    for (int x = cx - 40; x <= cx + 40; ++x)
      if (Luminance(plat::ReadPixel(shown, x, y)) > 0.6) {
        lit_row[static_cast<std::size_t>(y - cy + 30)] = true;
        top = std::min(top, y), bottom = std::max(bottom, y);
        left = std::min(left, x), right = std::max(right, x);
      }
  // Without a light pixel, bottom is still -1 and top 1048576, so the test ends here instead of
  // measuring nothing.
  ASSERT_GE(bottom, top) << "the label is drawn";
  int gaps = 0;
  // Counts the dark pixel rows between the first and last light one; a label broken into two lines
  // would leave some.
  for (int y = top; y <= bottom; ++y) gaps += lit_row[static_cast<std::size_t>(y - cy + 30)] ? 0 : 1;
  EXPECT_EQ(gaps, 0) << "no empty rows between two lines";
  EXPECT_LE(bottom - top + 1, 18) << "one line high";
  const int bar = plat::ImageWidth(range.My_Imagen);
  EXPECT_GT(right - left + 1, bar) << "range and total side by side, wider than the bar";
  EXPECT_LE(std::abs((left + right) / 2 - cx), 2) << "centred on the bar";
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
  // Ana was written with 300, so a 0 shows that the other player's record was loaded and not just
  // its name.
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
  // Kept so that the next press on Delete Profile can be shown to leave this same window in place,
  // not a new one.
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
  // Closing the confirmation gives the presses back to the chooser alone; the menu stays blocked
  // while the chooser is open.
  for (T_Objeto* b : MenuButtons(*Menu())) EXPECT_FALSE(IsPressable(b));

  // Closing the chooser with a confirmation open takes both away and frees the menu.
  Click(*w->MyButtons[1]);
  ASSERT_TRUE(w->MyChildWindow1);
  // Closes the chooser directly, since its Close button takes no presses under the confirmation.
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
  // Yes is pressed as usual, but the file name leads to no profile file, so the deletion fails.
  // Both files, the active player and the settings must survive that, while the confirmation still
  // closes.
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
    // One step per character, so that the input field takes each letter as a separate key press.
    testenv::RunSteps(1);
  }
  Click(*w->MyButtons[0]);  // taken: the error window opens over it, the name stays
  EXPECT_EQ(Current_NameInput->NewName, "Ana");
  const auto error = Find<T_Ventana_PlayerExists_Error>();
  ASSERT_TRUE(error);
  Click(*error->MyButtons[0]);
  // The field kept "Ana" while the error was open, so this adds to it and makes the free name
  // "Anax".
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

// Profile files as a crash, a copy from another machine or a hand edit leave them, through the menu,
// the profile windows and every kind of save.
class DamagedProfilesTest : public ProfileWindowsTest {
 protected:
  static std::vector<std::uint8_t> Bytes(const std::string& path) {
    std::vector<std::uint8_t> b;
    plat::ReadFileBytes(path, b);
    return b;
  }
  static void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& b) {
    // Replaces the whole file; binary mode keeps the bytes from being changed by line-end
    // translation.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
  }
  // A profile under any file name, its fields as the edit left them.
  void Write(const std::string& file, const std::string& name, const std::function<void(T_profile&)>& edit = {}) {
    T_profile p;
    p.InitInventario();
    // SaveMe names the file after this number, so the profile is saved under 999999 and then
    // renamed. That allows file names the game itself would not give, such as "+5.prf".
    p.Set_Profile("999999", name);
    p.Player_Score = 500;
    // The edit runs last before the save, so it can override the score and the defaults set above.
    if (edit) edit(p);
    ASSERT_TRUE(p.SaveMe());
    std::filesystem::rename(folder + "999999.prf", folder + file);
  }
  // Readable up to the picture path, whose count is then far too big: listed, but never loadable.
  void WriteUnreadable(const std::string& file, const std::string& name) {
    Write(file, name);
    auto b = Bytes(folder + file);
    // For "Ana" this is 4 + 3 + 212 = 219. The four bytes from there become ff ff ff 7f, which is
    // 2147483647 in little-endian order. The name in front is left intact, so the chooser can
    // still list the file.
    const std::size_t at = 4 + name.size() + 212;
    for (int i = 0; i < 4; ++i) b.at(at + i) = i == 3 ? 0x7f : 0xff;
    WriteBytes(folder + file, b);
  }
  bool Printed(const std::string& part) const {
    return std::any_of(printed.begin(), printed.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  void NewProfile(const std::string& name) {
    Click(*Menu()->TBoton_UserNew);
    const auto w = Menu()->TBoton_UserNew->MyWindow.lock();
    ASSERT_TRUE(w);
    plat::script::TypeText(name);
    testenv::RunSteps(1);
    Click(*w->MyButtons[0]);
  }
  // Every way the game saves the active profile, by the buttons' own releases (the mouse's way to
  // those buttons is shown elsewhere).
  void SaveEveryWay() {
    // Each step needs the state the one before it leaves: the options must be closed before Start,
    // and the back button exists only after Start has left the menu.
    Release(Menu()->TBoton_Options);
    ASSERT_TRUE(Current_VentanaMenu);
    Release(Current_VentanaMenu->MyButtons[0]);  // Close saves
    Release(Menu()->TBoton_Start);  // every arrival saves
    Release(Find<T_Boton_StateAnterior>());  // and so does leaving
    ASSERT_TRUE(Menu());
    T_profile::Me->SaveMe();  // as the main loop's end does when the window closes
    // The "fast" style forks the running process, so the child that quits has the profile and menu
    // of this moment. Its exit leaves the test running, while whatever it saves lands in the same
    // folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(Menu()->TBoton_Quit->WhenReleased(), ::testing::ExitedWithCode(0), "");
  }
  static void Release(const std::shared_ptr<T_Boton>& b) {
    ASSERT_TRUE(b);
    b->WhenReleased();
  }
};

TEST_F(DamagedProfilesTest, NoSaveWritesOverAFileItCouldNotReadAndNoNewFileTakesAnotherOnesNumber) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    // The first function writes the files before the menu is entered and the second acts in the
    // menu afterwards. An empty act, or an empty check, is skipped.
    std::function<void()> files, act;
    std::string active;        // who plays afterwards,
    std::string active_file;   // from which file,
    int score;                 // with what
    std::vector<std::string> after;  // the profile files at the end
    std::vector<std::string> kept;   // files no save may change
    std::function<void()> check;
  } cases[] = {
      {"the settings' player cannot be read",
       [this] {
         // The new player gets number 2 because the unreadable file still occupies 1. Its picture
         // is filled with recognisable bytes, so overwriting it would show as well.
         WriteUnreadable("1.prf", "Ana");
         WriteBytes(folder + "achiBackDef01.png", {'f', 'a', 'c', 'e', 's'});
         WriteSettings("Ana", "en");
       },
       {}, "New Player", "2", 0, {"1.prf", "2.prf"}, {"1.prf", "achiBackDef01.png"},
       [this] { EXPECT_TRUE(Printed("unreadable player profile " + folder + "1.prf")); }},
      {"a readable New Player takes over",
       [this] {
         WriteUnreadable("1.prf", "Ana");
         // The score of 70 shows that this file was loaded, and not a fresh player who would start
         // at 0.
         Write("3.prf", "New Player", [](T_profile& p) { p.Player_Score = 70; });
         WriteSettings("Ana", "en");
       },
       {}, "New Player", "3", 70, {"1.prf", "3.prf"}, {"1.prf"}, {}},
      {"an unreadable New Player is passed over once, not on every start",
       [this] {
         // The menu is entered again during the saves. If the unreadable file led to a new player
         // each time, a 3.prf would appear beside 2.prf.
         WriteUnreadable("1.prf", "New Player");
         WriteSettings("New Player", "en");
       },
       {}, "New Player", "2", 0, {"1.prf", "2.prf"}, {"1.prf"}, {}},
      {"deleting falls back past an unreadable New Player",
       [this] {
         WriteUnreadable("1.prf", "New Player");
         Write("2.prf", "Ana");
         WriteSettings("Ana", "en");
       },
       [this] { DeleteActive(*OpenChooser()); }, "New Player", "2", 0, {"1.prf", "2.prf"}, {"1.prf"}, {}},
      {"new profiles past the top number, a folder and a taken number",
       [this] {
         Write("1.prf", "Zed");
         std::filesystem::create_directory(folder + "2.prf");
         // This is the largest 32-bit signed number, so no file can come after it. The numbers are
         // then looked for from below: 1 is taken and 2 is a folder, so Bea gets 3 and Cid 4.
         Write("2147483647.prf", "Ana");
         WriteSettings("Ana", "en");
       },
       [this] {
         NewProfile("Bea");
         NewProfile("Cid");
       },
       "Cid", "4", 0, {"1.prf", "2.prf", "2147483647.prf", "3.prf", "4.prf"}, {"1.prf", "2147483647.prf"},
       [] {
         EXPECT_EQ(ReadProfile(3).Player_Name, "Bea");
         EXPECT_EQ(ReadProfile(4).Player_Name, "Cid");
       }},
      {"signed or space-led names are no file numbers, and the list offers none of them",
       [this] {
         // A lenient number parser would read the first three names as -3, 5 and 7. Only "7.prf"
         // counts, so the settings' Bob is not found and a New Player is made as 8.
         Write("-3.prf", "Bob");
         Write("+5.prf", "Cid");
         Write(" 7.prf", "Dan");
         Write("7.prf", "Eve");
         WriteSettings("Bob", "en");
       },
       [this] {
         const auto w = OpenChooser();
         EXPECT_EQ(Rows(*w), (std::vector<std::string>{"Eve", "New Player"}));
         Click(*RowButton(*w, 1));
       },
       "New Player", "8", 0, {" 7.prf", "+5.prf", "-3.prf", "7.prf", "8.prf"}, {" 7.prf", "+5.prf", "-3.prf", "7.prf"},
       {}},
      {"sizes from a damaged file are brought inside the screens, a damaged picture is made again",
       [this, nan] {
         // Every value is out of range in its own way. The maxima of 255 come down to 5, 12 and 4,
         // the NaN becomes 0 and 1e30 is limited to 600.
         Write("1.prf", "Ana", [nan](T_profile& p) {
           p.byte_Max_Personas = p.byte_Max_Piezas = p.byte_Max_Envidia = 255;
           p.int_Last_Personas = p.int_Last_Piezas = p.int_Last_Envidia = 200;
           p.flt_LastFace_X = nan;
           p.flt_lastFace_y = 1e30f;
         });
         WriteBytes(folder + "achiBackDef01.png", {0x89, 'P', 'N', 'G', 0, 1, 2});
         WriteSettings("Ana", "en");
       },
       {}, "Ana", "1", 500, {"1.prf"}, {},
       [this] {
         // Read from disk after all the saves, so it shows that the corrected values were written
         // back and not just used in memory.
         const T_profile p = ReadProfile(1);
         EXPECT_EQ(p.byte_Max_Personas, 5);
         EXPECT_EQ(p.byte_Max_Piezas, 12);
         EXPECT_EQ(p.byte_Max_Envidia, 4);
         EXPECT_EQ(p.flt_LastFace_X, 0.0f);
         EXPECT_EQ(p.flt_lastFace_y, 600.0f);
         EXPECT_EQ(p.int_Last_Personas, 5) << "the configuration showed at most 5";
         EXPECT_TRUE(plat::LoadPixmapPNG(folder + "achiBackDef01.png"));
         EXPECT_TRUE(Printed("achievement background unreadable, made again from the default: " + folder +
                             "achiBackDef01.png"));
       }},
      {"a long name is cut in the list and still chosen",
       [this] {
         Write("1.prf", "Ana");
         // The name is cut in the list alone: after the row is clicked, the active player must
         // have all 60 letters.
         Write("2.prf", std::string(60, 'W'), [](T_profile& p) { p.Player_Score = 60; });
         WriteSettings("Ana", "en");
       },
       [this] {
         const auto w = OpenChooser();
         for (const auto& row : w->myPlayerLista->Lista_Filas) EXPECT_TRUE(row->Array_MyVisible_Slots[0]->HasAppearance);
         EXPECT_EQ(Rows(*w)[0], "Ana");
         EXPECT_EQ(Rows(*w)[1].substr(Rows(*w)[1].size() - 3), "...");
         EXPECT_LT(Rows(*w)[1].size(), 60u);
         Shot("profiles_long_name");
         Click(*RowButton(*w, 1));
       },
       std::string(60, 'W'), "2", 60, {"1.prf", "2.prf"}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Comes first, so that the files of one case are not found by the next.
    NextCase();
    c.files();
    std::map<std::string, std::vector<std::uint8_t>> before;
    // The bytes are taken before Enter, because entering the menu may already write files.
    for (const auto& f : c.kept) before[f] = Bytes(folder + f);
    Enter();
    if (c.act) c.act();
    // An action may leave the chooser open; it is removed so that the saves start from the plain
    // menu.
    if (const auto w = Find<T_Ventana_ChangePlayerList>()) w->DeleteMe();
    EXPECT_EQ(T_profile::Me->Player_Name, c.active);
    EXPECT_EQ(T_profile::Me->MyFile_name, c.active_file);
    EXPECT_EQ(T_profile::Me->Player_Score, c.score);

    SaveEveryWay();
    EXPECT_EQ(T_profile::Me->Player_Name, c.active) << "after coming back to the menu";
    // The whole list is compared, so a stray extra file fails the case just as a lost one does.
    // The names are in text order, which puts 2147483647 before 3.
    EXPECT_EQ(ProfileFiles(), c.after);
    for (const auto& f : c.kept) EXPECT_EQ(Bytes(folder + f), before[f]) << f;
    if (c.check) c.check();
  }
}

}  // namespace
