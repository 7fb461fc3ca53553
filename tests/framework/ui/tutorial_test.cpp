/*
 * Runs a scripted tutorial through its whole life: a loader fills it with steps, the first is
 * started, steps change by call or by the browser's arrows, and the end removes the browser. Each
 * step keeps a list of the objects it created, so that leaving it takes them off the screen. The
 * tutorial, the offer and the browser are reached through globals, so the tutorial has to be
 * created before its steps are loaded, and the globals are reset after each test.
 * ChangeTutorialStep takes 1 for forward and 0 for back.
 */
#include "framework/ui/tutorial.hpp"

#include "framework/ui/tutorial_loader.hpp"
#include "framework/ui/tutorial_step_scroller.hpp"
#include "platform/strings.hpp"
#include "ui_fixture.hpp"

namespace {

// A step that shows one marker object per activation.
class MarkerStep : public T_Tutorial_Step {
 public:
  std::vector<std::string>* log = nullptr;
  int objectiveHits = 0;
  // The marker goes into ObjetosCreados because deactivation removes what is listed there. Every
  // activation adds a marker, so two in a row without a deactivation leave two on the screen.
  void Activate() override {
    auto marker = std::make_shared<T_Objeto>();
    marker->SetOnCreationProps(100, 100);
    ObjetosCreados.AddLast(marker);
    if (log) log->push_back("on " + StepTitle);
  }
  void WhenObjectiveReached() override { ++objectiveHits; }
};

// The script's loader: its steps, titled "s0".."s<n-1>"; forward refused where asked.
class ScriptLoader : public T_Tutorial_Loader_Base {
 public:
  int count = 4;
  std::vector<int> noForward;
  std::vector<std::string>* log = nullptr;
  // Init attaches each step to the current tutorial, so T_Tutorial::Me must be set by then. Steps
  // are numbered from 0, as are the entries of noForward.
  void Load_Steps() override {
    for (int i = 0; i < count; ++i) {
      auto s = std::make_shared<MarkerStep>();
      s->log = log;
      s->Init("s" + plat::StringFromInt(i), T_Tutorial::Me);
      for (int n : noForward)
        if (n == i) s->Allow_Forward_scroll = 0;
    }
  }
};

class TutorialTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ModuleInit_TutorialStepScroller();
  }
  void TearDown() override {
    // Both globals hold shared pointers and would carry the tutorial and its loader over into the
    // next test.
    T_Tutorial::Me.reset();
    Current_TutCreation.reset();
    UiTest::TearDown();
  }
  // The gameplay state's offer, then the player's yes.
  std::shared_ptr<T_Tutorial> Accept(int count, std::vector<int> noForward = {}) {
    auto loader = std::make_shared<ScriptLoader>();
    loader->count = count;
    loader->noForward = std::move(noForward);
    // The steps write into the fixture's log, which outlives them within a test.
    loader->log = &log;
    T_Tutorial::createMe();
    T_TutCreation_interface::CreateMe(loader);
    Current_TutCreation->TutToCreate->Load_Steps();
    T_Tutorial::Me->StartStep();
    T_Global_Objects::Me->Store_Tutorial(T_Tutorial::Me);
    return T_Tutorial::Me;
  }
  // The cast holds only for tutorials filled by ScriptLoader, whose steps are all MarkerStep; the
  // index must be in range.
  MarkerStep& StepAt(int i) { return static_cast<MarkerStep&>(*T_Tutorial::Me->List_TutorialSteps.ValueAtIndex(i)); }
  // Counts the step's objects that are really in the draw list, so it gives 0 whether the step
  // dropped them from its own list or just from the screen.
  int ShownMarkers(int i) {
    int n = 0;
    StepAt(i).ObjetosCreados.ForEach([&](const std::shared_ptr<T_Objeto>& o) { n += Lista_Objetos.Contains(o.get()); });
    return n;
  }
  T_Tutorial_Step_Scroller& Browser() { return *T_Global_Objects::Me->Tut_step_scroller; }
  std::string Counter() { return Browser().Number_Actual->MyTexto; }

  std::vector<std::string> log;
};

