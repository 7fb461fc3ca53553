#pragma once
#include <memory>

#include "framework/ui/dialog_button.hpp"

// A box with a tick that toggles a byte of the profile between 0 and 1. It is a window button that
// keeps its window open; the window places the text beside it. Checked holds the state.
class T_Button_CheckBox : public T_VentanaButton_Default {
 public:
  std::shared_ptr<T_Objeto> Image_check;  // the tick, drawn over the box

  // The window is not kept: the box writes the profile and nothing else.
  static std::shared_ptr<T_Button_CheckBox> CreateCheckB(float x, float y,
                                                         const std::shared_ptr<T_ventanaSimple>& window);
  virtual void InitCheck();
  virtual void UpdateGrafic();
  virtual void UpdatePropertie() {}
  virtual void initPropChecked() {}
  void WhenReleased() override;
  void Deleteme_Extra() override;

  // The common creation: the box picture, placed, then its tick.
  template <typename B>
  static std::shared_ptr<B> MakeBox(float x, float y);
};

// Offer the tutorial when a level starts: byte_Tutorial.
class T_CheckBox_TutorialAsk : public T_Button_CheckBox {
 public:
  static std::shared_ptr<T_CheckBox_TutorialAsk> CreateCheckB_Tut(float x, float y);
  void UpdatePropertie() override;
  void initPropChecked() override;
};

// The speed-up option: byte_SpeedupAble.
class T_CheckBox_SpeedupAsk : public T_Button_CheckBox {
 public:
  static std::shared_ptr<T_CheckBox_SpeedupAsk> CreateCheckB_Speedup(float x, float y);
  void UpdatePropertie() override;
  void initPropChecked() override;
};

template <typename B>
std::shared_ptr<B> T_Button_CheckBox::MakeBox(float x, float y) {
  auto b = std::make_shared<B>();
  b->SpriteLoad("checkbox0.png");
  b->SetOnCreationProps(x, y);
  b->InitCheck();
  return b;
}
