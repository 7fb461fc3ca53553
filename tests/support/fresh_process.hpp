#pragma once

// The one way back to how a new process starts, for everything the game and the platform keep for
// the life of a process: the game's globals and the once-only module inits, the render state and
// the projection, the window, the picture and sound caches with their decoding ahead, the audio
// output and its channels, the scripted input, the clock, the random generator and the current
// folder. Run after every test (tests/main.cpp) and by the seeded player's restart; then the test
// doubles are put back as the test program's start sets them.
namespace testenv {

void FreshProcess();

// Parts of it a fixture may want in the middle of a test: the globals a level on the board makes
// (pieces, people, invention, market, level, timers), and those the menu and its windows make
// (settings, profiles, sound, music, welcome text).
void ForgetBoardGlobals();
void ForgetMenuGlobals();

}  // namespace testenv
