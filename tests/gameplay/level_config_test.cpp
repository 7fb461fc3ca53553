/*
 * Walks the level configuration screen as a player would: profile fields are set, Arrive makes the
 * screen the active state, and Press clicks spinners, key buttons, Start or Back through the main
 * loop. Results are checked in three places: the text on show, the numbers in the state, and the
 * profile read again from its file. Several tests go on into the level and its end screen and come
 * back, to see that progress survives the round trip. Arriving saves the profile, so what a test
 * wants on the screen has to be set before Arrive.
 */
#include "gameplay/level_config.hpp"

#include <set>

#include "board_fixture.hpp"
#include "framework/core/fixed_step.hpp"
#include "framework/core/global_objects.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/core/setup.hpp"
#include "framework/persist/profiles_list.hpp"
#include "framework/persist/settings_file.hpp"
#include "framework/text/text_box.hpp"
#include "framework/ui/tutorial.hpp"
#include "frontend/good_person_test_windows.hpp"
#include "frontend/main_menu.hpp"
#include "gameplay/achievement_background.hpp"
#include "gameplay/end_level.hpp"
#include "gameplay/objectives.hpp"
#include "platform/filesys.hpp"
#include "support/pixels.hpp"

namespace {

// The configuration screen on the real state stack, arrived at from the menu.
class LevelConfigTest : public BoardTest {
 protected:
  // Leaves an empty object list and the mouse pointer stored, as the state expects on arrival. The
  // data folder is a temporary one because arriving, Back and Continue write the profile; file
  // name "1" is the one Reread opens. The question flag is cleared so that no good person window
  // stands over the screen.
  void SetUp() override {
    BoardTest::SetUp();
    Lista_Objetos.Clear();
    testenv::StartStates();
    T_Global_Objects::Me->Store_MousePointer(T_mousePointer::CreateMousePointer());
    Lista_Objetos.Clear();
    testenv::MakeTempDataFolder();
    auto& p = *T_profile::Me;
    p.MyFile_name = "1";
    p.byte_GoodPersonQuestions = 0;
  }
  // Drops the globals that this screen, the menu or a level can leave set, so that the next test
  // starts without old buttons, tutorial, settings or profile list.
  void TearDown() override {
    Arr_KeyButtons = {};
    Current_RelacionesScroller.reset();
    Current_BotonEmpezarNivel.reset();
    Current_AchievementBackground.reset();
    T_Tutorial::Me.reset();
    Current_INI.reset();
    Current_ProfilesList.reset();
    BoardTest::TearDown();
  }

