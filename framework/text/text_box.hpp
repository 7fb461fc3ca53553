#pragma once
#include <memory>
#include <string>

#include "framework/core/animation_manager.hpp"
#include "framework/core/objeto.hpp"
#include "framework/text/text_style.hpp"

// A text on the screen, drawn with one of the two shared styles. The style is shared, so the box
// writes its own alignment and spacing into it before every draw.
class T_TextBox : public T_Objeto {
 public:
  std::shared_ptr<T_TbmFont> MyEstilo;
  std::string MyTexto = "!TEST!";  // "<" and ">" mark a highlighted passage in the default style
  int MyAlignment = 0;             // -1 left, 0 centred, 1 right, about X
  float MyHSpacing = 0.0f;
  std::shared_ptr<T_AnimationManager> animaciones;
  float YcoordOffset = 0.0f;  // subtracted from y when drawing
  float XcoordOffset = 0.0f;  // subtracted from X when drawing
  std::uint8_t Oneline = 1;

  T_TextBox();
  void DrawMe() override;
  void Update_Me() override;  // runs the box's animations
  // Placing the box also hands its animation manager the box to move.
  using T_Objeto::SetOnCreationProps;
  void SetOnCreationProps(float x, float yy, const std::shared_ptr<T_Objeto>& obj) override;
  // A box in the default style, placed but without appearance, so it is not drawn.
  static std::shared_ptr<T_TextBox> createme(float x, float y);
  void UpdateTextWidth();
  // Both leave the global scale at the box's scale.
  float CenterTextHandle_Y(int useOwnText);
  float CenterTextHandle_X();
  void ChangeHandle(float x, float y);
  void SetLocalStyle() {}
  void Clearme();
};

// The shared styles, made on first use.
std::shared_ptr<T_EstiloText> DefaultTextStyle();
std::shared_ptr<T_EstiloText_personaFelicidad> NumbersTextStyle();
