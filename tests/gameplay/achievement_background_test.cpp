// The gallery picture: each finished level's faces painted into it in rows that continue across
// levels, saved back to the player's file; and the background that shows it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "framework/persist/background_save.hpp"
#include "framework/persist/data_folder.hpp"
#include "framework/persist/profile.hpp"
#include "framework/persist/safe_save.hpp"
#include "gameplay/achievement_background.hpp"
#include "gameplay/face.hpp"
#include "gameplay/face_fixture.hpp"
#include "platform/filesys.hpp"
#include "platform/graphics.hpp"
#include "platform/image.hpp"

namespace {

constexpr std::uint32_t kPaper = 0xfff0e6d2u;

class GalleryTest : public FaceTest {
 protected:
  void SetUp() override {
    FaceTest::SetUp();
    folder = testenv::MakeTempDataFolder();
    T_profile::createme();
    T_profile::Me->MyFile_name = "7";
    T_profile::Me->Str_AchBack = folder + "gallery7.png";
    auto paper = plat::CreatePixmap(800, 600);
    plat::ClearPixels(paper, kPaper);
    ASSERT_TRUE(plat::SavePixmapPNG(paper, T_profile::Me->Str_AchBack));
    T_AchievementBackground::Createme();
  }
  void TearDown() override {
    FinishBackgroundSaves();
    Current_AchievementBackground.reset();
    T_profile::Me.reset();
    std::filesystem::remove_all(folder);
    FaceTest::TearDown();
  }

  // A face that is only a head: a plain block of one colour.
  static std::shared_ptr<T_cara> HeadOnly(int w, int h, int r, int g, int b) {
    auto face = T_cara::createCara(500, 400);
    face->Parte_cabeza = T_CaraParte::createCaraParte(500, 400);
    auto pm = plat::CreatePixmap(w, h);
    plat::ClearPixels(pm, 0xffffffffu);
    face->Parte_cabeza->SpriteChange(plat::LoadImage(pm, -1));
    face->Parte_cabeza->SetupColors(r, g, b);
    return face;
  }

  // The picture as it lies on disk, once its save is done.
  static plat::Pixmap Saved() {
    FinishBackgroundSaves();
    return plat::LoadPixmapPNG(T_profile::Me->Str_AchBack);
  }

  // The bounding box of the pixels of one colour.
  struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    float cx() const { return (x0 + x1 + 1) / 2.0f; }
    float cy() const { return (y0 + y1 + 1) / 2.0f; }
  };
  static Box Find(const plat::Pixmap& pm, std::uint32_t rgb) {
    Box b;
    for (int y = 0; y < pm->height; ++y)
      for (int x = 0; x < pm->width; ++x)
        if ((pm->At(x, y) & 0xffffff) == rgb) {
          b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
          b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
        }
    return b;
  }

  std::string folder;
};

}  // namespace

// Three faces with heads of 120 x 150 from the top-left corner: cells 72 wide, centres at 36, 108
// and 180, each 45 plus its own random drop down.
TEST_F(GalleryTest, FacesFillARowOfCells) {
  const std::uint32_t colours[] = {0xff0000, 0x00ff00, 0x0000ff};
  for (std::uint32_t c : colours)
    Current_AchievementBackground->ListaCaras.AddLast(HeadOnly(120, 150, c >> 16, (c >> 8) & 0xff, c & 0xff));
  const int drops[] = {18, 30, 24};
  plat::ScriptRand(drops, 3);
  Current_AchievementBackground->Update_AchievementBackground();

  EXPECT_NEAR(T_profile::Me->flt_LastFace_X, 216.0f, 1e-4);
  EXPECT_FLOAT_EQ(T_profile::Me->flt_lastFace_y, 0.0f);
  const plat::Pixmap pm = Saved();
  ASSERT_TRUE(pm);
  EXPECT_EQ(pm->width, 800);
  EXPECT_EQ(pm->height, 600);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Box b = Find(pm, colours[i]);
    EXPECT_NEAR(b.x1 - b.x0 + 1, 72, 2);
    EXPECT_NEAR(b.y1 - b.y0 + 1, 90, 2);
    EXPECT_NEAR(b.cx(), 36.0f + 72.0f * i, 1.0f);
    EXPECT_NEAR(b.cy(), 45.0f + drops[i], 1.0f);
  }
  EXPECT_EQ(pm->At(400, 300), kPaper);
  // The board faces stay where they were.
  Current_AchievementBackground->ListaCaras.ForEach([](const std::shared_ptr<T_cara>& f) {
    EXPECT_FLOAT_EQ(f->X, 500.0f);
    EXPECT_FLOAT_EQ(f->Parte_cabeza->X, 500.0f);
    EXPECT_FLOAT_EQ(f->Parte_cabeza->Escala, 1.0f);
  });
}

