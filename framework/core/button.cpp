/*
 * Turns mouse position and button state into a press, hold and release cycle, with hooks for
 * subclasses. A press has to be granted by the mouse pointer object, which then records the button
 * as holder until reset gives it back. `clicked` says that this button owns the press,
 * State_Pressed that it was down in the latest step. The draggable kind uses the same hooks to
 * follow the mouse.
 */
#include "framework/core/button.hpp"

#include "framework/core/geometry.hpp"
#include "framework/core/mouse_pointer.hpp"
#include "framework/media/sound_player.hpp"
#include "framework/text/text_box.hpp"
#include "platform/graphics.hpp"
#include "platform/input.hpp"

namespace {
float MX() { return static_cast<float>(plat::MouseX()); }
float MY() { return static_cast<float>(plat::MouseY()); }
}  // namespace

std::shared_ptr<T_Boton> T_Boton::CreateMe(float x, float y, int value, const std::string& text,
                                           const std::string& Categoria, const std::string& imagePath) {
  auto b = std::make_shared<T_Boton>();
  b->init(x, y, value, text, Categoria, imagePath);
  Lista_Objetos.AddLast(b);
  return b;
}

void T_Boton::LoadmyImage(const std::string& path) { SpriteLoad(path); }

void T_Boton::init(float x, float yy, int v, const std::string& t, const std::string& categoria,
                   const std::string& imagePath) {
  HasAppearance = 0;
  X = x;
  y = yy;
  value = v;
  text = t;
  Categoria = categoria;
  if (!imagePath.empty()) SpriteLoad(imagePath);
  StoreOldProperties();
}

// Ends the press and frees the pointer for other buttons. It calls no hook, so it also serves to
// cancel.
void T_Boton::reset() {
  clicked = 0;
  MousePointerBusy(0);
  State_Pressed = 0;
  PressLost = 0;
  if (Current_MousePointer) Current_MousePointer->MyClickedObject.reset();
}

// Without a picture there is no box to test, so a circle of radius 20 around the position counts,
// and WhenHovering is not called.
int T_Boton::CheckMouseHover() {
  if (My_Imagen) {
    if (!CheckHoverMethod_Variable()) return 0;
    WhenHovering();
    return 1;
  }
  return Calc_Distance(MX(), MY(), X, y) < 20 ? 1 : 0;
}

// Treats X, y as the centre: a 64 by 32 picture at (100, 100) reacts for x between 68 and 132 and
// y between 84 and 116, edges excluded.
int T_Boton::CheckHoverMethod_Variable() {
  const int hw = plat::ImageWidth(My_Imagen) / 2, hh = plat::ImageHeight(My_Imagen) / 2;
  const float mx = MX(), my = MY();
  return (mx < X + hw && mx > X - hw && my < y + hh && my > y - hh) ? 1 : 0;
}

void T_Boton::showDistanceLine() {
  plat::SetColor(255, 255, 255);
  plat::DrawLine(X, y, MX(), MY());
}

// One step of the cycle. The order of the branches decides between a click, a hold, a release on
// the button and a cancelled press.
void T_Boton::CheckMouseClick() {
  if (!Usable || !HasAppearance) return;
  if (PressLost) {
    // The pointer let go of this press while the button was out of the cycle.
    PressLost = 0;
    clicked = 0;
    State_Pressed = 0;
  }
  const bool hovered = CheckMouseHover() != 0;
  const bool held = Current_MousePointer ? Current_MousePointer->LeftHeld() : plat::MouseDown(1);
  if (hovered && held) {
    AskMousePointer();
    if (clicked) {
      State_Pressed = 1;
      // Runs from the step after the click onwards; the step of the click itself calls whenclicked
      // instead.
      WhenPressed();
    } else if (Pointer_permission) {
      State_Pressed = 1;
      Click();
      whenclicked();
    }
  } else if (hovered) {
    if (State_Pressed) {
      // Reset comes first, so WhenReleased finds the pointer already free.
      reset();
      WhenReleased();
    }
  } else if (held && clicked) {
    // The mouse has left the button but the press is still ours, which lets a drag continue when
    // the mouse outruns the picture.
    State_Pressed = 1;
    WhenPressed();
  } else if (State_Pressed) {
    // Released away from the button: the press is dropped without WhenReleased, so nothing is
    // triggered.
    reset();
  }
}

