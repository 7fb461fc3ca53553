#pragma once
#include <gtest/gtest.h>

#include "framework/core/objeto.hpp"
#include "framework/media/music_player.hpp"
#include "framework/media/sound_player.hpp"
#include "framework/persist/profile.hpp"
#include "platform/audio.hpp"
#include "platform/random.hpp"
#include "support/headless.hpp"

// The real OpenAL path (OpenAL Soft's null output in CI), a fresh profile for the volumes, and the
// players released afterwards.
class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::ResetFramework();
    plat::ForceNoAudioDevice(false);
    ASSERT_TRUE(plat::EnableOpenALAudio());
    ASSERT_TRUE(plat::SetAudioDriver("OpenAL"));
    T_profile::Me = std::make_shared<T_profile>();
  }
  void TearDown() override {
    plat::ClearRandScript();
    Current_SoundPlayer.reset();
    Current_MusicPlayer.reset();
    Lista_Objetos.Clear();
    T_profile::Me.reset();
    plat::ShutdownAudio();
  }
};
