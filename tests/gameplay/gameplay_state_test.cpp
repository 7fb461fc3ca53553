#include "gameplay/gameplay_state.hpp"

#include "board_fixture.hpp"
#include "framework/core/fixed_step.hpp"
#include "framework/core/setup.hpp"
#include "framework/core/global_objects.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/text/locale.hpp"
#include "framework/ui/dialogs.hpp"
#include "framework/ui/tutorial.hpp"
#include "framework/ui/tutorial_loader.hpp"
#include "gameplay/achievement_background.hpp"
#include "gameplay/end_level.hpp"
#include "support/recording_state.hpp"

namespace {

std::shared_ptr<RecordingState> made_next;
std::shared_ptr<T_GameState> NextScreen() {
  made_next = std::make_shared<RecordingState>("configuration");
  return made_next;
}

// The real gameplay state on the state stack, run by the main loop's passes.
class GameplayStateTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Lista_Objetos.Clear();
    testenv::StartStates();
    T_Global_Objects::Me->Store_MousePointer(T_mousePointer::CreateMousePointer());
    Lista_Objetos.Clear();
    GamePlayCnfg_Create = NextScreen;
  }
  void TearDown() override {
    made_next.reset();
    Current_AchievementBackground.reset();
    T_Tutorial::Me.reset();
    BoardTest::TearDown();
  }
  static std::shared_ptr<T_GameState_GamePlay> Start(int pieces = 3, int people = 3, int envy = 1) {
    auto s = T_GameState_GamePlay::CreateMe(pieces, people, envy);
    Current_StateManager->ChangeState(s);
    return s;
  }
  static void ClickWithSteps(const T_Objeto& o) {
    MoveTo(o.X, o.y);
    plat::script::SetButton(1, true);
    testenv::RunSteps(3);
    plat::script::SetButton(1, false);
    testenv::RunSteps(1);
  }
};

TEST_F(GameplayStateTest, InitPutsThePaperFirstThePointerLastAndBackTopRight) {
  const auto s = Start(3, 3, 1);
  EXPECT_TRUE(std::dynamic_pointer_cast<T_Fondo_Grafico>(Lista_Objetos.First()));
  EXPECT_EQ(Lista_Objetos.First()->X, 400.0f);
  EXPECT_EQ(Lista_Objetos.First()->y, 300.0f);
  EXPECT_EQ(Lista_Objetos.Last(), T_Global_Objects::Me->MousePointer);
  ASSERT_TRUE(Current_BotonStateAnterior);
  EXPECT_EQ(Current_BotonStateAnterior->X, 720.0f);
  EXPECT_EQ(Current_BotonStateAnterior->y, 40.0f);
  EXPECT_EQ(Current_BotonStateAnterior->MyContentText->MyTexto, "Back");
  EXPECT_EQ(Current_StateInterface->myState.lock(), s);
  EXPECT_EQ(Lista_Personas.Count(), 3);
  EXPECT_EQ(Current_AchievementBackground->ListaCaras.Count(), 3);
}

TEST_F(GameplayStateTest, TheGalleryHoldsOnlyTheFacesOfTheCurrentLevel) {
  Start(3, 4, 0)->Cleanup();
  Start(3, 3, 0);
  EXPECT_EQ(Current_AchievementBackground->ListaCaras.Count(), 3);
}

TEST_F(GameplayStateTest, EachStepRunsTimersThenObjectsThenTheLevel) {
  Start();
  const int bonus = Current_Nivel->Puntos_TimeBonus;
  testenv::RunSteps(181);  // 905 ms
  EXPECT_EQ(Current_Nivel->Puntos_TimeBonus, bonus - 1);
  // A need made 400 ms ago has grown through its own update.
  EXPECT_FLOAT_EQ(Lista_Personas.First()->Array_Necesidad.First()->Escala, 1.0f);
}

TEST_F(GameplayStateTest, ObjectsAreDrawnWithTheLastStepAndThenInterpolated) {
  Start();
  const auto item = Current_Mercado->MisPiezas.First();
  testenv::RunSteps(1);
  item->StoreOldProperties();
  item->X = 110.0f;  // as if it had moved 12 px during the step
  T_StateManager::FixedStep->tween = 0.5f;
  Current_StateManager->DrawMe();
  EXPECT_FLOAT_EQ(item->X, 104.0f);
}

