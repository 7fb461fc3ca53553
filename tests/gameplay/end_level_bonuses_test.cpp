#include "gameplay/end_level_bonuses.hpp"

#include <gtest/gtest.h>

#include "gameplay/level_config.hpp"

namespace {

struct InventorCase {
  int dificultad, puntos, usadas, matches, expected;
};

TEST(EndLevelBonuses, InventorKeepsSinglePrecisionAndTruncates) {
  const InventorCase cases[] = {
      {49, 7, 3, 1, 62},    // 7/3 x 27 rounds below 63 in single precision
      {49, 7, 3, 0, 0},     // no match: no bonus
      {49, 7, 0, 2, 0},     // matches but no part counted: nothing to divide by
      {49, 7, -2, 2, 0},
      {37, 10, 2, 4, 100},  // trunc(37 / 1.8) = 20
      {1, 10, 1, 1, 0},     // trunc(1 / 1.8) = 0
  };
  for (const auto& c : cases)
    EXPECT_EQ(Bonus_Inventor(c.dificultad, c.puntos, c.usadas, c.matches), c.expected)
        << "D " << c.dificultad << " points " << c.puntos << " used " << c.usadas << " matches " << c.matches;
}

struct DiplomatCase {
  const char* inventor;
  int penalizados, dificultad, ranking, expected;
};

TEST(EndLevelBonuses, DiplomatUsesTheSingleConstantInDoublePrecision) {
  const DiplomatCase cases[] = {
      {"10", 0, 49, 1, 20},   // 10 x 2.0999999 = 20.99999
      {"10", 0, 49, 0, 0},    // no envy in the level
      {"62", 0, 49, -1, 0},
      {"0", 0, 49, 2, 0},     // below 1 gives 0
      {"1", 4, 49, 2, 0},     // 0.42
      {"62", 1, 49, 2, 65},   // 31 x 2.0999999 = 65.09
      {"abc", 0, 49, 1, 0},   // a shown text that is no number counts as 0
  };
  for (const auto& c : cases)
    EXPECT_EQ(Bonus_Diplomat(c.inventor, c.penalizados, c.dificultad, c.ranking), c.expected)
        << "inventor " << c.inventor << " penalty " << c.penalizados << " ranking " << c.ranking;
}

TEST(EndLevelBonuses, MerchantIsTheGainTimesTheDifficultyStepAndNeverNegative) {
  EXPECT_EQ(Bonus_Merchant(30, 20, 49), 20);  // ceil(49 / 45) = 2
  EXPECT_EQ(Bonus_Merchant(30, 20, 45), 10);
  EXPECT_EQ(Bonus_Merchant(30, 20, 91), 30);
  EXPECT_EQ(Bonus_Merchant(20, 30, 49), 0);  // a loss in the market
  EXPECT_EQ(Bonus_Merchant(20, 20, 49), 0);
}

TEST(LevelConfigDifficulty, MatchesTheShownValues) {
  EXPECT_EQ(Cnfg_Dificultad(0, 3, 3), 37);
  EXPECT_EQ(Cnfg_Dificultad(2, 5, 7), 218);
  EXPECT_EQ(Cnfg_Dificultad(2, 3, 3), 110);  // ceil(3 x 73 / 2)
}

}  // namespace
