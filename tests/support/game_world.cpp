/*
 * Builds a complete game environment for a test and takes it down again: screen, temporary data
 * folder, audio, texts and captured output. The constructor prepares these but starts no game;
 * Boot then enters the first state, and Restart leaves the running game and boots again with the
 * same folder. The game keeps its state in globals, so Forget clears them between runs and at both
 * ends of the object's life.
 */
#include "support/game_world.hpp"

#include <filesystem>

#include "app/game_main.hpp"
#include "framework/core/global_objects.hpp"
#include "framework/core/timer.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/media/music_player.hpp"
#include "framework/media/sound_player.hpp"
#include "framework/persist/data_folder.hpp"
#include "framework/persist/debug_log.hpp"
#include "framework/persist/profile.hpp"
#include "framework/persist/profiles_list.hpp"
#include "framework/persist/settings_file.hpp"
#include "framework/text/locale.hpp"
#include "framework/text/welcome_text.hpp"
#include "framework/ui/dialogs.hpp"
#include "framework/ui/list_buttons.hpp"
#include "framework/ui/name_input.hpp"
#include "framework/ui/tutorial.hpp"
#include "framework/ui/tutorial_loader.hpp"
#include "frontend/good_person_test.hpp"
#include "frontend/options_window.hpp"
#include "gameplay/achievement_background.hpp"
#include "gameplay/end_level.hpp"
#include "gameplay/gameplay_state.hpp"
#include "gameplay/invention.hpp"
#include "gameplay/level.hpp"
#include "gameplay/level_config.hpp"
#include "gameplay/market.hpp"
#include "gameplay/person.hpp"
#include "gameplay/piece.hpp"
#include "platform/platform.hpp"
#include "support/headless.hpp"

namespace testenv {

GameWorld::GameWorld() {
  Forget();
  ResetFramework();
  OpenScreen();
  folder_ = MakeTempDataFolder();
  plat::ForceNoAudioDevice(false);
  plat::EnableOpenALAudio();
  plat::SetAudioDriver("OpenAL");
  LoadGameTexts();
  // English is saved to the settings before any Boot.
  T_INI ini;
  ini.Language = "en";
  ini.Save_ini();
  plat::CapturePrint(&printed_);
}

GameWorld::~GameWorld() {
  // The capture was given the address of a member, so it has to end before the object does.
  plat::CapturePrint(nullptr);
  Forget();
  ResetFramework();
  T_DebugLog::ClearLog();
  ResetLocaleForTests();
  plat::ShutdownAudio();
  plat::SetScale(1, 1);
  std::filesystem::remove_all(folder_);
}

void GameWorld::Boot(unsigned seed) {
  ResetFramework();
  GameEnterFirstState();
  // Seeding comes last so that random draws made while entering the first state can't shift the
  // sequence the test sees.
  plat::SeedRnd(static_cast<int>(seed));
}

void GameWorld::Restart(unsigned seed) {
  // The exit steps run while the game's objects still exist; after Forget they would find empty
  // lists and pointers.
  GameExitSteps();
  Forget();
  Boot(seed);
}

void GameWorld::Forget() {
  ForgetBoardGlobals();
  Lista_Objetos.Clear();
  Arr_KeyButtons = {};
  Current_BotonEmpezarNivel.reset();
  Current_RelacionesScroller.reset();
  Current_PantallaEndLevel.reset();
  Current_VentanaKeyEarned.reset();
  Current_VentanaChooseObjective.reset();
  T_Tutorial::Me.reset();
  Current_GPT.reset();
  Current_GPTCreationInterface.reset();
  ForgetMenuGlobals();
  T_DebugLog::ClearLog();
}

void GameWorld::ForgetBoardGlobals() {
  Lista_Piezas.Clear();
  Lista_Personas.Clear();
  Lista_PiezasInvento.Clear();
  Current_Invento.reset();
  Current_Mercado.reset();
  Current_Nivel.reset();
  Current_StateInterface.reset();
  Current_BotonStateAnterior.reset();
  T_Boton_Terminar_Nivel::Me.reset();
  Current_AchievementBackground.reset();
  Current_TutCreation.reset();
  Lista_Timers.Clear();
}

void GameWorld::ForgetMenuGlobals() {
  Current_INI.reset();
  Current_ProfilesList.reset();
  T_profile::Me.reset();
  Current_SoundPlayer.reset();
  Current_MusicPlayer.reset();
  Current_WelcomeText.reset();
  Current_VentanaMenu.reset();
  Current_NameInput.reset();
  // These two lists may not exist yet, hence the checks. They are emptied in place, while the
  // pointers above are released.
  if (Lista_SelectedPlayers) Lista_SelectedPlayers->Clear();
  if (Lista_SelectedLanguages) Lista_SelectedLanguages->Clear();
}

}  // namespace testenv
