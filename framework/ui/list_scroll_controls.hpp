#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/button.hpp"
#include "framework/ui/slider.hpp"

class T_Lista_ScrollBar;

// The arrows beside and below a list grid: one grid step and one knob step per release.
class T_Ventana_ScrBr_Arrow : public T_Boton {
 public:
  std::weak_ptr<T_Lista_ScrollBar> MyParent;
  void whenclicked() override;
  void WhenReleased() override;

 protected:
  virtual void StepGrid(T_Lista_ScrollBar& grid) = 0;
};

class T_Ventana_ScrBr_BotonUp : public T_Ventana_ScrBr_Arrow {
 public:
  static std::shared_ptr<T_Ventana_ScrBr_BotonUp> createBotonUp(float x, float y);

 protected:
  void StepGrid(T_Lista_ScrollBar& grid) override;
};

class T_Ventana_ScrBr_BotonDown : public T_Ventana_ScrBr_Arrow {
 public:
  static std::shared_ptr<T_Ventana_ScrBr_BotonDown> createBotonDown(float x, float y);

 protected:
  void StepGrid(T_Lista_ScrollBar& grid) override;
};

class T_Ventana_ScrBr_BotonRight : public T_Ventana_ScrBr_Arrow {
 public:
  static std::shared_ptr<T_Ventana_ScrBr_BotonRight> createBotonRight(float x, float y);

 protected:
  void StepGrid(T_Lista_ScrollBar& grid) override;
};

class T_Ventana_ScrBr_BotonLeft : public T_Ventana_ScrBr_Arrow {
 public:
  static std::shared_ptr<T_Ventana_ScrBr_BotonLeft> createBotonLeft(float x, float y);

 protected:
  void StepGrid(T_Lista_ScrollBar& grid) override;
};

// The track beside the rows (or below the columns): a label saying which are in view, and the mouse
// wheel scrolls the grid while the pointer is over it. Pressing it does nothing.
class T_ListaScrollbar_Rango : public T_Boton {
 public:
  std::weak_ptr<T_Lista_ScrollBar> MyParent;
  int Totales = 0;
  int WheelClicks = 1;  // wheel clicks for one step
  float ScrollerLength = 0.0f;

  virtual void ShapeButton(float w, float h);
  virtual void ChangeRange(int first, int last) = 0;
  virtual void JumpToRange() {}
  virtual void MouseWheelInput();
  void WhenHovering() override;
  void DeleteMe() override;  // the label goes too

 protected:
  void Place(float x, float y);
  virtual bool IsVertical() const = 0;
  virtual void StepForward(T_Lista_ScrollBar& grid) = 0;
  virtual void StepBack(T_Lista_ScrollBar& grid) = 0;
};

class T_ListaScrollbar_Rango_Vertical : public T_ListaScrollbar_Rango {
 public:
  static std::shared_ptr<T_ListaScrollbar_Rango_Vertical> Create_ScrBar_Rango(float x, float y);
  void ChangeRange(int first, int last) override;

 protected:
  bool IsVertical() const override { return true; }
  void StepForward(T_Lista_ScrollBar& grid) override;
  void StepBack(T_Lista_ScrollBar& grid) override;
};

class T_ListaScrollbar_Rango_Horizontal : public T_ListaScrollbar_Rango {
 public:
  static std::shared_ptr<T_ListaScrollbar_Rango_Horizontal> Create_ScrBar_Rango(float x, float y);
  void ChangeRange(int first, int last) override;

 protected:
  bool IsVertical() const override { return false; }
  void StepForward(T_Lista_ScrollBar& grid) override;
  void StepBack(T_Lista_ScrollBar& grid) override;
};

// The knob on the column track: it steps the grid each time it passes a stop.
class T_Slider_Scroller_Hor : public T_Slider {
 public:
  std::weak_ptr<T_Lista_ScrollBar> Parent;
  std::vector<float> Triggers = std::vector<float>(6, 0.0f);
  int TotalTriggers = 0;
  int ActualTriger = 0;
  int sectionSize = 0;
  std::vector<float> SectionsWidths = std::vector<float>(6, 0.0f);
  int totalDisplays = 0;

  static std::shared_ptr<T_Slider_Scroller_Hor> CreateSliderScroller(const std::shared_ptr<T_Lista_ScrollBar>& grid);
  virtual void InitScrollSlider();
  virtual void SetStriggers();
  virtual void CheckScrollerPos();
  virtual void Update_ScrollPos(std::uint8_t forward);
  void InitMe() override;
  void UpdatePropertie() override { CheckScrollerPos(); }
};

// The knob on the row track: the same along y.
class T_Slider_Scroller_Vert : public T_Slider {
 public:
  std::weak_ptr<T_Lista_ScrollBar> Parent;
  std::vector<int> Triggers = std::vector<int>(6, 0);
  int TotalTriggers = 0;
  int ActualTriger = 0;
  float sectionSize = 0.0f;
  float Y_Start = 0.0f;
  float Y_End = 0.0f;
  int totalDisplays = 1;

  static std::shared_ptr<T_Slider_Scroller_Vert> CreateSliderScroller(const std::shared_ptr<T_Lista_ScrollBar>& grid);
  virtual void InitScrollSlider();
  virtual void SetStriggers();
  virtual void CheckScrollerPos();
  virtual void Update_ScrollPos(std::uint8_t forward);
  void InitMe() override;
  void UpdatePropertie() override { CheckScrollerPos(); }
  void SetLongitude(float yStart, float yEnd) override;
  void InitSliderPosition() override;
  std::uint8_t GetSliderPosition() override;
  void ControlSliding() override;
};

// Bar buttons of the toolkit ("buttonScrollBarVert0.png", "buttonScrollBarHor0.png"); no grid makes them.
class T_Ventana_ScrBr_BotonBar_Vert : public T_Boton {
 public:
  float JumpStep = 0.0f;
  virtual void ForwardJump() { y += JumpStep; }
  virtual void BackwardJump() { y -= JumpStep; }
  virtual void Update_Size() {}
};

class T_Ventana_ScrBr_BotonBar_Hor : public T_Boton {
 public:
  float JumpStep = 0.0f;
  virtual void ForwardJump() { X += JumpStep; }
  virtual void BackwardJump() { X -= JumpStep; }
  virtual void Update_Size() {}
};