TEST_F(GameplayStateTest, BackLeavesForTheConfigurationWithEverythingDropped) {
  Start();
  Current_Invento->Agrandar_Conjunto(0);
  T_Tutorial::Me = std::make_shared<T_Tutorial>();
  T_profile::Me->byte_Tutorial = 0;
  ClickWithSteps(*Current_BotonStateAnterior);
  ASSERT_TRUE(made_next);
  EXPECT_EQ(Current_StateManager->GetActiveState(), made_next);
  EXPECT_EQ(T_profile::Me->byte_Tutorial, 1);  // a running tutorial carries on
  EXPECT_TRUE(Lista_Objetos.IsEmpty());
  EXPECT_TRUE(Lista_Piezas.IsEmpty());
  EXPECT_TRUE(Lista_Personas.IsEmpty());
  EXPECT_TRUE(Lista_Timers.IsEmpty());
  EXPECT_FALSE(Current_Invento);
  EXPECT_TRUE(Current_Nivel);  // read by the screens that follow
  EXPECT_TRUE(Current_Mercado);
}

TEST_F(GameplayStateTest, WithoutATutorialBackLeavesTheTutorialFlagAlone) {
  Start();
  T_profile::Me->byte_Tutorial = 0;
  Current_StateManager->GetActiveState()->Previous_State();
  EXPECT_EQ(T_profile::Me->byte_Tutorial, 0);
  EXPECT_EQ(Current_StateManager->GetActiveState(), made_next);
}

class CountingStep : public T_Tutorial_Step {
 public:
  int activations = 0;
  void Activate() override { ++activations; }
};

