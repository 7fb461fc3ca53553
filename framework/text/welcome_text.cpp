#include "framework/text/welcome_text.hpp"

std::shared_ptr<T_TextBox> T_textbox_Welcomeplayer::createme(float x, float y) {
  auto box = std::make_shared<T_TextBox>();
  const auto style = DefaultTextStyle();
  box->MyEstilo = style;
  box->Escala = 0.9f;
  box->CenterTextHandle_Y(0);
  box->MyAlignment = -1;
  style->Kerning = 3;  // the style is shared: every default-style box kerns from now on
  box->SetOnCreationProps(x, y);
  box->HasAppearance = 1;
  Current_WelcomeText = box;
  return box;
}
