/*
 * Builds a face out of separately drawn parts and turns percentages into positions and angles
 * within each part's range. CreateRandom runs the builders in a fixed order, because later ones
 * take their size and place from parts built earlier: the head comes first, then the eyes, then
 * what sits on or around them. To draw the face scaled as a whole, CenterAllPartsHandles first
 * moves the parts' pivots to the face's centre, PlaceAllParts then puts the parts on that centre,
 * and DrawAllParts scales and draws them. The shift kept in oldHandle_X and oldHandle_Y links
 * these steps and lets the brows be moved back afterwards.
 */
#include "gameplay/face.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/core/module_init.hpp"
#include "platform/graphics.hpp"
#include "platform/random.hpp"
#include "platform/strings.hpp"
#include "platform/system.hpp"

namespace {

using plat::FloatToInt;
using plat::Rand;
using plat::StringFromInt;

// A part that has not been built measures 0.
int Width(const std::shared_ptr<T_CaraParte>& p) { return p ? plat::ImageWidth(p->My_Imagen) : 0; }
int Height(const std::shared_ptr<T_CaraParte>& p) { return p ? plat::ImageHeight(p->My_Imagen) : 0; }

// Zero has to stay zero here: an axis without a handle shift then gets no half-size correction in
// RestoreHandleswithCenter.
float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

// Max - (Max - Min) * (p / 100).
float Lerp(float max, float min, std::uint8_t p) { return max - (max - min) * (static_cast<float>(p) / 100.0f); }

}  // namespace

// ---- one part ----------------------------------------------------------------------------------

std::shared_ptr<T_CaraParte> T_CaraParte::createCaraParte(float x, float yy) {
  auto p = std::make_shared<T_CaraParte>();
  // The manager is given the part's shared_ptr, which does not exist yet while a constructor runs,
  // so this step belongs in the factory.
  p->animaciones = T_AnimationManager::createMe(p);
  p->SetOnCreationProps(x, yy);
  return p;
}

// Moves a part standing on the pivot back to where SetHandleInHead found it. With the face at 100
// and a brow at 130 the shift is -30, and 100 - (-30) gives 130 again. The image handle stays
// shifted, and the shift is not cleared, so a second call would move the part by another 30.
void T_CaraParte::RestoreHandles() {
  X -= oldHandle_X;
  y -= oldHandle_Y;
}

// Like RestoreHandles, but stops half a picture nearer to the pivot on each axis. With a shift of
// -30 and a width of 20 the part moves by 20 instead of 30.
void T_CaraParte::RestoreHandleswithCenter() {
  X -= oldHandle_X - static_cast<float>(plat::ImageWidth(My_Imagen) / 2) * Sign(oldHandle_X);
  y -= oldHandle_Y - static_cast<float>(plat::ImageHeight(My_Imagen) / 2) * Sign(oldHandle_Y);
}

void T_CaraParte::ChangeProportions(float width, float height, std::uint8_t mirror, std::uint8_t strip) {
  // A missing picture has nothing to resample; tiny art must not shrink a part to nothing.
  if (!My_Imagen) return;
  const int w = std::max(1, FloatToInt(width));
  const int h = std::max(1, FloatToInt(height));
  if (!strip) {
    My_Imagen->flags = 15;
    plat::Pixmap pixels = plat::LockImage(My_Imagen, 0, true, true);
    plat::Pixmap resized = plat::ResizePixmap(pixels, w, h);
    // The image is unlocked before the result is tested, so the early return cannot leave it
    // locked. A failed resize or load keeps the old picture.
    plat::UnlockImage(My_Imagen, 0);
    if (!resized) return;
    if (mirror) resized = plat::XFlipPixmap(resized);
    plat::Image img = plat::LoadImage(resized, -1);
    if (!img) return;
    My_Imagen = img;
    plat::MidHandleImage(My_Imagen);
    return;
  }
  // Every frame to the new cell size, side by side in a new master copy of the same image.
  const plat::Image& img = My_Imagen;
  // The frames stand in one row, frame f starting at f * w. Four frames of 50 x 20 make a sheet of
  // 200 x 20, with frame 2 at x = 100.
  plat::Pixmap sheet = plat::CreatePixmap(w * img->frames, h);
  if (!sheet) return;
  sheet->has_alpha = img->pixmap ? img->pixmap->has_alpha : true;
  std::vector<std::pair<int, int>> cells;
  for (int f = 0; f < img->frames; ++f) {
    plat::Pixmap frame = plat::LockImage(img, f, true, true);
    plat::Pixmap resized = plat::ResizePixmap(frame, w, h);
    plat::UnlockImage(img, f);
    if (resized)
      for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) sheet->At(f * w + px, py) = resized->At(px, py);
    // A cell is added even when its frame could not be resized, so that the cell index stays equal
    // to the frame number.
    cells.emplace_back(f * w, 0);
  }
  // The image changes only after the loop, because the loop still reads frames by the old layout.
  // Sheet, cells and size belong together: new cells with the old size would cut the frames in the
  // wrong places.
  img->pixmap = sheet;
  img->cells = cells;
  img->width = w;
  img->height = h;
  img->MarkDirty();
}

