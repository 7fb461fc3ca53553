/*
 * Checks the numbers a level is built from and how they change in play: difficulty, market money,
 * time bonus, turns, and the texts that show them, followed by the two random helpers.
 * Level(people, kinds, envy, speedup) builds a board and leaves it in Current_Nivel; time passes
 * only through Tick and TickFor, so timer edges can be tested exactly. Scripted or seeded random
 * numbers have to be set before the call that draws them.
 */
#include "gameplay/level.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "board_fixture.hpp"
#include "framework/text/locale.hpp"
#include "framework/text/text_box.hpp"
#include "support/text_span.hpp"

namespace {

using LevelTest = BoardTest;

TEST_F(LevelTest, DifficultyMoneyAndTimeBonusFollowTheGoldenTable) {
  const struct {
    int people, kinds, envy;
    int ranking, difficulty, money_min, money_max, bonus1, bonus3;
  } cases[] = {
      {3, 3, 0, 0, 37, 9, 71, 71, 47},         {3, 3, 1, 1, 73, 18, 139, 139, 92},
      {3, 3, 5, 2, 110, 27, 209, 209, 139},    {4, 5, 2, 2, 164, 41, 312, 312, 208},
      {5, 12, 4, 4, 513, 128, 975, 975, 650},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.people << "," << c.kinds << "," << c.envy);
    // A scripted draw is clamped into the range asked for, so the extremes show the bounds.
    for (const int pick : {INT_MIN, INT_MAX}) {
      plat::ScriptRand(&pick, 1);
      Level(c.people, c.kinds, c.envy, false);
      EXPECT_EQ(Current_Nivel->RankingPorPersona, c.ranking);
      EXPECT_EQ(Current_Nivel->Dificultad, c.difficulty);
      EXPECT_EQ(Current_Nivel->MarketMoney, pick == INT_MIN ? c.money_min : c.money_max);
      EXPECT_EQ(Current_Nivel->Puntos_TimeBonus, c.bonus1);
      EXPECT_EQ(Current_Nivel->speedup, 1);
    }
    Level(c.people, c.kinds, c.envy, true);
    EXPECT_EQ(Current_Nivel->speedup, 3);
    EXPECT_EQ(Current_Nivel->Puntos_TimeBonus, c.bonus3);
    EXPECT_EQ(Current_Nivel->Text_TimeBonusText_Numb->MyTexto, std::to_string(c.bonus3));
  }
}

// Adding 9 before dividing by 10 rounds up in whole numbers: difficulty 37 gives (703 + 9) / 10 =
// 71, and 110 gives exactly 209. The loops cover 3 to 5 people, 3 to 12 kinds and envy 0 to 4.
TEST_F(LevelTest, MoneyUpperBoundIsNineteenTenthsOfEveryReachableDifficulty) {
  for (int p = 3; p <= 5; ++p)
    for (int k = 3; k <= 12; ++k)
      for (int e = 0; e <= 4; ++e) {
        const int d = Nivel_Dificultad(p, k, e);
        EXPECT_EQ(Nivel_MaxMoney(d), (19 * d + 9) / 10) << p << " " << k << " " << e;
      }
}

// The two fields take the same argument differently. With 4 people, envy 9 gives a ranking of 3
// but keeps 9 for penalties; with 3 people, envy 256 gives a ranking of 2 while its low byte is 0,
// so penalties are off.
TEST_F(LevelTest, EnvyIsClampedForTheDifficultyButPenaltiesKeepTheRawLowByte) {
  const struct {
    int people, envy, ranking, permit;
  } cases[] = {{3, 0, 0, 0}, {3, 2, 2, 2}, {3, 3, 2, 3}, {4, 9, 3, 9}, {3, 256, 2, 0}};
  for (const auto& c : cases) {
    Level(c.people, 3, c.envy);
    EXPECT_EQ(Current_Nivel->RankingPorPersona, c.ranking) << c.envy;
    EXPECT_EQ(Current_Nivel->PermitirCalculodeRelaciones, c.permit) << c.envy;
  }
}

TEST_F(LevelTest, TextsStartWithTheTurnsScoreAndBonus) {
  T_profile::Me->Player_Score = 250;
  Level();
  // The text counts turns used, not turns left, so it begins at 0 although Turnos begins at 10.
  EXPECT_EQ(Current_Nivel->TextBoxTurnos->MyTexto, "Turns: 0");
  EXPECT_EQ(Current_Nivel->TextBoxTurnos->X, 360.0f);
  EXPECT_GT(Current_Nivel->TextBoxTurnos->y, 10.0f);  // moved down by half its height and 10
  EXPECT_EQ(Current_Nivel->Text_PlayerScore->MyTexto, "Score: 250");
  EXPECT_EQ(Current_Nivel->Text_PlayerScore->MyAlignment, -1);
  EXPECT_EQ(Current_Nivel->Text_TimeBonusText->X, 540.0f);
  EXPECT_EQ(Current_Nivel->Text_TimeBonusText_Numb->y, 60.0f);
  EXPECT_TRUE(Current_Nivel->Preloaded_BlckScreen);
}

TEST_F(LevelTest, TurnsMayGoBelowZeroAndOnlyKnownTextKindsChange) {
  Level();
  // Eleven turns from a start of 10 leave Turnos at -1; nothing stops it at zero.
  for (int i = 0; i < 11; ++i) Current_Nivel->NextTurn();
  EXPECT_EQ(Current_Nivel->Turnos, -1);
  EXPECT_EQ(Current_Nivel->TurnosUsados, 11);
  EXPECT_EQ(Current_Nivel->TextBoxTurnos->MyTexto, "Turns: 11");

  Current_Nivel->UpdateText("Score", "42");
  Current_Nivel->UpdateText("TimeBonus", "7");
  // "Turns" is not a kind UpdateText handles, so the call is ignored and the text keeps what
  // NextTurn wrote.
  Current_Nivel->UpdateText("Turns", "99");
  EXPECT_EQ(Current_Nivel->Text_PlayerScore->MyTexto, "Score: 42");
  EXPECT_EQ(Current_Nivel->Text_TimeBonusText_Numb->MyTexto, "7");
  EXPECT_EQ(Current_Nivel->TextBoxTurnos->MyTexto, "Turns: 11");
}

