/*
 * Gives window buttons their shared behaviour: setup of picture and label, hit testing, pointer
 * permission, a click sound at the press and closing the parent on release. Two separate classes
 * forward to the same free functions, so a change to a helper reaches both. The parent is held
 * weakly and locked only at the moment of closing, so a release after the window has gone does
 * nothing.
 */
#include "framework/ui/dialog_button.hpp"

#include "framework/core/mouse_pointer.hpp"
#include "framework/text/locale.hpp"
#include "framework/text/text_box.hpp"
#include "framework/text/text_box_kinds.hpp"
#include "framework/ui/window.hpp"
#include "platform/input.hpp"

void SetupDialogButton(T_Boton& button, float x, float y, const std::string& image, const std::string& key) {
  button.SpriteLoad(image);
  button.SetOnCreationProps(x, y);
  button.MyContentText = T_TextB_VentanaButon::createme(x, y);
  button.MyContentText->MyTexto = GetLocaleText(key, "");
}

// The picture's left edge is X minus its handle: with X 100, handle_x 40 and width 80 the box runs
// from 60 to 140. A mouse at 61 hits, one at exactly 60 or 140 misses. Without a picture the
// result is 0.
int DialogButtonHover(const T_Objeto& button) {
  if (!button.My_Imagen) return 0;
  const int mx = plat::MouseX(), my = plat::MouseY();
  const float left = button.X - button.My_Imagen->handle_x, top = button.y - button.My_Imagen->handle_y;
  const float right = left + static_cast<float>(plat::ImageWidth(button.My_Imagen));
  const float bottom = top + static_cast<float>(plat::ImageHeight(button.My_Imagen));
  return (left < mx && mx < right && top < my && my < bottom) ? 1 : 0;
}

namespace {
// With no mouse pointer object the permission drops to 0 instead of keeping the last answer.
void AskPointer(T_Boton& b) {
  b.Pointer_permission = Current_MousePointer ? Current_MousePointer->getObjetClicked(b.shared_from_this()) : 0;
}
void DeleteWithLabel(T_Boton& b) {
  if (b.MyContentText) b.MyContentText->DeleteMe();
  Lista_Objetos.Remove(&b);
}
void Close(const std::weak_ptr<T_ventanaSimple>& parent) {
  if (const auto w = parent.lock()) w->DeleteMe();
}
}  // namespace

void T_VentanaButton_Default::whenclicked() { ClickSound(); }
void T_VentanaButton_Default::WhenReleased() { CloseParent(); }
void T_VentanaButton_Default::CloseParent() { Close(ParentVentana); }
// The subclass hook runs first, while the label and the list entry are still in place.
void T_VentanaButton_Default::DeleteMe() {
  Deleteme_Extra();
  DeleteWithLabel(*this);
}
void T_VentanaButton_Default::Update_Me() { CheckMouseClick(); }
int T_VentanaButton_Default::CheckHoverMethod_Variable() { return DialogButtonHover(*this); }
void T_VentanaButton_Default::AskMousePointer() { AskPointer(*this); }

std::shared_ptr<T_Button_CloseError> T_Button_CloseError::createmeClose(float x, float y,
                                                                        const std::shared_ptr<T_ventanaSimple>& parent) {
  auto b = std::make_shared<T_Button_CloseError>();
  SetupDialogButton(*b, x, y, "button-S-1.png", "Close");
  b->ParentVentana = parent;
  return b;
}
void T_Button_CloseError::whenclicked() { ClickSound(); }
void T_Button_CloseError::WhenReleased() { Close(ParentVentana); }
void T_Button_CloseError::DeleteMe() {
  Deleteme_Extra();
  DeleteWithLabel(*this);
}
void T_Button_CloseError::Update_Me() { CheckMouseClick(); }
int T_Button_CloseError::CheckHoverMethod_Variable() { return DialogButtonHover(*this); }
void T_Button_CloseError::AskMousePointer() { AskPointer(*this); }
