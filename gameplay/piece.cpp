/*
 * Carries a piece through its life: creation, queued motion, clicks that trade it between the
 * stock and the invention, and removal. Events picks a motion by number and puts it in
 * animaciones; Update_Me then advances it, together with the timers for match lights and deletion.
 * Clicks end in Check_Click, which keeps the profile's stock, the market's number and the
 * invention in step. ModuleInit_Gameplay has to run before slides are asked for, as it sets their
 * duration.
 */
#include "gameplay/piece.hpp"

#include <string>

#include "framework/core/animation_manager.hpp"
#include "framework/core/module_init.hpp"
#include "framework/core/timer.hpp"
#include "framework/media/projection.hpp"
#include "framework/media/sound_player.hpp"
#include "framework/persist/profile.hpp"
#include "framework/text/text_box.hpp"
#include "gameplay/invention.hpp"
#include "gameplay/level.hpp"
#include "gameplay/market.hpp"
#include "platform/random.hpp"
#include "platform/strings.hpp"

namespace {
int I(float v) { return plat::FloatToInt(v); }
bool ValidKind(int k) { return k >= 0 && k < 9; }
}  // namespace

void Gameplay_Sfx(const char* name) {
  if (Current_SoundPlayer) Current_SoundPlayer->PlaySfx(name);
}

void ModuleInit_Gameplay() {
  static bool done = false;
  if (!ModuleInit_FirstRun(done)) return;
  ModuleInit_Objetos();
  // With a Tiempo_Salto of 2000 a slide lasts 900, so the jump time must be set before this.
  Tiempo_Deslizamiento = Tiempo_Salto - 1100;
}

std::shared_ptr<T_Pieza> T_Pieza::CreateMePieza(float x, float y, int kind, int location) {
  auto p = std::make_shared<T_Pieza>();
  p->animaciones = T_AnimationManager::createMe(p);
  p->EventDeleteMyselfTimer = T_Timer::CreateMe(50000, 0);
  Lista_Piezas.AddLast(p);
  p->Ubicacion = location;
  std::string picture;
  if (kind >= 0 && kind <= 6) {
    picture = "forma" + std::to_string(kind) + ".png";
    p->CaracteristicaId = kind;
  } else {
    // Kind 7 asks for a hidden need; anything else is treated the same rather than left kindless.
    picture = "formaH.png";
    p->Hidden = 1;
    p->CaracteristicaId = plat::Rand(0, 6);
  }
  p->init(x, y, 0, "", "", picture);
  p->SetOnCreationProps(x, y);
  p->NewEscala(1.0f);
  // A placeholder that gives the list a first timer from the start; EventMatchlight_TimeSet drops
  // it once a real one is queued.
  p->EventMatchlightTimers.AddLast(T_Timer::CreateMe(50000, 0));
  return p;
}

void T_Pieza::DeleteMe() {
  deleted_ = true;
  Lista_Piezas.Remove(this);
  T_Objeto::DeleteMe();
}

// FallAway ends 50 below the screen and the limit is 40, so on a screen 600 high the piece passes
// 640 on its way to 650 and is deleted.
int T_Pieza::IfOutofBounds() const { return y > static_cast<float>(Screen_Height + 40) ? 1 : 0; }

void T_Pieza::CheckOutOfBounds() {
  if (IfOutofBounds()) DeleteMe();
}

void T_Pieza::Update_Me() {
  animaciones->Update();
  if (const auto first = EventMatchlightTimers.First(); first && first->HasTicked()) {
    EventMatchlight_Create(700);
    // Only the first timer is asked, so lights come in the order they were queued. The last timer
    // is switched off and kept until the next EventMatchlight_TimeSet clears it out.
    if (EventMatchlightTimers.Count() == 1) first->DeActivate();
    else EventMatchlightTimers.Remove(first.get());
  }
  if (EventDeleteMyselfTimer->HasTicked()) Events(0, 0, 0, 0);
  if (!deleted_) CheckOutOfBounds();
  // Once gone the piece can no longer be clicked, even in the step it went.
  if (!deleted_) CheckMouseClick();
}

void T_Pieza::WhenReleased() { Check_Click(Current_Invento); }

void T_Pieza::Check_Click(const std::shared_ptr<T_InventoConjunto>& invention) {
  if (!invention) return;
  if (Ubicacion == kUbicacion_Mercado) {
    // Room is checked before stock, so a full invention costs the player nothing. With 3 in stock
    // and 2 of 4 places taken, a click leaves 2 in stock and adds one part.
    if (invention->Size_Actual >= invention->Size_Max) return;
    if (!PiezadeInventarioUsada()) return;
    invention->Agrandar_Conjunto(CaracteristicaId);
    Gameplay_Sfx("Operacion");
  } else if (Ubicacion == kUbicacion_Invento) {
    // Only a part still waiting in the invention goes back to the stock.
    if (!Lista_PiezasInvento.Contains(this)) return;
    // Taken before DeleteMe drops the piece from Lista_Piezas, so that it still exists when
    // Reducir_conjunto receives it.
    const auto self = std::static_pointer_cast<T_Pieza>(shared_from_this());
    DeleteMe();
    invention->Reducir_conjunto(self);
    PiezadeInventarioDevuelta();
    Gameplay_Sfx("Deshacer");
  }
}

void T_Pieza::RefreshStockText() const {
  if (!Current_Mercado || !T_profile::Me || !ValidKind(CaracteristicaId)) return;
  const auto& box = Current_Mercado->Arr_TextoInventario[static_cast<std::size_t>(CaracteristicaId)];
  if (box) box->MyTexto = std::to_string(T_profile::Me->Arr_Inventario[static_cast<std::size_t>(CaracteristicaId)]);
}

