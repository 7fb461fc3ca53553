#include <array>
#include <string>
#include <vector>

#include "framework/core/animation_manager.hpp"
#include "framework/text/text_box.hpp"
#include "gameplay/event_invention.hpp"
#include "gameplay/event_person.hpp"
#include "gameplay/invention.hpp"
#include "gameplay/level.hpp"
#include "gameplay/market.hpp"
#include "gameplay/match_effects.hpp"
#include "gameplay/person.hpp"
#include "gameplay/piece.hpp"
#include "platform/strings.hpp"

namespace {

using Piece = std::shared_ptr<T_Pieza>;
using Person = std::shared_ptr<T_Persona>;

// The positions a build moves pieces between: the need row's positions, and one more at the end.
constexpr int kPositions = 13;
bool InRow(int pos) { return pos >= 0 && pos < kPositions; }

// The x of a position of a person's need row. A position the row has never used gets the place a
// need would have there, and keeps it.
float RowX(T_Persona& p, int pos) {
  const int x = plat::FloatToInt(p.X + static_cast<float>((pos + 1) * 40 + 20));
  if (pos < 0 || pos >= static_cast<int>(p.Array_SlotsXCoords.size())) return static_cast<float>(x);
  auto& slot = p.Array_SlotsXCoords[static_cast<std::size_t>(pos)];
  if (slot == 0) slot = x;
  return static_cast<float>(slot);
}

// The choreography of one served person: the pieces jump to the row above its needs, the matched
// ones slide under the needs they meet, the others fill the places they left, and all stand still.
void StagePieces(T_Persona& p, const std::vector<Piece>& parts, const std::array<int, kPositions>& meets) {
  const float rowY = p.y - 40.0f;
  for (const auto& l : parts) {
    const float x = RowX(p, l->SlotNumber);
    l->Events(1, x, rowY, 0);
    l->Events(4, x, rowY, 0);
  }

  const auto at = [&](int pos) -> Piece {
    for (const auto& l : parts)
      if (l->SlotNumber == pos) return l;
    return nullptr;
  };
  const auto slide = [&](const Piece& l, int pos) {
    l->animaciones->DelAnim(l->animaciones->LastAnimation());  // the pause of the jump
    l->Events(2, RowX(p, pos), rowY, 0);
  };

  // goes[i]: where the piece standing at position i is sent, -1 while nothing sends it.
  std::array<int, kPositions> goes = meets;
  const auto wanted = [&](int pos) {
    for (const int g : goes)
      if (g == pos) return true;
    return false;
  };
  std::array<bool, kPositions> vacated{};
  std::vector<Piece> moved;
  std::vector<std::pair<Piece, int>> moves;
  for (int j = 0; j < kPositions; ++j) {
    const int m = meets[static_cast<std::size_t>(j)];
    if (m < 0 || m == j) continue;
    if (const auto l = at(j)) {
      slide(l, m);
      moved.push_back(l);
      moves.emplace_back(l, m);
    }
    if (!wanted(j)) vacated[static_cast<std::size_t>(j)] = true;
  }
  const bool matchedMoved = !moves.empty();

  const auto met = [&](const Piece& l) {
    return InRow(l->SlotNumber) && meets[static_cast<std::size_t>(l->SlotNumber)] >= 0;
  };
  const auto hasMoved = [&](const Piece& l) {
    for (const auto& o : moved)
      if (o == l) return true;
    return false;
  };
  for (int q = 0; q < kPositions; ++q) {
    if (!vacated[static_cast<std::size_t>(q)]) continue;
    Piece filler;
    for (const auto& l : parts)
      if (!met(l) && !hasMoved(l)) {
        filler = l;
        break;
      }
    if (!filler) continue;  // q stays empty
    slide(filler, q);
    vacated[static_cast<std::size_t>(q)] = false;
    moved.push_back(filler);
    moves.emplace_back(filler, q);
    const int old = filler->SlotNumber;
    if (!InRow(old)) continue;
    goes[static_cast<std::size_t>(old)] = q;
    if (!wanted(old)) {
      vacated[static_cast<std::size_t>(old)] = true;
      q = -1;  // scan again from the first position
    }
  }

  if (matchedMoved)
    for (const auto& [l, pos] : moves) l->SlotNumber = pos;
  // A matched piece whose need stands at its own position keeps it.
  for (const auto& l : parts) l->Events(4, RowX(p, l->SlotNumber), rowY, 0);
}

}  // namespace

