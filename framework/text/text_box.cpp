/*
 * Draws a text box through a style it shares with other boxes, and computes the offsets that
 * centre it. Drawing and measuring both go through the global render state, so scale is set before
 * the style is used. The centring results are stored, not recomputed at draw time.
 */
#include "framework/text/text_box.hpp"

#include "platform/graphics.hpp"

std::shared_ptr<T_EstiloText> DefaultTextStyle() {
  if (!Current_EstiloText) T_EstiloText::Createme();
  return Current_EstiloText;
}

std::shared_ptr<T_EstiloText_personaFelicidad> NumbersTextStyle() {
  if (!Current_EstiloFelicidad) T_EstiloText_personaFelicidad::Createme();
  return Current_EstiloFelicidad;
}

// Kerning is not among the values written here, so it stays as the last factory left it in the
// style.
void T_TextBox::DrawMe() {
  if (!HasAppearance || !MyEstilo) return;
  plat::SetScale(Escala, Escala);
  plat::SetRotation(Angulo);
  plat::SetAlpha(AlphaTransp);
  plat::SetBlend(plat::ALPHABLEND);
  plat::SetColor(C_red, C_Green, C_Blue);
  MyEstilo->Align = MyAlignment;
  MyEstilo->HSpacing = MyHSpacing;
  MyEstilo->DrawText(MyTexto, X - XcoordOffset, y - YcoordOffset);
}

T_TextBox::T_TextBox() : animaciones(T_AnimationManager::createMe(nullptr)) {}

void T_TextBox::SetOnCreationProps(float x, float yy, const std::shared_ptr<T_Objeto>& obj) {
  T_Objeto::SetOnCreationProps(x, yy, obj);
  // Cannot be done in the constructor: weak_from_this is empty until a shared_ptr owns the box.
  animaciones->ManagedObject = weak_from_this();
}

void T_TextBox::Update_Me() { animaciones->Update(); }

std::shared_ptr<T_TextBox> T_TextBox::createme(float x, float y) {
  auto box = std::make_shared<T_TextBox>();
  box->MyEstilo = DefaultTextStyle();
  box->SetOnCreationProps(x, y);
  box->CenterTextHandle_Y(0);
  return box;
}

void T_TextBox::UpdateTextWidth() {
  if (MyEstilo) X -= MyEstilo->TextWidth(MyTexto, -1) / 2.0f;
}

// The fixed sample gives boxes of one style and scale the same offset whatever they say. Set
// Escala first: a measured height of 40 stores 20.
float T_TextBox::CenterTextHandle_Y(int useOwnText) {
  plat::SetScale(Escala, Escala);
  if (MyEstilo) YcoordOffset = MyEstilo->TextHeight(useOwnText ? MyTexto : "Yg01") / 2.0f;
  return YcoordOffset;
}

float T_TextBox::CenterTextHandle_X() {
  plat::SetScale(Escala, Escala);
  if (MyEstilo) XcoordOffset = MyEstilo->TextWidth(MyTexto, -1) / 2.0f;
  return XcoordOffset;
}

void T_TextBox::ChangeHandle(float x, float y_) {
  XcoordOffset = x;
  YcoordOffset = y_;
}

void T_TextBox::Clearme() { Lista_Objetos.Remove(this); }
