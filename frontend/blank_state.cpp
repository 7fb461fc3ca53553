/*
 * Builds the blank state, hands it to ChangeState, then runs its empty Init.
 */
#include "frontend/blank_state.hpp"

std::shared_ptr<T_State_Blank> T_State_Blank::createme() {
  auto state = std::make_shared<T_State_Blank>();
  StateManager_Ref = Current_StateManager;
  state->ChangeState(state);
  state->Init();
  return state;
}
