/*
 * Queues what a build shows on a person. The happiness text goes to the person's own parallel
 * queue, the match-point events to the invention's queue, and the surprised face to the person's
 * one-at-a-time queue. Nothing is carried out here, and the match-point calls do nothing without
 * an invention.
 */
#include "framework/text/text_box.hpp"
#include "gameplay/event_invention.hpp"
#include "gameplay/event_person.hpp"
#include "gameplay/invention.hpp"
#include "gameplay/person.hpp"

// The events a person queues for a build, here or in the invention's main queue.

void T_Persona::Evento_UpdateTextFelicidad(int delay, const std::shared_ptr<T_Persona>& person) {
  // The queue is this person's, though the event may concern another.
  MyEvents.AddLast(T_Persona_Evento_UpdateFelicidad::CreateMe(delay, person));
}

void T_Persona::Evento_MovePuntosMatchText(const std::shared_ptr<T_Persona>& envied,
                                           const std::shared_ptr<T_Persona>& envious) {
  if (!Current_Invento || !envious) return;
  const float x = envious->Textbox_PuntosFelicidad ? envious->Textbox_PuntosFelicidad->X : envious->X;
  Current_Invento->MyEvents.AddLast(
      T_Persona_Evento_SetTextMatchPoints_Movement::CreateMe(envied, x, envious->y, envious->cantsatisfaccion));
}

void T_Persona::Evento_PuntosMath_show_Penalizacion(int d) {
  if (!Current_Invento) return;
  Current_Invento->MyEvents.AddLast(T_Persona_Evento_SetTextMatchPoints_Penalisacion::CreateMe(
      std::static_pointer_cast<T_Persona>(shared_from_this()), d));
}

void T_Persona::CaraExpresion_Match(int t) {
  // Only the first visible match of a build shows the surprise.
  if (!MyStackEvents.IsEmpty()) return;
  // Only the front of this queue advances, so the expression waits until the delay ends. In
  // MyEvents both would start together.
  MyStackEvents.AddLast(T_InventoConjunto_Evento_Delay::CreateMe(t));
  MyStackEvents.AddLast(
      T_Evento_Persona_ExpresionMatch::CreateMe(std::static_pointer_cast<T_Persona>(shared_from_this())));
}
