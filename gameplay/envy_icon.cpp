/*
 * Builds an icon reset to white with a tinted overlay on the same spot, and on request makes the
 * overlay blink through a white copy of it, with a sound.
 */
#include "gameplay/envy_icon.hpp"

#include "framework/core/blink_overlay.hpp"
#include "gameplay/person.hpp"
#include "gameplay/piece.hpp"
#include "platform/image.hpp"

std::shared_ptr<T_Image_Whitecirclesmall1> T_Image_Whitecirclesmall1::createme(const T_Objeto& icon) {
  auto o = std::make_shared<T_Image_Whitecirclesmall1>();
  o->SpriteLoad("haterankicon1-wh.png");
  o->SetupColors(icon.C_red, icon.C_Green, icon.C_Blue);
  o->SetOnCreationProps(icon.X, icon.y);
  return o;
}

std::shared_ptr<T_Icon_Haterank> T_Icon_Haterank::CreateMe(float x, float y, int r, int g, int b) {
  auto icon = std::make_shared<T_Icon_Haterank>();
  icon->SpriteLoad("haterankicon1.png");
  icon->SetupColors(r, g, b);
  icon->SetOnCreationProps(x, y + 45.0f);
  icon->init();
  return icon;
}

void T_Icon_Haterank::init() {
  // The overlay takes its tint and position from this icon, so it has to be made after both are
  // set and before the icon itself turns white; the other way round the tint would be lost.
  Mylightcolor = T_Image_Whitecirclesmall1::createme(*this);
  SetupColors(255, 255, 255);
  CheckMywidth();
}

void T_Icon_Haterank::SetMeBlinking(int t) {
  if (Mylightcolor) {
    // A fresh copy each time, so a second envy scene blinks again from the start.
    Mylightcolor->MydummyImage = T_DummyImageCopy_forFX::createme(Mylightcolor);
    Mylightcolor->MydummyImage->SetupColors(255, 255, 255);
    Mylightcolor->MydummyImage->SetAlphaBlinkSequence(12, t, 1);
  }
  Gameplay_Sfx("Enojo");
}

void T_Icon_Haterank::CheckMywidth() { Ancho_IconoHaterank = static_cast<float>(plat::ImageWidth(My_Imagen)); }
