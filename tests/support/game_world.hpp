#pragma once
#include <string>
#include <utility>
#include <vector>

// The whole game headless, as a process would hold it: a private data folder, the game's texts,
// OpenAL's silent output, the software screen, and the state stack that start-up leaves with the
// main menu on it. A restart writes what the exit writes, forgets everything a new process would
// not have, and starts again from the files.
namespace testenv {

class GameWorld {
 public:
  // The settings of an earlier run: English, and no player yet, so the menu makes the first one.
  GameWorld();
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  // Start-up from the files in the folder, with the game's random generator seeded.
  void Boot(unsigned seed);
  // The exit's writes, then a start-up in a fresh process.
  void Restart(unsigned seed);
  // The console lines since the last call; the game prints many.
  std::vector<std::string> TakePrinted() { return std::exchange(printed_, {}); }

  // Every global a new process starts without.
  static void Forget();
  // Those of them a level on the board makes: the pieces, people, invention, market, level, timers.
  static void ForgetBoardGlobals();
  // Those of them the menu and its windows make: the settings, the profiles, sound, music, texts.
  static void ForgetMenuGlobals();

 private:
  std::string folder_;
  std::vector<std::string> printed_;
};

}  // namespace testenv
