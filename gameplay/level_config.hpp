#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "framework/core/button.hpp"
#include "framework/core/game_state.hpp"
#include "framework/ui/number_scroller.hpp"

class T_AchievementsBackground;
class T_CopaGrafico;
class T_GameState_GamePlayCnfg;
class T_profile;
class T_TextBox;

// The three spinners of the level's size. Each keeps the screen's values and the difficulty in
// step with its number; without a screen (while it is being built) it only shows its number.
class T_Persona_scroller : public T_Number_Scroller {
 public:
  std::weak_ptr<T_GameState_GamePlayCnfg> Parent;
  static std::shared_ptr<T_Persona_scroller> Createme(float x, float y);
  void WhenNumberChange() override;
  void SetParent(const std::shared_ptr<T_GameState_GamePlayCnfg>& state);
};

class T_Pieza_scroller : public T_Number_Scroller {
 public:
  std::weak_ptr<T_GameState_GamePlayCnfg> Parent;
  static std::shared_ptr<T_Pieza_scroller> Createme(float x, float y);
  void WhenNumberChange() override;
  void SetParent(const std::shared_ptr<T_GameState_GamePlayCnfg>& state);
};

// Envy stays below the number of people.
class T_Relaciones_scroller : public T_Number_Scroller {
 public:
  std::weak_ptr<T_GameState_GamePlayCnfg> Parent;
  static std::shared_ptr<T_Relaciones_scroller> Createme(float x, float y);
  void WhenNumberChange() override;
  void SetParent(const std::shared_ptr<T_GameState_GamePlayCnfg>& state);
};

inline std::shared_ptr<T_Relaciones_scroller> Current_RelacionesScroller;

// Spends a key to raise one of the profile's spinner maxima by one.
class T_Boton_UseKey : public T_Boton {
 public:
  std::uint8_t T_profile::*thingToIncrease = nullptr;        // of T_profile::Me
  int T_Number_Scroller::*ScrollerNumberToUpdate = nullptr;  // of ControledScroller
  std::uint8_t MyButtonId = 0;                               // 0 pieces, 1 people, 2 envy
  std::weak_ptr<T_Number_Scroller> ControledScroller;
  int MyMaximunLimit = 0;

  static std::shared_ptr<T_Boton_UseKey> createUseKey(float x, float y);
  void whenclicked() override;
  void WhenReleased() override;
};

// The key buttons of the screen: 0 pieces, 1 people, 2 envy.
inline std::array<std::shared_ptr<T_Boton_UseKey>, 3> Arr_KeyButtons;

// Start: counts the level as played and builds it.
class T_BotonEmpezarNivel : public T_Boton {
 public:
  std::weak_ptr<T_GameState> ActualState;
  static std::shared_ptr<T_BotonEmpezarNivel> createEmpezar(float x, float y);
  void SetActualState(const std::shared_ptr<T_GameState>& state) { ActualState = state; }
  void whenclicked() override;
  void WhenReleased() override;
};

inline std::shared_ptr<T_BotonEmpezarNivel> Current_BotonEmpezarNivel;

// The screen between the menu and a level: the player's progress over the gallery picture, and the
// size of the next level.
class T_GameState_GamePlayCnfg : public T_GameState {
 public:
  int nupiezas = 0;
  int nupersonas = 0;
  int Relaciones_number = 0;
  std::shared_ptr<T_BotonEmpezarNivel> Boton_EmpezarNivel;
  std::shared_ptr<T_CopaGrafico> Grafico_CopasBronze, Grafico_CopasPlata, Grafico_CopasOro;
  std::shared_ptr<T_TextBox> TextBox_Nivel, TextBox_Nivel_numb, TextBox_Puntaje, TextBox_Puntaje_numb,
      TextBox_Objetivo, TextBox_Objetivo_numb, TextBox_Dinero, TextBox_Dinero_numb;
  std::shared_ptr<T_TextBox> TextBox_Personas;
  std::shared_ptr<T_Persona_scroller> Personas_NumberScroller;
  std::shared_ptr<T_TextBox> TextBox_Piezas;
  std::shared_ptr<T_Pieza_scroller> Piezas_NumberScroller;
  std::shared_ptr<T_TextBox> TextBox_Relaciones;
  std::shared_ptr<T_Relaciones_scroller> Relaciones_Ranking_Numberscroller;
  std::shared_ptr<T_TextBox> TextBox_Dificultad, TextBox_Dificultad_numb;
  int Dificultad_Nivel = 0;
  std::shared_ptr<T_AchievementsBackground> MiFondo;

  // Builds the whole screen, saves the profile and returns it; the caller makes it active.
  static std::shared_ptr<T_GameState_GamePlayCnfg> createme();
  void Init();
  void UpdateDificultad(std::uint8_t onlyIfChanged);

  void Cleanup() override;
  void Update_Me() override;
  void DrawMe() override;
  void EndState() override;
  void Previous_State() override;

 private:
  void StoreLastValues();
};

// ceil((envy + 1) x (12 people + 12 piece kinds + 1) / 2).
int Cnfg_Dificultad(int envy, int people, int pieceKinds);

// Registers this screen as the one a level returns to.
void ModuleInit_LevelConfig();
