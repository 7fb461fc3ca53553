#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/timer.hpp"
#include "framework/ui/tutorial_loader.hpp"
#include "gameplay/achievement_background.hpp"
#include "framework/ui/audio_ui_fixture.hpp"
#include "frontend/game_states.hpp"
#include "gameplay/gameplay_state.hpp"
#include "gameplay/invention.hpp"
#include "gameplay/level.hpp"
#include "gameplay/level_builder.hpp"
#include "gameplay/market.hpp"
#include "gameplay/person.hpp"
#include "gameplay/piece.hpp"
#include "platform/clock.hpp"
#include "platform/random.hpp"
#include "support/fresh_process.hpp"

// A headless board: the UI screen with sounds, a fresh profile with stock, the game's texts, and
// every gameplay global forgotten afterwards.
class BoardTest : public AudioUiTest {
 protected:
  void SetUp() override {
    AudioUiTest::SetUp();
    LoadGameTexts();
    T_profile::Me->byte_Tutorial = 0;
    T_profile::Me->Arr_Inventario.fill(5);
    plat::SeedRnd(12345);
    ModuleInit_ScreenHandOvers();  // as start-up does: a level's screens hand over to the menu and the tutorial
  }
  void TearDown() override {
    plat::ClearRandScript();
    Fx_Matchlight_Maker = nullptr;
    ForgetBoard();
    AudioUiTest::TearDown();
  }

  static void ForgetBoard() { testenv::ForgetBoardGlobals(); }

  // A level record alone, with the given speed-up option.
  static void Level(int people = 3, int kinds = 3, int envy = 0, bool speedup = false) {
    T_profile::Me->byte_SpeedupAble = speedup ? 1 : 0;
    Current_Nivel = T_Nivel::CreateMe(10, people, kinds, envy);
  }

  // One fixed step as the gameplay state runs it: the clock moves, timers, objects, the level.
  static void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      plat::AdvanceVirtualTime(5);
      UpdateAllTimers();
      Step();
      if (Current_Nivel) Current_Nivel->Update_Me();
    }
  }

  // Runs steps until the virtual clock has moved by ms.
  static void TickFor(int ms) { Tick(ms / 5); }
};
