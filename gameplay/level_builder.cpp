#include "gameplay/level_builder.hpp"

#include <algorithm>
#include <vector>

#include "framework/core/module_init.hpp"
#include "gameplay/invention.hpp"
#include "gameplay/level.hpp"
#include "gameplay/market.hpp"
#include "gameplay/person.hpp"
#include "gameplay/piece.hpp"
#include "platform/graphics.hpp"
#include "platform/random.hpp"

namespace {
// A person ranks the others in ten slots, so a board holds at most eleven people.
constexpr int kMaxPeople = 11;
}  // namespace

void ModuleInit_LevelBuilder() {
  static bool done = false;
  if (!ModuleInit_FirstRun(done)) return;
  ModuleInit_Gameplay();
}

void Create_Nivel(int pieceKinds, int people, int envy) {
  ModuleInit_LevelBuilder();
  people = std::clamp(people, 0, kMaxPeople);
  Current_Nivel = T_Nivel::CreateMe(10, people, pieceKinds, envy);
  T_InventoConjunto::CreateMe(pieceKinds);
  T_MercadodePiezas::CreateMe();
  for (int i = 0; i < pieceKinds && i < 7; ++i)
    Current_Mercado->AddPieza(T_Pieza::CreateMePieza(100.0f, 100.0f + 40.0f * static_cast<float>(i), i, 0));
  Create_Personas(people, pieceKinds, envy);
  // Objects act in list order. The market goes after the people, so a price refresh that falls due
  // in the same step as new needs (a late step covers both) counts those needs.
  if (const auto last = Lista_Personas.Last()) {
    Lista_Objetos.Remove(Current_Mercado.get());
    Lista_Objetos.InsertAfter(last.get(), {Current_Mercado});
  }
  Current_Mercado->Calculate_Demanda();
  plat::SetColor(255, 255, 255);
}

void Create_Personas(int people, int pieceKinds, int) {
  people = std::clamp(people, 0, kMaxPeople);
  std::vector<std::shared_ptr<T_Persona>> all;
  for (int k = 1; k <= people; ++k)
    all.push_back(T_Persona::Createme(300.0f, 110.0f * static_cast<float>(k), plat::Rand(3, pieceKinds), k - 1));

  // Each person places the n - 1 others in slots 0 to n - 2, redrawing a slot already taken, so
  // the ranking has no gaps or repeats.
  for (const auto& a : all) {
    std::vector<int> taken;
    for (const auto& b : all) {
      if (b == a) continue;
      int slot;
      do slot = plat::Rand(0, people - 2);
      while (std::find(taken.begin(), taken.end(), slot) != taken.end());
      taken.push_back(slot);
      a->Array_OpinionPersona[static_cast<std::size_t>(slot)] = b;
    }
  }

  // The envy count falls by one per person down to zero, and slots from that count on are emptied.
  // With four people and a start of 2, the counts are 2, 1, 0, 0.
  int e = Current_Nivel ? Current_Nivel->RankingPorPersona : 0;
  for (const auto& p : all) {
    p->Envidias = std::max(e, 0);
    for (int s = std::max(e, 0); s <= people && s < static_cast<int>(p->Array_OpinionPersona.size()); ++s)
      p->Array_OpinionPersona[static_cast<std::size_t>(s)].reset();
    e = std::max(e - 1, 0);
  }
  for (const auto& p : all) p->Init_HRIcons();
}
