/*
 * Moves, scales, turns and fades an object over time, with progress taken from a timer and shaped
 * by an easing curve. A factory picks the kind of motion by name and sets up its timers. From then
 * on each update turns elapsed time into Parameter (0 to 1), places the object, and runs the
 * keyframe trails, which read the same Parameter. A trail is a set of parallel arrays plus an
 * index to the keyframe being approached. UpdateParameter has to come first in a step, since
 * position, trails and the finished flag all depend on it.
 */
#include "framework/core/animation.hpp"

#include <cmath>

#include "framework/core/geometry.hpp"
#include "framework/core/objeto.hpp"
#include "framework/core/timer.hpp"
#include "platform/clock.hpp"
#include "platform/graphics.hpp"
#include "platform/mathx.hpp"
#include "platform/strings.hpp"
#include "platform/system.hpp"

namespace {

// The arrays carry no count of used slots: the first slot equal to `free` ends the used part, and
// -1 means full. With 0.0 as the mark, a stored zero reads as an empty slot, so keyframe values
// and positions have to be non-zero.
template <typename T>
int FirstFree(std::span<const T> slots, const T& free) {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i] == free) return static_cast<int>(i);
  return -1;
}

int FirstFreeFloat(std::span<const float> slots) { return FirstFree<float>(slots, 0.0f); }

}  // namespace

int T_SpriteAnimation::getX() const { return plat::FloatToInt(X); }
int T_SpriteAnimation::getY() const { return plat::FloatToInt(y); }

// Returns 0 while the delay lasts and 1 once the animation may run. Dropping the timer makes later
// calls take the first return, so MyTimer is restarted only once.
int T_SpriteAnimation::DelayTimerHasTicked() {
  if (!DelayTimer) return 1;
  if (!DelayTimer->HasTicked()) return 0;
  // The animation's own time begins when the delay ends.
  Lista_Timers.Remove(DelayTimer.get());
  DelayTimer.reset();
  if (MyTimer) MyTimer->Activate();
  return 1;
}

std::shared_ptr<T_SpriteAnimation> T_SpriteAnimation::CreateMe(const std::shared_ptr<T_Objeto>& obj,
                                                               const std::string& kind, int x0, int y0, int x1,
                                                               int y1, int duration, int p1x, int p1y, int p2x,
                                                               int p2y, int trace, int delay, int continual) {
  std::shared_ptr<T_SpriteAnimation> a;
  if (kind == "AtoB") {
    a = std::make_shared<T_Animation_AtoB>();
  } else if (kind == "AtoBezier") {
    // The control points exist only in this subclass, so they are set before the pointer is stored
    // as the base type.
    auto b = std::make_shared<T_Animation_AtoBezier>();
    b->p1x = static_cast<float>(p1x);
    b->p1y = static_cast<float>(p1y);
    b->p2x = static_cast<float>(p2x);
    b->p2y = static_cast<float>(p2y);
    b->Trace = trace;
    a = b;
  } else if (kind == "Quiet") {
    a = std::make_shared<T_Animation_Quiet>();
  } else {
    plat::Print("Error en Case de Createme SpriteAnimation");
    return nullptr;
  }
  a->MyType = kind;
  a->ContinualCoords = continual;
  a->xDestino = static_cast<float>(x1);
  a->yDestino = static_cast<float>(y1);
  a->myObjeto = obj;
  a->durationtime = duration;
  a->MyTimer = T_Timer::CreateMe(duration, 1);
  if (obj) {
    // The current position is the object's own; x0 and y0 only become the origin, and the object
    // goes onto the path at the first update.
    a->X = obj->X;
    a->y = obj->y;
  }
  a->xOrigen = static_cast<float>(x0);
  a->yOrigen = static_cast<float>(y0);
  a->DelayTime = delay;
  // Without a delay the pointer stays null, which DelayTimerHasTicked takes as leave to run.
  if (delay != 0) a->DelayTimer = T_Timer::CreateMe(delay, 1);
  return a;
}

// Joins this move to the end of the previous one: if that one ends at (100, 40), this one starts
// there and its own x0 and y0 are discarded.
void T_SpriteAnimation::IFcontinualCoords(const std::shared_ptr<T_SpriteAnimation>& prev) {
  if (ContinualCoords != 1 || !prev) return;
  xOrigen = X = prev->xDestino;
  yOrigen = y = prev->yDestino;
}

