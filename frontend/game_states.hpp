#pragma once

// Brings up every unit the screens use, once.
void ModuleInit_GameStates();
// The ways the level's screens hand over to the menu, the good-person test and the tutorial script
// (gameplay/screen_hand_overs.hpp); part of the game states' start-up.
void ModuleInit_ScreenHandOvers();
