/*
 * Shows a copy of an object's picture on top of it and blinks the copy, leaving the object's own
 * alpha alone. Each update takes over position and frame from the parent, then advances the fade.
 * One timer measures a single fade and is restarted for each; a second one ends the sequence.
 * Blinking starts only after SetAlphaBlinkSequence has created both.
 */
#include "framework/core/blink_overlay.hpp"

#include <algorithm>

#include "framework/core/timer.hpp"
#include "platform/clock.hpp"

std::shared_ptr<T_DummyImageCopy_forFX> T_DummyImageCopy_forFX::createme(const std::shared_ptr<T_Objeto>& parent) {
  auto fx = std::make_shared<T_DummyImageCopy_forFX>();
  fx->Myparent = parent;
  if (parent) {
    fx->X = parent->X;
    fx->y = parent->y;
    fx->My_Imagen = parent->My_Imagen;
    fx->My_Frame = parent->My_Frame;
  }
  fx->HasAppearance = 1;
  Lista_Objetos.AddLast(fx);
  fx->StoreOldProperties();
  return fx;
}

// A count is one fade, out or in: 4 fades in 1000 ms last 250 ms each.
void T_DummyImageCopy_forFX::SetAlphaBlinkSequence(int count, int total, int deleteOnEnd) {
  // A fade lasts at least 1 ms: a total below the count (or no count) would make it last no time,
  // and its progress infinite.
  const int fade = std::max(1, count > 0 ? total / count : total);
  Alarm_1 = T_Timer::CreateMe(fade, 1);
  Alarm_2 = T_Timer::CreateMe(total, 1);
  FXAlphablinkON = 1;
  FXDeleteOnEnd = deleteOnEnd;
  CantidadBlinks = count;
}

// The result is not capped and exceeds 1 when a step comes late.
float T_DummyImageCopy_forFX::Mthd_TimeParameter(const T_Timer& timer) const {
  const int elapsed = plat::MilliSecs() - timer.ActivationTime;
  if (timer.Frequency <= 0) return elapsed > 0 ? 1.0f : 0.0f;
  return static_cast<float>(elapsed) / static_cast<float>(timer.Frequency);
}

void T_DummyImageCopy_forFX::Updatealphablink() {
  if (FXAlphablinkON == 0 || !Alarm_1 || !Alarm_2) return;
  // Direction is chosen only at the start of a fade, from the alpha reached: opaque fades out,
  // invisible fades in.
  if (cambioDeVars == 1) {
    cambioDeVars = 0;
    if (AlphaTransp >= 1.0f) {
      alfa_comienzo = 1.0f;
      alfa_Final = 0.0f;
    } else if (AlphaTransp <= 0.0f) {
      alfa_comienzo = 0.0f;
      alfa_Final = 1.0f;
    }
  }
  const float t = Mthd_TimeParameter(*Alarm_1);
  NewAlpha(alfa_comienzo + t * (alfa_Final - alfa_comienzo));
  if (Alarm_1->HasTicked()) {
    Alarm_1->ActivationTime = plat::MilliSecs();
    cambioDeVars = 1;  // the next step turns the fade round
  }
  if (Alarm_2->HasTicked()) {
    FXAlphablinkON = 0;
    // The end state follows from the count, not from where the fade stands: starting opaque, an
    // even number of fades ends visible.
    NewAlpha(CantidadBlinks % 2 == 0 ? 1.0f : 0.0f);
    if (FXDeleteOnEnd) DeleteMe();
  }
}

void T_DummyImageCopy_forFX::Update_Me() {
  StoreOldProperties();
  // Once the parent is gone the copy stays at its last place and still finishes its blinking.
  if (const auto parent = Myparent.lock()) {
    X = parent->X;
    y = parent->y;
    My_Imagen = parent->My_Imagen;
    My_Frame = parent->My_Frame;
  }
  Updatealphablink();
}