// "Turnos: 10" ran into "Puntos extra": up to 99 turns, and with a five-digit score, the three texts
// of the top bar keep a clear gap in both languages, in the numbers font's own widths.
TEST_F(LevelTest, TheTopBarTextsKeepApartUpTo99TurnsInBothLanguages) {
  T_profile::Me->Player_Score = 99999;
  for (const char* language : {"en", "es"}) {
    SetLocale(language);
    Level();
    auto& n = *Current_Nivel;
    // Set to 98 so that a single NextTurn writes the 99, the widest text the bar has to hold.
    n.TurnosUsados = 98;
    n.NextTurn();
    ASSERT_EQ(n.TextBoxTurnos->MyTexto, GetLocaleText("Turns", "") + ": 99");
    EXPECT_GE(GapBetween(*n.Text_PlayerScore, *n.TextBoxTurnos), 12.0f) << language;
    EXPECT_GE(GapBetween(*n.TextBoxTurnos, *n.Text_TimeBonusText), 12.0f) << language;
  }
  // The language is global and would otherwise stay Spanish for the tests that follow.
  SetLocale("en");
}

TEST_F(LevelTest, TimeBonusCountsDownEvery900MsAndStopsAtZero) {
  // Speedup changes the starting bonus but not the 900 ms interval, so both runs expect the same
  // times.
  for (const bool speedup : {false, true}) {
    SCOPED_TRACE(speedup);
    Level(3, 3, 0, speedup);
    Current_Nivel->Puntos_TimeBonus = 2;
    TickFor(900);
    EXPECT_EQ(Current_Nivel->Puntos_TimeBonus, 2);  // a tick comes strictly after the interval
    Tick();
    EXPECT_EQ(Current_Nivel->Puntos_TimeBonus, 1);
    EXPECT_EQ(Current_Nivel->Text_TimeBonusText_Numb->MyTexto, "1");
    TickFor(905);  // the next interval counts from the tick, at the 5 ms grain
    EXPECT_EQ(Current_Nivel->Puntos_TimeBonus, 0);
    // Reaching 0 does not stop the timer yet; the next tick finds nothing left to take and
    // switches it off, which keeps the bonus from going negative.
    EXPECT_TRUE(Current_Nivel->Timer_TimeBonus->Active);
    TickFor(905);
    EXPECT_FALSE(Current_Nivel->Timer_TimeBonus->Active);
    TickFor(3000);
    EXPECT_EQ(Current_Nivel->Puntos_TimeBonus, 0);
    EXPECT_EQ(Current_Nivel->Text_TimeBonusText_Numb->MyTexto, "0");
  }
}

TEST_F(LevelTest, StopBonusTimerFreezesTheBonus) {
  Level();
  const int start = Current_Nivel->Puntos_TimeBonus;
  Current_Nivel->StopBonusTimer();
  TickFor(5000);
  EXPECT_EQ(Current_Nivel->Puntos_TimeBonus, start);
}

TEST_F(LevelTest, ShuffleSequenceHoldsEachValueAtMostTwiceAndReshufflesTheSameMultiset) {
  for (int len = 1; len <= 7; ++len) {
    // Many seeds per length, because a value drawn three times would turn up only in some orders.
    for (int seed = 0; seed < 200; ++seed) {
      plat::SeedRnd(seed);
      const auto s = T_rand_shuffle::createme({});
      s->Create_random_array(len);
      ASSERT_EQ(s->Max_lenght, len);
      std::map<int, int> seen;
      for (const int v : s->MyArray) {
        ASSERT_GE(v, 0);
        ASSERT_LT(v, len);
        ASSERT_LE(++seen[v], 2) << "len " << len << " seed " << seed;
      }
      std::vector<int> first = s->MyArray;
      std::vector<int> drawn;
      // Drawing exactly len numbers uses up the sequence. The last draw reshuffles it and sets the
      // index back to 0, so MyArray read afterwards is already the next round.
      for (int i = 0; i < len; ++i) drawn.push_back(s->GetNumber());
      EXPECT_EQ(drawn, first);  // handed out in drawing order
      EXPECT_EQ(s->ActualIndex, 0);
      std::vector<int> after = s->MyArray;
      // Sorting both removes the order and leaves only the contents to compare, repeated values
      // included.
      std::sort(first.begin(), first.end());
      std::sort(after.begin(), after.end());
      EXPECT_EQ(after, first);
      if (len == 1) {
        EXPECT_EQ(s->GetNumber(), 0);
      }
    }
  }
}

TEST_F(LevelTest, RandomRecordIsTheMinimalStandardGenerator) {
  // The clock is set to 1 before Create(0), and the record then starts from seed 1. The first step
  // is 1 * 16807, divided by 2147483646 to give a fraction.
  plat::SetVirtualTime(1);
  const auto r = T_Random::Create(0);
  EXPECT_EQ(r->seed, 1.0);
  EXPECT_DOUBLE_EQ(r->getnumber(), 16807.0 / 2147483646.0);
  EXPECT_EQ(r->last, 16807.0);
  EXPECT_EQ(r->Rnd(0.0, 0.0), 0);
}

}  // namespace
