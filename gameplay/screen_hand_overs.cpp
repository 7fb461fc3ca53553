/*
 * Gives access to the shared hand-over table, checking on each call that all three entries are
 * filled.
 */
#include "gameplay/screen_hand_overs.hpp"

#include "platform/system.hpp"

const T_ScreenHandOvers& HandOvers() {
  const T_ScreenHandOvers& h = Screen_HandOvers;
  if (!h.ToMainMenu || !h.OfferGoodPersonTest || !h.NewTutorialLoader)
    plat::RuntimeError("a screen handed over before start-up set the hand-overs (ModuleInit_GameStates)");
  return h;
}
