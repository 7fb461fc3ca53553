/*
 * Plays out what a turn does to people: gain texts, penalties flying from one person to another,
 * the envy scene and the changes of face. A factory stores the targets and the time, and the
 * effect happens later, when the event is activated or its move is started. People are locked at
 * that moment, and one who is gone is skipped. The gain text is shared through the person's
 * Textbox_PuntosMatch: the event that creates it has to run before those that move, blink or
 * delete it, because they look it up when they act and leave a null one alone.
 */
#include "gameplay/event_person.hpp"

#include <string>

#include "framework/core/animation_manager.hpp"
#include "framework/core/timer.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "gameplay/envy_icon.hpp"
#include "gameplay/face.hpp"
#include "gameplay/level.hpp"
#include "gameplay/person.hpp"
#include "gameplay/piece.hpp"
#include "platform/strings.hpp"
#include "platform/system.hpp"

namespace {

// Positions are floats but the animation calls here are given whole numbers, so the fraction of a
// pixel is dropped.
int I(float v) { return plat::FloatToInt(v); }

using Part = std::shared_ptr<T_CaraParte>;

// A face part moves straight up or down to yy; a continual move starts where the part's previous
// move ends. Answers the move, for its rotation trail.
std::shared_ptr<T_SpriteAnimation> MoveY(const Part& part, float yy, int time, const char* bias, int delay = 0,
                                         int continual = 0) {
  // A face may lack a part, or the part its animation manager. The null answer then passes through
  // Turn, which ignores it, so callers need no check of their own.
  if (!part || !part->animaciones) return nullptr;
  return part->animaciones->NewAnimation("AtoB", I(part->X), I(part->y), I(part->X), I(yy), time, bias, 0, 0, 0, 0, 0,
                                         delay, continual);
}

// The same sideways: to xx on the part's current height.
void MoveX(const Part& part, float xx, int time, const char* bias, int delay, int continual) {
  if (!part || !part->animaciones) return;
  part->animaciones->NewAnimation("AtoB", I(part->X), I(part->y), I(xx), I(part->y), time, bias, 0, 0, 0, 0, 0, delay,
                                  continual);
}

void Turn(const std::shared_ptr<T_SpriteAnimation>& move, float r) {
  if (move) move->SetRotationTrails(r, 100.0f, "");
}

// Both brows to percentage p, turning to the angles of percentage r.
void Brows(T_cara& f, std::uint8_t p, std::uint8_t r, int time, const char* bias, int continual = 0) {
  // Position and angle are separate percentages, so a brow can rise without tilting: p = 100 with
  // r = 0 lifts it fully at the angle for 0. The angle is attached to the move itself, so no move
  // means no turn.
  Turn(MoveY(f.Parte_Ceja_izk, f.GetDistance_Ceja_Izk(p), time, bias, 0, continual), f.GetRotation_Ceja_Izk(r));
  Turn(MoveY(f.Parte_Ceja, f.GetDistance_Cejas(p), time, bias, 0, continual), f.GetRotation_Ceja_Der(r));
}

// Each eye has its own position lookup, so the same percentage can mean a different height for the
// left and the right pupil.
void PupilsY(T_cara& f, std::uint8_t p, int time, int delay = 0, int continual = 0) {
  MoveY(f.Parte_Pupila, f.GetPosition_Pupila_Der_Y(p), time, "biasboth", delay, continual);
  MoveY(f.Parte_Pupila_izk, f.GetPosition_Pupila_Izk_Y(p), time, "biasboth", delay, continual);
}

void UpperLids(T_cara& f, std::uint8_t p, int time) {
  MoveY(f.Parte_ParpadoSup_izk, f.GetPosition_ParpadoSup_Izk(p), time, "biasboth");
  MoveY(f.Parte_ParpadoSup, f.GetPosition_ParpadoSup_Der(p), time, "biasboth");
}

void LowerLids(T_cara& f, std::uint8_t p, int time) {
  MoveY(f.Parte_ParpadoInf_izk, f.GetPosition_ParpadoInf_Izk(p), time, "biasboth");
  MoveY(f.Parte_ParpadoInf, f.GetPosition_ParpadoInf_Der(p), time, "biasboth");
}

void Mood(T_cara& f, std::uint8_t m) {
  if (f.Parte_Boca) f.Parte_Boca->ChangeMyMood(m);
}

// A text in the match-points kind, coloured like the person.
std::shared_ptr<T_TextBox> PointsText(const T_Persona& p, float x, float y, const std::string& text) {
  auto box = T_TextBox_PuntosMatch::createme(x, y);
  box->MyTexto = text;
  box->SetupColors(p.Prns_Color_R, p.Prns_Color_G, p.Prns_Color_B);
  return box;
}

}  // namespace

