#pragma once

// Start-up, the main loop and the exit. Returns the process exit code.
int GameMain();

// The parts of GameMain, also driven by the seeded player's restarts: start-up to the main menu
// with the clock started (false when no window could be opened), the state stack with the menu on
// it once the window is open, and what the exit writes.
bool GameStartUp();
void GameEnterFirstState();
void GameExitSteps();
