#pragma once
#include <memory>

class T_GameState;

// Where the menu hands over to the other screens and windows. Each is one small function so that
// the ways out of the menu are easy to find; all of them lie below or beside the menu and are
// called directly.

// Start: the menu ends and the level configuration takes over. Returns the new screen.
std::shared_ptr<T_GameState> Menu_ToLevelConfiguration(T_GameState& menu);

// The good-person test: a fresh one on every menu entry, started from the options window.
void Menu_NewGoodPersonTest();
void Menu_StartGoodPersonTest();

// The online rankings window, at the screen centre, not movable.
void Menu_OpenOnlineHighscores();
