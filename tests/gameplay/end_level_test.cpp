/*
 * Drives the end-of-level screen in 5 ms steps and checks what it shows against what it writes to
 * the player's profile. The fixture supplies a level with a fixed total of 227, createme builds
 * the screen from it, and the screen then waits, fades, creates its boxes and rolls sixteen
 * figures one by one, keeping its place in SequenceStarted, SequenceFinished and
 * FX_NumberRoll_TextoBoxAffected. The tests break into that sequence at different moments with
 * Enter, Continue, the game's exit or a tutorial, and expect the same totals counted once. Much of
 * the state is global (profile, object list, scripted keys, tutorial), so a test that changes it
 * relies on the set-up and tear-down around it.
 */
#include "gameplay/end_level.hpp"

#include "app/game_main.hpp"
#include "end_level_fixture.hpp"
#include "framework/core/setup.hpp"
#include "framework/text/text_box.hpp"
#include "framework/ui/tutorial.hpp"
#include "framework/ui/tutorial_step_scroller.hpp"
#include "support/pixels.hpp"

namespace {

// Pins the timing of the sequence to the single step. Values are read one step before and one step
// after a change, so a delay that is 5 ms off fails here even when the final figures are right.
TEST_F(EndLevelTest, WaitsFadesThenRollsOneBoxAfterAnother) {
  const auto s = Screen();
  EXPECT_EQ(Current_PantallaEndLevel, s);
  EXPECT_EQ(s->X, 400.0f);
  EXPECT_EQ(s->y, 300.0f);
  EXPECT_EQ(s->AlphaTransp, 0.0f);
  // The list order is the drawing order, so the screen has to be put in below the mouse pointer or
  // it would cover it.
  EXPECT_LT(Lista_Objetos.IndexOf(s.get()), Lista_Objetos.IndexOf(Current_MousePointer.get()));

  TickFor(2305);  // 1000 ms wait, then 1300 ms of fade
  // The boxes do not exist until the fade is over. Code that reads them earlier meets a null
  // pointer, which is why other tests first run until SequenceStarted is 1.
  EXPECT_FALSE(s->Textbox_Turnos_numb);
  EXPECT_NEAR(s->AlphaTransp, 0.45f, 1e-4f);
  Tick();
  ASSERT_TRUE(s->Textbox_Turnos_numb);
  EXPECT_EQ(s->SequenceStarted, 1);
  EXPECT_EQ(s->Textbox_Turnos_numb->MyTexto, "0000");
  EXPECT_EQ(s->TextBox_BonusTotal_numb->MyTexto, "0000");
  EXPECT_EQ(s->TextBox_ScoreplusBonus_numb->MyTexto, "500") << "the score before the bonuses";
  EXPECT_EQ(s->FX_NumberRoll_TextoBoxAffected, s->Textbox_Turnos_numb);

  // Scripted random digits make the rolling text predictable: the first roll tick comes after 45
  // ms and uses four digits, giving "1234".
  const int digits[] = {1, 2, 3, 4};
  plat::ScriptRand(digits, 4);
  TickFor(45);
  EXPECT_EQ(s->Textbox_Turnos_numb->MyTexto, "1234");
  EXPECT_EQ(LastEffect(), "Contador.ogg");
  // Stops one step short of the fifteenth roll tick: 45 ms have passed and 14 x 45 - 5 = 625 more
  // make 670, while 15 x 45 = 675. The next step reaches 675, replaces the random digits with the
  // real value and moves the roll on to the next box.
  TickFor(14 * 45 - 5);
  EXPECT_NE(s->Textbox_Turnos_numb->MyTexto, "6") << "fifteen roll ticks first";
  Tick();
  EXPECT_EQ(s->Textbox_Turnos_numb->MyTexto, "6");
  EXPECT_EQ(s->FX_NumberRoll_TextoBoxAffected, s->Textbox_PiezasCompradas_numb);
  // The next box first changes at 350 ms: a 300 ms pause, one 45 ms roll interval and one more
  // step. At 345 ms it must still hold its starting zeros.
  TickFor(300 + 45);
  EXPECT_EQ(s->Textbox_PiezasCompradas_numb->MyTexto, "0000") << "a pause before the next box rolls";
  Tick();
  EXPECT_NE(s->Textbox_PiezasCompradas_numb->MyTexto, "0000");
}

TEST_F(EndLevelTest, TheBoxesStandWhereTheLayoutPutsThem) {
  const auto s = Screen();
  // The boxes are created in the step that sets SequenceStarted, so positions can be read from
  // here on without waiting for the roll-up.
  ASSERT_TRUE(RunUntil([&] { return s->SequenceStarted == 1; }));
  EXPECT_EQ(s->Textbox_StatsTitle->X, 195.0f);
  EXPECT_EQ(s->Textbox_StatsTitle->y, 50.0f);
  EXPECT_EQ(s->Textbox_BonusesTitle->X, 550.0f);
  EXPECT_EQ(s->Textbox_PuntosPenalizadosenTotal->y, 370.0f);
  EXPECT_EQ(s->Textbox_PuntosPenalizadosenTotal_numb->X, 320.0f);
  EXPECT_EQ(s->Textbox_PuntosPenalizadosenTotal_numb->MyAlignment, 1);
  EXPECT_EQ(s->TextBox_TimeBonus->y, 250.0f);
  EXPECT_EQ(s->TextBox_TimeBonus_numb->X, 700.0f);
  EXPECT_EQ(s->TextBox_BonusTotal->y, 310.0f);
  EXPECT_EQ(s->TextBox_BonusTotal->MyTexto, "TOTAL");
  EXPECT_EQ(s->TextBox_BonusTotal->Escala, 1.5f);
  EXPECT_EQ(s->TextBox_BonusTotal_numb->y, 320.0f);
  EXPECT_EQ(s->TextBox_ScoreplusBonus->y, 360.0f);
  EXPECT_EQ(s->TexTBox_ForNextCategory->y, 400.0f);
  // Created together with the others but kept hidden, because its text depends on the new score.
  // The last step fills it in and shows it.
  EXPECT_EQ(s->TexTBox_ForNextCategory->HasAppearance, 0);
  EXPECT_EQ(s->TexTBox_ActualCategory->y, 450.0f);
  EXPECT_EQ(s->TexTBox_ActualCategory->MyAlignment, 0);
}

// When Enter is held: never (-1), as the boxes appear (0), or after three boxes have rolled.
class EndLevelSkipTest : public EndLevelTest, public ::testing::WithParamInterface<int> {};

// Runs the same level three ways and expects identical results. The skipped path and the rolled
// path both have to carry out the profile update of a step, so a figure added in one path alone,
// or in both, shows up here as a wrong sum.
TEST_P(EndLevelSkipTest, EveryStepRunsOnceWhetherRolledOrSkipped) {
  const int enterAt = GetParam();
  const auto s = Screen();
  if (enterAt == 0) plat::script::SetKey(plat::KEY_ENTER, true);
  ASSERT_TRUE(RunUntil([&] { return s->SequenceStarted == 1; }));
  if (enterAt == 0) {
    EXPECT_EQ(s->SequenceFinished, 1) << "every value appears in the step the boxes do";
  }
  if (enterAt > 0) {
    // Steps count from 0, so step 3 being the affected one means boxes 0, 1 and 2 are done. Box 2
    // is the sold pieces, hence the "2" checked next.
    ASSERT_TRUE(RunUntil([&] { return s->StepOfAffectedBox() == enterAt; }));
    EXPECT_EQ(s->Textbox_PiezasVendidas_numb->MyTexto, "2");
    plat::script::SetKey(plat::KEY_ENTER, true);
    Tick();
    EXPECT_EQ(s->SequenceFinished, 1) << "the rest appears in the same step";
  }
  ASSERT_TRUE(RunToEnd(s));
  // Enter is still held in the two skipping cases, so these 400 extra steps also prove that a held
  // key does not count the level again.
  TickFor(2000);  // nothing runs twice afterwards

  EXPECT_EQ(s->Textbox_Turnos_numb->MyTexto, "6");
  EXPECT_EQ(s->Textbox_PuntosPenalizadosenTotal_numb->MyTexto, "0");
  // The bonuses follow from the fixture's figures: 7 / 3 x 27 is cut to 62, 62 x 2.0999999 = 130.2
  // is cut to 130, and (30 - 20) x 2 = 20. With the time bonus of 15 they add up to 227, and 500 +
  // 227 = 727.
  EXPECT_EQ(s->Textbox_EficienciaSatisfaccion_numb->MyTexto, "62");
  EXPECT_EQ(s->TextBox_DiplomacyBonus_numb->MyTexto, "130");
  EXPECT_EQ(s->TextBox_MerchantBonus_numb->MyTexto, "20");
  EXPECT_EQ(s->TextBox_TimeBonus_numb->MyTexto, "15");
  EXPECT_EQ(s->TextBox_BonusTotal_numb->MyTexto, "227");
  EXPECT_EQ(s->TextBox_ScoreplusBonus_numb->MyTexto, "727");
  // An empty pointer here marks that no box is rolling any more.
  EXPECT_FALSE(s->FX_NumberRoll_TextoBoxAffected);

  const auto& p = *T_profile::Me;
  EXPECT_EQ(p.int_PiezasCompradas, 9);
  EXPECT_EQ(p.int_PiezasVendidas, 2);
  EXPECT_EQ(p.int_DineroGastado, 20);
  EXPECT_EQ(p.int_DineroGanado, 30);
  EXPECT_EQ(p.int_NecesidadesenTotal, 11);
  EXPECT_EQ(p.int_MatchesEntotal, 1);
  EXPECT_EQ(p.int_MatchesqueSuperaronelMaximo, 4);
  EXPECT_EQ(p.int_PiezasUsadasenTotal, 3);
  EXPECT_EQ(p.int_PuntosPenalizadosenTotal, 0);
  EXPECT_EQ(p.int_EficienciaSatisfaccion, 62);
  EXPECT_EQ(p.int_DiplomacyBonus, 130);
  EXPECT_EQ(p.int_MerchantBonus, 20);
  EXPECT_EQ(p.MostPoints_Inventor, 62);
  EXPECT_EQ(p.MostPoints_Bonus, kTotal);
  EXPECT_EQ(p.Player_Score, 727);
  EXPECT_EQ(p.int_Last_Dificulty, 49);
  EXPECT_EQ(p.int_BonusTotal_Anterior, kTotal);
  EXPECT_EQ(p.int_TimeBonus_Anterior, 15);
  // A total below the objective is taken off it instead of winning a cup: 1000 - 227 leaves 773
  // for later levels.
  EXPECT_EQ(p.NextObjective, 1000 - kTotal);

  ASSERT_TRUE(T_Boton_Terminar_Nivel::Me);
  EXPECT_EQ(OnScreen<T_Boton_Terminar_Nivel>().size(), 1u);
  EXPECT_EQ(T_Boton_Terminar_Nivel::Me->X, 400.0f);
  EXPECT_EQ(T_Boton_Terminar_Nivel::Me->y, 540.0f);
  EXPECT_EQ(T_Boton_Terminar_Nivel::Me->Usable, 1);
  // The button refers to its state weakly, so it does not keep the state alive. Whoever hands one
  // over must hold on to it until the click.
  EXPECT_EQ(T_Boton_Terminar_Nivel::Me->ActualState.lock(), level_state);
  EXPECT_EQ(Lista_Objetos.Last(), Current_MousePointer);
}

INSTANTIATE_TEST_SUITE_P(EnterHeld, EndLevelSkipTest, ::testing::Values(-1, 0, 3));

TEST_F(EndLevelTest, ContinueEndsTheLevel) {
  const auto s = Screen();
  ASSERT_TRUE(RunToEnd(s));
  int ended = 0;
  struct Ending : RecordingState {
    int* n;
    explicit Ending(int* c) : RecordingState("level"), n(c) {}
    void EndState() override { ++*n; }
  };
  // Held in a local for the whole test, since the button's weak reference would otherwise be empty
  // by the time of the click.
  const auto level = std::make_shared<Ending>(&ended);
  T_Boton_Terminar_Nivel::Me->SetActualState(level);
  ClickOn(*T_Boton_Terminar_Nivel::Me);
  EXPECT_EQ(ended, 1);
}

// Bonuses earned at different difficulties are not comparable, so a change from 37 to 49 clears
// the streaks and the previous values. The old values of 999 would each give a worse result, and
// so an arrow, if they were still compared.
TEST_F(EndLevelTest, ANewDifficultyRestartsFourStreaksAndShowsNoArrow) {
  auto& p = *T_profile::Me;
  p.int_Last_Dificulty = 37;
  p.int_Racha_counter_bonus = p.int_Racha_Counter_Inventorpts = 5;
  p.int_Racha_Counter_Merchantpts = p.int_Racha_Counter_Diplomatpts = 5;
  p.int_Inventorpts_Anterior = p.int_Diplomatpts_Anterior = p.int_Merchantpts_Anterior = 999;
  p.int_BonusTotal_Anterior = 999;
  p.Byte_Racha_Buena_Inventorpts = p.Byte_Racha_Buena_Bonus = 0;
  p.int_Racha_Counter_TimeBonus = 4;
  p.Byte_Racha_Buena_TimeBonus = 0;
  const auto s = Screen();
  // The reset belongs to the step that creates the boxes, before any bonus is rolled. Checking it
  // at the end would be too late, as the previous values are overwritten by then.
  ASSERT_TRUE(RunUntil([&] { return s->SequenceStarted == 1; }));
  EXPECT_EQ(p.int_Racha_counter_bonus, 0);
  EXPECT_EQ(p.int_Racha_Counter_Diplomatpts, 0);
  EXPECT_EQ(p.int_Inventorpts_Anterior, 0);
  EXPECT_EQ(p.Byte_Racha_Buena_Inventorpts, 1);
  EXPECT_EQ(p.Byte_Racha_Buena_Bonus, 1);
  EXPECT_EQ(p.int_Racha_Counter_TimeBonus, 4) << "the time bonus keeps its streak";
  EXPECT_EQ(p.Byte_Racha_Buena_TimeBonus, 0);
  ASSERT_TRUE(RunToEnd(s));
  EXPECT_TRUE(OnScreen<T_RachaIndicator>().empty());
  EXPECT_EQ(p.int_Racha_Counter_Inventorpts, 0) << "no streak step at another difficulty";
  // The new value is stored even though no comparison took place, so the next level at difficulty
  // 49 has something to be measured against.
  EXPECT_EQ(p.int_Inventorpts_Anterior, 62);
  EXPECT_EQ(p.int_Last_Dificulty, 49);
}

// Covers the three outcomes of a comparison: equal, worse and better. A result in the same
// direction as the stored flag lengthens the streak, while one that turns the direction round
// restarts the counter at 0.
TEST_F(EndLevelTest, AtTheSameDifficultyEachChangedBonusGetsAnArrow) {
  auto& p = *T_profile::Me;
  p.int_Last_Dificulty = 49;
  p.int_Inventorpts_Anterior = 62;   // equal: no arrow, counted as no improvement
  p.Byte_Racha_Buena_Inventorpts = 1;
  p.int_Racha_Counter_Inventorpts = 3;
  p.int_Diplomatpts_Anterior = 200;  // worse: a turned arrow
  p.Byte_Racha_Buena_Diplomatpts = 0;
  p.int_Racha_Counter_Diplomatpts = 2;
  p.int_Merchantpts_Anterior = 5;    // better by 15
  p.Byte_Racha_Buena_Merchantpts = 1;
  p.int_Racha_Counter_Merchantpts = 1;
  p.int_TimeBonus_Anterior = 15;     // equal
  p.int_BonusTotal_Anterior = 100;   // better by 127
  p.Byte_Racha_Buena_Bonus = 1;
  const auto s = Screen();
  ASSERT_TRUE(RunToEnd(s));

  // An equal result counts as not better, so the flag goes from 1 to 0 and the streak of 3 is
  // lost, although no arrow tells the player.
  EXPECT_EQ(p.int_Racha_Counter_Inventorpts, 0);
  EXPECT_EQ(p.Byte_Racha_Buena_Inventorpts, 0);
  // Worse again, 130 after 200, with the flag already at 0: the losing streak grows from 2 to 3
  // and the arrow shows the difference of 70 without a sign.
  EXPECT_EQ(p.int_Racha_Counter_Diplomatpts, 3);
  EXPECT_EQ(p.int_Racha_Counter_Merchantpts, 2);
  const auto arrows = OnScreen<T_RachaIndicator>();
  ASSERT_EQ(arrows.size(), 3u) << "diplomat, merchant and total";
  // Arrows carry no link to their bonus, so they are told apart by their row. The exact float
  // comparison works because the heights are assigned whole numbers, not computed in steps.
  const auto at = [&](float y) -> std::shared_ptr<T_RachaIndicator> {
    for (const auto& a : arrows)
      if (a->y == y) return a;
    return nullptr;
  };
  const auto diplomat = at(150.0f), merchant = at(200.0f), total = at(s->TextBox_BonusTotal_numb->y);
  ASSERT_TRUE(diplomat && merchant && total);
  EXPECT_EQ(diplomat->X, 740.0f);
  EXPECT_EQ(diplomat->Angulo, 180.0f);
  EXPECT_EQ(diplomat->OldAngulo, 180.0f) << "turned at once, not animated";
  EXPECT_EQ(diplomat->PointsDiference->MyTexto, "70");
  EXPECT_EQ(diplomat->RachaCounter->MyTexto, "3");
  EXPECT_EQ(merchant->Angulo, 0.0f);
  EXPECT_EQ(merchant->PointsDiference->MyTexto, "15");
  EXPECT_EQ(merchant->RachaCounter->MyTexto, "2");
  EXPECT_EQ(merchant->RachaCounter->MyAlignment, 1);
  EXPECT_EQ(total->PointsDiference->MyTexto, "127");
  EXPECT_EQ(total->Escala, 0.8f);
}

TEST_F(EndLevelTest, TheCategoryLineIsCompletedAtTheLastStep) {
  const auto s = Screen();
  ASSERT_TRUE(RunUntil([&] { return s->SequenceStarted == 1; }));
  const std::string prefix = GetLocaleText("ActualCategory", "") + ": ";
  EXPECT_EQ(s->TexTBox_ActualCategory->MyTexto, prefix);
  // The score box becomes the affected one as soon as the box before it is done, so this stops
  // after the total has been counted but before the score has.
  ASSERT_TRUE(RunUntil([&] { return s->FX_NumberRoll_TextoBoxAffected == s->TextBox_ScoreplusBonus_numb; }));
  EXPECT_EQ(s->TexTBox_ActualCategory->MyTexto, prefix) << "still open before the score step";
  ASSERT_TRUE(RunToEnd(s));
  EXPECT_EQ(s->TexTBox_ActualCategory->MyTexto, prefix + GetLocaleText("Novice", ""));
  EXPECT_EQ(s->TexTBox_ForNextCategory->HasAppearance, 1);
  // The remaining points are taken from the score with the bonuses included: 10000 - 727 = 9273.
  // Using the old score of 500 would give 9500.
  EXPECT_EQ(s->TexTBox_ForNextCategory->MyTexto, "9273 " + GetLocaleText("ForNextCategory", ""));
}

// --- leaving the game on this screen ---

struct ExitCase {
  // Also serves as the suffix of the test's name, so gtest needs it to be unique and made of
  // letters, digits or underscores.
  const char* when;
  int ms;             // after the screen was made; -1: as soon as Continue shows
  int next_objective; // below the total: the level wins a cup
};

class EndLevelExitTest : public EndLevelTest, public ::testing::WithParamInterface<ExitCase> {};

// Escape held (or the window closed) anywhere on the screen: the exit steps count the level whole,
// as Continue does, before the profile is saved.
TEST_P(EndLevelExitTest, TheExitSavesTheWholeLevel) {
  const ExitCase c = GetParam();
  T_profile::Me->NextObjective = c.next_objective;
  const auto s = Screen();
  if (c.ms < 0) ASSERT_TRUE(RunUntil([] { return T_Boton_Terminar_Nivel::Me != nullptr; }));
  else TickFor(c.ms);
  // Makes sure the exit really interrupts the sequence. Continue appears before the last figure is
  // done, so even the latest moment tested still has something left to count.
  ASSERT_EQ(s->SequenceFinished, 0);
  plat::script::SetKey(plat::KEY_ESCAPE, true);
  ASSERT_TRUE(ExitRequested());
  GameExitSteps();
  // Scripted keys outlast a test and the fixture's tear-down releases Enter but not Escape, so it
  // is released here.
  plat::script::SetKey(plat::KEY_ESCAPE, false);

  // Reads the file back into a second profile under the same file name. Looking at T_profile::Me
  // would pass even if the level were counted after the save.
  T_profile saved;
  saved.MyFile_name = "1";
  ASSERT_TRUE(saved.LoadMe());
  EXPECT_EQ(saved.Player_Score, 500 + kTotal);
  EXPECT_EQ(saved.int_PiezasCompradas, 9);
  EXPECT_EQ(saved.int_PuntosPenalizadosenTotal, 0);
  EXPECT_EQ(saved.int_MatchesqueSuperaronelMaximo, 4);
  EXPECT_EQ(saved.int_EficienciaSatisfaccion, 62);
  EXPECT_EQ(saved.int_DiplomacyBonus, 130);
  EXPECT_EQ(saved.int_MerchantBonus, 20);
  EXPECT_EQ(saved.MostPoints_Bonus, kTotal);
  EXPECT_EQ(saved.int_Last_Dificulty, 49);
  EXPECT_EQ(saved.int_BonusTotal_Anterior, kTotal);
  // The total of 227 falls short of an objective of 1000, which drops to 773 with no cup, but it
  // passes an objective of 100, which wins one.
  if (c.next_objective > kTotal) {
    EXPECT_EQ(saved.NextObjective, c.next_objective - kTotal);
    EXPECT_EQ(saved.Arr_Cups_Won[0], 0);
  } else {
    // The cup is counted, and the next one aimed at is of the same kind: never an objective already met.
    EXPECT_EQ(saved.Arr_Cups_Won[0], 1);
    EXPECT_EQ(saved.NextObjective, 2 * 700);
  }
}

INSTANTIATE_TEST_SUITE_P(Moments, EndLevelExitTest,
                         ::testing::Values(ExitCase{"BeforeTheFade", 500, 1000}, ExitCase{"InTheFade", 2000, 1000},
                                           ExitCase{"MidRollUp", 6000, 1000}, ExitCase{"AtContinue", -1, 1000},
                                           ExitCase{"MidRollUpWithACup", 6000, 100},
                                           ExitCase{"AtContinueWithACup", -1, 100}),
                         [](const auto& info) { return std::string(info.param.when); });

// A screen whose level was left (Back) counts nothing at the exit.
TEST_F(EndLevelTest, TheExitLeavesAScreenOffTheBoardAlone) {
  const auto s = Screen();
  TickFor(6000);
  // Takes the screen off the board in the middle of the roll-up while the local pointer keeps the
  // object alive. Being alive must not be enough for the exit to count it, so the saved score
  // stays at 500.
  Lista_Objetos.Clear();
  GameExitSteps();
  EXPECT_EQ(s->SequenceFinished, 0);
  T_profile saved;
  saved.MyFile_name = "1";
  ASSERT_TRUE(saved.LoadMe());
  EXPECT_EQ(saved.Player_Score, 500);
}

// --- tutorial hand-offs ---

class CountingStep : public T_Tutorial_Step {
 public:
  int activations = 0, deactivations = 0;
  void Activate() override { ++activations; }
  // Passes the call on to the base class, unlike Activate, which just counts.
  void DeActivate() override {
    ++deactivations;
    T_Tutorial_Step::DeActivate();
  }
};

class EndLevelTutorialTest : public EndLevelTest {
 protected:
  // Fifty steps cover the highest index used here, 45. The temporary pointer ends with its
  // statement, so the steps live on through the tutorial's list that StepAt reads.
  void SetUp() override {
    EndLevelTest::SetUp();
    ModuleInit_TutorialStepScroller();
    T_Tutorial::createMe();
    for (int i = 0; i < 50; ++i) std::make_shared<CountingStep>()->Init("step", T_Tutorial::Me);
    T_Global_Objects::Me->Store_Tutorial(T_Tutorial::Me);
  }
  // The tutorial is held both by its own static pointer and by the global objects, so both have to
  // let go before the board is taken down. The check allows for the global objects being gone
  // already.
  void TearDown() override {
    T_Tutorial::Me.reset();
    if (T_Global_Objects::Me) T_Global_Objects::Me->Tutorial_End();
    EndLevelTest::TearDown();
  }
  // The unchecked cast holds because SetUp fills the list with CountingStep objects alone. The
  // index must be below 50.
  static std::shared_ptr<CountingStep> StepAt(int i) {
    return std::static_pointer_cast<CountingStep>(T_Tutorial::Me->List_TutorialSteps.ValueAtIndex(i));
  }
};

TEST_F(EndLevelTutorialTest, StepFortyFiveEndsTheTutorialWhenTheScreenIsMade) {
  T_Tutorial::Me->Active_Step_Index = 45;
  // Taken before the screen is made, because ending the tutorial drops the browser. The local copy
  // keeps its address valid for the search in the object list.
  const auto browser = T_Global_Objects::Me->Tut_step_scroller;
  ASSERT_TRUE(browser);
  Screen();
  EXPECT_FALSE(T_Tutorial::Me);
  EXPECT_FALSE(T_Global_Objects::Me->Tutorial);
  EXPECT_FALSE(Lista_Objetos.Contains(browser.get()));
}

// Step 17 is the one that waits for the end of the level; 16 and 20 stand for a step before and
// one after it, which must stay where they are. Index 17 comes first, so the call counts of steps
// 17 and 18 are read while they are still fresh.
TEST_F(EndLevelTutorialTest, OnlyTheStepWaitingForTheEndMovesOn) {
  for (const int index : {17, 16, 20}) {
    Current_PantallaEndLevel.reset();
    T_Tutorial::Me->Active_Step_Index = index;
    auto board = std::make_shared<T_Objeto>();  // made after the browser, as the board's last objects are
    board->SetOnCreationProps(0, 0);
    const auto s = Screen();
    EXPECT_EQ(Lista_Objetos.Last(), Current_MousePointer);
    const int browserAt = Lista_Objetos.IndexOf(T_Global_Objects::Me->Tut_step_scroller.get());
    EXPECT_GT(browserAt, Lista_Objetos.IndexOf(board.get())) << "the browser is brought to the front";
    ASSERT_TRUE(RunToEnd(s));
    EXPECT_EQ(T_Tutorial::Me->Active_Step_Index, index == 17 ? 18 : index) << "from " << index;
    if (index == 17) {
      EXPECT_GE(StepAt(17)->deactivations, 1);
      EXPECT_EQ(StepAt(18)->activations, 1);
    }
  }
}

// Clicking Continue finishes the outstanding steps at once, including the tutorial's move from 17
// to 18. The 2000 ms afterwards would let a roll-up that was still running repeat the move or add
// the 227 again.
TEST_F(EndLevelTutorialTest, ContinueBeforeTheLastBoxStillHandsTheTutorialOnOnce) {
  T_Tutorial::Me->Active_Step_Index = 17;
  const auto s = Screen();
  ASSERT_TRUE(RunUntil([] { return T_Boton_Terminar_Nivel::Me != nullptr; }));
  ASSERT_EQ(s->SequenceFinished, 0);
  const auto level = std::make_shared<RecordingState>("level");
  T_Boton_Terminar_Nivel::Me->SetActualState(level);
  ClickOn(*T_Boton_Terminar_Nivel::Me);
  EXPECT_EQ(T_Tutorial::Me->Active_Step_Index, 18);
  EXPECT_EQ(StepAt(18)->activations, 1);
  EXPECT_EQ(T_profile::Me->Player_Score, 500 + kTotal);
  TickFor(2000);
  EXPECT_EQ(StepAt(18)->activations, 1) << "handed on once";
  EXPECT_EQ(T_profile::Me->Player_Score, 500 + kTotal);
}

// The whole roll-up: each figure in its row right of its name, a streak arrow by each bonus, the
// category lines and Continue; then, with a cup and a key won, the key's window in front with the
// cups counted above.
TEST_F(EndLevelTest, Screenshots) {
  // These previous values make the diplomat bonus worse and the merchant bonus and the total
  // better. The inventor and time bonuses differ from their untouched previous values as well,
  // which gives the five arrows counted below.
  auto& p = *T_profile::Me;
  p.int_Last_Dificulty = 49;
  p.int_Diplomatpts_Anterior = 200;
  p.int_Merchantpts_Anterior = 5;
  p.int_BonusTotal_Anterior = 100;
  testenv::OpenScreen();
  const auto s = Screen();
  ASSERT_TRUE(RunToEnd(s));
  const std::shared_ptr<T_TextBox> names[] = {
      s->Textbox_Turnos, s->Textbox_PiezasCompradas, s->Textbox_PiezasVendidas, s->Textbox_DineroGastado,
      s->Textbox_DineroGanado, s->Textbox_NecesidadesenTotal, s->Textbox_MatchesEntotal,
      s->Textbox_MatchesqueSuperaronelMaximo, s->Textbox_PiezasUsadasenTotal, s->Textbox_PuntosPenalizadosenTotal,
      s->Textbox_EficienciaSatisfaccion, s->TextBox_DiplomacyBonus, s->TextBox_MerchantBonus, s->TextBox_TimeBonus,
      s->TextBox_BonusTotal, s->TextBox_ScoreplusBonus};
  // The names are listed in the order of the steps, so ValueBox(step) returns the figure that
  // belongs to names[step]. A new box has to be added at the same position in both.
  for (int step = 0; step < 16; ++step) {
    SCOPED_TRACE(step);
    const testenv::Footprint name = testenv::FootprintOf(*names[step], Draw);
    const testenv::Footprint value = testenv::FootprintOf(*s->ValueBox(step), Draw);
    ASSERT_GT(name.pixels, 50) << name;
    ASSERT_GT(value.pixels, 20) << value;
    // Top plus bottom is twice the centre, so a tolerance of 12 lets the two centres lie up to 6
    // pixels apart.
    EXPECT_NEAR(value.bounds.y0 + value.bounds.y1, name.bounds.y0 + name.bounds.y1, 12) << value << " beside " << name;
    EXPECT_GT(value.bounds.x0, name.bounds.x1 + 20) << value << " beside " << name;
  }
  const auto arrows = OnScreen<T_RachaIndicator>();
  EXPECT_EQ(arrows.size(), 5u);
  for (const auto& a : arrows) EXPECT_TRUE(testenv::ShowsWithin(*a, testenv::Around(a->X, a->y, 14, 14), Draw));
  for (const auto& box : {s->TexTBox_ForNextCategory, s->TexTBox_ActualCategory})
    EXPECT_TRUE(testenv::ShowsWithin(*box, testenv::Around(400, box->y + 15, 300, 25), Draw, 500));
  ASSERT_TRUE(T_Boton_Terminar_Nivel::Me);
  EXPECT_TRUE(testenv::ShowsWithin(*T_Boton_Terminar_Nivel::Me, testenv::Around(400, 540, 75, 25), Draw, 2000));
  Draw();
  testenv::Screenshot("end_of_level");

  // Clearing the list removes the pointer as well. It is made anew before the second screen, which
  // has to be placed beneath it.
  Lista_Objetos.Clear();
  T_mousePointer::CreateMousePointer();
  // An objective equal to the total counts as met. The cup raises the first count from 0 to 1, so
  // there is one of each kind, and that earns the key.
  p.NextObjective = kTotal;
  p.Arr_Cups_Won = {0, 1, 1};
  ASSERT_TRUE(RunToEnd(Screen()));
  ASSERT_TRUE(Current_VentanaKeyEarned);
  EXPECT_EQ(Current_VentanaKeyEarned->ContentGraphic.size(), 1u) << "the key";
  EXPECT_TRUE(testenv::ShowsWindow(*Current_VentanaKeyEarned, Draw));
  const auto cups = OnScreen<T_CopaGrafico>();
  ASSERT_EQ(cups.size(), 3u);
  for (const auto& cup : cups) {
    EXPECT_TRUE(testenv::ShowsWithin(*cup, testenv::Around(cup->X, cup->y, 30, 30), Draw, 300));
    // The counts still read 1 while the key's window is open, so the player sees the complete set
    // that won it.
    EXPECT_EQ(cup->TextBox_CopasNumber->MyTexto, "1");
    EXPECT_TRUE(testenv::ShowsWithin(*cup->TextBox_CopasNumber, {static_cast<int>(cup->X) + 20, 14, static_cast<int>(cup->X) + 70, 46}, Draw));
  }
  Draw();
  testenv::Screenshot("end_of_level_cup_and_key");
}

}  // namespace
