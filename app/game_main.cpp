#include "app/game_main.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "frontend/game_states.hpp"
#include "frontend/main_menu.hpp"
#include "framework/core/fixed_step.hpp"
#include "framework/core/game_state.hpp"
#include "framework/core/setup.hpp"
#include "framework/persist/background_save.hpp"
#include "framework/persist/debug_log.hpp"
#include "framework/persist/profile.hpp"
#include "framework/persist/settings_file.hpp"
#include "gameplay/end_level.hpp"
#include "platform/audio.hpp"
#include "platform/display.hpp"
#include "platform/filesys.hpp"
#include "platform/image.hpp"
#include "platform/strings.hpp"
#include "platform/system.hpp"

namespace {
// Every picture beside the program decodes ahead while the window opens and the menu is built, on
// as many threads as the machine spares (the menu's own pictures then never wait behind the big
// ones).
void PrefetchPicturesBesideTheProgram() {
  std::vector<std::string> names;
  const plat::DirHandle dir = plat::ReadDir(plat::CurrentDir());
  for (std::string name = plat::NextFile(dir); !name.empty(); name = plat::NextFile(dir))
    if (plat::ExtractExt(name) == "png") names.push_back(name);
  const int spare = static_cast<int>(std::thread::hardware_concurrency()) - 1;
  plat::PrefetchPictures(std::move(names), std::clamp(spare, 2, 6));
}
}  // namespace

bool GameStartUp() {
  // SDL's video start may fork (its D-Bus helper looking for a session bus); a child forked while
  // other threads allocate can stay stuck for good, so the video starts before any thread does.
  plat::InitVideo();
  plat::PrepareAudioOutput();  // the sound start-up then finds the device open, or nearly
  PrefetchPicturesBesideTheProgram();
  if (!ModuleInit_Setup()) return false;
  GameEnterFirstState();
  return true;
}

int GameMain() {
  if (!GameStartUp()) {
    T_DebugLog::SaveLog();
    plat::Notify("The game could not open its window: " + plat::VideoError() + ".", true);
    return 1;
  }
  // For measuring start-up: the first presented frame of the menu, said on standard error, then the
  // usual way out.
  if (std::getenv("QVX_EXIT_AFTER_FIRST_FRAME")) {
    RunMainLoopPass();
    std::fputs("first frame presented\n", stderr);
    std::fflush(stderr);
  } else {
    RunMainLoop();
  }
  GameExitSteps();
  return 0;
}

void GameEnterFirstState() {
  ModuleInit_StateManager();
  ModuleInit_GameStates();
  T_FixedStepAndTween::CreateMe();
  T_StateManager::CreateMe(Current_FixedStep);
  // createme already put the state on the stack; the second entry is the one that acts.
  Current_StateManager->Stack.push_back(T_GameState_Menu::createme());
  Current_FixedStep->init();
}

void GameExitSteps() {
  // A level left during its end-of-level screen is counted whole, as Continue counts it.
  CountEndLevelBeforeExit();
  // What the player has is on disk before anything that may fail or wait for a click.
  if (T_profile::Me) T_profile::Me->SaveMe();
  if (Current_INI) Current_INI->Save_ini();
  FinishBackgroundSaves();
  T_DebugLog::SaveLog();
}
