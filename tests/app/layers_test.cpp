#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_main.hpp"
#include "framework/core/game_state.hpp"
#include "gameplay/screen_hand_overs.hpp"
#include "support/game_world.hpp"

namespace {

namespace fs = std::filesystem;

// The project's own includes in the sources of one top folder that reach into another.
std::vector<std::string> IncludesInto(const std::string& from, const std::string& into) {
  std::vector<std::string> found;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(QVX_SOURCE_DIR) / from)) {
    const auto ext = e.path().extension();
    if (ext != ".cpp" && ext != ".hpp") continue;
    std::ifstream in(e.path());
    int n = 0;
    for (std::string line; std::getline(in, line);) {
      ++n;
      if (line.rfind("#include \"" + into + "/", 0) == 0)
        found.push_back(fs::relative(e.path(), QVX_SOURCE_DIR).string() + ":" + std::to_string(n) + " " + line);
    }
  }
  return found;
}

// Calls go downwards: app, then the front end, the level's screens, the framework and the platform.
// A lower folder never names a higher one; where a level's screen hands over upwards it goes
// through the hand-overs start-up sets.
TEST(Layers, NoFolderIncludesOneAboveIt) {
  const char* order[] = {"platform", "framework", "gameplay", "frontend", "app"};
  for (std::size_t low = 0; low < std::size(order); ++low)
    for (std::size_t high = low + 1; high < std::size(order); ++high)
      for (const auto& f : IncludesInto(order[low], order[high])) ADD_FAILURE() << f;
}

TEST(Layers, StartUpSetsEveryHandOverUpwards) {
  testenv::GameWorld world;
  world.Boot(1);
  ASSERT_TRUE(Current_StateManager);
  EXPECT_TRUE(Screen_HandOvers.ToMainMenu);
  EXPECT_TRUE(Screen_HandOvers.OfferGoodPersonTest);
  EXPECT_TRUE(Screen_HandOvers.NewTutorialLoader);
}

}  // namespace
