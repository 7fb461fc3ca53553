#include "framework/media/music_player.hpp"

#include "framework/persist/profile.hpp"
#include "platform/input.hpp"
#include "platform/random.hpp"

namespace {

// The player is never in the draw list, so its step runs at every input poll instead: when a track
// ends the music goes on.
void MusicPollHook() {
  if (Current_MusicPlayer) Current_MusicPlayer->Update_Me();
}

}  // namespace

std::shared_ptr<T_MusicaStream> T_MusicaStream::Createme() {
  Current_MusicPlayer = std::make_shared<T_MusicaStream>();
  plat::AddPollHook(&MusicPollHook);
  Current_MusicPlayer->LoadSong();
  return Current_MusicPlayer;
}

void T_MusicaStream::ChangeSong(int index) {
  if (Channel) plat::StopChannel(Channel);
  SongIndex = static_cast<std::uint8_t>(index);
  SetFile();
  LoadSong();
}

void T_MusicaStream::ShuffleSong() {
  SongIndex = static_cast<std::uint8_t>(plat::Rand(3, 6));
  SetFile();
  if (Channel) plat::StopChannel(Channel);
  LoadSong();
}

void T_MusicaStream::LoadSong() {
  if (!Active) return;
  // A missing file gives a null channel: silence until the next song is chosen.
  Channel = plat::CreateMusicStream(File, LoopSong != 0, true);
  UpdateVolume();
  plat::ResumeChannel(Channel);
}

void T_MusicaStream::UpdateVolume() {
  if (T_profile::Me) plat::SetChannelVolume(Channel, T_profile::Me->byte_Volume_Music / 255.0f);
}

void T_MusicaStream::SetFile() {
  static const char* const kTracks[7] = {"MenuPrincipal.ogg", "HighScores.ogg", "EndLevel.ogg", "Juego.ogg",
                                         "CanonD.ogg",        "NocturneF.ogg",  "ToccataF.ogg"};
  if (SongIndex < 7) File = kTracks[SongIndex];
}

void T_MusicaStream::CheckSongEnd() {
  if (!Active || !Channel || plat::ChannelPlaying(Channel)) return;
  // Gameplay tracks give way to another gameplay track; the menu and ranking tracks start again.
  if (SongIndex >= 3) ShuffleSong();
  else LoadSong();
}

void T_MusicaStream::Update_Me() { CheckSongEnd(); }
