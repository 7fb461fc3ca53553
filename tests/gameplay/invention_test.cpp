/*
 * Checks the invention, the row of slots where bought parts are gathered, and the turn that a
 * build sets off. The first fixture covers the slots, the build key and the two event queues; the
 * second replaces the people's needs by hand so that each match can be counted. Check_Key updates
 * happiness, needs and level totals at once, while the shown numbers, new needs and prices follow
 * only as queued events are ticked. Tests therefore assert the immediate results first and then
 * tick on for the delayed ones.
 */
#include "gameplay/invention.hpp"

#include "board_fixture.hpp"
#include "framework/text/text_box.hpp"
#include "gameplay/event.hpp"

namespace {

// An event that counts its polls and finishes after a given number of them.
class CountingEvent : public T_Persona_Evento {
 public:
  explicit CountingEvent(int polls_to_finish) : left(polls_to_finish) {}
  int polls = 0;
  int left;
  bool Update_Me() override {
    ++polls;
    // Returning true ends the event. A count of 2 gives false on the first poll and true on the
    // second; a count of zero or less ends on the first.
    return --left <= 0;
  }
};

class InventionTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Create_Nivel(5, 3, 0);
  }
  // Gives an empty pointer for a free slot.
  static std::shared_ptr<T_Pieza> Slot(int i) { return Current_Invento->Array_SlotPiezas[static_cast<std::size_t>(i)]; }
};

TEST_F(InventionTest, StandsAtTheBottomLeftWithItsCapacity) {
  EXPECT_EQ(Current_Invento->X, 5.0f);
  EXPECT_EQ(Current_Invento->y, 550.0f);
  EXPECT_EQ(Current_Invento->Size_Max, 5);
  EXPECT_EQ(Current_Invento->Textbox_MaximoPiezas->MyTexto, "Max: 5");
  EXPECT_EQ(Current_Invento->Textbox_MaximoPiezas->y, 583.0f);
  EXPECT_GT(Current_Invento->Textbox_MaximoPiezas->X, 30.0f);
  EXPECT_EQ(Current_Invento->BuildAble, 1);
}

// Slots 0, 1 and 2 stand at X 40, 80 and 120, with 35, 75 and 115 in Array_SlotsXCoords. Removing
// the middle part sets its entry back to 0 and moves no other part, so the next one lands at 80
// again.
TEST_F(InventionTest, PartsFillTheLowestFreeSlot) {
  for (const int kind : {0, 1, 2}) Current_Invento->Agrandar_Conjunto(kind);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Slot(i)->X, 40.0f * static_cast<float>(i + 1));
    EXPECT_EQ(Slot(i)->SlotNumber, i);
    EXPECT_EQ(Current_Invento->Array_SlotsXCoords[static_cast<std::size_t>(i)], Slot(i)->X - 5.0f);
  }
  // Holds the part on its own, so it stays valid while its slot is emptied.
  const auto middle = Slot(1);
  Current_Invento->Reducir_conjunto(middle);
  EXPECT_FALSE(Slot(1));
  EXPECT_EQ(Current_Invento->Array_SlotsXCoords[1], 0.0f);
  EXPECT_EQ(Current_Invento->Size_Actual, 2);
  Current_Invento->Agrandar_Conjunto(4);
  EXPECT_EQ(Slot(1)->CaracteristicaId, 4);
  EXPECT_EQ(Slot(1)->X, 80.0f);
  // Adding order, not slot order.
  EXPECT_EQ(Lista_PiezasInvento.Last(), Slot(1));
  EXPECT_EQ(Current_Invento->Size_Actual, 3);
}

// Of nine parts five fit; the other four calls change nothing.
TEST_F(InventionTest, AFullInventionTakesNoMoreParts) {
  for (int i = 0; i < 9; ++i) Current_Invento->Agrandar_Conjunto(0);
  EXPECT_EQ(Current_Invento->Size_Actual, 5);
  EXPECT_EQ(Lista_PiezasInvento.Count(), 5);
}