  // Changes to the profile made after this call are not in the spinners, which took their values
  // on arrival.
  static std::shared_ptr<T_GameState_GamePlayCnfg> Arrive() {
    auto s = T_GameState_GamePlayCnfg::createme();
    Current_StateManager->ChangeState(s);
    return s;
  }
  // A click through the main loop, as the player makes it.
  static void Press(const T_Objeto& o) {
    // The position is read before the button goes down. The click may change the state and destroy
    // the object, and nothing here touches it after that.
    MoveTo(o.X, o.y);
    plat::script::SetButton(1, true);
    testenv::RunSteps(3);
    plat::script::SetButton(1, false);
    testenv::RunSteps(1);
  }
  // The text the player sees, checked beside the state's own numbers because the two are stored
  // apart and could drift.
  static std::string Shown(const T_Number_Scroller& s) { return s.TextBox_Number->MyTexto; }
  // A slot can still hold a button that has left the screen, so being in the object list decides.
  // Slot 0 is for pieces, 1 for people and 2 for envy.
  static bool KeyButtonShown(int slot) {
    const auto& b = Arr_KeyButtons[static_cast<std::size_t>(slot)];
    return b && Lista_Objetos.Contains(b.get());
  }
  // Reads the file into a fresh profile, so changes that exist only in T_profile::Me do not show.
  // Gives null when the file cannot be loaded.
  static std::shared_ptr<T_profile> Reread() {
    auto r = std::make_shared<T_profile>();
    r->MyFile_name = "1";
    return r->LoadMe() ? r : nullptr;
  }
};

TEST_F(LevelConfigTest, ANewProfileStartsAtTheSmallestLevel) {
  const auto s = Arrive();
  EXPECT_EQ(Shown(*s->Personas_NumberScroller), "3");
  EXPECT_EQ(Shown(*s->Piezas_NumberScroller), "3");
  EXPECT_EQ(Shown(*s->Relaciones_Ranking_Numberscroller), "0");
  EXPECT_EQ(s->Dificultad_Nivel, 37);
  EXPECT_EQ(s->TextBox_Dificultad_numb->MyTexto, "37");
  EXPECT_EQ(s->nupersonas, 3);
  EXPECT_EQ(s->nupiezas, 3);
  EXPECT_EQ(s->Relaciones_number, 0);
  for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(KeyButtonShown(slot));
  EXPECT_TRUE(Reread()) << "arriving saves the profile";

  // The maxima of a new profile are 3 and 3, so these presses must change nothing.
  Press(*s->Personas_NumberScroller->Button_Increase);
  Press(*s->Piezas_NumberScroller->Button_Increase);
  EXPECT_EQ(Shown(*s->Personas_NumberScroller), "3");
  EXPECT_EQ(Shown(*s->Piezas_NumberScroller), "3");
  // Envy stops at 2, one below the three people, so the third press has no effect. The difficulty
  // rises from 37 to 110 through envy alone.
  for (const char* expected : {"1", "2", "2"}) {
    Press(*s->Relaciones_Ranking_Numberscroller->Button_Increase);
    EXPECT_EQ(Shown(*s->Relaciones_Ranking_Numberscroller), expected);
  }
  EXPECT_EQ(s->Relaciones_number, 2);
  EXPECT_EQ(s->TextBox_Dificultad_numb->MyTexto, "110");
}

TEST_F(LevelConfigTest, TheRowsStandWhereTheLayoutPutsThem) {
  auto& p = *T_profile::Me;
  p.NivelesJugados = 4;
  p.Player_Score = 1234;
  p.Player_Money = 77;
  p.NextObjective = 345;
  // One count for each cup: bronze, silver, gold. The gold one must therefore show 3.
  p.Arr_Cups_Won = {1, 2, 3};
  const auto s = Arrive();
  EXPECT_EQ(Lista_Objetos.First(), s->MiFondo);
  EXPECT_EQ(Lista_Objetos.Last(), T_Global_Objects::Me->MousePointer);
  // The columns hang together: values stand 85 right of the names (347.83 + 85 = 432.83), spinners
  // 130 right of them and key buttons 200. The tolerance is there because these are not exact
  // floats.
  EXPECT_NEAR(s->TextBox_Nivel->X, 347.83f, 0.01f);
  EXPECT_EQ(s->TextBox_Nivel->y, 140.0f);
  EXPECT_EQ(s->TextBox_Dificultad->y, 420.0f);
  EXPECT_NEAR(s->TextBox_Nivel_numb->X, 432.83f, 0.01f);
  EXPECT_EQ(s->TextBox_Nivel_numb->MyAlignment, -1);
  EXPECT_EQ(s->TextBox_Nivel_numb->MyTexto, "4");
  EXPECT_EQ(s->TextBox_Puntaje_numb->MyTexto, "1234");
  EXPECT_EQ(s->TextBox_Dinero_numb->MyTexto, "77");
  EXPECT_EQ(s->TextBox_Objetivo_numb->MyTexto, "345");
  EXPECT_EQ(s->TextBox_Objetivo_numb->C_red, 230);
  EXPECT_EQ(s->TextBox_Dinero->C_Green, 210);
  EXPECT_NEAR(s->Relaciones_Ranking_Numberscroller->X, 477.83f, 0.01f);
  EXPECT_EQ(s->Relaciones_Ranking_Numberscroller->y, 380.0f);
  EXPECT_EQ(s->Personas_NumberScroller->y, 300.0f);
  EXPECT_EQ(s->Grafico_CopasBronze->X, 290.0f);
  EXPECT_EQ(s->Grafico_CopasOro->TextBox_CopasNumber->MyTexto, "3");
  EXPECT_EQ(s->Boton_EmpezarNivel->X, 500.0f);
  EXPECT_EQ(s->Boton_EmpezarNivel->y, 490.0f);
  EXPECT_EQ(Current_BotonEmpezarNivel, s->Boton_EmpezarNivel);
  ASSERT_TRUE(Current_BotonStateAnterior);
  EXPECT_EQ(Current_BotonStateAnterior->X, 300.0f);
  EXPECT_EQ(s->Boton_EmpezarNivel->MyContentText->MyTexto, GetLocaleText("Start", ""));
}

TEST_F(LevelConfigTest, TheSpinnersKeepEnvyBelowPeopleAndPiecesAtTwelve) {
  auto& p = *T_profile::Me;
  // The pieces maximum is put at 13 on purpose, one above what the spinner may reach, to see that
  // 12 holds whatever the profile says.
  p.byte_Max_Personas = 5;
  p.byte_Max_Piezas = 13;
  p.byte_Max_Envidia = 4;
  p.int_Last_Personas = 4;
  p.int_Last_Piezas = 12;
  p.int_Last_Envidia = 3;
  const auto s = Arrive();
  EXPECT_EQ(s->Dificultad_Nivel, Cnfg_Dificultad(3, 4, 12));

  // Going from 4 people to 3 has to pull envy from 3 to 2 in the same click, in the state and in
  // the difficulty as well as on the spinner.
  Press(*s->Personas_NumberScroller->Button_Decrease);
  EXPECT_EQ(Shown(*s->Relaciones_Ranking_Numberscroller), "2") << "envy stays below 3 people";
  EXPECT_EQ(s->Relaciones_number, 2);
  EXPECT_EQ(s->TextBox_Dificultad_numb->MyTexto, std::to_string(Cnfg_Dificultad(2, 3, 12)));

  Press(*s->Piezas_NumberScroller->Button_Increase);
  EXPECT_EQ(Shown(*s->Piezas_NumberScroller), "12");
  EXPECT_EQ(s->nupiezas, 12);

  // People go from 3 back to their maximum of 5, and five presses take the pieces from 12 to 7.
  Press(*s->Personas_NumberScroller->Button_Increase);
  Press(*s->Personas_NumberScroller->Button_Increase);
  for (int i = 0; i < 5; ++i) Press(*s->Piezas_NumberScroller->Button_Decrease);
  EXPECT_EQ(s->nupersonas, 5);
  EXPECT_EQ(s->nupiezas, 7);
  EXPECT_EQ(s->TextBox_Dificultad_numb->MyTexto, "218");
}

// The maxima here are those of a new profile, so 9 people and 40 pieces both come down to 3. Envy
// 7 comes down to 2, which shows that it is limited by the people after they were corrected, not
// by the 9 in the profile.
TEST_F(LevelConfigTest, ValuesRestoredFromADamagedFileStayInsideTheSpinners) {
  auto& p = *T_profile::Me;
  p.int_Last_Personas = 9;
  p.int_Last_Piezas = 40;
  p.int_Last_Envidia = 7;
  const auto s = Arrive();
  EXPECT_EQ(s->nupersonas, 3);
  EXPECT_EQ(s->nupiezas, 3);
  EXPECT_EQ(s->Relaciones_number, 2);
  EXPECT_EQ(Shown(*s->Relaciones_Ranking_Numberscroller), "2");
  EXPECT_EQ(s->Dificultad_Nivel, Cnfg_Dificultad(2, 3, 3));
}

// The keys and maxima of a profile, then which of the three buttons must be offered for them. With
// at least one key, pieces can widen below 12, people below 5, and envy while it is less than the
// people maximum minus 1. For maxima of 5, 4 and 2 all three hold, since 2 < 4 - 1.
struct KeyOfferCase {
  int keys, maxPiezas, maxPersonas, maxEnvidia;
  bool pieces, people, envy;
};

TEST_F(LevelConfigTest, KeyButtonsAreOfferedOnlyWhereAKeyCanWiden) {
  const KeyOfferCase cases[] = {
      {0, 3, 3, 2, false, false, false},
      {1, 3, 3, 2, true, true, false},   // envy 2 is already people 3 - 1
      {1, 12, 5, 3, false, false, true},
      {1, 11, 5, 4, true, false, false},
      {2, 5, 4, 2, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("keys " + std::to_string(c.keys) + " maxima " + std::to_string(c.maxPiezas) + "/" +
                 std::to_string(c.maxPersonas) + "/" + std::to_string(c.maxEnvidia));
    // Buttons left from the case before must not be taken for new ones.
    Arr_KeyButtons = {};
    auto& p = *T_profile::Me;
    p.PLayer_Keys = c.keys;
    p.byte_Max_Piezas = static_cast<std::uint8_t>(c.maxPiezas);
    p.byte_Max_Personas = static_cast<std::uint8_t>(c.maxPersonas);
    p.byte_Max_Envidia = static_cast<std::uint8_t>(c.maxEnvidia);
    const auto s = Arrive();
    EXPECT_EQ(KeyButtonShown(0), c.pieces);
    EXPECT_EQ(KeyButtonShown(1), c.people);
    EXPECT_EQ(KeyButtonShown(2), c.envy);
    if (c.pieces) {
      EXPECT_NEAR(Arr_KeyButtons[0]->X, 547.83f, 0.01f);
      EXPECT_EQ(Arr_KeyButtons[0]->y, s->Piezas_NumberScroller->y);
      EXPECT_EQ(Arr_KeyButtons[0]->MyContentText->MyTexto, "+");
    }
    s->Cleanup();
    Lista_Objetos.AddLast(T_Global_Objects::Me->MousePointer);
  }
}

// Starts with two keys and spends both. The first takes the pieces maximum from 11 to 12, which
// ends that offer while the other two stay; the second uses up the keys, so the envy button goes
// too, although envy 2 could still grow under 5 people.
TEST_F(LevelConfigTest, AKeyRaisesAMaximumAndTheLastKeyTakesEveryKeyButtonAway) {
  auto& p = *T_profile::Me;
  p.PLayer_Keys = 2;
  p.byte_Max_Piezas = 11;
  p.byte_Max_Personas = 4;
  p.byte_Max_Envidia = 2;
  const auto s = Arrive();
  ASSERT_TRUE(KeyButtonShown(0) && KeyButtonShown(1) && KeyButtonShown(2));
  // Taken before the click, because the button and its slot may be gone afterwards. The label is
  // an object of its own in the list and has to leave with its button.
  const auto piecesLabel = Arr_KeyButtons[0]->MyContentText;

  Press(*Arr_KeyButtons[0]);
  EXPECT_EQ(p.byte_Max_Piezas, 12);
  // Using a key also moves the spinner to the new maximum, so the chosen value jumps from 3 to 12
  // and the difficulty follows.
  EXPECT_EQ(s->Piezas_NumberScroller->MaxNumber, 12);
  EXPECT_EQ(Shown(*s->Piezas_NumberScroller), "12");
  EXPECT_EQ(s->nupiezas, 12);
  EXPECT_EQ(s->Dificultad_Nivel, Cnfg_Dificultad(0, 3, 12));
  EXPECT_EQ(p.PLayer_Keys, 1);
  EXPECT_FALSE(KeyButtonShown(0)) << "the pieces maximum is reached";
  EXPECT_FALSE(Lista_Objetos.Contains(piecesLabel.get()));
  EXPECT_TRUE(KeyButtonShown(1));
  EXPECT_TRUE(KeyButtonShown(2));

  Press(*Arr_KeyButtons[1]);
  EXPECT_EQ(p.byte_Max_Personas, 5);
  EXPECT_EQ(Shown(*s->Personas_NumberScroller), "5");
  EXPECT_EQ(p.PLayer_Keys, 0);
  for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(KeyButtonShown(slot));
  // The file still holds what arriving wrote, before either key was used.
  const auto saved = Reread();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->PLayer_Keys, 2) << "saved at the next arrival, Back or exit, not by the key";
}

TEST_F(LevelConfigTest, TheEnvyKeyGoesWhenEnvyCannotGrowFurther) {
  auto& p = *T_profile::Me;
  p.PLayer_Keys = 3;
  p.byte_Max_Personas = 4;
  p.byte_Max_Envidia = 2;
  const auto s = Arrive();
  ASSERT_TRUE(KeyButtonShown(2));
  // The maximum goes from 2 to 3, which is the 4 people allowed minus 1, so the button goes even
  // with two keys left. The spinner stays at 2 because only three people are chosen.
  Press(*Arr_KeyButtons[2]);
  EXPECT_EQ(p.byte_Max_Envidia, 3);
  EXPECT_EQ(Shown(*s->Relaciones_Ranking_Numberscroller), "2") << "below the 3 people shown";
  EXPECT_FALSE(KeyButtonShown(2)) << "a fourth envy needs a fifth person first";
  EXPECT_EQ(p.PLayer_Keys, 2);
  EXPECT_TRUE(KeyButtonShown(1));
}

TEST_F(LevelConfigTest, StartCountsTheLevelStoresTheValuesAndBuildsIt) {
  auto& p = *T_profile::Me;
  p.byte_Max_Personas = 4;
  p.int_Last_Personas = 4;
  p.int_Last_Envidia = 2;
  const auto s = Arrive();
  std::weak_ptr<T_GameState_GamePlayCnfg> old = s;
  // Both are held here because the click replaces the screen; the checks below need the old
  // objects to look for them in the new list.
  const auto start = s->Boton_EmpezarNivel;
  const auto spinner = s->Personas_NumberScroller;
  Press(*start);
  EXPECT_EQ(p.NivelesJugados, 1);
  EXPECT_EQ(p.int_Last_Personas, 4);
  EXPECT_EQ(p.int_Last_Piezas, 3);
  EXPECT_EQ(p.int_Last_Envidia, 2);
  const auto level = std::dynamic_pointer_cast<T_GameState_GamePlay>(Current_StateManager->GetActiveState());
  ASSERT_TRUE(level);
  EXPECT_EQ(Lista_Personas.Count(), 4);
  EXPECT_EQ(Current_Nivel->RankingPorPersona, 2);
  EXPECT_FALSE(Lista_Objetos.Contains(start.get()));
  EXPECT_FALSE(Lista_Objetos.Contains(spinner.get()));
  // Runs the board for a while, so that something left over from the old screen would get its
  // chance to act.
  testenv::RunSteps(2);  // the old screen's objects take no further part

  // Back on the board returns here, still counted.
  level->Previous_State();
  const auto again = std::dynamic_pointer_cast<T_GameState_GamePlayCnfg>(Current_StateManager->GetActiveState());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->TextBox_Nivel_numb->MyTexto, "1");
  EXPECT_EQ(Shown(*again->Personas_NumberScroller), "4");
  EXPECT_EQ(Shown(*again->Relaciones_Ranking_Numberscroller), "2");
}

