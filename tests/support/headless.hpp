#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/core/objeto.hpp"
#include "platform/image.hpp"

// Headless test environment: dummy video with the software renderer, virtual clock, scripted input
// and a private data folder. Every test that touches the platform uses one.
namespace testenv {

// Opens (or reuses) a software-rendered window of the given size and resets the render state.
void OpenScreen(int w = 800, int h = 600);
// A fresh temporary folder; the data folder points there.
std::string MakeTempDataFolder();
// Resets the framework's globals between tests: draw list, timers, state manager, projection.
void ResetFramework();
// ResetFramework, then a fresh fixed-step timer and state manager, ready for a state.
void StartStates();
// Saves a frame (the back buffer when none is given) as a PNG in the screenshot folder.
void Screenshot(const std::string& name, const plat::Pixmap& frame = {});
// The game's own texts, as start-up loads them.
void LoadGameTexts();

// The objects of one kind in the draw list, in draw order.
template <typename T>
std::vector<std::shared_ptr<T>> OnScreen() {
  std::vector<std::shared_ptr<T>> out;
  for (const auto& o : Lista_Objetos.Snapshot())
    if (auto t = std::dynamic_pointer_cast<T>(o)) out.push_back(t);
  return out;
}

// What one pass of the main loop showed.
struct Frame {
  int steps = 0;
  std::vector<std::shared_ptr<T_Objeto>> drawn;  // the visible objects of the draw list, in draw order
  plat::Pixmap pixels;                           // the frame before it was presented
};
// Moves the virtual clock by n steps of 5 ms and runs one pass of the main loop over the active state
// (which must exist: T_StateManager with a state on its stack).
Frame RunSteps(int n);

}  // namespace testenv
