/*
 * Checks how objects enter, leave and are walked in the global draw list, and how T_Objeto draws
 * itself. The fixture makes a RecordingState the active state, and each placed Actor appends its
 * name to the shared vector `seen` when its update runs, so a test can compare update order
 * (`seen`) with list order (`Order()`). Scripted actions change the list in the middle of a pass,
 * where the walk is most delicate. The later tests need no Actor: they set a tween or a blend
 * mode, or open a screen and read pixels back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "framework/core/fixed_step.hpp"
#include "framework/core/objeto.hpp"
#include "platform/platform.hpp"
#include "support/headless.hpp"
#include "support/recording_state.hpp"

namespace {

// An object whose update runs a scripted action and counts its calls.
class Actor : public T_Objeto {
 public:
  std::string name;
  std::vector<std::string>* seen;
  std::function<void(Actor&)> action;
  Actor(std::string n, std::vector<std::string>* s) : name(std::move(n)), seen(s) {}
  void Update_Me() override {
    seen->push_back(name);
    if (action) {
      // The local owns the closure while it runs, so its captures stay valid whatever the action
      // does to this actor's member.
      auto a = std::move(action);  // once
      a(*this);
    }
  }
};

class DrawListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::StartStates();
    state = std::make_shared<RecordingState>("s");
    Current_StateManager->ChangeState(state);
  }
  // SetOnCreationProps is what enters the actor in the draw list; one that is only constructed
  // stays out of it. The result may be dropped, because the list keeps its own reference.
  std::shared_ptr<Actor> Place(const std::string& n) {
    auto a = std::make_shared<Actor>(n, &seen);
    a->SetOnCreationProps(0, 0);
    return a;
  }
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    // The cast is unchecked, so this may be called only while every list entry is an Actor.
    for (const auto& o : Lista_Objetos.Snapshot()) names.push_back(static_cast<Actor&>(*o).name);
    return names;
  }
  std::shared_ptr<RecordingState> state;
  std::vector<std::string> seen;
};

TEST_F(DrawListTest, NewObjectsGoJustBeforeTheLast) {
  auto first = Place("first");
  Place("second");
  Place("third");
  // The list grows as [first], [second, first], [second, third, first]: the first arrival stays
  // last because the others slip in before it.
  EXPECT_EQ(Order(), (std::vector<std::string>{"second", "third", "first"}));
  EXPECT_EQ(first->depth, 1);

  Lista_Objetos.Clear();
  auto pointer = std::make_shared<Actor>("pointer", &seen);
  Lista_Objetos.AddLast(pointer);
  auto a = Place("first");
  Place("second");
  Place("third");
  EXPECT_EQ(Order(), (std::vector<std::string>{"first", "second", "third", "pointer"}));
  // Both expected depths equal the list's count just after the object was added: 1 on an empty
  // list, 2 with the pointer already there.
  EXPECT_EQ(a->depth, 2);
  EXPECT_FLOAT_EQ(a->oldX, 0.0f) << "no slide from (5, 5)";
}

TEST_F(DrawListTest, ObjectDeletingItselfDuringTheUpdate) {
  auto pointer = std::make_shared<Actor>("pointer", &seen);
  Lista_Objetos.AddLast(pointer);
  Place("a")->action = [](Actor& self) { self.DeleteMe(); };
  Place("b");
  state->Update_Me();
  // `b` follows the removed entry directly, so a walk that loses its place on removal would skip
  // it.
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "pointer"}));
  EXPECT_EQ(Order(), (std::vector<std::string>{"b", "pointer"}));
}

TEST_F(DrawListTest, ObjectDeletingTheNextOne) {
  auto pointer = std::make_shared<Actor>("pointer", &seen);
  Lista_Objetos.AddLast(pointer);
  auto a = Place("a");
  auto b = Place("b");
  a->action = [b](Actor&) { b->DeleteMe(); };
  b.reset();  // only the list holds it now
  state->Update_Me();
  // `b` leaves the list before its turn, so it must not run, and the walk must still reach the
  // pointer.
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "pointer"}));
  EXPECT_EQ(Order(), (std::vector<std::string>{"a", "pointer"}));
}

TEST_F(DrawListTest, ObjectsAddedBeforeThePointerAreUpdatedInTheSamePass) {
  auto pointer = std::make_shared<Actor>("pointer", &seen);
  Lista_Objetos.AddLast(pointer);
  Place("a")->action = [this](Actor&) {
    Place("new1");
    Place("new2");
  };
  state->Update_Me();
  // The new actors land between `a` and the pointer, ahead of the walk, so this pass still meets
  // them.
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "new1", "new2", "pointer"}));
  state->Update_Me();
  // The action of `a` is used up, so the second pass adds no actors and logs four more names: 4 +
  // 4 = 8.
  EXPECT_EQ(seen.size(), 8u) << "nobody is updated twice in one pass";
}

TEST_F(DrawListTest, ScreenChangeFromInsideAnUpdateEndsThePass) {
  auto pointer = std::make_shared<Actor>("pointer", &seen);
  Lista_Objetos.AddLast(pointer);
  auto successor = std::make_shared<RecordingState>("next");
  // A weak_ptr watches the old screen without prolonging its life, which a second shared_ptr would
  // do.
  std::weak_ptr<RecordingState> old_state = state;
  Place("button")->action = [&, successor](Actor&) {
    // The way a screen leaves: clean up, build the successor, hand over.
    Lista_Objetos.Clear();
    Place("fresh");
    state->ChangeState(successor);
    state.reset();  // the manager held the last reference
  };
  Place("later");
  Current_StateManager->Update_Me();
  // `fresh` already sits in the same global list when the action returns, yet it must wait for the
  // successor's update; `later` was cleared and never runs.
  EXPECT_EQ(seen, (std::vector<std::string>{"button"})) << "the old screen's pass stops";
  EXPECT_TRUE(old_state.expired()) << "the old screen is gone once its update returned";
  EXPECT_EQ(Order(), (std::vector<std::string>{"fresh"}));
  Current_StateManager->Update_Me();
  EXPECT_EQ(seen.back(), "fresh");
}

TEST_F(DrawListTest, DeleteMeIsHarmlessWhenNotInTheList) {
  auto a = Place("a");
  a->DeleteMe();
  a->DeleteMe();
  EXPECT_TRUE(Lista_Objetos.IsEmpty());
  auto stray = std::make_shared<Actor>("stray", &seen);
  Place("b");
  stray->DeleteMe();
  EXPECT_EQ(Lista_Objetos.Count(), 1);
}

TEST_F(DrawListTest, ImmediateAndInterpolatedChanges) {
  auto obj = std::make_shared<T_Objeto>();
  obj->SetOnCreationProps(100, 100);
  obj->NewCoords(200, 100);
  obj->NewEscala(2);
  Current_FixedStep->tween = 0.5f;
  state->DrawMe();
  // NewCoords leaves oldX at 100, so a tween of 0.5 gives 200 * 0.5 + 100 * 0.5 = 150, which is
  // written back to X. The scale has no such lag and is 2 at once.
  EXPECT_FLOAT_EQ(obj->X, 150.0f);
  EXPECT_FLOAT_EQ(obj->Escala, 2.0f);
}

TEST_F(DrawListTest, BlendModeIsCopiedFromThePlatformAtCreation) {
  plat::SetBlend(plat::LIGHTBLEND);
  T_Objeto light;
  // `light` already exists here, so this change must not reach it: the mode is taken in the
  // constructor.
  plat::SetBlend(plat::ALPHABLEND);
  T_Objeto plain;
  EXPECT_EQ(light.Blendmode, plat::LIGHTBLEND);
  EXPECT_EQ(plain.Blendmode, plat::ALPHABLEND);
}

// Pixels: a 4 x 2 picture with a red left half and a blue right half.
plat::Image TwoColourImage() {
  plat::Pixmap pm = plat::CreatePixmap(4, 2);
  for (int yy = 0; yy < 2; ++yy)
    for (int xx = 0; xx < 4; ++xx) pm->At(xx, yy) = xx < 2 ? 0xFFFF0000u : 0xFF0000FFu;
  return plat::LoadImage(pm, 0);
}

TEST_F(DrawListTest, DrawingPlacesTheMiddleOfThePictureAndMirrorsInPlace) {
  testenv::OpenScreen(800, 600);
  auto obj = std::make_shared<T_Objeto>();
  obj->SpriteChange(TwoColourImage());
  obj->SetOnCreationProps(100, 100);
  obj->NewEscala(10);  // 40 x 20 pixels around (100, 100)
  obj->DrawMe();
  plat::Pixmap px = plat::ReadPixels(0, 0, 200, 200);
  // The picture covers x 80 to 120 and y 90 to 110, with the colour change at x = 100. The mask
  // drops the alpha byte, so only the colour is compared.
  EXPECT_EQ(px->At(65, 95) & 0xFFFFFF, 0u) << "outside the picture";
  EXPECT_EQ(px->At(85, 95) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(px->At(115, 105) & 0xFFFFFF, 0x0000FFu);
  // Without the clear, pixels of the first drawing could hide a mirrored picture that landed in
  // the wrong place.
  plat::Cls();
  obj->MirrorImage();
  obj->DrawMe();
  px = plat::ReadPixels(0, 0, 200, 200);
  EXPECT_EQ(px->At(85, 95) & 0xFFFFFF, 0x0000FFu) << "mirrored about its middle";
  EXPECT_EQ(px->At(115, 105) & 0xFFFFFF, 0xFF0000u);
  // Five pixels past the right edge: a flip about that edge instead of the middle would paint
  // here.
  EXPECT_EQ(px->At(125, 100) & 0xFFFFFF, 0u);
}

TEST_F(DrawListTest, MissingPictureDrawsNothingAndDoesNotFail) {
  testenv::OpenScreen(800, 600);
  auto obj = std::make_shared<T_Objeto>();
  obj->SpriteLoad("no-such-picture.png");
  obj->SetOnCreationProps(10, 10);
  // HasAppearance is 1 although no image was loaded, so the flag alone does not prove that there
  // is something to draw.
  EXPECT_EQ(obj->HasAppearance, 1);
  EXPECT_EQ(obj->My_Imagen, nullptr);
  state->Update_Me();
  state->DrawMe();
}

TEST_F(DrawListTest, InactiveOrImagelessObjectsAreUpdatedButNotDrawn) {
  testenv::OpenScreen(800, 600);
  auto obj = std::make_shared<T_Objeto>();
  obj->SetOnCreationProps(100, 100);
  obj->NewEscala(10);
  obj->DrawMe();  // no picture yet
  obj->SpriteChange(TwoColourImage());
  obj->Active = 0;
  obj->DrawMe();
  // This point would be in the red half; it stays black because the first DrawMe had no image and
  // the second met Active = 0.
  EXPECT_EQ(plat::ReadPixels(85, 95, 1, 1)->At(0, 0) & 0xFFFFFF, 0u);
}

}  // namespace
