/*
 * Drives the gameplay state through the real state manager: a test starts a level with Start, lets
 * fixed steps run in virtual time, and reads the result from the global lists and Current_
 * pointers that the state fills. Input comes from a scripted mouse and keyboard, and seeded random
 * numbers make a board repeatable where a test depends on its contents. The globals outlive a
 * single test, so the fixture empties the object list before each one and drops the gallery and
 * tutorial after it. Some tests read fields directly, others measure what is drawn by footprints
 * and pixel values.
 */
#include "gameplay/gameplay_state.hpp"

#include <filesystem>

#include "board_fixture.hpp"
#include "framework/core/fixed_step.hpp"
#include "framework/core/setup.hpp"
#include "framework/core/global_objects.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/persist/background_save.hpp"
#include "framework/text/locale.hpp"
#include "framework/ui/dialogs.hpp"
#include "framework/ui/tutorial.hpp"
#include "framework/ui/tutorial_loader.hpp"
#include "gameplay/achievement_background.hpp"
#include "gameplay/end_level.hpp"
#include "gameplay/level_config.hpp"
#include "gameplay/event_invention.hpp"
#include "gameplay/event_person.hpp"
#include "platform/filesys.hpp"
#include "platform/graphics.hpp"
#include "support/pixels.hpp"

namespace {

// The real gameplay state on the state stack, run by the main loop's passes.
class GameplayStateTest : public BoardTest {
 protected:
  // The list is emptied first of whatever the base fixture put there, and again once the states
  // and the pointer are set up. A level then starts on an empty list, so a test can rely on its
  // own Init having decided what stands first and last.
  void SetUp() override {
    BoardTest::SetUp();
    Lista_Objetos.Clear();
    testenv::StartStates();
    T_Global_Objects::Me->Store_MousePointer(T_mousePointer::CreateMousePointer());
    Lista_Objetos.Clear();
  }
  // Both are globals that a test may leave set. A tutorial left running would change what the next
  // level does on arrival, so they go before the base fixture is torn down.
  void TearDown() override {
    Current_AchievementBackground.reset();
    T_Tutorial::Me.reset();
    BoardTest::TearDown();
  }
  // The board is complete when this returns, because ChangeState sets the new state up before it
  // comes back; callers read the lists at once. Envy has to stay below the number of people.
  static std::shared_ptr<T_GameState_GamePlay> Start(int pieces = 3, int people = 3, int envy = 1) {
    auto s = T_GameState_GamePlay::CreateMe(pieces, people, envy);
    Current_StateManager->ChangeState(s);
    return s;
  }
  // Gives null when another kind of state is active, so a plain truth check on the result also
  // proves the type.
  static std::shared_ptr<T_GameState_GamePlayCnfg> Configuration() {
    return std::dynamic_pointer_cast<T_GameState_GamePlayCnfg>(Current_StateManager->GetActiveState());
  }
  // The button is held for three steps, 15 ms at 5 ms a step, so that the press is seen before the
  // release. The release gets a step of its own, in which the click can take effect.
  static void ClickWithSteps(const T_Objeto& o) {
    MoveTo(o.X, o.y);
    plat::script::SetButton(1, true);
    testenv::RunSteps(3);
    plat::script::SetButton(1, false);
    testenv::RunSteps(1);
  }
};

// The step in which the level ends paints the gallery but reads nothing back, nor does a step with
// no frame since; the first step after a frame reads it back, once, and saves it.
TEST_F(GameplayStateTest, TheGalleryIsReadBackInTheFirstStepAfterTheLevelsEndAndAFrame) {
  // The profile is pointed at a copy in a temporary folder, because the level's end writes over
  // the gallery picture.
  const std::string folder = testenv::MakeTempDataFolder();
  T_profile::Me->Str_AchBack = folder + "gallery.png";
  ASSERT_TRUE(plat::CopyFile("achiBackDef0.png", T_profile::Me->Str_AchBack));
  Start();
  testenv::RunSteps(1);
  // Runs steps without drawing, unlike testenv::RunSteps, which also gives back a frame. The check
  // that nothing is read before a frame depends on this.
  const auto step = [](int n) {
    plat::AdvanceVirtualTime(n * Current_FixedStep->update_time);
    RunDueSteps();
  };
  // The counter is a running total, so it is compared with its value just before the level ends.
  const int before = plat::PixelReadBacks();
  T_InventoConjunto_Evento_EndOfLevel::CreateMe()->ActivateEvent();
  step(3);
  EXPECT_EQ(plat::PixelReadBacks(), before) << "no frame yet";
  DrawFrame();
  PresentFrame();
  // The first step does the read-back and the second must not repeat it: a total of before + 2
  // would mean that the picture was read twice.
  step(1);
  step(1);
  EXPECT_EQ(plat::PixelReadBacks(), before + 1);
  // The file is written in the background. Waiting here keeps the folder from being removed under
  // a write that is still going on.
  FinishBackgroundSaves();
  EXPECT_GT(plat::FileSize(T_profile::Me->Str_AchBack), 0);
  std::filesystem::remove_all(folder);
}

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

// Faces carried over from the first level would make the count 7, the old 4 and the new 3.
TEST_F(GameplayStateTest, TheGalleryHoldsOnlyTheFacesOfTheCurrentLevel) {
  Start(3, 4, 0)->Cleanup();
  Start(3, 3, 0);
  EXPECT_EQ(Current_AchievementBackground->ListaCaras.Count(), 3);
}

// At 5 ms a step, 181 steps give the bonus timer time for exactly one tick. The lost point shows
// that timers ran, and the need at full scale shows that objects were updated in the same steps.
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
  // Keeps the present position, 98, as the old one. With tween at 0.5 the draw puts the item
  // halfway between 98 and 110, at 104, and leaves that value in X, where the test reads it.
  item->StoreOldProperties();
  item->X = 110.0f;  // as if it had moved 12 px during the step
  T_StateManager::FixedStep->tween = 0.5f;
  Current_StateManager->DrawMe();
  EXPECT_FLOAT_EQ(item->X, 104.0f);
}