std::uint8_t T_Pieza::PiezadeInventarioUsada() {
  if (!T_profile::Me || !ValidKind(CaracteristicaId)) return 0;
  if (T_profile::Me->Arr_Inventario[static_cast<std::size_t>(CaracteristicaId)] <= 0) return 0;
  T_profile::Me->quitarPieza(CaracteristicaId);
  RefreshStockText();
  return 1;
}

void T_Pieza::PiezadeInventarioDevuelta() {
  if (!T_profile::Me) return;
  T_profile::Me->AddPieza(CaracteristicaId);
  RefreshStockText();
}

// Lets motions be chained: if the last queued one ends at (300, 200), the next starts there even
// while the piece is still on its way.
void T_Pieza::StartPoint(float& sx, float& sy) const {
  if (const auto last = animaciones->LastAnimation(); last && !animaciones->IsEmpty) {
    sx = last->xDestino;
    sy = last->yDestino;
  } else {
    sx = X;
    sy = y;
  }
}

void T_Pieza::JumptoPoint(float x, float yy, int t) {
  float sx, sy;
  StartPoint(sx, sy);
  // The two control points bend the path into an arc: from (100, 400) to (300, 200) they are (100,
  // 325) and (300, 120).
  const auto a = animaciones->NewAnimation("AtoBezier", I(sx), I(sy), I(x), I(yy), t, "biasboth", I(sx), I(sy - 75.0f),
                                           I(x), I(yy - 80.0f), 0, 0, 1);
  if (!a) return;
  a->SetScaletrails(1.0f, 1.0f, "");
  a->SetScaletrails(2.2f, 50.0f, "biasboth");
  a->SetScaletrails(1.0f, 100.0f, "biasin");
}

void T_Pieza::SlideToPoint(float x, float yy, int t) {
  animaciones->NewAnimation("AtoB", I(X), I(y), I(x), I(yy), t, "biasboth", 0, 0, 0, 0, 0, 0, 1);
}

void T_Pieza::Quieto(float x, float yy, int t) {
  animaciones->NewAnimation("Quiet", I(x), I(yy), I(x), I(yy), t, "", 0, 0, 0, 0, 0, 0, 1);
}

void T_Pieza::FallAway() {
  float sx, sy;
  StartPoint(sx, sy);
  const int h = Screen_Height;
  const auto a = animaciones->NewAnimation("AtoBezier", I(sx), I(sy), I(sx), h + 50, 1800 / Nivel_Speedup(), "biasout",
                                           I(sx), I(sy - 10.0f), I(sx), h - 20, 0, 0, 1);
  if (!a) return;
  a->SetScaletrails(0.6f, 100.0f, "biasout");
  a->SetRotationTrails(360.0f, 100.0f, "biasin");
}

void T_Pieza::NecGoToFace(float x, float yy, int t, int delay) {
  animaciones->NewAnimation("AtoBezier", I(X), I(y), I(x), I(yy), t, "biasout", I(X), I(y), I(x), I(yy), 0, delay, 0);
  // Deletion is timed for the arrival: a motion of 900 after a delay of 300 gives 1200.
  EventDeleteMyselfTimer->SetFreq(t + delay);
  EventDeleteMyselfTimer->Activate();
}

void T_Pieza::CreacionEnNecesidad(int t) {
  const auto a = animaciones->NewAnimation("Quiet", I(X), I(y), I(X), I(y), t, "", 0, 0, 0, 0, 0, 0, 1);
  if (a) a->SetScaletrails(1.0f, 100.0f, "biasout");
}

void T_Pieza::Events(int code, float x, float yy, int c) {
  // Divides the times below, so it must not be 0; at 2 a jump takes half as long. Code 6 keeps its
  // fixed 400.
  const int s = Nivel_Speedup();
  switch (code) {
    case 0: DeleteMe(); break;
    case 1: JumptoPoint(x, yy, Tiempo_Salto / s); break;
    case 2: SlideToPoint(x, yy, Tiempo_Deslizamiento / s); break;
    case 3: FallAway(); break;
    case 4: Quieto(x, yy, Tiempo_Deslizamiento / s); break;
    case 5: NecGoToFace(x, yy, Tiempo_Deslizamiento / s, c / s); break;
    case 6: CreacionEnNecesidad(400); break;
    default: break;
  }
}

void T_Pieza::EventMatchlight_TimeSet(int t, float yy) {
  // A switched-off timer at the front would block the new one, because Update_Me asks the first
  // alone.
  if (const auto first = EventMatchlightTimers.First(); first && !first->Active) EventMatchlightTimers.Remove(first.get());
  EventMatchlight_Timer = T_Timer::CreateMe(t / Nivel_Speedup(), 1);
  EventMatchlightTimers.AddLast(EventMatchlight_Timer);
  // One height serves all the queued lights, so the latest call sets it; EventMatchlight_Create
  // makes its second light there.
  Pos_Matchlight_Y = yy;
}

void T_Pieza::EventMatchlight_Create(int p) {
  if (!Fx_Matchlight_Maker) return;
  Fx_Matchlight_Maker(X, y, p);
  Fx_Matchlight_Maker(X, Pos_Matchlight_Y, p);
}

// --- T_button_Build ---

std::shared_ptr<T_button_Build> T_button_Build::CreateBuild(float x, float y) {
  auto b = std::make_shared<T_button_Build>();
  b->init(x, y, 0, "", "", "build-button-1.png");
  b->SetOnCreationProps(x, y);
  return b;
}

void T_button_Build::whenclicked() { Gameplay_Sfx("Operacion"); }

void T_button_Build::WhenReleased() {
  if (Current_Invento) Current_Invento->Check_Key();
}