// Records the present position, so it has to follow the last move made while building the part.
void T_CaraParte::SetOriginsInParent() {
  X_inParent = X;
  Y_inParent = y;
}

// The shift comes from the present position, so this must run before the part is moved to (x, y).
// Called again after that move, it finds a shift of 0 and overwrites the remembered one, and
// RestoreHandles then has nothing to undo.
void T_CaraParte::SetHandleInHead(float x, float yy) {
  const float dx = x - X;
  const float dy = yy - y;
  if (My_Imagen) plat::SetImageHandle(My_Imagen, My_Imagen->handle_x + dx, My_Imagen->handle_y + dy);
  oldHandle_X = dx;
  oldHandle_Y = dy;
}

void T_CaraParte::Update_Me() {
  // The old values are stored before the animations run, so they still describe the state before
  // this update.
  StoreOldProperties();
  if (animaciones) animaciones->Update();
}

// ---- the mouth ---------------------------------------------------------------------------------

std::shared_ptr<T_CaraParte_Boca> T_CaraParte_Boca::createBoca(float x, float yy) {
  // Repeats the steps of createCaraParte, which would make a plain part without the mood pictures.
  auto p = std::make_shared<T_CaraParte_Boca>();
  p->animaciones = T_AnimationManager::createMe(p);
  p->SetOnCreationProps(x, yy);
  return p;
}

void T_CaraParte_Boca::SetBocaMoodImagen(std::uint8_t mood, const std::string& file, std::uint8_t strip) {
  if (mood >= Array_FilesPngs.size()) return;
  Array_FilesPngs[mood] = file;
  // The picture is only stored here; it shows once ChangeMyMood selects the mood.
  Array_Timagenes[mood] = strip ? plat::LoadAnimImage(file, 43, 15, 0, 4, -1) : plat::LoadImage(file, -1);
}

void T_CaraParte_Boca::ChangeMyMood(std::uint8_t mood) {
  if (mood >= Array_Timagenes.size()) return;
  SpriteChange(Array_Timagenes[mood]);
  IndexActual = mood;
  // Moods 2 and 3 are single pictures, so a frame number left over from a strip would not exist in
  // them.
  My_Frame = 0;
}

// Replaces the stored picture only. What is on show stays until the next ChangeMyMood, and a mood
// outside the array is ignored.
void T_CaraParte_Boca::UpdateImage(std::uint8_t mood, const plat::Image& image) {
  if (mood < Array_Timagenes.size()) Array_Timagenes[mood] = image;
}

void T_CaraParte_Boca::Mood_TristeFeliz(int h, int max) {
  // No maximum would divide by zero: then any happiness above it is full, anything else none.
  std::int64_t pct = 0;
  // The product is made in 64 bits, so a large h cannot overflow when multiplied by 100.
  if (max > 0) pct = std::int64_t{h} * 100 / max;
  if (h > max) pct = 100;
  std::uint8_t mood = 0;
  int frame = 3;
  // Eight bands of about an eighth each. In the happy strip the frame rises with happiness, in the
  // sad strip it rises as happiness falls. 30 of 80 gives 37 percent, which is mood 0, frame 1;
  // below 13 percent, negative values included, mood 0 with frame 3 stays.
  if (pct >= 87) mood = 1, frame = 3;
  else if (pct >= 75) mood = 1, frame = 2;
  else if (pct >= 63) mood = 1, frame = 1;
  else if (pct >= 50) mood = 1, frame = 0;
  else if (pct >= 38) mood = 0, frame = 0;
  else if (pct >= 25) mood = 0, frame = 1;
  else if (pct >= 13) mood = 0, frame = 2;
  ChangeMyMood(mood);
  // Set after ChangeMyMood, which puts the frame back to 0.
  My_Frame = frame;
  plat::Print("frame " + StringFromInt(frame));
}

