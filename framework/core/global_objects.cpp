#include "framework/core/global_objects.hpp"

#include "framework/core/objeto.hpp"

std::shared_ptr<T_Global_Objects> T_Global_Objects::CreateMe() {
  Me = std::make_shared<T_Global_Objects>();
  return Me;
}

void T_Global_Objects::Store_MousePointer(const std::shared_ptr<T_mousePointer>& p) { MousePointer = p; }

void T_Global_Objects::Store_ActivePlayer(const std::shared_ptr<T_profile>& p) { ActivePlayer = p; }

void T_Global_Objects::Put_in_Background(const std::shared_ptr<T_Objeto>& obj, TList<T_Objeto>& list) {
  Background_Objects.AddLast(obj);
  list.Remove(obj.get());
}

void T_Global_Objects::Put_in_Foreground(const std::shared_ptr<T_Objeto>& obj, TList<T_Objeto>& list) {
  list.AddLast(obj);
  Background_Objects.Remove(obj.get());
}
