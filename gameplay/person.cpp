/*
 * Creates the people of the board and drives them afterwards. Creation goes in a fixed order:
 * empty face, needs, happiness, texts, colour and last the face's look, since later steps read
 * what earlier ones set. Each update then advances the two event queues and plays the match sound
 * when the front sound timer ticks. Envy icons are made by a separate call, as they need the other
 * people and the ranking to be in place.
 */
#include "gameplay/person.hpp"

#include <algorithm>
#include <string>

#include "framework/core/timer.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "gameplay/envy_icon.hpp"
#include "gameplay/event.hpp"
#include "gameplay/level.hpp"
#include "gameplay/piece.hpp"
#include "platform/random.hpp"
#include "platform/strings.hpp"

namespace {

struct Colour {
  int r, g, b;
};
// Indexed by person id; Init_MyPersonalColor gives black to an id outside 0 to 5.
constexpr Colour kColours[6] = {{100, 230, 100}, {230, 100, 100}, {108, 115, 255},
                                {200, 200, 100}, {100, 200, 200}, {200, 100, 200}};

int Kinds() { return Current_Nivel ? Current_Nivel->catPiezaspPersona : 0; }

// Polls one event; true when it is finished.
bool Poll(const std::shared_ptr<T_Persona_Evento>& e) { return e->Update_Me(); }

}  // namespace

std::shared_ptr<T_Persona> T_Persona::Createme(float x, float y, int needCount, int id) {
  auto p = std::make_shared<T_Persona>();
  Lista_Personas.AddLast(p);
  p->SetOnCreationProps(x, y);
  Persona_MakeFace(*p);
  // An idle timer that MatchSound_Timeset drops when the first real one arrives.
  p->soundTimers.AddLast(T_Timer::CreateMe(50000, 0));
  p->AlphaTransp = 1.0f;
  p->id = id;
  // Happiness and its maximum are both still 0 here, so the test that ends NuevaNecesidad fails
  // and these first needs are not added to the level's total. Moving the call below would change
  // that count.
  p->NuevaNecesidad(needCount, x, y);
  Ultima_CantidadNecesidades = needCount;
  p->FelicidadMax = 2 * Kinds() + 2;
  // The start is at most half the maximum: 5 kinds give a maximum of 12 and a start of 6 minus a
  // draw of 0 to 6.
  p->Felicidad = p->FelicidadMax / 2 - plat::Rand(0, p->FelicidadMax / 2);

  p->Textbox_PuntosFelicidad = T_TextBox_PuntosFelicidadTotales::createme(x - p->EspaciodePuntosFelicidad, y);
  p->Textbox_PuntosFelicidad->MyTexto = std::to_string(p->Felicidad);
  p->Textbox_MaxFelicidad = T_TextBox_PuntosFelicidadTotales::createme(p->Textbox_PuntosFelicidad->X + 20.0f, y);
  p->Textbox_MaxFelicidad->MyTexto = "/" + std::to_string(p->FelicidadMax);
  p->Textbox_MaxFelicidad->NewEscala(0.7f);
  p->Textbox_MaxFelicidad->MyAlignment = 0;
  // Must follow the creation of both text boxes, because a box that is still null is left
  // uncoloured.
  p->Init_MyPersonalColor();

  // The face takes its colour and mood from the person, so both must be set by now.
  Persona_SetupFace(*p);
  // Adds the points this person lacks: 4 of 12 adds 8.
  if (Current_Nivel) Current_Nivel->PuntosParaFelMax += p->FelicidadMax - p->Felicidad;
  p->StoreOldProperties();
  return p;
}

void T_Persona::Init_MyPersonalColor() {
  if (id >= 0 && id < 6) {
    Prns_Color_R = kColours[id].r;
    Prns_Color_G = kColours[id].g;
    Prns_Color_B = kColours[id].b;
  } else {
    Prns_Color_R = Prns_Color_G = Prns_Color_B = 0;
  }
  set_mytext_colors();
}

void T_Persona::set_mytext_colors() {
  if (Textbox_PuntosFelicidad) Textbox_PuntosFelicidad->SetupColors(Prns_Color_R, Prns_Color_G, Prns_Color_B);
  if (Textbox_MaxFelicidad) Textbox_MaxFelicidad->SetupColors(Prns_Color_R, Prns_Color_G, Prns_Color_B);
}

float T_Persona::Get_Felcidad_Porcentaje(std::uint8_t) const {
  if (FelicidadMax <= 0) return 0.0f;  // no maximum yet: nothing to be a share of
  // Whole-number division drops the fraction, so 5 of 12 gives 41. Negative happiness counts as 0.
  return static_cast<float>((std::max(Felicidad, 0) * 100) / FelicidadMax);
}

