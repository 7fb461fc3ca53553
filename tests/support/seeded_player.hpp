#pragma once
#include <array>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/persist/profile.hpp"

class T_Nivel;
class T_Objeto;
class T_PantallaEndLevel;
class T_ventanaSimple;

// A player that plays whole levels through the real screens, the way a person does: only by
// clicking what stands on the screen (spinners, keys and Start; buy, sell, pieces into the
// invention and back, Build; the end-of-level windows and Continue), with Back in the middle of a
// build, Escape and a restart now and then. Its own choices come from its seed; the game's
// generator is seeded from it too, so a seed replays the same game. After every build turn and
// every level it checks what must always hold and records each breach as a fault.
namespace testenv {

class GameWorld;

// The bonuses of a won level, by the player's own reckoning of the rules.
struct LevelBonuses {
  int inventor = 0, diplomat = 0, merchant = 0, time = 0, total = 0;
};
LevelBonuses ReckonBonuses(const T_Nivel& level);

struct PlayReport {
  int levels = 0;    // levels won and left with Continue
  int builds = 0;
  int backs = 0;     // levels left with Back
  int restarts = 0;  // Escape and a start from the saved files
  int trades = 0;
  int cups = 0;
  int keys_used = 0;
  int most_builds_in_a_level = 0;  // builds from one level won to the next
  std::vector<std::string> faults;
};

class SeededPlayer {
 public:
  SeededPlayer(GameWorld& world, unsigned seed);

  // Plays until `levels` levels were won or a fault was found; `after_level` runs after each won
  // level, back on the configuration screen.
  const PlayReport& Play(int levels, const std::function<void(const PlayReport&)>& after_level = {});
  // Screens worth a look are saved under this prefix ("" for none).
  void SaveScreenshots(const std::string& prefix) { shots_ = prefix; }
  // Every level then has these people, piece kinds and envy (within what the profile allows at
  // the start), so that what a level holds in memory is the same from the first to the last.
  void KeepLevelSize(int people, int kinds, int envy) { fixed_size_ = {people, kinds, envy}; }
  // Never holds Escape to start again from the saved files: one process plays every level.
  void NoRestarts() { restarts_ = false; }

 private:
  // Driving the real main loop on the virtual clock.
  void Pass(int steps, bool draw = true);
  void Wait(int ms);
  bool WaitFor(const std::function<bool()>& done, int maxMs);
  void Click(const T_Objeto& o);
  bool Chance(double p);
  int Pick(int lo, int hi);

  // The screens.
  void PlayMenu();
  void PlayConfiguration();
  void PlayLevel();
  void PlayTurn();
  void FinishLevel();
  void AnswerWindows();
  bool AnswerWindow(const T_ventanaSimple& w);
  void Restart();
  void CountedByTheExit();

  // The player's moves on the board, each checked as it happens.
  void Trade(int kind, bool buy);
  void PutPiece(int kind);
  void TakeBackPiece();
  int WantedKind();
  void Build();

  // What must always hold.
  void Fault(const std::string& what);
  void CheckBoard(const std::vector<int>& before, int parts);
  void CheckArrival();
  void CheckSavedProfile();
  void CheckProfile(const char* when);
  void CheckListSizes();
  void ExpectLevelResult(bool won);
  void CheckBonusesShown(const T_PantallaEndLevel& screen);
  void Shot(const std::string& name);

  GameWorld& world_;
  unsigned seed_;
  std::mt19937 rng_;
  PlayReport report_;
  std::string shots_;

  // What the profile must hold, kept up to date with every move; Expect_valid_ is false until
  // the first arrival on the configuration screen takes it from the game.
  T_profile expect_;
  bool expect_valid_ = false;
  bool level_pending_ = false;  // a level was started and its result not yet checked
  bool level_won_ = false;
  LevelBonuses level_bonus_;    // the bonuses of the level just won, as the rules give them
  int objective_choice_ = -1;   // the cup chosen in the window, -1 when none opened
  bool key_window_seen_ = false;
  int continue_policy_ = 0;
  std::array<int, 3> fixed_size_{};  // people, kinds, envy; all 0 for levels of any size
  bool restarts_ = true;
  int builds_in_level_ = 0;     // builds since the last level won
  // The draw and timer lists on the configuration screen, by key buttons shown.
  std::vector<std::pair<int, int>> list_sizes_ = std::vector<std::pair<int, int>>(4, {-1, -1});
};

}  // namespace testenv
