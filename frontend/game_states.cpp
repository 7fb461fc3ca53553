#include "frontend/game_states.hpp"

void ModuleInit_GameStates() {
  static bool done = false;
  if (done) return;
  done = true;
}
