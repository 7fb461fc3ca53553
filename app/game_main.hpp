#pragma once

// Start-up, the main loop and the exit. Returns the process exit code.
int GameMain();

// The parts of GameMain after the window is open, also driven by the seeded player's restarts:
// the state stack with the main menu on it and the clock started; and what the exit writes.
void GameEnterFirstState();
void GameExitSteps();
