/*
 * Builds and drives an arrow that slides between its rest point and a point DistanceMovement away
 * along its angle. createme queues the first out-and-back pair; Update_Me queues another each time
 * the timer ticks, then advances the animation.
 */
#include "frontend/help_arrow.hpp"

#include "framework/core/geometry.hpp"
#include "framework/core/module_init.hpp"
#include "framework/text/locale.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "platform/image.hpp"
#include "platform/strings.hpp"

std::shared_ptr<T_Help_Arrow> T_Help_Arrow::createme(float x, float y, float angle, float distance,
                                                     const std::string& key) {
  ModuleInit_HelpArrow();
  auto a = std::make_shared<T_Help_Arrow>();
  a->animaciones = T_AnimationManager::createMe(a);
  // One tick per full cycle: 2 * 450 = 900, the slide out plus the slide back.
  a->Anim_Timer = T_Timer::CreateMe(2 * a->DurationAnimation, 1);
  a->SetOnCreationProps(x, y);
  a->SpriteLoad("helparrow0.png");
  // The arrow turns about the middle of its tail, which sits on the rest point.
  if (a->My_Imagen) plat::SetImageHandle(a->My_Imagen, 0.0f, static_cast<float>(plat::ImageHeight(a->My_Imagen) / 2));
  a->NewAngulo(angle);
  a->DistanceMovement = distance;
  a->Orig_x = x;
  a->Orig_y = y;
  if (!key.empty()) {
    a->HelpText = T_TextB_VentanaContenido::createme(x, y);
    a->HelpText->MyTexto = GetLocaleText(key, "");
  }
  // Comes last because it reads the angle, distance and rest point set above.
  a->SetAnimation();
  return a;
}

void T_Help_Arrow::Place_myText(float dx, float dy) {
  if (!HelpText) return;
  HelpText->XcoordOffset = dx;
  HelpText->YcoordOffset = dy;
}

void T_Help_Arrow::SetAnimation() {
  if (!animaciones) return;
  float px = 0.0f, py = 0.0f;
  // Measured from the stored rest point, not from the arrow's current position, so repeated cycles
  // cannot drift.
  Calc_PolarPoint(Orig_x, Orig_y, DistanceMovement, Angulo, px, py);
  const int x0 = plat::FloatToInt(Orig_x), y0 = plat::FloatToInt(Orig_y);
  const int x1 = plat::FloatToInt(px), y1 = plat::FloatToInt(py);
  animaciones->NewAnimation("AtoB", x0, y0, x1, y1, DurationAnimation, "biasout", 0, 0, 0, 0, 0, 0, 0);
  animaciones->NewAnimation("AtoB", x1, y1, x0, y0, DurationAnimation, "biasin", 0, 0, 0, 0, 0, 0, 0);
}

void T_Help_Arrow::DeleteMe() {
  if (Anim_Timer) Anim_Timer->DeActivate();
  // The label is an object of its own, so it has to be deleted along with the arrow.
  if (HelpText) HelpText->DeleteMe();
  T_Objeto::DeleteMe();
}

void T_Help_Arrow::Update_Me() {
  if (Anim_Timer && Anim_Timer->HasTicked()) SetAnimation();
  if (animaciones) animaciones->Update();
}

void ModuleInit_HelpArrow() {
  static bool done = false;
  if (!ModuleInit_FirstRun(done)) return;
  ModuleInit_Objetos();
}
