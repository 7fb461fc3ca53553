#pragma once
#include <memory>

#include "framework/ui/window_default.hpp"

class T_GameState;
class T_Lista_ScrollBar;
class T_Ventana_Menu;

// The two languages as list buttons. A choice applies and is saved at once; closing the window
// restarts the screen it was opened on, so every text is built again in the new language.
class T_Ventana_ChangeLanguage : public T_Ventana_Default {
 public:
  std::weak_ptr<T_Ventana_Menu> MyParentWindow;
  std::shared_ptr<T_Lista_ScrollBar> myLanguageLista;
  float AnchoVentana = 430.0f;
  float AnchoLista = 160.0f;
  float AltoVentana = 150.0f;  // also the room for the list under the title
  float AltoLista = AltoVentana - 60.0f;
  std::weak_ptr<T_GameState> ParentState;  // the screen to restart

  static std::shared_ptr<T_Ventana_ChangeLanguage> createLangChngList(float x, float y);
  virtual void InitButtons();
  virtual void initLanguageLista();
  void SetUp() override;
  void deleteMe_Extra() override;
};
