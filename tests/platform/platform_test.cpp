/*
 * Exercises the platform layer directly: strings, random numbers, file streams, pictures, drawing
 * and scripted input. The tests on files share a fixture that gives each a temporary folder and
 * removes it afterwards. Much of what they touch belongs to the whole process, such as the seed,
 * the current folder, the picture cache and its decode counter. So they seed before they draw, put
 * the folder back, and compare the counter with a reading taken at their start. A screen has to be
 * opened before a test draws or grabs.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/platform.hpp"
#include "support/headless.hpp"

namespace {

TEST(Strings, FrameworkSemantics) {
  EXPECT_EQ(plat::Mid("Hello", 2, 3), "ell");
  // Positions count from 1, so 2 for 3 is "ell". Position 0 lies before the text and still uses up
  // one of the count: 0 for 2 leaves only "H".
  EXPECT_EQ(plat::Mid("Hello", 4), "lo");
  EXPECT_EQ(plat::Mid("Hello", 0, 2), "H");
  EXPECT_EQ(plat::Mid("Hello", 9, 2), "");
  // Neighbouring separators are not merged: the two spaces enclose an empty piece.
  EXPECT_EQ(plat::StringSplit("a  b", " "), (std::vector<std::string>{"a", "", "b"}));
  // Nine significant digits, enough to tell one float from another: 5 gets eight decimals, while
  // 0.1f shows its single-precision error.
  EXPECT_EQ(plat::StringFromFloat(5.0f), "5.00000000");
  EXPECT_EQ(plat::StringFromFloat(0.1f), "0.100000001");
  EXPECT_EQ(plat::StringToInt("42abc"), 42);
  EXPECT_EQ(plat::StringToInt(""), 0);
  // The literals are split because a hex escape takes every hex digit after it: unsplit, the "a"
  // of "ana" would join \xF1.
  EXPECT_EQ(plat::StringToUpper("ma\xF1" "ana"), "MA\xD1" "ANA");
  EXPECT_EQ(plat::Utf8ToLatin1("ni\xC3\xB1o \xC2\xBF"), "ni\xF1o \xBF");
  EXPECT_EQ(plat::Latin1ToUtf8("\xF1"), "\xC3\xB1");
  EXPECT_EQ(plat::StripAll("/a/b/12.prf"), "12");
  EXPECT_EQ(plat::ExtractExt("/a/b/12.prf"), "prf");
}

TEST(Strings, FloatToIntTruncatesAndStaysDefined) {
  EXPECT_EQ(plat::FloatToInt(2.9), 2);
  EXPECT_EQ(plat::FloatToInt(-2.9), -2);
  // A plain cast of NaN or of a value beyond int's range is undefined in C++; here NaN gives 0 and
  // the others stop at int's nearest end.
  EXPECT_EQ(plat::FloatToInt(std::nan("")), 0);
  EXPECT_EQ(plat::FloatToInt(1e20), 2147483647);
  EXPECT_EQ(plat::FloatToInt(-1e20), -2147483647 - 1);
}

TEST(Random, InclusiveBoundsEitherOrderAndSeeded) {
  plat::SeedRnd(1234);
  std::vector<int> first;
  bool saw_low = false, saw_high = false;
  for (int i = 0; i < 400; ++i) {
    const int v = plat::Rand(10, 1);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 10);
    saw_low |= v == 1;
    saw_high |= v == 10;
    if (i < 20) first.push_back(v);
  }
  EXPECT_TRUE(saw_low && saw_high);
  plat::SeedRnd(1234);
  // The bounds are swapped from the first round, so this also shows that their order does not
  // alter the sequence drawn from a seed.
  for (int v : first) EXPECT_EQ(plat::Rand(1, 10), v);
  const int scripted[] = {7, 99};
  // Scripted values are handed out in order in place of drawn ones: 7 fits 0 to 9 as it is, 99
  // comes out as 9.
  plat::ScriptRand(scripted, 2);
  EXPECT_EQ(plat::Rand(0, 9), 7);
  EXPECT_EQ(plat::Rand(0, 9), 9) << "clamped into the range";
  plat::ClearRandScript();
}

class StreamTest : public ::testing::Test {
 protected:
  // The tests append bare names to the folder, so it has to end in a slash; without one their
  // files would land beside it and outlive the clean-up.
  void SetUp() override { dir = testenv::MakeTempDataFolder(); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string dir;
};

TEST_F(StreamTest, LittleEndianRoundTripAndZerosPastTheEnd) {
  const std::string path = dir + "t.bin";
  auto out = plat::WriteStream(path);
  ASSERT_TRUE(out);
  plat::WriteInt(out, -2);
  plat::WriteShort(out, 0xBEEF);
  plat::WriteByte(out, 300);
  plat::WriteFloat(out, 1.5f);
  plat::WriteString(out, "ab");
  ASSERT_TRUE(plat::CloseStream(out));
  std::vector<std::uint8_t> bytes;
  plat::ReadFileBytes(path, bytes);
  // 4 + 2 + 1 + 4 + 2 bytes: the string is written without a length or a terminator. The low byte
  // comes first, so -2 starts with FE, and the short at offset 4 with EF.
  EXPECT_EQ(bytes.size(), 13u);
  EXPECT_EQ(bytes[0], 0xFE);
  EXPECT_EQ(bytes[4], 0xEF);

  auto in = plat::ReadStream("littleendian::" + path);
  ASSERT_TRUE(in);
  EXPECT_EQ(plat::ReadInt(in), -2);
  EXPECT_EQ(plat::ReadShort(in), 0xBEEF);
  // A byte keeps the low eight bits: 300 - 256 = 44.
  EXPECT_EQ(plat::ReadByte(in), 300 & 0xFF);
  EXPECT_FLOAT_EQ(plat::ReadFloat(in), 1.5f);
  // Only two bytes are left, so the other two read as zeros. The expected string needs its
  // explicit length, or it would end at the first zero.
  EXPECT_EQ(plat::ReadString(in, 4), std::string("ab\0\0", 4));
  EXPECT_EQ(plat::ReadInt(in), 0);
  EXPECT_TRUE(plat::Eof(in));
  // Running past the end is ordinary and sets Eof only; the corrupt mark is for counts that make
  // no sense.
  EXPECT_FALSE(in->Corrupt());
}

TEST_F(StreamTest, HugeOrNegativeCountsMarkTheStreamCorrupt) {
  for (int count : {-1, plat::kMaxStringCount + 1, 2000000000}) {
    // A new stream for each count, so the mark seen comes from that count alone. The result is
    // empty although three bytes are there: a refused count is not cut down to what is left.
    auto in = plat::TStream::FromMemory({1, 2, 3});
    EXPECT_EQ(plat::ReadString(in, count), "");
    EXPECT_TRUE(in->Corrupt()) << count;
  }
}

TEST_F(StreamTest, EmbeddedFilesAndMissingFiles) {
  // The array is static, so its bytes outlive the test whether or not the registration copies
  // them. The length 5 leaves out the terminator.
  static const char data[] = "hello";
  plat::IncbinAdd("greeting.txt", data, 5);
  EXPECT_EQ(plat::FileType("incbin::greeting.txt"), plat::FILETYPE_FILE);
  EXPECT_EQ(plat::ReadString(plat::ReadStream("incbin::greeting.txt"), 5), "hello");
  EXPECT_EQ(plat::ReadStream(dir + "nope"), nullptr);
  EXPECT_EQ(plat::FileSize(dir + "nope"), -1);
  // Opening for writing does not create missing folders; CreateDir does, parents included.
  EXPECT_EQ(plat::WriteStream(dir + "no/such/dir/x"), nullptr);
}

TEST_F(StreamTest, FolderListingIsSortedAndCopyOverwrites) {
  // Created out of order, so the listing has to sort them. Each file holds its own name, which
  // later tells whose content a copy carries.
  for (const char* name : {"b.prf", "a.prf", "c.txt"}) {
    auto s = plat::WriteStream(dir + name);
    plat::WriteString(s, name);
    plat::CloseStream(s);
  }
  auto d = plat::ReadDir(dir);
  ASSERT_TRUE(d);
  EXPECT_EQ(plat::NextFile(d), "a.prf");
  EXPECT_EQ(plat::NextFile(d), "b.prf");
  EXPECT_EQ(plat::NextFile(d), "c.txt");
  EXPECT_EQ(plat::NextFile(d), "");
  EXPECT_TRUE(plat::CopyFile(dir + "a.prf", dir + "b.prf"));
  EXPECT_EQ(plat::ReadString(plat::ReadStream(dir + "b.prf"), 5), "a.prf");
  EXPECT_TRUE(plat::CreateDir(dir + "x/y/z"));
  EXPECT_EQ(plat::FileType(dir + "x/y/z"), plat::FILETYPE_DIR);
  EXPECT_EQ(plat::ReadDir(dir + "nope"), nullptr);
}

// Only regular files are read or written: a pipe's open would wait for its other end, a device's
// read never ends, and a link would carry the write out of its folder. A file longer than the
// reader's bound is not read at all.
TEST_F(StreamTest, OnlyRegularFilesAreReadOrWrittenAndReadsAreBounded) {
  const std::string outside = dir + "outside.txt", pipe = dir + "pipe", link = dir + "link";
  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // read.
  std::ofstream(outside) << "kept";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_symlink(outside, link);
  std::filesystem::create_symlink("/dev/zero", dir + "zero");
  std::filesystem::create_directory(dir + "folder");
  std::vector<std::uint8_t> bytes;
  // Reading judges what a link leads to: this link to a device is refused, while the one to a
  // regular file is read below. EntryType judges the entry itself and calls that same link OTHER.
  for (const std::string& odd : {pipe, dir + "zero", dir + "folder"}) {
    SCOPED_TRACE(odd);
    EXPECT_FALSE(plat::ReadFileBytes(odd, bytes));
    EXPECT_FALSE(plat::CanOpenForReading(odd));
    EXPECT_FALSE(plat::WriteStream(odd));
  }
  EXPECT_FALSE(plat::WriteStream(link));
  EXPECT_FALSE(plat::CopyFile(outside, link));
  EXPECT_EQ(plat::ReadString(plat::ReadStream(link), 4), "kept") << "a link is read, never written";
  EXPECT_EQ(plat::EntryType(link), plat::FILETYPE_OTHER);
  EXPECT_EQ(plat::EntryType(pipe), plat::FILETYPE_OTHER);
  EXPECT_EQ(plat::EntryType(outside), plat::FILETYPE_FILE);
  EXPECT_EQ(plat::EntryType(dir + "none"), plat::FILETYPE_NONE);

  // The bound is inclusive: the four bytes of "kept" pass at 4 and fail at 3. The failed read also
  // empties the vector, so the bytes of the read before it cannot be taken for its result.
  EXPECT_TRUE(plat::ReadFileBytes(outside, bytes, 4));
  EXPECT_FALSE(plat::ReadFileBytes(outside, bytes, 3));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(plat::ReadStream(outside, 3));
}

TEST_F(StreamTest, PngRoundTripKeepsPixelsAndMasksOnlyImagesWithoutAlpha) {
  plat::Pixmap pm = plat::CreatePixmap(3, 2);
  pm->At(0, 0) = 0xFF000000u;  // opaque black
  pm->At(1, 0) = 0x80FF8040u;
  pm->At(2, 1) = 0xFF123456u;
  ASSERT_TRUE(plat::SavePixmapPNG(pm, dir + "p.png", 9));
  plat::Pixmap back = plat::LoadPixmapPNG(dir + "p.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels, pm->pixels);
  EXPECT_TRUE(back->has_alpha);
  plat::Image img = plat::LoadImage(dir + "p.png", -1);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->pixmap->At(0, 0), 0xFF000000u) << "pictures with alpha keep their black";
  // A copy, since pm shares its pixels with whoever holds it. The pixels stay the same and only
  // the flag changes, so the flag decides whether opaque black turns into 0.
  plat::Pixmap opaque = plat::CopyPixmap(pm);
  opaque->has_alpha = false;
  plat::Image masked = plat::LoadImage(opaque, plat::MASKEDIMAGE);
  EXPECT_EQ(masked->pixmap->At(0, 0), 0u);
  EXPECT_EQ(plat::LoadPixmapPNG(dir + "nope.png"), nullptr);
  auto junk = plat::WriteStream(dir + "junk.png");
  // The PNG signature is genuine, so the decoder has to fail on what follows it.
  plat::WriteString(junk, "\x89PNG\r\n\x1a\n garbage");
  plat::CloseStream(junk);
  EXPECT_EQ(plat::LoadPixmapPNG(dir + "junk.png"), nullptr);
}

// A picture file is decoded once: every load shares its pixels, an image that changes its own
// copies them first, and a file that changed is decoded afresh.
TEST_F(StreamTest, APictureFileIsDecodedOnceAndCopiedOnWrite) {
  testenv::OpenScreen(800, 600);
  const std::string path = dir + "strip.png";
  plat::Pixmap pm = plat::CreatePixmap(4, 2);
  plat::ClearPixels(pm, 0xFF102030u);
  ASSERT_TRUE(plat::SavePixmapPNG(pm, path));
  const int before = plat::PictureDecodes();
  plat::Image a = plat::LoadImage(path, -1);
  // Two cells of 2 by 2 cover the whole 4 by 2 picture, so the strip can share the pixels of the
  // plain loads.
  plat::Image b = plat::LoadAnimImage(path, 2, 2, 0, 2, -1);
  plat::Image c = plat::LoadImage(path, -1);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(plat::PictureDecodes(), before + 1);
  EXPECT_EQ(a->pixmap, c->pixmap);
  EXPECT_EQ(b->frames, 2);
  plat::MidHandleImage(a);
  EXPECT_FLOAT_EQ(c->handle_x, 0.0f) << "the handle stays the image's own";

  plat::Pixmap f = plat::LockImage(a, 0);
  f->At(0, 0) = 0xFFFFFFFFu;
  plat::UnlockImage(a, 0);
  plat::SetColor(200, 0, 0);
  plat::DrawRect(0, 0, 4, 2);
  // Frame 1 starts at x = 2, so the red just drawn lands at (2, 0) of b's pixels. Together with
  // the white written to a at (0, 0), this leaves two separate places where a leak into the shared
  // pixels would show.
  plat::GrabImage(b, 0, 0, 1);
  EXPECT_EQ(a->pixmap->At(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(b->pixmap->At(2, 0), 0xFFC80000u);
  for (const plat::Image& other : {c, plat::LoadImage(path, -1)}) {
    EXPECT_EQ(other->pixmap->At(0, 0), 0xFF102030u);
    EXPECT_EQ(other->pixmap->At(2, 0), 0xFF102030u);
  }
  EXPECT_EQ(plat::PictureDecodes(), before + 1);

  // Same path and same dimensions, only another colour: the cache has to notice the changed file,
  // not a changed picture size.
  plat::ClearPixels(pm, 0xFF405060u);
  ASSERT_TRUE(plat::SavePixmapPNG(pm, path));
  EXPECT_EQ(plat::LoadImage(path, -1)->pixmap->At(1, 1), 0xFF405060u);
  EXPECT_EQ(plat::PictureDecodes(), before + 2);
  std::filesystem::remove(path);
  EXPECT_FALSE(plat::LoadImage(path, -1));
}

// However a file is named, by the name beside the program or by its full path, it is one picture:
// the fonts name their pages by full path while the start-up decodes them ahead by bare name.
TEST_F(StreamTest, APictureIsOneFileHoweverItIsNamed) {
  testenv::OpenScreen(800, 600);
  // The folder must exist for "./sub/../named.png" to resolve.
  std::filesystem::create_directories(dir + "sub");
  plat::Pixmap pm = plat::CreatePixmap(3, 3);
  plat::ClearPixels(pm, 0xFF405060u);
  ASSERT_TRUE(plat::SavePixmapPNG(pm, dir + "named.png"));
  const std::string back = plat::CurrentDir();
  plat::ChangeDir(dir);
  const int before = plat::PictureDecodes();
  plat::PrefetchPictures({"named.png"}, 1);
  const plat::Image full = plat::LoadImage(dir + "named.png", -1);
  const plat::Image dotted = plat::LoadImage("./sub/../named.png", -1);
  const plat::Image bare = plat::LoadImage("named.png", -1);
  // Goes back before the ASSERT below: a failed ASSERT returns at once and would leave the process
  // in a folder that TearDown removes.
  plat::ChangeDir(back);
  ASSERT_TRUE(full && dotted && bare);
  EXPECT_EQ(plat::PictureDecodes(), before + 1);
  EXPECT_EQ(full->pixmap, bare->pixmap);
  EXPECT_EQ(full->pixmap, dotted->pixmap);
}

// A picture still being decoded ahead has its size at once and its pixels where they are first used;
// one that is not being decoded ahead loads as usual.
TEST_F(StreamTest, APictureDecodedAheadIsWaitedForAtItsFirstUse) {
  testenv::OpenScreen(800, 600);
  plat::Pixmap pm = plat::CreatePixmap(6, 4);
  plat::ClearPixels(pm, 0xFF405060u);
  ASSERT_TRUE(plat::SavePixmapPNG(pm, dir + "ahead.png"));
  ASSERT_TRUE(plat::SavePixmapPNG(pm, dir + "plain.png"));
  const int before = plat::PictureDecodes();
  plat::PrefetchPictures({dir + "ahead.png"}, 1);
  const plat::Image ahead = plat::LoadImageWhenDecoded(dir + "ahead.png", -1);
  const plat::Image plain = plat::LoadImageWhenDecoded(dir + "plain.png", -1);
  ASSERT_TRUE(ahead && plain);
  EXPECT_EQ(plat::ImageWidth(ahead), 6);
  EXPECT_EQ(plat::ImageHeight(ahead), 4);
  // Holds however quickly the decoding ends only if the image takes up its pixels at first use,
  // not when they are ready.
  EXPECT_FALSE(ahead->pixmap) << "not waited for yet";
  EXPECT_TRUE(plain->pixmap);

  plat::Cls();
  plat::DrawImage(ahead, 10, 10);
  // The 6 by 4 picture drawn at (10, 10) covers (12, 12), and the screen was cleared first, so the
  // colour can only come from this draw.
  EXPECT_EQ(plat::ReadPixels(12, 12, 1, 1)->At(0, 0), 0xFF405060u);
  ASSERT_TRUE(ahead->pixmap);
  EXPECT_EQ(ahead->pixmap, plat::LoadImage(dir + "ahead.png", -1)->pixmap);
  EXPECT_EQ(plat::PictureDecodes(), before + 2);

  // Every other first use waits as a draw does.
  plat::PrefetchPictures({dir + "plain.png"}, 1);
  // plain.png was already loaded above. Once it is forgotten, the next load gives an image still
  // without pixels, which makes the lock its first use.
  plat::ForgetPicture(dir + "plain.png");
  const plat::Image locked = plat::LoadImageWhenDecoded(dir + "plain.png", -1);
  ASSERT_FALSE(locked->pixmap);
  EXPECT_EQ(plat::LockImage(locked, 0)->At(5, 3), 0xFF405060u);
  plat::UnlockImage(locked, 0);
}

TEST(Images, EachLoadHasItsOwnHandleAndFramesAreCells) {
  plat::Pixmap strip = plat::CreatePixmap(8, 2);
  // The blue byte of the top row holds the column number, so a pixel read through a frame tells
  // which column of the strip it came from.
  for (int x = 0; x < 8; ++x) strip->At(x, 0) = 0xFF000000u | static_cast<std::uint32_t>(x);
  plat::Image a = plat::LoadAnimImage(strip, 2, 2, 0, 4, 0);
  plat::Image b = plat::LoadAnimImage(strip, 2, 2, 0, 4, 0);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->frames, 4);
  EXPECT_EQ(plat::ImageWidth(a), 2);
  plat::MidHandleImage(a);
  EXPECT_FLOAT_EQ(a->handle_x, 1.0f);
  EXPECT_FLOAT_EQ(b->handle_x, 0.0f);
  plat::Pixmap f2 = plat::LockImage(a, 2);
  // Frame 2 of cells 2 wide starts at column 4; a write to the frame's (0, 0) therefore reaches
  // the strip at (4, 0).
  EXPECT_EQ(f2->At(0, 0) & 0xFF, 4u);
  f2->At(0, 0) = 0xFFFFFFFFu;
  plat::UnlockImage(a, 2);
  EXPECT_EQ(a->pixmap->At(4, 0), 0xFFFFFFFFu);
  // Only two whole cells 3 wide fit across 8 pixels, and four are asked for.
  EXPECT_EQ(plat::LoadAnimImage(strip, 3, 2, 0, 4, 0), nullptr) << "more frames than the strip holds";
}

TEST(Graphics, GrabImageReadsTheBackBuffer) {
  testenv::OpenScreen(800, 600);
  plat::SetColor(10, 200, 30);
  plat::DrawRect(20, 20, 4, 4);
  plat::Image img = plat::CreateImage(8, 8, 1, plat::MASKEDIMAGE);
  plat::GrabImage(img, 18, 18);
  EXPECT_EQ(img->pixmap->At(0, 0), 0u) << "cleared black is the mask colour";
  // The grab starts at (18, 18), so (3, 3) is screen pixel (21, 21), inside the square from 20 to
  // 23. The colour is laid out as alpha, red, green, blue: 10, 200, 30 is 0A, C8, 1E.
  EXPECT_EQ(img->pixmap->At(3, 3), 0xFF0AC81Eu);
}

TEST(Input, ScriptedQueueAndCharacters) {
  plat::script::Enable();
  plat::script::Reset();
  plat::script::MoveMouse(12, 34);
  plat::script::SetButton(1, true);
  plat::script::Wheel(-1);
  plat::script::TypeText("a\xF1");
  plat::script::RequestClose();
  EXPECT_EQ(plat::MouseX(), 12);
  EXPECT_TRUE(plat::MouseDown(1));
  EXPECT_EQ(plat::GetChar(), 'a');
  // A character above 127 comes back as a positive code, not sign-extended; 0 means that none is
  // waiting.
  EXPECT_EQ(plat::GetChar(), 0xF1);
  EXPECT_EQ(plat::GetChar(), 0);
  // The mouse move put no event ahead of the button's. Peeking leaves the event in the queue, so
  // the poll after it returns the same one.
  EXPECT_EQ(plat::PeekEvent(), plat::EVENT_MOUSEDOWN);
  EXPECT_EQ(plat::PollEvent(), plat::EVENT_MOUSEDOWN);
  EXPECT_EQ(plat::PollEvent(), plat::EVENT_MOUSEWHEEL);
  // The data belongs to the event polled last, here the wheel's step.
  EXPECT_EQ(plat::EventData(), -1);
  EXPECT_TRUE(plat::AppTerminate());
  plat::script::Reset();
  EXPECT_FALSE(plat::AppTerminate());
}

}  // namespace
