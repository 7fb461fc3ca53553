#pragma once
#include <memory>

#include "framework/text/text_box.hpp"

// The sixteen kinds of text box. A kind is a factory only: createme builds a plain T_TextBox with the
// kind's style, scale, alignment and colour, places it in the draw list and gives it its appearance.
// The kind's own MyEstilo field is never set.

#define QVX_TEXT_BOX_KIND(Kind, Style)                           \
  class Kind : public T_TextBox {                                \
   public:                                                       \
    std::shared_ptr<Style> MyEstilo;                             \
    static std::shared_ptr<T_TextBox> createme(float x, float y); \
  };

QVX_TEXT_BOX_KIND(T_TextB_StepScrollerNumbers, T_EstiloText)
QVX_TEXT_BOX_KIND(T_TextB_Pantalla_StartMenu, T_EstiloText)
QVX_TEXT_BOX_KIND(T_TextB_Pantalla_cnfg_Level, T_EstiloText)
QVX_TEXT_BOX_KIND(T_TextB_ListaScrollerText, T_EstiloText)
QVX_TEXT_BOX_KIND(T_TextB_GPT_Content, T_EstiloText)
QVX_TEXT_BOX_KIND(T_TextB_VentanaContenido, T_EstiloText)
QVX_TEXT_BOX_KIND(T_TextB_VentanaButon, T_EstiloText)
QVX_TEXT_BOX_KIND(T_TextBox_EndOfLevelStats, T_EstiloText)
QVX_TEXT_BOX_KIND(T_TextBox_EndOfLevel_Continue, T_EstiloText)
QVX_TEXT_BOX_KIND(T_TextBox_GamePlayUI, T_EstiloText)
QVX_TEXT_BOX_KIND(T_TextBox_PuntosporMatch, T_EstiloText_personaFelicidad)
QVX_TEXT_BOX_KIND(T_TextBox_TurnosNivel, T_EstiloText_personaFelicidad)
QVX_TEXT_BOX_KIND(T_TextBox_PuntajeNivel, T_EstiloText_personaFelicidad)
QVX_TEXT_BOX_KIND(T_TextBox_PuntosFelicidadTotales, T_EstiloText_personaFelicidad)
QVX_TEXT_BOX_KIND(T_TextBox_PuntosMatch, T_EstiloText_personaFelicidad)
QVX_TEXT_BOX_KIND(T_TextBox_NumeroPrecio, T_EstiloText)

#undef QVX_TEXT_BOX_KIND
