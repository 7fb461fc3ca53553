#include "gameplay/achievement_background.hpp"

#include "framework/media/projection.hpp"
#include "framework/persist/background_save.hpp"
#include "framework/persist/data_folder.hpp"
#include "framework/persist/profile.hpp"
#include "gameplay/face.hpp"
#include "platform/filesys.hpp"
#include "platform/graphics.hpp"
#include "platform/random.hpp"
#include "platform/stream.hpp"
#include "platform/strings.hpp"
#include "platform/system.hpp"

std::shared_ptr<T_AchievementBackground> T_AchievementBackground::Createme() {
  Current_AchievementBackground = std::make_shared<T_AchievementBackground>();
  return Current_AchievementBackground;
}

namespace {

// Draws one face into the gallery at (x, y), scaled by s about its centre, and puts it back where it
// stands on the board.
void DrawFaceAt(T_cara& face, float x, float y, float s) {
  const float keep_x = face.X, keep_y = face.y;
  face.CenterAllPartsHandles();
  face.X = x;
  face.y = y;
  face.PlaceAllParts();
  face.MiddHandleCejas();
  face.RestoreCejasHandles();
  face.RestoreCejasOldAngle();
  face.DrawAllParts(s);
  face.X = keep_x;
  face.y = keep_y;
  face.PlaceAllParts();
  face.RestoreCejasHandles();
  face.MiddHandleCejas();
  face.RestoreCejasOldAngle();
}

// Encoding and writing the picture takes longer than a step: it happens on the saving thread, over
// pixels nobody changes any more, which also stand as the file's decoded picture from then on.
void SavePicture(const plat::Image& picture, const std::string& path) {
  const plat::SharedPixmap pixels = picture->pixmap;
  picture->SharePixels(pixels);
  SaveFileInBackground(
      path, [pixels](std::vector<std::uint8_t>& bytes) { return plat::EncodePixmapPNG(*pixels, 2, bytes); },
      [path, pixels](bool saved) {
        if (saved) plat::RememberPicture(path, pixels);
      });
}

// The player's own picture on the background; false when it cannot be shown. What the game may not
// write (a link, a pipe, a device, a folder) or may not open is left as it is; a picture it opened
// but could not decode is damaged, and would stay black and drop every later level's faces: it is
// started again.
bool ShowPlayersPicture(T_AchievementsBackground& shown, T_profile& profile) {
  const std::string& path = profile.Str_AchBack;
  if (plat::EntryType(path) == plat::FILETYPE_NONE || !MayWriteInDataFolder(path)) return false;
  if (!plat::CanOpenForReading(path)) {
    plat::Print("achievement background cannot be opened, left as it is: " + path);
    return false;
  }
  shown.SpriteLoad(path);
  if (shown.My_Imagen) return true;
  plat::Print("achievement background unreadable, made again from the default: " + path);
  profile.CreateAchievementBackground();
  shown.SpriteLoad(path);
  return shown.My_Imagen != nullptr;
}

}  // namespace

plat::Image T_AchievementBackground::Picture(const std::string& path) {
  FinishBackgroundSaves();  // the last level's picture may still be on its way to disk
  // Only a plain file in the data folder is the player's picture: never what a link points at.
  const plat::Image loaded = plat::EntryType(path) == plat::FILETYPE_FILE ? plat::LoadImage(path, -1) : nullptr;
  // Pixels shared with the picture cache belong to one file: the same pixels, the same file unchanged.
  if (!loaded || !picture_ || loaded->pixmap != picture_->pixmap) picture_ = loaded;
  return picture_;
}

const plat::Image& T_AchievementBackground::CanvasFor(const plat::TImage& picture) {
  if (!canvas_ || canvas_->width != picture.width || canvas_->height != picture.height)
    canvas_ = plat::CreateImage(picture.width, picture.height, 1, -1);
  return canvas_;
}

