/*
 * These tests drive an object's animation queue on a virtual clock and compare its position,
 * scale, angle and alpha with values worked out by hand. Each step advances the clock, then
 * updates the timers, then the state, whose update reaches the object and through it the animation
 * manager. The tests cover easing, chained starts, delays, keyframe trails and removal from the
 * queue, along with which timers stay in the global list afterwards. That list and the current
 * state are shared by the whole framework, so the fixture resets them before building anything.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/core/animation_manager.hpp"
#include "framework/core/fixed_step.hpp"
#include "framework/core/geometry.hpp"
#include "framework/core/objeto.hpp"
#include "framework/core/timer.hpp"
#include "platform/platform.hpp"
#include "support/headless.hpp"
#include "support/recording_state.hpp"

namespace {

// An object that runs its own animation queue, as the animated objects of the game do.
class Mover : public T_Objeto {
 public:
  std::shared_ptr<T_AnimationManager> anims;
  // The manager is assigned after construction, so it must be set before the first update reaches
  // this object.
  void Update_Me() override { anims->Update(); }
};

class AnimationTest : public ::testing::Test {
 protected:
  // Some tests call this again inside a loop, so each case starts with an empty timer list and a
  // new object at (100, 100).
  void SetUp() override {
    testenv::ResetFramework();
    state = std::make_shared<RecordingState>("screen");
    obj = std::make_shared<Mover>();
    obj->SetOnCreationProps(100, 100);
    obj->anims = T_AnimationManager::createMe(obj);
  }
  // Steps of 5 ms, with the timers updated as the configuration and gameplay states do.
  void Run(int ms) {
    // Time moves in whole steps, so a length that isn't a multiple of 5 is rounded up. The clock
    // must move before the timers are updated, and the timers before the state, or the animation
    // would work from the previous step's time.
    for (int t = 0; t < ms; t += 5) {
      plat::AdvanceVirtualTime(5);
      UpdateAllTimers();
      state->Update_Me();
    }
  }
  // The first four zeros are the control point coordinates, which only the Bezier test fills in. A
  // nonzero continual asks for the start to be taken from the previous animation's destination.
  std::shared_ptr<T_SpriteAnimation> AtoB(int x0, int y0, int x1, int y1, int ms, const std::string& bias = "",
                                          int delay = 0, int continual = 0) {
    return obj->anims->NewAnimation("AtoB", x0, y0, x1, y1, ms, bias, 0, 0, 0, 0, 0, delay, continual);
  }
  std::shared_ptr<RecordingState> state;
  std::shared_ptr<Mover> obj;
};

TEST_F(AnimationTest, EasingsAtStartMiddleAndEnd) {
  struct Case {
    const char* bias;
    float p, expected;
  };
  // DoBias rewrites the progress value in place and needs no running animation, so a bare one will
  // do.
  const T_SpriteAnimation a;
  // At one half, "biasin" gives 0.5 cubed, 0.125, and "biasout" mirrors it at 0.875. An unknown
  // name leaves the progress linear.
  for (const Case& c : std::vector<Case>{{"", 0, 0},          {"", 0.5f, 0.5f},         {"", 1, 1},
                                         {"biasin", 0, 0},    {"biasin", 0.5f, 0.125f}, {"biasin", 1, 1},
                                         {"biasout", 0, 0},   {"biasout", 0.5f, 0.875f}, {"biasout", 1, 1},
                                         {"biasboth", 0, 0},  {"biasboth", 0.5f, 0.5f}, {"biasboth", 1, 1},
                                         {"unknown", 0.5f, 0.5f}}) {
    float p = c.p;
    a.DoBias(p, c.bias);
    EXPECT_NEAR(p, c.expected, 1e-6f) << c.bias << " at " << c.p;
  }
}

TEST_F(AnimationTest, StraightMoveIsWhereItShouldBeHalfwayAndLandsOnItsDestination) {
  struct Case {
    const char* bias;
    float halfway;
  };
  // Halfway values are 100 plus 100 times the eased progress: 0.125 gives 112.5 and 0.875 gives
  // 187.5.
  for (const Case& c : std::vector<Case>{{"", 150}, {"biasin", 112.5f}, {"biasout", 187.5f}, {"biasboth", 150}}) {
    SetUp();
    AtoB(100, 100, 200, 100, 1000, c.bias);
    Run(500);
    EXPECT_NEAR(obj->X, c.halfway, 1e-3f) << c.bias;
    EXPECT_FLOAT_EQ(obj->y, 100.0f);
    Run(500);
    EXPECT_FLOAT_EQ(obj->X, 200.0f) << c.bias;
    EXPECT_EQ(obj->anims->IsEmpty, 1) << c.bias;
  }
}

TEST_F(AnimationTest, DrawWriteBackDuringAndAfterTheMove) {
  // The draw writes its interpolated position back into X. During the move each step places the
  // object anew from the elapsed time; after the last step nothing moves it on, so a draw that
  // follows that step directly leaves it between its last two positions.
  T_FixedStepAndTween::CreateMe();
  T_StateManager::FixedStep = Current_FixedStep;
  // A tween of 0.5 makes a draw show the midpoint between the previous and the current position.
  Current_FixedStep->tween = 0.5f;
  AtoB(100, 100, 200, 100, 100);
  Run(50);
  EXPECT_FLOAT_EQ(obj->X, 150.0f);
  state->DrawMe();
  // The move covers 5 units a step, so the previous position was 145 and the midpoint of 145 and
  // 150 is 147.5.
  EXPECT_FLOAT_EQ(obj->X, 147.5f);
  Run(5);
  EXPECT_FLOAT_EQ(obj->X, 155.0f) << "no drift from the write-back";
  Run(40);
  state->DrawMe();
  EXPECT_FLOAT_EQ(obj->X, 192.5f);
  Run(5);
  EXPECT_FLOAT_EQ(obj->X, 200.0f) << "the last step lands on the destination";
  EXPECT_EQ(obj->anims->IsEmpty, 1);
  state->DrawMe();
  // The earlier draw left X at 192.5, which became the old position for the last step, so the
  // midpoint with 200 is 196.25.
  EXPECT_FLOAT_EQ(obj->X, 196.25f);
  Run(5);
  state->DrawMe();
  EXPECT_FLOAT_EQ(obj->X, 196.25f) << "and stays there";
}

TEST_F(AnimationTest, BezierMoveFollowsTheCurveAndEndsOnItsDestination) {
  obj->anims->NewAnimation("AtoBezier", 100, 100, 300, 100, 1000, "", 150, 0, 250, 0, 0, 0, 0);
  Run(500);
  float px = 0, py = 0;
  // On a cubic curve with these control points the middle is (200, 25), well above the straight
  // line at y 100.
  Calc_BezierPoint(100, 100, 300, 100, 150, 0, 250, 0, 0.5f, px, py);
  EXPECT_FLOAT_EQ(obj->X, px);
  EXPECT_FLOAT_EQ(obj->y, py);
  EXPECT_LT(obj->y, 100.0f);
  // One step beyond the full second makes sure the final placement has happened.
  Run(505);
  EXPECT_FLOAT_EQ(obj->X, 300.0f);
  EXPECT_FLOAT_EQ(obj->y, 100.0f);
}

TEST_F(AnimationTest, QueuedAnimationsRunInOrderAndChainFromThePreviousDestination) {
  // The continual flag matters when an animation is queued: the second takes (200, 100) from the
  // first at once, before either has run.
  auto first = AtoB(100, 100, 200, 100, 100);
  auto second = AtoB(0, 0, 200, 300, 100, "", 0, 1);  // its own start is ignored
  auto third = AtoB(500, 500, 600, 600, 100);          // not chained: starts where it says
  EXPECT_FLOAT_EQ(second->xOrigen, 200.0f);
  EXPECT_FLOAT_EQ(second->yOrigen, 100.0f);
  EXPECT_FLOAT_EQ(third->xOrigen, 500.0f);
  EXPECT_EQ(obj->anims->ActualAnimation, first);

  Run(100);
  EXPECT_EQ(obj->anims->ActualAnimation, second);
  EXPECT_FLOAT_EQ(obj->X, 200.0f);
  Run(50);
  // Halfway from the chained start of 100 to 300 is 200. Had its time counted from creation, it
  // would already have finished.
  EXPECT_FLOAT_EQ(obj->y, 200.0f) << "its time began when it became current";
  Run(50);
  EXPECT_EQ(obj->anims->ActualAnimation, third);
  Run(100);
  EXPECT_FLOAT_EQ(obj->X, 600.0f);
  EXPECT_EQ(obj->anims->IsEmpty, 1);

  // Into an empty manager nothing is chained.
  auto lone = AtoB(10, 10, 20, 20, 100, "", 0, 1);
  EXPECT_FLOAT_EQ(lone->xOrigen, 10.0f);
}

TEST_F(AnimationTest, DelaysCountFromCreation) {
  auto waiting = AtoB(100, 100, 200, 100, 100, "", 300);
  // A plain pointer is enough to look the timer up in the list later, without the test becoming
  // another owner.
  const T_Timer* delay = waiting->DelayTimer.get();
  Run(295);
  EXPECT_FLOAT_EQ(obj->X, 100.0f) << "waits for its delay";
  // At 355 ms the delay has been over for about 55 ms of a 100 ms move, so the object must be
  // strictly between the ends.
  Run(60);
  EXPECT_GT(obj->X, 100.0f);
  EXPECT_LT(obj->X, 200.0f) << "its own time began at the end of the delay";
  EXPECT_FALSE(Lista_Timers.Contains(delay)) << "the delay timer leaves the list";
  // Lets the move finish so that the next part starts with an empty queue.
  Run(100);

  // Behind a 1 s move, a delay of 300 ms is long over when the animation becomes current.
  AtoB(0, 0, 100, 0, 1000);
  AtoB(100, 0, 100, 100, 100, "", 300);
  // The second animation's delay ran out while the first was still moving, so it doesn't wait
  // another 300 ms.
  Run(1005);
  EXPECT_FLOAT_EQ(obj->X, 100.0f);
  Run(50);
  EXPECT_GT(obj->y, 0.0f) << "started at once";
}

TEST_F(AnimationTest, KeyframeTrails) {
  // "Quiet" has no movement of its own; it only gives the trails a duration. Keyframe positions
  // are percentages of that duration.
  auto a = obj->anims->NewAnimation("Quiet", 0, 0, 0, 0, 1000, "", 0, 0, 0, 0, 0, 0, 0);
  a->SetScaletrails(2.0f, 50, "");
  a->SetScaletrails(1.0f, 100, "");
  a->SetRotationTrails(90.0f, 100, "");
  // 25% is halfway to the scale keyframe at 50, so 1 to 2 gives 1.5, and a quarter of the way to
  // 90 degrees gives 22.5.
  Run(250);
  EXPECT_NEAR(obj->Escala, 1.5f, 1e-5f);
  EXPECT_NEAR(obj->Angulo, 22.5f, 1e-4f);
  EXPECT_FLOAT_EQ(obj->OldAngulo, obj->Angulo) << "rotation is set without interpolation";
  Run(250);
  EXPECT_NEAR(obj->Escala, 2.0f, 1e-5f);
  Run(250);
  EXPECT_NEAR(obj->Escala, 1.5f, 1e-5f);
  Run(255);
  EXPECT_FLOAT_EQ(obj->Escala, 1.0f);
  EXPECT_FLOAT_EQ(obj->Angulo, 90.0f);
}

TEST_F(AnimationTest, TrailStartsFromTheValueWhenItsLastKeyframeWasAdded) {
  obj->NewEscala(3.0f);
  auto a = obj->anims->NewAnimation("Quiet", 0, 0, 0, 0, 100, "", 0, 0, 0, 0, 0, 0, 0);
  a->SetScaletrails(1.0f, 100, "");
  obj->NewEscala(5.0f);  // too late to change the start
  // Halfway from 3 to 1 is 2; starting from the later value 5 would have given 3.
  Run(50);
  EXPECT_NEAR(obj->Escala, 2.0f, 1e-5f);
}

TEST_F(AnimationTest, BlinkSequenceKeyframes) {
  auto a = obj->anims->NewAnimation("Quiet", 0, 0, 0, 0, 1000, "", 0, 0, 0, 0, 0, 0, 0);
  // Four blinks are spaced 100 / 4 = 25 percent apart and alternate between nearly invisible and
  // opaque. The fifth slot is compared as well, to show that nothing is written past the sequence.
  a->SetBlinkSequence(4, "");
  const std::vector<float> positions(a->Arr_trailpositionsAlphablink.begin(), a->Arr_trailpositionsAlphablink.begin() + 5);
  const std::vector<float> values(a->Arr_trailposAlphablink.begin(), a->Arr_trailposAlphablink.begin() + 5);
  EXPECT_EQ(positions, (std::vector<float>{25, 50, 75, 100, 0}));
  EXPECT_EQ(values, (std::vector<float>{0.0001f, 1, 0.0001f, 1, 0}));
  Run(250);
  EXPECT_NEAR(obj->AlphaTransp, 0.0001f, 0.01f);
  EXPECT_FLOAT_EQ(obj->OldAlphaTransp, obj->AlphaTransp);
  // At 50.5% the alpha has just begun to fall from the keyframe at 50, to about 0.98, hence the
  // wider tolerance.
  Run(255);
  EXPECT_NEAR(obj->AlphaTransp, 1.0f, 0.03f);
}

TEST_F(AnimationTest, UnknownKindQueuesNothing) {
  std::vector<std::string> printed;
  plat::CapturePrint(&printed);
  const int timers = Lista_Timers.Count();
  // Passing a delay as well shows that neither an animation timer nor a delay timer is left behind
  // when creation is refused.
  auto a = obj->anims->NewAnimation("Spin", 0, 0, 10, 10, 100, "biasin", 0, 0, 0, 0, 0, 50, 0);
  // Capturing has to be switched off before the local vector goes out of scope.
  plat::CapturePrint(nullptr);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(obj->anims->IsEmpty, 1);
  EXPECT_EQ(obj->anims->AnimationList.Count(), 0);
  EXPECT_EQ(Lista_Timers.Count(), timers);
  EXPECT_EQ(printed, (std::vector<std::string>{"Error en Case de Createme SpriteAnimation"}));
  Run(10);
}

TEST_F(AnimationTest, FullTrailsRefuseFurtherKeyframes) {
  auto a = obj->anims->NewAnimation("Quiet", 0, 0, 0, 0, 1000, "", 0, 0, 0, 0, 0, 0, 0);
  // The trails hold ten keyframes, so the last accepted is i = 10: position 80, scale 11, rotation
  // 100. The alpha trail holds fifty, ending at 1.5 * 50 = 75.
  for (int i = 1; i <= 12; ++i) {
    a->SetScaletrails(1.0f + i, 8.0f * i, "");
    a->SetRotationTrails(10.0f * i, 8.0f * i, "");
  }
  for (int i = 1; i <= 60; ++i) a->SetAlphaBlinkTrails(0.5f, 1.5f * i, "");
  EXPECT_FLOAT_EQ(a->Arr_trailpositions.back(), 80.0f);
  EXPECT_FLOAT_EQ(a->Arr_trailposScale.back(), 11.0f);
  EXPECT_FLOAT_EQ(a->Arr_trailpositionsRotations.back(), 80.0f);
  EXPECT_FLOAT_EQ(a->Arr_trailpositionsAlphablink.back(), 75.0f);
  Run(1005);  // runs off the end of the full trails without reading past them
  EXPECT_FLOAT_EQ(obj->Escala, 11.0f);
  EXPECT_FLOAT_EQ(obj->Angulo, 100.0f);
}

TEST_F(AnimationTest, DegenerateInputsGiveFiniteValues) {
  // A zero duration: not started in the same millisecond, finished at the next.
  auto instant = AtoB(100, 100, 200, 100, 0);
  // Updating before the clock moves gives zero elapsed time over zero duration, which must count
  // as progress 0.
  instant->Update_Me();
  EXPECT_FLOAT_EQ(instant->Parameter, 0.0f);
  EXPECT_FLOAT_EQ(obj->X, 100.0f);
  Run(5);
  EXPECT_FLOAT_EQ(obj->X, 200.0f);
  EXPECT_EQ(obj->anims->IsEmpty, 1);

  // Two keyframes at one position: a jump there, not a division by zero.
  auto a = obj->anims->NewAnimation("Quiet", 0, 0, 0, 0, 100, "", 0, 0, 0, 0, 0, 0, 0);
  a->SetScaletrails(2.0f, 50, "");
  a->SetScaletrails(4.0f, 50, "biasboth");
  a->SetAlphaBlinkTrails(0.5f, 50, "");
  a->SetAlphaBlinkTrails(0.25f, 50, "");
  // 22 steps cover 110 ms, so the check passes over the doubled keyframe at 50% and the end of the
  // animation.
  for (int i = 0; i < 22; ++i) {
    Run(5);
    ASSERT_TRUE(std::isfinite(obj->Escala)) << i;
    ASSERT_TRUE(std::isfinite(obj->AlphaTransp)) << i;
  }
  EXPECT_FLOAT_EQ(obj->Escala, 4.0f);
  EXPECT_FLOAT_EQ(obj->AlphaTransp, 0.25f);
}

TEST_F(AnimationTest, DelAnimAndClearAnims) {
  auto move = AtoB(100, 100, 200, 100, 100);
  auto pause = obj->anims->NewAnimation("Quiet", 0, 0, 0, 0, 1000, "", 0, 0, 0, 0, 0, 0, 1);
  obj->anims->DelAnim(pause);  // the last queued, not yet running
  EXPECT_EQ(obj->anims->LastAnimation(""), move);
  // With the pause gone, the last queued animation is the move again, so the slide chains from its
  // destination at x 200.
  auto slide = AtoB(0, 0, 300, 100, 100, "", 0, 1);
  EXPECT_FLOAT_EQ(slide->xOrigen, 200.0f);

  // Removing the running one hands over to the next, whose time starts then.
  Run(50);
  obj->anims->DelAnim(move);
  EXPECT_EQ(obj->anims->ActualAnimation, slide);
  Run(50);
  // The slide had half of its 100 ms, from 200 towards 300.
  EXPECT_NEAR(obj->X, 250.0f, 3.0f);
  obj->anims->DelAnim(slide);
  EXPECT_EQ(obj->anims->IsEmpty, 1);
  Run(10);

  AtoB(0, 0, 10, 10, 100);
  AtoB(0, 0, 10, 10, 100);
  const int timers = Lista_Timers.Count();
  obj->anims->ClearAnims();
  EXPECT_EQ(obj->anims->IsEmpty, 1);
  // An index into the emptied list yields null rather than failing.
  EXPECT_EQ(obj->anims->AnimationAtIndex(0), nullptr);
  EXPECT_EQ(Lista_Timers.Count(), timers) << "their timers stay";
  Run(10);
}

TEST_F(AnimationTest, OnlyTheLastAnimationOfAQueueRemovesItsTimers) {
  auto first = AtoB(0, 0, 10, 0, 50);
  auto last = AtoB(10, 0, 20, 0, 50, "", 20);
  Run(200);
  ASSERT_EQ(obj->anims->IsEmpty, 1);
  EXPECT_TRUE(Lista_Timers.Contains(first->MyTimer.get()));
  EXPECT_FALSE(Lista_Timers.Contains(last->MyTimer.get()));
  // The one timer left belongs to the first animation; the last one's own timer and its delay
  // timer are both gone.
  EXPECT_EQ(Lista_Timers.Count(), 1);
}

}  // namespace