// The flag starts at 0 and a tutorial exists, so the 1 found afterwards can only have been written
// on the way out. The invention is enlarged first to give the state more to drop.
TEST_F(GameplayStateTest, BackLeavesForTheConfigurationWithEverythingDropped) {
  Start();
  Current_Invento->Agrandar_Conjunto(0);
  T_Tutorial::Me = std::make_shared<T_Tutorial>();
  T_profile::Me->byte_Tutorial = 0;
  // The snapshot holds shared pointers, which keep the old objects alive. Without it a new object
  // of the next screen could get the address of a freed one, and the Contains check would then
  // find it by mistake. The mouse pointer is left out below because both screens share it.
  const auto board = Lista_Objetos.Snapshot();
  ClickWithSteps(*Current_BotonStateAnterior);
  EXPECT_TRUE(Configuration());
  EXPECT_EQ(T_profile::Me->byte_Tutorial, 1);  // a running tutorial carries on
  for (const auto& o : board) {
    if (o != T_Global_Objects::Me->MousePointer) {
      EXPECT_FALSE(Lista_Objetos.Contains(o.get()));
    }
  }
  EXPECT_TRUE(Lista_Piezas.IsEmpty());
  EXPECT_TRUE(Lista_Personas.IsEmpty());
  EXPECT_TRUE(Lista_Timers.IsEmpty());
  EXPECT_FALSE(Current_Invento);
  EXPECT_TRUE(Current_Nivel);  // read by the screens that follow
  EXPECT_TRUE(Current_Mercado);
}

// The counterpart of the test above: no tutorial exists, so the flag must still be 0 after
// leaving. Leaving is called directly, with no click.
TEST_F(GameplayStateTest, WithoutATutorialBackLeavesTheTutorialFlagAlone) {
  Start();
  T_profile::Me->byte_Tutorial = 0;
  Current_StateManager->GetActiveState()->Previous_State();
  EXPECT_EQ(T_profile::Me->byte_Tutorial, 0);
  EXPECT_TRUE(Configuration());
}