void T_AchievementBackground::PreparePainting() {
  if (!T_profile::Me) return;
  const plat::Image picture = Picture(T_profile::Me->Str_AchBack);
  if (!picture) return;
  plat::PrepareImage(picture, plat::DRAWN | plat::GRABBED_INTO);
  plat::PrepareImage(CanvasFor(*picture), plat::DRAWN_INTO);
}

void T_AchievementBackground::Update_AchievementBackground() {
  const auto& profile = T_profile::Me;
  if (!profile) return;
  const std::string path = profile->Str_AchBack;
  const plat::Image picture = Picture(path);
  plat::Print("Update_AchievementBackground updateado----------------------------0000");
  if (!picture) {
    plat::Print("no se pudo cargar el achievement background del jugador: " + path);
    return;
  }

  ProjectionMatrix::DeActivate_scale();
  // Painted off screen at the picture's own size, so a picture larger than the window, or a window
  // that is hidden, still comes back whole; and with a state of its own, whatever was drawn last.
  const bool off_screen = plat::SetRenderTarget(CanvasFor(*picture));
  plat::SetOrigin(0, 0);
  plat::SetViewport(0, 0, picture->width, picture->height);
  plat::SetColor(255, 255, 255);
  plat::SetAlpha(1.0f);
  plat::SetBlend(plat::ALPHABLEND);
  plat::SetScale(1, 1);
  plat::SetRotation(0);
  if (off_screen) plat::Cls();
  plat::DrawImage(picture, 0, 0, 0);

  int i = 1;
  ListaCaras.ForEach([&](const std::shared_ptr<T_cara>& face) {
    if (!face || !face->Parte_cabeza) return;
    const float s = 0.6f;
    const float w = s * 100.0f * (static_cast<float>(plat::ImageWidth(face->Parte_cabeza->My_Imagen)) / 100.0f);
    const float h = s * 100.0f * (static_cast<float>(plat::ImageHeight(face->Parte_cabeza->My_Imagen)) / 100.0f);
    const float x = profile->flt_LastFace_X + w / 2.0f;
    float y = profile->flt_lastFace_y + h / 2.0f;
    plat::Print("dibuja cara " + plat::StringFromInt(i));
    face->ClearAllPartsAnims();
    y += static_cast<float>(plat::Rand(plat::FloatToInt(h / 5.0f), plat::FloatToInt(h / 3.0f)));
    DrawFaceAt(*face, x, y, s);
    ++i;
    if (x + w / 2.0f <= static_cast<float>(Screen_Width)) {
      profile->flt_LastFace_X += w;
    } else {
      profile->flt_LastFace_X = 0.0f;
      profile->flt_lastFace_y = y + h / 2.8f;
    }
    if (y + h / 2.5f > static_cast<float>(Screen_Height)) profile->flt_lastFace_y = 0.0f;
    if (face->Parte_ParpadoInf)
      plat::Print("al final parpadoinf.x: " + plat::StringFromFloat(face->Parte_ParpadoInf->X));
  });

  plat::GrabImage(picture, 0, 0, 0);
  if (off_screen) plat::ResetRenderTarget(false);
  plat::Cls();
  ProjectionMatrix::ReActivate_Scale();

  SavePicture(picture, path);
}

std::shared_ptr<T_AchievementsBackground> T_AchievementsBackground::createme() {
  auto me = std::make_shared<T_AchievementsBackground>();
  me->SetOnCreationProps(static_cast<float>(Screen_Width / 2), static_cast<float>(Screen_Height / 2));
  const auto& profile = T_profile::Me;
  if (!profile) return me;
  FinishBackgroundSaves();
  if (profile->Str_AchBack.empty()) {
    profile->CreateAchievementBackground();
    return me;
  }
  if (plat::EntryType(profile->Str_AchBack) == plat::FILETYPE_NONE) profile->CreateAchievementBackground();
  // Whatever stands in the picture's place, the screen has a background.
  if (!ShowPlayersPicture(*me, *profile)) me->SpriteLoad(kDefaultAchBack);
  return me;
}

void ModuleInit_AchievementBackground() {
  static bool done = false;
  if (done) return;
  done = true;
  ModuleInit_Cara();
}
