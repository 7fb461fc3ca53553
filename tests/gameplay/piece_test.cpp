/*
 * Checks pieces in their three roles: market items, parts of the invention and needs of a person.
 * A click on a market item takes one from the stock in T_profile::Me and adds a part to
 * Current_Invento; a click on that part reverses it, while needs ignore clicks. Other tests follow
 * the motions queued through Events(), whose durations shrink with the speed-up, and the timers
 * that delete a piece when its motion ends. SetUp builds a new level, and the stock counts start
 * from 5 of a kind.
 */
#include "gameplay/piece.hpp"

#include "board_fixture.hpp"
#include "framework/core/animation_manager.hpp"
#include "framework/text/text_box.hpp"

namespace {

class PieceTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Create_Nivel(3, 3, 0);
  }
  static std::shared_ptr<T_Pieza> Item(int kind) { return Current_Mercado->MisPiezas.ValueAtIndex(kind); }
  static int Stock(int kind) { return T_profile::Me->Arr_Inventario[static_cast<std::size_t>(kind)]; }
  // Forgets the last effect, so LastEffect() stays empty until a new sound plays.
  static void Quiet() { Current_SoundPlayer->Channel.reset(); }
  static std::shared_ptr<T_Pieza> Part(int i) { return Lista_PiezasInvento.ValueAtIndex(i); }
  // True only while the piece is in both lists.
  static bool OnBoard(const T_Pieza& p) { return Lista_Piezas.Contains(&p) && Lista_Objetos.Contains(&p); }
};

TEST_F(PieceTest, MarketItemPutsAPieceOfItsKindIntoTheInvention) {
  ClickOn(*Item(1));  // through the mouse: press, hold, release
  ASSERT_EQ(Current_Invento->Size_Actual, 1);
  const auto part = Part(0);
  EXPECT_EQ(part->CaracteristicaId, 1);
  EXPECT_EQ(part->Ubicacion, kUbicacion_Invento);
  EXPECT_EQ(part->X, 40.0f);
  EXPECT_EQ(part->y, 500.0f);
  EXPECT_EQ(Stock(1), 4);
  EXPECT_EQ(Current_Mercado->Arr_TextoInventario[1]->MyTexto, "4");
  EXPECT_EQ(LastEffect(), "Operacion.ogg");
}

TEST_F(PieceTest, MarketItemDoesNothingSilentlyWhenTheInventionIsFullOrTheStockEmpty) {
  for (int i = 0; i < 3; ++i) Item(0)->Check_Click(Current_Invento);
  ASSERT_EQ(Current_Invento->Size_Actual, Current_Invento->Size_Max);
  Quiet();
  Item(1)->Check_Click(Current_Invento);
  EXPECT_EQ(Stock(1), 5);
  EXPECT_EQ(LastEffect(), "");

  // Giving one part back makes room again, so the empty stock alone can refuse the next click.
  Part(0)->Check_Click(Current_Invento);
  T_profile::Me->Arr_Inventario[2] = 0;
  Quiet();
  Item(2)->Check_Click(Current_Invento);
  EXPECT_EQ(Current_Invento->Size_Actual, 2);
  EXPECT_EQ(Stock(2), 0);
  EXPECT_EQ(LastEffect(), "");
}

TEST_F(PieceTest, InventionPartGoesBackToTheStock) {
  Item(2)->Check_Click(Current_Invento);
  const auto part = Part(0);
  ClickOn(*part);
  EXPECT_EQ(Current_Invento->Size_Actual, 0);
  EXPECT_EQ(Stock(2), 5);
  EXPECT_EQ(Current_Mercado->Arr_TextoInventario[2]->MyTexto, "5");
  EXPECT_FALSE(OnBoard(*part));
  EXPECT_EQ(LastEffect(), "Deshacer.ogg");
}

TEST_F(PieceTest, NeedsAndSwitchedOffItemsIgnoreClicks) {
  const auto need = Lista_Personas.First()->Array_Necesidad.First();
  Quiet();
  need->Check_Click(Current_Invento);
  Current_Mercado->SwitchButtonsUnusable();
  Item(0)->Check_Click(Current_Invento);
  EXPECT_EQ(Current_Invento->Size_Actual, 0);
  EXPECT_EQ(Stock(0), 5);
  EXPECT_TRUE(OnBoard(*need));
  EXPECT_EQ(LastEffect(), "");
}

