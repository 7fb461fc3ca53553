#pragma once
#include <cstdint>
#include <memory>

#include "framework/core/button.hpp"

// A knob dragged along a horizontal track between two x limits; its position maps to a byte 0 to
// 255. The volume sliders write the byte into the profile and apply it while the knob moves.
class T_Slider : public T_Dragable_obj {
 public:
  float X_Start = 0.0f;  // x of the knob at 0
  float X_End = 0.0f;    // x of the knob at 255
  std::uint8_t PropertieValue = 0;
  std::uint8_t InputPropertie = 0;

  static std::shared_ptr<T_Slider> CreateMeSlider(float x, float y);
  virtual void InitMe();
  virtual void InitInputPropertie(std::uint8_t v);
  virtual void SetLongitude(float xStart, float xEnd);
  virtual void InitSliderPosition();
  virtual std::uint8_t GetSliderPosition();
  virtual void ControlSliding();
  virtual void UpdatePropertie() {}
  void WhenPressed() override;
  void whenclicked() override {}  // silent, and the knob keeps its centre under no grab offset
  void InitCoordsToMouse(T_Objeto& obj, float mx, float my) override;
};

// The music volume, byte_Volume_Music of the profile.
class T_Slider_Musica : public T_Slider {
 public:
  static std::shared_ptr<T_Slider_Musica> CreateMeSliderMusica(float x, float y);
  void UpdatePropertie() override;
};

// The effects volume, byte_Volume_sound of the profile.
class T_Slider_Sonido : public T_Slider {
 public:
  static std::shared_ptr<T_Slider_Sonido> CreateMeSliderSonido(float x, float y);
  void UpdatePropertie() override;
};

// Value to knob and knob to value on a track from start to end. A track of no length reads 0.
float SliderKnobPosition(float start, float end, std::uint8_t value);
std::uint8_t SliderValueAt(float position, float start, float end);

void ModuleInit_Slider();
