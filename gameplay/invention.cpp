/*
 * Keeps the player's row of parts and starts a build from it. Adding and removing keep the slot
 * arrays, Lista_PiezasInvento and Size_Actual in step. Check_Key locks the row and passes it to
 * Invento_BuildTurn, which queues events and empties the row through Discard_Parts; CheckEvents
 * then works through the queues, update by update.
 */
#include "gameplay/invention.hpp"

#include <string>

#include "framework/media/projection.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "gameplay/event.hpp"
#include "gameplay/level.hpp"
#include "gameplay/piece.hpp"
#include "platform/graphics.hpp"

std::shared_ptr<T_InventoConjunto> T_InventoConjunto::CreateMe(int kinds) {
  auto inv = std::make_shared<T_InventoConjunto>();
  Current_Invento = inv;
  Lista_PiezasInvento.Clear();
  // The slot arrays hold ten parts at most; a level offers seven kinds.
  inv->Size_Max = kinds > 7 ? 7 : (kinds < 0 ? 0 : kinds);
  const float x = inv->X;
  const float y = static_cast<float>(Screen_Height - 50);
  inv->BuildButton = T_button_Build::CreateBuild(x + 85.0f, y - 5.0f);
  inv->Textbox_MaximoPiezas = T_TextBox_GamePlayUI::createme(0.0f, y + 33.0f);
  auto& box = *inv->Textbox_MaximoPiezas;
  box.MyTexto = "Max: " + std::to_string(inv->Size_Max);
  // The width is measured under the box's own scale, and the scale is put back to 1 afterwards so
  // later drawing is unaffected. A width of 80 gives X = 70.
  plat::SetScale(box.Escala, box.Escala);
  const float w = box.MyEstilo ? box.MyEstilo->TextWidth(box.MyTexto, -1) : 0.0f;
  plat::SetScale(1, 1);
  box.X = 30.0f + w / 2.0f;
  box.StoreOldProperties();
  inv->SetOnCreationProps(x, y);
  return inv;
}

void T_InventoConjunto::Agrandar_Conjunto(int kind) {
  int i = 0;
  while (i < Size_Max && Array_SlotPiezas[static_cast<std::size_t>(i)]) ++i;
  if (i >= Size_Max) return;  // full: no slot to write
  ++Size_Actual;
  // The first free slot sets the place: slot 0 stands at x = 40, slot 2 at x = 120. A gap left by
  // a removed part is therefore filled first.
  const auto part = T_Pieza::CreateMePieza(40.0f * static_cast<float>(i + 1), 500.0f, kind, 1);
  Lista_PiezasInvento.AddLast(part);
  part->SlotNumber = i;
  Array_SlotsXCoords[static_cast<std::size_t>(i)] = part->X - X;
  Array_SlotPiezas[static_cast<std::size_t>(i)] = part;
}

void T_InventoConjunto::Reducir_conjunto(const std::shared_ptr<T_Pieza>& piece) {
  // A part that is no longer in the invention (thrown away by a build) leaves nothing to give up.
  if (!piece || !Lista_PiezasInvento.Remove(piece.get())) return;
  --Size_Actual;
  const int s = piece->SlotNumber;
  // The slot is freed only while it still holds this very piece, so an outdated SlotNumber cannot
  // empty another part's slot.
  if (s >= 0 && s < static_cast<int>(Array_SlotPiezas.size()) && Array_SlotPiezas[static_cast<std::size_t>(s)] == piece) {
    Array_SlotPiezas[static_cast<std::size_t>(s)].reset();
    Array_SlotsXCoords[static_cast<std::size_t>(s)] = 0.0f;
  }
}

void T_InventoConjunto::CheckEvents() {
  const auto main = MyEvents.First();
  if (!main) return;  // the score queue waits with the main queue
  // An event stays at the head of its queue until its Update_Me returns true; main holds it alive
  // through the removal.
  if (main->Update_Me()) MyEvents.Remove(main.get());
  if (const auto score = MyEventsScoreUp.First(); score && score->Update_Me()) MyEventsScoreUp.Remove(score.get());
}

void T_InventoConjunto::Discard_Parts() {
  Lista_PiezasInvento.ForEach([](const std::shared_ptr<T_Pieza>& q) {
    q->Events(3, 0, 0, 0);
    q->Ubicacion = kUbicacion_Necesidad;
  });
  Lista_PiezasInvento.Clear();
  // A build without parts ends here and costs no turn.
  if (Size_Actual == 0) return;
  Size_Actual = 0;
  for (auto& s : Array_SlotPiezas) s.reset();
  Array_SlotsXCoords.fill(0.0f);
  if (Current_Nivel) Current_Nivel->NextTurn();
}

void T_InventoConjunto::Check_Key() {
  if (!BuildAble) return;
  BuildAble = 0;
  Gameplay_Sfx("Simbolos");
  // Counted before the build runs, because Discard_Parts sets Size_Actual back to 0.
  if (Current_Nivel) Current_Nivel->PiezasUsadasenTotal += Size_Actual;
  Invento_BuildTurn(*this);
}
