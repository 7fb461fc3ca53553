#pragma once

// The first start-up step: embedded files, localisation, projection, monitors, data folder, debug
// log, the window, and the render state the game starts from. Runs once; false when no graphics
// back end could open the window.
bool ModuleInit_Setup();

// One pass of the main loop: the steps the elapsed time allows, then one draw. Returns the number of
// steps run. The three parts of a pass are also offered alone, so that a test can look at a frame
// before it is presented.
int RunMainLoopPass();
int RunDueSteps();
void DrawFrame();
void PresentFrame();
// True once Escape is held or the window was asked to close.
bool ExitRequested();
// Passes until ExitRequested.
void RunMainLoop();

// For tests: let ModuleInit_Setup run again.
void ResetSetupForTests();
