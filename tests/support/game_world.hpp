#pragma once
#include <string>
#include <utility>
#include <vector>

// The whole game headless, as a process would hold it: a private data folder, OpenAL's silent
// output, the software screen, and the state stack that start-up leaves with the main menu on it.
// A restart writes what the exit writes, goes back to how a new process starts (FreshProcess) and
// runs the game's start-up again from the files.
namespace testenv {

class GameWorld {
 public:
  // The settings of an earlier run: English, and no player yet, so the menu makes the first one.
  GameWorld();
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  // The game's start-up from the files in the folder, with its random generator then seeded.
  void Boot(unsigned seed);
  // The exit's writes, then a start-up in a fresh process.
  void Restart(unsigned seed);
  // The console lines since the last call; the game prints many.
  std::vector<std::string> TakePrinted() { return std::exchange(printed_, {}); }

 private:
  std::string home_;  // the data folder is home_ + "QVX/", as the game finds it from XDG_DATA_HOME
  std::vector<std::string> printed_;
};

}  // namespace testenv
