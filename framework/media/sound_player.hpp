#pragma once
#include <array>
#include <memory>
#include <string>

#include "framework/core/objeto.hpp"
#include "platform/audio.hpp"

// One loaded effect. It sits in the draw list (never drawn) so that its step can free its channel.
class T_Sound : public T_Objeto {
 public:
  std::string File;
  plat::Sound SoundObj;
  std::string SoundID;
  int SoundNumber = 0;
  plat::Channel Channel;

  // Loads the file (a run-time error when it cannot) and stores the effect in array[slot].
  static std::shared_ptr<T_Sound> Createme(const std::string& file, const std::string& name,
                                           std::array<std::shared_ptr<T_Sound>, 20>& array, int slot);
  void CheckSfxEnd();
  void Update_Me() override;
};

// The 19 effects, played by name.
class T_Sound_Player {
 public:
  plat::Channel Channel;  // of the last effect started
  std::array<std::shared_ptr<T_Sound>, 20> SoundsArray;
  int Active = 1;

  static std::shared_ptr<T_Sound_Player> Createme();
  void LoadSFX();
  void CueSoundObj(int slot);
  void PlaySfx(const std::string& name);
  void UpdateVolume();
};

inline std::shared_ptr<T_Sound_Player> Current_SoundPlayer;

// The sound start-up: chooses the audio driver and logs the drivers there are. Runs once.
void ModuleInit_Sound();
// For tests: let ModuleInit_Sound run again.
void ResetSoundForTests();