// ---- the face ----------------------------------------------------------------------------------

std::shared_ptr<T_cara> T_cara::createCara(float x, float yy) {
  auto c = std::make_shared<T_cara>();
  c->SetOnCreationProps(x, yy);
  return c;
}

namespace {

// The parts that exist, every one once.
std::vector<std::shared_ptr<T_CaraParte>> AllParts(const T_cara& c) {
  // Parts not built yet are left out, so callers need no null check and an empty face gives an
  // empty list. The mouth is converted to the base pointer because a braced list needs one element
  // type.
  std::vector<std::shared_ptr<T_CaraParte>> all;
  for (const auto& p : {c.Parte_cabeza, c.Parte_Globo, c.Parte_Pupila, c.Parte_ParpadoSup, c.Parte_ParpadoInf,
                        c.Parte_Ceja, c.Parte_NarizInf, std::shared_ptr<T_CaraParte>(c.Parte_Boca), c.Parte_Pelo,
                        c.Parte_Globo_izk, c.Parte_Pupila_izk, c.Parte_ParpadoSup_izk, c.Parte_ParpadoInf_izk,
                        c.Parte_Ceja_izk})
    if (p) all.push_back(p);
  return all;
}

void MidHandle(const std::shared_ptr<T_CaraParte>& p) {
  if (p) plat::MidHandleImage(p->My_Imagen);
}

}  // namespace

// Shifts only the brows' pivots; their positions and angles stay as they are.
void T_cara::CenterCejasOnHead() {
  for (const auto& b : {Parte_Ceja, Parte_Ceja_izk})
    if (b) b->SetHandleInHead(X, y);
}

void T_cara::RestoreCejasHandles() {
  for (const auto& b : {Parte_Ceja, Parte_Ceja_izk})
    if (b) b->RestoreHandles();
}

void T_cara::RestoreCejasHandleswithCenter() {
  for (const auto& b : {Parte_Ceja, Parte_Ceja_izk})
    if (b) b->RestoreHandleswithCenter();
}

// Puts the brows' pivots back in the middle of their pictures, where ChangeProportions had left
// them. Their positions are the business of RestoreCejasHandles.
void T_cara::MiddHandleCejas() {
  MidHandle(Parte_Ceja);
  MidHandle(Parte_Ceja_izk);
}

// Recentres the pivots of the lower lids only; the upper lids are not touched.
void T_cara::RestoreParpadosHandles() {
  MidHandle(Parte_ParpadoInf);
  MidHandle(Parte_ParpadoInf_izk);
}

// Brings back the angle that CenterAllPartsHandles saved before it set the brows level.
void T_cara::RestoreCejasOldAngle() {
  for (const auto& b : {Parte_Ceja, Parte_Ceja_izk})
    if (b) b->Angulo = b->OldAngulo;
}

void T_cara::DefaultCejasAngles() {
  for (const auto& b : {Parte_Ceja, Parte_Ceja_izk})
    if (b) b->Angulo = 0.0f;
}

void T_cara::CenterAllPartsHandles() {
  for (const auto& b : {Parte_Ceja, Parte_Ceja_izk}) {
    if (!b) continue;
    // The angle is saved before it is zeroed. A second call with no new angle in between would
    // save 0 and lose the first one.
    b->OldAngulo = b->Angulo;
    b->Angulo = 0.0f;
  }
  // The head stands at the face's centre already.
  for (const auto& p : {std::shared_ptr<T_CaraParte>(Parte_Boca), Parte_Ceja, Parte_Ceja_izk, Parte_Globo,
                        Parte_Globo_izk, Parte_NarizInf, Parte_ParpadoSup, Parte_ParpadoSup_izk, Parte_ParpadoInf,
                        Parte_ParpadoInf_izk, Parte_Pelo, Parte_Pupila, Parte_Pupila_izk})
    if (p) p->SetHandleInHead(X, y);
}

