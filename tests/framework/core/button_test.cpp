/*
 * Drives buttons and a draggable object with scripted mouse steps and checks which hooks run, in
 * which order. A press takes two steps: in the first the button asks the pointer and is refused,
 * in the next it is granted, runs its click and sets AddNoMore, which keeps the pointer taken
 * until the release. Most tests compare the shared log that the probe buttons write; others read
 * the button's and the pointer's fields directly.
 */
#include <gtest/gtest.h>

#include "framework/core/pointer_fixture.hpp"
#include "framework/media/sound_player.hpp"
#include "framework/persist/profile.hpp"
#include "platform/audio.hpp"

namespace {

using ButtonTest = PointerFixture;

// The arguments of one Step: where the mouse is and whether its button is down.
struct MouseAt {
  int x, y;
  bool held;
};

struct CycleCase {
  const char* name;
  std::vector<MouseAt> steps;
  std::vector<std::string> expected;
};

// A 101 x 41 button at (400, 300); (100, 100) is empty background.
TEST_F(ButtonTest, PressClickAndReleaseCycle) {
  const MouseAt on{400, 300, true}, on_up{400, 300, false}, off{100, 100, true}, off_up{100, 100, false};
  // A release counts where it happens: off the button it ends the press without an action. A mouse
  // already held when it arrives counts as a press, but one let go after a single step was never
  // granted and logs nothing.
  const std::vector<CycleCase> cases = {
      {"click", {on, on, on, on_up}, {"b:clicked", "b:released"}},
      {"a one-step press never clicks", {on, on_up}, {}},
      {"release away runs no action", {on, on, off, off_up, on_up}, {"b:clicked"}},
      {"off and back on, then release", {on, on, off, on, on_up}, {"b:clicked", "b:released"}},
      {"press outside, release inside", {off, off, on_up, on_up}, {}},
      {"held mouse dragged onto the button", {off, off, on, on, on_up}, {"b:clicked", "b:released"}},
  };
  for (const auto& c : cases) {
    // Called by hand so that each case gets a new screen and pointer; it leaves the log alone,
    // which is why the loop clears it at the end.
    SetUp();
    auto b = Button("b", 400, 300);
    Step(100, 100, false);
    for (const auto& s : c.steps) Step(s.x, s.y, s.held);
    EXPECT_EQ(log, c.expected) << c.name;
    EXPECT_EQ(b->clicked, 0) << c.name;
    EXPECT_EQ(pointer->AddNoMore, 0) << c.name << ": the pointer is free again";
    log.clear();
  }
}

// A touchpad tap: pressed and released between two polls, so no step sees the button held.
TEST_F(ButtonTest, AQuickTapBetweenTwoStepsIsOneWholeClick) {
  auto b = Button("b", 400, 300);
  Step(100, 100, false);
  plat::script::MoveMouse(400, 300);
  plat::script::SetButton(1, true);
  plat::script::SetButton(1, false);
  // The mouse button is already up in these steps, so the click can only come from the remembered
  // tap. The release action follows one step later, as after a held press.
  for (int i = 0; i < 3; ++i) Step(400, 300, false);
  EXPECT_EQ(log, (std::vector<std::string>{"b:clicked"})) << "asked, then granted";
  Step(400, 300, false);
  EXPECT_EQ(log, (std::vector<std::string>{"b:clicked", "b:released"}));
  for (int i = 0; i < 4; ++i) Step(400, 300, false);
  EXPECT_EQ(log.size(), 2u) << "one click";
  EXPECT_EQ(b->clicked, 0);
  EXPECT_EQ(pointer->AddNoMore, 0);
}

TEST_F(ButtonTest, ClickComesOneStepAfterThePressAndPressedRunsWhileHeld) {
  auto b = Button("b", 400, 300);
  Step(400, 300, true);
  EXPECT_EQ(b->clicked, 0) << "the first ask is refused";
  EXPECT_EQ(pointer->MyClickedObject, b);
  Step(400, 300, true);
  EXPECT_EQ(b->clicked, 1);
  EXPECT_EQ(b->State_Pressed, 1);
  EXPECT_EQ(pointer->AddNoMore, 1);
  Step(500, 500, true);  // dragged away, still held
  Step(400, 300, true);
  // WhenPressed starts in the step after the grant and goes on while the mouse is off the button:
  // one run at (500, 500) and one back at (400, 300) make two.
  EXPECT_EQ(b->presses, 2);
  Step(400, 300, false);
  EXPECT_EQ(pointer->MyClickedObject, nullptr);
}

TEST_F(ButtonTest, OverlappingButtonsGiveThePressToTheTopmost) {
  auto below = Button("below", 400, 300);
  auto above = Button("above", 410, 300);
  // x = 405 lies inside both boxes, 351 to 449 and 361 to 459, so either button could take the
  // press; the one made later gets it.
  for (int i = 0; i < 4; ++i) Step(405, 300, true);
  Step(405, 300, false);
  EXPECT_EQ(log, (std::vector<std::string>{"above:clicked", "above:released"}));
  EXPECT_EQ(below->presses, 0);
}

TEST_F(ButtonTest, RestrictedUseLetsOnlyPermittedObjectsBePressed) {
  struct Case {
    const char* name;
    bool permit_below, permit_above, above_asks;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"empty permitted list", false, false, false, {}},
      {"the permitted one", true, false, false, {"below:clicked", "below:released"}},
      {"a non-permitted topmost asker blocks the one beneath", true, false, true, {}},
      {"both permitted: the topmost", true, true, true, {"above:clicked", "above:released"}},
  };
  for (const auto& c : cases) {
    SetUp();
    auto below = Button("below", 400, 300);
    auto above = Button("above", 400, 300);
    // An unusable button does not ask, so in the first two cases the one beneath is the only
    // asker. In the third the upper one asks, is not permitted, and still keeps the press from the
    // permitted button below.
    above->Usable = c.above_asks ? 1 : 0;
    pointer->RestricedUse = 1;
    if (c.permit_below) pointer->List_PermitedObject.AddLast(below);
    if (c.permit_above) pointer->List_PermitedObject.AddLast(above);
    for (int i = 0; i < 4; ++i) Step(400, 300, true);
    Step(400, 300, false);
    EXPECT_EQ(log, c.expected) << c.name;
    log.clear();
  }
}