TEST_F(TutorialTest, FourStepsFromStartToEnd) {
  auto tut = Accept(4);
  ASSERT_EQ(tut->List_TutorialSteps.Count(), 4);
  EXPECT_EQ(log, (std::vector<std::string>{"on s0"}));
  EXPECT_EQ(ShownMarkers(0), 1);

  tut->ChangeTutorialStep(0);  // back on the first step: nothing
  EXPECT_EQ(tut->Active_Step_Index, 0);
  EXPECT_EQ(ShownMarkers(0), 1);

  tut->ChangeTutorialStep(1);
  // A change takes the old step's marker away and shows the new one's, so exactly one marker is on
  // the screen at a time.
  EXPECT_EQ(tut->Active_Step_Index, 1);
  EXPECT_EQ(ShownMarkers(0), 0);
  EXPECT_EQ(ShownMarkers(1), 1);
  EXPECT_EQ(Counter(), "1") << "the counter follows changes made by anyone";

  tut->ChangeTutorialStep(0);
  EXPECT_EQ(tut->Active_Step_Index, 0);
  EXPECT_EQ(ShownMarkers(1), 0);
  EXPECT_EQ(ShownMarkers(0), 1);
  EXPECT_EQ(Counter(), "0");

  // Three steps forward lead from index 0 to 3, the last of the four.
  for (int i = 0; i < 3; ++i) tut->ChangeTutorialStep(1);
  EXPECT_EQ(tut->Active_Step_Index, 3);
  EXPECT_EQ(ShownMarkers(3), 1);

  // Past the last step: it stays current, its objects go, nothing replaces them; twice alike.
  const int before = Lista_Objetos.Count();
  tut->ChangeTutorialStep(1);
  EXPECT_EQ(tut->Active_Step_Index, 3);
  EXPECT_EQ(ShownMarkers(3), 0);
  EXPECT_EQ(Lista_Objetos.Count(), before - 1);
  tut->ChangeTutorialStep(1);
  EXPECT_EQ(tut->Active_Step_Index, 3);
  EXPECT_EQ(Lista_Objetos.Count(), before - 1);
  EXPECT_EQ(Counter(), "3");

  // The end: the browser and its pieces leave the screen.
  auto browser = T_Global_Objects::Me->Tut_step_scroller;
  T_Tutorial::Me.reset();
  T_Global_Objects::Me->Tutorial_End();
  EXPECT_FALSE(T_Global_Objects::Me->Tut_step_scroller);
  EXPECT_FALSE(Lista_Objetos.Contains(browser.get()));
  EXPECT_FALSE(Lista_Objetos.Contains(browser->Arrow_Left.get()));
  EXPECT_FALSE(Lista_Objetos.Contains(browser->Number_Total.get()));
}

TEST_F(TutorialTest, ActivationsAndDeactivationsOfOneStep) {
  auto tut = Accept(2);
  // A step that was never active has nothing to remove and must leave the active one's marker
  // alone.
  StepAt(1).DeActivate();  // never activated
  EXPECT_EQ(ShownMarkers(0), 1);
  tut->StartStep();  // a screen rebuilt while the step was current
  EXPECT_EQ(ShownMarkers(0), 2);
  // One deactivation removes the markers of both activations.
  StepAt(0).DeActivate();
  EXPECT_EQ(ShownMarkers(0), 0);
  StepAt(0).DeActivate();  // again: harmless
  EXPECT_EQ(ShownMarkers(0), 0);
}

TEST_F(TutorialTest, WithoutStepsOrTutorialNothingBreaks) {
  // Creating the loader also creates the tutorial and puts it in the draw list, so no separate
  // createMe is needed here.
  auto loader = T_Tutorial_Loader_Base::CreateMe();
  ASSERT_TRUE(T_Tutorial::Me);
  EXPECT_TRUE(Lista_Objetos.Contains(T_Tutorial::Me.get()));
  loader->Load_Steps();  // the base loads nothing
  // The step list is empty, so starting and moving either way must leave the index at 0 without
  // reading a step.
  T_Tutorial::Me->StartStep();
  T_Tutorial::Me->ChangeTutorialStep(1);
  T_Tutorial::Me->ChangeTutorialStep(0);
  Step();
  EXPECT_EQ(T_Tutorial::Me->Active_Step_Index, 0);

  auto orphan = std::make_shared<MarkerStep>();
  // Without a tutorial to join, the step still takes its title.
  orphan->Init("lost", nullptr);
  EXPECT_EQ(orphan->StepTitle, "lost");

  T_TutCreation_interface::CreateMe(loader);
  EXPECT_EQ(Current_TutCreation->TutToCreate, loader);
  // The order of these messages shows the order of the calls: loader created, steps loaded, offer
  // created.
  EXPECT_EQ(printed, (std::vector<std::string>{"tut base creado", "T_Tutorial_Loader_Base: start step del parent cargado",
                                               "interface tut creado"}));
}

TEST_F(TutorialTest, ObjectiveHookFiresOnlyForStepsWithObjectives) {
  auto tut = Accept(2);
  auto target = std::make_shared<T_Objeto>();
  // An objective counts as reached when the object last clicked is in the pointer's list of
  // objectives, so the target is put in both places.
  Current_MousePointer->List_Objectives.AddLast(target);
  Current_MousePointer->MyClickedObject = target;
  Step(3);
  EXPECT_EQ(StepAt(0).objectiveHits, 0) << "hasObjetives 0 never checks";
  // The flag is read on every step, so setting it later still works, and one step gives one hit.
  StepAt(0).hasObjetives = 1;
  Step();
  EXPECT_EQ(StepAt(0).objectiveHits, 1);
  EXPECT_EQ(tut->Active_Step_Index, 0) << "the base hook does not advance";
}