TEST_F(InventionTest, ABuildIsAcceptedOnlyWhenBuildable) {
  Current_Invento->Agrandar_Conjunto(0);
  Current_Invento->Agrandar_Conjunto(1);
  Current_Invento->BuildAble = 0;
  Current_Invento->Check_Key();
  EXPECT_EQ(Current_Nivel->PiezasUsadasenTotal, 0);
  EXPECT_EQ(Current_Invento->Size_Actual, 2);
  EXPECT_EQ(LastEffect(), "");

  Current_Invento->BuildAble = 1;
  Current_Invento->Check_Key();
  EXPECT_EQ(LastEffect(), "Simbolos.ogg");
  EXPECT_EQ(Current_Nivel->PiezasUsadasenTotal, 2);
  EXPECT_EQ(Current_Invento->Size_Actual, 0);
  EXPECT_TRUE(Lista_PiezasInvento.IsEmpty());
  EXPECT_EQ(Current_Nivel->TurnosUsados, 1);
}

// The sound shows that the build was accepted, yet without parts it uses up no turn.
TEST_F(InventionTest, AnEmptyBuildCountsNoTurn) {
  Current_Invento->Check_Key();
  EXPECT_EQ(LastEffect(), "Simbolos.ogg");
  EXPECT_EQ(Current_Nivel->TurnosUsados, 0);
  EXPECT_EQ(Current_Nivel->Turnos, 10);
}

// By tick, once the main queue is filled: the first polls a, the second polls and ends a, the
// third polls and ends b, and the fourth finds the main queue empty. The score event is polled
// beside the first three, hence 3.
TEST_F(InventionTest, MainQueueRunsOneEventAtATimeAndTheScoreQueueOnlyBesideIt) {
  auto& inv = *Current_Invento;
  const auto score = std::make_shared<CountingEvent>(100);
  inv.MyEventsScoreUp.AddLast(score);
  Tick(3);
  EXPECT_EQ(score->polls, 0);  // nothing runs while the main queue is empty

  const auto a = std::make_shared<CountingEvent>(2), b = std::make_shared<CountingEvent>(1);
  inv.MyEvents.AddLast(a);
  inv.MyEvents.AddLast(b);
  Tick();
  EXPECT_EQ(a->polls, 1);
  EXPECT_EQ(b->polls, 0);
  Tick();
  EXPECT_EQ(a->polls, 2);
  EXPECT_EQ(inv.MyEvents.First(), b);
  Tick(2);
  EXPECT_EQ(b->polls, 1);
  EXPECT_TRUE(inv.MyEvents.IsEmpty());
  EXPECT_EQ(score->polls, 3);
}

}  // namespace

namespace {

// A board whose needs and parts are set by hand.
class BuildTurnTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Create_Nivel(5, 2, 0);
    a = Lista_Personas.ValueAtIndex(0);
    b = Lista_Personas.ValueAtIndex(1);
    a->Felicidad = b->Felicidad = 0;
  }
  // Replaces all of a person's needs. The one at hidden_at is created as 7 and then given its real
  // kind, so it looks hidden but still matches by that kind; the default of -1 hides none.
  static void Needs(T_Persona& p, std::initializer_list<int> kinds, int hidden_at = -1) {
    for (const auto& n : p.Array_Necesidad.Snapshot()) n->DeleteMe();
    p.Array_Necesidad.Clear();
    int i = 0;
    for (const int k : kinds) {
      const auto n = T_Pieza::CreateMePieza(p.X + 40.0f * static_cast<float>(i + 1) + 20.0f, p.y, i == hidden_at ? 7 : k,
                                            kUbicacion_Necesidad);
      n->CaracteristicaId = k;
      n->SlotNumber = i++;
      p.Array_Necesidad.AddLast(n);
    }
  }
  // A full invention ignores further parts, so a list longer than its capacity would be cut short
  // silently.
  static void Parts(std::initializer_list<int> kinds) {
    for (const int k : kinds) Current_Invento->Agrandar_Conjunto(k);
  }
  std::shared_ptr<T_Persona> a, b;
};