// Puts every part on the face's centre. The parts keep their places on screen only if
// CenterAllPartsHandles has already moved their offsets into the handles; otherwise they would all
// lie on top of each other.
void T_cara::PlaceAllParts() {
  for (const auto& p : AllParts(*this)) {
    p->X = X;
    p->y = y;
  }
  for (const auto& lid : {Parte_ParpadoInf, Parte_ParpadoInf_izk}) {
    if (!lid) continue;
    // The old position of the lower lids is set too, so that this jump does not show as a
    // difference between old and current position.
    lid->oldX = X;
    lid->OldY = y;
  }
  plat::Print("termino de posicionar partes");
  plat::Print("self.x: " + plat::StringFromFloat(X) + " self.y: " + plat::StringFromFloat(y));
}

void T_cara::DrawAllParts(float scale) {
  const float s = scale;
  for (const auto& p : {Parte_cabeza, std::shared_ptr<T_CaraParte>(Parte_Boca), Parte_Globo, Parte_Globo_izk,
                        Parte_Pupila, Parte_Pupila_izk, Parte_ParpadoSup, Parte_ParpadoSup_izk, Parte_ParpadoInf,
                        Parte_ParpadoInf_izk, Parte_Pelo})
    if (p) p->NewEscala(s);
  for (const auto& b : {Parte_Ceja, Parte_Ceja_izk}) {
    if (!b) continue;
    // This comes to s * s * oldHandle_X: at scale 0.5 a shift of -30 moves the brow by -7.5. The
    // move is not taken back after drawing, so the brows need placing again before another call or
    // the moves add up.
    b->X += s * 100.0f * (s * 100.0f * (b->oldHandle_X / 100.0f)) / 100.0f;
    b->y += s * 100.0f * (s * 100.0f * (b->oldHandle_Y / 100.0f)) / 100.0f;
    b->NewEscala(s);
  }
  if (Parte_NarizInf) Parte_NarizInf->NewEscala(s);
  // Later parts cover earlier ones: pupils go over the eyeballs and lids over the pupils, while
  // hair, brows and nose come last.
  for (const auto& p : {Parte_cabeza, std::shared_ptr<T_CaraParte>(Parte_Boca), Parte_Globo, Parte_Globo_izk,
                        Parte_Pupila, Parte_Pupila_izk, Parte_ParpadoInf, Parte_ParpadoInf_izk, Parte_ParpadoSup,
                        Parte_ParpadoSup_izk, Parte_Pelo, Parte_Ceja, Parte_Ceja_izk, Parte_NarizInf})
    if (p) p->DrawMe();
  // Back to full size, whatever scale a part had before, so that the scale does not last beyond
  // this call.
  for (const auto& p : AllParts(*this)) p->NewEscala(1.0f);
}

void T_cara::ClearAllPartsAnims() {
  for (const auto& p : AllParts(*this))
    if (p->animaciones) p->animaciones->ClearAnims();
}

// ---- geometry ------------------------------------------------------------------------------------

float T_cara::GetDistance_Cejas(std::uint8_t p) {
  // Percentage 0 gives Anim_Max_y and 100 gives Anim_Min_y, whichever number is larger. Above 100
  // nothing is clamped: with Max -10 and Min -30, 120 gives -34. A missing part yields 0.
  return Parte_Ceja ? Lerp(Parte_Ceja->Anim_Max_y, Parte_Ceja->Anim_Min_y, p) : 0.0f;
}

// The left brow has its own range, since initCejas draws Anim_Max_y separately for each brow.
float T_cara::GetDistance_Ceja_Izk(std::uint8_t p) {
  return Parte_Ceja_izk ? Lerp(Parte_Ceja_izk->Anim_Max_y, Parte_Ceja_izk->Anim_Min_y, p) : 0.0f;
}

float T_cara::GetPosition_ParpadoSup_Der(std::uint8_t p) {
  return Parte_ParpadoSup ? Lerp(Parte_ParpadoSup->Anim_Max_y, Parte_ParpadoSup->Anim_Min_y, p) : 0.0f;
}

