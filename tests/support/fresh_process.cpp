/*
 * Puts process-wide state back to its starting values, one group of globals after another: front
 * end, board, screens, menu, framework and finally platform. FreshProcess runs all the groups and
 * then turns the virtual clock and scripted input on; fixtures can call the board and menu groups
 * by themselves. GameWorld's constructor runs it twice with no boot between, so each step has to
 * accept state that is already cleared.
 */
#include "support/fresh_process.hpp"

#include <cstdlib>
#include <string>

#include "framework/core/fixed_step.hpp"
#include "framework/core/game_state.hpp"
#include "framework/core/global_objects.hpp"
#include "framework/core/module_init.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/core/objeto.hpp"
#include "framework/core/setup.hpp"
#include "framework/core/timer.hpp"
#include "framework/media/display.hpp"
#include "framework/media/music_player.hpp"
#include "framework/media/projection.hpp"
#include "framework/media/sound_player.hpp"
#include "framework/persist/background_save.hpp"
#include "framework/persist/data_folder.hpp"
#include "framework/persist/debug_log.hpp"
#include "framework/persist/profile.hpp"
#include "framework/persist/profiles_list.hpp"
#include "framework/persist/settings_file.hpp"
#include "framework/text/locale.hpp"
#include "framework/text/text_style.hpp"
#include "framework/text/welcome_text.hpp"
#include "framework/ui/dialogs.hpp"
#include "framework/ui/list_buttons.hpp"
#include "framework/ui/name_input.hpp"
#include "framework/ui/tutorial.hpp"
#include "framework/ui/tutorial_loader.hpp"
#include "frontend/good_person_test.hpp"
#include "frontend/online_rankings.hpp"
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
#include "gameplay/screen_hand_overs.hpp"
#include "platform/audio.hpp"
#include "platform/platform.hpp"

namespace testenv {

namespace {

// Where the data folder would be: a test may point it elsewhere, a new process would not.
const char* const kStartDataHome = std::getenv("XDG_DATA_HOME");
// Copied during static initialisation, because a later setenv may invalidate the pointer getenv
// returned. From then on the pointer only tells whether the variable existed, so an unset one is
// removed again instead of becoming empty.
const std::string kStartDataHomeValue = kStartDataHome ? kStartDataHome : "";

void RestoreEnvironment() {
  if (kStartDataHome) setenv("XDG_DATA_HOME", kStartDataHomeValue.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}

void ForgetFrontEnd() {
  Current_GPT.reset();
  Current_GPTCreationInterface.reset();
  Current_HighscoreClient.reset();
}

// What the board's screens keep besides the level itself.
void ForgetScreens() {
  Current_PantallaEndLevel.reset();
  Current_RelacionesScroller.reset();
  Current_BotonEmpezarNivel.reset();
  Arr_KeyButtons = {};
  Screen_HandOvers = {};
  Fx_Matchlight_Maker = nullptr;
  // Plain numbers have no empty state to reset to, so their starting values are spelled out here.
  Tiempo_Salto = 1750;
  Tiempo_Deslizamiento = 650;
  Ultima_CantidadNecesidades = 0;
  Ancho_IconoHaterank = 0.0f;
}

void ForgetFramework() {
  // Comes before the resets, so that no save is still under way when the state goes, or when
  // GameWorld's destructor deletes the folder straight after FreshProcess.
  FinishBackgroundSaves();
  Lista_Objetos.Clear();
  Current_StateManager.reset();
  // StartStates points both names at one manager, so clearing only one would leave the other set.
  StateManager_Ref.reset();
  Current_FixedStep.reset();
  T_StateManager::FixedStep.reset();
  Current_MousePointer.reset();
  T_Global_Objects::Me.reset();
  StepScroller_Hooks = {};
  T_Tutorial::Me.reset();
  Current_VentanaKeyEarned.reset();
  Current_VentanaChooseObjective.reset();
  Lista_SelectedPlayers.reset();
  Lista_SelectedLanguages.reset();
  Current_EstiloText.reset();
  Current_EstiloFelicidad.reset();
  T_DebugLog::ClearLog();
  ResetLocaleForTests();
  ResetDataFolderForTests();
  ResetSetupForTests();
  Display_List.clear();
  RenderState_Stack.clear();
  ProjectionMatrix::Reset();
  Screen_Width = 800;
  Screen_Height = 600;
  Screen_Depth = 0;
  Screen_Hertz = 0;
  // Makes the once-only inits due again. GameWorld's constructor relies on this: it runs
  // ModuleInit_DataFolder itself to write the settings, then resets, so that the real start-up
  // begins from nothing.
  ForgetModuleInits();
}

void ForgetPlatform() {
  // Boot hands over the address of a GameWorld member, so the capture has to end before that
  // object is gone.
  plat::CapturePrint(nullptr);
  plat::ShutdownAudio();
  plat::ForceNoAudioDevice(false);
  plat::SetStreamBufferBytes(64 * 1024);
  plat::ForgetPrefetchedSounds();
  plat::ForgetAllPictures();
  plat::ResetRenderState();
  plat::EndGraphics();
  plat::ForgetRandom();
  plat::script::Reset();
  plat::ChangeDir(plat::AppDir());  // as the game's start does: its files lie beside it
  // This also undoes GameWorld's redirection of the data folder, which is why Boot sets the
  // variable again each time.
  RestoreEnvironment();
}

}  // namespace

void ForgetBoardGlobals() {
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

void ForgetMenuGlobals() {
  Current_INI.reset();
  Current_ProfilesList.reset();
  T_profile::Me.reset();
  Current_SoundPlayer.reset();
  Current_MusicPlayer.reset();
  Current_WelcomeText.reset();
  Current_VentanaMenu.reset();
  Current_NameInput.reset();
  // Only emptied here, so a fixture calling this alone keeps the lists themselves; ForgetFramework
  // releases them. After that they are null, hence the checks.
  if (Lista_SelectedPlayers) Lista_SelectedPlayers->Clear();
  if (Lista_SelectedLanguages) Lista_SelectedLanguages->Clear();
}

void FreshProcess() {
  ForgetFrontEnd();
  ForgetBoardGlobals();
  ForgetScreens();
  ForgetMenuGlobals();
  ForgetFramework();
  ForgetPlatform();
  // The test doubles, as the test program's start chose them.
  plat::UseVirtualClock(1000);
  plat::script::Enable();
}

}  // namespace testenv
