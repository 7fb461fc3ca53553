#pragma once
#include <memory>

#include "framework/text/text_box.hpp"

// The main menu's welcome line. A factory only, like the other text-box kinds: it builds a plain
// T_TextBox, left aligned so that x is where the text starts.
class T_textbox_Welcomeplayer : public T_TextBox {
 public:
  std::shared_ptr<T_EstiloText> MyEstilo;
  static std::shared_ptr<T_TextBox> createme(float x, float y);
};

inline std::shared_ptr<T_TextBox> Current_WelcomeText;
