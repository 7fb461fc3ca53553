/*
 * Builds ready-to-show text boxes, one factory for each use on screen. Each takes one of the two
 * shared styles, sets scale and colour where the kind needs them, computes the vertical offset,
 * places the box and finally gives it its appearance. Many kinds go through DefaultKind and differ
 * just in its arguments. The text is left to the caller, so a box shows its placeholder until
 * MyTexto is set.
 */
#include "framework/text/text_box_kinds.hpp"

namespace {

std::shared_ptr<T_TextBox> NewBox(const std::shared_ptr<T_TbmFont>& style) {
  auto box = std::make_shared<T_TextBox>();
  box->MyEstilo = style;
  return box;
}

// DrawMe skips a box without appearance, so this is the step that makes it visible.
std::shared_ptr<T_TextBox> Shown(const std::shared_ptr<T_TextBox>& box) {
  box->HasAppearance = 1;
  return box;
}

// The common pattern of the default style's kinds: optionally the style's parent, then scale,
// centre, alignment, kerning on, place.
std::shared_ptr<T_TextBox> DefaultKind(float x, float y, float scale, int alignment, bool parent) {
  auto box = std::make_shared<T_TextBox>();
  const auto style = DefaultTextStyle();
  box->MyEstilo = style;
  // The style holds one parent at a time: the newest box made with this flag decides the colour
  // that follows a highlighted passage, in other boxes of the style too.
  if (parent) style->SetParent(box);
  // Set before centring, because CenterTextHandle_Y measures at the box's scale; the other way
  // round the offset would belong to the old scale.
  box->Escala = scale;
  box->CenterTextHandle_Y(0);
  box->MyAlignment = alignment;
  // Written to the shared style, so it also changes boxes that already exist, and replaces the 3
  // that the welcome line sets.
  style->Kerning = 1;
  box->SetOnCreationProps(x, y);
  return Shown(box);
}

constexpr int kCreamR = 255, kCreamG = 250, kCreamB = 230;

}  // namespace

std::shared_ptr<T_TextBox> T_TextB_StepScrollerNumbers::createme(float x, float y) {
  return DefaultKind(x, y, 0.7f, 0, true);
}
std::shared_ptr<T_TextBox> T_TextB_Pantalla_StartMenu::createme(float x, float y) {
  return DefaultKind(x, y, 0.8f, 0, false);
}
std::shared_ptr<T_TextBox> T_TextB_Pantalla_cnfg_Level::createme(float x, float y) {
  return DefaultKind(x, y, 0.9f, 0, false);
}
std::shared_ptr<T_TextBox> T_TextB_ListaScrollerText::createme(float x, float y) {
  return DefaultKind(x, y, 0.6f, 0, true);
}
std::shared_ptr<T_TextBox> T_TextB_GPT_Content::createme(float x, float y) {
  return DefaultKind(x, y, 0.8f, 0, true);
}
std::shared_ptr<T_TextBox> T_TextB_VentanaContenido::createme(float x, float y) {
  return DefaultKind(x, y, 0.85f, 0, true);
}
std::shared_ptr<T_TextBox> T_TextB_VentanaButon::createme(float x, float y) {
  return DefaultKind(x, y, 0.7f, 0, false);
}
std::shared_ptr<T_TextBox> T_TextBox_EndOfLevelStats::createme(float x, float y) {
  // Left aligned with -1, so x is where the text starts; the other kinds here leave it centred
  // about x.
  return DefaultKind(x, y, 0.75f, -1, false);
}
std::shared_ptr<T_TextBox> T_TextBox_EndOfLevel_Continue::createme(float x, float y) {
  return DefaultKind(x, y, 0.9f, 0, false);
}

std::shared_ptr<T_TextBox> T_TextBox_GamePlayUI::createme(float x, float y) {
  auto box = NewBox(DefaultTextStyle());
  box->Escala = 0.8f;
  box->CenterTextHandle_Y(0);
  box->MyEstilo->Align = 1;  // overwritten by every box before it draws
  box->SetOnCreationProps(x, y);
  return Shown(box);
}

std::shared_ptr<T_TextBox> T_TextBox_PuntosporMatch::createme(float x, float y) {
  auto box = NewBox(NumbersTextStyle());
  box->Escala = 0.68f;
  box->CenterTextHandle_Y(0);
  box->SetOnCreationProps(x, y);
  box->SetupColors(kCreamR, kCreamG, kCreamB);
  return Shown(box);
}

std::shared_ptr<T_TextBox> T_TextBox_TurnosNivel::createme(float x, float y) {
  auto box = NewBox(NumbersTextStyle());
  box->Escala = 1.2f;
  box->CenterTextHandle_Y(0);
  box->SetupColors(kCreamR, kCreamG, kCreamB);
  box->SetOnCreationProps(x, y);
  return Shown(box);
}

std::shared_ptr<T_TextBox> T_TextBox_PuntajeNivel::createme(float x, float y) {
  auto box = NewBox(NumbersTextStyle());
  box->Escala = 1.0f;
  box->CenterTextHandle_Y(0);
  box->SetupColors(kCreamR, kCreamG, kCreamB);
  box->SetOnCreationProps(x, y);
  return Shown(box);
}

std::shared_ptr<T_TextBox> T_TextBox_PuntosFelicidadTotales::createme(float x, float y) {
  // No scale is set, so the offset is measured at the scale a new box starts with.
  auto box = NewBox(NumbersTextStyle());
  box->SetOnCreationProps(x, y);
  box->CenterTextHandle_Y(0);
  return Shown(box);
}

std::shared_ptr<T_TextBox> T_TextBox_PuntosMatch::createme(float x, float y) {
  auto box = NewBox(NumbersTextStyle());
  box->SetOnCreationProps(x, y);
  box->CenterTextHandle_Y(0);
  return Shown(box);
}

std::shared_ptr<T_TextBox> T_TextBox_NumeroPrecio::createme(float x, float y) {
  auto box = NewBox(DefaultTextStyle());
  box->SetOnCreationProps(x, y);
  box->CenterTextHandle_Y(0);
  return Shown(box);
}
