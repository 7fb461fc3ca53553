// Faces: assembly from the part pictures, moods, movement ranges, mirroring and the resize guards.
#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <cstdlib>
#include <iterator>
#include <cstdint>
#include <filesystem>

#include "gameplay/face.hpp"
#include "gameplay/face_fixture.hpp"
#include "platform/filesys.hpp"
#include "platform/graphics.hpp"
#include "platform/image.hpp"
#include "platform/strings.hpp"

namespace {

int W(const std::shared_ptr<T_CaraParte>& p) { return plat::ImageWidth(p->My_Imagen); }
int H(const std::shared_ptr<T_CaraParte>& p) { return plat::ImageHeight(p->My_Imagen); }

bool SamePixels(const plat::Pixmap& a, const plat::Pixmap& b) {
  return a && b && a->width == b->width && a->height == b->height && a->pixels == b->pixels;
}

// Pixels whose colour differs by more than a rounding step.
int DifferentPixels(const plat::Pixmap& a, const plat::Pixmap& b) {
  if (!a || !b || a->pixels.size() != b->pixels.size()) return -1;
  int n = 0;
  for (std::size_t i = 0; i < a->pixels.size(); ++i)
    for (int sh : {0, 8, 16})
      if (std::abs(static_cast<int>((a->pixels[i] >> sh) & 0xff) - static_cast<int>((b->pixels[i] >> sh) & 0xff)) > 24) {
        ++n;
        break;
      }
  return n;
}

plat::Pixmap Pixels(const std::shared_ptr<T_CaraParte>& p) {
  plat::Pixmap pm = plat::LockImage(p->My_Imagen, 0, true, false);
  plat::UnlockImage(p->My_Imagen, 0);
  return pm;
}

}  // namespace

