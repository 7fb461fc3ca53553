#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/button.hpp"
#include "framework/core/fixed_step.hpp"
#include "framework/core/global_objects.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/media/music_player.hpp"
#include "framework/media/projection.hpp"
#include "framework/media/sound_player.hpp"
#include "framework/persist/data_folder.hpp"
#include "framework/persist/profile.hpp"
#include "framework/persist/profiles_list.hpp"
#include "framework/persist/settings_file.hpp"
#include "framework/text/locale.hpp"
#include "framework/text/text_box.hpp"
#include "framework/text/welcome_text.hpp"
#include "framework/ui/list_buttons.hpp"
#include "framework/ui/list_rows.hpp"
#include "framework/ui/list_scroll_controls.hpp"
#include "framework/ui/list_scrollbar.hpp"
#include "framework/ui/name_input.hpp"
#include "frontend/game_states.hpp"
#include "frontend/main_menu.hpp"
#include "frontend/options_window.hpp"
#include "gameplay/gameplay_state.hpp"
#include "platform/platform.hpp"
#include "support/fresh_process.hpp"
#include "support/headless.hpp"

// The real menu on the state stack over a private data folder, run by the main loop's passes with
// scripted mouse input, OpenAL's silent output and the game's own texts.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetSingletons();
    testenv::StartStates();
    testenv::OpenScreen();
    folder = testenv::MakeTempDataFolder();
    plat::ForceNoAudioDevice(false);
    ASSERT_TRUE(plat::EnableOpenALAudio());
    ASSERT_TRUE(plat::SetAudioDriver("OpenAL"));
    testenv::LoadGameTexts();
    ModuleInit_GameStates();
    plat::CapturePrint(&printed);
  }
  void TearDown() override {
    plat::CapturePrint(nullptr);
    testenv::ResetFramework();
    ForgetSingletons();
    ResetLocaleForTests();
    plat::ShutdownAudio();
    plat::SetScale(1, 1);
    std::filesystem::remove_all(folder);
  }
  static void ForgetSingletons() { testenv::ForgetMenuGlobals(); }

  // An empty folder and a game not started yet, for the next case of a table; the sound and music
  // players stay, as they do from one menu entry to the next.
  void NextCase() {
    const auto sounds = Current_SoundPlayer;
    const auto music = Current_MusicPlayer;
    ForgetSingletons();
    Current_SoundPlayer = sounds;
    Current_MusicPlayer = music;
    testenv::StartStates();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    printed.clear();
  }

  // Files as an earlier run left them.
  static void WriteSettings(const std::string& player, const std::string& language) {
    T_INI ini;
    ini.ActivePlayerName = player;
    ini.Language = language;
    ASSERT_TRUE(ini.Save_ini());
  }
  static void WriteProfile(int file, const std::string& name, int score = 0) {
    T_profile p;
    p.InitInventario();
    p.Set_Profile(std::to_string(file), name);
    p.Player_Score = score;
    ASSERT_TRUE(p.SaveMe());
  }
  static T_profile ReadProfile(int file) {
    T_profile p;
    p.Set_Profile(std::to_string(file), "");
    EXPECT_TRUE(p.LoadMe());
    return p;
  }
  // The profile files of the folder, by name.
  std::vector<std::string> ProfileFiles() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      if (e.path().extension() == ".prf") out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string SettingsBytes() const {
    std::vector<std::uint8_t> bytes;
    plat::ReadFileBytes(folder + "start.ini", bytes);
    return std::string(bytes.begin(), bytes.end());
  }

  // As the game starts: the clock starts, and the first pass draws before any step has run, 2 ms
  // into the first one.
  static testenv::Frame FirstFrame() {
    Current_FixedStep->init();
    plat::AdvanceVirtualTime(2);
    return testenv::RunSteps(0);
  }
  // The menu is built, then the first frame.
  static std::shared_ptr<T_GameState_Menu> StartUp() {
    auto menu = T_GameState_Menu::createme();
    FirstFrame();
    return menu;
  }
  static std::shared_ptr<T_GameState_Menu> Enter() {
    auto menu = T_GameState_Menu::createme();
    testenv::RunSteps(1);
    return menu;
  }
  static std::shared_ptr<T_GameState_Menu> Menu() {
    return std::dynamic_pointer_cast<T_GameState_Menu>(Current_StateManager->GetActiveState());
  }

  // Press over the object, hold while the pointer grants it, release there. The mouse goes to the
  // window pixel where that point is drawn, as a player's would.
  static void Click(const T_Objeto& o) { ClickAt(o.X, o.y); }
  static void ClickAt(float x, float y) {
    float px, py;
    plat::ToPixels(x, y, px, py);
    plat::script::MoveMouse(static_cast<int>(px), static_cast<int>(py));
    testenv::RunSteps(1);
    plat::script::SetButton(1, true);
    testenv::RunSteps(3);
    plat::script::SetButton(1, false);
    testenv::RunSteps(1);
  }

  // What a press could reach now: the buttons on screen the pointer permits.
  static std::vector<T_Objeto*> Pressable() {
    std::vector<T_Objeto*> out;
    const auto& p = Current_MousePointer;
    for (const auto& o : Lista_Objetos.Snapshot()) {
      const auto b = std::dynamic_pointer_cast<T_Boton>(o);
      if (!b || !b->Usable || !b->HasAppearance) continue;
      if (p && p->RestricedUse && !p->List_PermitedObject.Contains(o.get())) continue;
      out.push_back(o.get());
    }
    return out;
  }
  static bool IsPressable(const T_Objeto* o) {
    const auto all = Pressable();
    return std::find(all.begin(), all.end(), o) != all.end();
  }
  static std::vector<T_Objeto*> MenuButtons(const T_GameState_Menu& m) {
    return {m.TBoton_Start.get(), m.TBoton_Options.get(), m.TBoton_Statistics.get(),
            m.TBoton_Quit.get(), m.TBoton_UserNew.get(), m.TBoton_UserChange.get()};
  }
  // The first object of the draw list of the given kind.
  template <typename T>
  static std::shared_ptr<T> Find() {
    for (const auto& o : Lista_Objetos.Snapshot())
      if (auto t = std::dynamic_pointer_cast<T>(o)) return t;
    return nullptr;
  }
  template <typename T>
  static int CountOf() {
    int n = 0;
    for (const auto& o : Lista_Objetos.Snapshot())
      if (std::dynamic_pointer_cast<T>(o)) ++n;
    return n;
  }
  // The next frame, saved for anyone to look at.
  static plat::Pixmap Shot(const std::string& name) {
    const testenv::Frame f = testenv::RunSteps(1);
    testenv::Screenshot(name, f.pixels);
    return f.pixels;
  }

  std::string folder;
  std::vector<std::string> printed;
};