TEST_F(GameplayStateTest, ALevelOffersStartsOrContinuesTheTutorial) {
  const struct {
    const char* what;
    int steps;  // -1: no tutorial runs
    int index, flag;
    bool offer;
    int index_after, activated;  // which step was activated, -1 for none
  } cases[] = {
      {"offer", -1, 0, 1, true, 0, -1},
      {"no offer", -1, 0, 0, false, 0, -1},
      {"step 41 moves on", 43, 41, 0, false, 42, 42},
      {"other steps start again", 43, 5, 1, false, 5, 5},
      {"not while the flag is clear", 43, 5, 0, false, 5, -1},
      {"not with one step", 1, 0, 1, false, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Lista_Objetos.Clear();
    T_Tutorial::Me.reset();
    Current_TutCreation.reset();
    std::vector<std::shared_ptr<CountingStep>> steps;
    if (c.steps >= 0) {
      T_Tutorial::createMe();
      for (int i = 0; i < c.steps; ++i) {
        steps.push_back(std::make_shared<CountingStep>());
        T_Tutorial::Me->List_TutorialSteps.AddLast(steps.back());
      }
      T_Tutorial::Me->Active_Step_Index = c.index;
    }
    T_profile::Me->byte_Tutorial = static_cast<std::uint8_t>(c.flag);
    Start();
    int windows = 0;
    for (const auto& o : Lista_Objetos.Snapshot()) windows += std::dynamic_pointer_cast<T_Ventana_YesNo_Check>(o) ? 1 : 0;
    EXPECT_EQ(windows, c.offer ? 1 : 0);
    if (c.offer) {
      EXPECT_TRUE(Current_TutCreation);  // the loader is kept for Yes; making it made the tutorial
      EXPECT_TRUE(T_Tutorial::Me);
      continue;
    }
    if (c.steps < 0) {
      EXPECT_FALSE(T_Tutorial::Me);
      continue;
    }
    EXPECT_EQ(T_Tutorial::Me->Active_Step_Index, c.index_after);
    for (int i = 0; i < c.steps; ++i)
      EXPECT_EQ(steps[static_cast<std::size_t>(i)]->activations, i == c.activated ? 1 : 0) << i;
  }
}

TEST_F(GameplayStateTest, ABoardWithPeopleAndTheMarket) {
  plat::SeedRnd(7);
  Start(5, 4, 2);
  Current_Invento->Agrandar_Conjunto(1);
  Current_Invento->Agrandar_Conjunto(3);
  testenv::RunSteps(100);
  const auto frame = testenv::RunSteps(1);
  DrawFrame();
  testenv::Screenshot("gameplay_board");
  EXPECT_GT(frame.drawn.size(), 40u);
  // The paper shows in an empty corner.
  EXPECT_NE(plat::ReadPixel(frame.pixels, 790, 590) & 0xFFFFFFu, 0u);
}

// Twelve kinds: maxima of 26, two-digit happiness all level long.
TEST_F(GameplayStateTest, ABoardOfTwelveKinds) {
  plat::SeedRnd(11);
  Start(12, 5, 2);
  int shown = 13;
  for (const auto& p : Lista_Personas.Snapshot()) {
    p->Felicidad = shown;
    p->Textbox_PuntosFelicidad->MyTexto = std::to_string(shown);
    shown += 3;
  }
  testenv::RunSteps(100);
  testenv::RunSteps(1);
  DrawFrame();
  testenv::Screenshot("gameplay_board_12_kinds");
  EXPECT_EQ(Lista_Personas.First()->Textbox_MaxFelicidad->MyTexto, "/26");
}

TEST_F(GameplayStateTest, TheSpanishTopBarAtTenTurns) {
  SetLocale("es");
  Start(5, 4, 2);
  for (int i = 0; i < 10; ++i) Current_Nivel->NextTurn();
  testenv::RunSteps(100);
  testenv::RunSteps(1);
  DrawFrame();
  testenv::Screenshot("gameplay_top_bar_es");
  EXPECT_EQ(Current_Nivel->TextBoxTurnos->MyTexto, "Turnos: 10");
  SetLocale("en");
}

// The statistics over a full board dimmed to 0.45.
TEST_F(GameplayStateTest, TheEndOfLevelScreenOverAFullBoard) {
  plat::SeedRnd(7);
  Start(12, 5, 2);
  Current_Invento->Agrandar_Conjunto(4);
  testenv::RunSteps(100);
  auto& n = *Current_Nivel;
  n.TurnosUsados = 14;
  n.PiezasCompradas = 23;
  n.PiezasVendidas = 4;
  n.DineroGastado = 187;
  n.DineroGanado = 36;
  n.MatchesEntotal = 61;
  n.PiezasUsadasenTotal = 70;
  T_profile::Me->NextObjective = 100000;  // no cup: the whole screen shows
  const auto screen = T_PantallaEndLevel::createme(1000);
  plat::script::SetKey(plat::KEY_ENTER, true);
  for (int pass = 0; pass < 60; ++pass) testenv::RunSteps(10);  // the delay, the fade, then every value at once
  plat::script::SetKey(plat::KEY_ENTER, false);
  testenv::RunSteps(1);
  EXPECT_EQ(screen->SequenceFinished, 1);
  DrawFrame();
  testenv::Screenshot("end_of_level_over_the_board");
  Current_PantallaEndLevel.reset();
}

// A quick Enter whose press and release both come before a step reads the key: the press in the
// Escape poll at the top of the pass and the release in the close poll right after it.
int tap_polls = 0;
void TapEnterOverTwoPolls() {
  ++tap_polls;
  if (tap_polls == 1) plat::script::SetKey(plat::KEY_ENTER, true);
  if (tap_polls == 2) plat::script::SetKey(plat::KEY_ENTER, false);
}

TEST_F(GameplayStateTest, AQuickEnterInsideOnePassSkipsTheRollUpOnlyWhenItComes) {
  T_profile::Me->NextObjective = 100000;
  for (const bool over_two_polls : {false, true}) {
    SCOPED_TRACE(over_two_polls ? "press and release in the pass's two polls" : "both before the pass");
    Start(3, 3, 0);
    const auto screen = T_PantallaEndLevel::createme(1000);
    // A tap while the screen waits to show itself is gone by the time the boxes come.
    plat::script::SetKey(plat::KEY_ENTER, true);
    plat::script::SetKey(plat::KEY_ENTER, false);
    while (screen->SequenceStarted != 1) testenv::RunSteps(10);
    EXPECT_EQ(screen->SequenceFinished, 0);
    testenv::RunSteps(100);
    ASSERT_EQ(screen->SequenceFinished, 0);
    if (over_two_polls) {
      tap_polls = 0;
      plat::AddPollHook(TapEnterOverTwoPolls);
    } else {
      plat::script::SetKey(plat::KEY_ENTER, true);
      plat::script::SetKey(plat::KEY_ENTER, false);
    }
    const bool exit = ExitRequested();
    plat::RemovePollHook(TapEnterOverTwoPolls);
    ASSERT_FALSE(exit);
    plat::AdvanceVirtualTime(5);
    EXPECT_EQ(RunMainLoopPass(), 1);
    EXPECT_EQ(screen->SequenceFinished, 1) << "every value shows in the step after the tap";
    testenv::RunSteps(1);
    EXPECT_FALSE(plat::KeyDown(plat::KEY_ENTER)) << "and the tap is gone after it";
    Current_PantallaEndLevel.reset();
  }
}

// Every picture file is decoded once for the life of the process: the same level again decodes none.
TEST_F(GameplayStateTest, TheSameLevelAgainDecodesNoPicture) {
  plat::SeedRnd(7);
  Start(7, 5, 1)->Cleanup();
  const int decoded = plat::PictureDecodes();
  plat::SeedRnd(7);
  Start(7, 5, 1);
  EXPECT_EQ(plat::PictureDecodes(), decoded);
}

}  // namespace
