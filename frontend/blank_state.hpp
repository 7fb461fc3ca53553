#pragma once
#include <memory>

#include "framework/core/game_state.hpp"

// The first screen until the main menu stands: it shows the cleared screen and proves the loop.
class T_State_Blank : public T_GameState {
 public:
  static std::shared_ptr<T_State_Blank> createme();
  void Init() {}
  void Update_Me() override { UpdateObjects(); }
  void DrawMe() override { InterpolateThenDraw(); }
};
