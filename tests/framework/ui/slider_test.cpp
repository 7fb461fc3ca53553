/*
 * Checks the sliders in two layers: the plain functions that turn a value from 0 to 255 into a
 * knob position and back, and the music and sound knobs dragged by a scripted mouse. SetLongitude
 * gives a knob its track and places it from the profile's volume. While the knob is held, each
 * step clamps the mouse to the track, turns the position into a value and writes it to the profile
 * and the playing channel.
 */
#include "framework/ui/slider.hpp"

#include "audio_ui_fixture.hpp"

namespace {

// On a track of 255 pixels one pixel is one unit, so 100 lies at 400 + 100. On one of 200 pixels
// each pixel is worth 1.275, and the fraction is cut off, not rounded.
TEST(SliderMapping, ValueToKnobAndBack) {
  EXPECT_FLOAT_EQ(SliderKnobPosition(400, 655, 100), 500.0f);
  EXPECT_FLOAT_EQ(SliderKnobPosition(400, 655, 255), 655.0f);
  EXPECT_EQ(SliderValueAt(400.0f + 100.9f, 400, 600), 128);  // trunc(128.6475)
  // A track of 255 pixels: the knob's offset is the value.
  for (int v = 0; v <= 255; ++v) ASSERT_EQ(SliderValueAt(300.0f + static_cast<float>(v), 300, 555), v) << v;
}

// With both ends equal the scale would divide by zero, so the value is fixed at 0 and the knob at
// the common end.
TEST(SliderMapping, ATrackOfNoLengthReadsZero) {
  for (const float x : {400.0f, 401.0f, 10.0f}) EXPECT_EQ(SliderValueAt(x, 400, 400), 0) << x;
  EXPECT_FLOAT_EQ(SliderKnobPosition(400, 400, 200), 400.0f);
}

class SliderTest : public AudioUiTest {
 protected:
  // Presses the knob and holds it while the mouse goes to each x in turn.
  static void Drag(const T_Slider& knob, const std::vector<float>& xs) {
    MoveTo(knob.X, knob.y);
    plat::script::SetButton(1, true);
    Step(2);  // the pointer grants the press
    for (const float x : xs) {
      MoveTo(x, knob.y);
      Step();
    }
    plat::script::SetButton(1, false);
    Step();
  }
};

TEST_F(SliderTest, MusicKnobStartsAtTheProfileVolumeAndSetsItLiveWhileDragged) {
  T_profile::Me->byte_Volume_Music = 100;
  // The player must exist before the drag, since the loop reads its channel's volume after every
  // move.
  T_MusicaStream::Createme();
  const auto knob = T_Slider_Musica::CreateMeSliderMusica(400, 300);
  knob->SetLongitude(400, 655);
  EXPECT_FLOAT_EQ(knob->X, 500.0f);
  EXPECT_FLOAT_EQ(knob->y, 300.0f) << "only x moves";

  const struct {
    float mouse, knob;
    // The mouse at 390 and 700 is beyond the track, so the knob stops at 400 and 655 with values 0
    // and 255. Each end is left and reached again to show that the knob does not stick there.
    int value;
  } moves[] = {{390, 400, 0}, {527, 527, 127}, {700, 655, 255}, {655, 655, 255}, {400, 400, 0}, {650, 650, 250}};
  MoveTo(knob->X, knob->y);
  plat::script::SetButton(1, true);
  Step(2);
  for (const auto& m : moves) {
    SCOPED_TRACE(m.mouse);
    MoveTo(m.mouse, 310);  // off the picture: the held knob keeps following
    Step();
    EXPECT_FLOAT_EQ(knob->X, m.knob);
    EXPECT_FLOAT_EQ(knob->y, 300.0f);
    EXPECT_EQ(knob->PropertieValue, m.value);
    EXPECT_EQ(T_profile::Me->byte_Volume_Music, m.value);
    EXPECT_FLOAT_EQ(plat::ChannelVolume(Current_MusicPlayer->Channel), static_cast<float>(m.value) / 255.0f);
  }
  plat::script::SetButton(1, false);
  Step();
  EXPECT_EQ(LastEffect(), "") << "the slider is silent";
  EXPECT_EQ(T_profile::Me->byte_Volume_sound, 100) << "the other volume is untouched";
}

TEST_F(SliderTest, SoundKnobSetsTheEffectsVolume) {
  T_profile::Me->byte_Volume_sound = 0;
  Current_SoundPlayer->PlaySfx("Exito Carita");  // the channel whose volume follows
  const auto knob = T_Slider_Sonido::CreateMeSliderSonido(100, 200);
  knob->SetLongitude(100, 300);  // 200 pixels for 255 steps
  EXPECT_FLOAT_EQ(knob->X, 100.0f);
  Drag(*knob, {200});
  EXPECT_EQ(T_profile::Me->byte_Volume_sound, 127);  // trunc(100 * 1.275)
  EXPECT_FLOAT_EQ(plat::ChannelVolume(Current_SoundPlayer->Channel), 127.0f / 255.0f);
  EXPECT_EQ(T_profile::Me->byte_Volume_Music, 100);
}

TEST_F(SliderTest, AKnobOnATrackOfNoLengthStaysFinite) {
  T_profile::Me->byte_Volume_Music = 200;
  const auto knob = T_Slider_Musica::CreateMeSliderMusica(400, 300);
  knob->SetLongitude(400, 400);
  EXPECT_FLOAT_EQ(knob->X, 400.0f);
  // Wherever the mouse goes, the knob stays at 400 and the value read is 0, so the drag replaces
  // the stored 200 with 0.
  Drag(*knob, {350, 450});
  EXPECT_FLOAT_EQ(knob->X, 400.0f);
  EXPECT_EQ(T_profile::Me->byte_Volume_Music, 0);
}

}  // namespace
