#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "framework/core/objeto.hpp"
#include "framework/core/tlist.hpp"

class T_cara;
class T_Icon_Haterank;
class T_Persona_Evento;
class T_Pieza;
class T_TextBox;
class T_Timer;

// One person of the board: happiness and its maximum, a row of needs, a ranking of the others of
// which the first few are envied, a colour, a face, envy icons and two event queues.
class T_Persona : public T_Objeto {
 public:
  int Felicidad = 0;
  int FelicidadMax = 0;
  // The ranking of the other people; they belong to Lista_Personas.
  std::array<std::weak_ptr<T_Persona>, 10> Array_OpinionPersona{};
  TList<T_Pieza> Array_Necesidad;
  int id = 0;
  int cantsatisfaccion = 0;
  int cantFelResto = 0;
  std::array<int, 12> Array_SlotsXCoords{};
  float SpaceTweenPiezas = 40.0f;
  std::uint8_t Termino = 0;
  TList<T_Persona_Evento> MyEvents;       // all advance together
  TList<T_Persona_Evento> MyStackEvents;  // only the first advances
  float EspaciodePuntosFelicidad = 70.0f;
  float EspacioentrePuntosMatch = 45.0f;
  std::shared_ptr<T_TextBox> Textbox_PuntosFelicidad;
  std::shared_ptr<T_TextBox> Textbox_PuntosMatch;
  std::shared_ptr<T_TextBox> Textbox_MaxFelicidad;
  int Prns_Color_R = 0, Prns_Color_G = 0, Prns_Color_B = 0;
  TList<T_Icon_Haterank> Lista_HR_Iconos;
  int Envidias = 0;
  std::shared_ptr<T_cara> MyCara;
  TList<T_Timer> soundTimers;

  float Get_Felcidad_Porcentaje(std::uint8_t flag = 0) const;
  void NuevaNecesidad(int count, float x, float yy);
  void NuevaPiezaSkipSlot(T_Pieza& piece);
  void Evento_NuevaNecesidad(int delay, int n);
  void Evento_UpdateTextFelicidad(int delay, const std::shared_ptr<T_Persona>& person);
  void MatchSound_Timeset(int t);
  void Evento_MovePuntosMatchText(const std::shared_ptr<T_Persona>& envied, const std::shared_ptr<T_Persona>& envious);
  void Evento_PuntosMath_show_Penalizacion(int d);
  void CheckEvents();
  void CheckStackEvents();
  static std::shared_ptr<T_Persona> Createme(float x, float y, int needCount, int id);
  void SounddePersona();
  void Init_HRIcons();
  void Init_MyPersonalColor();
  void set_mytext_colors();
  void CaraExpresion_Match(int t);
  void Update_Me() override;
};

// The level's people in creation order.
inline TList<T_Persona> Lista_Personas;
// The need count given to the latest Createme.
inline int Ultima_CantidadNecesidades = 0;
// The width of the envy icon picture.
inline float Ancho_IconoHaterank = 0.0f;

// Every call from a person to its face, in one place. The first makes the (empty) face at the
// person; the second colours it, assembles it at random, sets it to the mood of the person's
// happiness and hands it to the gallery.
void Persona_MakeFace(T_Persona& person);
void Persona_SetupFace(T_Persona& person);
