#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/button.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/core/timer.hpp"
#include "platform/platform.hpp"
#include "support/headless.hpp"
#include "support/recording_state.hpp"

// A button that writes its hooks into a shared log.
class ProbeButton : public T_Boton {
 public:
  std::string name;
  std::vector<std::string>* log = nullptr;
  int presses = 0;
  void whenclicked() override { log->push_back(name + ":clicked"); }
  void WhenReleased() override { log->push_back(name + ":released"); }
  void WhenPressed() override { ++presses; }
};

// A plain picture of the given size (one colour).
inline plat::Image SolidImage(int w, int h, std::uint32_t argb = 0xFF808080u) {
  plat::Pixmap pm = plat::CreatePixmap(w, h);
  plat::ClearPixels(pm, argb);
  return plat::LoadImage(pm, 0);
}

// A screen with the pointer last in the draw list, and a step that runs like the game's.
class PointerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::ResetFramework();
    testenv::OpenScreen(800, 600);
    Current_MousePointer.reset();
    state = std::make_shared<RecordingState>("screen");
    pointer = T_mousePointer::CreateMousePointer();
  }
  void TearDown() override { Current_MousePointer.reset(); }

  std::shared_ptr<ProbeButton> Button(const std::string& name, float x, float y, int w = 101, int h = 41) {
    auto b = std::make_shared<ProbeButton>();
    b->name = name;
    b->log = &log;
    b->init(x, y, 0, "", "", "");
    b->SpriteChange(SolidImage(w, h));
    b->SetOnCreationProps(x, y);
    return b;
  }

  // One fixed step with the mouse where the script puts it.
  void Step(int mx, int my, bool held) {
    plat::script::MoveMouse(mx, my);
    plat::script::SetButton(1, held);
    plat::AdvanceVirtualTime(5);
    UpdateAllTimers();
    state->Update_Me();
  }

  std::shared_ptr<RecordingState> state;
  std::shared_ptr<T_mousePointer> pointer;
  std::vector<std::string> log;
};