TEST_F(TutorialTest, BrowserShowsIndexAndTotalAndSitsBelowThePointer) {
  Accept(4);
  auto& b = Browser();
  EXPECT_FLOAT_EQ(b.X, 700.0f);
  EXPECT_FLOAT_EQ(b.y, 550.0f);
  EXPECT_EQ(b.Number_Total->MyTexto, "/4");
  EXPECT_EQ(b.Number_Actual->MyTexto, "0");
  EXPECT_EQ(b.Number_Actual->MyAlignment, 1);
  EXPECT_EQ(b.Number_Total->MyAlignment, -1);
  EXPECT_FLOAT_EQ(b.Number_Actual->X, 694.0f);
  // The arrows stand at equal distances on either side of the browser's centre at 700; the left
  // one is the same picture mirrored.
  EXPECT_FLOAT_EQ(700.0f - b.Arrow_Left->X, b.Arrow_Right->X - 700.0f);
  EXPECT_GT(b.Arrow_Right->X, 720.0f);
  EXPECT_EQ(b.Arrow_Left->MirroredImageWidth, 1);
  EXPECT_EQ(b.Arrow_Right->MirroredImageWidth, 0);

  // A screen change empties the list; the next screen puts the pointer back and relocates.
  auto early = std::make_shared<T_Objeto>();
  Lista_Objetos.Clear();
  Lista_Objetos.AddLast(Current_MousePointer);
  // Made after the pointer was put back, yet expected in front of it: new objects are inserted
  // before the pointer, which stays last in the list.
  early->SetOnCreationProps(1, 1);
  T_Global_Objects::Me->When_StateStart();
  // The browser comes after what the new screen has already made, followed by its own parts, with
  // the pointer still at the end.
  const std::vector<std::shared_ptr<T_Objeto>> expected = {
      early, T_Global_Objects::Me->Tut_step_scroller, b.Number_Actual, b.Number_Total, b.Arrow_Left, b.Arrow_Right,
      Current_MousePointer};
  EXPECT_EQ(Lista_Objetos.Snapshot(), expected);

  Draw();
  testenv::Screenshot("ui_step_browser");
}

TEST_F(TutorialTest, BrowserArrowsMoveAndRefuse) {
  auto tut = Accept(4, {2});
  auto& b = Browser();
  ClickOn(*b.Arrow_Left);  // on index 0: stays, rewrites 0
  EXPECT_EQ(tut->Active_Step_Index, 0);
  EXPECT_EQ(Counter(), "0");

  ClickOn(*b.Arrow_Right);
  EXPECT_EQ(tut->Active_Step_Index, 1);
  EXPECT_EQ(Counter(), "1");
  ClickOn(*b.Arrow_Right);
  EXPECT_EQ(tut->Active_Step_Index, 2);
  // The refusal belongs to the step being left, so step 2 could be entered but not passed; it
  // stays active with its single marker.
  ClickOn(*b.Arrow_Right);  // step 2 refuses forward
  EXPECT_EQ(tut->Active_Step_Index, 2);
  EXPECT_EQ(ShownMarkers(2), 1);
  // Refusing forward does not block the way back.
  ClickOn(*b.Arrow_Left);
  EXPECT_EQ(tut->Active_Step_Index, 1);
  EXPECT_EQ(Counter(), "1");
  EXPECT_EQ(ShownMarkers(1), 1);
}

// The long script's waiting steps refuse forward at 16, 17, 18, 36, 37, 41. Back is refused where
// it would show one of them again after its awaited event: 17, 18, 37, 42; 19 and 38 show steps
// with their own Continue window, so back stays possible there.
TEST_F(TutorialTest, BackIsRefusedWhereItWouldStrandTheTutorial) {
  auto tut = Accept(46, {16, 17, 18, 36, 37, 41});
  auto& b = Browser();
  for (int index : {17, 18, 37, 42, 19, 38, 43}) {
    const bool refused = index == 17 || index == 18 || index == 37 || index == 42;
    // The index is set directly, without activating the step, so that each case tests only the
    // arrow's decision and does not depend on the one before.
    tut->Active_Step_Index = index;
    ClickOn(*b.Arrow_Left);
    // An allowed click goes back by one, so 19 gives 18 and 38 gives 37, although both are waiting
    // steps; 43 is an ordinary case beside the refused 42.
    EXPECT_EQ(tut->Active_Step_Index, refused ? index : index - 1) << "back from " << index;
  }
}

}  // namespace
