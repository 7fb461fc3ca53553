/*
 * Starts the units the screens use and fills Screen_HandOvers, the callbacks through which the
 * level's screens reach the menu, the good-person test and the tutorial script.
 * ModuleInit_GameStates is the full start-up and ends by calling ModuleInit_ScreenHandOvers; a
 * static flag in each lets its body run once.
 */
#include "frontend/game_states.hpp"

#include "framework/core/module_init.hpp"
#include "framework/media/sound_player.hpp"
#include "framework/ui/dialogs.hpp"
#include "framework/ui/list_buttons.hpp"
#include "framework/ui/list_scrollbar.hpp"
#include "framework/ui/number_scroller.hpp"
#include "framework/ui/slider.hpp"
#include "framework/ui/tutorial_loader.hpp"
#include "frontend/good_person_test.hpp"
#include "frontend/good_person_test_pages.hpp"
#include "frontend/main_menu.hpp"
#include "frontend/tutorial_script.hpp"
#include "gameplay/level_builder.hpp"
#include "gameplay/level_config.hpp"
#include "gameplay/screen_hand_overs.hpp"

void ModuleInit_ScreenHandOvers() {
  static bool done = false;
  if (!ModuleInit_FirstRun(done)) return;
  // Brought up here as well, so that the callbacks' targets are ready even when this function is
  // called on its own.
  ModuleInit_TutorialLoader();
  ModuleInit_GPTLoader();
  ModuleInit_MenuButtons();
  Screen_HandOvers.ToMainMenu = [] { return std::shared_ptr<T_GameState>(T_GameState_Menu::createme()); };
  // The window that the offer returns is dropped; the caller gets nothing back.
  Screen_HandOvers.OfferGoodPersonTest = [] { OfferGoodPersonTest(); };
  Screen_HandOvers.NewTutorialLoader = [] {
    return std::shared_ptr<T_Tutorial_Loader_Base>(T_Tutorial_Loader::CreateMe());
  };
}

void ModuleInit_GameStates() {
  static bool done = false;
  if (!ModuleInit_FirstRun(done)) return;
  ModuleInit_Sound();
  ModuleInit_Ventanas();
  ModuleInit_TutorialLoaderBase();
  ModuleInit_TutorialLoader();
  ModuleInit_LevelBuilder();
  ModuleInit_LevelConfig();
  ModuleInit_Slider();
  ModuleInit_NumberScroller();
  ModuleInit_ListaScrollBar();
  ModuleInit_ListaButtons();
  ModuleInit_MenuButtons();
  ModuleInit_GPTLoader();
  ModuleInit_ScreenHandOvers();
}
