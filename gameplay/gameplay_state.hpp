#pragma once
#include <memory>

#include "framework/core/button.hpp"
#include "framework/core/game_state.hpp"
#include "framework/core/objeto.hpp"

// Holds the screen a level is played on, for the end-of-level screen's Continue.
class T_state_interface {
 public:
  std::weak_ptr<T_GameState> myState;  // the state owns its holder
  static std::shared_ptr<T_state_interface> createme(const std::shared_ptr<T_GameState>& state);
};
inline std::shared_ptr<T_state_interface> Current_StateInterface;

// Back, in the top right corner.
class T_Boton_StateAnterior : public T_Boton {
 public:
  std::weak_ptr<T_GameState> ActualState;
  static std::shared_ptr<T_Boton_StateAnterior> createStateAntBut(float x, float y);
  void SetActualState(const std::shared_ptr<T_GameState>& state) { ActualState = state; }
  void whenclicked() override;
  void WhenReleased() override;
};
inline std::shared_ptr<T_Boton_StateAnterior> Current_BotonStateAnterior;

// Continue, on the end-of-level screen.
class T_Boton_Terminar_Nivel : public T_Boton {
 public:
  static inline std::shared_ptr<T_Boton_Terminar_Nivel> Me;
  std::weak_ptr<T_GameState> ActualState;
  static std::shared_ptr<T_Boton_Terminar_Nivel> createmeEndLevel(float x, float y);
  void SetActualState(const std::shared_ptr<T_GameState>& state) { ActualState = state; }
  void whenclicked() override;
  void WhenReleased() override;
};

// The paper under everything.
class T_Fondo_Grafico : public T_Objeto {
 public:
  static std::shared_ptr<T_Fondo_Grafico> createme();
};

// The screen a level is played on.
class T_GameState_GamePlay : public T_GameState {
 public:
  int nupiezas = 0;
  int nupersonas = 0;
  std::shared_ptr<T_state_interface> MyInterface;

  static std::shared_ptr<T_GameState_GamePlay> CreateMe(int pieces, int people, int envy);
  void Init(int pieces, int people, int envy);
  void HandleEvents() override {}
  void Cleanup() override;
  void Update_Me() override;
  void DrawMe() override;
  void EndState() override;
  void Previous_State() override;

 private:
  void OfferOrContinueTutorial();
};