float T_cara::GetPosition_ParpadoSup_Izk(std::uint8_t p) {
  return Parte_ParpadoSup_izk ? Lerp(Parte_ParpadoSup_izk->Anim_Max_y, Parte_ParpadoSup_izk->Anim_Min_y, p) : 0.0f;
}

float T_cara::GetPosition_ParpadoInf_Der(std::uint8_t p) {
  return Parte_ParpadoInf ? Lerp(Parte_ParpadoInf->Anim_Max_y, Parte_ParpadoInf->Anim_Min_y, p) : 0.0f;
}

float T_cara::GetPosition_ParpadoInf_Izk(std::uint8_t p) {
  return Parte_ParpadoInf_izk ? Lerp(Parte_ParpadoInf_izk->Anim_Max_y, Parte_ParpadoInf_izk->Anim_Min_y, p) : 0.0f;
}

float T_cara::GetPosition_Pupila_Der_Y(std::uint8_t p) {
  return Parte_Pupila ? Lerp(Parte_Pupila->Anim_Max_y, Parte_Pupila->Anim_Min_y, p) : 0.0f;
}

// 0 is the right end and 100 the left end for both eyes, so one percentage turns both pupils the
// same way.
float T_cara::GetPosition_Pupila_Der_x(std::uint8_t p) {
  return Parte_Pupila ? Lerp(Parte_Pupila->Anim_Max_x, Parte_Pupila->Anim_Min_x, p) : 0.0f;
}

float T_cara::GetPosition_Pupila_Izk_Y(std::uint8_t p) {
  return Parte_Pupila_izk ? Lerp(Parte_Pupila_izk->Anim_Max_y, Parte_Pupila_izk->Anim_Min_y, p) : 0.0f;
}

float T_cara::GetPosition_Pupila_Izk_x(std::uint8_t p) {
  return Parte_Pupila_izk ? Lerp(Parte_Pupila_izk->Anim_Max_x, Parte_Pupila_izk->Anim_Min_x, p) : 0.0f;
}

float T_cara::GetRotation_Ceja_Der(std::uint8_t p) {
  return Parte_Ceja ? Lerp(Parte_Ceja->Anim_Rot_Max, Parte_Ceja->Anim_Rot_Min, p) : 0.0f;
}

// The limits have the opposite signs of the right brow's, so one percentage tilts the brows as
// mirror images: 75 gives -15 on the right and 15 on the left.
float T_cara::GetRotation_Ceja_Izk(std::uint8_t p) {
  const float v = Parte_Ceja_izk ? Lerp(Parte_Ceja_izk->Anim_Rot_Max, Parte_Ceja_izk->Anim_Rot_Min, p) : 0.0f;
  plat::Print("rot0 " + plat::StringFromFloat(v));
  return v;
}

// ---- assembly ------------------------------------------------------------------------------------

void T_cara::CreateRandom() {
  InitCabeza();
  C_Pelo_R = static_cast<std::uint8_t>(Rand(100, 255));
  C_Pelo_G = static_cast<std::uint8_t>(Rand(100, 255));
  C_Pelo_B = static_cast<std::uint8_t>(Rand(100, 255));
  initPelo();
  initGlobos();
  // Drawn in separate statements because C++ leaves the evaluation order of function arguments
  // open; written inside the call, the draws could change places.
  const auto b = static_cast<std::uint8_t>(Rand(10, 255));
  const auto g = static_cast<std::uint8_t>(Rand(150, 255));
  const auto r = static_cast<std::uint8_t>(Rand(150, 255));
  InitPupilas(r, g, b);
  InitParpados();
  initCejas(C_Pelo_R, C_Pelo_G, C_Pelo_B);
  initNariz();
  // Comes after initCejas, because the mouth's height depends on the right brow's.
  initBoca();
}

void T_cara::InitCabeza() {
  Parte_cabeza = T_CaraParte::createCaraParte(X, y);
  Parte_cabeza->SpriteLoad("cara-cabez" + StringFromInt(Rand(0, 8)) + ".png");
  const int w = Width(Parte_cabeza), h = Height(Parte_cabeza);
  // The head becomes a quarter wider and between a sixth and a quarter taller: 80 x 120 turns into
  // 100 wide and 140 to 150 high.
  const int grow = Rand(h / 6, h / 4);
  Parte_cabeza->ChangeProportions(static_cast<float>(w + w / 4), static_cast<float>(h + grow), 0, 0);
  // Set after the resize, because ChangeProportions puts a new image in place of the one loaded.
  if (Parte_cabeza->My_Imagen) Parte_cabeza->My_Imagen->flags = 9;
  Parte_cabeza->SetupColors(C_red, C_Green, C_Blue);
}

