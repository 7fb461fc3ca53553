/*
 * Clicks check boxes and checks that each click flips one profile byte together with the
 * visibility of the tick. The tick is an object of its own, listed right after its box and removed
 * with it.
 */
#include "framework/ui/check_box.hpp"

#include "audio_ui_fixture.hpp"
#include "framework/ui/window.hpp"

namespace {

using CheckBoxTest = AudioUiTest;

TEST_F(CheckBoxTest, EachReleaseTogglesTheTickAndTheProfileByte) {
  T_profile::Me->byte_Tutorial = 1;
  const auto box = T_CheckBox_TutorialAsk::CreateCheckB_Tut(200, 200);
  ASSERT_TRUE(box->Image_check);
  EXPECT_EQ(box->Checked, 1);
  EXPECT_EQ(box->Image_check->HasAppearance, 1);
  EXPECT_EQ(Lista_Objetos.IndexOf(box->Image_check.get()), Lista_Objetos.IndexOf(box.get()) + 1) << "drawn over";

  ClickOn(*box);
  EXPECT_EQ(LastEffect(), "Boton.ogg");
  EXPECT_EQ(T_profile::Me->byte_Tutorial, 0);
  EXPECT_EQ(box->Image_check->HasAppearance, 0);
  ClickOn(*box);
  EXPECT_EQ(T_profile::Me->byte_Tutorial, 1);
  EXPECT_EQ(box->Image_check->HasAppearance, 1);
}

TEST_F(CheckBoxTest, SpeedupBoxReadsItsByteAndKeepsItsWindowOpen) {
  // The two bytes start at opposite values, so a box bound to the wrong one would show a tick at
  // once or change byte_Tutorial when clicked.
  T_profile::Me->byte_SpeedupAble = 0;
  T_profile::Me->byte_Tutorial = 1;
  const auto window = T_ventanaSimple::CreateMeVentanaSimple(400, 300, 300, 200);
  const auto box = T_CheckBox_SpeedupAsk::CreateCheckB_Speedup(400, 300);
  box->ParentVentana = window;
  EXPECT_EQ(box->Image_check->HasAppearance, 0);
  ClickOn(*box);
  EXPECT_EQ(T_profile::Me->byte_SpeedupAble, 1);
  EXPECT_EQ(box->Image_check->HasAppearance, 1);
  EXPECT_EQ(T_profile::Me->byte_Tutorial, 1);
  EXPECT_FALSE(window->Closed());
  EXPECT_TRUE(Lista_Objetos.Contains(box.get()));
}

TEST_F(CheckBoxTest, DeletingTheBoxTakesItsTick) {
  const auto box = T_Button_CheckBox::CreateCheckB(100, 100, nullptr);
  // This pointer keeps the tick alive, so its address can still be looked up after the box is
  // deleted.
  const auto tick = box->Image_check;
  box->DeleteMe();
  EXPECT_FALSE(Lista_Objetos.Contains(box.get()));
  EXPECT_FALSE(Lista_Objetos.Contains(tick.get()));
}

}  // namespace
