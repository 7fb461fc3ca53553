#pragma once
#include <memory>
#include <string>

#include "framework/core/objeto.hpp"
#include "framework/ui/window_default.hpp"

class T_TextBox;

// A cup picture with its count beside it: "Bronze", "Plata" or "Oro" (another kind shows no cup).
class T_CopaGrafico : public T_Objeto {
 public:
  std::shared_ptr<T_TextBox> TextBox_CopasNumber;
  float SeparacionTExto = 5.0f;

  static std::shared_ptr<T_CopaGrafico> CreateMe(float x, float y, const std::string& kind, int count);
  virtual void Init();
};

// Asks, after a cup was won, which cup to aim at next. Continue stays locked while it is open.
class T_Ventana_Choose_Objective : public T_Ventana_Default {
 public:
  static std::shared_ptr<T_Ventana_Choose_Objective> createChObj(float x, float y);
  virtual void InitButtons();
  void SetUp() override;
  void deleteMe_Extra() override;
};

// True while the window is open on the present screen; a record left by a screen that is gone does
// not count.
bool VentanaIsOpen(const std::shared_ptr<T_Ventana_Default>& window);
