#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/global_objects.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/core/objeto.hpp"
#include "framework/persist/background_save.hpp"
#include "framework/text/locale.hpp"
#include "framework/text/text_box.hpp"
#include "platform/graphics.hpp"
#include "platform/input.hpp"
#include "platform/stream.hpp"
#include "platform/system.hpp"
#include "support/headless.hpp"

// A headless screen with the global objects and the pointer at the end of the draw list, driven one
// update step at a time with scripted mouse input.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::ResetFramework();
    testenv::OpenScreen();
    T_Global_Objects::CreateMe();
    T_mousePointer::CreateMousePointer();
    plat::CapturePrint(&printed);
  }
  void TearDown() override {
    FinishBackgroundSaves();
    plat::CapturePrint(nullptr);
    if (texts_loaded) ResetLocaleForTests();
    Lista_Objetos.Clear();
    Current_MousePointer.reset();
    T_Global_Objects::Me.reset();
    plat::script::Reset();
    plat::SetScale(1, 1);
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(1);
  }

  // One update step of every object, in draw-list order (the pointer last).
  static void Step(int n = 1) {
    for (int i = 0; i < n; ++i) Lista_Objetos.ForEach([](const std::shared_ptr<T_Objeto>& o) { o->Update_Me(); });
  }
  static void MoveTo(float x, float y) { plat::script::MoveMouse(static_cast<int>(x), static_cast<int>(y)); }
  // Press over (x, y), hold for the pointer to grant it, release there.
  static void ClickAt(float x, float y) {
    MoveTo(x, y);
    plat::script::SetButton(1, true);
    Step(3);
    plat::script::SetButton(1, false);
    Step();
  }
  static void ClickOn(const T_Objeto& o) { ClickAt(o.X, o.y); }

  // The game's own texts, in English.
  void LoadGameTexts() {
    texts_loaded = true;
    testenv::LoadGameTexts();
    SetLocale("en");
  }

  static void Draw() {
    plat::SetClsColor(236, 228, 208);
    plat::Cls();
    Lista_Objetos.ForEach([](const std::shared_ptr<T_Objeto>& o) { o->DrawMe(); });
  }

  std::vector<std::string> printed;
  bool texts_loaded = false;
};
