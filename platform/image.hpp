#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Texture;

namespace plat {

// A pixel buffer of 32-bit ARGB values (0xAARRGGBB).
class TPixmap {
 public:
  TPixmap(int w, int h);
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  bool has_alpha = true;  // false for a picture whose file carried no alpha channel
  std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
using Pixmap = std::shared_ptr<TPixmap>;

Pixmap CreatePixmap(int w, int h);
Pixmap LoadPixmapPNG(const std::string& path);  // decodes the file; null when unreadable or not a PNG
bool SavePixmapPNG(const Pixmap& pm, const std::string& path, int compression = 5);
// The PNG file SavePixmapPNG writes, as bytes in memory; a text given under a keyword goes with it.
bool EncodePixmapPNG(const TPixmap& pm, int compression, std::vector<std::uint8_t>& out,
                     const std::string& keyword = "", const std::string& text = "");
// The text a PNG file keeps under a keyword, read without decoding the picture; "" when none.
std::string ReadPNGText(const std::string& path, const std::string& keyword);

// Pictures are decoded once and their pixels shared for the life of the process; a file that
// changed since (another size, time or inode) is decoded afresh. Never write into these pixels.
using SharedPixmap = std::shared_ptr<const TPixmap>;
SharedPixmap CachedPixmapPNG(const std::string& path);  // null when unreadable or not a PNG
// Records pixels just written to a file as its decoded picture, so that nobody decodes them again.
// Safe from any thread.
void RememberPicture(const std::string& path, const SharedPixmap& pixels);
void ForgetPicture(const std::string& path);
// Decodes pictures ahead on a few threads, the biggest files first; a load of one of them takes the
// result, waits for a decode under way, or decodes it itself if the prefetch has not reached it.
void PrefetchPictures(std::vector<std::string> paths, int threads);
void ForgetAllPictures();  // the cache and every decode ahead not taken yet
int PictureDecodes();  // files decoded so far
Pixmap CopyPixmap(const Pixmap& pm);
Pixmap ResizePixmap(const Pixmap& pm, int w, int h);  // bilinear
Pixmap XFlipPixmap(const Pixmap& pm);
Pixmap PixmapWindow(const Pixmap& pm, int x, int y, int w, int h);  // a copy of a sub-rectangle
void ClearPixels(const Pixmap& pm, std::uint32_t argb);
std::uint32_t ReadPixel(const Pixmap& pm, int x, int y);   // 0 outside
void WritePixel(const Pixmap& pm, int x, int y, std::uint32_t argb);

// Image flags.
constexpr int FILTEREDIMAGE = 1, MASKEDIMAGE = 2, MIPMAPPEDIMAGE = 4, DYNAMICIMAGE = 8;
constexpr int DEFAULT_IMAGE_FLAGS = FILTEREDIMAGE | MASKEDIMAGE;

// An image: a master pixmap on the CPU with its frames as cells side by side (or in rows), and the
// texture made from it when first drawn or after a change. Each load gives a new image, since the
// handle lives on the image; images loaded from one file share its decoded pixels until one of
// them changes its own (OwnPixels).
class TImage {
 public:
  ~TImage();
  Pixmap pixmap;              // the master copy, shared with the picture cache until OwnPixels
  int width = 0, height = 0;  // one frame
  int frames = 1;
  int flags = 0;
  float handle_x = 0, handle_y = 0;
  std::vector<std::pair<int, int>> cells;  // top-left corner of each frame in the pixmap

  SDL_Texture* Texture();     // made on demand
  SDL_Texture* TargetTexture();  // to draw into; made on demand and kept for the next time
  void MarkDirty() { dirty_ = true; }
  void DropTexture();
  void SharePixels(const SharedPixmap& pixels);
  // Call before changing the pixels: a shared copy is copied first, so other images keep theirs.
  void OwnPixels();
  // New pixels for the whole image, made by the caller for it alone.
  void TakePixels(Pixmap pixels);
  // Pixels made ahead for the next grab into the image, or null.
  Pixmap spare;
  // Pixels still on their way: fetch puts them in at their first use, which waits for them.
  void AwaitPixels(std::function<void(TImage&)> fetch) { pending_ = std::move(fetch); }
  void WaitForPixels();

 private:
  std::function<void(TImage&)> pending_;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* target_ = nullptr;
  unsigned target_generation_ = 0;
  bool shared_ = false;
  bool dirty_ = true;
  unsigned renderer_generation_ = 0;
};
using Image = std::shared_ptr<TImage>;

// flags = -1 means the default flags (masked and filtered).
Image LoadImage(const std::string& path, int flags = -1);
// As LoadImage, for a picture the start-up is decoding ahead: the image has its size at once and
// waits for its pixels only where they are first used (drawn, locked, grabbed, drawn into).
Image LoadImageWhenDecoded(const std::string& path, int flags = -1);
Image LoadImage(const Pixmap& pm, int flags = -1);
Image LoadAnimImage(const std::string& path, int cell_w, int cell_h, int first, int count, int flags = -1);
Image LoadAnimImage(const Pixmap& pm, int cell_w, int cell_h, int first, int count, int flags = -1);
Image CreateImage(int w, int h, int frames = 1, int flags = -1);
// What an image is about to be used for, made ready now so that its first use does not pay for it:
// its texture, the texture to draw into it, the pixels a grab into it reads into.
enum ImageUse { DRAWN = 1, DRAWN_INTO = 2, GRABBED_INTO = 4 };
void PrepareImage(const Image& img, int uses = DRAWN);
void MidHandleImage(const Image& img);
void SetImageHandle(const Image& img, float x, float y);
int ImageWidth(const Image& img);    // 0 for null
int ImageHeight(const Image& img);
// The frame's pixels as a pixmap; UnlockImage writes it back and refreshes the texture.
Pixmap LockImage(const Image& img, int frame = 0, bool read = true, bool write = true);
void UnlockImage(const Image& img, int frame = 0);
// Copies the back-buffer area at (x, y) (drawing coordinates) of the image's size into a frame.
void GrabImage(const Image& img, int x, int y, int frame = 0);

}  // namespace plat
