#pragma once
#include <memory>

class T_GameState;
class T_Tutorial_Loader_Base;

// Where the level's screens hand over to the screens above them, which this layer does not know:
// the main menu, the good-person test's offer and the game's tutorial script. The front end fills
// every entry in once, at start-up (ModuleInit_GameStates), before the first screen is built; from
// then on none is empty. Calls downwards need none of this: the front end calls the level's
// screens directly.
struct T_ScreenHandOvers {
  std::shared_ptr<T_GameState> (*ToMainMenu)() = nullptr;  // Back on the configuration screen
  void (*OfferGoodPersonTest)() = nullptr;                  // an arrival on the configuration screen
  std::shared_ptr<T_Tutorial_Loader_Base> (*NewTutorialLoader)() = nullptr;  // the offer at a level's start
};
inline T_ScreenHandOvers Screen_HandOvers;

// The hand-overs, once start-up has set them all; asked for earlier, they throw.
const T_ScreenHandOvers& HandOvers();
