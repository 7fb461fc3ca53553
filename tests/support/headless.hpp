#pragma once
#include <string>

// Headless test environment: dummy video with the software renderer, virtual clock, scripted input
// and a private data folder. Every test that touches the platform uses one.
namespace testenv {

// Opens (or reuses) a software-rendered window of the given size and resets the render state.
void OpenScreen(int w = 800, int h = 600);
void CloseScreen();
// A fresh temporary folder; the data folder points there.
std::string MakeTempDataFolder();
// Resets the framework's globals between tests: draw list, timers, state manager, projection.
void ResetFramework();
// Saves the back buffer as a PNG in the screenshot folder.
void Screenshot(const std::string& name);

}  // namespace testenv
