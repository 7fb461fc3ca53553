#pragma once
#include <cstdint>
#include <memory>

#include "framework/core/button.hpp"
#include "framework/core/objeto.hpp"

class T_TextBox;
class T_boton_Decrease;
class T_boton_Increase;

// An integer between a minimum and a maximum shown as text, with an arrow on each side that steps
// it by one. It draws nothing itself; it owns its text box and arrows. Subclasses learn of a change
// through WhenNumberChange, which may still change the number before it is shown.
class T_Number_Scroller : public T_Objeto {
 public:
  int MinNumber = 0;
  int MaxNumber = 3;
  int MyNumber = 0;
  std::shared_ptr<T_TextBox> TextBox_Number;
  std::shared_ptr<T_boton_Decrease> Button_Decrease;
  std::shared_ptr<T_boton_Increase> Button_Increase;
  float X_distance_Buttons = 10.0f;  // between the number's text and each arrow
  std::uint8_t I_Changed = 0;        // set only from outside

  static std::shared_ptr<T_Number_Scroller> Createme(float x, float y);
  virtual void Setup_TextBox();
  virtual void SetUp();
  virtual void Decrease_number();
  virtual void Increase_number();
  virtual void Increase_ToMax();
  virtual void Update_TextBox_Number();
  virtual std::uint8_t Check_for_Change();
  virtual void WhenNumberChange() {}
  // Deletes the arrows and the text; the spinner itself stays in the list.
  void DeleteMe() override;
};

// The arrows. Each release steps the number once; holding does not repeat.
class T_boton_Decrease : public T_Boton {
 public:
  std::weak_ptr<T_Number_Scroller> MyParent;
  static std::shared_ptr<T_boton_Decrease> createDecr(float x, float y, const std::shared_ptr<T_Number_Scroller>& parent);
  void whenclicked() override;
  void WhenReleased() override;
};

class T_boton_Increase : public T_Boton {
 public:
  std::weak_ptr<T_Number_Scroller> MyParent;
  static std::shared_ptr<T_boton_Increase> createIncr(float x, float y, const std::shared_ptr<T_Number_Scroller>& parent);
  void whenclicked() override;
  void WhenReleased() override;
};

void ModuleInit_NumberScroller();