void T_SpriteAnimation::ClearMe() {
  if (MyTimer) Lista_Timers.Remove(MyTimer.get());
  // A delay that has already run out has left DelayTimer null, hence the second test.
  if (DelayTime != 0 && DelayTimer) Lista_Timers.Remove(DelayTimer.get());
}

int T_SpriteAnimation::Finished() { return iFinished == 1 ? 1 : 0; }

void T_SpriteAnimation::LimitParameter() {
  // Written so that NaN becomes 0 too.
  if (Parameter >= 1.0f) Parameter = 1.0f;
  else if (!(Parameter > 0.0f)) Parameter = 0.0f;
}

// Slow start: with the default exponent of 3, p = 0.5 gives 0.125.
void T_SpriteAnimation::BiasIn(float& p) const { p = static_cast<float>(plat::FloatPow(p, BiasAmount)); }

// Slow end, the mirror of BiasIn: with exponent 3, p = 0.5 gives 1 - |-0.125| = 0.875. The
// absolute value lets odd and even exponents work alike.
void T_SpriteAnimation::BiasOut(float& p) const {
  p = static_cast<float>(1.0 - std::fabs(plat::FloatPow(p - 1.0f, BiasAmount)));
}

// Slow at both ends. The cosine works in degrees, so p = 0.25 gives (1 - 0.707) / 2, about 0.146,
// and p = 0.5 stays 0.5.
void T_SpriteAnimation::BiasBoth(float& p) const { p = static_cast<float>((1.0 - plat::Cos(180.0 * p)) / 2.0); }

// An unknown name leaves p as it is, so progress stays linear.
void T_SpriteAnimation::DoBias(float& p, const std::string& bias) const {
  if (bias == "biasin") BiasIn(p);
  else if (bias == "biasout") BiasOut(p);
  else if (bias == "biasboth") BiasBoth(p);
}

// Strictly greater, so a keyframe at 100 is never passed: Parameter stops at 1. Its value is still
// reached in the last step.
int T_SpriteAnimation::TrailPosition(float position) const { return Parameter * 100.0f > position ? 1 : 0; }

// Advances by at most one keyframe per call, so a long step that jumps over several catches up in
// the following updates. A position of 0, the free mark, ends the trail just as the end of the
// array does.
void T_SpriteAnimation::CheckTrailTrigger(std::span<const float> positions, int& index, int& finished) const {
  const int n = static_cast<int>(positions.size());
  if (index < 0 || index >= n || positions[index] == 0.0f) {
    finished = 1;
    return;
  }
  if (!TrailPosition(positions[index])) return;
  if (index + 1 >= n || positions[index + 1] == 0.0f) finished = 1;
  else ++index;
}

float T_SpriteAnimation::CalcTrialSP(std::span<const float> positions, int index) const {
  return index <= 0 ? 0.0f : positions[index - 1];
}

// Interpolates from the previous keyframe to this one. With positions 20 and 60, values 1 and 2,
// index 1 and Parameter 0.5: start is 20, stretch 40, s = (50 - 20) / 40 = 0.75, and the unbiased
// result is 1.75. The first keyframe starts from `origin` at 0 percent instead.
void T_SpriteAnimation::CalcTrailProperty(float& property, float origin, std::span<const float> positions,
                                          std::span<const float> values, std::span<const std::string> biases,
                                          int index) const {
  if (index < 0 || index >= static_cast<int>(positions.size())) return;
  const float start = CalcTrialSP(positions, index);
  const float stretch = positions[index] - start;
  const float progress = Parameter * 100.0f;
  // Two keyframes at one position make a jump there rather than a division by zero.
  float s = stretch != 0.0f ? (progress - start) / stretch : (progress >= start ? 1.0f : 0.0f);
  // A step may land past the keyframe; the cap keeps the property from overshooting its value.
  if (s > 1.0f) s = 1.0f;
  DoBias(s, biases[index]);
  const float from = index == 0 ? origin : values[index - 1];
  const float v = from + s * (values[index] - from);
  // A bias that yields NaN or infinity falls back to the keyframe's value, so the object never
  // receives it.
  property = std::isfinite(v) ? v : values[index];
}

// Slots fill in call order and the index walks them in that order, so keyframes have to be added
// with rising positions.
void T_SpriteAnimation::SetTrailTrigger(float position, std::span<float> positions) {
  const int i = FirstFreeFloat(positions);
  if (i >= 0) positions[i] = position;
}

