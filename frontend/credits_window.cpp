/*
 * Builds the credits dialog and stacks its lines downwards from near the top of the window's
 * picture. The creation function places and sizes the window, runs the closing dialog's SetUp and
 * only then adds the lines, because they are placed from the picture and the first button is
 * handed to the mouse pointer. The height of each line sets where the next one goes.
 */
#include "frontend/credits_window.hpp"

#include "framework/core/mouse_pointer.hpp"
#include "framework/media/projection.hpp"
#include "framework/text/locale.hpp"
#include "framework/text/text_box.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "platform/graphics.hpp"

namespace {
// Height of a box's text at the box's own scale.
float HeightOf(const T_TextBox& box) {
  if (!box.MyEstilo) return 0.0f;
  plat::SetScale(box.Escala, box.Escala);
  return box.MyEstilo->TextHeight(box.MyTexto);
}
}  // namespace

std::shared_ptr<T_Ventana_Creditos> T_Ventana_Creditos::createVentanaCreditos() {
  auto win = std::make_shared<T_Ventana_Creditos>();
  win->SetOnCreationProps(static_cast<float>(Screen_Width) / 2, static_cast<float>(Screen_Height) / 2);
  win->SetDimensions(win->Ventana_width, win->Ventana_Height);
  win->initDefaults();
  win->Setup_TextTile("Credits");
  // Set before SetUp, which fits the window's height around this gap.
  win->Y_TextsAndTitle = win->Ventana_Height;
  win->T_Ventana_Close::SetUp();
  win->SetMyCreditsText();
  return win;
}

// A text 90 high gives 90 - 20 = 70; a null box, or one without a style, gives 0.
float T_Ventana_Creditos::GetTextSeparation(const std::shared_ptr<T_TextBox>& box) {
  const float h = box ? HeightOf(*box) : 0.0f;
  return h - h / 4.5f;
}

void T_Ventana_Creditos::SetMyCreditsText() {
  if (Current_MousePointer && !MyButtons.empty() && MyButtons[0])
    Current_MousePointer->List_PermitedObject.AddLast(MyButtons[0]);
  // With a picture 600 high the first line goes to y - 300 + 80, which is y - 220.
  float cy = y - static_cast<float>(plat::ImageHeight(My_Imagen) / 2) + 80;
  const float gap = 35.0f;

  enum Step { kWide, kSep, kGap, kLast };
  struct Line {
    std::shared_ptr<T_TextBox>* field;
    std::string text;
    Step step;
  };
  const auto tag = [](const char* t) { return GetLocaleText(t, ""); };
  const Line lines[] = {
      {&Text_GraciasDios_L1, tag("Credits_ThxGod_L1"), kWide},
      {&Text_GraciasDios_L2, tag("Credits_ThxGod_L2"), kSep},
      {&Text_GraciasDios_L3, tag("Credits_ThxGod_L3"), kGap},
      {&Text_GameDesignProgramacion, tag("Credits_GameDesignProgramacion"), kSep},
      {&Text_yArteVisual, tag("Credits_yArteVisual"), kSep},
      {&Text_MerrDorvan, String_MerrowDorvan, kGap},
      {&Text_SonidoMusica, tag("Credits_SoundAndMusic"), kSep},
      {&Text_Ostrel, String_Ostrel, kSep},
      {&Text_Ostrel_Contact, String_Ostrel_Contact, kSep},
      {&Text_Brann, String_Brann, kSep},
      {&Text_Brann_Contact, String_Brann_Contact, kSep},
      {&Text_Tolan, String_Tolan, kSep},
      {&Text_Tolan_Contact, String_Tolan_Contact, kGap},
      {&Text_CorexCommunityThanks_L1, tag("Credits_CorexComunityThx_L1"), kLast},
  };
  for (const Line& line : lines) {
    auto box = T_TextB_VentanaContenido::createme(X, cy);
    box->MyTexto = line.text;
    Textos.AddLast(box);
    // Measured at the kind's own scale, before the line is made smaller.
    const float h = HeightOf(*box);
    const float sep = GetTextSeparation(box);
    box->NewEscala(Escala_1);
    box->StoreOldProperties();
    *line.field = box;
    // For a height of 90, kWide moves down 110 and kSep 70, while kGap moves a fixed 35 whatever
    // the height.
    switch (line.step) {
      case kWide: cy += h + h / 4.5f; break;
      case kSep: cy += sep; break;
      case kGap: cy += gap; break;
      case kLast: break;
    }
  }
}

// Clearing the list drops only its own references; the Text_ fields still hold their boxes until
// the window itself goes.
void T_Ventana_Creditos::deleteMe_Extra() {
  Textos.ForEach([](const std::shared_ptr<T_TextBox>& t) { t->DeleteMe(); });
  Textos.Clear();
}
