/*
 * Turns a knob's x into a byte and back, and applies that byte as a volume. While the knob is
 * pressed, ControlSliding moves it within the track and GetSliderPosition computes the value and
 * hands it to UpdatePropertie. The starting value must be set before SetLongitude, which places
 * the knob from it.
 */
#include "framework/ui/slider.hpp"

#include "framework/media/music_player.hpp"
#include "framework/media/sound_player.hpp"
#include "framework/persist/profile.hpp"
#include "platform/input.hpp"
#include "platform/strings.hpp"

float SliderKnobPosition(float start, float end, std::uint8_t value) {
  return start + static_cast<float>(value) * ((end - start) / 255.0f);
}

std::uint8_t SliderValueAt(float position, float start, float end) {
  const float d = end - start;
  if (d == 0.0f) return 0;  // 255 / 0 times 0 has no value
  // Positions aren't clamped here. On a track from 100 to 355, 151 gives 51, but 356 gives 256,
  // which the mask wraps to 0.
  return static_cast<std::uint8_t>(plat::FloatToInt((position - start) * (255.0f / d)) & 0xFF);
}

std::shared_ptr<T_Slider> T_Slider::CreateMeSlider(float x, float y) {
  auto s = std::make_shared<T_Slider>();
  s->SetOnCreationProps(x, y);
  return s;
}

void T_Slider::InitMe() { SpriteLoad("slider0.png"); }

void T_Slider::InitInputPropertie(std::uint8_t v) { InputPropertie = v; }

void T_Slider::SetLongitude(float xStart, float xEnd) {
  X_Start = xStart;
  X_End = xEnd;
  InitSliderPosition();
}

void T_Slider::InitSliderPosition() { X = SliderKnobPosition(X_Start, X_End, InputPropertie); }

std::uint8_t T_Slider::GetSliderPosition() {
  PropertieValue = SliderValueAt(X, X_Start, X_End);
  // Reading the position also applies it: in the volume sliders each call writes the profile.
  UpdatePropertie();
  return PropertieValue;
}

void T_Slider::ControlSliding() {
  // The mouse x is held to the track before the value is computed, so a drag past the end stays at
  // the limit instead of wrapping.
  const float m = static_cast<float>(plat::MouseX());
  if (X_Start <= m && m <= X_End) NewCoords(m, y);
  else if (m < X_Start) NewCoords(X_Start, y);
  else NewCoords(X_End, y);
  GetSliderPosition();
}

void T_Slider::WhenPressed() { ControlSliding(); }

void T_Slider::InitCoordsToMouse(T_Objeto& obj, float mx, float) {
  // Only the horizontal grab offset counts: a grab at 120 with the knob at 110 adds 10 to
  // handle_x.
  if (obj.My_Imagen) obj.My_Imagen->handle_x += mx - obj.X;
}

namespace {
template <typename S>
std::shared_ptr<S> MakeVolumeSlider(float x, float y, std::uint8_t value) {
  auto s = std::make_shared<S>();
  s->InitMe();
  s->SetOnCreationProps(x, y);
  // This stores the value without moving the knob. The caller still has to call SetLongitude;
  // until then both limits are 0 and any position reads as 0.
  s->InitInputPropertie(value);
  return s;
}
}  // namespace

std::shared_ptr<T_Slider_Musica> T_Slider_Musica::CreateMeSliderMusica(float x, float y) {
  return MakeVolumeSlider<T_Slider_Musica>(x, y, T_profile::Me ? T_profile::Me->byte_Volume_Music : 0);
}

void T_Slider_Musica::UpdatePropertie() {
  // The byte is stored before UpdateVolume, which is passed no value. Without a profile nothing is
  // stored, yet the player is still told.
  if (T_profile::Me) T_profile::Me->byte_Volume_Music = PropertieValue;
  if (Current_MusicPlayer) Current_MusicPlayer->UpdateVolume();
}

std::shared_ptr<T_Slider_Sonido> T_Slider_Sonido::CreateMeSliderSonido(float x, float y) {
  return MakeVolumeSlider<T_Slider_Sonido>(x, y, T_profile::Me ? T_profile::Me->byte_Volume_sound : 0);
}

void T_Slider_Sonido::UpdatePropertie() {
  if (T_profile::Me) T_profile::Me->byte_Volume_sound = PropertieValue;
  if (Current_SoundPlayer) Current_SoundPlayer->UpdateVolume();
}

void ModuleInit_Slider() { ModuleInit_Objetos(); }