// The spinner's 2 goes into the profile while the level itself is built with 1, so the player's
// choice is still there once the tutorial is over.
TEST_F(LevelConfigTest, ATutorialLevelHasEnvyOneWhateverTheSpinnerShows) {
  T_profile::Me->int_Last_Envidia = 2;
  T_Tutorial::createMe();
  const auto s = Arrive();
  Press(*s->Boton_EmpezarNivel);
  ASSERT_TRUE(Current_Nivel);
  EXPECT_EQ(Current_Nivel->RankingPorPersona, 1);
  EXPECT_EQ(T_profile::Me->int_Last_Envidia, 2) << "the profile keeps the spinner's value";
}

TEST_F(LevelConfigTest, BackStoresSavesAndReturnsToTheMenu) {
  T_profile::Me->Player_Name = "Ana";
  const auto s = Arrive();
  // Arriving has already saved envy 0, so finding 1 in the file proves that Back stored the
  // spinner and saved once more. The levels played stay at 0, since only Start counts one.
  Press(*s->Relaciones_Ranking_Numberscroller->Button_Increase);
  ASSERT_TRUE(Current_BotonStateAnterior);
  Press(*Current_BotonStateAnterior);
  const auto saved = Reread();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->int_Last_Envidia, 1);
  EXPECT_EQ(saved->int_Last_Personas, 3);
  EXPECT_EQ(saved->NivelesJugados, 0);
  EXPECT_TRUE(std::dynamic_pointer_cast<T_GameState_Menu>(Current_StateManager->GetActiveState()));
  testenv::RunSteps(2);
}

