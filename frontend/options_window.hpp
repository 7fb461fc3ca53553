#pragma once
#include <memory>

#include "framework/ui/dialog_button.hpp"
#include "framework/ui/window_default.hpp"

class T_TextBox;
class T_Slider_Musica;
class T_Slider_Sonido;
class T_CheckBox_TutorialAsk;
class T_CheckBox_SpeedupAsk;
class T_Ventana_Menu;

// The four row buttons of the options window. None closes the window.
class T_VentanaButton_OptionsRow : public T_VentanaButton_Default {
 public:
  std::weak_ptr<T_Ventana_Menu> VentanaMenuOpciones;
  void SetParentMenuOpciones(const std::shared_ptr<T_Ventana_Menu>& window) { VentanaMenuOpciones = window; }
};

// Starts the good-person test.
class T_VentanaButton_ActivateGoodPrsTest : public T_VentanaButton_OptionsRow {
 public:
  static std::shared_ptr<T_VentanaButton_ActivateGoodPrsTest> CreateGDTactivate(float x, float y);
  void WhenReleased() override;
};

// Opens the language window.
class T_VentanaButton_ChangeIdioma : public T_VentanaButton_OptionsRow {
 public:
  static std::shared_ptr<T_VentanaButton_ChangeIdioma> CreateChngIdioma(float x, float y);
  void WhenReleased() override;
};

// Switches between the 800 x 600 window and the full screen; the choice is kept in the profile.
class T_VentanaButton_ChangeResolucion : public T_VentanaButton_OptionsRow {
 public:
  static std::shared_ptr<T_VentanaButton_ChangeResolucion> CreateChngRes(float x, float y);
  void WhenReleased() override;
  void ProjMatrix_ReSet();
};

// Opens the credits.
class T_VentanaButton_Creditos : public T_VentanaButton_OptionsRow {
 public:
  static std::shared_ptr<T_VentanaButton_Creditos> CreateCreditosBoton(float x, float y);
  void WhenReleased() override;
};

// The options: volumes, tutorial and speed-up boxes, the test, the language, the screen mode and
// the credits. Every setting is a field of the current profile: the window reloads it on opening,
// its controls write it at once, and closing saves it. Only its own controls take clicks.
class T_Ventana_Menu : public T_Ventana_Default {
 public:
  float AnchoVentana = 700.0f;
  float AnchoLista = AnchoVentana - 100.0f;
  float AltoVentana = 380.0f;  // also the room for the rows under the title
  float AltoLista = AltoVentana - 260.0f;
  float EspacioEntreBotones = 160.0f;
  std::shared_ptr<T_TextBox> TextBox_Volumen_Musica, TextBox_Volumen_Sonido, TextBox_AskForTutorial,
      TextBox_AskForGoodPersonTest, TextBox_SpeedUp, TextBox_Idioma, TextBox_Resolucion;
  std::shared_ptr<T_Slider_Musica> SliderMusica;
  std::shared_ptr<T_Slider_Sonido> SliderSonidos;
  std::shared_ptr<T_Objeto> Slider_1, Slider_2;  // the tracks
  std::shared_ptr<T_CheckBox_TutorialAsk> TutCheckBox;
  std::shared_ptr<T_CheckBox_SpeedupAsk> SpeedUpCheckBox;
  std::shared_ptr<T_VentanaButton_ActivateGoodPrsTest> ActivateGPT;
  std::shared_ptr<T_VentanaButton_ChangeIdioma> ChangeIdioma;
  std::shared_ptr<T_VentanaButton_ChangeResolucion> ChangeResolucion;
  std::shared_ptr<T_VentanaButton_Creditos> ActivateCredits;

  static std::shared_ptr<T_Ventana_Menu> createMenuOpciones(float x, float y);
  virtual void InitButtons();
  virtual void SetPermitedButtons();
  void SetUp() override;
  void deleteMe_Extra() override;
};

// The open options window, null when there is none.
inline std::shared_ptr<T_Ventana_Menu> Current_VentanaMenu;
