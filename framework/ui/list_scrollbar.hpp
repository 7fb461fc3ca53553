#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/objeto.hpp"
#include "framework/ui/list_cell_pictures.hpp"

class T_Ventana_ScrBr_Fila;
class T_Ventana_ScrBr_Fila_Slot;
class T_Ventana_ScrBr_BotonUp;
class T_Ventana_ScrBr_BotonDown;
class T_Ventana_ScrBr_BotonRight;
class T_Ventana_ScrBr_BotonLeft;
class T_Ventana_ScrBr_BotonBar_Vert;
class T_Ventana_ScrBr_BotonBar_Hor;
class T_ListaScrollbar_Rango_Vertical;
class T_ListaScrollbar_Rango_Horizontal;
class T_Slider_Scroller_Hor;
class T_Slider_Scroller_Vert;

// The scrollable table of the list windows. A window inserts cells row by row, then starts the grid
// with its viewport: columns take the width of their widest cell, rows the height of their tallest,
// and only what fits is shown. Scrolling moves one row or one column at a time; rows pass through
// fixed places, columns are packed again from the left edge. The grid draws nothing itself.
class T_Lista_ScrollBar : public T_Objeto {
 public:
  float MyWidth = 0.0f;   // of the viewport
  float MyHeight = 0.0f;
  std::vector<std::shared_ptr<T_Ventana_ScrBr_Fila>> Lista_Filas;  // in insertion order
  std::uint8_t StaticFirstRow = 0;  // 1: the first row is a header that stays
  float Default_Margen_Izkierdo = 3.0f, Default_Margen_Superior = 3.0f;
  float Default_Margen_Inferior = 3.0f, Default_Margen_Derecho = 3.0f;
  float Default_Margenes_Slot = 5.0f;    // each side of a cell's content
  float Default_Margenes_Height = 0.0f;  // above and below a text cell
  std::vector<std::shared_ptr<T_Ventana_ScrBr_Fila>> Array_Display_Filas;       // shown, top down
  std::vector<std::shared_ptr<T_Ventana_ScrBr_Fila_Slot>> Array_Display_Slots;  // every cell
  int VirtualModule_Width = 0;
  int Columna_diplayed_Start = 0;
  int Columna_diplayed_End = 0;
  std::shared_ptr<T_Ventana_ScrBr_BotonUp> butUP;
  std::shared_ptr<T_Ventana_ScrBr_BotonDown> botonDown;
  std::shared_ptr<T_Ventana_ScrBr_BotonRight> botRight;
  std::shared_ptr<T_Ventana_ScrBr_BotonLeft> botLeft;
  std::shared_ptr<T_Ventana_ScrBr_BotonBar_Vert> Vertical_ScrollBar;  // never made
  std::shared_ptr<T_Ventana_ScrBr_BotonBar_Hor> Horizontal_ScrollBar;  // never made
  std::shared_ptr<T_ListaScrollbar_Rango_Vertical> Vert_Rango;
  std::shared_ptr<T_ListaScrollbar_Rango_Horizontal> Horiz_Rango;
  float TotalWidth = 0.0f;
  std::uint8_t LastFilaBright = 0;  // flips once per row while laying out
  float AlphaDeFondo = 0.28f;       // of the cell backgrounds
  std::uint8_t LeftAlignText = 0;
  int TextAlignement = 0;  // of the text cells: -1 left, 0 centre, 1 right
  std::uint8_t TextWithoutBackground = 0;
  std::uint8_t IsGPT = 0;  // text cells in the test page's kind
  int TotalColumns = 0;
  int TotalRows = 0;  // rows minus one
  std::shared_ptr<T_Slider_Scroller_Hor> Slider_Hor;
  std::shared_ptr<T_Slider_Scroller_Vert> Slider_Ver;
  T_CellPictures CellPictures;  // the cells' backgrounds, one per size

  // (x, y) is the top-left corner of the list area.
  static std::shared_ptr<T_Lista_ScrollBar> createListScroller(float x, float y);
  virtual void Calc_VModuleWidth(float w);
  virtual void Get_total_ColRows();
  virtual void Start_Grid(float w, float h, std::uint8_t horizontal);
  // The width of "x" and the height of "A" in the grid's text kind; leaves the drawing scale there.
  virtual void GetTextSize(float& w, float& h);
  virtual void CambiarMargenes(float slotMargin, float heightMargin);
  virtual void Instert_Text(const std::string& text, std::uint8_t newRow);
  virtual void Insert_Button(const std::string& playerName, std::uint8_t newRow);
  virtual void Inster_Language_Button(const std::string& isoCode, std::uint8_t newRow);
  virtual void NewVisibleSlot(T_Ventana_ScrBr_Fila& row, const std::shared_ptr<T_Ventana_ScrBr_Fila_Slot>& cell);
  virtual void Initialize_Grid();
  virtual void calc_ColumnsRange();
  virtual void Show_Next_Fila();
  virtual void Show_Previous_Fila();
  virtual void Show_Next_Column();
  virtual void Show_Previous_Column();
  virtual void Position_FilaSlots(T_Ventana_ScrBr_Fila& row);
  virtual void Setup_Grid();
  void DeleteMe() override;

 private:
  std::shared_ptr<T_Ventana_ScrBr_Fila_Slot> NewCell(std::uint8_t newRow);
  void PlaceCells(T_Ventana_ScrBr_Fila& row, int from, int to);
  void MoveRowsToPlaces(const std::vector<float>& places);
  void FitButtonLabels();
};

// A column's width from its widest cell: the even integer next to a fractional width; an integer
// width keeps its value.
float EvenColumnWidth(float widest);

// Starts the grid unit once: the selection lists of the list buttons.
void ModuleInit_ListaScrollBar();
