#include <string>

#include "framework/text/text_box.hpp"
#include "gameplay/invention.hpp"
#include "gameplay/level.hpp"
#include "gameplay/market.hpp"
#include "gameplay/person.hpp"
#include "gameplay/piece.hpp"

// The plain turn: every part meets the first open need of its kind of each person below the
// maximum, the met needs fly to their person, the parts are thrown away and the turn is counted.
// The staged choreography, envy and the end of the level replace this.
void Invento_BuildTurn(T_InventoConjunto& inv) {
  constexpr int kEndTime = 600;
  const auto parts = Lista_PiezasInvento.Snapshot();
  Lista_Personas.ForEach([&](const std::shared_ptr<T_Persona>& p) {
    p->cantsatisfaccion = 0;
    p->cantFelResto = 0;
    const int before = p->Felicidad;
    if (p->Felicidad >= p->FelicidadMax) return;
    for (const auto& q : parts) {
      std::shared_ptr<T_Pieza> met;
      p->Array_Necesidad.ForEach([&](const std::shared_ptr<T_Pieza>& n) {
        if (!met && n->CaracteristicaId == q->CaracteristicaId) met = n;
      });
      if (!met) continue;
      ++p->Felicidad;
      met->Events(5, p->X, p->y, 0);
      if (Current_Nivel) {
        ++Current_Nivel->MatchesEntotal;
        if (p->Felicidad > p->FelicidadMax) ++Current_Nivel->MatchesqueSuperaronelMaximo;
      }
      p->Array_Necesidad.Remove(met.get());
    }
    p->cantsatisfaccion = p->Felicidad - before;
    if (p->Textbox_PuntosFelicidad) p->Textbox_PuntosFelicidad->MyTexto = std::to_string(p->Felicidad);
  });
  Lista_Personas.ForEach([&](const std::shared_ptr<T_Persona>& p) {
    const auto only = p->Array_Necesidad.First();
    if (p->Array_Necesidad.IsEmpty() || (p->Array_Necesidad.Count() == 1 && only->Hidden))
      p->Evento_NuevaNecesidad(kEndTime, Current_Nivel ? Current_Nivel->catPiezaspPersona : 0);
  });
  inv.Discard_Parts();
  if (Current_Mercado) Current_Mercado->DelayToUpdateDemanda(kEndTime + 500);
  inv.BuildAble = 1;
}
