/*
 * Implements a check box with a separate object as its mark, and two kinds bound to profile
 * settings. InitCheck reads the stored setting through initPropChecked; a release flips the state,
 * redraws the mark and writes the setting back through UpdatePropertie.
 */
#include "framework/ui/check_box.hpp"

#include "framework/persist/profile.hpp"

std::shared_ptr<T_Button_CheckBox> T_Button_CheckBox::CreateCheckB(float x, float y,
                                                                   const std::shared_ptr<T_ventanaSimple>&) {
  return MakeBox<T_Button_CheckBox>(x, y);
}

void T_Button_CheckBox::InitCheck() {
  Image_check = std::make_shared<T_Objeto>();
  Image_check->SetOnCreationProps(X, y);  // after the box, so drawn over it
  Image_check->SpriteLoad("checkbox_ch0.png");
  // Comes before UpdateGrafic, so the mark starts out matching the stored setting.
  initPropChecked();
  UpdateGrafic();
}

void T_Button_CheckBox::UpdateGrafic() {
  if (Image_check) Image_check->HasAppearance = Checked == 1 ? 1 : 0;
}

void T_Button_CheckBox::WhenReleased() {
  // Swaps 0 and 1, and relies on Checked holding one of them.
  Checked = 1 - Checked;
  UpdateGrafic();
  UpdatePropertie();
}

void T_Button_CheckBox::Deleteme_Extra() {
  if (Image_check) Image_check->DeleteMe();
}

std::shared_ptr<T_CheckBox_TutorialAsk> T_CheckBox_TutorialAsk::CreateCheckB_Tut(float x, float y) {
  return MakeBox<T_CheckBox_TutorialAsk>(x, y);
}
void T_CheckBox_TutorialAsk::UpdatePropertie() {
  // Without a profile the choice stays in the box and is not stored.
  if (T_profile::Me) T_profile::Me->byte_Tutorial = static_cast<std::uint8_t>(Checked);
}
void T_CheckBox_TutorialAsk::initPropChecked() {
  if (T_profile::Me) Checked = T_profile::Me->byte_Tutorial;
}

std::shared_ptr<T_CheckBox_SpeedupAsk> T_CheckBox_SpeedupAsk::CreateCheckB_Speedup(float x, float y) {
  return MakeBox<T_CheckBox_SpeedupAsk>(x, y);
}
void T_CheckBox_SpeedupAsk::UpdatePropertie() {
  if (T_profile::Me) T_profile::Me->byte_SpeedupAble = static_cast<std::uint8_t>(Checked);
}
void T_CheckBox_SpeedupAsk::initPropChecked() {
  if (T_profile::Me) Checked = T_profile::Me->byte_SpeedupAble;
}
