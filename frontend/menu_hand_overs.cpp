/*
 * Passes the menu's requests on to functions that other units register as pointers; a null pointer
 * makes the request a no-op, apart from a console line for Start.
 */
#include "frontend/menu_hand_overs.hpp"

#include "framework/core/game_state.hpp"
#include "gameplay/gameplay_state.hpp"
#include "platform/system.hpp"

std::shared_ptr<T_GameState> Menu_ToLevelConfiguration(T_GameState& menu) {
  // Checked before Cleanup, so that a refused start leaves the menu's objects in place.
  if (!GamePlayCnfg_Create) {
    plat::Print("Start: the level configuration is not available yet; staying on the menu");
    return nullptr;
  }
  // The menu's objects go before the next screen builds its own.
  menu.Cleanup();
  auto next = GamePlayCnfg_Create();
  if (next && StateManager_Ref) StateManager_Ref->ChangeState(next);
  return next;
}

void Menu_NewGoodPersonTest() {
  if (GoodPersonTest_New) GoodPersonTest_New();
}

void Menu_StartGoodPersonTest() {
  if (GoodPersonTest_Start) GoodPersonTest_Start();
}

void Menu_OpenOnlineHighscores() {
  if (OnlineHighscores_Open) OnlineHighscores_Open();
}
