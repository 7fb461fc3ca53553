/*
 * Declares a timed animation as a base class with shared timing, easing and keyframe state, and
 * three kinds that differ in how Update_Me places the object. An instance comes from the static
 * factory, gets its easing and keyframes, and is then updated once per step until Finished returns
 * 1. DelayTimerHasTicked has to return 1 before each update, or the delay has no effect. Flags are
 * ints holding 0 or 1.
 */
#pragma once
#include <array>
#include <memory>
#include <span>
#include <string>

class T_Objeto;
class T_Timer;

// One timed change of an object: a straight or Bezier move, or a pause, with optional keyframe
// trails for scale, rotation and alpha. In the keyframe arrays 0.0 marks a free slot.
class T_SpriteAnimation {
 public:
  static constexpr int kTrailSlots = 10;
  // Larger than the other trails because a blink sequence uses one keyframe for each fade.
  static constexpr int kAlphaSlots = 50;

  virtual ~T_SpriteAnimation() = default;

  std::string MyType;
  int durationtime = 1000;
  int DelayTime = 0;
  // Position worked out by the latest update; the moving kinds copy it to the object.
  float X = 0.0f, y = 0.0f;
  float xOrigen = 0.0f, yOrigen = 0.0f;
  float xDestino = 0.0f, yDestino = 0.0f;
  float scaleDestino = 1.0f;
  float scale = 1.0f;
  // The origin values are the start of a trail's first stretch, captured from the object when
  // keyframes are added.
  float EscalaOrigen = 0.0f;
  float RotationOrigen = 0.0f;
  float Rotation = 0.0f;
  float RotationDestino = 0.0f;
  int easein = 0, easeout = 0;
  std::weak_ptr<T_Objeto> myObjeto;  // the animated object owns the animation through its manager
  std::shared_ptr<T_Timer> MyTimer;
  // Null when there is no delay or once it has run out.
  std::shared_ptr<T_Timer> DelayTimer;
  // Eased progress from 0 to 1, shared by movement and trails, so BiasType also bends the timing
  // of the keyframes.
  float Parameter = 0.0f;
  std::string BiasType;
  // Exponent for "biasin" and "biasout", in the trails too; "biasboth" does not use it.
  float BiasAmount = 3.0f;
  int iFinished = 0;
  // 1 makes the move start where the previously queued one ends.
  int ContinualCoords = 0;
  float alpha = 0.0f;
  // The finished flags start at 1, meaning no trail to run; adding a keyframe sets them to 0.
  int AlphablinkFinished = 1;
  float AlphablinkOrigen = 0.0f;
  std::array<float, kAlphaSlots> Arr_trailposAlphablink{};
  std::array<std::string, kAlphaSlots> Arr_trailBiasesAlphablink{};
  // Positions are percentages of Parameter, not milliseconds. The same index in the value and bias
  // arrays belongs to the same keyframe.
  std::array<float, kAlphaSlots> Arr_trailpositionsAlphablink{};
  // The keyframe being approached; it only moves forward.
  int Index_TrailAlphablink = 0;
  std::array<float, kTrailSlots> Arr_trailpositions{};
  std::array<float, kTrailSlots> Arr_trailposScale{};
  std::array<std::string, kTrailSlots> Arr_trailBiases{};
  int Index_TrailPosition = 0;
  int ScalingFinished = 1;
  int RotationsFinished = 1;
  std::array<float, kTrailSlots> Arr_trailpositionsRotations{};
  std::array<float, kTrailSlots> Arr_trailposRotations{};
  std::array<std::string, kTrailSlots> Arr_trailBiasesRotations{};
  int Index_TrailRotations = 0;

  int getX() const;
  int getY() const;
  float getMyScale() const { return scale; }
  int DelayTimerHasTicked();
  // Null, after a console line, for an unknown kind.
  static std::shared_ptr<T_SpriteAnimation> CreateMe(const std::shared_ptr<T_Objeto>& obj, const std::string& kind,
                                                     int x0, int y0, int x1, int y1, int duration, int p1x, int p1y,
                                                     int p2x, int p2y, int trace, int delay, int continual);
  // The base does nothing and never sets iFinished; each kind supplies its own step.
  virtual void Update_Me() {}
  void IFcontinualCoords(const std::shared_ptr<T_SpriteAnimation>& prev);
  void ClearMe();
  int Finished();
  void LimitParameter();
  void BiasIn(float& p) const;
  void BiasOut(float& p) const;
  void BiasBoth(float& p) const;
  void DoBias(float& p, const std::string& bias) const;
  int TrailPosition(float position) const;
  // `index` and `finished` are updated in place, so one method serves all three trails.
  void CheckTrailTrigger(std::span<const float> positions, int& index, int& finished) const;
  // Where the stretch towards keyframe `index` begins (percent).
  float CalcTrialSP(std::span<const float> positions, int index) const;
  void SetScaletrails(float value, float position, const std::string& bias);
  void SetRotationTrails(float value, float position, const std::string& bias);
  void SetAlphaBlinkTrails(float value, float position, const std::string& bias);
  // `kind` is "scale", "rotate" or "alphablink"; another name would store the value but start no
  // trail.
  void SetTriggerChanges(const std::string& kind, float value, const std::string& bias,
                         std::span<std::string> biases, std::span<float> values);
  void SetTrailTrigger(float position, std::span<float> positions);
  void UpdateScaling();
  void CalcTrailProperty(float& property, float origin, std::span<const float> positions,
                         std::span<const float> values, std::span<const std::string> biases, int index) const;
  void UpdateRotations();
  void UpdateAlphaBlink();
  void SetBlinkSequence(int count, const std::string& bias);
  void DoIfFinished();

 protected:
  // Steps shared by every kind: eased progress, then the trails after the kind moved the object.
  void UpdateParameter();
  void UpdateTrails();
};

class T_Animation_AtoB : public T_SpriteAnimation {
 public:
  void Update_Me() override;
};

class T_Animation_AtoBezier : public T_SpriteAnimation {
 public:
  // Control points: p1 belongs to the origin, p2 to the destination.
  float p1x = 0.0f, p1y = 0.0f, p2x = 0.0f, p2y = 0.0f;
  int Trace = 0;
  // Scratch values for the traced curve, kept apart from the real position.
  float Xt = 0.0f, Yt = 0.0f, T = 0.0f;
  void Update_Me() override;
};

class T_Animation_Quiet : public T_SpriteAnimation {
 public:
  void Update_Me() override;
};
