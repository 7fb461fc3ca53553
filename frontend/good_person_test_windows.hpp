#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/dialog_button.hpp"
#include "framework/ui/window_default.hpp"

class T_Lista_ScrollBar;
class T_Ventana_Menu;
class T_VentanaButton_Close;
class T_VentanaButton_GPT_Innocent;
class T_VentanaButton_GPT_Continue;
class T_VentanaButton_GPT_Reiniciar;
class T_VentanaButton_GPT_Guilty;

// The offer of the test on the level-configuration screen: Yes starts it, and either answer
// means the profile is not asked again. It leaves the mouse pointer as it is.
class T_Ventana_GTP_YesNo_Check : public T_Ventana_Default {
 public:
  static std::shared_ptr<T_Ventana_GTP_YesNo_Check> createYN_GTP(float x, float y);
  virtual void InitButtons();
  void SetUp() override;
};

class T_VentanaButton_Yes_GTP : public T_VentanaButton_Default {
 public:
  static std::shared_ptr<T_VentanaButton_Yes_GTP> CreateYes(float x, float y,
                                                            const std::shared_ptr<T_ventanaSimple>& window);
  void WhenReleased() override;
};

class T_VentanaButton_No_GTP : public T_VentanaButton_Default {
 public:
  static std::shared_ptr<T_VentanaButton_No_GTP> CreateNo(float x, float y,
                                                          const std::shared_ptr<T_ventanaSimple>& window);
  void WhenReleased() override;
};

// A page of the test: its title, its text in a scrolling grid, a row of buttons and Close. The
// window is modal and cannot be dragged.
class T_Ventana_GTP : public T_Ventana_Default {
 public:
  std::uint8_t WithQuestion = 0;
  std::uint8_t WithContinue = 1;
  float AnchoVentana = 690.0f;
  float AnchoLista = 450.0f;
  float AltoVentana = 390.0f;
  float AltoLista = AltoVentana - 100.0f;
  float EspacioEntreBotones = 160.0f;
  std::shared_ptr<T_Lista_ScrollBar> MyScrollerText;
  std::shared_ptr<T_VentanaButton_GPT_Innocent> Boton_Innocent;
  std::shared_ptr<T_VentanaButton_GPT_Continue> Boton_Continue;
  std::shared_ptr<T_VentanaButton_GPT_Reiniciar> Boton_Reiniciar;
  std::shared_ptr<T_VentanaButton_GPT_Guilty> Boton_Guilty;
  std::shared_ptr<T_VentanaButton_Close> Boton_Close;

  static std::shared_ptr<T_Ventana_GTP> createGTP(float x, float y, std::uint8_t question);
  // Builds the text grid from the page text and lays the window out.
  virtual void SetScrollerContent(const std::string& text);
  virtual void _SetMyText_Content(const std::string& text, const std::shared_ptr<T_Lista_ScrollBar>& grid);
  virtual void InitButtons();
  void SetUp() override;
  void deleteMe_Extra() override;
};

// The page buttons. VentanaMenuOpciones is kept for an options window that wants to know; the
// test gives the pointer back by itself (T_GPT::GivePointerBack).
class T_VentanaButton_GPT : public T_VentanaButton_Default {
 public:
  std::weak_ptr<T_Ventana_Menu> VentanaMenuOpciones;
  std::weak_ptr<T_Ventana_GTP> MyParent;
  void SetParentMenuOpciones(const std::shared_ptr<T_Ventana_Menu>& window) { VentanaMenuOpciones = window; }
};

class T_VentanaButton_GPT_Reiniciar : public T_VentanaButton_GPT {
 public:
  static std::shared_ptr<T_VentanaButton_GPT_Reiniciar> CreateGPTReiniciar(
      float x, float y, const std::shared_ptr<T_Ventana_GTP>& window);
  void WhenReleased() override;
};

class T_VentanaButton_GPT_Continue : public T_VentanaButton_GPT {
 public:
  static std::shared_ptr<T_VentanaButton_GPT_Continue> CreateGPTContinue(
      float x, float y, const std::shared_ptr<T_Ventana_GTP>& window);
  void WhenReleased() override;
};

// Both answers only move the test on: nothing is counted.
class T_VentanaButton_GPT_Guilty : public T_VentanaButton_GPT {
 public:
  static std::shared_ptr<T_VentanaButton_GPT_Guilty> CreateGPTGuilty(float x, float y,
                                                                     const std::shared_ptr<T_Ventana_GTP>& window);
  void WhenReleased() override;
};

class T_VentanaButton_GPT_Innocent : public T_VentanaButton_GPT {
 public:
  static std::shared_ptr<T_VentanaButton_GPT_Innocent> CreateGPTinnocent(
      float x, float y, const std::shared_ptr<T_Ventana_GTP>& window);
  void WhenReleased() override;
};

// The page text cut into rows of at most lineLength characters, each also passing `fits` when given.
// A row ends just after a space and keeps it; the last row takes the rest. A run without a space
// as long as a row is broken at the row's end (keeping a space right after it), so no text can
// stop the game.
std::vector<std::string> WrapGPTPageText(const std::string& text, int lineLength,
                                         const std::function<bool(const std::string&)>& fits = {});
// Characters per row of a page: the grid width over the whole-pixel width of "x"; at least 1.
int GPTLineLength(float gridWidth, float xWidth);
