/*
 * Drives a list grid's arrows, knobs and wheel with scripted input and checks that the rows or
 * columns in view, the range label and the knob end up where they should. Pointer, button and
 * wheel changes are scripted first and take effect in the Step that follows. The arrows move both
 * the list and the knob, the wheel moves the list alone, and dragging the knob takes the list
 * along. The fixture's grid serves the row tests; the column tests delete it and build grids with
 * exact widths.
 */
#include "framework/ui/list_scroll_controls.hpp"

#include "framework/text/text_box.hpp"
#include "list_grid_fixture.hpp"

namespace {

class ScrollControlsTest : public GridTest {
 protected:
  // Three rows of real text, tall enough for a usable track, in a view of two rows.
  void SetUp() override {
    GridTest::SetUp();
    grid = T_Lista_ScrollBar::createListScroller(200, 150);
    grid->CambiarMargenes(5, 20);
    for (const char* name : {"Ana", "Bea", "Cloe"}) grid->Instert_Text(name, 1);
    rowHeight = grid->Lista_Filas[0]->Array_MyVisible_Slots[0]->MyHeight;
    // The height is the one measured from the text, so the view holds rows 1 and 2 and leaves out
    // the third whatever the font gives.
    grid->Start_Grid(200, 2 * rowHeight + 1, 0);
    DrainEvents();
  }
  // Empties the event queue, whose end PollEvent reports as 0, so that events left from the setup
  // cannot turn up among those a test scripts.
  static void DrainEvents() {
    while (plat::PollEvent() != 0) {
    }
  }
  // Hovers the track and gives the step one wheel event per click value.
  void WheelOver(const T_Objeto& track, std::initializer_list<int> clicks) {
    MoveTo(track.X, track.y);
    for (const int c : clicks) plat::script::Wheel(c);
    Step();
  }

