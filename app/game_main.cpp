#include "app/game_main.hpp"

#include "frontend/game_states.hpp"
#include "frontend/main_menu.hpp"
#include "framework/core/fixed_step.hpp"
#include "framework/core/game_state.hpp"
#include "framework/core/setup.hpp"
#include "framework/persist/debug_log.hpp"
#include "framework/persist/profile.hpp"
#include "platform/display.hpp"
#include "platform/system.hpp"

int GameMain() {
  if (!ModuleInit_Setup()) {
    T_DebugLog::SaveLog();
    plat::Notify("The game could not open its window: " + plat::VideoError() + ".", true);
    return 1;
  }
  GameEnterFirstState();
  RunMainLoop();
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
  T_DebugLog::SaveLog();
  if (T_profile::Me) T_profile::Me->SaveMe();
}
