/*
 * Builds the rows and cells of a list grid and keeps a cell, its content and a button's label
 * acting as one when they are shown, moved or painted. Rows scrolled out of view pass through
 * ParkRows, which moves their objects from the shared draw list into each row's Parked, and come
 * back through ReturnToDrawList. The row itself must stay in the draw list meanwhile, as it marks
 * the place of return.
 */
#include "framework/ui/list_rows.hpp"

#include <unordered_map>

#include "framework/core/button.hpp"
#include "framework/text/text_box.hpp"
#include "framework/ui/list_buttons.hpp"
#include "framework/ui/list_cell_pictures.hpp"
#include "framework/ui/list_scrollbar.hpp"
#include "platform/graphics.hpp"
#include "platform/strings.hpp"

std::shared_ptr<T_Ventana_ScrBr_Fila> T_Ventana_ScrBr_Fila::CreatFila(float x, float y) {
  auto f = std::make_shared<T_Ventana_ScrBr_Fila>();
  f->SetOnCreationProps(x, y);
  return f;
}

void T_Ventana_ScrBr_Fila::Make_Invisible() {
  Lista_Slots.ForEach([](const std::shared_ptr<T_Ventana_ScrBr_Fila_Slot>& c) { c->Make_Invisible(); });
  HasAppearance = 0;
}

void T_Ventana_ScrBr_Fila::ReturnToDrawList() {
  if (Parked.empty()) return;
  Lista_Objetos.InsertAfter(this, Parked);
  Parked.clear();
}

void ParkRows(const std::vector<std::shared_ptr<T_Ventana_ScrBr_Fila>>& rows) {
  // Maps each object to take out to its row, so the draw list is walked once however many rows
  // leave. The walk meets objects in draw order, and so Parked keeps that order. Objects already
  // parked are no longer in the list, so parking a row twice adds nothing.
  std::unordered_map<const T_Objeto*, T_Ventana_ScrBr_Fila*> owner;
  for (const auto& row : rows)
    for (const auto& cell : row->Array_MyVisible_Slots) {
      owner[cell.get()] = row.get();
      if (!cell->MyContenido) continue;
      owner[cell->MyContenido.get()] = row.get();
      if (const auto b = std::dynamic_pointer_cast<T_Boton>(cell->MyContenido); b && b->MyContentText)
        owner[b->MyContentText.get()] = row.get();
    }
  if (owner.empty()) return;
  Lista_Objetos.RemoveIf([&owner](const std::shared_ptr<T_Objeto>& o) {
    const auto it = owner.find(o.get());
    if (it == owner.end()) return false;
    it->second->Parked.push_back(o);
    return true;
  });
}

std::shared_ptr<T_Ventana_ScrBr_Fila_Slot> T_Ventana_ScrBr_Fila_Slot::CreateFSlot(float x, float y) {
  auto c = std::make_shared<T_Ventana_ScrBr_Fila_Slot>();
  c->SetOnCreationProps(x, y);
  return c;
}

void T_Ventana_ScrBr_Fila_Slot::ShowAll(int shown) {
  if (MyContenido) {
    MyContenido->HasAppearance = shown;
    if (const auto b = std::dynamic_pointer_cast<T_Boton>(MyContenido); b && b->MyContentText)
      b->MyContentText->HasAppearance = shown;
  }
  HasAppearance = shown;
}

void T_Ventana_ScrBr_Fila_Slot::Make_Invisible() { ShowAll(0); }
void T_Ventana_ScrBr_Fila_Slot::Make_Visible() { ShowAll(1); }

void T_Ventana_ScrBr_Fila_Slot::MoveSlotContent(float x, float yy) {
  if (!MyContenido) return;
  MyContenido->X = x;
  MyContenido->y = yy;
  // Left-aligned text hangs from the cell's left edge, not from x: a cell at X 100 and 40 wide
  // puts it at 80. The cell's own X must therefore be set before this call.
  if (LeftAlignText == 1 && std::dynamic_pointer_cast<T_TextBox>(MyContenido)) MyContenido->X = X - MyWidth / 2;
  MyContenido->StoreOldProperties();
  if (const auto b = std::dynamic_pointer_cast<T_Boton>(MyContenido); b && b->MyContentText) {
    b->MyContentText->X = x;
    b->MyContentText->y = yy;
    b->MyContentText->StoreOldProperties();
  }
}

void T_Ventana_ScrBr_Fila_Slot::InitBackground() {
  // Only the grid that made the cell sets its background, so the grid is there.
  const auto grid = MyParentLista.lock();
  if (grid->LastFilaBright == 0) {
    // When AlphaTransp equals AlphaDeFondo on entry, this leaves AlfaRestoDiferencia: with 0.5 and
    // 0.1, 0.5 - (0.5 - 0.1) = 0.1.
    NewAlpha(AlphaTransp - (grid->AlphaDeFondo - AlfaRestoDiferencia));
    Alpha_Original = AlphaTransp;
  }
  const std::uint32_t colour =
      0xFF000000u | (std::uint32_t{R_Original} << 16) | (std::uint32_t{G_Original} << 8) | B_Original;
  const plat::Image image = grid->CellPictures.For(MyWidth, MyHeight, colour);
  SpriteChange(image);
  plat::SetImageHandle(image, MyWidth / 2, MyHeight / 2);
  if (const auto b = std::dynamic_pointer_cast<T_ListaButton_default>(MyContenido)) {
    b->SpriteChange(image);
    plat::SetImageHandle(image, MyWidth / 2, MyHeight / 2);
    b->R_Original = R_Original;
    b->G_Original = G_Original;
    b->B_Original = B_Original;
    b->Alpha_Original = Alpha_Original;
    b->NewAlpha(b->Alpha_Original);
  }
  plat::SetColor(255, 255, 255);
}
