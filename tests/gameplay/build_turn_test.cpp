/*
 * Plays whole build turns on a headless board and checks what is decided at once against what is
 * shown later. Board, Needs and Parts set up the people and pieces by hand, then Build calls
 * Check_Key, which settles matches, happiness and penalties in that one call and fills the event
 * queues. Run then moves the virtual clock in 5 ms steps, which polls the queues and notes sounds
 * and points with their times. Tests with a table of cases call ForgetBoard and clear
 * Lista_Objetos after each case, since the game's state is global and the next Board must not find
 * the last one's objects.
 */
#include <algorithm>
#include <array>
#include <set>

#include "build_turn_fixture.hpp"
#include "framework/core/animation_manager.hpp"
#include "framework/core/game_state.hpp"
#include "framework/core/global_objects.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/core/setup.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "framework/ui/tutorial.hpp"
#include "gameplay/face.hpp"
#include "platform/strings.hpp"
#include "support/pixels.hpp"

namespace {

// Times in ms at normal speed; tests divide sums of them by the speed-up. For one served person
// the first point is due at T - S = 2400 ms and the end of the turn at T + 600 = 3650 ms, which
// become 800 and 1216 at speed-up 3.
constexpr int T = 3050, S = 650;

// --- matching ---

struct MatchCase {
  const char* name;
  // An initializer_list only refers to its elements. They live as long as the table these cases
  // are brace-initialised in, so loop over the cases by reference and don't return or store a copy
  // that outlives the table.
  std::initializer_list<int> needs_a, needs_b, parts;
  int gain_a, gain_b, left_a, left_b;
};

// A part is used up per person, not per board: in the second case both people need kind 2 and each
// gains 1 from the same pair of parts. Within one person, a part meets a single need, so in the
// last case one part of kind 4 leaves the second 4 of {4, 4} open.
TEST_F(TurnTest, MatchingTable) {
  const MatchCase cases[] = {
      {"each kind once per person", {1, 1, 3}, {}, {1, 3, 1}, 3, 0, 0, 0},
      {"one part of a kind serves every person", {2}, {2, 4}, {2, 2}, 1, 1, 0, 1},
      {"unmatched parts change nothing", {0}, {1}, {3, 4}, 0, 0, 1, 1},
      {"a need is met once", {4, 0}, {4, 4}, {4}, 1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Board(2);
    const auto a = P(0), b = P(1);
    Needs(*a, c.needs_a);
    Needs(*b, c.needs_b);
    const auto parts = Parts(c.parts);
    Build();
    // No step has run since Build, so the gains, the happiness and the shortened lists of needs
    // must all be in place when Check_Key returns. Only their display waits in the queues.
    EXPECT_EQ(a->cantsatisfaccion, c.gain_a);
    EXPECT_EQ(b->cantsatisfaccion, c.gain_b);
    EXPECT_EQ(a->Felicidad, c.gain_a);
    EXPECT_EQ(a->Array_Necesidad.Count(), c.left_a);
    EXPECT_EQ(b->Array_Necesidad.Count(), c.left_b);
    EXPECT_EQ(Current_Nivel->MatchesEntotal, c.gain_a + c.gain_b);
    // The score queue: a wait, one score event per match, a wait, for each served person.
    const int served = (c.gain_a > 0) + (c.gain_b > 0);
    // With the second case both people gain 1, so the queue holds 2 score events and 4 waits; with
    // the third nobody is served and it holds neither.
    EXPECT_EQ(Queued<T_InventoConjunto_Evento_ScoreUpMatch>(Current_Invento->MyEventsScoreUp), c.gain_a + c.gain_b);
    EXPECT_EQ(Queued<T_InventoConjunto_Evento_Delay>(Current_Invento->MyEventsScoreUp), 2 * served);
    ForgetBoard();
    Lista_Objetos.Clear();
  }
}

// Both parts are of kind 2, so only their identity tells which one was taken. The first person
// uses the first part, and the second person, with two needs, starts again from the first part and
// then takes the second.
TEST_F(TurnTest, ThePartAddedFirstMeetsTheNeedAndTheOtherServesTheNextPerson) {
  Board(2);
  Needs(*P(0), {2});
  Needs(*P(1), {2, 2});
  const auto parts = Parts({2, 2});
  Build();
  std::vector<std::shared_ptr<T_Pieza>> scored;
  // The queue is walked in playing order, and the cast drops the waits between the score events,
  // which leaves the parts in the order in which they score.
  Current_Invento->MyEventsScoreUp.ForEach([&](const std::shared_ptr<T_Persona_Evento>& e) {
    if (const auto s = std::dynamic_pointer_cast<T_InventoConjunto_Evento_ScoreUpMatch>(e))
      scored.push_back(s->PiezaControlada);
  });
  EXPECT_EQ(scored, (std::vector<std::shared_ptr<T_Pieza>>{parts[0], parts[0], parts[1]}));
}

// --- the pieces' places above each person's needs ---

struct ShuffleCase {
  const char* name;
  std::vector<std::pair<int, int>> needs;  // kind, position
  std::vector<std::pair<int, int>> parts;  // kind, position, in adding order
  // Both lists run parallel to parts: entry i is the place where the part added as number i ends,
  // and whether it slides there.
  std::vector<int> final_pos;
  std::vector<bool> slid;
};

// A matched part moves to the place of the need it meets, and unmatched parts then fill the places
// left empty. In the second case part 0 goes from place 0 to 2, part 1 fills place 0, and part 2,
// pushed off place 2, fills place 1, giving {2, 0, 1}. In the fourth case the chain ends with
// place 1 empty, because no unmoved part is left to take it.
TEST_F(TurnTest, PositionShuffleTable) {
  const ShuffleCase cases[] = {
      {"a part under its own need stays", {{0, 0}}, {{0, 0}, {3, 1}}, {0, 1}, {false, false}},
      {"a part lands on another's place and the chain fills",
       {{0, 2}},
       {{0, 0}, {3, 1}, {4, 2}},
       {2, 0, 1},
       {true, true, true}},
      {"the first unmoved part in adding order fills first",
       {{0, 1}},
       {{3, 2}, {0, 0}, {4, 1}},
       {0, 1, 2},
       {true, true, true}},
      {"a hole nobody can fill stays empty", {{0, 5}}, {{0, 0}, {3, 1}}, {5, 0}, {true, true}},
      {"two matched parts swap", {{0, 1}, {1, 0}}, {{0, 0}, {1, 1}}, {1, 0}, {true, true}},
      {"one matched part stays, another moves",
       {{0, 0}, {1, 3}},
       {{0, 0}, {1, 1}, {3, 2}},
       {0, 3, 1},
       {false, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Board(1);
    const auto p = P(0);
    Needs(*p, {});
    for (const auto& [kind, pos] : c.needs) {
      const auto n =
          T_Pieza::CreateMePieza(p->X + 40.0f * static_cast<float>(pos + 1) + 20.0f, p->y, kind, kUbicacion_Necesidad);
      n->SlotNumber = pos;
      // The cast drops any fraction, and the check of the pause below compares with this stored
      // whole number, not with the need's own X.
      p->Array_SlotsXCoords[static_cast<std::size_t>(pos)] = static_cast<int>(n->X);
      p->Array_Necesidad.AddLast(n);
    }
    std::vector<std::shared_ptr<T_Pieza>> parts;
    for (const auto& [kind, pos] : c.parts) {
      Current_Invento->Agrandar_Conjunto(kind);
      parts.push_back(Lista_PiezasInvento.Last());
      // Overrides the place the part was given when it was added, so that the shuffle starts from
      // the table's layout. This has to come before Build, which reads and rewrites SlotNumber.
      parts.back()->SlotNumber = pos;
    }
    Build();
    for (std::size_t i = 0; i < parts.size(); ++i) {
      SCOPED_TRACE(i);
      const auto& a = *parts[i]->animaciones;
      // An ASSERT, because the lines after it index into the list and would be meaningless on a
      // shorter one.
      EXPECT_EQ(parts[i]->SlotNumber, c.final_pos[i]);
      // jump, then the slide or the jump's pause, then the pause under the final place, then the fall
      ASSERT_EQ(a.AnimationList.Count(), 4);
      EXPECT_EQ(a.AnimationAtIndex(1)->MyType, c.slid[i] ? "AtoB" : "Quiet");
      EXPECT_EQ(a.AnimationAtIndex(2)->xDestino,
                static_cast<float>(p->Array_SlotsXCoords[static_cast<std::size_t>(c.final_pos[i])]));
      EXPECT_EQ(a.AnimationAtIndex(2)->yDestino, p->y - 40.0f);
    }
    ForgetBoard();
    Lista_Objetos.Clear();
  }
}

// Builds again and again on one board with no steps between, so whatever a build needs from a
// finished turn is put back by hand. The rule checked is that the final places are all different,
// however needs and parts fall.
TEST_F(TurnTest, PartsNeverShareAPlaceAcrossManyRandomBuilds) {
  Board(3, 5);
  for (int seed = 1; seed <= 150; ++seed) {
    plat::SeedRnd(seed);
    for (const auto& p : Lista_Personas.Snapshot()) {
      // Happiness goes back to 0 so that nobody climbs to the maximum over the 150 builds and
      // drops out of the matching.
      p->Felicidad = 0;
      std::vector<int> positions(12);
      for (int i = 0; i < 12; ++i) positions[static_cast<std::size_t>(i)] = i;
      // Shuffles the twelve places by swapping from the end down, so the first four are random but
      // distinct; two needs on one place would make the check below pointless. Kinds may repeat.
      for (int i = 11; i > 0; --i)
        std::swap(positions[static_cast<std::size_t>(i)], positions[static_cast<std::size_t>(plat::Rand(0, i))]);
      Needs(*p, {plat::Rand(0, 4), plat::Rand(0, 4), plat::Rand(0, 4), plat::Rand(0, 4)},
            {positions[0], positions[1], positions[2], positions[3]});
    }
    const int n = plat::Rand(1, 5);
    std::vector<std::shared_ptr<T_Pieza>> parts;
    for (int i = 0; i < n; ++i) {
      Current_Invento->Agrandar_Conjunto(plat::Rand(0, 4));
      parts.push_back(Lista_PiezasInvento.Last());
    }
    // The last build switched this off, and the event that switches it on again is not polled here
    // because the clock stands still. Without this line Check_Key would refuse each build after
    // the first.
    Current_Invento->BuildAble = 1;
    Current_Invento->Check_Key();
    std::set<int> places;
    for (const auto& q : parts) places.insert(q->SlotNumber);
    ASSERT_EQ(places.size(), parts.size()) << "seed " << seed;
  }
}

// --- the timeline on the virtual clock ---

class TimelineTest : public TurnTest, public ::testing::WithParamInterface<int> {};

// The parameter is the speed-up itself and divides the expected times. The second person's only
// need, kind 4, is met by no part, so a single person is served with three points, and both stay
// below the maximum, which keeps the level from ending.
TEST_P(TimelineTest, OnePersonServedWithThreeMatches) {
  const int s = GetParam();
  Board(2, 5, 0, s == 3);
  ASSERT_EQ(Current_Nivel->speedup, s);
  const auto a = P(0);
  Needs(*a, {0, 1, 2, 3});
  Needs(*P(1), {4});
  Parts({0, 1, 2});
  // Brings the prices up to date before the build, so that the first difference seen during the
  // run is the change made by the turn.
  Current_Mercado->Calculate_Demanda();
  const int price = Current_Mercado->Arr_Precios[0];
  const int endTime = T + 600;
  int buildable_at = -1, price_at = -1;
  Build();
  // Runs after each step; -1 means not seen yet, so only the first moment is kept, to the 5 ms of
  // a step.
  Run(8000, [&] {
    if (buildable_at < 0 && Current_Invento->BuildAble) buildable_at = Now();
    if (price_at < 0 && Current_Mercado->Arr_Precios[0] != price) price_at = Now();
  });
  // Lets an event be late by up to the slack but not early. Events are polled once a step, so
  // delays can only add up in one direction: a time of 2400 with slack 10 accepts 2400 to 2410.
  const auto near = [](int got, int want, int slack) {
    EXPECT_GE(got, want);
    EXPECT_LE(got, want + slack);
  };
  near(SoundAt("Coinc-Niv3.ogg"), (T - S) / s, 10);
  ASSERT_EQ(score_times.size(), 3u);
  near(score_times[0], (T - S) / s, 30);
  // The texts of one person keep their 150 ms spacing at every speed.
  near(score_times[1] - score_times[0], 150, 15);
  near(score_times[2] - score_times[1], 150, 15);
  near(SoundAt("Calculo-Cortina.ogg"), (T + 600) / s, 10);
  near(price_at, (endTime + 500) / s, 10);
  // The buildable event waits for the delay and the end-of-turn events: mood updates of both, the
  // gain text's flight, its deletion and the number change.
  near(buildable_at, endTime / s + 100 / s + 100 / s + 600 / s + 200 / s + 100 / s, 80);
  EXPECT_EQ(a->Textbox_PuntosFelicidad->MyTexto, "3");
  EXPECT_EQ(Count("Simbolos.ogg"), 1);
  EXPECT_EQ(Count("SumaValor.ogg"), 1);
  EXPECT_EQ(Current_Nivel->TurnosUsados, 1);
  EXPECT_FALSE(Lista_Objetos.Contains(a->Textbox_PuntosMatch.get()));
  EXPECT_EQ(OnBoard<T_TextScoreMatch>(), 0);
}

INSTANTIATE_TEST_SUITE_P(SpeedUp, TimelineTest, ::testing::Values(1, 3));

TEST_F(TurnTest, TheScoreQueueWaitsWhileTheMainQueueIsEmpty) {
  Board(1);
  Needs(*P(0), {0, 1});
  Parts({0});
  Build();
  // Empty the main queue: the score queue then stands still.
  Current_Invento->MyEvents.Clear();
  // Well past the 2400 ms at which the first point would be due, so its absence is not just a
  // matter of time. The three events left are the wait, the score event and the closing wait.
  Run(4000);
  EXPECT_TRUE(score_times.empty());
  EXPECT_EQ(Current_Invento->MyEventsScoreUp.Count(), 3);
}

// No parts are added, so this build matches nothing and costs no turn. The person with one need,
// and that one hidden, is given new needs; the one with two visible needs keeps them. Build is
// possible again somewhere between 590 and 890 ms, far sooner than after a turn with matches.
TEST_F(TurnTest, AnEmptyBuildRenewsASingleHiddenNeedAndIsBuildableAgainSoon) {
  Board(2);
  Needs(*P(0), {3}, {}, 0);
  Needs(*P(1), {1, 2});
  Build();
  EXPECT_EQ(Count("Simbolos.ogg"), 1);
  EXPECT_EQ(Queued<T_Persona_Evento_NuevasNecesidades>(P(0)->MyEvents), 1);
  EXPECT_EQ(Queued<T_Persona_Evento_NuevasNecesidades>(P(1)->MyEvents), 0);
  Run(590);
  EXPECT_EQ(Current_Invento->BuildAble, 0);
  Run(300);
  EXPECT_EQ(Current_Invento->BuildAble, 1);
  EXPECT_EQ(Current_Nivel->TurnosUsados, 0);
  EXPECT_GT(P(0)->Array_Necesidad.Count(), 1);
}

// --- envy ---

struct EnvyCase {
  int slot;
  bool icon;
  int penalty;
};

// The first person gains 1 and the envied one 3, so envy costs 3 - 1 = 2 and happiness ends at -1:
// it may fall below zero. Only the first two opinion slots count. The last case shows that the
// penalty does not depend on the icon, while the angry sound does.
TEST_F(TurnTest, EnvyTable) {
  const EnvyCase cases[] = {{0, true, 2}, {1, true, 2}, {2, true, 0}, {3, true, 0}, {0, false, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot << (c.icon ? "" : ", no icon"));
    // The noted sounds belong to the fixture and would otherwise carry over, so the counts below
    // would include earlier cases.
    sounds.clear();
    Board(2, 5, 1);
    const auto a = P(0), b = P(1);
    // Takes out the opinions the level was made with. With the second person alone in the tested
    // slot, and no opinions on the other side, the only penalty possible is the one in the table.
    for (const auto& p : {a, b})
      for (auto& w : p->Array_OpinionPersona) w.reset();
    a->Array_OpinionPersona[static_cast<std::size_t>(c.slot)] = b;
    if (!c.icon) a->Lista_HR_Iconos.Clear();
    Needs(*a, {0});
    Needs(*b, {0, 1, 2});
    Parts({0, 1, 2});
    Build();
    EXPECT_EQ(a->Felicidad, 1 - c.penalty);
    EXPECT_EQ(a->cantFelResto, c.penalty);
    EXPECT_EQ(b->Felicidad, 3);
    EXPECT_EQ(Current_Nivel->PuntosPenalizadosenTotal, c.penalty);
    // The penalty scene comes straight after the opening wait and before the mood updates; without
    // a penalty the mood update takes its place. The size check guards the fixed indices.
    const auto q = Current_Invento->MyEvents.Snapshot();
    ASSERT_GE(q.size(), 4u);
    EXPECT_TRUE(std::dynamic_pointer_cast<T_InventoConjunto_Evento_Delay>(q[0]));
    if (c.penalty) {
      EXPECT_TRUE(std::dynamic_pointer_cast<T_Persona_Evento_SetTextMatchPoints_Blink1>(q[1]));
      EXPECT_TRUE(std::dynamic_pointer_cast<T_Persona_Evento_SetTextMatchPoints_Movement>(q[2]));
      EXPECT_TRUE(std::dynamic_pointer_cast<T_Persona_Evento_SetTextMatchPoints_Penalisacion>(q[3]));
    } else {
      EXPECT_TRUE(std::dynamic_pointer_cast<T_Evento_UpdatePersona_TristezaFelicidad>(q[1]));
    }
    Run(15000);
    EXPECT_EQ(a->Textbox_PuntosFelicidad->MyTexto, std::to_string(1 - c.penalty));
    EXPECT_EQ(Count("RestaValor.ogg"), c.penalty ? 1 : 0);
    EXPECT_EQ(Count("Enojo.ogg"), c.penalty && c.icon ? 1 : 0);
    EXPECT_EQ(Current_Invento->BuildAble, 1);
    ForgetBoard();
    Lista_Objetos.Clear();
  }
}

TEST_F(TurnTest, PeopleAtTheMaximumNeitherEnvyNorAreEnvied) {
  Board(3, 5, 2);
  const auto a = P(0), b = P(1), c = P(2);
  for (const auto& p : {a, b, c}) {
    for (auto& w : p->Array_OpinionPersona) w.reset();
    // Everybody ranks the two others in the slots that count, so a penalty would be possible in
    // each direction. The third person gains 1 against the second's 2 and would lose 1 if people
    // who reach the maximum were still envied.
    p->Array_OpinionPersona[0] = p == a ? b : a;
    p->Array_OpinionPersona[1] = p == c ? b : c;
  }
  a->Felicidad = a->FelicidadMax;      // skipped: gains 0, envies nobody
  b->Felicidad = b->FelicidadMax - 2;  // reaches the maximum: envied by nobody
  Needs(*a, {0});
  Needs(*b, {0, 1});
  Needs(*c, {0});
  Parts({0, 1});
  Build();
  EXPECT_EQ(a->Felicidad, a->FelicidadMax);
  EXPECT_EQ(b->Felicidad, b->FelicidadMax);
  EXPECT_EQ(c->Felicidad, 1);
  EXPECT_EQ(Current_Nivel->PuntosPenalizadosenTotal, 0);
}

// The penalty flight keeps its text until it arrives, at every speed.
TEST_F(TurnTest, ThePenaltyTextIsDeletedWhenItArrives) {
  for (const int s : {1, 3}) {
    SCOPED_TRACE(s);
    Board(2, 5, 1, s == 3);
    const auto a = P(0), b = P(1);
    a->Array_OpinionPersona[0] = b;
    // The text shows the difference between this gain and the 1 passed to CreateMe: 3 - 1, written
    // as -2.
    b->cantsatisfaccion = 3;
    b->Textbox_PuntosMatch = T_TextBox_PuntosMatch::createme(b->X, b->y - 45.0f);
    const auto flight = T_Persona_Evento_SetTextMatchPoints_Movement::CreateMe(b, 230.0f, a->y, 1);
    EXPECT_EQ(flight->animtime, 1600 / s);
    flight->Update_Me();
    // Finds the text by its place, second from the end of the object list, so this depends on how
    // many objects the event adds and in which order.
    const auto text = std::dynamic_pointer_cast<T_TextBox>(Lista_Objetos.ValueAtIndex(Lista_Objetos.Count() - 2));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->MyTexto, "-2");
    const auto& move = text->animaciones->LastAnimation();
    EXPECT_EQ(move->durationtime, 1600 / s);
    // At speed-up 3 the flight lasts 533 ms: 523 / 5 gives 104 steps, or 520 ms, with the text
    // still there, and 4 more steps reach 540 ms, when it must be gone.
    TickFor(1600 / s - 10);
    EXPECT_TRUE(Lista_Objetos.Contains(text.get()));
    TickFor(20);
    EXPECT_FALSE(Lista_Objetos.Contains(text.get()));
    ForgetBoard();
    Lista_Objetos.Clear();
  }
}

// A spent part, clicked while it jumps to its person, stays spent and the turn runs on.
TEST_F(TurnTest, ASpentPartClickedDuringTheChoreographyIsNotGivenBack) {
  Board(1);
  Needs(*P(0), {0, 1});
  const auto part = Parts({0})[0];
  // Read after the part was added, so a part given back would show up as a higher stock.
  const int stock = T_profile::Me->Arr_Inventario[0];
  Build();
  Run(T - S);
  ClickOn(*part);
  // The click happens outside Run, so its sound has to be noted here; a sound started in the next
  // step would otherwise hide it.
  Note();
  EXPECT_EQ(T_profile::Me->Arr_Inventario[0], stock);
  EXPECT_EQ(Count("Deshacer.ogg"), 0);
  EXPECT_EQ(Current_Invento->Size_Actual, 0);
  Run(6000);
  EXPECT_EQ(score_times.size(), 1u);
  EXPECT_EQ(Current_Invento->BuildAble, 1);
}

// --- the level's end ---

TEST_F(TurnTest, TheWinningTurnEndsTheLevelOnceAndTakesNoFurtherBuild) {
  Board(2);
  const auto a = P(0), b = P(1);
  a->Felicidad = a->FelicidadMax - 1;
  b->Felicidad = b->FelicidadMax - 1;
  Needs(*a, {0});
  Needs(*b, {0, 1});
  // One part of kind 0 serves both people, and each of them was a single point short of the
  // maximum.
  Parts({0});
  Build();
  // The player keeps pressing Build with a part ready, through the whole end of the turn.
  Current_Invento->Agrandar_Conjunto(1);
  Run(12000, [&] {
    Current_Invento->Check_Key();
    if (Current_PantallaEndLevel) Current_PantallaEndLevel->delaytimer->DeActivate();  // keep the screen waiting
  });
  ASSERT_TRUE(Current_PantallaEndLevel);
  EXPECT_EQ(Count("Simbolos.ogg"), 1);
  EXPECT_EQ(Current_Nivel->TurnosUsados, 1);
  EXPECT_EQ(Current_Invento->Size_Actual, 1);
  EXPECT_EQ(Current_Invento->BuildAble, 0);
  EXPECT_EQ(Count("ExitoCarita.ogg"), 2);
  EXPECT_EQ(a->Termino, 1);
  EXPECT_FALSE(Current_Nivel->Timer_TimeBonus->Active);
  EXPECT_FALSE(Current_Mercado->On);
}

TEST_F(TurnTest, ALevelWithSomebodyBelowTheMaximumGoesOn) {
  Board(2);
  P(0)->Felicidad = P(0)->FelicidadMax - 1;
  Needs(*P(0), {0});
  Needs(*P(1), {0});
  Parts({0});
  Build();
  Run(12000);
  EXPECT_FALSE(Current_PantallaEndLevel);
  EXPECT_EQ(Current_Invento->BuildAble, 1);
  EXPECT_EQ(P(0)->Termino, 1);
  // A finished person's face is left alone at later ends of turn.
  Current_Invento->MyEvents.Clear();
  Current_Invento->AddEventsforEndOfTurn();
  EXPECT_EQ(Queued<T_Evento_UpdatePersona_TristezaFelicidad>(Current_Invento->MyEvents), 1);
}

// --- the events on their own ---

TEST_F(TurnTest, TheBuildableEventMovesOnATutorialWaitingForTheTurnsEnd) {
  Board(1);
  const auto run = [] {
    Current_Invento->BuildAble = 0;
    const auto e = T_InventoConjutno_Evento_SetBuildableON::CreateMe(0);
    e->Update_Me();
    return e;
  };
  // First without any tutorial: the event must still make building possible and print its line.
  run();
  EXPECT_EQ(Current_Invento->BuildAble, 1);
  EXPECT_NE(std::find_if(printed.begin(), printed.end(),
                         [](const std::string& l) { return l.rfind("Antes de activar el next step", 0) == 0; }),
            printed.end());

  const auto tutorial = T_Tutorial::createMe();
  // Eighteen steps give indices 0 to 17, so that moving on from 16 has a step to land on. Only 16
  // waits for the end of the turn; at 15 the event leaves the tutorial alone.
  for (int i = 0; i < 18; ++i) std::make_shared<T_Tutorial_Step>()->Init("step", tutorial);
  for (const int index : {15, 16}) {
    tutorial->Active_Step_Index = index;
    run();
    EXPECT_EQ(tutorial->Active_Step_Index, index == 16 ? 17 : 15);
    EXPECT_EQ(Current_Invento->BuildAble, 1);
  }
  // This pointer is static, so it is let go here rather than left to the next test.
  T_Tutorial::Me.reset();
}

TEST_F(TurnTest, TheThreeTimingKinds) {
  Board(1);
  const auto box = T_TextBox_PuntosMatch::createme(10, 10);
  // Delayed: counts from its making; acts at its first poll once the time is up.
  const auto del = T_Persona_Evento_DeleteText::CreateMe(50, box);
  TickFor(100);
  EXPECT_TRUE(Lista_Objetos.Contains(box.get()));
  EXPECT_TRUE(del->Update_Me());
  EXPECT_FALSE(Lista_Objetos.Contains(box.get()));

  // Running: acts at its first poll, then holds for its time from there.
  const auto change = T_Persona_Evento_TextBox_TextChange::CreateMe(box, "x", 50);
  TickFor(100);
  EXPECT_FALSE(change->Update_Me());
  EXPECT_EQ(box->MyTexto, "x");
  // The time has to be passed, not merely reached: at exactly 50 ms after the first poll the event
  // still holds, and one step later, at 55, it is done. The 100 ms before that poll do not count.
  TickFor(50);
  EXPECT_FALSE(change->Update_Me());
  TickFor(5);
  EXPECT_TRUE(change->Update_Me());

  // Instant: holds its queue until the clock has moved.
  const auto piece = T_Pieza::CreateMePieza(100, 100, 0, kUbicacion_Necesidad);
  const auto score = T_InventoConjunto_Evento_ScoreUpMatch::CreateMe(0, 1, piece);
  EXPECT_FALSE(score->Update_Me());
  EXPECT_EQ(OnBoard<T_TextScoreMatch>(), 1);
  UpdateAllTimers();  // a second step on the same clock reading
  EXPECT_FALSE(score->Update_Me());
  Tick();
  EXPECT_TRUE(score->Update_Me());
}

// The new number comes from the text on show, not from Felicidad, which is 0 here. Leading blanks
// and a plus sign are accepted, so " +5" less 1 gives 4; text that is no number counts as 0, and
// the result may be negative.
TEST_F(TurnTest, PenaltyNumberTable) {
  Board(1);
  const auto p = P(0);
  const struct {
    const char* shown;
    int points;
    const char* after;
  } cases[] = {{"7", 3, "4"}, {"2", 5, "-3"}, {" +5", 1, "4"}, {"abc", 2, "-2"}};
  for (const auto& c : cases) {
    p->Textbox_PuntosFelicidad->MyTexto = c.shown;
    T_Persona_Evento_SetTextMatchPoints_Penalisacion::CreateMe(p, c.points)->Update_Me();
    EXPECT_EQ(p->Textbox_PuntosFelicidad->MyTexto, c.after) << c.shown;
  }
}

TEST_F(TurnTest, TimesAtSpeedUpThree) {
  Board(2, 5, 1, true);
  const auto a = P(0), b = P(1);
  const auto piece = T_Pieza::CreateMePieza(100, 100, 0, kUbicacion_Necesidad);
  // Divided times are cut to whole ms, as in 200 / 3 = 66 and 100 / 3 = 33. Two entries are not
  // divided: a blink made without CreateMe keeps 1600, and the score text's spacing stays at 2 *
  // 150 = 300.
  const struct {
    const char* name;
    int got, want;
  } cases[] = {
      {"envy blink", T_Persona_Evento_SetTextMatchPoints_Blink1::CreateMe(b, 1500, b->id, a)->animtime, 666},
      {"envy blink by default", T_Persona_Evento_SetTextMatchPoints_Blink1().animtime, 1600},
      {"penalty number", T_Persona_Evento_SetTextMatchPoints_Penalisacion::CreateMe(a, 1)->animtime, 266},
      {"penalty flight", T_Persona_Evento_SetTextMatchPoints_Movement::CreateMe(b, 0, 0, 1)->animtime, 533},
      {"match expression", T_Evento_Persona_ExpresionMatch::CreateMe(a)->animtime, 400},
      {"gain text flight", T_Persona_Evento_Textbox_Movement_puntosmatch_ForStacklist::CreateMe(a, 0, 0, 600)->animtime,
       200},
      {"gain text deletion", T_Persona_Evento_Delete_Textbox_PuntosMatch_Forstacklist::CreateMe(200, a)->animtime, 66},
      {"number change", T_Persona_Evento_TextBox_TextChange::CreateMe(a->Textbox_PuntosFelicidad, "1", 100)->animtime,
       33},
      {"score text", T_InventoConjunto_Evento_ScoreUpMatch::CreateMe(2, 1, piece)->animtime, 250},
      {"score text spacing", T_InventoConjunto_Evento_ScoreUpMatch::CreateMe(2, 1, piece)->DelayTime, 300},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;

  // The match expression's face moves are sped up; the mood update's are not.
  a->cantsatisfaccion = 22;  // 260 wraps to 4
  const auto& brow = a->MyCara->Parte_Ceja_izk;
  // Emptied first, so that the last animation found afterwards is the one this event added.
  brow->animaciones->ClearAnims();
  T_Evento_Persona_ExpresionMatch::CreateMe(a)->Update_Me();
  ASSERT_TRUE(brow->animaciones->LastAnimation());
  EXPECT_EQ(brow->animaciones->LastAnimation()->durationtime, 133);
  // The value reaching the face is held in a byte, so 260 arrives as 260 - 256 = 4, and the brow's
  // goal is the distance for 4, cut to a whole number.
  EXPECT_EQ(brow->animaciones->LastAnimation()->yDestino,
            static_cast<float>(plat::FloatToInt(a->MyCara->GetDistance_Ceja_Izk(4))));
  const auto& pupil = a->MyCara->Parte_Pupila;
  ASSERT_EQ(pupil->animaciones->AnimationList.Count(), 2);
  EXPECT_EQ(pupil->animaciones->AnimationAtIndex(0)->durationtime, 66);
  EXPECT_EQ(pupil->animaciones->AnimationAtIndex(1)->durationtime, 200);
  EXPECT_EQ(pupil->animaciones->AnimationAtIndex(1)->DelayTime, 333);

  brow->animaciones->ClearAnims();
  a->Felicidad = 10;  // of 8: above the maximum shows as more than 100 %
  a->FelicidadMax = 8;
  T_Evento_UpdatePersona_TristezaFelicidad::CreateMe(a, 100)->Update_Me();
  // Still 400 although the level runs at speed-up 3. The percentage is 10 of 8, or 125, and goes
  // to the face without being capped; being at or over the maximum also marks the person as
  // finished and plays the success sound.
  EXPECT_EQ(brow->animaciones->LastAnimation()->durationtime, 400);
  EXPECT_EQ(brow->animaciones->LastAnimation()->yDestino,
            static_cast<float>(plat::FloatToInt(a->MyCara->GetDistance_Ceja_Izk(125))));
  EXPECT_EQ(a->Termino, 1);
  EXPECT_EQ(LastEffect(), "ExitoCarita.ogg");
}

// --- match effects ---

TEST_F(TurnTest, AScoreTextAddsItsPointOnceWhenShownAndGoesAfterItsTime) {
  for (const int s : {1, 3}) {
    SCOPED_TRACE(s);
    Board(1, 5, 0, s == 3);
    T_profile::Me->Player_Score = 10;
    // The time is passed already divided; unlike the match light, the text takes it as given.
    const auto text = T_TextScoreMatch::createme(100, 200, 750 / s, 0, 1);
    EXPECT_EQ(text->AlphaTransp, 0.0f);
    Tick();
    EXPECT_EQ(T_profile::Me->Player_Score, 11);
    EXPECT_EQ(Current_Nivel->Text_PlayerScore->MyTexto, "Score: 11");
    ASSERT_TRUE(text->Text_ScoreUp_Match);
    EXPECT_EQ(text->Text_ScoreUp_Match->MyTexto, "+ 1");
    EXPECT_EQ(text->Text_ScoreUp_Match->animaciones->LastAnimation()->yDestino, 185.0f);
    // One step has already run, so at speed-up 3 the text is 245 ms old here, short of its 250,
    // and 260 ms old after the next three steps.
    TickFor(750 / s - 10);
    EXPECT_TRUE(Lista_Objetos.Contains(text.get()));
    TickFor(15);
    EXPECT_FALSE(Lista_Objetos.Contains(text.get()));
    EXPECT_FALSE(Lista_Objetos.Contains(text->Text_ScoreUp_Match.get()));
    EXPECT_EQ(T_profile::Me->Player_Score, 11);
    ForgetBoard();
    Lista_Objetos.Clear();
  }
}

TEST_F(TurnTest, AMatchLightLivesItsTime) {
  for (const int s : {1, 3}) {
    SCOPED_TRACE(s);
    Board(1, 5, 0, s == 3);
    // Takes the undivided 700 and applies the speed-up itself: at 3 it lives 233 ms, still there
    // after 225 and gone after 235.
    const auto light = T_Fx_Matchlight1::CreateMe(100, 100, 700);
    EXPECT_EQ(light->Blendmode, 4);
    EXPECT_FLOAT_EQ(light->AlphaTransp, 0.9f);
    TickFor(700 / s - 5);
    EXPECT_TRUE(Lista_Objetos.Contains(light.get()));
    TickFor(10);
    EXPECT_FALSE(Lista_Objetos.Contains(light.get()));
    ForgetBoard();
    Lista_Objetos.Clear();
  }
}

// Mid-build: the lights and the score texts stand over the first person's row, none over the others.
TEST_F(TurnTest, ScreenshotMidBuild) {
  Board(3);
  Needs(*P(0), {0, 1, 2});
  Needs(*P(1), {3, 1});
  Needs(*P(2), {4, 0}, {}, 1);
  // These parts serve all three people, so the other two rows get their scenes as well, only later
  // in the turn.
  Parts({1, 0, 4});
  Build();
  // 120 ms after the first point is due, while the scene is still at the first person.
  Run(T - S + 120);
  const auto lights = testenv::OnScreen<T_Fx_Matchlight1>();
  const auto scores = testenv::OnScreen<T_TextScoreMatch>();
  EXPECT_FALSE(lights.empty());
  EXPECT_FALSE(scores.empty());
  // Right of the first person and nearer to it than to the second.
  const int x = static_cast<int>(P(0)->X), y = static_cast<int>(P(0)->y);
  const testenv::Rect row{x, 0, 800, y + static_cast<int>(P(1)->y - P(0)->y) / 2};
  for (const auto& l : lights) EXPECT_TRUE(testenv::ShowsWithin(*l, row, Draw, 200));
  int texts = 0;
  for (const auto& s : scores)
    if (s->Text_ScoreUp_Match) {  // each shows its text after a wait of its own
      ++texts;
      EXPECT_TRUE(testenv::ShowsWithin(*s->Text_ScoreUp_Match, row, Draw));
    }
  EXPECT_GT(texts, 0);
  Draw();
  testenv::Screenshot("build_turn");
}

// Envy: past the choreography's wait and the blink, the penalty "-2" in its flight, in the colour of
// the person envied.
TEST_F(TurnTest, ScreenshotOfTheEnvyScene) {
  Board(2, 5, 1);
  const auto a = P(0), b = P(1);
  a->Array_OpinionPersona[0] = b;
  Needs(*a, {0, 3});
  Needs(*b, {0, 1, 2, 4});
  Parts({0, 1, 2});
  Build();
  // Two people are served, so the choreography takes T twice; then come the end of the turn, the
  // blink, and 800 ms of the 1600 ms flight, which puts the text halfway.
  Run(2 * T + 600 + 2000 + 800);
  std::shared_ptr<T_TextBox> penalty;
  for (const auto& t : testenv::OnScreen<T_TextBox>())
    if (t->MyTexto == "-2") penalty = t;
  ASSERT_TRUE(penalty);
  const testenv::Footprint f = testenv::FootprintOf(*penalty, Draw);
  EXPECT_TRUE(testenv::Around(penalty->X, penalty->y, 30, 20).Contains(f.bounds)) << f;
  const auto envied = [&b](std::uint32_t p) {
    return std::abs(static_cast<int>((p >> 16) & 0xFF) - b->Prns_Color_R) < 40 &&
           std::abs(static_cast<int>((p >> 8) & 0xFF) - b->Prns_Color_G) < 40 &&
           std::abs(static_cast<int>(p & 0xFF) - b->Prns_Color_B) < 40;
  };
  // Counts only inside the text's own bounds, so the envied person's face, which has the same
  // colour, cannot make this pass.
  EXPECT_GT(testenv::CountPixels(testenv::ShotOf(Draw), f.bounds, envied), 15) << f;
  Draw();
  testenv::Screenshot("build_turn_envy");
}

}  // namespace