void Invento_BuildTurn(T_InventoConjunto& inv) {
  if (!Fx_Matchlight_Maker) Fx_Matchlight_Maker = Fx_Matchlight_Make;
  const int J = Tiempo_Salto, S = Tiempo_Deslizamiento, T = J + 2 * S;
  const auto parts = Lista_PiezasInvento.Snapshot();
  int k = 1;
  for (const auto& p : Lista_Personas.Snapshot()) {
    p->cantsatisfaccion = 0;
    p->cantFelResto = 0;
    const int before = p->Felicidad;
    if (p->Felicidad >= p->FelicidadMax) continue;

    std::array<int, kPositions> meets;
    meets.fill(-1);
    std::vector<Piece> matched;
    for (const auto& q : parts) {
      Piece n;
      p->Array_Necesidad.ForEach([&](const Piece& c) {
        if (!n && c->CaracteristicaId == q->CaracteristicaId) n = c;
      });
      if (!n) continue;
      ++p->Felicidad;
      if (InRow(q->SlotNumber)) meets[static_cast<std::size_t>(q->SlotNumber)] = n->SlotNumber;
      n->Events(5, p->X, p->y, T * k);
      n->EventMatchlight_TimeSet(T * k - S, n->y - 40.0f);
      if (!n->Hidden) p->CaraExpresion_Match(T * k - S);
      if (Current_Nivel) {
        ++Current_Nivel->MatchesEntotal;
        if (p->Felicidad > p->FelicidadMax) ++Current_Nivel->MatchesqueSuperaronelMaximo;
      }
      p->Array_Necesidad.Remove(n.get());
      matched.push_back(q);
    }

    if (!matched.empty()) {
      inv.MyEventsScoreUp.AddLast(T_InventoConjunto_Evento_Delay::CreateMe(J + S));
      for (std::size_t i = 0; i < matched.size(); ++i)
        inv.MyEventsScoreUp.AddLast(
            T_InventoConjunto_Evento_ScoreUpMatch::CreateMe(static_cast<int>(i), 1, matched[i]));
      inv.MyEventsScoreUp.AddLast(T_InventoConjunto_Evento_Delay::CreateMe(S));
      p->MatchSound_Timeset(T * k - S);
      ++k;
      StagePieces(*p, parts, meets);
      p->Evento_UpdateTextFelicidad(T * k - (T - 600), p);
    }
    p->cantsatisfaccion = p->Felicidad - before;
  }

  const int endTime = T * (k - 1) + 600;
  const int kinds = Current_Nivel ? Current_Nivel->catPiezaspPersona : 0;
  Lista_Personas.ForEach([&](const Person& p) {
    const auto only = p->Array_Necesidad.First();
    if (p->Array_Necesidad.IsEmpty() || (p->Array_Necesidad.Count() == 1 && only->Hidden))
      p->Evento_NuevaNecesidad(endTime, kinds);
  });
  inv.Discard_Parts();
  inv.MyEvents.AddLast(T_InventoConjunto_Evento_Delay::CreateMe(endTime));
  inv.CalculateRelationPoints(0);
  if (Current_Mercado) Current_Mercado->DelayToUpdateDemanda(endTime + 500);
  inv.AddEventsforEndOfTurn();
}

// The envy rule: a person below its maximum loses the difference to each person it envies most (its
// first two) who gained more in this build and is below the maximum too. Answers the points lost.
int T_InventoConjunto::CalculateRelationPoints(int) {
  if (!Current_Nivel || !Current_Nivel->PermitirCalculodeRelaciones) return 0;
  int total = 0;
  const auto people = Lista_Personas.Snapshot();
  for (const auto& a : people) {
    if (a->Felicidad >= a->FelicidadMax) continue;
    for (const auto& b : people) {
      if (b == a || b->Felicidad >= b->FelicidadMax || b->cantsatisfaccion <= a->cantsatisfaccion) continue;
      if (a->Array_OpinionPersona[0].lock() != b && a->Array_OpinionPersona[1].lock() != b) continue;
      const int d = b->cantsatisfaccion - a->cantsatisfaccion;
      a->cantFelResto += d;
      a->Felicidad -= d;
      Current_Nivel->PuntosPenalizadosenTotal += d;
      total += d;
      MyEvents.AddLast(T_Persona_Evento_SetTextMatchPoints_Blink1::CreateMe(b, 1500, b->id, a));
      a->Evento_MovePuntosMatchText(b, a);
      a->Evento_PuntosMath_show_Penalizacion(d);
    }
  }
  return total;
}

void T_InventoConjunto::AddEventsforEndOfTurn() {
  const auto people = Lista_Personas.Snapshot();
  int n = 0;
  for (const auto& p : people)
    if (p->Felicidad >= p->FelicidadMax) ++n;
  for (const auto& p : people) {
    if (!p->Termino) MyEvents.AddLast(T_Evento_UpdatePersona_TristezaFelicidad::CreateMe(p, 100));
    if (p->cantsatisfaccion == 0 || !p->Textbox_PuntosFelicidad) continue;
    const auto& number = p->Textbox_PuntosFelicidad;
    MyEvents.AddLast(
        T_Persona_Evento_Textbox_Movement_puntosmatch_ForStacklist::CreateMe(p, number->X, number->y, 600));
    MyEvents.AddLast(T_Persona_Evento_Delete_Textbox_PuntosMatch_Forstacklist::CreateMe(200, p));
    MyEvents.AddLast(T_Persona_Evento_TextBox_TextChange::CreateMe(number, std::to_string(p->Felicidad), 100));
  }
  const bool won = n == static_cast<int>(people.size());
  const auto buildable = T_InventoConjutno_Evento_SetBuildableON::CreateMe(0);
  // The winning turn keeps the invention locked: a build released before the end event would
  // count a turn after the level was won and end it a second time.
  buildable->LevelEnds = won ? 1 : 0;
  MyEvents.AddLast(buildable);
  if (won) MyEvents.AddLast(T_InventoConjunto_Evento_EndOfLevel::CreateMe());
}
