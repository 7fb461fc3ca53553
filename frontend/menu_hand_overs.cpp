/*
 * Passes each way out of the menu to the code that carries it out; only the change to the level
 * configuration has steps of its own here.
 */
#include "frontend/menu_hand_overs.hpp"

#include "framework/core/game_state.hpp"
#include "frontend/good_person_test.hpp"
#include "frontend/online_rankings_window.hpp"
#include "gameplay/level_config.hpp"

std::shared_ptr<T_GameState> Menu_ToLevelConfiguration(T_GameState& menu) {
  // The menu's objects go before the next screen builds its own.
  menu.Cleanup();
  auto next = T_GameState_GamePlayCnfg::createme();
  // Without a state manager no change takes place, yet the caller still gets the new screen.
  if (StateManager_Ref) StateManager_Ref->ChangeState(next);
  return next;
}

void Menu_NewGoodPersonTest() { CreateGoodPersonTest(); }

void Menu_StartGoodPersonTest() { StartGoodPersonTest(); }

void Menu_OpenOnlineHighscores() { OpenOnlineHighscores(); }
