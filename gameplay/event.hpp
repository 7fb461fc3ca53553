#pragma once
#include <cstdint>
#include <memory>

class T_Persona;
class T_Timer;

// A timed step of a build's choreography, polled by the queue that holds it. Update_Me answers true
// when the event is finished and its queue may drop it.
class T_Persona_Evento {
 public:
  T_Persona_Evento();
  virtual ~T_Persona_Evento() = default;

  std::shared_ptr<T_Timer> Mytimer;
  float Xme = 0.0f;
  float Yme = 0.0f;
  // The person the event acts on. The queues that hold events belong to people and the invention,
  // so a strong reference here would make a person own itself.
  std::weak_ptr<T_Persona> PersonaControlada;

  virtual bool Update_Me() { return false; }
  virtual void ActivateEvent() {}
};

// An event whose countdown starts when it is made; it acts at its first poll after the time is up.
class T_Persona_Evento_Delayed : public T_Persona_Evento {
 public:
  void Start(int delay);  // delay / speed-up
  bool Update_Me() override;
};

// An event that acts at its first poll and then holds its queue for animtime ms.
class T_Persona_Evento_Running : public T_Persona_Evento {
 public:
  std::uint8_t Initiated = 0;
  int animtime = 0;
  bool Update_Me() override;
};

// An event that acts at its first poll and holds its queue until the clock has moved on.
class T_Persona_Evento_Instant : public T_Persona_Evento {
 public:
  std::uint8_t Initiated = 0;
  int EventDuration = 0;
  bool Update_Me() override;
  virtual void DeActivateEvent() {}
};

// A new batch of needs at the position the person had when the event was made.
class T_Persona_Evento_NuevasNecesidades : public T_Persona_Evento_Delayed {
 public:
  int cantidadPiezasNuevas;

  T_Persona_Evento_NuevasNecesidades();
  static std::shared_ptr<T_Persona_Evento_NuevasNecesidades> CreateMe(int delay, const std::shared_ptr<T_Persona>& person,
                                                                      int count);
  void ActivateEvent() override;
};