// The two parts of kind 1 take one need each from a, and the 3 serves both people. That makes
// three matches for a and one for b, four in all, with b's 4 left open.
TEST_F(BuildTurnTest, EachPartMeetsTheFirstOpenNeedOfItsKindOfEveryPerson) {
  Needs(*a, {1, 1, 3});
  Needs(*b, {3, 4}, 0);  // a hidden need matches by its own kind
  Parts({1, 3, 1});
  Current_Invento->Check_Key();
  EXPECT_EQ(a->Felicidad, 3);
  EXPECT_EQ(a->cantsatisfaccion, 3);
  EXPECT_TRUE(a->Array_Necesidad.IsEmpty());
  EXPECT_EQ(b->Felicidad, 1);
  ASSERT_EQ(b->Array_Necesidad.Count(), 1);
  EXPECT_EQ(b->Array_Necesidad.First()->CaracteristicaId, 4);
  EXPECT_EQ(Current_Nivel->MatchesEntotal, 4);
  TickFor(9000);  // the number follows at the end of the turn
  EXPECT_EQ(a->Textbox_PuntosFelicidad->MyTexto, "3");
}

// Here a keeps its need and adds nothing to the excess count. The first 2 brings b to its maximum
// and the second goes one above it, so b has two matches of which one is excess.
TEST_F(BuildTurnTest, APersonAtItsMaximumIsSkippedAndMatchesAboveItAreCounted) {
  a->Felicidad = a->FelicidadMax;
  b->Felicidad = b->FelicidadMax - 1;
  Needs(*a, {2});
  Needs(*b, {2, 2, 0});
  Parts({2, 2});
  Current_Invento->Check_Key();
  EXPECT_EQ(a->Felicidad, a->FelicidadMax);
  EXPECT_EQ(a->Array_Necesidad.Count(), 1);
  EXPECT_EQ(b->cantsatisfaccion, 2);
  EXPECT_EQ(Current_Nivel->MatchesqueSuperaronelMaximo, 1);
}

TEST_F(BuildTurnTest, NewNeedsComeOnlyWhenNoneOrASingleHiddenOneIsLeft) {
  Needs(*a, {0, 4}, 1);
  Needs(*b, {0, 4});
  Parts({0});
  Current_Invento->Check_Key();
  // Counts the events still waiting in the person's queue, so it has to be used before ticking
  // runs them.
  const auto newNeeds = [](T_Persona& p) {
    int n = 0;
    p.MyEvents.ForEach([&](const std::shared_ptr<T_Persona_Evento>& e) {
      if (std::dynamic_pointer_cast<T_Persona_Evento_NuevasNecesidades>(e)) ++n;
    });
    return n;
  };
  EXPECT_EQ(newNeeds(*a), 1);
  EXPECT_EQ(newNeeds(*b), 0);
  TickFor(2 * 3050 + 610);  // both were served
  EXPECT_GT(a->Array_Necesidad.Count(), 1);
}

TEST_F(BuildTurnTest, PricesChangeAfterTheTurnNotDuringIt) {
  Needs(*a, {0, 0, 1});
  Needs(*b, {0});
  b->Felicidad = b->FelicidadMax;  // keeps its need, and gets no new ones
  Parts({0});
  // The needs were set by hand, so the prices must be worked out again. Kind 0 is wanted twice by
  // a and once by b, giving 3; the build meets one of a's, leaving 2.
  Current_Mercado->Calculate_Demanda();
  ASSERT_EQ(Current_Mercado->Arr_Precios[0], 3);
  Current_Invento->Check_Key();
  TickFor(3050 + 1100);  // one person served
  EXPECT_EQ(Current_Mercado->Arr_Precios[0], 3);
  TickFor(10);
  EXPECT_EQ(Current_Mercado->Arr_Precios[0], 2);
}

}  // namespace