void T_Persona::NuevaNecesidad(int count, float x, float yy) {
  // Keeps the range within the seven pictured kinds, and at least 1 when there is no level.
  const int t = std::max(1, std::min(Kinds(), 7));
  const auto kinds = T_rand_shuffle::createme({});
  kinds->Create_random_array(t);
  // Up to 4 needs are made as asked; a larger count is thinned at random, so 7 loses 0 to 3 and
  // leaves 4 to 7.
  const int n = count <= 4 ? count : count - plat::Rand(0, (count - 1) / 2);
  for (int i = 1; i <= n; ++i) {
    const int v = kinds->GetNumber();
    const bool hidden = plat::Rand(0, 6) == 6;
    const auto need = T_Pieza::CreateMePieza(x + 40.0f * static_cast<float>(i) + 20.0f, yy, hidden ? 7 : v,
                                             kUbicacion_Necesidad);
    // CreateMePieza gave the hidden need a kind from all seven, so it is drawn again from those
    // this level uses.
    if (hidden) need->CaracteristicaId = plat::Rand(0, t - 1);
    need->SlotNumber = i - 1;
    NuevaPiezaSkipSlot(*need);
    if (need->SlotNumber >= 0 && need->SlotNumber < static_cast<int>(Array_SlotsXCoords.size()))
      Array_SlotsXCoords[static_cast<std::size_t>(need->SlotNumber)] = plat::FloatToInt(need->X);
    Array_Necesidad.AddLast(need);
    need->NewEscala(0.1f);
    need->Events(6, 0, 0, 0);
  }
  if (Felicidad < FelicidadMax && Current_Nivel) Current_Nivel->NecesidadesenTotal += count;
}

void T_Persona::NuevaPiezaSkipSlot(T_Pieza& piece) {
  Array_Necesidad.ForEach([&](const std::shared_ptr<T_Pieza>& need) {
    if (need.get() != &piece && need->SlotNumber == piece.SlotNumber) {
      // Slot and position move together; SpaceTweenPiezas equals the step of 40 that
      // NuevaNecesidad places by.
      ++piece.SlotNumber;
      piece.X += SpaceTweenPiezas;
      piece.oldX = piece.X;
    }
  });
}

void T_Persona::Evento_NuevaNecesidad(int delay, int) {
  if (Felicidad >= FelicidadMax) return;
  // Draws 3 to 10 needs, capped by the level's kinds: with 5 kinds, 3 to 5.
  const int count = std::min(plat::Rand(0, 7) + 3, Kinds());
  MyEvents.AddLast(T_Persona_Evento_NuevasNecesidades::CreateMe(
      delay, std::static_pointer_cast<T_Persona>(shared_from_this()), count));
}

void T_Persona::MatchSound_Timeset(int t) {
  // An idle front timer would block the queue, since only the front one is polled.
  if (const auto first = soundTimers.First(); first && !first->Active) soundTimers.Remove(first.get());
  soundTimers.AddLast(T_Timer::CreateMe(t / Nivel_Speedup(), 1));
}

void T_Persona::SounddePersona() {
  if (cantsatisfaccion >= 1 && cantsatisfaccion <= 7) Gameplay_Sfx(("Coinc-Niv" + std::to_string(cantsatisfaccion)).c_str());
}

void T_Persona::CheckStackEvents() {
  if (const auto first = MyStackEvents.First(); first && Poll(first)) MyStackEvents.Remove(first.get());
}

void T_Persona::CheckEvents() {
  MyEvents.ForEach([this](const std::shared_ptr<T_Persona_Evento>& e) {
    // Finished events are removed during the walk, so TList::ForEach has to allow removal while it
    // runs.
    if (Poll(e)) MyEvents.Remove(e.get());
  });
}

void T_Persona::Update_Me() {
  CheckStackEvents();
  CheckEvents();
  if (const auto first = soundTimers.First(); first && first->HasTicked()) {
    SounddePersona();
    // The last timer is stopped and kept for MatchSound_Timeset to replace; an earlier one is
    // removed so that the next gets its turn.
    if (soundTimers.Count() == 1) first->DeActivate();
    else soundTimers.Remove(first.get());
  }
}

void T_Persona::Init_HRIcons() {
  const int n = std::min(Envidias, static_cast<int>(Array_OpinionPersona.size()));
  for (int i = 0; i < n; ++i) {
    const auto envied = Array_OpinionPersona[static_cast<std::size_t>(i)].lock();
    if (!envied) continue;
    std::shared_ptr<T_Persona> r;
    Lista_Personas.ForEach([&](const std::shared_ptr<T_Persona>& q) {
      if (!r && q->id == envied->id) r = q;
    });
    if (!r) continue;
    // The offset uses the rank i, so a skipped person leaves a gap in the row.
    const auto icon = T_Icon_Haterank::CreateMe(X + Ancho_IconoHaterank * static_cast<float>(i), y, r->Prns_Color_R,
                                                r->Prns_Color_G, r->Prns_Color_B);
    icon->id_pers = r->id;
    Lista_HR_Iconos.AddLast(icon);
  }
}