// The starting score of 40 makes the sum telling: 40 + bonus must appear on the screen and in the
// file, so neither part may be lost or replaced on the way.
TEST_F(LevelConfigTest, OneLevelFromStartToContinueComesBackWithTheProgress) {
  T_profile::Me->Player_Score = 40;
  Press(*Arrive()->Boton_EmpezarNivel);
  ASSERT_TRUE(std::dynamic_pointer_cast<T_GameState_GamePlay>(Current_StateManager->GetActiveState()));
  // With the timer stopped, the bonus read on the next line is still the one the end screen adds
  // later.
  Current_Nivel->StopBonusTimer();
  const int bonus = Current_Nivel->Puntos_TimeBonus;
  const auto screen = T_PantallaEndLevel::createme(1000);  // as the level's end does
  // Thirty passes of 20 steps, 100 ms each. The sequence must have started by then, because Enter
  // is meant to cut short the values rolling up, not the wait.
  for (int ms = 0; ms < 3000; ms += 100) testenv::RunSteps(20);  // wait and fade
  ASSERT_EQ(screen->SequenceStarted, 1);
  plat::script::SetKey(plat::KEY_ENTER, true);
  testenv::RunSteps(1);
  plat::script::SetKey(plat::KEY_ENTER, false);
  ASSERT_EQ(screen->SequenceFinished, 1);
  ASSERT_TRUE(T_Boton_Terminar_Nivel::Me);
  Press(*T_Boton_Terminar_Nivel::Me);

  const auto back = std::dynamic_pointer_cast<T_GameState_GamePlayCnfg>(Current_StateManager->GetActiveState());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->TextBox_Nivel_numb->MyTexto, "1");
  EXPECT_EQ(back->TextBox_Puntaje_numb->MyTexto, std::to_string(40 + bonus));
  EXPECT_FALSE(Lista_Objetos.Contains(screen.get()));
  // Nothing in the test saves the profile itself, so the new score can only have reached the file
  // by way of the game.
  const auto saved = Reread();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Player_Score, 40 + bonus) << "arriving saved the level's result";
  testenv::RunSteps(10);
}