// Clearing the finished flag is what switches the trail on. The origin is read from the object
// now, as the keyframe is added, not when the animation begins to run.
void T_SpriteAnimation::SetTriggerChanges(const std::string& kind, float value, const std::string& bias,
                                          std::span<std::string> biases, std::span<float> values) {
  const int i = FirstFreeFloat(values);
  if (i < 0) return;
  values[i] = value;
  biases[i] = bias;
  const auto obj = myObjeto.lock();
  if (kind == "scale") {
    ScalingFinished = 0;
    if (obj) EscalaOrigen = obj->Escala;
  } else if (kind == "rotate") {
    RotationsFinished = 0;
    if (obj) RotationOrigen = obj->Angulo;
  } else if (kind == "alphablink") {
    AlphablinkFinished = 0;
    if (obj) AlphablinkOrigen = obj->AlphaTransp;
  }
}

// A keyframe goes in whole or not at all: a full trail refuses it.
void T_SpriteAnimation::SetScaletrails(float value, float position, const std::string& bias) {
  // Both arrays are tested before either is written, so a position and its value keep the same
  // slot number; CalcTrailProperty pairs them by index.
  if (FirstFreeFloat(Arr_trailpositions) < 0 || FirstFreeFloat(Arr_trailposScale) < 0) return;
  SetTrailTrigger(position, Arr_trailpositions);
  SetTriggerChanges("scale", value, bias, Arr_trailBiases, Arr_trailposScale);
}

void T_SpriteAnimation::SetRotationTrails(float value, float position, const std::string& bias) {
  if (FirstFreeFloat(Arr_trailpositionsRotations) < 0 || FirstFreeFloat(Arr_trailposRotations) < 0) return;
  SetTrailTrigger(position, Arr_trailpositionsRotations);
  SetTriggerChanges("rotate", value, bias, Arr_trailBiasesRotations, Arr_trailposRotations);
}

void T_SpriteAnimation::SetAlphaBlinkTrails(float value, float position, const std::string& bias) {
  if (FirstFreeFloat(Arr_trailpositionsAlphablink) < 0 || FirstFreeFloat(Arr_trailposAlphablink) < 0) return;
  SetTrailTrigger(position, Arr_trailpositionsAlphablink);
  SetTriggerChanges("alphablink", value, bias, Arr_trailBiasesAlphablink, Arr_trailposAlphablink);
}

void T_SpriteAnimation::UpdateScaling() {
  if (ScalingFinished) return;
  // The property is worked out before the index may advance. The other way round, a keyframe just
  // passed would be left behind without its final value being applied.
  CalcTrailProperty(scale, EscalaOrigen, Arr_trailpositions, Arr_trailposScale, Arr_trailBiases,
                    Index_TrailPosition);
  CheckTrailTrigger(Arr_trailpositions, Index_TrailPosition, ScalingFinished);
  if (const auto obj = myObjeto.lock()) obj->Escala = scale;  // interpolated by the draw
}

void T_SpriteAnimation::UpdateRotations() {
  if (RotationsFinished) return;
  CalcTrailProperty(Rotation, RotationOrigen, Arr_trailpositionsRotations, Arr_trailposRotations,
                    Arr_trailBiasesRotations, Index_TrailRotations);
  CheckTrailTrigger(Arr_trailpositionsRotations, Index_TrailRotations, RotationsFinished);
  if (const auto obj = myObjeto.lock()) obj->NewAngulo(Rotation);
}

void T_SpriteAnimation::UpdateAlphaBlink() {
  if (AlphablinkFinished) return;
  CalcTrailProperty(alpha, AlphablinkOrigen, Arr_trailpositionsAlphablink, Arr_trailposAlphablink,
                    Arr_trailBiasesAlphablink, Index_TrailAlphablink);
  CheckTrailTrigger(Arr_trailpositionsAlphablink, Index_TrailAlphablink, AlphablinkFinished);
  if (const auto obj = myObjeto.lock()) obj->NewAlpha(alpha);
}

// Spreads `count` fades evenly over the animation. A count of 4 gives keyframes at 25, 50, 75 and
// 100 percent, alternately invisible and opaque; an odd count ends invisible. A count of 0 or less
// adds nothing, and keyframes beyond the free slots are refused.
void T_SpriteAnimation::SetBlinkSequence(int count, const std::string& bias) {
  // 0.0001 stands for invisible, since 0.0 marks a free slot.
  for (int k = 1; k <= count; ++k)
    SetAlphaBlinkTrails(k % 2 == 1 ? 0.0001f : 1.0f, 100.0f * static_cast<float>(k) / static_cast<float>(count), bias);
}