// --- the gain text ---

T_Persona_Evento_UpdateFelicidad::T_Persona_Evento_UpdateFelicidad() : TiempoDesface(2000 / Nivel_Speedup()) {}

std::shared_ptr<T_Persona_Evento_UpdateFelicidad> T_Persona_Evento_UpdateFelicidad::CreateMe(
    int delay, const std::shared_ptr<T_Persona>& person) {
  auto e = std::make_shared<T_Persona_Evento_UpdateFelicidad>();
  e->PersonaControlada = person;
  // TiempoDesface keeps the divided time, while Start gets the raw delay because it divides by
  // itself; passing the divided one would apply the speed-up twice.
  e->TiempoDesface = delay / Nivel_Speedup();
  e->Start(delay);
  return e;
}

void T_Persona_Evento_UpdateFelicidad::ActivateEvent() {
  const auto p = PersonaControlada.lock();
  if (!p) return;
  // The text shows the gain as it stands when the event fires, not when it was queued, and
  // replaces whatever box the person pointed to before.
  p->Textbox_PuntosMatch =
      PointsText(*p, p->X, p->y - p->EspacioentrePuntosMatch, "+" + std::to_string(p->cantsatisfaccion));
  Gameplay_Sfx("CalculoCortina");
}

std::shared_ptr<T_Persona_Evento_UpdateFelicidad_Total> T_Persona_Evento_UpdateFelicidad_Total::CreateMe(
    int delay, const std::shared_ptr<T_Persona>& person) {
  auto e = std::make_shared<T_Persona_Evento_UpdateFelicidad_Total>();
  e->PersonaControlada = person;
  e->Start(delay);
  return e;
}

void T_Persona_Evento_UpdateFelicidad_Total::ActivateEvent() {
  const auto p = PersonaControlada.lock();
  // Writes the person's real total over the shown text, including any value that penalty events
  // have counted down there.
  if (p && p->Textbox_PuntosFelicidad) p->Textbox_PuntosFelicidad->MyTexto = std::to_string(p->Felicidad);
}

// --- moving texts ---

T_Persona_Evento_SetTextMatchPoints_Movement::T_Persona_Evento_SetTextMatchPoints_Movement() {
  animtime = 1600 / Nivel_Speedup();
}

std::shared_ptr<T_Persona_Evento_SetTextMatchPoints_Movement> T_Persona_Evento_SetTextMatchPoints_Movement::CreateMe(
    const std::shared_ptr<T_Persona>& envied, float x, float y, int gain) {
  auto e = std::make_shared<T_Persona_Evento_SetTextMatchPoints_Movement>();
  e->PersonaControlada = envied;
  e->Des_x = x;
  e->Des_y = y;
  e->cantsatisfaccionpersona2 = gain;
  return e;
}

// Flies a new penalty text from the envied person's gain text to (x, y) and leaves the gain text
// in place. The event that removes the new text goes into the envied person's own queue.
void T_Persona_Evento_SetTextMatchPoints_Movement::Move_to(float x, float y) {
  const auto b = PersonaControlada.lock();
  // The penalty leaves from the envied person's gain text; without one there is nowhere to start.
  if (!b || !b->Textbox_PuntosMatch) return;
  const float x0 = b->Textbox_PuntosMatch->X, y0 = b->Textbox_PuntosMatch->y;
  // The number is the envied person's gain less the gain handed to the factory: 8 against 5 shows
  // "-3".
  const auto text = PointsText(*b, x0, y0, "-" + std::to_string(b->cantsatisfaccion - cantsatisfaccionpersona2));
  // Both control points lie 60 to the left of their end points, so the path bows out to the left
  // instead of running straight.
  text->animaciones->NewAnimation("AtoBezier", I(x0), I(y0), I(x), I(y), animtime, "biasboth", I(x0 - 60.0f), I(y0),
                                  I(x - 60.0f), I(y), 1, 0, 0);
  // The factory divides by the speed-up again; the flight's time already is divided.
  b->MyEvents.AddLast(T_Persona_Evento_DeleteText::CreateMe(animtime * Nivel_Speedup(), text));
}

T_Persona_Evento_Textbox_Movement_puntosmatch_ForStacklist::
    T_Persona_Evento_Textbox_Movement_puntosmatch_ForStacklist() {
  animtime = 1600 / Nivel_Speedup();
}

