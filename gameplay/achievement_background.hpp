#pragma once
#include <memory>
#include <string>

#include "framework/core/objeto.hpp"
#include "framework/core/tlist.hpp"
#include "platform/image.hpp"

class T_cara;

// Collects the faces of the level being played and, when it ends, paints them into the player's
// gallery picture, one cell after another, continuing where the last level stopped.
class T_AchievementBackground : public std::enable_shared_from_this<T_AchievementBackground> {
 public:
  TList<T_cara> ListaCaras;
  // The keyword of the note the picture keeps of its rows of faces.
  static constexpr const char* RowKeyword = "QVX face row";

  static std::shared_ptr<T_AchievementBackground> Createme();
  // At the start of a level: what the painting needs is made then, so that painting the faces fits
  // in the step that ends the level.
  void PreparePainting();
  // Paints the faces; the painting is read back into the picture and saved once a frame has been
  // presented (FinishPaintingAfterAFrame, every step of a level), so that the step does not wait for
  // the rasteriser; or earlier, when the saves are waited for (FinishBackgroundSaves), which is
  // before anybody reads the file.
  void Update_AchievementBackground();
  void FinishPaintingAfterAFrame();
  void FinishPainting();

 private:
  plat::Image Picture(const std::string& path);
  const plat::Image& CanvasFor(const plat::TImage& picture);
  void ReadBackAndSave(const plat::Image& picture, const std::string& path, bool off_screen, const std::string& row);

  // Kept from level to level: the canvas, and the gallery last painted, which stands for the file
  // while the file holds its pixels.
  plat::Image canvas_;
  plat::Image picture_;
  // The painting still on the canvas: the file it goes to, and the frame count when it was painted.
  std::string painted_path_;
  std::string painted_row_;  // where the rows of faces stood before and after this painting
  unsigned painted_at_frame_ = 0;
};

inline std::shared_ptr<T_AchievementBackground> Current_AchievementBackground;

// The gallery picture as the full-screen background of the level-configuration screen.
class T_AchievementsBackground : public T_Objeto {
 public:
  static std::shared_ptr<T_AchievementsBackground> createme();
};

void ModuleInit_AchievementBackground();