// Continue stands from the Total on, a box before the score: pressed there, the rest still counts.
TEST_F(LevelConfigTest, ContinueBeforeTheLastBoxHasRolledKeepsTheBonus) {
  T_profile::Me->Player_Score = 40;
  Press(*Arrive()->Boton_EmpezarNivel);
  // Keeps the bonus fixed while the screen rolls on; the exact sums below depend on it.
  Current_Nivel->StopBonusTimer();
  const int bonus = Current_Nivel->Puntos_TimeBonus;
  ASSERT_GT(bonus, 0);
  const auto screen = T_PantallaEndLevel::createme(1000);
  // The main loop's passes at 25 a second, undrawn: the roll-up's timers tick once a pass.
  for (int ms = 0; ms < 30000 && !T_Boton_Terminar_Nivel::Me; ms += 40) {
    // A pass is 40 ms, 8 steps of 5 ms. The loop stops in the pass that makes the button, before
    // the score box rolls, and the 30000 ms limit ends it if the button never comes.
    plat::AdvanceVirtualTime(40);
    RunDueSteps();
  }
  ASSERT_TRUE(T_Boton_Terminar_Nivel::Me);
  ASSERT_EQ(screen->SequenceFinished, 0) << "the score box has not rolled yet";
  // Taken before the click, because finishing the roll-up early could move the objective a second
  // time.
  const int objective = T_profile::Me->NextObjective;
  Press(*T_Boton_Terminar_Nivel::Me);

  ASSERT_TRUE(std::dynamic_pointer_cast<T_GameState_GamePlayCnfg>(Current_StateManager->GetActiveState()));
  // The screen has left the object list by now, but the shared pointer held here keeps it and its
  // text boxes readable.
  EXPECT_EQ(screen->SequenceFinished, 1);
  EXPECT_EQ(screen->TextBox_ScoreplusBonus_numb->MyTexto, std::to_string(40 + bonus));
  EXPECT_EQ(screen->TexTBox_ActualCategory->MyTexto,
            GetLocaleText("ActualCategory", "") + ": " + GetLocaleText("Novice", ""))
      << "the category line, once";
  EXPECT_EQ(T_profile::Me->NextObjective, objective) << "the cups count the bonus once";
  const auto saved = Reread();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Player_Score, 40 + bonus);
  EXPECT_EQ(saved->MostPoints_Bonus, bonus);
  // Gives timers left from the interrupted roll-up a chance to fire. A second run would add the
  // bonus again and make the score 40 + 2 * bonus.
  testenv::RunSteps(10);
  EXPECT_EQ(T_profile::Me->Player_Score, 40 + bonus) << "nothing runs twice";
}

