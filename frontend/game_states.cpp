#include "frontend/game_states.hpp"

#include "framework/media/sound_player.hpp"
#include "framework/ui/dialogs.hpp"

void ModuleInit_GameStates() {
  static bool done = false;
  if (done) return;
  done = true;
  ModuleInit_Sound();
  ModuleInit_Ventanas();
}
