#pragma once
#include <memory>

class T_GameState;

// Where the menu hands over to screens and windows that other units build. Each is one small
// function so that the way out of the menu is easy to find.

// Start: the menu ends and the level configuration takes over. While no configuration screen is
// registered the player stays on the menu and a console line says so. Returns the new screen.
std::shared_ptr<T_GameState> Menu_ToLevelConfiguration(T_GameState& menu);

// The good-person test: a fresh one on every menu entry, started from the options window. The
// test's unit fills these in; until it does they do nothing.
inline void (*GoodPersonTest_New)() = nullptr;
inline void (*GoodPersonTest_Start)() = nullptr;
void Menu_NewGoodPersonTest();
void Menu_StartGoodPersonTest();

// The online rankings window, at the screen centre, not movable. Filled in by the rankings unit.
inline void (*OnlineHighscores_Open)() = nullptr;
void Menu_OpenOnlineHighscores();