// Overrides Activate to do nothing but count, so a test can tell which step was activated and how
// often.
class CountingStep : public T_Tutorial_Step {
 public:
  int activations = 0;
  void Activate() override { ++activations; }
};

// Each case sets up a tutorial, or none, and the profile's flag, then starts a level. Step 41
// moves on to 42 even with the flag clear; other steps are activated again in place only when the
// flag is set and there is more than one step. The 43 steps are just enough for index 42 to exist.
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
    // Windows, tutorial and loader from the case before would otherwise be counted or carried on
    // in this one.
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
    // The windows are counted by type, so an offer made twice shows up as 2.
    int windows = 0;
    for (const auto& o : Lista_Objetos.Snapshot()) windows += std::dynamic_pointer_cast<T_Ventana_YesNo_Check>(o) ? 1 : 0;
    EXPECT_EQ(windows, c.offer ? 1 : 0);
    // This case ends here because the offer itself makes a tutorial, and the check below expects
    // none when steps is -1.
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
    // Goes through the whole list, so a wrong step being activated fails as well as the right one
    // being missed. An expected -1 matches no index, which asks for zero everywhere.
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

// Twelve kinds: maxima of 26, two-digit happiness all level long, standing whole left of its maximum.
TEST_F(GameplayStateTest, ABoardOfTwelveKinds) {
  plat::SeedRnd(11);
  Start(12, 5, 2);
  // Five people get 13, 16, 19, 22 and 25: two digits each and below the maximum of 26.
  int felicidad = 13;
  for (const auto& p : Lista_Personas.Snapshot()) {
    p->Felicidad = felicidad;
    // The field is set directly, so the event is run to bring the displayed total into line with
    // it.
    T_Persona_Evento_UpdateFelicidad_Total::CreateMe(0, p)->ActivateEvent();
    felicidad += 3;
  }
  testenv::RunSteps(100);
  testenv::RunSteps(1);
  const auto draw = [] { DrawFrame(); };
  for (const auto& p : Lista_Personas.Snapshot()) {
    SCOPED_TRACE(p->Felicidad);
    auto& shown = *p->Textbox_PuntosFelicidad;
    EXPECT_EQ(shown.MyTexto, std::to_string(p->Felicidad));
    EXPECT_EQ(p->Textbox_MaxFelicidad->MyTexto, "/26");
    const testenv::Footprint number = testenv::FootprintOf(shown, draw);
    const testenv::Footprint max = testenv::FootprintOf(*p->Textbox_MaxFelicidad, draw);
    ASSERT_GT(max.pixels, 20) << max;
    EXPECT_LE(number.bounds.x1, max.bounds.x0 + 1) << number << " runs into " << max;
    // Adding top and bottom gives twice the middle, so a tolerance of 8 lets the two middles lie 4
    // pixels apart.
    EXPECT_NEAR(number.bounds.y0 + number.bounds.y1, max.bounds.y0 + max.bounds.y1, 8) << number << " level with " << max;
    const std::string two = shown.MyTexto;
    // The text is swapped for one wide digit to get a width to compare with, then put back before
    // anything else is drawn. If the second digit were cut off, the ratio would be near 1, well
    // under 1.4.
    shown.MyTexto = "8";
    const testenv::Footprint one = testenv::FootprintOf(shown, draw);
    shown.MyTexto = two;
    EXPECT_GT(number.bounds.x1 - number.bounds.x0, 1.4 * (one.bounds.x1 - one.bounds.x0)) << number << ": both digits";
  }
  DrawFrame();
  testenv::Screenshot("gameplay_board_12_kinds");
}