void T_cara::initPelo() {
  const int HW = Width(Parte_cabeza), HH = Height(Parte_cabeza);
  Parte_Pelo = T_CaraParte::createCaraParte(Parte_cabeza->X, Parte_cabeza->y);
  Parte_Pelo->SpriteLoad("cara-pelo" + StringFromInt(Rand(0, 14)) + ".png");
  const int extra = Rand(0, HW / 5);
  Parte_Pelo->ChangeProportions(static_cast<float>(HW + extra), static_cast<float>(HH / 1.7), 0, 0);
  Parte_Pelo->y -= static_cast<float>(HH / 3);
  if (Parte_Pelo->My_Imagen) Parte_Pelo->My_Imagen->flags = 9;
  Parte_Pelo->SetupColors(C_Pelo_R, C_Pelo_G, C_Pelo_B);
}

void T_cara::initGlobos() {
  const int HW = Width(Parte_cabeza), HH = Height(Parte_cabeza);
  // The divisions by 3 are in integers: a head 100 wide gives 33, and each eye stands 22 from the
  // middle.
  const float side = static_cast<float>((HW / 3) / 1.5);
  Parte_Globo = T_CaraParte::createCaraParte(Parte_cabeza->X, Parte_cabeza->y);
  Parte_Globo->SpriteLoad("cara-globo" + StringFromInt(Rand(0, 2)) + ".png");
  // Width and height are drawn once and used for both eyes, so the two match. A head 100 wide
  // gives eyes 25 to 33 wide.
  const int e_w = HW / 3 - Rand(0, HW / 12);
  const int e_h = HH / 3 - Rand(0, HW / 12);
  Parte_Globo->ChangeProportions(static_cast<float>(e_w), static_cast<float>(e_h), 0, 0);
  Parte_Globo->y -= static_cast<float>(HH / 9);
  Parte_Globo->X += side;
  Parte_Globo->SetOriginsInParent();

  Parte_Globo_izk = T_CaraParte::createCaraParte(Parte_cabeza->X, Parte_cabeza->y);
  // Reuses the path picked for the right eye; a new draw could give two different eyes.
  Parte_Globo_izk->SpriteLoad(Parte_Globo->ImagePath);
  Parte_Globo_izk->ChangeProportions(static_cast<float>(e_w), static_cast<float>(e_h), 0, 0);
  Parte_Globo_izk->y -= static_cast<float>(HH / 9);
  Parte_Globo_izk->X -= side;
  Parte_Globo_izk->SetOriginsInParent();
}

void T_cara::InitPupilas(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const int GW = Width(Parte_Globo), GH = Height(Parte_Globo);
  Rand(0, 1);  // there is one pupil picture, whatever this draw says
  const std::string file = "cara-pupila0.png";
  const int s = Rand(FloatToInt(GW / 2.7), FloatToInt(GW / 2.1));
  const float eye_y = Parte_Globo->y;

  Parte_Pupila = T_CaraParte::createCaraParte(Parte_Globo->X, Parte_Globo->y);
  Parte_Pupila_izk = T_CaraParte::createCaraParte(Parte_Globo_izk->X, Parte_Globo_izk->y);
  for (const auto& [pupil, eye] : {std::pair{Parte_Pupila, Parte_Globo}, std::pair{Parte_Pupila_izk, Parte_Globo_izk}}) {
    pupil->SpriteLoad(file);
    pupil->ChangeProportions(static_cast<float>(s), static_cast<float>(s), 0, 0);
    pupil->SetupColors(r, g, b);
    pupil->Anim_Max_y = eye_y + static_cast<float>(GH / 2) - static_cast<float>(s);
    pupil->Anim_Min_y = eye_y - static_cast<float>(GH / 2) + static_cast<float>(s);
    // The pupil's edge stops at the eyeball's edge. With the eye at x = 40, 60 wide, and a pupil
    // of 24, the range runs from 58 to 22, and 50 percent is the eye's centre at 40.
    pupil->Anim_Max_x = eye->X + static_cast<float>(GW / 2) - static_cast<float>(s / 2);
    pupil->Anim_Min_x = eye->X - static_cast<float>(GW / 2) + static_cast<float>(s / 2);
  }
}

