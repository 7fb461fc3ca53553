/*
 * Checks how a person receives needs and happiness: the random starting values, the size and
 * placing of each batch of needs, and the numbers, colours and match sounds that go with them.
 * Creating a person draws a happiness and a first batch; NuevaNecesidad adds later batches, at
 * once or through a delayed event, and updates the totals kept in Current_Nivel. Random results
 * are tested by reseeding before each draw and comparing the extremes over many seeds. A level
 * must exist before a person is made, since the kinds come from it.
 */
#include "gameplay/person.hpp"

#include <map>
#include <set>

#include "board_fixture.hpp"
#include "framework/text/text_box.hpp"
#include "gameplay/envy_icon.hpp"
#include "support/text_span.hpp"

namespace {

class PersonTest : public BoardTest {
 protected:
  // Builds a new level only when there is none or its number of kinds differs, so loops over seeds
  // keep adding people to the same level.
  static std::shared_ptr<T_Persona> Person(int kinds, int needs = 3, int id = 0) {
    if (!Current_Nivel || Current_Nivel->catPiezaspPersona != kinds) Level(3, kinds, 0);
    return T_Persona::Createme(300, 110, needs, id);
  }
  static void DropNeeds(T_Persona& p) {
    // Goes through a snapshot, so the list may change while the needs delete themselves. Needs
    // left in the list would keep their positions taken for the next batch.
    for (const auto& n : p.Array_Necesidad.Snapshot()) n->DeleteMe();
    p.Array_Necesidad.Clear();
  }
};

TEST_F(PersonTest, MaximumAndStartingHappinessFollowTheKinds) {
  for (const int kinds : {3, 12}) {
    int lo = 1000, hi = -1;
    for (int seed = 0; seed < 80; ++seed) {
      // Seeded before the person is made, because the starting happiness is drawn at creation.
      plat::SeedRnd(seed);
      const auto p = Person(kinds);
      ASSERT_EQ(p->FelicidadMax, 2 * kinds + 2);
      lo = std::min(lo, p->Felicidad);
      hi = std::max(hi, p->Felicidad);
      EXPECT_EQ(p->Textbox_PuntosFelicidad->MyTexto, std::to_string(p->Felicidad));
      EXPECT_EQ(p->Textbox_MaxFelicidad->MyTexto, "/" + std::to_string(p->FelicidadMax));
    }
    EXPECT_EQ(lo, 0) << kinds;
    // The start reaches at most half the maximum: 3 kinds give a maximum of 8 and a start of 0 to
    // 4, 12 kinds give 26 and 0 to 13.
    EXPECT_EQ(hi, kinds + 1) << kinds;
  }
}

// "10/10" must not read "1010": every happiness up to the largest maximum stands clear of every
// maximum, in the numbers font's own widths.
TEST_F(PersonTest, HappinessStandsClearOfItsMaximum) {
  const auto p = Person(12);
  T_TextBox& number = *p->Textbox_PuntosFelicidad;
  T_TextBox& maximum = *p->Textbox_MaxFelicidad;
  float narrowest = 1000.0f;
  for (int kinds = 3; kinds <= 12; ++kinds) {
    maximum.MyTexto = "/" + std::to_string(2 * kinds + 2);
    // 26 is 2 * 12 + 2, the largest maximum; the negative values add the width of a minus sign.
    for (int happiness = -9; happiness <= 26; ++happiness) {
      number.MyTexto = std::to_string(happiness);
      narrowest = std::min(narrowest, GapBetween(number, maximum));
    }
  }
  EXPECT_GE(narrowest, 2.0f);
}

TEST_F(PersonTest, PointsToReachTheMaximumAddUpOverThePeople) {
  Level(3, 3, 0);
  const auto a = T_Persona::Createme(300, 110, 3, 0);
  const auto b = T_Persona::Createme(300, 220, 3, 1);
  // Each maximum is 2 * 3 + 2 = 8, so two people make 16. Starts of 1 and 3, for example, leave 12
  // points.
  EXPECT_EQ(Current_Nivel->PuntosParaFelMax, 16 - a->Felicidad - b->Felicidad);
}

TEST_F(PersonTest, BatchesAboveFourAreCutByUpToHalf) {
  const struct {
    int count, lo, hi;
  } cases[] = {{3, 3, 3}, {4, 4, 4}, {5, 3, 5}, {6, 4, 6}, {12, 7, 12}};
  const auto p = Person(12);
  for (const auto& c : cases) {
    std::set<int> sizes;
    for (int seed = 0; seed < 120; ++seed) {
      plat::SeedRnd(seed);
      DropNeeds(*p);
      p->NuevaNecesidad(c.count, 300, 110);
      sizes.insert(p->Array_Necesidad.Count());
    }
    // The set is sorted, so its ends are the smallest and largest batch seen; the seeds must reach
    // both limits exactly.
    EXPECT_EQ(*sizes.begin(), c.lo) << c.count;
    EXPECT_EQ(*sizes.rbegin(), c.hi) << c.count;
  }
}

TEST_F(PersonTest, NeedsStayBelowTheLevelsKindsOnDistinctPositions) {
  for (const int kinds : {3, 5, 12}) {
    const auto p = Person(kinds, kinds);
    for (int seed = 0; seed < 80; ++seed) {
      plat::SeedRnd(seed);
      DropNeeds(*p);
      p->NuevaNecesidad(kinds, 300, 110);
      // A level with 12 kinds still draws needs from the first 7 only, numbers 0 to 6.
      const int t = std::min(kinds, 7);
      std::set<int> slots;
      std::map<int, int> visible;
      p->Array_Necesidad.ForEach([&](const std::shared_ptr<T_Pieza>& n) {
        EXPECT_GE(n->CaracteristicaId, 0);
        EXPECT_LT(n->CaracteristicaId, t);
        EXPECT_EQ(n->Ubicacion, kUbicacion_Necesidad);
        EXPECT_TRUE(slots.insert(n->SlotNumber).second);
        // Position 0 lies at 300 + 40 + 20 = 360, position 1 at 400, and so on in steps of 40.
        EXPECT_EQ(n->X, 300.0f + 40.0f * static_cast<float>(n->SlotNumber + 1) + 20.0f);
        EXPECT_EQ(p->Array_SlotsXCoords[static_cast<std::size_t>(n->SlotNumber)], static_cast<int>(n->X));
        if (!n->Hidden) ++visible[n->CaracteristicaId];
      });
      // One run of the sequence serves a batch no longer than the kinds.
      if (kinds <= 7) {
        for (const auto& [kind, times] : visible) EXPECT_LE(times, 2) << kind;
      }
    }
  }
}

TEST_F(PersonTest, HiddenNeedsShowTheHiddenPictureButKeepARealKind) {
  int hidden = 0;
  const auto p = Person(3, 3);
  for (int seed = 0; seed < 60; ++seed) {
    plat::SeedRnd(seed);
    DropNeeds(*p);
    p->NuevaNecesidad(3, 300, 110);
    p->Array_Necesidad.ForEach([&](const std::shared_ptr<T_Pieza>& n) {
      if (!n->Hidden) return;
      ++hidden;
      EXPECT_EQ(n->ImagePath, "formaH.png");
      EXPECT_LT(n->CaracteristicaId, 3);
    });
  }
  // Without this check the test would pass even if no seed produced a hidden need.
  EXPECT_GT(hidden, 0);
}

TEST_F(PersonTest, ANewBatchBesideARemainingHiddenNeedTakesFreePositions) {
  for (const int kept : {0, 3, 5}) {
    const auto p = Person(12, 3);
    DropNeeds(*p);
    // Placed by the same formula as a real need: position 3 gives 300 + 160 + 20 = 480.
    const auto h = T_Pieza::CreateMePieza(300.0f + 40.0f * static_cast<float>(kept + 1) + 20.0f, 110, 7,
                                          kUbicacion_Necesidad);
    h->SlotNumber = kept;
    p->Array_Necesidad.AddLast(h);
    p->NuevaNecesidad(4, 300, 110);
    std::set<int> slots;
    p->Array_Necesidad.ForEach([&](const std::shared_ptr<T_Pieza>& n) { EXPECT_TRUE(slots.insert(n->SlotNumber).second); });
    // A batch of 4 is never cut, so 4 new needs and the kept one fill 5 different positions.
    EXPECT_EQ(slots.size(), 5u) << kept;
  }
}

TEST_F(PersonTest, NewNeedsGrowFromATenth) {
  const auto n = Person(3)->Array_Necesidad.First();
  EXPECT_FLOAT_EQ(n->Escala, 0.1f);
  // Growth lasts 400 ms, so it is complete after 410.
  TickFor(410);
  EXPECT_FLOAT_EQ(n->Escala, 1.0f);
}

TEST_F(PersonTest, OnlyLaterBatchesCountTheRequestedNeeds) {
  Level(3, 12, 0);
  const auto p = T_Persona::Createme(300, 110, 12, 0);
  // The batch made together with the person is not counted.
  EXPECT_EQ(Current_Nivel->NecesidadesenTotal, 0);
  DropNeeds(*p);
  p->Felicidad = 0;
  p->NuevaNecesidad(12, 300, 110);
  // The total takes the 12 requested, although the cut may place as few as 7.
  EXPECT_EQ(Current_Nivel->NecesidadesenTotal, 12);
  p->Felicidad = p->FelicidadMax;
  p->NuevaNecesidad(6, 300, 110);
  // At the maximum the request is refused and the total does not move.
  EXPECT_EQ(Current_Nivel->NecesidadesenTotal, 12);
}

TEST_F(PersonTest, HappinessPercentageIsAnIntegerShareOfTheMaximum) {
  const auto p = Person(3);
  const struct {
    int fel, max;
    float pct;
  } cases[] = {{-3, 8, 0}, {0, 8, 0}, {4, 8, 50}, {7, 8, 87}, {8, 8, 100}, {9, 8, 112}, {5, 0, 0}};
  for (const auto& c : cases) {
    p->Felicidad = c.fel;
    p->FelicidadMax = c.max;
    EXPECT_EQ(p->Get_Felcidad_Porcentaje(0), c.pct) << c.fel << "/" << c.max;
  }
}

TEST_F(PersonTest, MatchSoundTellsTheGainReadWhenItPlays) {
  const struct {
    int gain;
    const char* file;
  } cases[] = {{0, ""}, {1, "Coinc-Niv1.ogg"}, {7, "Coinc-Niv7.ogg"}, {8, ""}};
  for (const bool speedup : {false, true}) {
    Level(3, 3, 0, speedup);
    const auto p = T_Persona::Createme(300, 110, 3, 0);
    for (const auto& c : cases) {
      // Drops the previous case's channel, so LastEffect() cannot report its sound.
      Current_SoundPlayer->Channel.reset();
      p->cantsatisfaccion = 3;
      p->MatchSound_Timeset(300);
      // Changed after the request: the sound must follow this gain, not the 3 that stood when it
      // was scheduled.
      p->cantsatisfaccion = c.gain;
      // The 300 ms delay is divided by 3 under speed-up: silent at 290 or 90, played by 310 or
      // 110.
      TickFor(speedup ? 90 : 290);
      EXPECT_EQ(LastEffect(), "");
      TickFor(speedup ? 20 : 20);
      EXPECT_EQ(LastEffect(), c.file) << c.gain << " " << speedup;
    }
  }
}

TEST_F(PersonTest, PersonalColoursGoByIdAndTintTheNumbers) {
  Level(3, 3, 0);
  const struct {
    int id, r, g, b;
  } cases[] = {{0, 100, 230, 100}, {1, 230, 100, 100}, {2, 108, 115, 255}, {3, 200, 200, 100},
               {4, 100, 200, 200}, {5, 200, 100, 200}, {6, 0, 0, 0}};
  for (const auto& c : cases) {
    const auto p = T_Persona::Createme(300, 110, 3, c.id);
    EXPECT_EQ(p->Prns_Color_R, c.r);
    EXPECT_EQ(p->Prns_Color_G, c.g);
    EXPECT_EQ(p->Prns_Color_B, c.b);
    EXPECT_EQ(p->Textbox_PuntosFelicidad->C_Green, c.g);
    EXPECT_EQ(p->Textbox_MaxFelicidad->C_Blue, c.b);
  }
}

TEST_F(PersonTest, NewNeedsEventWaitsItsDelayAndIsRefusedAtTheMaximum) {
  Level(3, 5, 0);
  const auto p = T_Persona::Createme(300, 110, 3, 0);
  DropNeeds(*p);
  p->Felicidad = p->FelicidadMax;
  p->Evento_NuevaNecesidad(600, 5);
  // At the maximum the request is refused when made, so nothing is queued.
  EXPECT_TRUE(p->MyEvents.IsEmpty());
  p->Felicidad = 0;
  p->Evento_NuevaNecesidad(600, 5);
  ASSERT_EQ(p->MyEvents.Count(), 1);
  p->X = 500;  // the batch goes where the person stood when asked
  // At exactly 600 ms the batch is still waiting; it comes within the next two ticks.
  TickFor(600);
  EXPECT_TRUE(p->Array_Necesidad.IsEmpty());
  Tick(2);
  EXPECT_TRUE(p->MyEvents.IsEmpty());
  ASSERT_GE(p->Array_Necesidad.Count(), 3);
  EXPECT_LE(p->Array_Necesidad.Count(), 5);
  // 300 + 40 + 20 = 360; the person's new place would give 560.
  EXPECT_EQ(p->Array_Necesidad.First()->X, 360.0f);
}

}  // namespace
