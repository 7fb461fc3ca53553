#include "platform/audio.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/clock.hpp"
#include "platform/filesys.hpp"
#include "platform/input.hpp"
#include "platform/stream_decoder.hpp"
#include "platform/system.hpp"
#include "support/headless.hpp"

namespace {

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Waits on the real clock (OpenAL's null output mixes in real time) until the channel has ended.
bool WaitForEnd(const plat::Channel& ch, int timeout_ms, int* polls = nullptr) {
  for (int waited = 0; waited < timeout_ms; waited += 5) {
    plat::PollSystem();
    if (polls) ++*polls;
    if (!plat::ChannelPlaying(ch)) return true;
    SleepMs(5);
  }
  return false;
}

bool WaitForNoChannels(int timeout_ms) {
  for (int waited = 0; waited < timeout_ms; waited += 5) {
    plat::UpdateAudio();
    if (plat::ActiveChannelCount() == 0) return true;
    SleepMs(5);
  }
  return false;
}

// Polls until the stream has handed `buffers` buffers to the output.
bool WaitForQueued(const plat::Channel& ch, int buffers, int timeout_ms) {
  for (int waited = 0; waited < timeout_ms; waited += 5) {
    plat::PollSystem();
    if (plat::StreamBuffersQueued(ch) >= buffers) return true;
    SleepMs(5);
  }
  return false;
}

// Whether the output was opened ahead or not, one open tells that there is output and plays it.
TEST(AudioStartUp, OneDeviceOpenServesTheCheckAndTheSelection) {
  for (bool ahead : {true, false}) {
    SCOPED_TRACE(ahead);
    plat::ShutdownAudio();
    const int before = plat::AudioDeviceOpens();
    if (ahead) plat::PrepareAudioOutput();
    ASSERT_TRUE(plat::EnableOpenALAudio());
    ASSERT_TRUE(plat::SetAudioDriver("openal"));
    EXPECT_EQ(plat::AudioDeviceOpens() - before, 1);
    EXPECT_EQ(plat::CurrentAudioDriver(), "OpenAL");
    plat::Channel ch = plat::CueSound(plat::LoadSound("Enojo.ogg", 0));
    plat::ResumeChannel(ch);
    EXPECT_TRUE(plat::ChannelPlaying(ch));
  }
  // A device opened ahead and never selected is closed with the output.
  plat::ShutdownAudio();
  plat::PrepareAudioOutput();
  plat::ShutdownAudio();
  EXPECT_EQ(plat::CurrentAudioDriver(), "Null");
}

// Effects decoded ahead by bare name while the current folder changes: each is the file of the
// folder it was asked in, and one missing then is looked for again at its load. Timed on the silent
// output's game clock: the short effect has ended where the long one would still sound.
TEST(SoundsDecodedAhead, AreTheFilesTheyWereAskedForAndAFailedOneIsTriedAgain) {
  plat::ShutdownAudio();
  const std::string a = testenv::MakeTempDataFolder(), b = a + "elsewhere/", here = plat::CurrentDir() + "/";
  std::filesystem::create_directories(b);
  std::filesystem::copy_file("Contador.ogg", a + "x.ogg");
  std::filesystem::copy_file("ExitoCarita.ogg", b + "x.ogg");
  // Long tracks first keep the decoding threads busy until the folder has changed.
  const std::vector<std::string> busy = {here + "Juego.ogg", here + "HighScores.ogg", here + "EndLevel.ogg"};
  std::vector<std::string> asked = {"late.ogg"};
  asked.insert(asked.end(), busy.begin(), busy.end());
  asked.push_back("x.ogg");
  plat::ChangeDir(a);
  plat::PrefetchSounds(asked);
  plat::ChangeDir(b);
  SleepMs(100);  // late.ogg's job has found nothing by now
  std::filesystem::copy_file(here + "Enojo.ogg", a + "late.ogg");

  EXPECT_TRUE(plat::LoadSound(a + "late.ogg")) << "a failed decode ahead is served as it was";
  plat::Channel x = plat::CueSound(plat::LoadSound(a + "x.ogg"));
  plat::ResumeChannel(x);
  EXPECT_TRUE(plat::ChannelPlaying(x));
  plat::AdvanceVirtualTime(200);
  EXPECT_FALSE(plat::ChannelPlaying(x)) << "x.ogg of the folder it was asked in";
  for (const std::string& track : busy) EXPECT_TRUE(plat::LoadSound(track));
  plat::ChangeDir(here);
  std::filesystem::remove_all(a);
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ForceNoAudioDevice(false);
    ASSERT_TRUE(plat::EnableOpenALAudio());
    ASSERT_TRUE(plat::SetAudioDriver("OpenAL"));
  }
  void TearDown() override {
    plat::SetStreamBufferBytes(64 * 1024);
    plat::ForceNoAudioDevice(false);
    plat::ShutdownAudio();
  }
};

TEST_F(AudioTest, DriversAreListedNewestFirstAndSelectedIgnoringCase) {
  const std::vector<std::string> d = plat::AudioDrivers();
  ASSERT_GE(d.size(), 2u);
  EXPECT_EQ(d.front(), "OpenAL");
  EXPECT_EQ(d.back(), "Null");
  EXPECT_TRUE(plat::SetAudioDriver(d[1]));  // a device by its own name
  EXPECT_EQ(plat::CurrentAudioDriver(), d[1]);
  EXPECT_TRUE(plat::SetAudioDriver("openal"));
  EXPECT_EQ(plat::CurrentAudioDriver(), "OpenAL");
  // An unknown driver leaves the output as it was.
  EXPECT_FALSE(plat::SetAudioDriver("DirectSound"));
  EXPECT_EQ(plat::CurrentAudioDriver(), "OpenAL");
  plat::ForceNoAudioDevice(true);
  EXPECT_FALSE(plat::EnableOpenALAudio());
  EXPECT_FALSE(plat::SetAudioDriver("OpenAL"));
  EXPECT_EQ(plat::CurrentAudioDriver(), "OpenAL");
}

TEST_F(AudioTest, CuedChannelsOverlapAndRingOutWhenUnreferenced) {
  plat::Sound chime = plat::LoadSound("ExitoCarita.ogg", 0);  // long enough to outlast a busy machine
  ASSERT_TRUE(chime);
  plat::Channel first = plat::CueSound(chime);
  EXPECT_FALSE(plat::ChannelPlaying(first));  // cued paused
  plat::ResumeChannel(first);
  plat::Channel second = plat::CueSound(chime);
  plat::ResumeChannel(second);
  EXPECT_TRUE(plat::ChannelPlaying(first));
  EXPECT_TRUE(plat::ChannelPlaying(second));
  plat::SetChannelVolume(second, 0.25f);
  EXPECT_FLOAT_EQ(plat::ChannelVolume(first), 1.0f);
  EXPECT_FLOAT_EQ(plat::ChannelVolume(second), 0.25f);
  EXPECT_EQ(plat::ChannelFile(second), "ExitoCarita.ogg");

  first.reset();  // the last reference goes while it plays
  EXPECT_EQ(plat::ActiveChannelCount(), 2);
  ASSERT_TRUE(WaitForEnd(second, 4000));
  EXPECT_TRUE(WaitForNoChannels(1000));

  plat::StopChannel(second);
  plat::ResumeChannel(second);  // a stopped channel stays stopped
  EXPECT_FALSE(plat::ChannelPlaying(second));
}

TEST_F(AudioTest, ManyShortPlaysNeverExhaustTheVoices) {
  plat::Sound tick = plat::LoadSound("Contador.ogg", 0);
  ASSERT_TRUE(tick);
  for (int i = 0; i < 1000; ++i) plat::ResumeChannel(plat::CueSound(tick));
  // Plays beyond the device's sources keep time on the game clock.
  plat::AdvanceVirtualTime(1000);
  EXPECT_TRUE(WaitForNoChannels(3000));
  plat::Channel again = plat::CueSound(tick);
  plat::ResumeChannel(again);
  EXPECT_TRUE(plat::ChannelPlaying(again));
}

TEST_F(AudioTest, StreamRefillsAtPollsAndReportsItsEnd) {
  // Small buffers, so the 1.45 s file needs many refills to reach its end.
  plat::SetStreamBufferBytes(8192);
  plat::Channel music = plat::CreateMusicStream("Calculo-Cortina.ogg", false, true);
  ASSERT_TRUE(music);
  EXPECT_FALSE(plat::ChannelPlaying(music));
  EXPECT_EQ(plat::StreamHeldBytes(music), 5u * 8192u);
  plat::ResumeChannel(music);
  EXPECT_TRUE(plat::ChannelPlaying(music));
  const auto start = std::chrono::steady_clock::now();
  int polls = 0;
  ASSERT_TRUE(WaitForEnd(music, 6000, &polls));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Four buffers alone would last 0.19 s: the whole file played only because the polls refilled.
  EXPECT_GT(seconds, 1.2);
  EXPECT_GT(polls, 10);
}

TEST_F(AudioTest, StreamsDecodeOffTheCallerAndTheirPiecesReachTheOutputAtPolls) {
  plat::SetStreamBufferBytes(8192);
  plat::Channel music = plat::CreateMusicStream("Juego.ogg", false, false);
  ASSERT_TRUE(music);
  EXPECT_EQ(plat::StreamBuffersQueued(music), 0);  // nothing decoded on the caller's thread
  EXPECT_TRUE(plat::ChannelPlaying(music));         // waiting for its first piece counts as playing
  EXPECT_EQ(plat::StreamHeldBytes(music), 5u * 8192u);
  ASSERT_TRUE(WaitForQueued(music, 4, 3000));
  EXPECT_TRUE(plat::ChannelPlaying(music));
}

TEST_F(AudioTest, ALoopingStreamRewindsWhereAPlainOneEnds) {
  plat::SetStreamBufferBytes(4096);  // Contador.ogg lasts 50 ms: a few pieces
  plat::Channel once = plat::CreateMusicStream("Contador.ogg", false, false);
  plat::Channel looped = plat::CreateMusicStream("Contador.ogg", true, false);
  ASSERT_TRUE(WaitForEnd(once, 3000));
  for (int i = 0; i < 60; ++i) {
    plat::PollSystem();
    SleepMs(5);
  }
  EXPECT_TRUE(plat::ChannelPlaying(looped));
  EXPECT_GT(plat::StreamBuffersQueued(looped), 0);
  plat::StopChannel(looped);
  EXPECT_FALSE(plat::ChannelPlaying(looped));
}

// A piece that throws on the decoding thread ends its own stream, said on the console; the next
// stream still plays.
TEST_F(AudioTest, AStreamWhosePieceThrowsEndsAndTheOthersPlayOn) {
  std::vector<std::string> printed;
  plat::CapturePrint(&printed);
  plat::FailNextMusicPieceForTests();
  plat::Channel broken = plat::CreateMusicStream("Juego.ogg", false, false);
  ASSERT_TRUE(broken);
  EXPECT_TRUE(WaitForEnd(broken, 3000));
  EXPECT_EQ(plat::StreamBuffersQueued(broken), 0);
  plat::Channel next = plat::CreateMusicStream("Juego.ogg", false, false);
  EXPECT_TRUE(WaitForQueued(next, 2, 3000));
  plat::CapturePrint(nullptr);
  EXPECT_EQ(printed, std::vector<std::string>{"Music stopped: a piece that cannot be decoded"});
}

// Streams stopped, dropped or cut off with the output while their pieces are still being decoded.
TEST_F(AudioTest, StreamsEndSafelyWhileTheyDecode) {
  for (int i = 0; i < 30; ++i) {
    plat::Channel music = plat::CreateMusicStream(i % 2 ? "Juego.ogg" : "CanonD.ogg", i % 4 == 0, false);
    ASSERT_TRUE(music);
    if (i % 5 == 0) plat::PollSystem();
    switch (i % 3) {
      case 0: plat::StopChannel(music); break;
      case 1: music.reset(); break;  // rings out unreferenced
      case 2:
        plat::ShutdownAudio();
        ASSERT_TRUE(plat::SetAudioDriver("OpenAL"));
        break;
    }
  }
  plat::ShutdownAudio();
  EXPECT_EQ(plat::ActiveChannelCount(), 0);
}

TEST_F(AudioTest, MissingFilesGiveNullAndNullIsHarmless) {
  EXPECT_FALSE(plat::LoadSound("no-such-sound.ogg", 0));
  EXPECT_FALSE(plat::CreateMusicStream("no-such-track.ogg", false, true));
  EXPECT_FALSE(plat::CreateMusicStream("arrow1.PNG", false, true));  // not Ogg Vorbis
  plat::Channel none;
  plat::ResumeChannel(none);
  plat::SetChannelVolume(none, 0.5f);
  plat::StopChannel(none);
  EXPECT_FALSE(plat::ChannelPlaying(none));
  EXPECT_FALSE(plat::CueSound(nullptr));
}

TEST_F(AudioTest, SilentOutputKeepsTheChannelSemanticsOnTheGameClock) {
  ASSERT_TRUE(plat::SetAudioDriver("Null"));
  plat::Sound done = plat::LoadSound("ExitoCarita.ogg", 0);  // 1.3 s
  ASSERT_TRUE(done);
  plat::Channel ch = plat::CueSound(done);
  EXPECT_FALSE(plat::ChannelPlaying(ch));
  plat::ResumeChannel(ch);
  plat::Channel other = plat::CueSound(done);
  plat::ResumeChannel(other);
  other.reset();
  plat::AdvanceVirtualTime(1200);
  plat::UpdateAudio();
  EXPECT_TRUE(plat::ChannelPlaying(ch));
  EXPECT_EQ(plat::ActiveChannelCount(), 2);
  plat::AdvanceVirtualTime(200);
  plat::UpdateAudio();
  EXPECT_FALSE(plat::ChannelPlaying(ch));
  EXPECT_EQ(plat::ActiveChannelCount(), 0);

  plat::Channel music = plat::CreateMusicStream("EndLevel.ogg", false, false);
  ASSERT_TRUE(music);
  EXPECT_EQ(plat::StreamHeldBytes(music), 0u);  // nothing decoded
  plat::AdvanceVirtualTime(60000);
  EXPECT_TRUE(plat::ChannelPlaying(music));
  plat::AdvanceVirtualTime(15000);
  EXPECT_FALSE(plat::ChannelPlaying(music));
}

TEST_F(AudioTest, ChannelsOfAClosedOutputFallSilent) {
  plat::Sound s = plat::LoadSound("Enojo.ogg", 0);
  plat::Channel ch = plat::CueSound(s);
  plat::ResumeChannel(ch);
  plat::Channel music = plat::CreateMusicStream("Juego.ogg", false, false);
  ASSERT_TRUE(plat::ChannelPlaying(music));
  plat::ShutdownAudio();
  EXPECT_EQ(plat::CurrentAudioDriver(), "Null");
  EXPECT_FALSE(plat::ChannelPlaying(ch));
  EXPECT_FALSE(plat::ChannelPlaying(music));
  plat::SetChannelVolume(ch, 0.5f);
  plat::StopChannel(music);
}

}  // namespace