// Every part stands, is sized and tinted as the assembly lays it out, over many seeds, and the draw
// list holds the parts in assembly order.
TEST_F(FaceTest, RandomFacesPutEveryPartInItsPlace) {
  for (int seed : {1, 7, 42, 99, 2024, 31337}) {
    SCOPED_TRACE(seed);
    testenv::ResetFramework();
    plat::SeedRnd(seed);
    auto f = MakeFace(300, 220, 2);
    const auto& head = f->Parte_cabeza;
    ASSERT_TRUE(head && head->My_Imagen);
    const int HW = W(head), HH = H(head);
    // The head pictures are 60 x 74: a quarter wider always, a random sixth to quarter taller.
    EXPECT_EQ(HW, 75);
    EXPECT_GE(HH, 74 + 74 / 6);
    EXPECT_LE(HH, 74 + 74 / 4);
    EXPECT_EQ(head->My_Imagen->flags, 9);
    EXPECT_FLOAT_EQ(head->X, 300);
    EXPECT_FLOAT_EQ(head->y, 220);

    EXPECT_GE(W(f->Parte_Pelo), HW);
    EXPECT_LE(W(f->Parte_Pelo), HW + HW / 5);
    EXPECT_EQ(H(f->Parte_Pelo), static_cast<int>(HH / 1.7));
    EXPECT_FLOAT_EQ(f->Parte_Pelo->y, 220.0f - static_cast<float>(HH / 3));

    const auto& eye = f->Parte_Globo;
    const auto& eye_l = f->Parte_Globo_izk;
    const int GW = W(eye), GH = H(eye);
    EXPECT_GE(GW, HW / 3 - HW / 12);
    EXPECT_LE(GW, HW / 3);
    EXPECT_GE(GH, HH / 3 - HW / 12);
    EXPECT_LE(GH, HH / 3);
    EXPECT_EQ(W(eye_l), GW);
    EXPECT_EQ(H(eye_l), GH);
    const float side = static_cast<float>((HW / 3) / 1.5);
    EXPECT_FLOAT_EQ(eye->X, 300.0f + side);
    EXPECT_FLOAT_EQ(eye_l->X, 300.0f - side);
    EXPECT_FLOAT_EQ(eye->y, 220.0f - static_cast<float>(HH / 9));
    EXPECT_FLOAT_EQ(eye_l->y, eye->y);
    EXPECT_FLOAT_EQ(eye->X_inParent, eye->X);
    EXPECT_FLOAT_EQ(eye_l->Y_inParent, eye_l->y);

    const int P = W(f->Parte_Pupila);
    EXPECT_EQ(H(f->Parte_Pupila), P);
    EXPECT_GE(P, static_cast<int>(GW / 2.7));
    EXPECT_LE(P, static_cast<int>(GW / 2.1));
    EXPECT_EQ(W(f->Parte_Pupila_izk), P);
    EXPECT_FLOAT_EQ(f->Parte_Pupila->X, eye->X);
    EXPECT_FLOAT_EQ(f->Parte_Pupila_izk->X, eye_l->X);

    for (const auto& lid : {f->Parte_ParpadoSup, f->Parte_ParpadoInf, f->Parte_ParpadoSup_izk, f->Parte_ParpadoInf_izk}) {
      EXPECT_EQ(W(lid), GW);
      EXPECT_EQ(H(lid), GH / 2);
      EXPECT_EQ(lid->C_red, 108);
      EXPECT_EQ(lid->C_Blue, 255);
    }
    EXPECT_FLOAT_EQ(f->Parte_ParpadoSup->y, eye->y - static_cast<float>(GH / 2));
    EXPECT_FLOAT_EQ(f->Parte_ParpadoInf_izk->y, eye->y + static_cast<float>(GH / 2));
    EXPECT_FLOAT_EQ(f->Parte_ParpadoSup_izk->X, eye_l->X);

    const int LW = GW, LH = GH / 2;
    EXPECT_GE(W(f->Parte_Ceja), LW - LW / 5);
    EXPECT_LE(W(f->Parte_Ceja), LW + LW / 4);
    EXPECT_FLOAT_EQ(f->Parte_Ceja->y, f->Parte_ParpadoSup->y - static_cast<float>(LH / 2));
    EXPECT_FLOAT_EQ(f->Parte_Ceja_izk->X, eye_l->X);

    EXPECT_EQ(W(f->Parte_NarizInf), GW);
    EXPECT_GE(f->Parte_NarizInf->y, 220.0f);
    EXPECT_LE(f->Parte_NarizInf->y, 225.0f);

    const float mouth_dy = f->Parte_Boca->y - 220.0f;
    EXPECT_GE(mouth_dy, static_cast<float>((HH / 2) / 3 + 5));
    EXPECT_LE(mouth_dy, static_cast<float>((HH / 2) / 3 + (HH / 3) / 2));
    EXPECT_EQ(f->Parte_Boca->IndexActual, 0);

    // Skin, hair and eye colours.
    for (const auto& p : {head, f->Parte_NarizInf}) EXPECT_EQ(p->C_Green, 115);
    EXPECT_GE(f->C_Pelo_R, 100);
    for (const auto& p : {f->Parte_Pelo, f->Parte_Ceja, f->Parte_Ceja_izk}) {
      EXPECT_EQ(p->C_red, f->C_Pelo_R);
      EXPECT_EQ(p->C_Green, f->C_Pelo_G);
      EXPECT_EQ(p->C_Blue, f->C_Pelo_B);
    }
    EXPECT_GE(f->Parte_Pupila->C_red, 150);
    EXPECT_GE(f->Parte_Pupila->C_Green, 150);
    EXPECT_GE(f->Parte_Pupila->C_Blue, 10);
    EXPECT_EQ(f->Parte_Pupila_izk->C_Blue, f->Parte_Pupila->C_Blue);
    // Untinted parts keep white.
    EXPECT_EQ(eye->C_red + eye->C_Green + eye->C_Blue, 3 * 255);
    EXPECT_EQ(f->Parte_Boca->C_Blue, 255);

    const std::shared_ptr<T_Objeto> order[] = {
        head, f->Parte_Pelo, eye, eye_l, f->Parte_Pupila, f->Parte_Pupila_izk, f->Parte_ParpadoSup,
        f->Parte_ParpadoInf, f->Parte_ParpadoSup_izk, f->Parte_ParpadoInf_izk, f->Parte_Ceja, f->Parte_Ceja_izk,
        f->Parte_NarizInf, f->Parte_Boca};
    EXPECT_EQ(Lista_Objetos.Count(), 15);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(Lista_Objetos.IndexOf(order[i].get()), i) << i;
    EXPECT_EQ(f->HasAppearance, 0);
  }
}

