#include "support/seeded_player.hpp"

#include <gtest/gtest.h>

#include <cstdio>

#include "gameplay/level.hpp"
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
  std::printf("seed %u: %d levels, %d builds (at most %d in a level), %d trades, %d left with Back, %d restarts, "
              "%d cups, %d keys used\n",
              GetParam(), report.levels, report.builds, report.most_builds_in_a_level, report.trades, report.backs,
              report.restarts, report.cups, report.keys_used);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededPlayerTest, ::testing::Values(1u, 2u, 3u));

// The player's reckoning is the reference its checks hold the game to: it must give the rules'
// own worked figures, single-precision steps and truncations included.
TEST(SeededPlayerReckoning, GivesTheRulesOwnFigures) {
  struct Case {
    const char* what;
    int difficulty, for_max, parts_used, matches, penalties, envy, earned, spent, time;
    testenv::LevelBonuses want;
  };
  const Case cases[] = {
      {"7 / 3 x 27 is 62 in single precision, not 63", 49, 7, 3, 2, 0, 1, 0, 0, 0, {62, 130, 0, 0, 192}},
      {"10 inventor points and no penalty give 20 diplomat points, not 21", 2, 10, 1, 1, 0, 1, 0, 0, 0,
       {10, 20, 0, 0, 30}},
      {"penalties divide the diplomat's points", 2, 10, 1, 1, 1, 1, 0, 0, 0, {10, 10, 0, 0, 20}},
      {"no match, no inventor and so no diplomat", 49, 7, 3, 0, 0, 1, 0, 0, 0, {0, 0, 0, 0, 0}},
      {"no envy, no diplomat", 49, 7, 3, 2, 0, 0, 0, 0, 0, {62, 0, 0, 0, 62}},
      {"the market's gain times ceil(46 / 45) = 2", 46, 0, 1, 0, 0, 1, 30, 20, 0, {0, 0, 20, 0, 20}},
      {"a loss in the market gives no merchant", 46, 0, 1, 0, 0, 1, 20, 30, 0, {0, 0, 0, 0, 0}},
      {"the time bonus as the level left it", 37, 0, 1, 0, 0, 1, 0, 0, 55, {0, 0, 0, 55, 55}},
  };
  for (const Case& c : cases) {
    T_Nivel n;
    n.Dificultad = c.difficulty;
    n.PuntosParaFelMax = c.for_max;
    n.PiezasUsadasenTotal = c.parts_used;
    n.MatchesEntotal = c.matches;
    n.PuntosPenalizadosenTotal = c.penalties;
    n.RankingPorPersona = c.envy;
    n.DineroGanado = c.earned;
    n.DineroGastado = c.spent;
    n.Puntos_TimeBonus = c.time;
    const testenv::LevelBonuses got = testenv::ReckonBonuses(n);
    EXPECT_EQ(got.inventor, c.want.inventor) << c.what;
    EXPECT_EQ(got.diplomat, c.want.diplomat) << c.what;
    EXPECT_EQ(got.merchant, c.want.merchant) << c.what;
    EXPECT_EQ(got.time, c.want.time) << c.what;
    EXPECT_EQ(got.total, c.want.total) << c.what;
  }
}

}  // namespace
