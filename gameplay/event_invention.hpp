#pragma once
#include <cstdint>
#include <memory>

#include "gameplay/event.hpp"

class T_Pieza;
class T_TextBox;

// The timed steps of the invention's queues.

// The end of a turn: the invention may be built again.
class T_InventoConjutno_Evento_SetBuildableON : public T_Persona_Evento_Running {
 public:
  std::shared_ptr<T_TextBox> TextToDelete;  // not used
  // Set on the turn that ends the level: the end event follows, and no build may slip in first.
  std::uint8_t LevelEnds = 0;
  static std::shared_ptr<T_InventoConjutno_Evento_SetBuildableON> CreateMe(int time);
  void ActivateEvent() override;
};

// Holds its queue for a time and does nothing else.
class T_InventoConjunto_Evento_Delay : public T_Persona_Evento_Running {
 public:
  T_InventoConjunto_Evento_Delay() { animtime = 1500; }
  static std::shared_ptr<T_InventoConjunto_Evento_Delay> CreateMe(int time);
};

// One matched piece's rising score text, which adds its points.
class T_InventoConjunto_Evento_ScoreUpMatch : public T_Persona_Evento_Instant {
 public:
  int newscore = 0;
  std::shared_ptr<T_Pieza> PiezaControlada;
  int animtime;
  int DelayTime = 0;
  int MatchesNumb = 0;
  T_InventoConjunto_Evento_ScoreUpMatch();
  static std::shared_ptr<T_InventoConjunto_Evento_ScoreUpMatch> CreateMe(int index, int score,
                                                                         const std::shared_ptr<T_Pieza>& piece);
  void ActivateEvent() override;
};

// The level is won.
class T_InventoConjunto_Evento_EndOfLevel : public T_Persona_Evento_Instant {
 public:
  int animtime = 0;
  int DelayTime0 = 1000;
  static std::shared_ptr<T_InventoConjunto_Evento_EndOfLevel> CreateMe();
  void ActivateEvent() override;
};