TEST_F(FaceTest, HeadGrowsBetweenASixthAndAQuarterOfItsHeight) {
  for (int draw : {0, 1000}) {
    testenv::ResetFramework();
    const int script[] = {4, draw};
    plat::ScriptRand(script, 2);
    auto f = MakeFace(100, 100);
    EXPECT_EQ(f->Parte_cabeza->ImagePath, "cara-cabez4.png");
    EXPECT_EQ(W(f->Parte_cabeza), 75);
    EXPECT_EQ(H(f->Parte_cabeza), draw == 0 ? 74 + 12 : 74 + 18);
  }
}

// Happiness of a maximum picks the mouth's mood and frame; above the maximum is full, and no
// maximum at all does not divide by zero.
TEST_F(FaceTest, MoodFollowsTheHappinessPercentage) {
  auto f = MakeFace(200, 200);
  auto& mouth = *f->Parte_Boca;
  struct Case {
    int h, max, mood, frame;
  };
  const Case cases[] = {{7, 8, 1, 3},     {6, 8, 1, 2},     {4, 8, 1, 0},     {3, 8, 0, 1},    {1, 8, 0, 3},
                        {-3, 8, 0, 3},    {9, 8, 1, 3},     {500, 8, 1, 3},   {87, 100, 1, 3}, {86, 100, 1, 2},
                        {75, 100, 1, 2},  {74, 100, 1, 1},  {63, 100, 1, 1},  {62, 100, 1, 0}, {50, 100, 1, 0},
                        {49, 100, 0, 0},  {38, 100, 0, 0},  {37, 100, 0, 1},  {25, 100, 0, 1}, {24, 100, 0, 2},
                        {13, 100, 0, 2},  {12, 100, 0, 3},  {0, 100, 0, 3},   {26, 26, 1, 3},  {1, 0, 1, 3},
                        {0, 0, 0, 3},     {-1, 0, 0, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(plat::StringFromInt(c.h) + "/" + plat::StringFromInt(c.max));
    printed.clear();
    mouth.Mood_TristeFeliz(c.h, c.max);
    EXPECT_EQ(mouth.IndexActual, c.mood);
    EXPECT_EQ(mouth.My_Frame, c.frame);
    EXPECT_EQ(mouth.My_Imagen, mouth.Array_Timagenes[c.mood]);
    EXPECT_EQ(printed, std::vector<std::string>{"frame " + plat::StringFromInt(c.frame)});
  }
  mouth.ChangeMyMood(3);
  EXPECT_EQ(mouth.IndexActual, 3);
  EXPECT_EQ(mouth.My_Frame, 0);
  EXPECT_EQ(mouth.My_Imagen, mouth.Array_Timagenes[3]);
  EXPECT_FLOAT_EQ(mouth.My_Imagen->handle_x, W(f->Parte_Boca) / 2.0f);
}

// The mouth moods keep their shapes after resizing: two 4-frame strips and the angry mouth of one
// size, the surprised one a third as wide and half as tall.
TEST_F(FaceTest, MouthMoodsAreResizedTogether) {
  for (int seed : {3, 17, 256}) {
    testenv::ResetFramework();
    plat::SeedRnd(seed);
    auto f = MakeFace(200, 200);
    const auto& img = f->Parte_Boca->Array_Timagenes;
    for (const auto& i : img) ASSERT_TRUE(i);
    const int w = img[0]->width, h = img[0]->height;
    const int HW = W(f->Parte_cabeza);
    EXPECT_GE(w, HW / 3);
    EXPECT_LE(w, HW / 3 + HW / 5);
    for (int m : {0, 1}) {
      EXPECT_EQ(img[m]->frames, 4);
      EXPECT_EQ(img[m]->width, w);
      EXPECT_EQ(img[m]->height, h);
      EXPECT_EQ(img[m]->pixmap->width, 4 * w);
      EXPECT_EQ(img[m]->cells[3], (std::pair<int, int>{3 * w, 0}));
    }
    // Shown, a mood has its handle in its middle.
    EXPECT_FLOAT_EQ(img[0]->handle_x, w / 2.0f);
    f->Parte_Boca->ChangeMyMood(1);
    EXPECT_FLOAT_EQ(img[1]->handle_y, h / 2.0f);
    EXPECT_EQ(img[2]->width, w);
    EXPECT_EQ(img[2]->height, h);
    EXPECT_EQ(img[3]->width, w / 3);
    EXPECT_EQ(img[3]->height, h / 2);
    EXPECT_EQ(f->Parte_Boca->Array_FilesPngs[1].substr(0, 9), "cara-boca");
    EXPECT_TRUE(plat::StringEndsWith(f->Parte_Boca->Array_FilesPngs[1], "-fel-a.png"));
  }
}

// Each function runs from its Max at 0 to its Min at 100, beyond it above 100; the ranges are those
// the parts were given where they stand.
TEST_F(FaceTest, GeometryMapsThePercentageIntoEachRange) {
  auto f = MakeFace(300, 300);
  const float eye_y = f->Parte_Globo->y;
  const int GW = W(f->Parte_Globo), GH = H(f->Parte_Globo), HH = H(f->Parte_cabeza);
  const int P = W(f->Parte_Pupila);
  struct Range {
    const char* name;
    float (T_cara::*fn)(std::uint8_t);
    float max, min;
  };
  const Range ranges[] = {
      {"lid up R", &T_cara::GetPosition_ParpadoSup_Der, eye_y - (GH / 2) / 3, eye_y - GH / 2},
      {"lid up L", &T_cara::GetPosition_ParpadoSup_Izk, eye_y - (GH / 2) / 3, eye_y - GH / 2},
      {"lid low R", &T_cara::GetPosition_ParpadoInf_Der, eye_y + (GH / 2) / 2, eye_y + GH / 2},
      {"lid low L", &T_cara::GetPosition_ParpadoInf_Izk, eye_y + (GH / 2) / 2, eye_y + GH / 2},
      {"pupil y R", &T_cara::GetPosition_Pupila_Der_Y, eye_y + GH / 2 - P, eye_y - GH / 2 + P},
      {"pupil y L", &T_cara::GetPosition_Pupila_Izk_Y, eye_y + GH / 2 - P, eye_y - GH / 2 + P},
      {"pupil x R", &T_cara::GetPosition_Pupila_Der_x, f->Parte_Globo->X + GW / 2 - P / 2,
       f->Parte_Globo->X - GW / 2 + P / 2},
      {"pupil x L", &T_cara::GetPosition_Pupila_Izk_x, f->Parte_Globo_izk->X + GW / 2 - P / 2,
       f->Parte_Globo_izk->X - GW / 2 + P / 2},
      {"brow rot R", &T_cara::GetRotation_Ceja_Der, 30, -30},
      {"brow rot L", &T_cara::GetRotation_Ceja_Izk, -30, 30},
      {"brow R", &T_cara::GetDistance_Cejas, f->Parte_Ceja->Anim_Max_y, (eye_y - GH / 2) - GH / 6},
      {"brow L", &T_cara::GetDistance_Ceja_Izk, f->Parte_Ceja_izk->Anim_Max_y, (eye_y - GH / 2) - GH / 6},
  };
  for (const auto& r : ranges) {
    SCOPED_TRACE(r.name);
    EXPECT_FLOAT_EQ(((*f).*r.fn)(0), r.max);
    EXPECT_FLOAT_EQ(((*f).*r.fn)(100), r.min);
    EXPECT_NEAR(((*f).*r.fn)(50), (r.max + r.min) / 2, 1e-4);
    EXPECT_NEAR(((*f).*r.fn)(125), r.min - (r.max - r.min) / 4, 1e-4);
  }
  // Each brow's highest point is a draw of its own between a quarter and a whole eye below the top
  // of the head.
  for (const auto& brow : {f->Parte_Ceja, f->Parte_Ceja_izk}) {
    EXPECT_GE(brow->Anim_Max_y, 300.0f - static_cast<float>(HH / 2 - GH / 4));
    EXPECT_LE(brow->Anim_Max_y, 300.0f - static_cast<float>(HH / 2 - GH));
  }
  printed.clear();
  f->GetRotation_Ceja_Izk(0);
  EXPECT_EQ(printed, std::vector<std::string>{"rot0 -30.0000000"});
}

// The left lids and brow are the mirror images of the right ones; the eyeballs and pupils are the
// same picture on both sides.
TEST_F(FaceTest, LeftLidsAndBrowAreMirrored) {
  for (int seed : {5, 6}) {
    testenv::ResetFramework();
    plat::SeedRnd(seed);
    auto f = MakeFace(200, 200);
    EXPECT_EQ(f->Parte_ParpadoSup_izk->ImagePath, f->Parte_ParpadoSup->ImagePath);
    EXPECT_EQ(f->Parte_Ceja_izk->ImagePath, f->Parte_Ceja->ImagePath);
    for (const auto& [right, left] : {std::pair{f->Parte_ParpadoSup, f->Parte_ParpadoSup_izk},
                                      std::pair{f->Parte_ParpadoInf, f->Parte_ParpadoInf_izk},
                                      std::pair{f->Parte_Ceja, f->Parte_Ceja_izk}}) {
      const auto r = Pixels(right), l = Pixels(left);
      EXPECT_TRUE(SamePixels(plat::XFlipPixmap(r), l)) << right->ImagePath;
      EXPECT_FALSE(SamePixels(r, l)) << right->ImagePath;
    }
    for (const auto& [right, left] : {std::pair{f->Parte_Globo, f->Parte_Globo_izk},
                                      std::pair{f->Parte_Pupila, f->Parte_Pupila_izk}})
      EXPECT_TRUE(SamePixels(Pixels(right), Pixels(left))) << right->ImagePath;
  }
}

// Resampling never makes an empty picture, and a missing picture is left alone.
TEST_F(FaceTest, ResizeGuardsAgainstNothing) {
  auto single = T_CaraParte::createCaraParte(10, 10);
  single->SpriteChange(plat::CreateImage(8, 6));
  single->ChangeProportions(0.4f, -3.0f, 1, 0);
  ASSERT_TRUE(single->My_Imagen);
  EXPECT_EQ(W(single), 1);
  EXPECT_EQ(H(single), 1);
  EXPECT_FLOAT_EQ(single->My_Imagen->handle_x, 0.5f);
  single->ChangeProportions(std::nanf(""), 9.99f, 0, 0);
  EXPECT_EQ(W(single), 1);
  EXPECT_EQ(H(single), 9);

  auto strip = T_CaraParte::createCaraParte(10, 10);
  strip->SpriteChange(plat::CreateImage(43, 15, 4));
  plat::SetImageHandle(strip->My_Imagen, 3, 4);
  strip->ChangeProportions(0, 0, 1, 1);
  EXPECT_EQ(strip->My_Imagen->frames, 4);
  EXPECT_EQ(W(strip), 1);
  EXPECT_EQ(H(strip), 1);
  EXPECT_FLOAT_EQ(strip->My_Imagen->handle_x, 3);  // a strip keeps its handle
  plat::DrawImage(strip->My_Imagen, 5, 5, 3);

  auto missing = T_CaraParte::createCaraParte(10, 10);
  missing->SpriteLoad("no-such-part.png");
  missing->ChangeProportions(20, 20, 1, 0);
  missing->ChangeProportions(20, 20, 0, 1);
  EXPECT_FALSE(missing->My_Imagen);
  missing->DrawMe();
}

// Without its pictures a face still assembles, takes moods and is drawn at any scale.
TEST_F(FaceTest, FaceWithoutPicturesStaysWhole) {
  const std::string here = plat::CurrentDir();
  const std::string empty = testenv::MakeTempDataFolder();
  ASSERT_TRUE(plat::ChangeDir(empty));
  auto f = MakeFace(200, 200);
  plat::ChangeDir(here);
  ASSERT_TRUE(f->Parte_Boca);
  EXPECT_FALSE(f->Parte_cabeza->My_Imagen);
  f->Parte_Boca->Mood_TristeFeliz(3, 8);
  EXPECT_EQ(f->Parte_Boca->My_Frame, 1);
  f->GetPosition_Pupila_Der_x(50);
  f->CenterAllPartsHandles();
  f->PlaceAllParts();
  f->DrawAllParts(0.6f);
  f->ClearAllPartsAnims();
  DrawList();
  std::filesystem::remove_all(empty);

  // An empty face, as createCara leaves it.
  auto bare = T_cara::createCara(5, 5);
  bare->CenterAllPartsHandles();
  bare->PlaceAllParts();
  bare->DrawAllParts(0.6f);
  EXPECT_FLOAT_EQ(bare->GetDistance_Cejas(10), 0.0f);
}

// Moving the handles onto the face's centre and placing the parts there leaves every part drawn
// where it was; a scaled draw pulls them in about the centre and puts the scale back.
TEST_F(FaceTest, CentredHandlesKeepTheFaceWhereItWas) {
  auto f = MakeFace(400, 300, 4);
  SetMood(*f, 3, 8);
  plat::Cls();
  DrawList();
  const plat::Pixmap before = plat::ReadPixels(0, 0, 800, 600);

  const float brow_x = f->Parte_Ceja->X;
  f->CenterAllPartsHandles();
  EXPECT_FLOAT_EQ(f->Parte_Ceja->Angulo, 0.0f);
  EXPECT_FLOAT_EQ(f->Parte_Ceja->OldAngulo, f->GetRotation_Ceja_Der(37));
  f->PlaceAllParts();
  EXPECT_FLOAT_EQ(f->Parte_Globo->X, 400.0f);
  EXPECT_FLOAT_EQ(f->Parte_ParpadoInf->oldX, 400.0f);
  // The brows turn about their own middle again, from where they stood.
  f->MiddHandleCejas();
  f->RestoreCejasHandles();
  f->RestoreCejasOldAngle();
  EXPECT_FLOAT_EQ(f->Parte_Ceja->X, brow_x);
  plat::Cls();
  DrawList();
  EXPECT_LE(DifferentPixels(plat::ReadPixels(0, 0, 800, 600), before), 40);

  EXPECT_LT(f->Parte_Globo->oldHandle_X, 0.0f);
  f->DrawAllParts(0.5f);
  for (const auto& p : {f->Parte_cabeza, f->Parte_Globo, std::shared_ptr<T_CaraParte>(f->Parte_Boca), f->Parte_NarizInf,
                        f->Parte_Ceja})
    EXPECT_FLOAT_EQ(p->Escala, 1.0f);
  // Each brow moves by a quarter (0.5 x 0.5) of its offset towards the centre.
  EXPECT_NEAR(f->Parte_Ceja->X, brow_x + 0.25f * f->Parte_Ceja->oldHandle_X, 1e-3);
}

// A dozen random faces in their moods, for people to look at.
TEST_F(FaceTest, ScreenshotOfADozenFaces) {
  plat::SetClsColor(238, 226, 200);
  plat::Cls();
  auto paper = plat::LoadImage("fondopapel-4.png", -1);
  if (paper) plat::DrawImage(paper, 0, 0);
  const int moods[12][2] = {{0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}, {7, 8}, {9, 8}, {13, 26}, {20, 26}, {8, 8}};
  std::vector<std::shared_ptr<T_cara>> faces;
  plat::SeedRnd(20261221);
  for (int i = 0; i < 12; ++i) {
    auto f = MakeFace(100.0f + 200.0f * (i % 4), 110.0f + 190.0f * (i / 4), i);
    SetMood(*f, moods[i][0], moods[i][1]);
    faces.push_back(f);
  }
  faces[3]->Parte_Boca->ChangeMyMood(2);  // angry
  faces[7]->Parte_Boca->ChangeMyMood(3);  // surprised
  DrawList();
  testenv::Screenshot("faces");
  const plat::Pixmap shot = plat::ReadPixels(0, 0, 800, 600);
  ASSERT_TRUE(shot);
  // Each face shows a good patch of its own skin colour.
  for (const auto& f : faces) {
    int skin = 0;
    for (int y = static_cast<int>(f->y) - 40; y < static_cast<int>(f->y) + 45; ++y)
      for (int x = static_cast<int>(f->X) - 40; x < static_cast<int>(f->X) + 40; ++x) {
        const std::uint32_t p = shot->At(x, y);
        skin += std::abs(static_cast<int>((p >> 16) & 0xff) - f->C_red) < 30 &&
                std::abs(static_cast<int>((p >> 8) & 0xff) - f->C_Green) < 30 &&
                std::abs(static_cast<int>(p & 0xff) - f->C_Blue) < 30;
      }
    EXPECT_GT(skin, 1500) << f->X << "," << f->y;
  }
}

// Every part picture a face can pick is beside the program; the mouth strips hold four 43 x 15 cells.
TEST_F(FaceTest, EveryPartPictureIsThere) {
  const std::pair<const char*, int> kinds[] = {{"cara-cabez", 9},    {"cara-pelo", 15},    {"cara-globo", 3},
                                               {"cara-pupila", 1},   {"cara-parpaSup", 6}, {"cara-parpaInf", 5},
                                               {"cara-ceja", 8},     {"cara-narizi", 6}};
  for (const auto& [stem, count] : kinds)
    for (int k = 0; k < count; ++k) {
      const std::string name = stem + plat::StringFromInt(k) + ".png";
      EXPECT_TRUE(plat::LoadImage(name, -1)) << name;
    }
  for (int k = 0; k < 3; ++k) {
    const std::string set = "cara-boca" + plat::StringFromInt(k);
    for (const char* strip : {"-tri-a.png", "-fel-a.png"}) {
      const auto img = plat::LoadAnimImage(set + strip, 43, 15, 0, 4, -1);
      ASSERT_TRUE(img) << set + strip;
      EXPECT_EQ(img->pixmap->width, 4 * 43);
      EXPECT_EQ(img->pixmap->height, 15);
    }
    for (const char* single : {"-eno.png", "-sor.png"}) EXPECT_TRUE(plat::LoadImage(set + single, -1)) << set + single;
  }
}

// One face from a script of draws: each draw lands where the assembly order says, so a reordered
// draw (which would change every face of a seed) shows here.
TEST_F(FaceTest, DrawsAreMadeInAssemblyOrder) {
  const int script[] = {
      3, 1000,          // head 3, grown by a quarter: 60 x 74 -> 75 x 92
      101, 202, 203,    // hair colour
      11, 1000,         // hair 11, widest: 90
      2, 1000, 0,       // eyeball 2, 25 - 6 = 19 wide, 30 high
      77, 160, 250,     // pupil blue, green, red
      1, 1000,          // pupil picture (one either way), largest: trunc(19 / 2.1) = 9
      4, 3,             // upper and lower lids
      6, 0, 1000, 1000, // brow 6: 19 - 0 + 4 wide, 10 / 1.5 + 5 high
      1000, 0,          // right brow's range from a whole eye, left one's from a quarter
      5, 0, 5,          // nose 5, 10 high, 5 down
      1, 0, 0, 1000};   // mouth set 1, 25 x 92 / 5.5, down 15 + 15
  plat::ScriptRand(script, static_cast<int>(std::size(script)));
  auto f = MakeFace(400, 300);
  EXPECT_EQ(f->Parte_cabeza->ImagePath, "cara-cabez3.png");
  EXPECT_EQ(H(f->Parte_cabeza), 92);
  EXPECT_EQ((std::array<int, 3>{f->C_Pelo_R, f->C_Pelo_G, f->C_Pelo_B}), (std::array<int, 3>{101, 202, 203}));
  EXPECT_EQ(f->Parte_Pelo->ImagePath, "cara-pelo11.png");
  EXPECT_EQ(W(f->Parte_Pelo), 90);
  EXPECT_EQ(f->Parte_Globo->ImagePath, "cara-globo2.png");
  EXPECT_EQ(W(f->Parte_Globo), 19);
  EXPECT_EQ(H(f->Parte_Globo), 30);
  EXPECT_EQ((std::array<int, 3>{f->Parte_Pupila->C_red, f->Parte_Pupila->C_Green, f->Parte_Pupila->C_Blue}),
            (std::array<int, 3>{250, 160, 77}));
  EXPECT_EQ(f->Parte_Pupila->ImagePath, "cara-pupila0.png");
  EXPECT_EQ(W(f->Parte_Pupila_izk), 9);
  EXPECT_EQ(f->Parte_ParpadoSup_izk->ImagePath, "cara-parpaSup4.png");
  EXPECT_EQ(f->Parte_ParpadoInf->ImagePath, "cara-parpaInf3.png");
  EXPECT_EQ(f->Parte_Ceja_izk->ImagePath, "cara-ceja6.png");
  EXPECT_EQ(W(f->Parte_Ceja), 23);
  EXPECT_EQ(H(f->Parte_Ceja_izk), 11);
  EXPECT_FLOAT_EQ(f->Parte_Ceja->Anim_Max_y, 300.0f - (46 - 30));
  EXPECT_FLOAT_EQ(f->Parte_Ceja_izk->Anim_Max_y, 300.0f - (46 - 7));
  EXPECT_EQ(f->Parte_NarizInf->ImagePath, "cara-narizi5.png");
  EXPECT_EQ(H(f->Parte_NarizInf), 10);
  EXPECT_FLOAT_EQ(f->Parte_NarizInf->y, 305.0f);
  EXPECT_EQ(f->Parte_Boca->Array_FilesPngs[3], "cara-boca1-sor.png");
  EXPECT_EQ(W(f->Parte_Boca), 25);
  EXPECT_EQ(H(f->Parte_Boca), 16);
  EXPECT_FLOAT_EQ(f->Parte_Boca->y, 300.0f + 15 + 15);
}
