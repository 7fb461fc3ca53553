#pragma once
#include "framework/media/music_player.hpp"
#include "framework/media/sound_player.hpp"
#include "framework/persist/profile.hpp"
#include "platform/audio.hpp"
#include "ui_fixture.hpp"

// A UI screen with a profile and the real sound and music players over OpenAL's silent output.
class AudioUiTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    plat::ForceNoAudioDevice(false);
    ASSERT_TRUE(plat::EnableOpenALAudio());
    ASSERT_TRUE(plat::SetAudioDriver("OpenAL"));
    T_profile::Me = std::make_shared<T_profile>();
    T_Sound_Player::Createme();
  }
  void TearDown() override {
    Current_SoundPlayer.reset();
    Current_MusicPlayer.reset();
    T_profile::Me.reset();
    UiTest::TearDown();
    plat::ShutdownAudio();
  }
  // The file of the last effect started, "" when none was.
  static std::string LastEffect() { return plat::ChannelFile(Current_SoundPlayer->Channel); }
};
