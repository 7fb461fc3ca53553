#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/objeto.hpp"
#include "platform/audio.hpp"

// The one music track playing, streamed, chosen by index:
// 0 menu, 1 statistics and rankings, 2 end of level, 3 gameplay, 4 to 6 further gameplay tracks.
// Its Active (inherited) gates LoadSong.
class T_MusicaStream : public T_Objeto {
 public:
  plat::Channel Channel;
  std::string File = "MenuPrincipal.ogg";
  std::uint8_t SongIndex = 0;
  std::uint8_t LoopSong = 0;

  static std::shared_ptr<T_MusicaStream> Createme();
  void LoadSong();
  void ShuffleSong();
  void ChangeSong(int index);
  void SetFile();
  void UpdateVolume();
  void CheckSongEnd();
  void Update_Me() override;
};

inline std::shared_ptr<T_MusicaStream> Current_MusicPlayer;
