#pragma once
#include <memory>
#include <string>

#include "framework/core/tlist.hpp"
#include "framework/ui/dialogs.hpp"

class T_TextBox;

// A centred column of credit lines over the options window.
class T_Ventana_Creditos : public T_Ventana_Close {
 public:
  TList<T_TextBox> Textos;  // every line, for deletion
  float Ventana_Height = 400.0f;  // also the room for the lines under the title
  float Ventana_width = 700.0f;
  float Escala_1 = 0.6f;
  float Escala_2 = 0.4f;
  std::shared_ptr<T_TextBox> Text_GraciasDios_L1, Text_GraciasDios_L2, Text_GraciasDios_L3;
  std::shared_ptr<T_TextBox> Text_GameDesignProgramacion;
  std::shared_ptr<T_TextBox> Text_yArteVisual;
  std::shared_ptr<T_TextBox> Text_MerrDorvan;
  std::string String_MerrowDorvan = "QVX team";
  std::shared_ptr<T_TextBox> Text_OnlineHiscores;
  std::shared_ptr<T_TextBox> Text_HaDorvan;
  std::string String_HallekDorvan = "QVX team";
  std::shared_ptr<T_TextBox> Text_SonidoMusica;
  std::shared_ptr<T_TextBox> Text_Ostrel, Text_Ostrel_Contact;
  std::string String_Ostrel = "QVX team";
  std::string String_Ostrel_Contact = "soundgen, libvorbis";
  std::shared_ptr<T_TextBox> Text_Brann, Text_Brann_Contact;
  std::string String_Brann = "Comic Neue Bold: Craig Rozynski";
  std::string String_Brann_Contact = "SIL Open Font License 1.1";
  std::shared_ptr<T_TextBox> Text_Tolan, Text_Tolan_Contact;
  std::string String_Tolan = "Bebas Neue Bold: Ryoichi Tsunekawa";
  std::string String_Tolan_Contact = "SIL Open Font License 1.1";
  std::shared_ptr<T_TextBox> Text_CorexCommunityThanks_L1;

  static std::shared_ptr<T_Ventana_Creditos> createVentanaCreditos();
  virtual void SetMyCreditsText();
  // The gap from one line to the next in the window's text kind: h - h/4.5.
  virtual float GetTextSeparation(const std::shared_ptr<T_TextBox>& box);
  void deleteMe_Extra() override;
};