// A face that reaches past the right edge is drawn all the same and the next starts a row lower; a
// face that reaches below the bottom sends the next one back to the top.
TEST_F(GalleryTest, RowsWrapAtTheEdges) {
  struct Case {
    float x, y;
    int drop;
    float next_x, next_y;
  };
  const float h = 90.0000038f;  // 0.6 of 150, in single precision
  const Case cases[] = {
      {700.0f, 100.0f, 20, 772.0000076f, 100.0f},                        // fits: x 736 + 36 <= 800
      {728.0f, 100.0f, 20, 800.0000076f, 100.0f},                        // exactly at the edge
      {760.0f, 100.0f, 20, 0.0f, 100.0f + h / 2 + 20 + h / 2.8f},        // past it
      {0.0f, 500.0f, 30, 72.0000076f, 0.0f},                             // 500 + 45 + 30 + 36 > 600
      {0.0f, 460.0f, 18, 72.0000076f, 460.0f},                           // 460 + 45 + 18 + 36 < 600
      {760.0f, 500.0f, 25, 0.0f, 0.0f},                                  // both
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    SCOPED_TRACE(c.y);
    Current_AchievementBackground->ListaCaras.Clear();
    Current_AchievementBackground->ListaCaras.AddLast(HeadOnly(120, 150, 255, 0, 0));
    T_profile::Me->flt_LastFace_X = c.x;
    T_profile::Me->flt_lastFace_y = c.y;
    plat::ScriptRand(&c.drop, 1);
    Current_AchievementBackground->Update_AchievementBackground();
    EXPECT_NEAR(T_profile::Me->flt_LastFace_X, c.next_x, 1e-3);
    EXPECT_NEAR(T_profile::Me->flt_lastFace_y, c.next_y, 1e-3);
  }
  // The face past the right edge shows its left part.
  EXPECT_EQ(Saved()->At(799, 570) & 0xffffff, 0xff0000u);
}

// Without a readable picture nothing is drawn or saved and the rows stay where they were. A link in
// the picture's place is not the player's picture, whatever it points at.
TEST_F(GalleryTest, MissingOrBrokenPictureChangesNothing) {
  Current_AchievementBackground->ListaCaras.AddLast(HeadOnly(120, 150, 255, 0, 0));
  T_profile::Me->flt_LastFace_X = 144.0f;
  T_profile::Me->flt_lastFace_y = 90.0f;
  const std::string missing = folder + "none.png";
  const std::string broken = folder + "broken.png";
  const std::string linked = folder + "linked.png";
  std::ofstream(broken) << "not a picture";
  std::filesystem::create_symlink(T_profile::Me->Str_AchBack, linked);
  for (const std::string& path : {missing, broken, linked}) {
    SCOPED_TRACE(path);
    T_profile::Me->Str_AchBack = path;
    printed.clear();
    Current_AchievementBackground->Update_AchievementBackground();
    EXPECT_FLOAT_EQ(T_profile::Me->flt_LastFace_X, 144.0f);
    EXPECT_FLOAT_EQ(T_profile::Me->flt_lastFace_y, 90.0f);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[1], "no se pudo cargar el achievement background del jugador: " + path);
  }
  EXPECT_EQ(plat::FileSize(missing), -1);
  EXPECT_EQ(plat::FileSize(broken), 13);
  FinishBackgroundSaves();
  EXPECT_TRUE(std::filesystem::is_symlink(linked));
}

