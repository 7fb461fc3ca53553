#pragma once
#include <memory>
#include <string>

#include "framework/core/button.hpp"

class T_ventanaSimple;

// The base of every window button: a picture with a localised label. It plays the click sound at
// the press and acts on release; by default it closes its window. Its hover box is its picture
// with the handle, so it stays exact after the window was dragged.
class T_VentanaButton_Default : public T_Boton {
 public:
  std::weak_ptr<T_ventanaSimple> ParentVentana;  // a back-reference: the window owns its buttons

  virtual void Deleteme_Extra() {}
  void whenclicked() override;
  void WhenReleased() override;
  void WhenPressed() override {}
  void DeleteMe() override;
  void Update_Me() override;
  int CheckHoverMethod_Variable() override;
  void AskMousePointer() override;

  // Closes the parent window, if it is still there.
  void CloseParent();

  // The common creation: picture, place, label from the key in the current language, parent.
  template <typename B>
  static std::shared_ptr<B> Make(float x, float y, const std::shared_ptr<T_ventanaSimple>& parent,
                                 const std::string& image, const std::string& key);
};

// The error dialog's Close button: the same behaviour in a class of its own.
class T_Button_CloseError : public T_Boton {
 public:
  std::weak_ptr<T_ventanaSimple> ParentVentana;

  static std::shared_ptr<T_Button_CloseError> createmeClose(float x, float y,
                                                            const std::shared_ptr<T_ventanaSimple>& parent);
  virtual void Deleteme_Extra() {}
  void whenclicked() override;
  void WhenReleased() override;
  void WhenPressed() override {}
  void DeleteMe() override;
  void Update_Me() override;
  int CheckHoverMethod_Variable() override;
  void AskMousePointer() override;
};

// Shared by both: the label from the key, placed on the button, and the button's parent.
void SetupDialogButton(T_Boton& button, float x, float y, const std::string& image, const std::string& key);
// 1 when the mouse lies strictly inside the picture rectangle placed by its handle.
int DialogButtonHover(const T_Objeto& button);

template <typename B>
std::shared_ptr<B> T_VentanaButton_Default::Make(float x, float y, const std::shared_ptr<T_ventanaSimple>& parent,
                                                 const std::string& image, const std::string& key) {
  auto b = std::make_shared<B>();
  SetupDialogButton(*b, x, y, image, key);
  b->ParentVentana = parent;
  return b;
}
