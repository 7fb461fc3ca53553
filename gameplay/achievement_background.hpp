#pragma once
#include <memory>

#include "framework/core/objeto.hpp"
#include "framework/core/tlist.hpp"

class T_cara;

// Collects the faces of the level being played and, when it ends, paints them into the player's
// gallery picture, one cell after another, continuing where the last level stopped.
class T_AchievementBackground {
 public:
  TList<T_cara> ListaCaras;

  static std::shared_ptr<T_AchievementBackground> Createme();
  void Update_AchievementBackground();
};

inline std::shared_ptr<T_AchievementBackground> Current_AchievementBackground;

// The gallery picture as the full-screen background of the level-configuration screen.
class T_AchievementsBackground : public T_Objeto {
 public:
  static std::shared_ptr<T_AchievementsBackground> createme();
};

void ModuleInit_AchievementBackground();
