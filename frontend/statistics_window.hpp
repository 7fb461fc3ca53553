#pragma once
#include <memory>

#include "framework/ui/window_default.hpp"

class T_Lista_ScrollBar;
class T_Profile_File;

// Every profile of the data folder in one table, highest score first, with a fixed header row.
class T_Ventana_StatisticsList : public T_Ventana_Default {
 public:
  std::shared_ptr<T_Lista_ScrollBar> myStatsLista;
  float AnchoVentana = 730.0f;
  float AnchoLista = AnchoVentana - 100.0f;
  float AltoVentana = 400.0f;
  float AltoLista = AltoVentana - 100.0f;

  static std::shared_ptr<T_Ventana_StatisticsList> createStatsList(float x, float y);
  virtual void InitButtons();
  virtual void initStatsLista();
  // 1 when a scored lower than b, else 0: a sort that swaps on 1 puts the highest first.
  static int Compare_Scores(const std::shared_ptr<T_Profile_File>& a, const std::shared_ptr<T_Profile_File>& b);
  void SetUp() override;
  void deleteMe_Extra() override;
};
