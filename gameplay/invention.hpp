#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "framework/core/objeto.hpp"
#include "framework/core/tlist.hpp"

class T_Pieza;
class T_Persona_Evento;
class T_TextBox;
class T_button_Build;

// The row of slots the player clicks pieces into, with the build button beside it. It owns the
// board's two event queues: the main queue and the score queue that runs only beside it.
class T_InventoConjunto : public T_Objeto {
 public:
  int Size_Actual = 0;
  int Size_Max = 0;
  std::array<float, 12> Array_SlotsXCoords{};
  std::array<std::shared_ptr<T_Pieza>, 10> Array_SlotPiezas{};
  TList<T_Persona_Evento> MyEvents;
  TList<T_Persona_Evento> MyEventsScoreUp;
  std::uint8_t BuildAble = 1;
  std::shared_ptr<T_TextBox> Textbox_MaximoPiezas;
  std::shared_ptr<T_button_Build> BuildButton;

  static std::shared_ptr<T_InventoConjunto> CreateMe(int kinds);
  void Agrandar_Conjunto(int kind);
  void Reducir_conjunto(const std::shared_ptr<T_Pieza>& piece);
  void CheckEvents();
  void Check_Key();
  int CalculateRelationPoints(int n);
  void AddEventsforEndOfTurn();
  // The end of a build's use of its parts: they fall away, spent, so that a click can no longer
  // give them back or free a slot a newer part holds; the slots empty and a turn is counted when
  // there were parts.
  void Discard_Parts();
  void Update_Me() override { CheckEvents(); }
};

// The build's matching, choreography, envy and end of turn, after Check_Key has accepted the build.
void Invento_BuildTurn(T_InventoConjunto& invention);

inline std::shared_ptr<T_InventoConjunto> Current_Invento;
// The parts of the invention in the order they were added.
inline TList<T_Pieza> Lista_PiezasInvento;
