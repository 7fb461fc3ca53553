/*
 * Stands in for a game state in tests of the loop: each handler counts its call, adds a line such
 * as "menu:update" to the log when there is one, and then does its work. The log belongs to the
 * test and must outlive the state.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/game_state.hpp"

// A state that counts and records what the loop asks of it.
class RecordingState : public T_GameState {
 public:
  std::string name;
  std::vector<std::string>* log = nullptr;
  bool draw_first = false;  // the gameplay state's order
  std::function<void()> on_events;
  int events = 0, updates = 0, draws = 0;

  explicit RecordingState(std::string n, std::vector<std::string>* l = nullptr) : name(std::move(n)), log(l) {}
  void HandleEvents() override {
    ++events;
    if (log) log->push_back(name + ":events");
    if (on_events) on_events();
  }
  void Update_Me() override {
    ++updates;
    if (log) log->push_back(name + ":update");
    UpdateObjects();
  }
  void DrawMe() override {
    ++draws;
    if (log) log->push_back(name + ":draw");
    if (draw_first) DrawThenInterpolate();
    else InterpolateThenDraw();
  }
};
