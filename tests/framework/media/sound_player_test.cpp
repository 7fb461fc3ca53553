/*
 * Covers the sound effect player from loading its effects to releasing the voices they used, and
 * the start-up of the audio driver. PlaySfx looks an effect up by its SoundID and leaves the
 * channel it used both in the player and in that effect's slot, which is where the tests look for
 * it. Time-dependent tests move a virtual clock instead of waiting where they can. The player is
 * reached through the global Current_SoundPlayer, so each test that uses it calls Createme first.
 */
#include "framework/media/sound_player.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "framework/persist/debug_log.hpp"
#include "framework/persist/profile.hpp"
#include "platform/clock.hpp"
#include "platform/system.hpp"
#include "support/audio_fixture.hpp"
#include "support/headless.hpp"

namespace {

using SoundPlayerTest = AudioFixture;

TEST_F(SoundPlayerTest, CreatemeLoadsTheNineteenEffectsIntoTheirSlots) {
  T_Sound_Player::Createme();
  ASSERT_TRUE(Current_SoundPlayer);
  const auto& a = Current_SoundPlayer->SoundsArray;
  // Stops at the first gap, because the lines below dereference these slots. Valid slots are 0 to
  // 18; slot 19 exists but stays empty.
  for (int i = 0; i < 19; ++i) ASSERT_TRUE(a[i] && a[i]->SoundObj) << i;
  EXPECT_FALSE(a[19]);
  EXPECT_EQ(a[2]->SoundID, "Exito Carita");
  EXPECT_EQ(a[2]->File, "ExitoCarita.ogg");
  EXPECT_EQ(a[18]->File, "Calculo-Cortina.ogg");
  EXPECT_EQ(Lista_Objetos.Count(), 19);  // placed, never drawn
}

// The lookup is by SoundID, not by file name, and the two may differ: "RestaFel" plays
// RestaValor.ogg, while "RestaValor" finds nothing. Case and trailing spaces count too.
TEST_F(SoundPlayerTest, PlaySfxFindsTheEffectByItsExactName) {
  T_Sound_Player::Createme();
  const struct {
    const char* name;
    const char* file;  // "" when nothing may play
  } cases[] = {
      {"Boton", "Boton.ogg"},       {"Exito Carita", "ExitoCarita.ogg"}, {"RestaFel", "RestaValor.ogg"},
      {"Coinc-Niv7", "Coinc-Niv7.ogg"}, {"CalculoCortina", "Calculo-Cortina.ogg"}, {"boton", ""},
      {"ExitoCarita", ""},          {"RestaValor", ""},                  {"Boton ", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a name that finds nothing would still show the channel of the case before it.
    Current_SoundPlayer->Channel.reset();
    Current_SoundPlayer->PlaySfx(c.name);
    if (*c.file) {
      EXPECT_EQ(plat::ChannelFile(Current_SoundPlayer->Channel), c.file);
      EXPECT_TRUE(plat::ChannelPlaying(Current_SoundPlayer->Channel));
    } else {
      EXPECT_FALSE(Current_SoundPlayer->Channel);
    }
  }
}

TEST_F(SoundPlayerTest, TwoQuickPlaysOverlapAndAVolumeChangeReachesOnlyTheSecond) {
  T_Sound_Player::Createme();
  // Set before the first play, so that the first channel starts at full volume and a later change
  // to it would be seen.
  T_profile::Me->byte_Volume_sound = 255;
  // What holds for "Boton" holds for every effect; this one is long enough for a busy machine.
  Current_SoundPlayer->PlaySfx("Exito Carita");
  plat::Channel first = Current_SoundPlayer->Channel;
  Current_SoundPlayer->PlaySfx("Exito Carita");
  plat::Channel second = Current_SoundPlayer->Channel;
  ASSERT_NE(first, second);
  EXPECT_EQ(Current_SoundPlayer->SoundsArray[2]->Channel, second);
  EXPECT_TRUE(plat::ChannelPlaying(first));
  EXPECT_TRUE(plat::ChannelPlaying(second));

  // 51 / 255 is 0.2. UpdateVolume reaches the channel that is held now, which is the second one;
  // the first keeps 1.0.
  T_profile::Me->byte_Volume_sound = 51;  // the slider moves
  Current_SoundPlayer->UpdateVolume();
  EXPECT_FLOAT_EQ(plat::ChannelVolume(first), 1.0f);
  EXPECT_FLOAT_EQ(plat::ChannelVolume(second), 0.2f);

  first.reset();  // nobody holds the first any more: it still sounds
  EXPECT_EQ(plat::ActiveChannelCount(), 2);
}

// An inactive player still gives the effect a channel, so an existing channel does not mean that
// something sounds. ChannelPlaying tells the two apart.
TEST_F(SoundPlayerTest, InactivePlayerCuesButDoesNotStart) {
  T_Sound_Player::Createme();
  Current_SoundPlayer->Active = 0;
  Current_SoundPlayer->PlaySfx("Vender");
  ASSERT_TRUE(Current_SoundPlayer->Channel);
  EXPECT_FALSE(plat::ChannelPlaying(Current_SoundPlayer->Channel));
}

TEST_F(SoundPlayerTest, FinishedEffectFreesItsChannelOnItsStep) {
  ASSERT_TRUE(plat::SetAudioDriver("Null"));  // the silent output keeps time on the virtual clock
  T_Sound_Player::Createme();
  Current_SoundPlayer->PlaySfx("Contador");  // 50 ms
  const auto& slot = Current_SoundPlayer->SoundsArray[11];
  // 40 ms is short of the effect's 50 and the slot keeps its channel; 20 more make 60, past the
  // end. The channel is only checked after Update_Me, the step that lets go of it.
  plat::AdvanceVirtualTime(40);
  slot->Update_Me();
  EXPECT_TRUE(slot->Channel);  // still sounding
  plat::AdvanceVirtualTime(20);
  slot->Update_Me();
  EXPECT_FALSE(slot->Channel);
}

TEST_F(SoundPlayerTest, AThousandPlaysLeaveNoVoiceBehind) {
  T_Sound_Player::Createme();
  for (int i = 0; i < 1000; ++i) Current_SoundPlayer->PlaySfx("Contador");
  plat::AdvanceVirtualTime(1000);  // for the plays beyond the device's sources
  int waited = 0;
  // Gives up after 600 rounds of 5 ms, so a voice that never ends fails the check below instead of
  // hanging the run.
  for (; plat::ActiveChannelCount() > 0 && waited < 3000; waited += 5) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    plat::UpdateAudio();
  }
  EXPECT_EQ(plat::ActiveChannelCount(), 0);
  Current_SoundPlayer->PlaySfx("Boton");
  EXPECT_TRUE(plat::ChannelPlaying(Current_SoundPlayer->Channel));
}

TEST_F(SoundPlayerTest, AMissingEffectFileIsARunTimeError) {
  const std::filesystem::path here = std::filesystem::current_path();
  // The effects are looked for relative to the current folder, so moving to a temporary one makes
  // the load fail. The old folder is restored below because it belongs to the whole process.
  std::filesystem::current_path(testenv::MakeTempDataFolder());
  try {
    T_Sound_Player::Createme();
    ADD_FAILURE() << "no error";
  } catch (const plat::RuntimeErrorException& e) {
    EXPECT_STREQ(e.what(), "Couldn't load the sound sample!");
  }
  std::filesystem::current_path(here);
}

// The start-up lines, with a device and without one; the device opened ahead is the one chosen.
TEST_F(SoundPlayerTest, StartUpLogsTheDriverChosenAndTheDriversThereAre) {
  for (bool device : {true, false}) {
    SCOPED_TRACE(device);
    plat::ShutdownAudio();
    plat::ForceNoAudioDevice(!device);
    T_DebugLog::ClearLog();
    std::vector<std::string> printed;
    plat::CapturePrint(&printed);
    ResetSoundForTests();
    // The counter keeps running across the process, so only its growth during this round is
    // compared: one open with a device, none without. Preparing the output ahead must therefore
    // not lead to a second open.
    const int opens = plat::AudioDeviceOpens();
    plat::PrepareAudioOutput();
    ModuleInit_Sound();
    ModuleInit_Sound();  // once only
    plat::CapturePrint(nullptr);

    const std::vector<std::string> drivers = plat::AudioDrivers();
    // Log and console word the driver lines differently, and each log entry ends in " | " and a
    // line break. Both are compared whole, so a second ModuleInit_Sound that wrote anything would
    // show. At most ten drivers are listed.
    std::string expected = std::string("Sound and Music Start | \n") +
                           (device ? "Sound Diver: Openal" : "Sound Diver: Null") + " | \nSound Drivers available: | \n";
    std::vector<std::string> console;
    for (std::size_t i = 0; i < drivers.size() && i < 10; ++i) {
      expected += "Sound Drivers number " + std::to_string(i) + ": " + drivers[i] + " | \n";
      console.push_back("Sound driver " + std::to_string(i) + ": " + drivers[i]);
    }
    EXPECT_EQ(T_DebugLog::DebugLog_Text, expected);
    EXPECT_EQ(printed, console);
    EXPECT_EQ(plat::CurrentAudioDriver(), device ? "OpenAL" : "Null");
    EXPECT_EQ(plat::AudioDeviceOpens() - opens, device ? 1 : 0);
    plat::ForceNoAudioDevice(false);
    plat::ShutdownAudio();
  }
}

}  // namespace
