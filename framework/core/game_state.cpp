/*
 * Keeps the screens on a stack and passes events, updates and draws to the newest one. A screen's
 * own passes walk the shared Lista_Objetos: an update snapshots each object before moving it, and
 * a draw blends snapshot and current values through the shared FixedStep. Screens ask for their
 * successor through StateManager_Ref, which stays null, and the request without effect, until
 * ModuleInit_StateManager has copied the manager into it.
 */
#include "framework/core/game_state.hpp"

#include "framework/core/fixed_step.hpp"
#include "framework/core/global_objects.hpp"
#include "framework/core/module_init.hpp"
#include "framework/core/objeto.hpp"

std::shared_ptr<T_FixedStepAndTween> T_StateManager::FixedStep;

void T_GameState::ChangeState(const std::shared_ptr<T_GameState>& state) {
  if (StateManager_Ref) StateManager_Ref->ChangeState(state);
}

void T_GameState::UpdateTweenProperties(T_Objeto& obj) {
  const auto& step = T_StateManager::FixedStep;
  // Without a step the objects keep the values of their last update.
  if (!step) return;
  // The interpolated values replace the current ones; the snapshot stays.
  obj.X = step->GetNewTweenNumber(obj.X, obj.oldX);
  obj.y = step->GetNewTweenNumber(obj.y, obj.OldY);
  obj.Escala = step->GetNewTweenNumber(obj.Escala, obj.OldEscala);
  obj.Angulo = step->GetNewTweenNumber(obj.Angulo, obj.OldAngulo);
}

void T_GameState::UpdateObjects() {
  const auto keep = shared_from_this();  // a button may replace this screen from inside its update
  Lista_Objetos.ForEach([](const std::shared_ptr<T_Objeto>& o) {
    o->StoreOldProperties();
    o->Update_Me();
  });
}

void T_GameState::InterpolateThenDraw() {
  const auto keep = shared_from_this();
  Lista_Objetos.ForEach([this](const std::shared_ptr<T_Objeto>& o) {
    UpdateTweenProperties(*o);
    o->DrawMe();
  });
}

void T_GameState::DrawThenInterpolate() {
  const auto keep = shared_from_this();
  Lista_Objetos.ForEach([this](const std::shared_ptr<T_Objeto>& o) {
    // Drawn before blending, so the values blended here show only in a later draw, unless an
    // update changes them first.
    o->DrawMe();
    UpdateTweenProperties(*o);
  });
}

std::shared_ptr<T_StateManager> T_StateManager::CreateMe(const std::shared_ptr<T_FixedStepAndTween>& step) {
  // A second call keeps the manager with its stack and replaces only the step and the global
  // objects.
  if (!Current_StateManager) Current_StateManager = std::make_shared<T_StateManager>();
  FixedStep = step;
  Current_StateManager->GlobalObjetos = T_Global_Objects::CreateMe();
  return Current_StateManager;
}

void T_StateManager::ChangeState(const std::shared_ptr<T_GameState>& state) {
  // The replaced state gets no call: it cleaned up before asking for its successor.
  if (!Stack.empty()) Stack.pop_back();
  // Only the top is swapped: with A, B stacked, changing to C leaves A, C, while PushState would
  // leave A, B, C.
  Stack.push_back(state);
}

void T_StateManager::PushState(const std::shared_ptr<T_GameState>& state) {
  if (!Stack.empty()) Stack.back()->Pause();
  Stack.push_back(state);
}

void T_StateManager::PopState() {
  if (!Stack.empty()) Stack.pop_back();
}

void T_StateManager::HandleEvents() {
  // The local pointer shares ownership, so a state that replaces itself during the call lives
  // until it returns.
  if (const auto s = GetActiveState()) s->HandleEvents();
}

void T_StateManager::Update_Me() {
  if (const auto s = GetActiveState()) s->Update_Me();
}

void T_StateManager::DrawMe() {
  if (const auto s = GetActiveState()) s->DrawMe();
}

std::shared_ptr<T_GameState> T_StateManager::GetActiveState() const {
  return Stack.empty() ? nullptr : Stack.back();
}

void ModuleInit_StateManager() {
  static bool done = false;
  if (!ModuleInit_FirstRun(done)) return;
  ModuleInit_Objetos();
  // The guard lets this copy happen once, so the manager must exist by now; ForgetModuleInits
  // allows another run.
  StateManager_Ref = Current_StateManager;
}
