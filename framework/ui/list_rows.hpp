#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/objeto.hpp"
#include "framework/core/tlist.hpp"

class T_Lista_ScrollBar;
class T_Ventana_ScrBr_Fila_Slot;
class T_Ventana_ScrBr_Limit;

// One row of a list grid. It never draws; it carries the row's y and its cells.
class T_Ventana_ScrBr_Fila : public T_Objeto {
 public:
  int FilaNumero = 0;  // 1-based place in the grid
  float MyWidth = 0.0f;
  float MyHeight = 0.0f;
  float Margen_Izkierdo = 0.0f, Margen_Superior = 0.0f, Margen_Inferior = 0.0f, Margen_Derecho = 0.0f;
  TList<T_Ventana_ScrBr_Fila_Slot> Lista_Slots;  // left to right
  std::vector<std::shared_ptr<T_Ventana_ScrBr_Fila_Slot>> Array_MyVisible_Slots;  // the same, indexed
  // While the row is out of view its cells, their contents and labels wait outside the draw list, in
  // their draw order: a long table then costs nothing per step for the rows nobody sees. The row
  // itself stays in the list as their place.
  std::vector<std::shared_ptr<T_Objeto>> Parked;

  static std::shared_ptr<T_Ventana_ScrBr_Fila> CreatFila(float x, float y);
  virtual void Update_Width(float w) { MyWidth = w; }
  virtual void Update_Height(float h) { MyHeight = h; }
  virtual void Make_Invisible();
  // Puts the parked objects back just after the row.
  void ReturnToDrawList();
};

// Takes the cells of the rows, with their contents and labels, out of the draw list in one walk.
void ParkRows(const std::vector<std::shared_ptr<T_Ventana_ScrBr_Fila>>& rows);

// One cell: a white background rectangle under one content, a text box or a list button.
class T_Ventana_ScrBr_Fila_Slot : public T_Objeto {
 public:
  std::weak_ptr<T_Lista_ScrollBar> MyParentLista;
  float MyWidth = 0.0f;
  float MyHeight = 0.0f;
  std::uint8_t Alineacion_Centrado = 0, Alineacion_Izkierda = 0, Alineacion_Derecha = 0;
  float Margenes = 0.0f;
  std::shared_ptr<T_Ventana_ScrBr_Limit> Left_Limit, Right_Limit, Upper_Limit, Bottom_Limit;
  std::shared_ptr<T_Objeto> MyContenido;
  int MyVirtual_Column_Modules = 0;
  std::uint8_t R_Original = 255, G_Original = 255, B_Original = 255;
  float Alpha_Original = 1.0f;
  float AlfaRestoDiferencia = 0.1f;  // the alpha of the shaded rows
  std::uint8_t LeftAlignText = 0;

  static std::shared_ptr<T_Ventana_ScrBr_Fila_Slot> CreateFSlot(float x, float y);
  virtual void Make_Invisible();
  virtual void Make_Visible();
  virtual void Update_Width(float w) { MyWidth = w; }
  virtual void Update_Height(float h) { MyHeight = h; }
  virtual void MoveSlotContent(float x, float y);
  virtual void InitBackground();

 private:
  void ShowAll(int shown);
};

// A border piece for cells; no grid makes one.
class T_Ventana_ScrBr_Limit : public T_Objeto {
 public:
  float MyWidth = 0.0f;
  float MyHeight = 0.0f;
  std::uint8_t Vertical = 0;
  std::string Path_Hor_Center, Path_Hor_Right, Path_Hor_Left;
  std::string Path_Vert_Center, Path_Vert_Right, Path_Vert_Left;
};