std::shared_ptr<T_Persona_Evento_Textbox_Movement_puntosmatch_ForStacklist>
T_Persona_Evento_Textbox_Movement_puntosmatch_ForStacklist::CreateMe(const std::shared_ptr<T_Persona>& person, float x,
                                                                     float y, int time) {
  auto e = std::make_shared<T_Persona_Evento_Textbox_Movement_puntosmatch_ForStacklist>();
  e->PersonaControlada = person;
  e->Des_x = x;
  e->Des_y = y;
  // Replaces the constructor's default of 1600 ms, also divided by the speed-up: 1000 at speed-up
  // 2 holds the queue for 500 ms.
  e->animtime = time / Nivel_Speedup();
  return e;
}

void T_Persona_Evento_Textbox_Movement_puntosmatch_ForStacklist::Move_to(float x, float y) {
  const auto p = PersonaControlada.lock();
  // The box is looked up when the move starts, because the gain text may not exist yet when the
  // event is queued. If the person is gone, a box already stored in the event is used instead.
  if (p) TextBoxToAnimate = p->Textbox_PuntosMatch;
  if (TextBoxToAnimate) {
    const auto& t = *TextBoxToAnimate;
    // Here the control points coincide with the two ends, so the text travels in a straight line.
    t.animaciones->NewAnimation("AtoBezier", I(t.X), I(t.y), I(x), I(y), animtime, "biasboth", I(t.X), I(t.y), I(x),
                                I(y), 1, 0, 0);
  }
  // The sound plays even when there was no text to move.
  Gameplay_Sfx("SumaValor");
}

// --- the envy scene ---

std::shared_ptr<T_Persona_Evento_SetTextMatchPoints_Blink1> T_Persona_Evento_SetTextMatchPoints_Blink1::CreateMe(
    const std::shared_ptr<T_Persona>& envied, int time, int enviedId, const std::shared_ptr<T_Persona>& envious) {
  auto e = std::make_shared<T_Persona_Evento_SetTextMatchPoints_Blink1>();
  e->PersonaControlada = envied;
  // The extra 500 ms is added before the division, so it shrinks with the speed-up too: 1000 at
  // speed-up 2 gives 750.
  e->animtime = (time + 500) / Nivel_Speedup();
  e->EventishowID = enviedId;
  e->PersonaPenalizada = envious;
  return e;
}

void T_Persona_Evento_SetTextMatchPoints_Blink1::ActivateEvent() {
  const auto b = PersonaControlada.lock();
  const auto a = PersonaPenalizada.lock();
  // The scene needs both people; with either one gone nothing blinks, but the event still holds
  // its queue for animtime.
  if (!b || !a) return;
  const int t = animtime;
  if (const auto& text = b->Textbox_PuntosMatch) {
    // The move starts and ends on the same spot: it exists only to carry the blink for t ms while
    // the text stands still.
    const auto q = text->animaciones->NewAnimation("Quiet", I(text->X), I(text->y), I(text->X), I(text->y), t, "", 0, 0,
                                                   0, 0, 0, 0, 0);
    if (q) q->SetBlinkSequence(12, "biasboth");
    plat::Print("brillo creado");
  }
  std::shared_ptr<T_Icon_Haterank> icon;
  a->Lista_HR_Iconos.ForEach([&](const std::shared_ptr<T_Icon_Haterank>& i) {
    // The first icon with the wanted id wins; should the envious person hold several with that id,
    // the others do not blink.
    if (!icon && i->id_pers == EventishowID) icon = i;
  });
  if (icon) {
    icon->SetMeBlinking(t);
    plat::Print("setmeblinking seteado");
  }
  // The text and icon above have already been started, so a missing face costs only the
  // expressions.
  if (!a->MyCara || !b->MyCara) return;
  auto& fb = *b->MyCara;
  auto& fa = *a->MyCara;
  // The faces keep their full times whatever the speed-up.
  Brows(fb, 100, 0, 400, "biasboth");
  // The pupils of the two faces go to opposite ends, 100 for one and 0 for the other, depending on
  // who has the greater y. The lids follow: the upper ones move for the face at 100, the lower
  // ones for the face at 0. Equal heights take the second branch.
  if (b->y > a->y) {
    PupilsY(fb, 100, 200);
    UpperLids(fb, 100, 200);
    PupilsY(fa, 0, 200);
    LowerLids(fa, 100, 200);
  } else {
    PupilsY(fb, 0, 200);
    LowerLids(fb, 100, 200);
    PupilsY(fa, 100, 200);
    UpperLids(fa, 100, 200);
  }
  // Brings the pupils back to the middle after 3000 ms. These moves are continual because the
  // parts have not moved yet: the coordinates read now are those from before the glance, and the
  // return has to start from where the glance ends.
  PupilsY(fa, 50, 600, 3000, 1);
  PupilsY(fb, 50, 600, 3000, 1);
  Mood(fb, 3);
  Brows(fa, 100, 100, 400, "biasboth");
  Mood(fa, 2);
}

