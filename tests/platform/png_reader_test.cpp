// The PNG loader refuses a file too short for the pixels it announces before making room for them:
// a 69-byte file announcing 8192 x 8192 took 256 MB and most of a second. Files that really hold
// their pixels, however well they pack, still load.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "platform/image.hpp"
#include "platform/stream.hpp"

namespace {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    c ^= data[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

void Be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body) {
  Be32(out, static_cast<std::uint32_t>(body.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  Be32(out, Crc32(out.data() + start, out.size() - start));
}

// An RGBA header of the given size and one short zlib stream: 100 zero bytes, stored, which are
// exactly the rows of a 6 x 4 picture.
std::vector<std::uint8_t> Announcing(std::uint32_t w, std::uint32_t h) {
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  Be32(ihdr, w);
  Be32(ihdr, h);
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  Chunk(png, "IHDR", ihdr);
  std::vector<std::uint8_t> idat = {0x78, 0x01, 1, 100, 0, 155, 255};
  idat.insert(idat.end(), 100, 0);
  Be32(idat, 100u << 16 | 1u);  // adler-32 of 100 zeros
  Chunk(png, "IDAT", idat);
  Chunk(png, "IEND", {});
  return png;
}

// Loads the bytes in a child whose address space has only 64 MB to spare: 0 when the load gives no
// picture, 1 when it gives one, 2 when it ran out of memory on the way.
int LoadWithLittleMemory(const std::vector<std::uint8_t>& png) {
  const pid_t child = fork();
  if (child == 0) {
    long pages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
      std::fclose(f);
    }
    const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (64 << 20);
    const rlimit as{limit, limit};
    if (pages == 0 || setrlimit(RLIMIT_AS, &as) != 0) _exit(3);
    try {
      plat::IncbinAdd("png_reader_test.png", png.data(), png.size());
      _exit(plat::LoadPixmapPNG("incbin::png_reader_test.png") ? 1 : 0);
    } catch (const std::bad_alloc&) {
      _exit(2);
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PngReader, FileTooShortForItsPixelsIsRefusedBeforeMakingRoom) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory needs more address space than the limit leaves";
#endif
  for (const auto& [w, h] : {std::pair{8192u, 8192u}, std::pair{8192u, 2100u}, std::pair{2100u, 8192u}}) {
    EXPECT_EQ(LoadWithLittleMemory(Announcing(w, h)), 0) << w << " x " << h;
  }
  // The same stream under a size it can hold is a picture.
  EXPECT_EQ(LoadWithLittleMemory(Announcing(6, 4)), 1);
}

TEST(PngReader, PicturesThatPackWellStillLoad) {
  char tmpl[] = "/tmp/qvx_png_reader_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string path = std::string(tmpl) + "/blank.png";
  // One colour over 4096 x 1024 packs close to deflate's best ratio.
  const plat::Pixmap blank = plat::CreatePixmap(4096, 1024);
  plat::ClearPixels(blank, 0);
  ASSERT_TRUE(plat::SavePixmapPNG(blank, path, 9));
  const plat::Pixmap loaded = plat::LoadPixmapPNG(path);
  std::error_code ec;
  const auto file_size = std::filesystem::file_size(path, ec);
  std::filesystem::remove_all(tmpl, ec);
  ASSERT_NE(loaded, nullptr) << "a " << file_size << "-byte file";
  EXPECT_EQ(loaded->width, 4096);
  EXPECT_EQ(loaded->height, 1024);
}

// One byte of the packed pixels changed on disk: the file is refused, not shown with damaged pixels.
TEST(PngReader, AFileWithADamagedPixelChunkIsRefused) {
  char tmpl[] = "/tmp/qvx_png_reader_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string path = std::string(tmpl) + "/noise.png";
  const plat::Pixmap noise = plat::CreatePixmap(64, 64);
  for (std::size_t i = 0; i < noise->pixels.size(); ++i) noise->pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u);
  ASSERT_TRUE(plat::SavePixmapPNG(noise, path));
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(plat::ReadFileBytes(path, bytes));
  const std::string all(bytes.begin(), bytes.end());
  const std::size_t idat = all.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  bytes[idat + 4 + 200] ^= 0x10;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(f);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  const plat::Pixmap loaded = plat::LoadPixmapPNG(path);
  std::error_code ec;
  std::filesystem::remove_all(tmpl, ec);
  EXPECT_EQ(loaded, nullptr);
}

}  // namespace
