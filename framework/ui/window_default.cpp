/*
 * Assembles a window from localised texts, buttons and pictures, and moves all of them with it.
 * The width and margin must be set before the texts, which are wrapped to them, and FitAndFrame
 * belongs after all contents are in place because it measures them.
 */
#include "framework/ui/window_default.hpp"

#include "framework/text/locale.hpp"
#include "framework/text/text_box.hpp"
#include "framework/text/text_box_kinds.hpp"

void T_Ventana_Default::initDefaults() {
  MarginContent = 10.0f;
  SetupColors(212, 171, 72);
  LoadImagePaths();
}

void T_Ventana_Default::SetDimensions(float w, float h) {
  MyWidth = w;
  MyHeight = h;  // a placeholder: the contents decide
}

// Brings the button's label to the button before handing it to the window; a null button is
// ignored.
void T_Ventana_Default::SetupInitializedButton(const std::shared_ptr<T_Boton>& button) {
  if (!button) return;
  if (button->MyContentText) {
    button->MyContentText->NewCoords(button->X, button->y);
    button->MyContentText->StoreOldProperties();
  }
  button->StoreOldProperties();
  Add_MyButtons(button);
}

void T_Ventana_Default::Setup_TextTile(const std::string& tag) {
  if (MyText_Title) MyText_Title->DeleteMe();  // a replaced box would stay on the screen
  MyText_Title = T_TextB_VentanaContenido::createme(X, y);
  SetMyText_Content(GetLocaleText(tag, ""), MyText_Title);
}

void T_Ventana_Default::Setup_Text(const std::string& tag) {
  if (MyText) MyText->DeleteMe();
  MyText = T_TextB_VentanaContenido::createme(X, y);
  SetMyText_Content(GetLocaleText(tag, ""), MyText);
}

void T_Ventana_Default::Setup_All_Texts(const std::string& titleTag, const std::string& textTag) {
  Setup_TextTile(titleTag);
  Setup_Text(textTag);
  // Runs after both boxes exist, so SetUp can rely on their wrapped texts.
  SetUp();
}

void T_Ventana_Default::MoveExtras(float mx, float my) {
  // The texts are placed from the window's own position, which MoveMe has already updated.
  MoveText(MyText, V_Content_TextHandle_X, V_Content_TextHandle_Y);
  MoveText(MyText_Title, V_Title_TextHandle_X, V_Title_TextHandle_Y);
  MoveButtons(mx, my);
  MoveGrafics(mx, my);
}

void T_Ventana_Default::SetExtraHandles(float mx, float my) {
  SetGraficsHandles(mx, my);
  SetTitleTextHandle(mx, my);
  SetMyTextHandle(mx, my);
}

void T_Ventana_Default::FitAndFrame() {
  Height_To_Contents(Y_ButtonAndText, Y_TextsAndTitle, Y_TextAndGrafics, X_Grafics, X_Buttons);
  // The frame needs the height just computed, so it must come second.
  InitMyAppearance();
}

void ModuleInit_VentanaDefault() { ModuleInit_VentanaSimple(); }
