/*
 * Builds whole boards with Create_Nivel(kinds, people, envy) and reads the result back through the
 * globals it fills: the market, the inventory, the level and the list of people. Random parts are
 * checked over several seeds, as rules that must hold for each draw rather than as fixed outcomes.
 * Loops call ForgetBoard first, then seed the generator, then build, because the build consumes
 * the random numbers.
 */
#include "gameplay/level_builder.hpp"

#include <algorithm>
#include <set>

#include "board_fixture.hpp"
#include "gameplay/envy_icon.hpp"

namespace {

using LevelBuilderTest = BoardTest;

TEST_F(LevelBuilderTest, MarketOffersOneItemPerKindUpToSeven) {
  // The market stops at seven items: 3 kinds give 3 items, 7 give 7, and 12 still give 7. The
  // inventory size follows the same min(kinds, 7).
  const struct {
    int kinds, items;
  } cases[] = {{3, 3}, {7, 7}, {12, 7}};
  for (const auto& c : cases) {
    ForgetBoard();
    Create_Nivel(c.kinds, 3, 0);
    ASSERT_EQ(Current_Mercado->MisPiezas.Count(), c.items) << c.kinds;
    for (int i = 0; i < c.items; ++i) {
      const auto item = Current_Mercado->MisPiezas.ValueAtIndex(i);
      EXPECT_EQ(item->CaracteristicaId, i);
      EXPECT_EQ(item->Ubicacion, kUbicacion_Mercado);
      EXPECT_EQ(item->X, 98.0f);
      EXPECT_EQ(item->y, 160.0f + 50.0f * static_cast<float>(i));
    }
    EXPECT_EQ(Current_Invento->Size_Max, std::min(c.kinds, 7));
    EXPECT_EQ(Current_Nivel->Turnos, 10);
  }
}

TEST_F(LevelBuilderTest, PeopleStandInAColumnWithThreeToKindsNeeds) {
  for (int seed = 0; seed < 15; ++seed) {
    ForgetBoard();
    plat::SeedRnd(seed);
    Create_Nivel(12, 5, 0);
    ASSERT_EQ(Lista_Personas.Count(), 5);
    int k = 0;
    Lista_Personas.ForEach([&](const std::shared_ptr<T_Persona>& p) {
      EXPECT_EQ(p->id, k);
      EXPECT_EQ(p->X, 300.0f);
      // k is raised here, after the id check, so ids start at 0 while heights start at 110: person
      // 0 stands at 110, person 1 at 220.
      EXPECT_EQ(p->y, 110.0f * static_cast<float>(++k));
      EXPECT_GE(p->Array_Necesidad.Count(), 3);
      EXPECT_LE(p->Array_Necesidad.Count(), 12);
    });
    EXPECT_GE(Ultima_CantidadNecesidades, 3);
    EXPECT_LE(Ultima_CantidadNecesidades, 12);
  }
}

TEST_F(LevelBuilderTest, RankingsAreRandomOrdersOfTheOthersCutToAFallingEnvy) {
  for (int people = 3; people <= 5; ++people) {
    // The values cover no envy, one, the largest a board can hold, and one past it. With 3 people
    // that is 0, 1, 2 and 4, and the 4 must act like 2.
    for (const int envy : {0, 1, people - 1, people + 1}) {
      for (int seed = 0; seed < 2; ++seed) {
        ForgetBoard();
        plat::SeedRnd(seed * 31 + envy);
        Create_Nivel(3, people, envy);
        // Nobody can envy more than the others present. From here e falls by one per person and
        // stops at 0, so 5 people with envy 4 get rankings of 4, 3, 2, 1 and 0 entries.
        int e = std::min(envy, people - 1);
        Lista_Personas.ForEach([&](const std::shared_ptr<T_Persona>& p) {
          ASSERT_EQ(p->Envidias, e);
          std::set<int> ids;
          for (int s = 0; s < 10; ++s) {
            const auto o = p->Array_OpinionPersona[static_cast<std::size_t>(s)].lock();
            // Slots from e on must be empty, so a ranking has no gaps and its length equals
            // Envidias.
            if (s >= e) {
              EXPECT_FALSE(o) << "slot " << s;
              continue;
            }
            ASSERT_TRUE(o);
            EXPECT_NE(o.get(), p.get());
            // insert reports false in second when the id is already there, which catches a person
            // ranked twice.
            EXPECT_TRUE(ids.insert(o->id).second);
          }
          ASSERT_EQ(p->Lista_HR_Iconos.Count(), e);
          for (int i = 0; i < e; ++i) {
            const auto icon = p->Lista_HR_Iconos.ValueAtIndex(i);
            const auto envied = p->Array_OpinionPersona[static_cast<std::size_t>(i)].lock();
            EXPECT_EQ(icon->id_pers, envied->id);
            EXPECT_EQ(icon->y, p->y + 45.0f);
            EXPECT_EQ(icon->X, p->X + Ancho_IconoHaterank * static_cast<float>(i));
            EXPECT_EQ(icon->C_red, 255);  // the icon is white; its overlay wears the envied colour
            EXPECT_EQ(icon->Mylightcolor->C_red, envied->Prns_Color_R);
            EXPECT_EQ(icon->Mylightcolor->C_Green, envied->Prns_Color_G);
          }
          e = std::max(e - 1, 0);
        });
      }
    }
  }
}

TEST_F(LevelBuilderTest, BeforeTheCutEveryRankingHoldsAllTheOthers) {
  // With the largest envy the first person keeps its whole ranking.
  for (int seed = 0; seed < 6; ++seed) {
    ForgetBoard();
    plat::SeedRnd(seed);
    Create_Nivel(3, 5, 4);
    const auto first = Lista_Personas.First();
    std::set<int> ids;
    for (int s = 0; s < 4; ++s) ids.insert(first->Array_OpinionPersona[static_cast<std::size_t>(s)].lock()->id);
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4}));
  }
}

TEST_F(LevelBuilderTest, FirstPricesCountEveryOutstandingNeedHiddenOnesToo) {
  // Gathered over all eight seeds, since a single board may happen to have no hidden need. Without
  // it the price check could pass without a hidden need ever being counted.
  bool saw_hidden = false;
  for (int seed = 0; seed < 8; ++seed) {
    ForgetBoard();
    plat::SeedRnd(seed);
    Create_Nivel(5, 4, 1);
    std::array<int, 9> count{};
    Lista_Personas.ForEach([&](const std::shared_ptr<T_Persona>& p) {
      p->Array_Necesidad.ForEach([&](const std::shared_ptr<T_Pieza>& n) {
        ++count[static_cast<std::size_t>(n->CaracteristicaId)];
        saw_hidden |= n->Hidden != 0;
      });
    });
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(Current_Mercado->Arr_Precios[static_cast<std::size_t>(k)], count[static_cast<std::size_t>(k)]);
      EXPECT_EQ(Current_Mercado->Arr_TextosPrecio[static_cast<std::size_t>(k)]->MyTexto,
                std::to_string(count[static_cast<std::size_t>(k)]));
    }
  }
  EXPECT_TRUE(saw_hidden);
}

// A ranking has ten slots, so at most ten others can be ranked and the board ends at eleven
// people. Envy 20 is then cut to 10, the number of others.
TEST_F(LevelBuilderTest, ABoardLargerThanARankingCanHoldIsCutToElevenPeople) {
  Create_Nivel(3, 15, 20);
  EXPECT_EQ(Lista_Personas.Count(), 11);
  EXPECT_EQ(Current_Nivel->cantPersonas, 11);
  EXPECT_EQ(Lista_Personas.First()->Envidias, 10);
}

}  // namespace
