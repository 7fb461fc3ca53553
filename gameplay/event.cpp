/*
 * Runs timed events that a queue polls until they answer true. The delayed kind waits and then
 * acts, while the other two act first and use the timer only to hold back their finish. The poll
 * that starts one of those two answers false, so it needs at least one more.
 */
#include "gameplay/event.hpp"

#include "framework/core/timer.hpp"
#include "gameplay/level.hpp"
#include "gameplay/person.hpp"

T_Persona_Evento::T_Persona_Evento() : Mytimer(T_Timer::CreateMe(50000, 0)) {}

void T_Persona_Evento_Delayed::Start(int delay) {
  Mytimer->SetFreq(delay / Nivel_Speedup());
  Mytimer->Activate();
}

bool T_Persona_Evento_Delayed::Update_Me() {
  if (!Mytimer->HasTicked()) return false;
  ActivateEvent();
  Mytimer->DeActivate();
  return true;
}

bool T_Persona_Evento_Running::Update_Me() {
  if (Mytimer->HasTicked()) {
    Mytimer->DeActivate();
    return true;
  }
  if (Initiated) return false;
  Initiated = 1;
  ActivateEvent();
  // animtime is read only at this point, so a factory can still set it after construction.
  Mytimer->SetFreq(animtime);
  Mytimer->Activate();
  return false;
}

bool T_Persona_Evento_Instant::Update_Me() {
  if (Mytimer->HasTicked()) {
    Mytimer->DeActivate();
    DeActivateEvent();
    return true;
  }
  if (!Initiated) {
    Initiated = 1;
    Mytimer->SetFreq(EventDuration);
    Mytimer->Activate();
    ActivateEvent();
  }
  return false;
}

T_Persona_Evento_NuevasNecesidades::T_Persona_Evento_NuevasNecesidades()
    : cantidadPiezasNuevas(Ultima_CantidadNecesidades) {}

std::shared_ptr<T_Persona_Evento_NuevasNecesidades> T_Persona_Evento_NuevasNecesidades::CreateMe(
    int delay, const std::shared_ptr<T_Persona>& person, int count) {
  auto e = std::make_shared<T_Persona_Evento_NuevasNecesidades>();
  e->PersonaControlada = person;
  if (person) {
    e->Xme = person->X;
    e->Yme = person->y;
  }
  e->cantidadPiezasNuevas = count;
  e->Start(delay);
  return e;
}

void T_Persona_Evento_NuevasNecesidades::ActivateEvent() {
  // A person who is gone by now is skipped, and the event still finishes.
  if (const auto p = PersonaControlada.lock()) p->NuevaNecesidad(cantidadPiezasNuevas, Xme, Yme);
}
