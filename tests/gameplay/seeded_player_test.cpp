#include "support/seeded_player.hpp"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/game_world.hpp"

namespace {

// Three players, each with a seed of its own, play ten levels apiece from the main menu through
// the configuration, the board and the end-of-level screen at speed-up 3, and find nothing amiss.
class SeededPlayerTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(SeededPlayerTest, PlaysTenLevelsAndEverythingStillHolds) {
  testenv::GameWorld world;
  testenv::SeededPlayer player(world, GetParam());
  if (GetParam() == 1) player.SaveScreenshots("seeded-player-");
  const auto& report = player.Play(10);
  for (const auto& f : report.faults) ADD_FAILURE() << f;
  EXPECT_EQ(report.levels, 10);
  EXPECT_GT(report.builds, report.levels) << "a level takes more than one build";
  std::printf("seed %u: %d levels, %d builds, %d trades, %d left with Back, %d restarts, %d cups, %d keys used\n",
              GetParam(), report.levels, report.builds, report.trades, report.backs, report.restarts, report.cups,
              report.keys_used);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededPlayerTest, ::testing::Values(1u, 2u, 3u));

}  // namespace
