#pragma once
#include <memory>
#include <string>

#include "framework/ui/window.hpp"

// The game's standard dialog: fixed margins and gaps, the gold colour, a localised title and text,
// and a centred row of buttons at the bottom. Title, text, pictures and buttons follow a drag.
//
// Creation: the class function places the dialog and sets its size; the caller may resize it or add
// pictures; Setup_All_Texts(title tag, text tag) wraps the texts and ends with SetUp, which makes
// the buttons, fits the height and builds the frame.
class T_Ventana_Default : public T_ventanaSimple {
 public:
  float ButtonMargin_Y = 5.0f;
  float Y_ButtonAndText = 20.0f;
  float Y_TextsAndTitle = 15.0f;
  float Y_TextAndGrafics = 10.0f;
  float X_Grafics = 8.0f;
  float X_Buttons = 8.0f;

  virtual void initDefaults();
  virtual void SetDimensions(float w, float h);
  virtual void SetupInitializedButton(const std::shared_ptr<T_Boton>& button);
  virtual void Setup_TextTile(const std::string& tag);
  virtual void Setup_Text(const std::string& tag);
  virtual void Setup_All_Texts(const std::string& titleTag, const std::string& textTag);
  virtual void SetUp() {}
  void MoveExtras(float mx, float my) override;
  void SetExtraHandles(float mx, float my) override;

 protected:
  // The layout every dialog with buttons ends its SetUp with.
  void FitAndFrame();
};

void ModuleInit_VentanaDefault();