  std::shared_ptr<T_Lista_ScrollBar> grid;
  float rowHeight = 0;
};

TEST_F(ScrollControlsTest, ArrowsStepTheRowsAndTheKnob) {
  ASSERT_GT(grid->Vert_Rango->ScrollerLength, 20);
  EXPECT_EQ(ShownRows(*grid), (std::vector<int>{1, 2}));
  EXPECT_EQ(VLabel(*grid), "1-2/3");
  const auto& knob = *grid->Slider_Ver;
  // Two rows reach the track's length: a stop at each end.
  EXPECT_EQ(knob.totalDisplays, 2);
  EXPECT_FLOAT_EQ(knob.y, knob.Y_Start);

  ClickOn(*grid->botonDown);
  EXPECT_EQ(LastEffect(), "Boton.ogg");
  EXPECT_EQ(ShownRows(*grid), (std::vector<int>{2, 3}));
  EXPECT_EQ(VLabel(*grid), "2-3/3");
  EXPECT_EQ(knob.ActualTriger, 1);
  EXPECT_FLOAT_EQ(knob.y, static_cast<float>(knob.Triggers[1]));

  // At the last row the rows stay, and the knob at its last stop.
  ClickOn(*grid->botonDown);
  EXPECT_EQ(ShownRows(*grid), (std::vector<int>{2, 3}));
  EXPECT_EQ(knob.ActualTriger, 1);

  ClickOn(*grid->butUP);
  EXPECT_EQ(ShownRows(*grid), (std::vector<int>{1, 2}));
  EXPECT_EQ(VLabel(*grid), "1-2/3");
  EXPECT_EQ(knob.ActualTriger, 0);
  EXPECT_FLOAT_EQ(knob.y, static_cast<float>(knob.Triggers[0]));
  ClickOn(*grid->butUP);
  EXPECT_EQ(knob.ActualTriger, 0);
}

TEST_F(ScrollControlsTest, WheelOverTheTrackScrollsTheRows) {
  const auto& track = *grid->Vert_Rango;
  // A negative turn scrolls down and a positive one up, by as many rows as its value until an end
  // is reached: -4 from 1-2 stops at 2-3. The entries run on one grid, so each label depends on
  // the turns before it.
  const struct {
    int click;
    const char* label;
  } turns[] = {{-1, "2-3/3"}, {-1, "2-3/3"}, {0, "2-3/3"}, {1, "1-2/3"}, {3, "1-2/3"}, {-4, "2-3/3"}};
  for (const auto& t : turns) {
    WheelOver(track, {t.click});
    EXPECT_EQ(VLabel(*grid), t.label) << t.click;
  }
  EXPECT_EQ(grid->Slider_Ver->ActualTriger, 0) << "the wheel leaves the knob";

  // Away from the track the wheel does nothing.
  WheelOver(*grid->botonDown, {1});
  EXPECT_EQ(VLabel(*grid), "2-3/3");
}

TEST_F(ScrollControlsTest, TheWheelTakesOnlyItsOwnEvents) {
  // A key, a wheel turn, a close request and another turn arrive in one step.
  MoveTo(grid->Vert_Rango->X, grid->Vert_Rango->y);
  plat::script::SetKey('A', true);
  plat::script::Wheel(-1);
  plat::script::RequestClose();
  plat::script::Wheel(1);
  plat::script::Wheel(-1);
  Step();
  EXPECT_EQ(VLabel(*grid), "2-3/3");  // down, up, down
  // The three wheel events are gone from the queue, while the key and the close request remain in
  // their order. EventData describes the event just polled, so it is read before the next poll.
  ASSERT_EQ(plat::PollEvent(), plat::EVENT_KEYDOWN);
  EXPECT_EQ(plat::EventData(), 'A');
  EXPECT_EQ(plat::PollEvent(), plat::EVENT_APPTERMINATE);
  EXPECT_EQ(plat::PollEvent(), 0);
}

TEST_F(ScrollControlsTest, DraggingTheKnobStepsTheRows) {
  auto& knob = *grid->Slider_Ver;
  MoveTo(knob.X, knob.y);
  plat::script::SetButton(1, true);
  // The button goes down while the pointer is on the knob; once grabbed, the knob follows even
  // when the pointer leaves it.
  Step(2);
  MoveTo(knob.X + 30, knob.Y_End + 40);  // far below the track, off the knob
  Step();
  EXPECT_FLOAT_EQ(knob.y, knob.Y_End);
  EXPECT_EQ(knob.ActualTriger, 1);
  EXPECT_EQ(ShownRows(*grid), (std::vector<int>{2, 3}));
  EXPECT_EQ(VLabel(*grid), "2-3/3");
  MoveTo(knob.X, knob.Y_Start - 40);
  Step();
  EXPECT_FLOAT_EQ(knob.y, knob.Y_Start);
  EXPECT_EQ(knob.ActualTriger, 0);
  EXPECT_EQ(VLabel(*grid), "1-2/3");
  plat::script::SetButton(1, false);
  Step();
  EXPECT_EQ(LastEffect(), "") << "the knob is silent";
}

TEST_F(ScrollControlsTest, ColumnArrowsAndKnob) {
  grid->DeleteMe();
  auto h = TextGrid(100, 100, 2, 4);
  Size(*h, {60, 60, 60, 60}, 30);
  h->Start_Grid(100, 120, 1);
  auto& knob = *h->Slider_Hor;
  const float L = h->Horiz_Rango->ScrollerLength;
  // Two columns of 60 exceed the view of 100, so four positions show one column each, yet the
  // count is 5. The stops lie L/3 apart: 0 to 3 fill the track and the fifth falls beyond its
  // right end.
  EXPECT_EQ(knob.totalDisplays, 5);
  EXPECT_FLOAT_EQ(knob.X, knob.X_Start);
  EXPECT_NEAR(knob.Triggers[3] - knob.Triggers[0], L, 1e-3) << "stops 0 to 3 span the track";
  EXPECT_EQ(HLabel(*h), "1-1 /4");

  ClickOn(*h->botRight);
  EXPECT_EQ(HLabel(*h), "2-2 /4");
  EXPECT_EQ(knob.ActualTriger, 1);
  EXPECT_FLOAT_EQ(knob.X, knob.Triggers[1]);
  for (int i = 0; i < 4; ++i) ClickOn(*h->botRight);
  EXPECT_EQ(HLabel(*h), "4-4 /4");
  EXPECT_EQ(knob.ActualTriger, 3) << "the last stop the arrows reach";
  ClickOn(*h->botLeft);
  EXPECT_EQ(HLabel(*h), "3-3 /4");
  EXPECT_EQ(knob.ActualTriger, 2);

  // Back to the left end by dragging: one column per step.
  MoveTo(knob.X, knob.y);
  plat::script::SetButton(1, true);
  Step(2);
  MoveTo(knob.X_Start - 50, knob.y + 30);
  Step();
  EXPECT_EQ(knob.ActualTriger, 1) << "one stop per step";
  EXPECT_EQ(HLabel(*h), "2-2 /4");
  // The first of these steps reaches stop 0; the other two show that the knob stays there while
  // the pointer still pulls left.
  Step(3);
  plat::script::SetButton(1, false);
  Step();
  EXPECT_EQ(knob.ActualTriger, 0);
  EXPECT_EQ(HLabel(*h), "1-1 /4");

  // The wheel over the column track.
  WheelOver(*h->Horiz_Rango, {-1, -1});
  EXPECT_EQ(HLabel(*h), "3-3 /4");
}

TEST_F(ScrollControlsTest, AKnobWithOneOrTwoDisplaysNeverSteps) {
  grid->DeleteMe();
  // Three columns of 50 give one display and a lone column of 150 gives two. On a track of 300 the
  // section between stops is then -300 or infinite, so the drag has no next stop to reach.
  for (const auto& widths : {std::vector<float>{50, 50, 50}, std::vector<float>{150}}) {
    auto g = TextGrid(100, 100, 2, static_cast<int>(widths.size()));
    Size(*g, widths, 30);
    g->Start_Grid(100, 120, 1);
    auto& knob = *g->Slider_Hor;
    EXPECT_LE(knob.totalDisplays, 2);
    MoveTo(knob.X, knob.y);
    plat::script::SetButton(1, true);
    Step(2);
    MoveTo(knob.X_End + 50, knob.y);
    Step(3);
    plat::script::SetButton(1, false);
    Step();
    EXPECT_EQ(knob.ActualTriger, 0);
    EXPECT_EQ(g->Columna_diplayed_Start, 0) << "the drag never steps";
    ClickOn(*g->botRight);
    EXPECT_FLOAT_EQ(knob.X, knob.Triggers[0]) << "the arrow's knob step stays at the left end";
    // With three columns of 50 the arrow does move the columns on, to the second and third,
    // although the knob stays; so the start column is checked for the lone column alone.
    if (widths.size() == 1) {
      EXPECT_EQ(g->Columna_diplayed_Start, 0) << "a lone column has no next one";
    }
    g->DeleteMe();
  }
}

}  // namespace
