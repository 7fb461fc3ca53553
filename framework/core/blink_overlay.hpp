#pragma once
#include <memory>

#include "framework/core/objeto.hpp"

class T_Timer;

// A copy of an object's picture that follows the object and blinks its alpha a number of times.
class T_DummyImageCopy_forFX : public T_Objeto {
 public:
  std::weak_ptr<T_Objeto> Myparent;
  std::shared_ptr<T_Timer> Alarm_1;  // one fade
  std::shared_ptr<T_Timer> Alarm_2;  // the whole sequence
  int FXAlphablinkON = 0;
  float alfa_comienzo = 0.0f, alfa_Final = 0.0f;
  int FXDeleteOnEnd = 0;
  int cambioDeVars = 1;
  int CantidadBlinks = 0;

  static std::shared_ptr<T_DummyImageCopy_forFX> createme(const std::shared_ptr<T_Objeto>& parent);
  virtual void SetAlphaBlinkSequence(int count, int total, int deleteOnEnd);
  virtual void Updatealphablink();
  virtual float Mthd_TimeParameter(const T_Timer& timer) const;
  void Update_Me() override;
};
