#pragma once
#include <memory>
#include <string>

#include "framework/core/objeto.hpp"

class T_TextBox;

// The base of everything that reacts to the mouse. Each step it asks the pointer for the press and
// runs the press, click and release cycle; subclasses act in the hooks, most of them on release.
class T_Boton : public T_Objeto {
 public:
  int clicked = 0;
  std::string text;  // drawn by the base only when there is no picture
  int value = 0;
  std::string Categoria;
  int Usable = 1;  // 0: the mouse is ignored
  int State_Pressed = 0;
  std::shared_ptr<T_TextBox> MyContentText;
  int Pointer_permission = 1;
  int Checked = 1;

  // Set by the pointer when it let go of this button's press (the button had left the cycle);
  // the stale press is dropped without actions when the button takes part again.
  int PressLost = 0;

  static std::shared_ptr<T_Boton> CreateMe(float x, float y, int value, const std::string& text,
                                           const std::string& Categoria, const std::string& imagePath);
  virtual void LoadmyImage(const std::string& path);
  virtual void init(float x, float yy, int value, const std::string& text, const std::string& Categoria,
                    const std::string& imagePath);
  virtual void reset();
  virtual int CheckMouseHover();
  virtual int CheckHoverMethod_Variable();
  virtual void showDistanceLine();
  virtual void CheckMouseClick();
  virtual void Click();
  virtual void ClickSound();
  virtual void AskMousePointer();
  virtual void MousePointerBusy(int b);
  virtual void whenclicked() {}
  virtual void WhenPressed() {}
  virtual void WhenReleased() {}
  virtual void WhenHovering() {}
  virtual void AddCoordsWithContent(float dx, float dy);
  void Update_Me() override;
};

// A button that follows the mouse while held, keeping the point where it was grabbed.
class T_Dragable_obj : public T_Boton {
 public:
  static std::shared_ptr<T_Dragable_obj> CreatemeDragableObj(float x, float y);
  virtual void InitCoordsToMouse(T_Objeto& obj, float mx, float my);
  virtual void ShowDragArea();
  virtual void ShowHandle();
  void Update_Me() override;
  int CheckHoverMethod_Variable() override;
  void WhenPressed() override;
  void whenclicked() override;
};
