/*
 * Checks the music player against the platform's audio channels: which file plays, how loud, and
 * what follows when a track ends. Createme sets up the global Current_MusicPlayer, so each test
 * calls it before reading the player's fields and the state of its Channel. SongIndex selects
 * File, and loading File gives a new Channel; PollSystem is where a finished track is followed up.
 * Random choices are made repeatable by seeding or scripting the generator.
 */
#include "framework/media/music_player.hpp"

#include <gtest/gtest.h>

#include <set>

#include "framework/persist/profile.hpp"
#include "platform/input.hpp"
#include "platform/random.hpp"
#include "support/audio_fixture.hpp"
#include "support/headless.hpp"

namespace {

using MusicPlayerTest = AudioFixture;

TEST_F(MusicPlayerTest, CreatemeStartsTheMenuTrackAtTheProfileVolume) {
  // Set before Createme, which applies the profile's volume as it starts the track: 153 / 255 =
  // 0.6.
  T_profile::Me->byte_Volume_Music = 153;
  T_MusicaStream::Createme();
  ASSERT_TRUE(Current_MusicPlayer);
  EXPECT_EQ(Current_MusicPlayer->File, "MenuPrincipal.ogg");
  EXPECT_EQ(plat::ChannelFile(Current_MusicPlayer->Channel), "MenuPrincipal.ogg");
  EXPECT_TRUE(plat::ChannelPlaying(Current_MusicPlayer->Channel));
  EXPECT_FLOAT_EQ(plat::ChannelVolume(Current_MusicPlayer->Channel), 0.6f);
  // Streamed: a few buffers, not the decoded track (about 12 MB).
  EXPECT_LT(plat::StreamHeldBytes(Current_MusicPlayer->Channel), 512u * 1024u);
  // The lower bound shows that a stream is really open; a channel holding nothing would pass the
  // upper one.
  EXPECT_GT(plat::StreamHeldBytes(Current_MusicPlayer->Channel), 0u);
}

TEST_F(MusicPlayerTest, MusicVolumeRunsFromSilentToFull) {
  T_MusicaStream::Createme();
  for (int v : {0, 255}) {
    T_profile::Me->byte_Volume_Music = static_cast<std::uint8_t>(v);
    // The profile is read again here, so a changed byte takes effect on the playing channel
    // without a reload.
    Current_MusicPlayer->UpdateVolume();
    EXPECT_FLOAT_EQ(plat::ChannelVolume(Current_MusicPlayer->Channel), v / 255.0f);
    EXPECT_TRUE(plat::ChannelPlaying(Current_MusicPlayer->Channel));  // silent, but playing
  }
}

TEST_F(MusicPlayerTest, ChangeSongStopsTheOldTrackAndSetFileFollowsTheTable) {
  T_MusicaStream::Createme();
  const char* files[] = {"MenuPrincipal.ogg", "HighScores.ogg", "EndLevel.ogg", "Juego.ogg",
                         "CanonD.ogg",        "NocturneF.ogg",  "ToccataF.ogg"};
  // Visits all seven entries once and out of order, starting away from the menu track that is
  // already playing.
  for (int i : {1, 3, 0, 6, 2, 5, 4}) {
    // ChangeSong replaces Channel, so the old handle is kept to check that its track was stopped.
    plat::Channel old = Current_MusicPlayer->Channel;
    Current_MusicPlayer->ChangeSong(i);
    EXPECT_FALSE(plat::ChannelPlaying(old)) << i;
    EXPECT_EQ(Current_MusicPlayer->File, files[i]);
    EXPECT_EQ(plat::ChannelFile(Current_MusicPlayer->Channel), files[i]);
    EXPECT_TRUE(plat::ChannelPlaying(Current_MusicPlayer->Channel));
  }
  // The loop ended on index 4, so "CanonD.ogg" is the name that has to survive an index past the
  // table's end.
  Current_MusicPlayer->SongIndex = 7;
  Current_MusicPlayer->SetFile();
  EXPECT_EQ(Current_MusicPlayer->File, "CanonD.ogg");  // any other index keeps the file
}

TEST_F(MusicPlayerTest, ShuffleSongPicksOnlyGameplayTracks) {
  T_MusicaStream::Createme();
  std::set<int> seen;
  // Fixed seeds make the run repeatable, and sixty are enough for each of the indices 3 to 6 to
  // turn up.
  for (int seed = 1; seed <= 60; ++seed) {
    plat::SeedRnd(seed);
    Current_MusicPlayer->ShuffleSong();
    const int i = Current_MusicPlayer->SongIndex;
    ASSERT_GE(i, 3);
    ASSERT_LE(i, 6);
    seen.insert(i);
  }
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(MusicPlayerTest, WhenATrackEndsTheMusicGoesOnAtTheNextPoll) {
  T_MusicaStream::Createme();
  // The menu track starts again.
  plat::StopChannel(Current_MusicPlayer->Channel);  // as if it had reached its end
  plat::PollSystem();
  EXPECT_EQ(plat::ChannelFile(Current_MusicPlayer->Channel), "MenuPrincipal.ogg");
  EXPECT_TRUE(plat::ChannelPlaying(Current_MusicPlayer->Channel));
  // A gameplay track gives way to a random gameplay track.
  Current_MusicPlayer->ChangeSong(4);
  plat::StopChannel(Current_MusicPlayer->Channel);
  const int next[] = {6};
  // Scripts the next random number as 6, so the follow-up to track 4 is known to be
  // "ToccataF.ogg".
  plat::ScriptRand(next, 1);
  plat::PollSystem();
  EXPECT_EQ(Current_MusicPlayer->SongIndex, 6);
  EXPECT_EQ(plat::ChannelFile(Current_MusicPlayer->Channel), "ToccataF.ogg");
  EXPECT_TRUE(plat::ChannelPlaying(Current_MusicPlayer->Channel));
}

TEST_F(MusicPlayerTest, AMissingTrackIsSilenceAndTheNextSongStillPlays) {
  T_MusicaStream::Createme();
  Current_MusicPlayer->File = "no-such-track.ogg";
  // LoadSong is called directly below, so the running track is stopped by hand first.
  plat::StopChannel(Current_MusicPlayer->Channel);
  Current_MusicPlayer->LoadSong();
  // A failed load leaves the handle empty, and both UpdateVolume and the poll must cope with that.
  EXPECT_FALSE(Current_MusicPlayer->Channel);
  Current_MusicPlayer->UpdateVolume();
  plat::PollSystem();  // nothing to restart
  EXPECT_FALSE(Current_MusicPlayer->Channel);
  Current_MusicPlayer->ChangeSong(1);
  EXPECT_TRUE(plat::ChannelPlaying(Current_MusicPlayer->Channel));
}

TEST_F(MusicPlayerTest, InactivePlayerLoadsNothing) {
  T_MusicaStream::Createme();
  Current_MusicPlayer->Active = 0;
  plat::Channel old = Current_MusicPlayer->Channel;
  Current_MusicPlayer->ChangeSong(3);
  // The file still follows the index and the old track stops, but nothing is loaded. Channel
  // therefore keeps the stopped handle, which the poll must not take for a finished track and
  // restart.
  EXPECT_EQ(Current_MusicPlayer->File, "Juego.ogg");
  EXPECT_EQ(Current_MusicPlayer->Channel, old);
  EXPECT_FALSE(plat::ChannelPlaying(old));
  plat::PollSystem();
  EXPECT_EQ(Current_MusicPlayer->Channel, old);
}

}  // namespace