T_Persona_Evento_SetTextMatchPoints_Penalisacion::T_Persona_Evento_SetTextMatchPoints_Penalisacion() {
  animtime = 800 / Nivel_Speedup();
}

std::shared_ptr<T_Persona_Evento_SetTextMatchPoints_Penalisacion>
T_Persona_Evento_SetTextMatchPoints_Penalisacion::CreateMe(const std::shared_ptr<T_Persona>& envious, int points) {
  auto e = std::make_shared<T_Persona_Evento_SetTextMatchPoints_Penalisacion>();
  e->PersonaControlada = envious;
  e->numero_P = points;
  return e;
}

void T_Persona_Evento_SetTextMatchPoints_Penalisacion::ActivateEvent() {
  const auto a = PersonaControlada.lock();
  if (!a || !a->Textbox_PuntosFelicidad) return;
  auto& text = a->Textbox_PuntosFelicidad->MyTexto;
  // The points come off the number on display and not off the person's Felicidad, so several
  // penalties add up in the text: "25" less 4 and then less 3 shows "21" and then "18".
  text = std::to_string(plat::StringToInt(text) - numero_P);
  Gameplay_Sfx("RestaFel");
}

// --- texts ---

std::shared_ptr<T_Persona_Evento_TextBox_TextChange> T_Persona_Evento_TextBox_TextChange::CreateMe(
    const std::shared_ptr<T_TextBox>& box, const std::string& text, int time) {
  auto e = std::make_shared<T_Persona_Evento_TextBox_TextChange>();
  e->MyTextBox = box;
  e->TextoChng = text;
  e->animtime = time / Nivel_Speedup();
  return e;
}

void T_Persona_Evento_TextBox_TextChange::ActivateEvent() {
  // The new text was fixed when the event was made, so later changes to the figures behind it do
  // not show.
  if (MyTextBox) MyTextBox->MyTexto = TextoChng;
}

std::shared_ptr<T_Persona_Evento_DeleteText> T_Persona_Evento_DeleteText::CreateMe(
    int delay, const std::shared_ptr<T_TextBox>& box) {
  auto e = std::make_shared<T_Persona_Evento_DeleteText>();
  e->TextToDelete = box;
  // This version runs on a countdown that begins now, whereas the ForStackList one below acts on
  // its first poll and then holds its queue for the time given.
  e->Start(delay);
  return e;
}

void T_Persona_Evento_DeleteText::ActivateEvent() {
  if (TextToDelete) TextToDelete->DeleteMe();
}

std::shared_ptr<T_Persona_Evento_DeleteText_ForStackList> T_Persona_Evento_DeleteText_ForStackList::CreateMe(
    int time, const std::shared_ptr<T_TextBox>& box) {
  auto e = std::make_shared<T_Persona_Evento_DeleteText_ForStackList>();
  e->TextToDelete = box;
  e->animtime = time / Nivel_Speedup();
  return e;
}

void T_Persona_Evento_DeleteText_ForStackList::ActivateEvent() {
  if (TextToDelete) TextToDelete->DeleteMe();
}

std::shared_ptr<T_Persona_Evento_Delete_Textbox_PuntosMatch> T_Persona_Evento_Delete_Textbox_PuntosMatch::CreateMe(
    int delay, const std::shared_ptr<T_Persona>& person) {
  auto e = std::make_shared<T_Persona_Evento_Delete_Textbox_PuntosMatch>();
  e->PersonaControlada = person;
  e->Start(delay);
  return e;
}

void T_Persona_Evento_Delete_Textbox_PuntosMatch::ActivateEvent() {
  // Deletes the box the person points to at this moment, which may be a newer one than existed
  // when the event was queued. The person's pointer is not cleared here.
  const auto p = PersonaControlada.lock();
  if (p && p->Textbox_PuntosMatch) p->Textbox_PuntosMatch->DeleteMe();
}

