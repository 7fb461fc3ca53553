#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/text/bmfont.hpp"

class T_Objeto;

// A bitmap font loaded from the program's folder.
class T_TbmFont : public TBMFont {
 public:
  int StyleColor[3] = {255, 255, 255};
  void initMe(const std::string& file);
};

// The default style ("ch1.fnt"): a passage between "<" and ">" is drawn in the highlight colour, and
// the colour after it is the colour of MyParent, the box most recently made its parent.
class T_EstiloText : public T_TbmFont {
 public:
  std::uint8_t HighLight_R = 255, Highlight_G = 200, Highlight_B = 10;
  std::weak_ptr<T_Objeto> MyParent;  // a back-reference: the box belongs to its screen

  void OnCallBack(int code, float x, float y) override;
  static std::shared_ptr<T_EstiloText> Createme();
  void SetParent(const std::shared_ptr<T_Objeto>& object);

 private:
  int before_r_ = 255, before_g_ = 255, before_b_ = 255;
  bool before_known_ = false;
  bool parent_set_ = false;
};

// The numbers style ("tex.fnt"): no markup, so "<" and ">" are glyphs.
class T_EstiloText_personaFelicidad : public T_TbmFont {
 public:
  static std::shared_ptr<T_EstiloText_personaFelicidad> Createme();
};

// The two shared styles, made on first use and kept for the whole run.
inline std::shared_ptr<T_EstiloText> Current_EstiloText;
inline std::shared_ptr<T_EstiloText_personaFelicidad> Current_EstiloFelicidad;
