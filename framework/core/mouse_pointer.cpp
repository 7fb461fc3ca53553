#include "framework/core/mouse_pointer.hpp"

#include "framework/core/button.hpp"
#include "platform/graphics.hpp"
#include "platform/input.hpp"

std::shared_ptr<T_mousePointer> T_mousePointer::CreateMousePointer() {
  auto p = std::make_shared<T_mousePointer>();
  Current_MousePointer = p;
  p->Init();
  Lista_Objetos.AddLast(p);
  plat::MouseHit(1);  // presses from before the pointer existed are no taps of its screen
  p->NewCoords(static_cast<float>(plat::MouseX()), static_cast<float>(plat::MouseY()));
  p->StoreOldProperties();
  return p;
}

void T_mousePointer::Init() {
  SpriteLoad("puntero1.png");
  // The hot spot is the top-left corner of the picture.
  plat::SetImageHandle(My_Imagen, 0, 0);
  plat::HideMouse();
}

void T_mousePointer::Reset() {
  AddNoMore = 0;
  PressHolder.reset();
}

int T_mousePointer::checkPermision() {
  if (RestricedUse == 0) return 1;
  return List_PermitedObject.Contains(MyClickedObject.get()) ? 1 : 0;
}

int T_mousePointer::CheckObjectiveReached() {
  if (List_Objectives.IsEmpty()) return 0;
  return List_Objectives.Contains(MyClickedObject.get()) ? 1 : 0;
}

int T_mousePointer::getObjetClicked(const std::shared_ptr<T_Objeto>& obj) {
  if (AddNoMore == 1) return 0;
  List_ObjectsClicked.AddLast(obj);
  return (checkPermision() && obj == MyClickedObject) ? 1 : 0;
}

void T_mousePointer::CheckObjectClicked() {
  if (List_ObjectsClicked.IsEmpty()) return;
  MyClickedObject = List_ObjectsClicked.Last();
  List_ObjectsClicked.Clear();
}

void T_mousePointer::Pointer_Above_all() {
  const auto self = shared_from_this();
  Lista_Objetos.Remove(this);
  Lista_Objetos.AddLast(self);
}

namespace {
// True for a reference that was never given an object (as opposed to one whose object is gone).
bool NeverSet(const std::weak_ptr<T_Objeto>& w) {
  const std::weak_ptr<T_Objeto> none;
  return !w.owner_before(none) && !none.owner_before(w);
}
}  // namespace

void T_mousePointer::ReleaseLostHold() {
  if (AddNoMore != 1 || NeverSet(PressHolder)) return;
  const auto holder = PressHolder.lock();
  const auto button = std::dynamic_pointer_cast<T_Boton>(holder);
  const bool in_cycle = holder && Lista_Objetos.Contains(holder.get()) &&
                        (!button || (button->Usable != 0 && button->HasAppearance != 0 && button->clicked != 0));
  if (in_cycle) return;
  AddNoMore = 0;
  if (holder && MyClickedObject == holder) MyClickedObject.reset();
  PressHolder.reset();
  if (button) button->PressLost = 1;
}

bool T_mousePointer::LeftHeld() const { return plat::MouseDown(1) || TapSteps > 0; }

void T_mousePointer::Update_Me() {
  ReleaseLostHold();
  CheckObjectClicked();
  if (TapSteps > 0) --TapSteps;
  // A press that came and went before any step saw the button held.
  if (plat::MouseHit(1) > 0 && !plat::MouseDown(1)) TapSteps = 2;
  NewCoords(static_cast<float>(plat::MouseX()), static_cast<float>(plat::MouseY()));
}