void T_cara::InitParpados() {
  const int GW = Width(Parte_Globo), GH = Height(Parte_Globo);
  const float eye_y = Parte_Globo->y;
  const std::string upper = "cara-parpaSup" + StringFromInt(Rand(0, 5)) + ".png";
  auto make = [&](const std::shared_ptr<T_CaraParte>& eye, const std::string& file, std::uint8_t mirror,
                  float shift) {
    auto lid = T_CaraParte::createCaraParte(eye->X, eye->y);
    lid->SpriteLoad(file);
    // Each lid is as wide as the eyeball and half as high. The shift then puts its middle on the
    // eyeball's upper or lower edge, which is the position for 100 percent.
    lid->ChangeProportions(static_cast<float>(GW), static_cast<float>(GH / 2), mirror, 0);
    lid->y += shift;
    lid->SetupColors(C_red, C_Green, C_Blue);
    return lid;
  };
  Parte_ParpadoSup = make(Parte_Globo, upper, 0, -static_cast<float>(GH / 2));
  const std::string lower = "cara-parpaInf" + StringFromInt(Rand(0, 4)) + ".png";
  Parte_ParpadoInf = make(Parte_Globo, lower, 0, static_cast<float>(GH / 2));
  Parte_ParpadoSup_izk = make(Parte_Globo_izk, upper, 1, -static_cast<float>(GH / 2));
  Parte_ParpadoInf_izk = make(Parte_Globo_izk, lower, 1, static_cast<float>(GH / 2));
  for (const auto& lid : {Parte_ParpadoSup, Parte_ParpadoSup_izk}) {
    // For an eyeball 60 high, the upper lid is 30 above the eye's centre at 100 percent and 10
    // above it at 0.
    lid->Anim_Max_y = eye_y - static_cast<float>((GH / 2) / 3);
    lid->Anim_Min_y = eye_y - static_cast<float>(GH / 2);
  }
  for (const auto& lid : {Parte_ParpadoInf, Parte_ParpadoInf_izk}) {
    // Here Max is the smaller number: the lower lid is 15 below the eye's centre at 0 percent and
    // 30 below it at 100.
    lid->Anim_Max_y = eye_y + static_cast<float>((GH / 2) / 2);
    lid->Anim_Min_y = eye_y + static_cast<float>(GH / 2);
  }
}

void T_cara::initCejas(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const int HH = Height(Parte_cabeza);
  const int GH = Height(Parte_Globo);
  const int LW = Width(Parte_ParpadoSup), LH = Height(Parte_ParpadoSup);
  const float eye_y = Parte_Globo->y;

  Parte_Ceja = T_CaraParte::createCaraParte(Parte_ParpadoSup->X, Parte_ParpadoSup->y);
  Parte_Ceja->SpriteLoad("cara-ceja" + StringFromInt(Rand(0, 7)) + ".png");
  // The height is read before the resize, as the new height is derived from it: 12 gives 8 to 14.
  const int b_h = Height(Parte_Ceja);
  const int narrower = Rand(0, LW / 5);
  const int wider = Rand(0, LW / 4);
  // Size is settled once for both brows, so the left one is an exact mirror image. A lid 30 wide
  // gives brows 24 to 37 wide.
  const float width = static_cast<float>(LW - narrower + wider);
  const float height = static_cast<float>(b_h / 1.5 + Rand(0, b_h / 2));
  Parte_Ceja->ChangeProportions(width, height, 0, 0);
  Parte_Ceja->y -= static_cast<float>(LH / 2);
  Parte_Ceja->SetupColors(r, g, b);

  Parte_Ceja_izk = T_CaraParte::createCaraParte(Parte_ParpadoSup_izk->X, Parte_ParpadoSup_izk->y);
  Parte_Ceja_izk->SpriteLoad(Parte_Ceja->ImagePath);
  Parte_Ceja_izk->ChangeProportions(width, height, 1, 0);
  Parte_Ceja_izk->y -= static_cast<float>(LH / 2);
  Parte_Ceja_izk->SetupColors(r, g, b);

  const float lowest = (eye_y - static_cast<float>(GH / 2)) - static_cast<float>(GH / 6);
  for (const auto& brow : {Parte_Ceja, Parte_Ceja_izk}) {
    // The draw is inside the loop, so the two brows can get different values for 0 percent while
    // sharing the one for 100.
    brow->Anim_Max_y = Parte_cabeza->y - static_cast<float>(HH / 2 - Rand(GH / 4, GH));
    brow->Anim_Min_y = lowest;
  }
  Parte_Ceja->Anim_Rot_Max = 30.0f;
  Parte_Ceja->Anim_Rot_Min = -30.0f;
  Parte_Ceja_izk->Anim_Rot_Max = -30.0f;
  Parte_Ceja_izk->Anim_Rot_Min = 30.0f;

  plat::Print("Ceja der: width= " + StringFromInt(Width(Parte_Ceja)));
  plat::Print("Ceja der: handle x=" +
              plat::StringFromFloat(Parte_Ceja_izk->My_Imagen ? Parte_Ceja_izk->My_Imagen->handle_x : 0.0f));
}

