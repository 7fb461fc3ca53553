/*
 * Runs the short visual effects of a match: a score text that also pays its points, and two kinds
 * of light. Each factory sets up its object with the timers that end it, and the update polls
 * those timers and deletes the object when its time is up. The lights divide their time by the
 * level's speed-up, while the score text uses its times as given.
 */
#include "gameplay/match_effects.hpp"

#include <string>

#include "framework/core/animation_manager.hpp"
#include "framework/core/timer.hpp"
#include "framework/persist/profile.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "gameplay/level.hpp"
#include "platform/random.hpp"
#include "platform/strings.hpp"

namespace {
int I(float v) { return plat::FloatToInt(v); }
}  // namespace

std::shared_ptr<T_TextScoreMatch> T_TextScoreMatch::createme(float x, float y, int duration, int delay, int score) {
  auto t = std::make_shared<T_TextScoreMatch>();
  t->X = x;
  t->y = y;
  // Created idle and started by Update_me once the text appears, so the display time does not
  // include the delay.
  t->DuracionTimer = T_Timer::CreateMe(duration, 0);
  t->gainedscore = score;
  t->Duracion = duration;
  t->TimerShow = T_Timer::CreateMe(delay, 1);
  t->NewAlpha(0.0f);
  t->SetOnCreationProps(x, y);
  return t;
}

void T_TextScoreMatch::Update_me() {
  if (DuracionTimer->HasTicked()) {
    // The text box is an object of its own and must go with its owner; it is null if Init has not
    // run.
    if (Text_ScoreUp_Match) Text_ScoreUp_Match->DeleteMe();
    DeleteMe();
    DuracionTimer->DeActivate();
  }
  if (TimerShow->HasTicked()) {
    NewAlpha(1.0f);
    Init();
    DuracionTimer->Activate();
    // Init adds to the score, so a second tick of this timer would pay the points again.
    TimerShow->DeActivate();
  }
}

void T_TextScoreMatch::Init() {
  Text_ScoreUp_Match = T_TextBox_PuntosporMatch::createme(X, y);
  Text_ScoreUp_Match->MyTexto = "+ " + std::to_string(gainedscore);
  Text_ScoreUp_Match->animaciones->NewAnimation("AtoB", I(X), I(y), I(X), I(y - 15.0f), Duracion, "biasout", 0, 0, 0, 0,
                                                0, 0, 1);
  // Without a profile the text still rises, but no points are booked.
  if (!T_profile::Me) return;
  T_profile::Me->Player_Score += gainedscore;
  if (Current_Nivel) Current_Nivel->UpdateText("Score", std::to_string(T_profile::Me->Player_Score));
}

std::shared_ptr<T_Fx_Matchlight1> T_Fx_Matchlight1::CreateMe(float x, float y, int time) {
  auto l = std::make_shared<T_Fx_Matchlight1>();
  l->animaciones = T_AnimationManager::createMe(l);
  // The timer and the animation share this time, so the light goes as its motion ends: 700 at
  // speed-up 2 gives 350.
  const int t = time / Nivel_Speedup();
  l->SpriteLoad("matchlight1.png");
  l->MyTimer = T_Timer::CreateMe(t, 1);
  l->X = x;
  l->y = y;
  l->NewEscala(0.6f);
  const float angle = static_cast<float>(plat::Rand(0, 360));
  l->NewAngulo(angle);
  if (const auto a = l->animaciones->NewAnimation("Quiet", I(x), I(y), I(x), I(y), t, "", 0, 0, 0, 0, 0, 0, 0)) {
    a->SetRotationTrails(angle + 180.0f, 100.0f, "");
    // The size goes from 0.6 to 1.7 at 50, 1.2 at 80 and back to 0.6 at 100.
    a->SetScaletrails(1.7f, 50.0f, "biasout");
    a->SetScaletrails(1.2f, 80.0f, "biasout");
    a->SetScaletrails(0.6f, 100.0f, "biasin");
  }
  l->HasAppearance = 1;
  l->SetOnCreationProps(x, y);
  l->NewAlpha(0.9f);
  l->NewBlendmode(4);
  l->StoreOldProperties();
  return l;
}

void T_Fx_Matchlight1::Update_Me() {
  animaciones->Update();
  if (MyTimer->HasTicked()) {
    MyTimer->DeActivate();
    DeleteMe();
  }
}

std::shared_ptr<T_Fx_BlinkingLight> T_Fx_BlinkingLight::CreateMe(float x, float y, int time) {
  auto l = std::make_shared<T_Fx_BlinkingLight>();
  l->animaciones = T_AnimationManager::createMe(l);
  const int t = time / Nivel_Speedup();
  l->SpriteLoad("glow-1.png");
  l->MyTimer = T_Timer::CreateMe(t, 1);
  l->NewEscala(0.6f);
  l->NewAlpha(0.0f);
  if (const auto a = l->animaciones->NewAnimation("Quiet", I(x), I(y), I(x), I(y), t, "", 0, 0, 0, 0, 0, 0, 0))
    a->SetBlinkSequence(5, "biasboth");
  l->SetOnCreationProps(x, y);
  l->NewBlendmode(4);
  return l;
}

void T_Fx_BlinkingLight::Update_Me() {
  animaciones->Update();
  if (MyTimer->HasTicked()) {
    MyTimer->DeActivate();
    DeleteMe();
  }
}

// The returned pointer is dropped because the light ends itself through its timer.
void Fx_Matchlight_Make(float x, float y, int time) { T_Fx_Matchlight1::CreateMe(x, y, time); }