// Locking a button while it is pressed (a hook, the tutorial, the end of a level) must not leave
// every other button dead.
TEST_F(ButtonTest, ButtonMadeUnusableWhilePressedFreesThePointer) {
  auto locked = Button("locked", 200, 300);
  auto other = Button("other", 600, 300);
  Step(200, 300, true);
  Step(200, 300, true);
  ASSERT_EQ(locked->clicked, 1);
  // The lock comes after the grant, while the button holds the pointer. Its release action must
  // not run, so the log below goes from locked:clicked straight to the other button.
  locked->Usable = 0;
  Step(200, 300, true);
  Step(200, 300, false);
  EXPECT_EQ(pointer->AddNoMore, 0);

  for (int i = 0; i < 3; ++i) Step(600, 300, true);
  Step(600, 300, false);
  EXPECT_EQ(log, (std::vector<std::string>{"locked:clicked", "other:clicked", "other:released"}));

  // Unlocked later, the stale press runs no release action and starts no press of its own.
  locked->Usable = 1;
  Step(200, 300, false);
  Step(200, 300, false);
  EXPECT_EQ(locked->clicked, 0);
  EXPECT_EQ(locked->State_Pressed, 0);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(ButtonTest, ButtonRemovedWhilePressedFreesThePointer) {
  auto gone = Button("gone", 200, 300);
  auto other = Button("other", 600, 300);
  Step(200, 300, true);
  Step(200, 300, true);
  gone->DeleteMe();
  // The test drops its own reference too, so it does not keep the removed button alive while the
  // pointer is being freed.
  gone.reset();
  Step(200, 300, true);
  // The mouse has been held since the first button; the other one still gets its click, as the
  // pointer was freed without a release.
  for (int i = 0; i < 3; ++i) Step(600, 300, true);
  Step(600, 300, false);
  EXPECT_EQ(log, (std::vector<std::string>{"gone:clicked", "other:clicked", "other:released"}));
}

TEST_F(ButtonTest, AnotherButtonHoldingThePressIsNotDisturbed) {
  // The pointer lets go only of a holder that left the cycle; a pressed, usable holder keeps it.
  auto b = Button("b", 400, 300);
  Step(400, 300, true);
  Step(400, 300, true);
  // The click came in the second step, so these 20 steps off the button give exactly 20 runs of
  // WhenPressed.
  for (int i = 0; i < 20; ++i) Step(700, 500, true);
  EXPECT_EQ(pointer->AddNoMore, 1);
  EXPECT_EQ(b->presses, 20);
}

TEST_F(ButtonTest, UnusableOrInvisibleButtonsNeverAsk) {
  auto unusable = Button("unusable", 400, 300);
  unusable->Usable = 0;
  auto hidden = std::make_shared<ProbeButton>();
  hidden->log = &log;
  hidden->init(400, 300, 0, "caption", "", "");  // no picture: HasAppearance stays 0
  hidden->SetOnCreationProps(400, 300);
  // Two held steps would be enough for a click, so four leave no doubt. MyClickedObject staying
  // null shows that neither button even asked.
  for (int i = 0; i < 4; ++i) Step(400, 300, true);
  EXPECT_EQ(pointer->MyClickedObject, nullptr);
  EXPECT_TRUE(log.empty());
}

TEST_F(ButtonTest, HoverBoxes) {
  // The base box: half sizes in whole pixels, strict comparisons.
  auto b = Button("b", 400, 300, 101, 41);
  struct Case {
    int x, y, expected;
  };
  // 101 / 2 gives 50 and 41 / 2 gives 20, and the edge itself is outside: 449 is 49 away and hits,
  // 450 is 50 away and misses.
  for (const Case& c : std::vector<Case>{{351, 300, 1}, {449, 300, 1}, {350, 300, 0}, {450, 300, 0},
                                         {400, 281, 1}, {400, 280, 0}, {400, 319, 1}, {400, 320, 0}}) {
    plat::script::MoveMouse(c.x, c.y);
    EXPECT_EQ(b->CheckMouseHover(), c.expected) << c.x << "," << c.y;
  }
  // A picture that failed to load: a radius of 20 around the position.
  auto text_button = std::make_shared<ProbeButton>();
  text_button->init(100, 100, 0, "", "", "no-such-picture.png");
  ASSERT_EQ(text_button->HasAppearance, 1);
  // The distance is measured in a circle: (114, 114) gives 14² + 14² = 392, under 20² = 400, while
  // (115, 115) gives 450 and misses.
  for (const Case& c : std::vector<Case>{{119, 100, 1}, {120, 100, 0}, {114, 114, 1}, {115, 115, 0}}) {
    plat::script::MoveMouse(c.x, c.y);
    EXPECT_EQ(text_button->CheckMouseHover(), c.expected) << c.x << "," << c.y;
  }
}

TEST_F(ButtonTest, DraggedObjectKeepsTheGrabPoint) {
  auto d = T_Dragable_obj::CreatemeDragableObj(100, 100);
  d->SpriteChange(SolidImage(40, 40));  // middle handle (20, 20)
  Step(110, 100, true);
  Step(110, 100, true);  // grabbed 10 units right of the middle
  EXPECT_FLOAT_EQ(d->My_Imagen->handle_x, 30.0f);
  Step(160, 100, true);
  EXPECT_FLOAT_EQ(d->X, 160.0f);
  // The grab moves X to the mouse at 110 and the handle from 20 to 30, so the picture does not
  // jump. At X = 160 the middle is 160 - 30 + 20 = 150: it moved 50, just as the mouse did.
  const float middle = d->X - d->My_Imagen->handle_x + 20.0f;
  EXPECT_FLOAT_EQ(middle, 150.0f);
  Step(160, 100, false);
  EXPECT_FLOAT_EQ(d->My_Imagen->handle_x, 30.0f) << "the handle is never moved back";
  // The box follows the moved handle: the picture spans 130..170.
  plat::script::MoveMouse(131, 100);
  EXPECT_EQ(d->CheckMouseHover(), 1);
  plat::script::MoveMouse(171, 100);
  EXPECT_EQ(d->CheckMouseHover(), 0);
}

TEST_F(ButtonTest, AddCoordsWithContentMovesTheLabelWhenThereIsOne) {
  auto b = Button("b", 400, 300);
  b->AddCoordsWithContent(10, -5);  // no label: the button alone
  EXPECT_FLOAT_EQ(b->X, 410.0f);
  EXPECT_FLOAT_EQ(b->y, 295.0f);
}

TEST_F(ButtonTest, ClickSoundIsTheButtonEffect) {
  auto b = Button("b", 400, 300);
  b->ClickSound();  // without a sound player: silence, no failure
  T_profile::Me = std::make_shared<T_profile>();
  T_Sound_Player::Createme();
  b->ClickSound();
  EXPECT_EQ(plat::ChannelFile(Current_SoundPlayer->Channel), "Boton.ogg");
  EXPECT_TRUE(plat::ChannelPlaying(Current_SoundPlayer->Channel));
  // The fixture's TearDown resets only the mouse pointer, so the player and profile made here are
  // dropped by hand, the player before the audio it plays through.
  Current_SoundPlayer.reset();
  T_profile::Me.reset();
  plat::ShutdownAudio();
}

// A screen with a few buttons in their states, for the eye.
class TintedButton : public ProbeButton {
 public:
  // The order of the tests decides the tint when several states hold: unusable wins over pressed,
  // and pressed over the mouse being there.
  void BeforeDraw() override {
    if (!Usable) SetupColors(120, 120, 120);
    else if (State_Pressed) SetupColors(255, 170, 60);
    else if (CheckMouseHover()) SetupColors(140, 220, 255);
    else SetupColors(255, 255, 255);
  }
};

TEST_F(ButtonTest, ScreenshotOfButtonStates) {
  std::vector<std::shared_ptr<TintedButton>> buttons;
  for (int i = 0; i < 4; ++i) {
    auto b = std::make_shared<TintedButton>();
    b->log = &log;
    b->name = "b" + std::to_string(i);
    b->init(160.0f + 160.0f * i, 300, i, "", "", "");
    b->SpriteChange(SolidImage(120, 50, 0xFFE8D9B0u));
    b->SetOnCreationProps(b->X, b->y);
    buttons.push_back(b);
  }
  buttons[3]->Usable = 0;
  Step(320, 300, true);
  Step(320, 300, true);  // b1 pressed
  Step(480, 300, true);  // the mouse over b2 while b1 holds the press
  plat::SetClsColor(245, 238, 220);
  plat::Cls();
  state->DrawMe();
  EXPECT_EQ(buttons[1]->State_Pressed, 1);
  // Each button in its state's tint over the picture's colour: idle, pressed, under the mouse, unusable.
  const int tints[4][3] = {{255, 255, 255}, {255, 170, 60}, {140, 220, 255}, {120, 120, 120}};
  const int picture[3] = {0xE8, 0xD9, 0xB0};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const int x = static_cast<int>(buttons[static_cast<std::size_t>(i)]->X);
    const std::uint32_t p = plat::ReadPixels(x, 285, 1, 1)->At(0, 0);
    // The shift takes red, green and blue in turn from bits 16, 8 and 0. For the pressed button
    // green should be 217 * 170 / 255 = 144; the margin of 3 allows for rounding in the renderer.
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(static_cast<int>((p >> (16 - 8 * c)) & 0xFF), picture[c] * tints[i][c] / 255, 3) << "channel " << c;
  }
  testenv::Screenshot("buttons");
}

}  // namespace