void T_cara::initNariz() {
  const int HH = Height(Parte_cabeza);
  const int GW = Width(Parte_Globo), GH = Height(Parte_Globo);
  Parte_NarizInf = T_CaraParte::createCaraParte(Parte_cabeza->X, Parte_cabeza->y);
  Parte_NarizInf->SpriteLoad("cara-narizi" + StringFromInt(Rand(0, 5)) + ".png");
  const int h = Rand(GH / 3, HH / 4);
  Parte_NarizInf->ChangeProportions(static_cast<float>(GW), static_cast<float>(h), 0, 0);
  Parte_NarizInf->y += static_cast<float>(Rand(0, 5));
  Parte_NarizInf->SetupColors(C_red, C_Green, C_Blue);
}

void T_cara::initBoca() {
  const int HW = Width(Parte_cabeza), HH = Height(Parte_cabeza);
  auto& m = Parte_Boca;
  m = T_CaraParte_Boca::createBoca(Parte_cabeza->X, Parte_cabeza->y);
  // One number is drawn for all four pictures, so the moods belong to the same mouth.
  const std::string set = "cara-boca" + StringFromInt(Rand(0, 2));
  m->SetBocaMoodImagen(0, set + "-tri-a.png", 1);
  m->SetBocaMoodImagen(1, set + "-fel-a.png", 1);
  m->SetBocaMoodImagen(2, set + "-eno.png", 0);
  m->SetBocaMoodImagen(3, set + "-sor.png", 0);
  m->ChangeMyMood(0);
  const int m_w = HW / 3 + Rand(0, HW / 5);
  const float m_h = static_cast<float>(HH / 5.5 + Rand(0, Height(Parte_Ceja) / 4));
  for (std::uint8_t mood = 0; mood < 4; ++mood) {
    // ChangeProportions works on the picture on show, so each mood is shown in turn to be resized.
    m->ChangeMyMood(mood);
    // The surprised mouth gets a third of the width and half the height: 42 x 28 becomes 14 x 14.
    // Only moods 0 and 1 are strips.
    if (mood == 3) m->ChangeProportions(static_cast<float>(m_w) / 3.0f, m_h / 2.0f, 0, 0);
    else m->ChangeProportions(static_cast<float>(m_w), m_h, 0, mood < 2 ? 1 : 0);
    // A single picture was replaced by a new image, so the array must take it over, or the next
    // change of mood would bring back the unscaled one.
    m->UpdateImage(mood, m->My_Imagen);
  }
  m->ChangeMyMood(0);
  // For a head 145 high the mouth ends up 29 to 48 below the head's centre.
  m->y += static_cast<float>((HH / 2) / 3 + Rand(5, (HH / 3) / 2));
}

void ModuleInit_Cara() {
  // Static, so the flag outlasts the call and repeated calls do not initialise the module again.
  static bool done = false;
  if (!ModuleInit_FirstRun(done)) return;
  ModuleInit_Objetos();
}