// Real faces: the picture gains them inside their cells, the file is replaced whole, and the board
// shows the faces exactly as before.
TEST_F(GalleryTest, RealFacesArePaintedAndStayOnTheBoard) {
  std::vector<std::shared_ptr<T_cara>> faces;
  for (int i = 0; i < 3; ++i) {
    auto f = MakeFace(300, 110.0f + 110.0f * i, i);
    SetMood(*f, 2 + 3 * i, 8);
    Current_AchievementBackground->ListaCaras.AddLast(f);
    faces.push_back(f);
  }
  plat::Cls();
  DrawList();
  const plat::Pixmap before = plat::ReadPixels(0, 0, 800, 600);
  std::vector<float> brow_angles;
  for (const auto& f : faces) brow_angles.push_back(f->Parte_Ceja->Angulo);

  Current_AchievementBackground->Update_AchievementBackground();

  const plat::Pixmap pm = Saved();
  ASSERT_TRUE(pm);
  EXPECT_FALSE(std::filesystem::exists(SaveTempPath(T_profile::Me->Str_AchBack)));
  float x = 0;
  for (const auto& f : faces) {
    const float w = 0.6f * 100.0f * (plat::ImageWidth(f->Parte_cabeza->My_Imagen) / 100.0f);
    int painted = 0;
    for (int yy = 0; yy < 120; ++yy)
      for (int xx = static_cast<int>(x) + 2; xx < static_cast<int>(x + w) - 2; ++xx) painted += pm->At(xx, yy) != kPaper;
    EXPECT_GT(painted, 1500);
    x += w;
  }
  EXPECT_EQ(pm->At(600, 400), kPaper);

  plat::Cls();
  DrawList();
  const plat::Pixmap after = plat::ReadPixels(0, 0, 800, 600);
  int differ = 0;
  for (std::size_t i = 0; i < before->pixels.size(); ++i) differ += before->pixels[i] != after->pixels[i];
  EXPECT_LE(differ, 40);
  for (std::size_t i = 0; i < faces.size(); ++i) {
    EXPECT_FLOAT_EQ(faces[i]->Parte_Ceja->Angulo, brow_angles[i]);
    EXPECT_FLOAT_EQ(faces[i]->Parte_Ceja->Escala, 1.0f);
  }
  plat::SetClsColor(0, 0, 0);
  plat::Cls();
  plat::DrawImage(plat::LoadImage(pm, -1), 0, 0);
  testenv::Screenshot("gallery");
}

// Level after level the picture stays in memory and is written off the main thread: the file ends
// whole and byte for byte what decoding it afresh at every level and saving at level 2 made.
TEST_F(GalleryTest, KeptPictureWritesWhatDecodingAfreshWrote) {
  const std::string path = T_profile::Me->Str_AchBack;
  const plat::Pixmap paper = plat::LoadPixmapPNG(path);
  const auto play_three_levels = [&](bool decode_every_level) {
    ASSERT_TRUE(plat::SavePixmapPNG(paper, path));
    T_profile::Me->flt_LastFace_X = T_profile::Me->flt_lastFace_y = 0.0f;
    const int drops[] = {18, 30, 24, 20};
    for (int level = 0; level < 3; ++level) {
      if (decode_every_level) {
        FinishBackgroundSaves();
        plat::ForgetAllPictures();
      }
      Current_AchievementBackground->ListaCaras.Clear();
      Current_AchievementBackground->PreparePainting();  // as the level's start does
      for (int i = 0; i < 4; ++i)
        Current_AchievementBackground->ListaCaras.AddLast(HeadOnly(120, 150, 60 * i, 200 - 40 * level, 90));
      plat::ScriptRand(drops, 4);
      Current_AchievementBackground->Update_AchievementBackground();
    }
    FinishBackgroundSaves();
  };
  play_three_levels(true);
  std::vector<std::uint8_t> fresh, kept;
  ASSERT_TRUE(plat::ReadFileBytes(path, fresh));
  const int decodes = plat::PictureDecodes();
  play_three_levels(false);
  EXPECT_EQ(plat::PictureDecodes(), decodes + 1) << "only the reset paper";
  ASSERT_TRUE(plat::ReadFileBytes(path, kept));
  EXPECT_EQ(kept, fresh);

  const plat::Pixmap on_disk = plat::LoadPixmapPNG(path);
  ASSERT_TRUE(on_disk);
  EXPECT_EQ(plat::CachedPixmapPNG(path)->pixels, on_disk->pixels);
  ASSERT_TRUE(plat::SavePixmapPNG(on_disk, folder + "again.png", 2));
  std::vector<std::uint8_t> again;
  ASSERT_TRUE(plat::ReadFileBytes(folder + "again.png", again));
  EXPECT_EQ(kept, again) << "compression level 2, RGBA";
  EXPECT_FALSE(std::filesystem::exists(SaveTempPath(path)));
}