std::shared_ptr<T_Persona_Evento_Delete_Textbox_PuntosMatch_Forstacklist>
T_Persona_Evento_Delete_Textbox_PuntosMatch_Forstacklist::CreateMe(int time, const std::shared_ptr<T_Persona>& person) {
  auto e = std::make_shared<T_Persona_Evento_Delete_Textbox_PuntosMatch_Forstacklist>();
  e->PersonaControlada = person;
  // The time is how long the queue is held after the deletion, not a wait before it.
  e->animtime = time / Nivel_Speedup();
  return e;
}

void T_Persona_Evento_Delete_Textbox_PuntosMatch_Forstacklist::ActivateEvent() {
  const auto p = PersonaControlada.lock();
  if (p && p->Textbox_PuntosMatch) p->Textbox_PuntosMatch->DeleteMe();
}

// --- faces ---

T_Evento_Persona_ExpresionMatch::T_Evento_Persona_ExpresionMatch() { animtime = 1200 / Nivel_Speedup(); }

std::shared_ptr<T_Evento_Persona_ExpresionMatch> T_Evento_Persona_ExpresionMatch::CreateMe(
    const std::shared_ptr<T_Persona>& person) {
  auto e = std::make_shared<T_Evento_Persona_ExpresionMatch>();
  e->PersonaControlada = person;
  return e;
}

void T_Evento_Persona_ExpresionMatch::ActivateEvent() {
  const auto p = PersonaControlada.lock();
  if (!p || !p->MyCara) return;
  auto& f = *p->MyCara;
  // All moves of this expression are shortened by the speed-up, unlike those of the envy scene, so
  // the face keeps pace with a faster turn.
  const int s = Nivel_Speedup();
  // Turns the gain into a brow height, starting at 40 and rising by 10 a point: a gain of 1 gives
  // 50 and a gain of 6 gives 100.
  const auto v = static_cast<std::uint8_t>((p->cantsatisfaccion * 10 + 40) & 0xFF);
  Brows(f, v, 50, 400 / s, "biasout", 1);
  MoveX(f.Parte_Pupila, f.GetPosition_Pupila_Der_x(0), 200 / s, "biasboth", 0, 1);
  MoveX(f.Parte_Pupila_izk, f.GetPosition_Pupila_Izk_x(0), 200 / s, "biasboth", 0, 1);
  // The second pair of moves returns the pupils from the side to the middle, 50. It has to be
  // queued after the first pair, since a continual move takes its start from the one before it.
  MoveX(f.Parte_Pupila, f.GetPosition_Pupila_Der_x(50), 600 / s, "biasboth", 1000 / s, 1);
  MoveX(f.Parte_Pupila_izk, f.GetPosition_Pupila_Izk_x(50), 600 / s, "biasboth", 1000 / s, 1);
  Mood(f, 3);
}

std::shared_ptr<T_Evento_UpdatePersona_TristezaFelicidad> T_Evento_UpdatePersona_TristezaFelicidad::CreateMe(
    const std::shared_ptr<T_Persona>& person, int time) {
  auto e = std::make_shared<T_Evento_UpdatePersona_TristezaFelicidad>();
  e->PersonaControlada = person;
  e->animtime = time / Nivel_Speedup();
  return e;
}

void T_Evento_UpdatePersona_TristezaFelicidad::ActivateEvent() {
  const auto p = PersonaControlada.lock();
  if (!p) return;
  if (p->MyCara) {
    auto& f = *p->MyCara;
    if (f.Parte_Boca) f.Parte_Boca->Mood_TristeFeliz(p->Felicidad, p->FelicidadMax);
    // The happiness percentage drives the brows and all four lids, so the whole face shifts
    // together; only the brow angle stays fixed, at that of 40.
    const auto pct = static_cast<std::uint8_t>(plat::FloatToInt(p->Get_Felcidad_Porcentaje(0)) & 0xFF);
    Brows(f, pct, 40, 400, "biasboth");
    MoveY(f.Parte_ParpadoInf_izk, f.GetPosition_ParpadoInf_Izk(pct), 500, "biasboth");
    MoveY(f.Parte_ParpadoInf, f.GetPosition_ParpadoInf_Der(pct), 500, "biasboth");
    MoveY(f.Parte_ParpadoSup_izk, f.GetPosition_ParpadoSup_Izk(pct), 500, "biasboth");
    MoveY(f.Parte_ParpadoSup, f.GetPosition_ParpadoSup_Der(pct), 500, "biasboth");
  }
  // Checked even for a person without a face. Reaching the maximum exactly is enough, and Termino
  // is only set here, not taken back if Felicidad is lower at a later run.
  if (p->Felicidad >= p->FelicidadMax) {
    Gameplay_Sfx("Exito Carita");
    p->Termino = 1;
  }
}
