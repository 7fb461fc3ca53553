/*
 * Gives an object its picture, its place in the draw list and the old copies of its properties
 * that the draw blends with. StoreOldProperties has to run before an update changes the object,
 * and DrawMe sets the whole render state for the object before drawing its image.
 */
#include "framework/core/objeto.hpp"

#include "platform/graphics.hpp"

// The blend mode in force at construction is taken over, so objects made after ModuleInit_Setup
// start with its alpha blending.
T_Objeto::T_Objeto() : Blendmode(plat::GetBlend()) {}

void T_Objeto::DrawMe() {
  if (!Active || !HasAppearance) return;
  // Runs before the render state is set, so property changes made in it show in this same draw.
  BeforeDraw();
  plat::SetColor(C_red, C_Green, C_Blue);
  if (MirroredImageWidth) plat::SetScale(-Escala, Escala);
  else plat::SetScale(Escala, Escala);
  plat::SetRotation(Angulo);
  plat::SetAlpha(AlphaTransp);
  plat::SetBlend(Blendmode);
  // A picture that failed to load counts as an appearance but has nothing to draw.
  if (My_Imagen) plat::DrawImage(My_Imagen, X, y, My_Frame);
}

void T_Objeto::SpriteLoad(const std::string& path) {
  ImagePath = path;
  My_Imagen = plat::LoadImage(path, -1);
  plat::MidHandleImage(My_Imagen);
  HasAppearance = 1;
}

void T_Objeto::SpriteChange(const plat::Image& image) {
  My_Imagen = image;
  plat::MidHandleImage(image);
  HasAppearance = 1;
}

void T_Objeto::SetSpriteHandle(float dx, float dy) {
  if (!My_Imagen) return;
  // The offset counts from the centre: for a 64 by 32 picture, dx 4 and dy 0 give the handle 36,
  // 16.
  plat::SetImageHandle(My_Imagen, plat::ImageWidth(My_Imagen) / 2.0f + dx, plat::ImageHeight(My_Imagen) / 2.0f + dy);
}

void T_Objeto::SetSpriteOrigin(float x, float yy) {
  xOrigin = x;
  yOrigin = yy;
}

void T_Objeto::DeleteMe() { Lista_Objetos.Remove(this); }

void T_Objeto::StoreOldProperties() {
  oldX = X;
  OldY = y;
  OldEscala = Escala;
  OldAngulo = Angulo;
  OldAlphaTransp = AlphaTransp;
}

// Old and current values are set together, so the next draw has nothing to blend and the new scale
// shows at once.
void T_Objeto::NewEscala(float s) { Escala = OldEscala = s; }
void T_Objeto::NewAngulo(float a) { Angulo = OldAngulo = a; }
void T_Objeto::NewAlpha(float a) { AlphaTransp = OldAlphaTransp = a; }
void T_Objeto::NewBlendmode(int m) { Blendmode = m; }
void T_Objeto::MirrorImage() { MirroredImageWidth = 1; }

void T_Objeto::SetupColors(int r, int g, int b) {
  C_red = r;
  C_Green = g;
  C_Blue = b;
}

void T_Objeto::SetOnCreationProps(float x, float yy, const std::shared_ptr<T_Objeto>& obj) {
  X = x;
  y = yy;
  StoreOldProperties();
  // Going in before the last element keeps that one, such as the mouse pointer, on top.
  if (Lista_Objetos.IsEmpty()) Lista_Objetos.AddLast(obj);
  else Lista_Objetos.InsertBeforeLast(obj);
  depth = Lista_Objetos.Count();
}

void T_Objeto::NewCoords(float x, float yy) {
  // The old position stays, so the draw glides from it; a jump needs StoreOldProperties
  // afterwards.
  X = x;
  y = yy;
}

void ModuleInit_Objetos() {}