// Puts the object straight into its end state, whatever the progress. It leaves iFinished alone,
// so it does not end the animation by itself.
void T_SpriteAnimation::DoIfFinished() {
  const auto obj = myObjeto.lock();
  if (!obj) return;
  if (MyType != "Quiet") obj->NewCoords(xDestino, yDestino);
  // Searches backwards for the last used slot. Without keyframes it returns false and the property
  // is left untouched.
  auto last = [](std::span<const float> values, float& out) {
    for (std::size_t i = values.size(); i-- > 0;)
      if (values[i] != 0.0f) {
        out = values[i];
        return true;
      }
    return false;
  };
  float v = 0.0f;
  if (last(Arr_trailposScale, v)) obj->Escala = v;
  if (last(Arr_trailposRotations, v)) obj->NewAngulo(v);
  if (last(Arr_trailposAlphablink, v)) obj->NewAlpha(v);
}

// Turns time into eased progress: 500 ms into a duration of 2000 gives 0.25, which "biasin" with
// exponent 3 lowers to about 0.016. Without a timer the animation counts as complete.
void T_SpriteAnimation::UpdateParameter() {
  if (!MyTimer) {
    Parameter = 1.0f;
    return;
  }
  const int elapsed = plat::MilliSecs() - MyTimer->ActivationTime;
  // A duration of 0 (or below) is over as soon as the clock has moved.
  if (MyTimer->Frequency > 0) Parameter = static_cast<float>(elapsed) / static_cast<float>(MyTimer->Frequency);
  else Parameter = elapsed > 0 ? 1.0f : 0.0f;
  // Limited before easing because the curves expect 0 to 1: a late step at 1.5 would come out of
  // "biasboth" as 0.5, and the object would turn back.
  LimitParameter();
  DoBias(Parameter, BiasType);
  LimitParameter();
}

void T_SpriteAnimation::UpdateTrails() {
  UpdateScaling();
  UpdateRotations();
  UpdateAlphaBlink();
}

void T_Animation_AtoB::Update_Me() {
  UpdateParameter();
  // Both ends are brought to whole numbers, but the points between them stay fractional.
  const float x0 = static_cast<float>(plat::FloatToInt(xOrigen)), y0 = static_cast<float>(plat::FloatToInt(yOrigen));
  const float x1 = static_cast<float>(plat::FloatToInt(xDestino)), y1 = static_cast<float>(plat::FloatToInt(yDestino));
  X = Parameter * (x1 - x0) + x0;
  y = Parameter * (y1 - y0) + y0;
  if (const auto obj = myObjeto.lock()) {
    obj->X = X;
    obj->y = y;
  }
  UpdateTrails();
  // Arrival counts as well as time: a move whose whole-number origin equals its destination
  // finishes in its first step, whatever its duration.
  if (Parameter == 1.0f || (X == xDestino && y == yDestino)) iFinished = 1;
}

void T_Animation_AtoBezier::Update_Me() {
  UpdateParameter();
  Calc_BezierPoint(xOrigen, yOrigen, xDestino, yDestino, p1x, p1y, p2x, p2y, Parameter, X, y);
  if (const auto obj = myObjeto.lock()) {
    obj->X = X;
    obj->y = y;
  }
  UpdateTrails();
  // Time alone ends the curve, since a Bezier path may pass through its destination before the
  // end.
  if (Parameter == 1.0f) iFinished = 1;
  if (Trace) {
    // A debugging aid, drawn during the step.
    plat::SetColor(0, 100, 255);
    plat::DrawLine(xOrigen, yOrigen, p1x, p1y);
    plat::DrawLine(xDestino, yDestino, p2x, p2y);
    plat::SetColor(200, 200, 200);
    for (int k = 0; k <= 50; ++k) {
      // T, Xt and Yt are used here so that the real X, y and Parameter survive the drawing. The 51
      // points run from 0 to 1 in steps of 0.02.
      T = static_cast<float>(k) * 0.02f;
      Calc_BezierPoint(xOrigen, yOrigen, xDestino, yDestino, p1x, p1y, p2x, p2y, T, Xt, Yt);
      plat::Plot(Xt, Yt);
    }
    plat::SetColor(255, 255, 255);
  }
}

// Never touches the position, so it serves as a pause or as a carrier for trails alone.
void T_Animation_Quiet::Update_Me() {
  UpdateParameter();
  UpdateTrails();
  if (Parameter == 1.0f) iFinished = 1;
}
