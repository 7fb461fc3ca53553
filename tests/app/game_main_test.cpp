/*
 * Runs the whole game once in this process, with a scripted player at the keys. The poll hook
 * moves virtual time on until it holds Escape, which ends the main loop; the test then checks what
 * GameMain leaves behind: screen size, state stack and log file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/game_main.hpp"
#include "framework/core/game_state.hpp"
#include "framework/persist/data_folder.hpp"
#include "platform/platform.hpp"
#include "support/headless.hpp"

namespace {

int polls = 0;

// Each poll is one pass of the loop: 16 ms pass, and after 30 passes the player holds Escape.
void ScriptedPlayer() {
  ++polls;
  plat::AdvanceVirtualTime(16);
  // The key goes down on poll 60, after 60 x 16 = 960 ms of virtual time. The comparison is for
  // equality, so a count left over from an earlier run could miss it and leave the loop without
  // its Escape.
  if (polls == 60) plat::script::SetKey(plat::KEY_ESCAPE, true);
}

TEST(GameMain, StartsRunsAndWritesItsLogOnEscape) {
  polls = 0;
  const std::string home = testenv::MakeTempDataFolder();
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  ResetDataFolderForTests();
  testenv::ResetFramework();
  plat::EndGraphics();
  plat::AddPollHook(ScriptedPlayer);
  EXPECT_EQ(GameMain(), 0);
  plat::RemovePollHook(ScriptedPlayer);

  EXPECT_EQ(plat::GraphicsWidth(), 800);
  EXPECT_EQ(plat::GraphicsHeight(), 600);
  ASSERT_TRUE(Current_StateManager);
  EXPECT_EQ(Current_StateManager->Stack.size(), 2u) << "the first state stands twice";
  EXPECT_EQ(Current_StateManager->Stack[0], Current_StateManager->Stack[1]);

  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(plat::ReadFileBytes(home + "QVX/DebugLog.txt", bytes));
  const std::string log(bytes.begin(), bytes.end());
  const auto at = [&](const char* s) { return log.find(s); };
  // A missing line gives npos, the largest value, so the order check below would pass if only the
  // later line were absent; both are proved present first.
  ASSERT_NE(at("Graphic Drivers Initialization | \n"), std::string::npos);
  ASSERT_NE(at("Projection Matrix initialization | \n"), std::string::npos);
  EXPECT_LT(at("Graphic Drivers Initialization"), at("Projection Matrix initialization"));
  // The headless machine has no accelerated renderer, so the second back end is chosen.
  if (at("D3D7 Not Initialized: Choosing GL") != std::string::npos) {
    EXPECT_LT(at("Graphic Drivers Initialization"), at("D3D7 Not Initialized: Choosing GL"));
    EXPECT_LT(at("D3D7 Not Initialized: Choosing GL"), at("Projection Matrix initialization"));
  }
  EXPECT_EQ(at("GL Not Initialized"), std::string::npos);
  std::filesystem::remove_all(home);
}

}  // namespace
