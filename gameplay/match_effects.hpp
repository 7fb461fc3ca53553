#pragma once
#include <memory>

#include "framework/core/objeto.hpp"

class T_AnimationManager;
class T_TextBox;
class T_Timer;

// "+ n" over a matched piece: hidden for its delay, then shown, when it adds its points to the
// player's score, rising for its duration, then gone.
class T_TextScoreMatch : public T_Objeto {
 public:
  std::shared_ptr<T_Timer> DuracionTimer;
  std::shared_ptr<T_TextBox> Text_ScoreUp_Match;
  int gainedscore = 0;
  int Duracion = 900;
  std::shared_ptr<T_Timer> TimerShow;

  static std::shared_ptr<T_TextScoreMatch> createme(float x, float y, int duration, int delay, int score);
  void Update_Me() override { Update_me(); }
  void Update_me();
  void Init();
};

// A burst of light that swells, shrinks and turns half a revolution over a met need.
class T_Fx_Matchlight1 : public T_Objeto {
 public:
  std::shared_ptr<T_Timer> MyTimer;
  std::shared_ptr<T_AnimationManager> animaciones;

  static std::shared_ptr<T_Fx_Matchlight1> CreateMe(float x, float y, int time);
  void Update_Me() override;
};

// A glow that blinks a few times and goes. Nothing on the board uses it yet.
class T_Fx_BlinkingLight : public T_Objeto {
 public:
  std::shared_ptr<T_Timer> MyTimer;
  std::shared_ptr<T_AnimationManager> animaciones;

  static std::shared_ptr<T_Fx_BlinkingLight> CreateMe(float x, float y, int time);
  void Update_Me() override;
};

// The pieces' match-light timers make their lights through this.
void Fx_Matchlight_Make(float x, float y, int time);