void T_Boton::Click() {
  clicked = 1;
  MousePointerBusy(1);
}

void T_Boton::ClickSound() {
  if (Current_SoundPlayer) Current_SoundPlayer->PlaySfx("Boton");
}

// shared_from_this needs a button owned by a shared_ptr, as the factories create it.
void T_Boton::AskMousePointer() {
  // Without a pointer nobody arbitrates, so nothing may be pressed.
  Pointer_permission = Current_MousePointer ? Current_MousePointer->getObjetClicked(shared_from_this()) : 0;
}

void T_Boton::MousePointerBusy(int b) {
  if (!Current_MousePointer) return;
  Current_MousePointer->AddNoMore = b;
  if (b) Current_MousePointer->PressHolder = shared_from_this();
  else Current_MousePointer->PressHolder.reset();
}

// Moves the text box by the same offset, so its place relative to the button is kept.
void T_Boton::AddCoordsWithContent(float dx, float dy) {
  X += dx;
  y += dy;
  if (MyContentText) {
    MyContentText->X += dx;
    MyContentText->y += dy;
  }
}

void T_Boton::Update_Me() {
  // A button without appearance only shows its text: CheckMouseClick returns at once for it.
  if (HasAppearance == 0) {
    plat::SetColor(C_red, C_Green, C_Blue);
    plat::DrawText(text, X, y);
  }
  CheckMouseClick();
}

std::shared_ptr<T_Dragable_obj> T_Dragable_obj::CreatemeDragableObj(float x, float y) {
  auto d = std::make_shared<T_Dragable_obj>();
  d->SetOnCreationProps(x, y, d);
  return d;
}

void T_Dragable_obj::Update_Me() { CheckMouseClick(); }

// Measured from the image handle, not the centre, because grabbing moves the handle. With X = 100,
// handle 10 and width 40, x reacts between 90 and 130.
int T_Dragable_obj::CheckHoverMethod_Variable() {
  if (!My_Imagen) return 0;
  const float hx = My_Imagen->handle_x, hy = My_Imagen->handle_y;
  const float w = static_cast<float>(plat::ImageWidth(My_Imagen)), h = static_cast<float>(plat::ImageHeight(My_Imagen));
  const float mx = MX(), my = MY();
  return (X - hx < mx && mx < X + (w - hx) && y - hy < my && my < y + (h - hy)) ? 1 : 0;
}

void T_Dragable_obj::whenclicked() { InitCoordsToMouse(*this, MX(), MY()); }

// Example: X = 100, handle 10, mouse at 115. The handle becomes 25, and once WhenPressed sets X to
// 115 the left edge is at 115 - 25 = 90, where it was before.
void T_Dragable_obj::InitCoordsToMouse(T_Objeto& obj, float mx, float my) {
  // The handle becomes the grabbed point of the picture; it is never moved back.
  if (!obj.My_Imagen) return;
  plat::SetImageHandle(obj.My_Imagen, obj.My_Imagen->handle_x + (mx - obj.X), obj.My_Imagen->handle_y + (my - obj.y));
}

// Puts the position right on the mouse; the grabbed point stays under it thanks to the handle set
// in whenclicked.
void T_Dragable_obj::WhenPressed() { NewCoords(MX(), MY()); }

// Marks the picture's box by its two diagonals, using the same edges as the hover test.
void T_Dragable_obj::ShowDragArea() {
  if (!My_Imagen) return;
  const float left = X - My_Imagen->handle_x, top = y - My_Imagen->handle_y;
  const float right = left + plat::ImageWidth(My_Imagen), bottom = top + plat::ImageHeight(My_Imagen);
  plat::SetColor(255, 255, 0);
  plat::DrawLine(left, top, right, bottom);
  plat::DrawLine(right, top, left, bottom);
}

void T_Dragable_obj::ShowHandle() {
  plat::SetColor(255, 255, 255);
  plat::DrawLine(X - 5, y, X + 5, y);
  plat::DrawLine(X, y - 5, X, y + 5);
}