TEST_F(PieceTest, ThrownAwayPartsCannotBeGivenBackNorOverfillTheInvention) {
  Item(0)->Check_Click(Current_Invento);
  Item(1)->Check_Click(Current_Invento);
  // Keeps hold of the parts after Check_Key() has emptied the invention, so they can still be
  // clicked while they fall.
  const auto spent = Lista_PiezasInvento.Snapshot();
  Current_Invento->Check_Key();
  ASSERT_EQ(Current_Invento->Size_Actual, 0);
  Tick(20);  // the parts are falling
  for (const auto& p : spent) {
    p->Check_Click(Current_Invento);
    // Called directly as well, since removing a part that is no longer in the invention must not
    // lower its size.
    Current_Invento->Reducir_conjunto(p);
  }
  EXPECT_EQ(Stock(0), 4);
  EXPECT_EQ(Stock(1), 4);
  EXPECT_EQ(Current_Invento->Size_Actual, 0);

  for (int i = 0; i < 5; ++i) Item(2)->Check_Click(Current_Invento);
  // Of five clicks three fit, so the stock goes from 5 to 2 and the other two cost nothing.
  EXPECT_EQ(Current_Invento->Size_Actual, 3);
  EXPECT_EQ(Lista_PiezasInvento.Count(), 3);
  EXPECT_EQ(Stock(2), 2);
  // The slots and the list must agree in order; a thrown-away part still holding a slot would show
  // here.
  for (int s = 0; s < 3; ++s) EXPECT_EQ(Current_Invento->Array_SlotPiezas[static_cast<std::size_t>(s)], Part(s));
}

TEST_F(PieceTest, MotionsLastTheirSharedDurationsDividedByTheSpeedUp) {
  const struct {
    bool speedup;
    int jump, slide, fall, delay;
  } cases[] = {{false, 1750, 650, 1800, 900}, {true, 583, 216, 600, 300}};
  for (const auto& c : cases) {
    Level(3, 3, 0, c.speedup);
    const auto p = T_Pieza::CreateMePieza(100, 100, 0, kUbicacion_Necesidad);
    p->Events(1, 200, 100, 0);
    p->Events(2, 250, 100, 0);
    p->Events(4, 250, 100, 0);
    p->Events(3, 0, 0, 0);
    p->Events(6, 0, 0, 0);
    p->Events(9, 0, 0, 0);  // no such motion
    const auto& a = *p->animaciones;
    // Six requests but five motions: number 9 adds nothing to the queue.
    ASSERT_EQ(a.AnimationList.Count(), 5);
    EXPECT_EQ(a.AnimationAtIndex(0)->durationtime, c.jump);
    EXPECT_EQ(a.AnimationAtIndex(1)->durationtime, c.slide);
    EXPECT_EQ(a.AnimationAtIndex(2)->durationtime, c.slide);
    EXPECT_EQ(a.AnimationAtIndex(3)->durationtime, c.fall);
    EXPECT_EQ(a.AnimationAtIndex(4)->durationtime, 400);  // growth is never hurried
    const auto q = T_Pieza::CreateMePieza(100, 100, 0, kUbicacion_Necesidad);
    q->Events(5, 300, 110, 900);
    EXPECT_EQ(q->animaciones->AnimationAtIndex(0)->durationtime, c.slide);
    EXPECT_EQ(q->animaciones->AnimationAtIndex(0)->DelayTime, c.delay);
    // The deletion timer covers the wait and the slide: 900 + 650 = 1550, or 300 + 216 = 516 with
    // speed-up.
    EXPECT_EQ(q->EventDeleteMyselfTimer->Frequency, c.slide + c.delay);
  }
}

TEST_F(PieceTest, AJumpQueuedBehindOthersStartsWhereTheQueueEnds) {
  const auto p = T_Pieza::CreateMePieza(100.7f, 100, 0, kUbicacion_Necesidad);
  p->Events(4, 200.9f, 300, 0);
  p->Events(1, 400, 300, 0);
  const auto jump = std::static_pointer_cast<T_Animation_AtoBezier>(p->animaciones->AnimationAtIndex(1));
  // The jump starts from the queued slide's target of 200.9, not from the piece's present place at
  // 100.7.
  EXPECT_EQ(jump->xOrigen, 200.0f);  // truncated
  EXPECT_EQ(jump->yOrigen, 300.0f);
  EXPECT_EQ(jump->p1y, 225.0f);
  EXPECT_EQ(jump->p2y, 220.0f);
  EXPECT_FLOAT_EQ(jump->Arr_trailposScale[1], 2.2f);
}