TEST_F(LevelConfigTest, APlayerWhoWasNotAskedYetIsOfferedTheGoodPersonTest) {
  // Counts the windows by type, so the same helper shows both that none was offered and that the
  // offer was not doubled.
  const auto offers = [] {
    int n = 0;
    for (const auto& o : Lista_Objetos.Snapshot())
      if (std::dynamic_pointer_cast<T_Ventana_GTP_YesNo_Check>(o)) ++n;
    return n;
  };
  // The flag is 0 from SetUp, so the first arrival must stay quiet. Cleanup clears that screen
  // away before the second one.
  Arrive()->Cleanup();
  EXPECT_EQ(offers(), 0);
  T_profile::Me->byte_GoodPersonQuestions = 1;
  Arrive();
  EXPECT_EQ(offers(), 1);
}

// --- the tutorial on arrival ---

class CountingStep : public T_Tutorial_Step {
 public:
  int activations = 0;
  void Activate() override { ++activations; }
};

// Step 36 moves on to 37 and activates it; 37 and 41 are activated again where they stand; 35 and
// 42, just outside, are left alone. The neighbours are in the table to catch a range that is one
// too wide.
TEST_F(LevelConfigTest, ArrivingMovesOrRestartsOnlyTheTutorialStepsOfThisScreen) {
  struct Case {
    int index, after;
    int activationsOfStep;  // of the step current afterwards
  };
  const Case cases[] = {{36, 37, 1}, {37, 37, 1}, {41, 41, 1}, {35, 35, 0}, {42, 42, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("index " + std::to_string(c.index));
    // A new tutorial for each case, so the counts start from zero. It gets 46 steps, enough for
    // every index in the table to exist.
    T_Tutorial::createMe();
    // The step made here is held by no variable. Init hands it to the tutorial, which keeps it
    // alive and gives it back through ActiveStep below.
    for (int i = 0; i < 46; ++i) std::make_shared<CountingStep>()->Init("step", T_Tutorial::Me);
    T_Global_Objects::Me->Tutorial = T_Tutorial::Me;
    T_Tutorial::Me->Active_Step_Index = c.index;
    const auto s = Arrive();
    EXPECT_EQ(T_Tutorial::Me->Active_Step_Index, c.after);
    // The cast needs no check because every step of this tutorial was made as a CountingStep
    // above.
    const auto step = std::static_pointer_cast<CountingStep>(T_Tutorial::Me->ActiveStep());
    EXPECT_EQ(step->activations, c.activationsOfStep);
    EXPECT_EQ(Lista_Objetos.Last(), T_Global_Objects::Me->MousePointer);
    s->Cleanup();
    // The global objects hold a second pointer to the tutorial, which would keep the old one alive
    // into the next case.
    T_Global_Objects::Me->Tutorial.reset();
  }
}

// The profile's record in its rows, the cups won with their counts, and a key beside each of the two
// rows a key can open.
TEST_F(LevelConfigTest, Screenshot) {
  auto& p = *T_profile::Me;
  // Two keys with a new profile's maxima open the rows for pieces and people. Envy is already at
  // 2, one below 3 people, so its slot stays empty.
  p.PLayer_Keys = 2;
  p.NivelesJugados = 7;
  p.Player_Score = 3456;
  p.Player_Money = 120;
  p.Arr_Cups_Won = {2, 1, 0};
  p.int_Last_Personas = 3;
  p.int_Last_Envidia = 1;
  const auto s = Arrive();
  testenv::RunSteps(1);
  // A value stands left-aligned right of its name.
  const auto value = [](const T_Objeto& o) {
    return testenv::Rect{static_cast<int>(o.X) - 2, static_cast<int>(o.y) - 16, static_cast<int>(o.X) + 60,
                         static_cast<int>(o.y) + 16};
  };
  for (const auto& box : {s->TextBox_Nivel_numb, s->TextBox_Puntaje_numb, s->TextBox_Dinero_numb}) {
    SCOPED_TRACE(box->MyTexto);
    EXPECT_TRUE(testenv::ShowsWithin(*box, value(*box), Draw));
  }
  for (const auto& cup : {s->Grafico_CopasBronze, s->Grafico_CopasPlata, s->Grafico_CopasOro}) {
    EXPECT_TRUE(testenv::ShowsWithin(*cup, testenv::Around(cup->X, cup->y, 30, 30), Draw, 300));
    const int x = static_cast<int>(cup->X), y = static_cast<int>(cup->y);
    EXPECT_TRUE(testenv::ShowsWithin(*cup->TextBox_CopasNumber, {x + 20, y - 16, x + 70, y + 16}, Draw)) << "right of its cup";
  }
  for (int slot = 0; slot < 2; ++slot) {
    auto& key = *Arr_KeyButtons[static_cast<std::size_t>(slot)];
    EXPECT_TRUE(testenv::ShowsWithin(key, testenv::Around(key.X, key.y, 25, 20), Draw, 100)) << slot;
  }
  // Sets compare the two rows without regard to which slot stands in which; the point is that each
  // key has a row of its own.
  const std::set<float> keyRows = {Arr_KeyButtons[0]->y, Arr_KeyButtons[1]->y};
  EXPECT_EQ(keyRows, (std::set<float>{s->Personas_NumberScroller->y, s->Piezas_NumberScroller->y}));
  EXPECT_FALSE(KeyButtonShown(2));
  Draw();
  testenv::Screenshot("level_configuration");
}

}  // namespace