// Spanish words are longer: each text of the top bar stands whole in it, left to right, none over the
// next, and Back reads "Volver" on its button.
TEST_F(GameplayStateTest, TheSpanishTopBarAtTenTurns) {
  // Set before the level starts, so that its text boxes are made with Spanish words.
  SetLocale("es");
  Start(5, 4, 2);
  for (int i = 0; i < 10; ++i) Current_Nivel->NextTurn();
  testenv::RunSteps(100);
  testenv::RunSteps(1);
  const auto draw = [] { DrawFrame(); };
  auto& n = *Current_Nivel;
  EXPECT_EQ(n.TextBoxTurnos->MyTexto, "Turnos: 10");
  // Carries the right edge of the text before. Each text must begin more than 10 pixels beyond it,
  // and Back is held against the last one.
  int left = 0;
  for (const auto& box : {n.Text_PlayerScore, n.TextBoxTurnos, n.Text_TimeBonusText}) {
    SCOPED_TRACE(box->MyTexto);
    const testenv::Footprint f = testenv::FootprintOf(*box, draw);
    EXPECT_GT(f.pixels, 60) << f;
    EXPECT_TRUE((testenv::Rect{0, 0, 640, 45}.Contains(f.bounds))) << f;
    EXPECT_GT(f.bounds.x0, left + 10) << f;
    left = f.bounds.x1;
  }
  ASSERT_TRUE(Current_BotonStateAnterior);
  auto& back = *Current_BotonStateAnterior;
  EXPECT_EQ(back.MyContentText->MyTexto, "Volver");
  const testenv::Footprint button = testenv::FootprintOf(back, draw);
  EXPECT_GT(button.bounds.x0, left) << button;
  EXPECT_TRUE(testenv::ShowsWithin(*back.MyContentText, button.bounds, draw));
  DrawFrame();
  testenv::Screenshot("gameplay_top_bar_es");
  // The locale is global, and other tests expect English words such as "Back".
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
  // Enter is kept down through 60 passes of 10 steps, 3000 ms in all, so it is already pressed
  // when the values begin to roll and completes them.
  plat::script::SetKey(plat::KEY_ENTER, true);
  for (int pass = 0; pass < 60; ++pass) testenv::RunSteps(10);  // the delay, the fade, then every value at once
  plat::script::SetKey(plat::KEY_ENTER, false);
  testenv::RunSteps(1);
  EXPECT_EQ(screen->SequenceFinished, 1);
  const auto draw = [] { DrawFrame(); };
  // The board keeps 55 % of its light in the corners, where no text of the screen stands.
  const plat::Pixmap dimmed = testenv::ShotOf(draw);
  // Hides the screen without running a step, so both shots show the same board and differ only by
  // the screen. It is switched on again for the checks of the values.
  screen->HasAppearance = 0;
  const plat::Pixmap board = testenv::ShotOf(draw);
  screen->HasAppearance = 1;
  for (const auto& [x, y] : {std::pair{790, 590}, std::pair{10, 590}, std::pair{790, 250}}) {
    // Takes the three colour channels in turn. A channel at 200 must come out between 100 and 120;
    // the floor of 20 keeps rounding on dark pixels from spoiling the ratio.
    for (int shift : {16, 8, 0}) {
      const double lit = (board->At(x, y) >> shift) & 0xFF, left = (dimmed->At(x, y) >> shift) & 0xFF;
      ASSERT_GT(lit, 20) << x << ", " << y;
      EXPECT_NEAR(left / lit, 0.55, 0.05) << x << ", " << y;
    }
  }
  for (int step = 0; step < 16; ++step) {
    auto& value = *screen->ValueBox(step);
    EXPECT_TRUE(testenv::ShowsWithin(value, testenv::Around(value.X, value.y, 80, 25), draw)) << step;
  }
  DrawFrame();
  testenv::Screenshot("end_of_level_over_the_board");
  // This global is not dropped by the fixture's TearDown above, so the test lets go of it itself.
  Current_PantallaEndLevel.reset();
}

// Every picture file is decoded once for the life of the process: the same level again decodes none.
TEST_F(GameplayStateTest, TheSameLevelAgainDecodesNoPicture) {
  plat::SeedRnd(7);
  // The first level is cleaned up before the count is taken, so the pictures must outlast the
  // objects that used them. The same seed is set again because a different board could need
  // pictures not decoded yet.
  Start(7, 5, 1)->Cleanup();
  const int decoded = plat::PictureDecodes();
  plat::SeedRnd(7);
  Start(7, 5, 1);
  EXPECT_EQ(plat::PictureDecodes(), decoded);
}

}  // namespace