// RecordLight is a plain function and cannot capture, so it reaches the test's vector through this
// pointer. It must be set before a light fires and cleared before the vector goes.
std::vector<std::pair<float, float>>* lights = nullptr;
void RecordLight(float x, float y, int) { lights->push_back({x, y}); }

TEST_F(PieceTest, MatchLightsOfOnePieceFireOneAfterTheOther) {
  std::vector<std::pair<float, float>> seen;
  lights = &seen;
  Fx_Matchlight_Maker = RecordLight;
  const auto p = T_Pieza::CreateMePieza(100, 100, 0, kUbicacion_Necesidad);
  p->EventMatchlight_TimeSet(100, 60);
  p->EventMatchlight_TimeSet(300, 60);
  // Each request fires two lights. At 150 ms only the first is due, at 250 still only that one,
  // and at 350 the second has followed; neither replaces the other.
  TickFor(150);
  EXPECT_EQ(seen.size(), 2u);
  TickFor(100);
  EXPECT_EQ(seen.size(), 2u);
  TickFor(100);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[1], std::make_pair(100.0f, 60.0f));
  TickFor(1000);
  EXPECT_EQ(seen.size(), 4u);
  lights = nullptr;
}

TEST_F(PieceTest, AFlightToTheFaceDeletesTheNeedWhenItArrives) {
  const auto need = Lista_Personas.First()->Array_Necesidad.First();
  need->Events(5, 300, 110, 1000);
  // The wait of 1000 and the slide of 650 end at 1650: the need is still there at 1640 and gone by
  // 1660.
  TickFor(1640);
  EXPECT_TRUE(OnBoard(*need));
  TickFor(20);
  EXPECT_FALSE(OnBoard(*need));
}

TEST_F(PieceTest, APartDeletedByItsTimerTakesNoClickInTheStepItGoes) {
  Item(0)->Check_Click(Current_Invento);
  const auto part = Part(0);
  // Pressed and held on the part, then its own timer deletes it in the step the button comes up.
  MoveTo(part->X, part->y);
  plat::script::SetButton(1, true);
  Tick(3);
  // Due in the very next step, the one that also sees the button released.
  part->EventDeleteMyselfTimer->SetFreq(1);
  part->EventDeleteMyselfTimer->Activate();
  plat::script::SetButton(1, false);
  Quiet();
  Tick();
  EXPECT_FALSE(OnBoard(*part));
  // The stock stays at 4: the deleted part is not given back as a click would do.
  EXPECT_EQ(Stock(0), 4);
  EXPECT_EQ(LastEffect(), "");
}

TEST_F(PieceTest, BuildButtonSoundsOnPressAndBuildsOnRelease) {
  const auto& button = *Current_Invento->BuildButton;
  EXPECT_EQ(button.X, 90.0f);
  EXPECT_EQ(button.y, 545.0f);
  MoveTo(button.X, button.y);
  plat::script::SetButton(1, true);
  Step(3);
  EXPECT_EQ(LastEffect(), "Operacion.ogg");
  // Set while the button is held, so the build can only come from the release that follows.
  Current_Invento->BuildAble = 1;
  plat::script::SetButton(1, false);
  Step();
  EXPECT_EQ(LastEffect(), "Simbolos.ogg");
}

}  // namespace

namespace {

TEST_F(PieceTest, AThrownAwayPartFallsOffTheScreenAndIsGone) {
  Item(1)->Check_Click(Current_Invento);
  const auto part = Part(0);
  // Nobody to serve: the part falls at once instead of jumping to a person first.
  Lista_Personas.ForEach([](const std::shared_ptr<T_Persona>& p) { p->Felicidad = p->FelicidadMax; });
  Current_Invento->Check_Key();
  // The fall lasts 1800 ms: the part is on its way down at 300 and gone by 1900.
  TickFor(300);
  EXPECT_TRUE(OnBoard(*part));
  EXPECT_GT(part->y, 500.0f);
  TickFor(1600);
  EXPECT_FALSE(OnBoard(*part));
  part->DeleteMe();  // a second time changes nothing
  EXPECT_FALSE(OnBoard(*part));
}

}  // namespace
