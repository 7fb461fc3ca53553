#pragma once
#include <memory>

#include "framework/core/button.hpp"
#include "framework/core/game_state.hpp"

class T_TextBox;
class T_ventanaSimple;
class T_BotonEmpezar_Juego;
class T_BotonOptions;
class T_BotonStatistics;
class T_BotonQuit;
class T_BotonNewProfile;
class T_BotonChangeProfile;
class T_BotonOnlineHighscores;

// The first screen, and the one the level configuration returns to. Every entry builds it anew:
// settings and active profile read from disk, pointer, pictures, welcome line and buttons.
class T_GameState_Menu : public T_GameState {
 public:
  std::shared_ptr<T_BotonEmpezar_Juego> TBoton_Start;
  std::shared_ptr<T_BotonOptions> TBoton_Options;
  std::shared_ptr<T_BotonStatistics> TBoton_Statistics;
  std::shared_ptr<T_BotonQuit> TBoton_Quit;
  std::shared_ptr<T_BotonNewProfile> TBoton_UserNew;
  std::shared_ptr<T_BotonChangeProfile> TBoton_UserChange;
  std::shared_ptr<T_TextBox> TextBox_Welcome;
  std::shared_ptr<T_BotonOnlineHighscores> TBoton_Highscores;  // never made

  static std::shared_ptr<T_GameState_Menu> createme();
  void Init();
  void Cleanup() override;
  void Update_Me() override;
  void DrawMe() override;
  void EndState() override;
  void Restart_State() override;
};

// What the six menu buttons share: the screen that made them, the window opened last (the window
// lives in the draw list, so both are back-references) and the click sound.
class T_Boton_Menu : public T_Boton {
 public:
  std::weak_ptr<T_GameState> ActualState;
  std::weak_ptr<T_ventanaSimple> MyWindow;

  void SetActualState(const std::shared_ptr<T_GameState>& state) { ActualState = state; }
  void whenclicked() override;
};

class T_BotonEmpezar_Juego : public T_Boton_Menu {
 public:
  static std::shared_ptr<T_BotonEmpezar_Juego> createEmpezar(float x, float y);
  void WhenReleased() override;
};

class T_BotonOptions : public T_Boton_Menu {
 public:
  static std::shared_ptr<T_BotonOptions> createOptions(float x, float y);
  void WhenReleased() override;
};

class T_BotonStatistics : public T_Boton_Menu {
 public:
  static std::shared_ptr<T_BotonStatistics> createS(float x, float y);
  void WhenReleased() override;
};

class T_BotonOnlineHighscores : public T_Boton_Menu {
 public:
  static std::shared_ptr<T_BotonOnlineHighscores> createH(float x, float y);
  void WhenReleased() override;
};

class T_BotonNewProfile : public T_Boton_Menu {
 public:
  static std::shared_ptr<T_BotonNewProfile> createNP(float x, float y);
  void WhenReleased() override;
};

class T_BotonChangeProfile : public T_Boton_Menu {
 public:
  static std::shared_ptr<T_BotonChangeProfile> createCP(float x, float y);
  void WhenReleased() override;
};

// Saves both files and ends the program at once. It makes no click sound.
class T_BotonQuit : public T_Boton_Menu {
 public:
  static std::shared_ptr<T_BotonQuit> createQ(float x, float y);
  void whenclicked() override {}
  void WhenReleased() override;
};

void ModuleInit_MenuButtons();