// The painter keeps the picture it painted last, with its texture, from level to level: a file
// written anew meanwhile (made again from the default, or another player's) is what the next level
// paints into.
TEST_F(GalleryTest, APictureWrittenBetweenLevelsIsTheOneThatGetsTheFaces) {
  const auto paint_one_face = [](int r) {
    Current_AchievementBackground->ListaCaras.Clear();
    Current_AchievementBackground->PreparePainting();
    Current_AchievementBackground->ListaCaras.AddLast(HeadOnly(120, 150, r, 40, 90));
    Current_AchievementBackground->Update_AchievementBackground();
  };
  paint_one_face(200);
  const std::uint32_t kOther = 0xff30a050u;
  auto other = plat::CreatePixmap(800, 600);
  plat::ClearPixels(other, kOther);
  FinishBackgroundSaves();
  ASSERT_TRUE(plat::SavePixmapPNG(other, T_profile::Me->Str_AchBack));
  paint_one_face(100);
  plat::Pixmap pm = Saved();
  ASSERT_TRUE(pm);
  EXPECT_EQ(pm->At(600, 400), kOther);
  EXPECT_LT(Find(pm, 0xc8285a).x1, 0) << "the first level's face went with the old file";
  EXPECT_GE(Find(pm, 0x64285a).x1, 0);

  T_profile::Me->Str_AchBack = folder + "gallery8.png";
  auto third = plat::CreatePixmap(800, 600);
  plat::ClearPixels(third, kPaper);
  ASSERT_TRUE(plat::SavePixmapPNG(third, T_profile::Me->Str_AchBack));
  paint_one_face(50);
  pm = Saved();
  ASSERT_TRUE(pm);
  EXPECT_EQ(pm->At(600, 400), kPaper);
  EXPECT_LT(Find(pm, 0x64285a).x1, 0) << "nothing of the other player's picture";
}

// The configuration screen's background: the player's picture, made afresh from the default one
// when it is missing.
TEST_F(GalleryTest, BackgroundShowsThePlayersPicture) {
  auto shown = T_AchievementsBackground::createme();
  EXPECT_FLOAT_EQ(shown->X, 400.0f);
  EXPECT_FLOAT_EQ(shown->y, 300.0f);
  ASSERT_TRUE(shown->My_Imagen);
  EXPECT_EQ(shown->ImagePath, T_profile::Me->Str_AchBack);
  EXPECT_FLOAT_EQ(shown->My_Imagen->handle_x, 400.0f);

  std::filesystem::remove(T_profile::Me->Str_AchBack);
  shown = T_AchievementsBackground::createme();
  ASSERT_TRUE(shown->My_Imagen);
  EXPECT_GT(plat::FileSize(T_profile::Me->Str_AchBack), 0);
  EXPECT_EQ(shown->My_Imagen->width, plat::ImageWidth(plat::LoadImage("achiBackDef0.png", -1)));

  // No picture name yet: the picture is made, and shown from the next visit on.
  T_profile::Me->Str_AchBack.clear();
  shown = T_AchievementsBackground::createme();
  EXPECT_FALSE(shown->My_Imagen);
  EXPECT_FALSE(T_profile::Me->Str_AchBack.empty());
  EXPECT_GT(plat::FileSize(T_profile::Me->Str_AchBack), 0);
}

TEST_F(GalleryTest, CreatemeReplacesTheCollector) {
  auto first = Current_AchievementBackground;
  first->ListaCaras.AddLast(HeadOnly(10, 10, 1, 2, 3));
  auto second = T_AchievementBackground::Createme();
  EXPECT_NE(first, second);
  EXPECT_EQ(Current_AchievementBackground, second);
  EXPECT_TRUE(second->ListaCaras.IsEmpty());
}
