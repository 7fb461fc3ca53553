/*
 * Creates the two shared font styles and colours highlighted passages while text is drawn. Each
 * Createme loads a font and stores the style in its global pointer, replacing the one there.
 */
#include "framework/text/text_style.hpp"

#include "framework/core/objeto.hpp"
#include "platform/filesys.hpp"
#include "platform/graphics.hpp"

void T_TbmFont::initMe(const std::string& file) { Init(plat::CurrentDir() + "/", file); }

std::shared_ptr<T_EstiloText> T_EstiloText::Createme() {
  auto style = std::make_shared<T_EstiloText>();
  style->initMe("ch1.fnt");
  Current_EstiloText = style;
  style->Align = 0;
  style->CallBackChars = "<>";
  style->SkipChars = "<>";
  return style;
}

void T_EstiloText::SetParent(const std::shared_ptr<T_Objeto>& object) {
  MyParent = object;
  // Remembered apart from the weak pointer, so that a parent that has died can be told from one
  // never set.
  parent_set_ = object != nullptr;
}

void T_EstiloText::OnCallBack(int code, float, float) {
  // Without a parent the marks change no colour.
  if (!parent_set_) return;
  if (code == '<') {
    // Saved before the highlight replaces it, for use if the parent is gone at the closing mark.
    plat::GetColor(before_r_, before_g_, before_b_);
    before_known_ = true;
    plat::SetColor(HighLight_R, Highlight_G, Highlight_B);
  } else if (code == '>') {
    if (const auto parent = MyParent.lock()) {
      plat::SetColor(parent->C_red, parent->C_Green, parent->C_Blue);
    } else if (before_known_) {
      // The parent box is gone: the text goes back to the colour it had before the passage.
      plat::SetColor(before_r_, before_g_, before_b_);
    }
  }
}

std::shared_ptr<T_EstiloText_personaFelicidad> T_EstiloText_personaFelicidad::Createme() {
  auto style = std::make_shared<T_EstiloText_personaFelicidad>();
  style->initMe("tex.fnt");
  Current_EstiloFelicidad = style;
  style->Align = 1;
  return style;
}
