/*
 * Boots the game against a private folder with an English settings file already in it, and passes
 * through FreshProcess between boots, so that game state carries over by way of the files.
 */
#include "support/game_world.hpp"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "app/game_main.hpp"
#include "framework/persist/data_folder.hpp"
#include "framework/persist/settings_file.hpp"
#include "platform/platform.hpp"
#include "support/fresh_process.hpp"
#include "support/headless.hpp"

namespace testenv {

GameWorld::GameWorld() {
  FreshProcess();
  home_ = MakeTempDataFolder();
  setenv("XDG_DATA_HOME", home_.c_str(), 1);
  ModuleInit_DataFolder();
  T_INI ini;
  ini.Language = "en";
  ini.Save_ini();
  FreshProcess();
}

GameWorld::~GameWorld() {
  FreshProcess();
  std::filesystem::remove_all(home_);
}

void GameWorld::Boot(unsigned seed) {
  setenv("XDG_DATA_HOME", home_.c_str(), 1);
  plat::CapturePrint(&printed_);
  if (!GameStartUp()) throw std::runtime_error("the game's start-up opened no window");
  // Seeded after start-up, so random numbers drawn during it do not shift the sequence a test
  // sees.
  plat::SeedRnd(static_cast<int>(seed));
}

void GameWorld::Restart(unsigned seed) {
  GameExitSteps();
  FreshProcess();
  Boot(seed);
}

}  // namespace testenv
