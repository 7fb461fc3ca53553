/*
 * Exercises the mouse pointer as the last entry of the draw list, its choice between the buttons
 * that ask for it, and the global objects that hold a tutorial step browser. PointerFixture
 * supplies the screen, the pointer and the logged buttons, and its Step() sets the mouse, advances
 * the clock by 5 ms, updates the timers and then the state. Buttons ask during that update and the
 * pointer chooses when its own turn comes, so list position decides in which step an ask counts.
 */
#include <gtest/gtest.h>

#include "framework/core/global_objects.hpp"
#include "framework/core/pointer_fixture.hpp"
#include "framework/ui/tutorial_step_scroller.hpp"

namespace {

using MousePointerTest = PointerFixture;

TEST_F(MousePointerTest, CreationReplacesThePointerAndPutsItLastAtTheMouse) {
  auto old = pointer;
  plat::script::MoveMouse(123, 45);
  auto p = T_mousePointer::CreateMousePointer();
  EXPECT_EQ(Current_MousePointer, p);
  EXPECT_NE(p, old);
  EXPECT_EQ(Lista_Objetos.Last(), p);
  EXPECT_FLOAT_EQ(p->X, 123.0f);
  EXPECT_FLOAT_EQ(p->oldX, 123.0f) << "no slide in from elsewhere";
  // The hot spot is checked only if a picture was loaded, so the test does not depend on the image
  // file.
  if (p->My_Imagen) {
    EXPECT_FLOAT_EQ(p->My_Imagen->handle_x, 0.0f) << "the hot spot is the top-left corner";
    EXPECT_FLOAT_EQ(p->My_Imagen->handle_y, 0.0f);
  }
  Step(300, 200, false);
  EXPECT_FLOAT_EQ(p->X, 300.0f);
  EXPECT_FLOAT_EQ(p->y, 200.0f);
}

TEST_F(MousePointerTest, PointerAboveAllAlsoWhenItWasNotInTheList) {
  Button("a", 100, 100);
  Lista_Objetos.Remove(pointer.get());
  Button("b", 200, 100);
  // With the pointer out, "b" went in before "a", giving [b, a]. The first call has to add the
  // pointer again, and the second must not add it twice.
  pointer->Pointer_Above_all();
  EXPECT_EQ(Lista_Objetos.Last(), pointer);
  pointer->Pointer_Above_all();
  EXPECT_EQ(Lista_Objetos.Count(), 3) << "once in the list";
}

TEST_F(MousePointerTest, ObjectiveStaysReachedAfterTheReleaseUntilAnotherAsks) {
  auto goal = Button("goal", 200, 300);
  auto other = Button("other", 600, 300);
  pointer->List_Objectives.AddLast(goal);
  EXPECT_EQ(pointer->CheckObjectiveReached(), 0);
  Step(200, 300, true);
  EXPECT_EQ(pointer->CheckObjectiveReached(), 1) << "the winner of the arbitration";
  Step(200, 300, false);
  Step(400, 500, false);
  // The mouse was over no button with nothing held, so nobody asked and the earlier winner stands.
  EXPECT_EQ(pointer->CheckObjectiveReached(), 1) << "an ask without a press stays";
  Step(600, 300, true);
  EXPECT_EQ(pointer->CheckObjectiveReached(), 0);

  // A click and release resets the winner.
  Step(200, 300, true);
  Step(200, 300, true);
  // One held step merely won the pointer, as above; the second held step made it a click, and the
  // release after a click clears the winner.
  Step(200, 300, false);
  EXPECT_EQ(pointer->CheckObjectiveReached(), 0);
  pointer->List_Objectives.Clear();
  EXPECT_EQ(pointer->CheckObjectiveReached(), 0) << "no objectives: never reached";
}

TEST_F(MousePointerTest, ObjectAboveThePointerLosesToAnAskerBelowIt) {
  // Its ask comes after the pointer has chosen, so it counts first in the next step.
  auto below = Button("below", 400, 300);
  auto above = std::make_shared<ProbeButton>();
  above->name = "above";
  above->log = &log;
  above->SpriteChange(SolidImage(101, 41));
  above->NewCoords(400, 300);
  // AddLast puts the button behind the pointer, where SetOnCreationProps would have slipped it in
  // before.
  Lista_Objetos.AddLast(above);
  for (int i = 0; i < 4; ++i) Step(400, 300, true);
  Step(400, 300, false);
  // Both buttons have the same size and place, so only their list position can decide; `above`
  // gets neither hook even after four held steps.
  EXPECT_EQ(log, (std::vector<std::string>{"below:clicked", "below:released"}));
}

// The step browser's unit hands over how to make and move one; a fake stands in here.
class GlobalObjectsTest : public PointerFixture {
 protected:
  void SetUp() override {
    PointerFixture::SetUp();
    // The hooks are global, so they are saved here and put back in TearDown; otherwise the fakes
    // would remain for later tests.
    saved = StepScroller_Hooks;
    made.clear();
    deleted = relocated = 0;
    T_Global_Objects::CreateMe();
  }
  void TearDown() override {
    StepScroller_Hooks = saved;
    T_Global_Objects::Me.reset();
    PointerFixture::TearDown();
  }
  T_StepScrollerHooks saved;
  // Static so that the fake hooks can reach them without capturing the fixture. They outlive a
  // single test, hence the reset in SetUp.
  static inline std::vector<std::pair<float, float>> made;
  static inline int deleted = 0, relocated = 0;
};

TEST_F(GlobalObjectsTest, TutorialBrowserIsMadeMovedAndRemovedThroughTheHooks) {
  StepScroller_Hooks.createme = [](float x, float y) {
    made.emplace_back(x, y);
    return std::make_shared<T_Tutorial_Step_Scroller>();
  };
  StepScroller_Hooks.DeleteMe = [](T_Tutorial_Step_Scroller&) { ++deleted; };
  StepScroller_Hooks.Relocate_inList = [](T_Tutorial_Step_Scroller&) { ++relocated; };
  auto& g = *T_Global_Objects::Me;
  g.Store_Tutorial(nullptr);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0], std::make_pair(700.0f, 550.0f));
  EXPECT_NE(g.Tut_step_scroller, nullptr);

  Button("later", 100, 100);
  Lista_Objetos.Remove(pointer.get());
  Button("after the pointer left", 200, 100);
  // Has two jobs here: call the relocate hook once, and bring back the pointer that was just taken
  // out of the list.
  g.When_StateStart();
  EXPECT_EQ(relocated, 1);
  EXPECT_EQ(Lista_Objetos.Last(), pointer);

  g.Tutorial_End();
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(g.Tut_step_scroller, nullptr);
  g.Tutorial_End();
  EXPECT_EQ(deleted, 1) << "a second end finds no browser";
}

TEST_F(GlobalObjectsTest, WithoutABrowserTheTutorialCallsAreHarmless) {
  StepScroller_Hooks = {};
  auto& g = *T_Global_Objects::Me;
  g.Store_Tutorial(nullptr);
  EXPECT_EQ(g.Tut_step_scroller, nullptr);
  // With all hooks unset there is no browser to move, but the pointer must still return to the end
  // of the list.
  Lista_Objetos.Remove(pointer.get());
  g.When_StateStart();
  EXPECT_EQ(Lista_Objetos.Last(), pointer);
  g.Tutorial_End();
  EXPECT_EQ(g.Tutorial, nullptr);
}

}  // namespace
