#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "gameplay/event.hpp"

class T_TextBox;

// The timed steps that change a person's texts and face after a build. People are held weakly (see
// T_Persona_Evento); a person gone from the board leaves the event nothing to do.

// The gain text "+n" over the person.
class T_Persona_Evento_UpdateFelicidad : public T_Persona_Evento_Delayed {
 public:
  int TiempoDesface;
  T_Persona_Evento_UpdateFelicidad();
  static std::shared_ptr<T_Persona_Evento_UpdateFelicidad> CreateMe(int delay,
                                                                    const std::shared_ptr<T_Persona>& person);
  void ActivateEvent() override;
};

// The happiness number shows the happiness.
class T_Persona_Evento_UpdateFelicidad_Total : public T_Persona_Evento_Delayed {
 public:
  static std::shared_ptr<T_Persona_Evento_UpdateFelicidad_Total> CreateMe(int delay,
                                                                          const std::shared_ptr<T_Persona>& person);
  void ActivateEvent() override;
};

// The penalty "-d" flies from the envied person's gain text onto the envious person's number.
class T_Persona_Evento_SetTextMatchPoints_Movement : public T_Persona_Evento_Running {
 public:
  float Des_x = 0.0f, Des_y = 0.0f;
  int cantsatisfaccionpersona2 = 0;
  T_Persona_Evento_SetTextMatchPoints_Movement();
  static std::shared_ptr<T_Persona_Evento_SetTextMatchPoints_Movement> CreateMe(
      const std::shared_ptr<T_Persona>& envied, float x, float y, int gain);
  void ActivateEvent() override { Move_to(Des_x, Des_y); }
  virtual void Move_to(float x, float y);
};

// The person's gain text flies onto its happiness number.
class T_Persona_Evento_Textbox_Movement_puntosmatch_ForStacklist : public T_Persona_Evento_Running {
 public:
  float Des_x = 0.0f, Des_y = 0.0f;
  std::shared_ptr<T_TextBox> TextBoxToAnimate;
  T_Persona_Evento_Textbox_Movement_puntosmatch_ForStacklist();
  static std::shared_ptr<T_Persona_Evento_Textbox_Movement_puntosmatch_ForStacklist> CreateMe(
      const std::shared_ptr<T_Persona>& person, float x, float y, int time);
  void ActivateEvent() override { Move_to(Des_x, Des_y); }
  virtual void Move_to(float x, float y);
};

// The envy scene: the envied person's gain text and the envious person's icon blink, and the two
// faces look at each other.
class T_Persona_Evento_SetTextMatchPoints_Blink1 : public T_Persona_Evento_Running {
 public:
  int EventishowID = 0;
  std::weak_ptr<T_Persona> PersonaPenalizada;
  T_Persona_Evento_SetTextMatchPoints_Blink1() { animtime = 1600; }
  static std::shared_ptr<T_Persona_Evento_SetTextMatchPoints_Blink1> CreateMe(
      const std::shared_ptr<T_Persona>& envied, int time, int enviedId, const std::shared_ptr<T_Persona>& envious);
  void ActivateEvent() override;
};

// The envious person's number drops by the penalty.
class T_Persona_Evento_SetTextMatchPoints_Penalisacion : public T_Persona_Evento_Running {
 public:
  int numero_P = 0;
  T_Persona_Evento_SetTextMatchPoints_Penalisacion();
  static std::shared_ptr<T_Persona_Evento_SetTextMatchPoints_Penalisacion> CreateMe(
      const std::shared_ptr<T_Persona>& envious, int points);
  void ActivateEvent() override;
};

// A text box gets a new text.
class T_Persona_Evento_TextBox_TextChange : public T_Persona_Evento_Running {
 public:
  std::string TextoChng;
  std::shared_ptr<T_TextBox> MyTextBox;
  T_Persona_Evento_TextBox_TextChange() { animtime = 1500; }
  static std::shared_ptr<T_Persona_Evento_TextBox_TextChange> CreateMe(const std::shared_ptr<T_TextBox>& box,
                                                                       const std::string& text, int time);
  void ActivateEvent() override;
};

// The surprised face of a match.
class T_Evento_Persona_ExpresionMatch : public T_Persona_Evento_Running {
 public:
  T_Evento_Persona_ExpresionMatch();
  static std::shared_ptr<T_Evento_Persona_ExpresionMatch> CreateMe(const std::shared_ptr<T_Persona>& person);
  void ActivateEvent() override;
};

// The face follows the person's happiness; a person at its maximum shows it once and is finished.
class T_Evento_UpdatePersona_TristezaFelicidad : public T_Persona_Evento_Running {
 public:
  T_Evento_UpdatePersona_TristezaFelicidad() { animtime = 1500; }
  static std::shared_ptr<T_Evento_UpdatePersona_TristezaFelicidad> CreateMe(const std::shared_ptr<T_Persona>& person,
                                                                            int time);
  void ActivateEvent() override;
};

class T_Persona_Evento_DeleteText : public T_Persona_Evento_Delayed {
 public:
  std::shared_ptr<T_TextBox> TextToDelete;
  static std::shared_ptr<T_Persona_Evento_DeleteText> CreateMe(int delay, const std::shared_ptr<T_TextBox>& box);
  void ActivateEvent() override;
};

class T_Persona_Evento_DeleteText_ForStackList : public T_Persona_Evento_Running {
 public:
  std::shared_ptr<T_TextBox> TextToDelete;
  T_Persona_Evento_DeleteText_ForStackList() { animtime = 1500; }
  static std::shared_ptr<T_Persona_Evento_DeleteText_ForStackList> CreateMe(int time,
                                                                            const std::shared_ptr<T_TextBox>& box);
  void ActivateEvent() override;
};

// The person's gain text goes.
class T_Persona_Evento_Delete_Textbox_PuntosMatch : public T_Persona_Evento_Delayed {
 public:
  static std::shared_ptr<T_Persona_Evento_Delete_Textbox_PuntosMatch> CreateMe(
      int delay, const std::shared_ptr<T_Persona>& person);
  void ActivateEvent() override;
};

class T_Persona_Evento_Delete_Textbox_PuntosMatch_Forstacklist : public T_Persona_Evento_Running {
 public:
  std::shared_ptr<T_TextBox> TextToDelete;  // not used
  T_Persona_Evento_Delete_Textbox_PuntosMatch_Forstacklist() { animtime = 1500; }
  static std::shared_ptr<T_Persona_Evento_Delete_Textbox_PuntosMatch_Forstacklist> CreateMe(
      int time, const std::shared_ptr<T_Persona>& person);
  void ActivateEvent() override;
};
