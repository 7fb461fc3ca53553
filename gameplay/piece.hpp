#pragma once
#include <cstdint>
#include <memory>

#include "framework/core/button.hpp"
#include "framework/core/tlist.hpp"

class T_AnimationManager;
class T_InventoConjunto;
class T_Timer;

// Shared durations of the pieces' motions, in ms at speed-up 1.
inline int Tiempo_Salto = 1750;
inline int Tiempo_Deslizamiento = 650;

// Locations of a piece.
constexpr int kUbicacion_Mercado = 0;
constexpr int kUbicacion_Invento = 1;
constexpr int kUbicacion_Necesidad = 3;  // also a market item after the level, or a spent part: inert

// A clickable shape of one of the seven kinds: a market item, an invention part or a need.
class T_Pieza : public T_Boton {
 public:
  int CaracteristicaId = 0;
  int Ubicacion = 0;
  std::uint8_t Hidden = 0;
  std::shared_ptr<T_AnimationManager> animaciones;
  int SlotNumber = 0;
  TList<T_Timer> EventMatchlightTimers;
  std::shared_ptr<T_Timer> EventMatchlight_Timer;
  std::shared_ptr<T_Timer> EventDeleteMyselfTimer;
  float Pos_Matchlight_Y = 0.0f;

  void Check_Click(const std::shared_ptr<T_InventoConjunto>& invention);
  std::uint8_t PiezadeInventarioUsada();
  void PiezadeInventarioDevuelta();
  static std::shared_ptr<T_Pieza> CreateMePieza(float x, float y, int kind, int location);
  void IfCollideDestroy() {}
  int IfOutofBounds() const;
  void CheckOutOfBounds();
  void JumptoPoint(float x, float yy, int t);
  void SlideToPoint(float x, float yy, int t);
  void FallAway();
  void Quieto(float x, float yy, int t);
  void NecGoToFace(float x, float yy, int t, int delay);
  void CreacionEnNecesidad(int t);
  void Events(int code, float x, float yy, int c);
  void EventMatchlight_TimeSet(int t, float yy);
  void EventMatchlight_Create(int p);
  void Update_Me() override;
  void WhenReleased() override;
  // Leaves Lista_Piezas and the draw list; a deleted piece takes no more clicks.
  void DeleteMe() override;

 private:
  // Where a motion that starts from the piece begins: the end of the queue, else the piece itself.
  void StartPoint(float& sx, float& sy) const;
  void RefreshStockText() const;
  bool deleted_ = false;
};

// Every piece made by CreateMePieza.
inline TList<T_Pieza> Lista_Piezas;

// Match lights belong to the build's effects; they register their maker here.
inline void (*Fx_Matchlight_Maker)(float x, float y, int p) = nullptr;

// The build button beside the invention.
class T_button_Build : public T_Boton {
 public:
  static std::shared_ptr<T_button_Build> CreateBuild(float x, float y);
  void whenclicked() override;
  void WhenReleased() override;
};

// Plays a sound effect when there is a player.
void Gameplay_Sfx(const char* name);

void ModuleInit_Gameplay();
