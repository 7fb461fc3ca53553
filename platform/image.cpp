/*
 * Reads and writes PNG pictures, keeps decoded ones in a cache, and turns pixel buffers into the
 * SDL textures that drawing uses. A load stamps the file, then looks for its pixels in the cache,
 * among the prefetched decodes, and last in the file itself. Images made from one file share those
 * pixels; an image that has to change them first makes a copy of its own. Textures are made on
 * request for the current renderer, and changed pixels are uploaded at the next request after the
 * image is marked dirty. Pixels are 0xAARRGGBB words, row after row with no gap between rows.
 */
#include "platform/image.hpp"

#include <SDL.h>
#include <png.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

#include "platform/filesys.hpp"
#include "platform/graphics.hpp"
#include "platform/stream.hpp"
#include "platform/work_ahead.hpp"

namespace plat {

// ---- pixmaps ---------------------------------------------------------------------------------

TPixmap::TPixmap(int w, int h)
    : width(std::max(w, 0)), height(std::max(h, 0)),
      pixels(static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0)), 0) {}

// Negative sides count as 0, so the result may be empty but is not null. New pixels are 0, which
// is transparent black.
Pixmap CreatePixmap(int w, int h) { return std::make_shared<TPixmap>(w, h); }

namespace {
// A read position in a file already held in memory. The bytes are borrowed and must outlive the
// decoding.
struct PngReadSource {
  const std::vector<std::uint8_t>* bytes;
  std::size_t pos;
};

void PngRead(png_structp png, png_bytep out, png_size_t n) {
  auto* src = static_cast<PngReadSource*>(png_get_io_ptr(png));
  // png_error does not return: it jumps to the setjmp of the reading function, so the copy below
  // cannot run past the end of the bytes.
  if (src->pos + n > src->bytes->size()) png_error(png, "truncated");
  std::memcpy(out, src->bytes->data() + src->pos, n);
  src->pos += n;
}

// Given to libpng in place of its default handler, which would print warnings to stderr.
void PngWarning(png_structp, png_const_charp) {}

// Pictures wider than this are refused: no picture of the game comes near it, and a hostile file
// must not make us allocate gigabytes.
constexpr png_uint_32 kMaxPngSide = 8192;
// Twice deflate's best ratio (1032 to 1), so that no whole file is ever refused.
constexpr std::uint64_t kMaxInflateRatio = 2048;

// Atomic because prefetch jobs decode too. It counts files that pass the signature check,
// including those that then fail to decode.
std::atomic<int> decodes{0};
}  // namespace

int PictureDecodes() { return decodes.load(); }

namespace {
// libpng reports an error by jumping back to the setjmp of the function it happened in: these two
// hold nothing with a destructor, so that nothing is left half-changed when it does.
struct PngLayout {
  png_uint_32 w = 0, h = 0;
  bool had_alpha = false;
};

// Reads everything ahead of the pixels and sets the conversions, so that rows of any colour type
// and depth come out as four 8-bit channels. It must succeed before ReadPngRows is called. Each of
// the two sets its own jump target, since jumping into a function that has already returned is
// undefined.
bool ReadPngLayout(png_structp png, png_infop info, PngReadSource* src, PngLayout* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, src, PngRead);
  // Every chunk's own checksum still refuses a damaged file; the second sum over the inflated bytes
  // only costs a tenth of the decoding.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  // Stops before the pixel data, so the size can be checked and the room made before any row is
  // decoded.
  png_read_info(png, info);
  out->w = png_get_image_width(png, info);
  out->h = png_get_image_height(png, info);
  if (out->w == 0 || out->h == 0 || out->w > kMaxPngSide || out->h > kMaxPngSide) png_error(png, "size");
  // Deflate packs at most about a thousand bytes into one, so a file far shorter than the pixels it
  // announces cannot hold them: refuse it before making room. A 69-byte file announcing 8192 x 8192
  // took 256 MB and most of a second.
  if (std::uint64_t{out->h} * png_get_rowbytes(png, info) > std::uint64_t{src->bytes->size()} * kMaxInflateRatio)
    png_error(png, "short");
  // Asked before the conversions below are applied: afterwards every picture has four channels and
  // would seem to have alpha. ApplyMask depends on this answer.
  const int color = png_get_color_type(png, info);
  out->had_alpha = (color & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  // Palettes become RGB, grey of less than 8 bits becomes 8, and a transparency chunk becomes an
  // alpha channel. The next calls cut 16-bit channels to 8, widen grey to RGB, and give an opaque
  // alpha to pictures that have none.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  // Blue, green, red, alpha in memory is a 0xAARRGGBB word on this byte order: the rows go straight
  // into the pixels.
  static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");
  png_set_bgr(png);
  png_set_interlace_handling(png);
  // Brings info up to date with the conversions, so the row size checked next is that of the
  // converted rows: 400 bytes for a picture 100 wide.
  png_read_update_info(png, info);
  // The caller sets its row pointers exactly width words apart, so a longer row would run into the
  // next one or past the buffer.
  if (png_get_rowbytes(png, info) != out->w * 4) png_error(png, "layout");
  return true;
}

// Takes one pointer for each row of the picture. Reading on to the end chunk makes a file damaged
// after its pixels fail as well.
bool ReadPngRows(png_structp png, png_bytep* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}
}  // namespace

// Null when the file cannot be read, lacks the PNG signature or fails to decode. Each call decodes
// afresh, so the pixmap belongs to the caller alone.
Pixmap LoadPixmapPNG(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(path, bytes) || bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return nullptr;
  ++decodes;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, PngWarning);
  if (!png) return nullptr;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return nullptr;
  }
  PngReadSource src{&bytes, 0};
  PngLayout layout;
  Pixmap result;
  if (ReadPngLayout(png, info, &src, &layout)) {
    result = CreatePixmap(static_cast<int>(layout.w), static_cast<int>(layout.h));
    result->has_alpha = layout.had_alpha;
    std::vector<png_bytep> rows(layout.h);
    for (png_uint_32 y = 0; y < layout.h; ++y)
      rows[y] = reinterpret_cast<png_bytep>(&result->pixels[std::size_t{y} * layout.w]);
    // A picture that breaks off halfway is dropped whole rather than returned with blank rows.
    if (!ReadPngRows(png, rows.data())) result = nullptr;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return result;
}

namespace {
void PngWrite(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}
// Empty because the output is a vector. With no flush function given, libpng would use its own,
// which takes the output pointer for a FILE.
void PngFlush(png_structp) {}
}  // namespace

// Replaces the contents of out, which is left empty on failure. The file gets an alpha channel
// whatever has_alpha says, so a picture saved without real alpha reads back with has_alpha set,
// and ApplyMask then leaves it alone.
bool EncodePixmapPNG(const TPixmap& pm, int compression, std::vector<std::uint8_t>& out, const std::string& keyword,
                     const std::string& text) {
  out.clear();
  if (pm.width <= 0 || pm.height <= 0) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  // An error in any libpng call below lands here a second time with a non-zero result. The bytes
  // written so far are thrown away so that no caller takes half a file for a whole one.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    out.clear();
    return false;
  }
  png_set_write_fn(png, &out, PngWrite, PngFlush);
  png_set_compression_level(png, std::clamp(compression, 0, 9));
  png_set_IHDR(png, info, pm.width, pm.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_text note{};
  if (!keyword.empty()) {
    note.compression = PNG_TEXT_COMPRESSION_NONE;
    note.key = const_cast<char*>(keyword.c_str());
    note.text = const_cast<char*>(text.c_str());
    note.text_length = text.size();
    png_set_text(png, info, &note, 1);  // copied: written ahead of the pixels
  }
  png_write_info(png, info);
  png_set_bgr(png);  // the pixels' words are blue, green, red, alpha in memory, as they are read
  for (int y = 0; y < pm.height; ++y)
    png_write_row(png, reinterpret_cast<png_const_bytep>(&pm.pixels[static_cast<std::size_t>(y) * pm.width]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Walks the chunks without decoding the picture and returns the first text stored under the
// keyword, or an empty string when there is none.
std::string ReadPNGText(const std::string& path, const std::string& keyword) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(path, bytes) || bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return "";
  // PNG numbers have their high byte first: the bytes 0, 0, 1, 0 read as 256.
  const auto word = [&](std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           std::uint32_t{bytes[at + 3]};
  };
  // Chunks of length, type, data and checksum; texts written with the picture come before its pixels.
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    const std::size_t length = word(at), data = at + 8;
    const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
    // The loop condition leaves at least 4 bytes after data, so this subtraction cannot wrap. A
    // length that reaches beyond the file ends the search.
    if (type == "IDAT" || type == "IEND" || length > bytes.size() - data - 4) break;
    if (type == "tEXt") {
      // The chunk is keyword, zero byte, text. Checking for the zero byte keeps the keyword "ab"
      // from matching a chunk stored under "abc".
      const std::string chunk(reinterpret_cast<const char*>(&bytes[data]), length);
      if (chunk.size() > keyword.size() && chunk.compare(0, keyword.size(), keyword) == 0 &&
          chunk[keyword.size()] == '\0')
        return chunk.substr(keyword.size() + 1);
    }
    // Steps over the data and its 4-byte checksum: a 13-byte chunk at 8 has its data at 16, and
    // the next chunk starts at 33.
    at = data + length + 4;
  }
  return "";
}

// Encodes fully in memory before opening the file, so a picture that cannot be encoded leaves an
// existing file as it was.
bool SavePixmapPNG(const Pixmap& pm, const std::string& path, int compression) {
  std::vector<std::uint8_t> bytes;
  if (!pm || !EncodePixmapPNG(*pm, compression, bytes)) return false;
  // The cached pixels describe the contents about to be overwritten. RememberPicture can put the
  // new ones in once the file is written.
  ForgetPicture(path);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // Writes are buffered, so a full disk may show up at the flush or the close; both count towards
  // success. The close comes first in the return below so that it happens even after a failed
  // write.
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
  return (std::fclose(f) == 0) && ok;
}

// ---- the picture cache -----------------------------------------------------------------------

namespace {
// What tells one version of a file from another without reading it.
struct FileStamp {
  // Device and inode reveal a file replaced by another of the same name; the change time reveals
  // one whose modification time was set back.
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  long long mtime_ns = 0, ctime_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

// False for a missing path and for anything but a regular file. Symbolic links are followed, so
// the stamp is that of the file they lead to.
bool StampOf(const std::string& path, FileStamp& st) {
  struct stat sb {};
  if (::stat(path.c_str(), &sb) != 0 || !S_ISREG(sb.st_mode)) return false;
  st.dev = sb.st_dev;
  st.ino = sb.st_ino;
  st.size = sb.st_size;
  // Seconds and nanoseconds in one number: 2 s and 5 ns give 2000000005.
  st.mtime_ns = sb.st_mtim.tv_sec * 1000000000LL + sb.st_mtim.tv_nsec;
  st.ctime_ns = sb.st_ctim.tv_sec * 1000000000LL + sb.st_ctim.tv_nsec;
  return true;
}


// Serves both as a cache entry and as the result of a prefetch job. In a job's result the pixels
// are null if the file could not be decoded; entries in the cache have pixels.
struct CachedPicture {
  FileStamp stamp;
  SharedPixmap pixels;
};

// Reached from the background saves as well as the main thread.
struct PictureCache {
  // Guards entries. It is held for the map operation and not during a decode, so a slow picture
  // does not hold up other threads.
  std::mutex mutex;
  std::map<std::string, CachedPicture> entries;
};

// Never taken down: the saving thread may still remember a picture while the process ends, after
// statics made later than the saver are gone.
PictureCache& Pictures() {
  static PictureCache* const cache = new PictureCache;
  return *cache;
}

// Keyed by AbsolutePath: "a.png", "./a.png" and the full path are one picture.
void Store(const std::string& key, const FileStamp& stamp, const SharedPixmap& pixels) {
  // Overwrites the entry of an older version, so the cache holds one version of a file at a time.
  PictureCache& c = Pictures();
  const std::lock_guard<std::mutex> lock(c.mutex);
  c.entries[key] = CachedPicture{stamp, pixels};
}

// Returns a copy, whose pointer keeps the pixels alive even if another thread erases the entry
// after the lock is released. An entry with another stamp counts as not found and stays until it
// is replaced or forgotten.
std::optional<CachedPicture> Lookup(const std::string& key, const FileStamp& stamp) {
  PictureCache& c = Pictures();
  const std::lock_guard<std::mutex> lock(c.mutex);
  const auto it = c.entries.find(key);
  if (it == c.entries.end() || !(it->second.stamp == stamp)) return std::nullopt;
  return it->second;
}

// Prefetched decodes, with the stamp of the file they were read from.
WorkAhead<CachedPicture>& Prefetched() {
  static WorkAhead<CachedPicture> ahead;
  return ahead;
}

// The stamp is taken before the file is read. If the file changes in between, the result carries
// the old stamp, and CachedPixmapPNG rejects it instead of using pixels of unclear age.
CachedPicture DecodeStamped(const std::string& path) {
  CachedPicture p;
  if (StampOf(path, p.stamp)) p.pixels = LoadPixmapPNG(path);
  return p;
}
}  // namespace

// Queues decodes for CachedPixmapPNG to collect, largest file first, the size standing in for the
// decoding time. Paths without a regular file are left out.
void PrefetchPictures(std::vector<std::string> paths, int threads) {
  std::vector<std::pair<long, std::string>> by_size;
  for (std::string& p : paths) {
    FileStamp stamp;
    if (StampOf(p, stamp)) by_size.emplace_back(static_cast<long>(stamp.size), std::move(p));
  }
  std::sort(by_size.begin(), by_size.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::pair<std::string, WorkAhead<CachedPicture>::Job>> jobs;
  for (const auto& sized : by_size) {
    const std::string& path = sized.second;
    // The job holds its own copy of the path, because by_size is gone once this function returns.
    // The key is formed as in the cache, or the result would not be found.
    jobs.emplace_back(AbsolutePath(path), [path] { return DecodeStamped(path); });
  }
  Prefetched().Start(std::move(jobs), threads);
}

// The result may be shared with the cache and with other images, so it must not be written to; an
// image that needs to change it goes through OwnPixels.
SharedPixmap CachedPixmapPNG(const std::string& path) {
  FileStamp stamp;
  if (!StampOf(path, stamp)) return LoadPixmapPNG(path);  // embedded or missing: nothing to key on
  const std::string key = AbsolutePath(path);
  if (const auto known = Lookup(key, stamp)) return known->pixels;
  // A prefetched picture is used if it decoded and the file still has the stamp it was read under.
  // Otherwise it is let go and the file is decoded here.
  if (const auto ahead = Prefetched().Take(key); ahead && ahead->pixels && ahead->stamp == stamp) {
    Store(key, stamp, ahead->pixels);
    return ahead->pixels;
  }
  SharedPixmap decoded = LoadPixmapPNG(path);
  // Stored under the stamp taken before decoding, so a file rewritten meanwhile does not match at
  // the next lookup and is read again. A failed decode is not stored, so the next call tries anew.
  if (decoded) Store(key, stamp, decoded);
  return decoded;
}

// Lets the next load of a file skip decoding it. Call it after the file is written, since the
// stamp is taken now, and with pixels that match the file. Without pixels or a regular file, the
// entry is dropped instead.
void RememberPicture(const std::string& path, const SharedPixmap& pixels) {
  FileStamp stamp;
  if (pixels && StampOf(path, stamp)) Store(AbsolutePath(path), stamp, pixels);
  else ForgetPicture(path);
}

// Images already made from the picture keep their pixels; a later load starts from the file again.
void ForgetPicture(const std::string& path) {
  PictureCache& c = Pictures();
  const std::lock_guard<std::mutex> lock(c.mutex);
  c.entries.erase(AbsolutePath(path));
}

void ForgetAllPictures() {
  Prefetched().Forget();
  PictureCache& c = Pictures();
  const std::lock_guard<std::mutex> lock(c.mutex);
  c.entries.clear();
}

Pixmap CopyPixmap(const Pixmap& pm) { return pm ? std::make_shared<TPixmap>(*pm) : nullptr; }

// Mixes the four source pixels around each target pixel's centre. Going from 4 to 2 columns,
// column 0 maps to (0 + 0.5) * 2 - 0.5 = 0.5, halfway between source columns 0 and 1. No more than
// two columns and two rows take part, so a reduction from 4 to 1 mixes columns 1 and 2 and skips
// the outer ones. An empty source gives a blank pixmap of the new size.
Pixmap ResizePixmap(const Pixmap& pm, int w, int h) {
  if (!pm) return nullptr;
  Pixmap out = CreatePixmap(w, h);
  out->has_alpha = pm->has_alpha;
  if (pm->width == 0 || pm->height == 0) return out;
  const float sx = static_cast<float>(pm->width) / std::max(w, 1);
  const float sy = static_cast<float>(pm->height) / std::max(h, 1);
  for (int y = 0; y < out->height; ++y) {
    // Enlarging puts the outer centres beyond the source: from 2 rows to 4, row 0 maps to -0.25
    // and is held at 0. The lower neighbour is likewise held at the last row.
    const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(pm->height - 1));
    const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, pm->height - 1);
    const float ty = fy - y0;
    for (int x = 0; x < out->width; ++x) {
      const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(pm->width - 1));
      const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, pm->width - 1);
      const float tx = fx - x0;
      std::uint32_t c = 0;
      // Each of the four 8-bit channels is mixed by itself, alpha included; the colours are not
      // weighted by alpha.
      for (int shift = 0; shift < 32; shift += 8) {
        auto ch = [&](int xx, int yy) { return static_cast<float>((pm->At(xx, yy) >> shift) & 0xFF); };
        const float top = ch(x0, y0) + (ch(x1, y0) - ch(x0, y0)) * tx;
        const float bot = ch(x0, y1) + (ch(x1, y1) - ch(x0, y1)) * tx;
        const int v = static_cast<int>(std::lround(top + (bot - top) * ty));
        c |= static_cast<std::uint32_t>(std::clamp(v, 0, 255)) << shift;
      }
      out->At(x, y) = c;
    }
  }
  return out;
}

// Reads from the source while writing to the copy. Done within one pixmap, the second half of each
// row would read pixels already replaced.
Pixmap XFlipPixmap(const Pixmap& pm) {
  if (!pm) return nullptr;
  Pixmap out = CopyPixmap(pm);
  for (int y = 0; y < pm->height; ++y)
    for (int x = 0; x < pm->width; ++x) out->At(x, y) = pm->At(pm->width - 1 - x, y);
  return out;
}

// The window may hang over the edges: the result has the full size asked for, with 0 wherever the
// source has no pixel.
Pixmap PixmapWindow(const Pixmap& pm, int x, int y, int w, int h) {
  if (!pm) return nullptr;
  Pixmap out = CreatePixmap(w, h);
  out->has_alpha = pm->has_alpha;
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) out->At(xx, yy) = ReadPixel(pm, x + xx, y + yy);
  return out;
}

// Writes in place, so every holder of this pixmap sees the change. has_alpha stays as it was.
void ClearPixels(const Pixmap& pm, std::uint32_t argb) {
  if (pm) std::fill(pm->pixels.begin(), pm->pixels.end(), argb);
}

// Outside the pixmap the answer is 0, the same as a transparent black pixel. WritePixel ignores
// such positions, so both can be used for rectangles that overhang.
std::uint32_t ReadPixel(const Pixmap& pm, int x, int y) {
  if (!pm || x < 0 || y < 0 || x >= pm->width || y >= pm->height) return 0;
  return pm->At(x, y);
}

void WritePixel(const Pixmap& pm, int x, int y, std::uint32_t argb) {
  if (!pm || x < 0 || y < 0 || x >= pm->width || y >= pm->height) return;
  pm->At(x, y) = argb;
}

// ---- images ----------------------------------------------------------------------------------

SDL_Renderer* CurrentRenderer();  // graphics.cpp

TImage::~TImage() { DropTexture(); }

namespace {
// A texture of a renderer that is gone went with it.
void DestroyTexture(SDL_Texture*& texture, unsigned generation) {
  if (texture && generation == RendererGeneration() && CurrentRenderer()) SDL_DestroyTexture(texture);
  texture = nullptr;
}
}  // namespace

// The pixels in pixmap stay. Marking them dirty makes the next Texture call upload them again.
void TImage::DropTexture() {
  DestroyTexture(texture_, renderer_generation_);
  DestroyTexture(target_, target_generation_);
  dirty_ = true;
}

// Kept apart from the texture of Texture(), which has static access and cannot be drawn into. A
// new target is not filled from the pixmap. Null without a renderer or without pixels.
SDL_Texture* TImage::TargetTexture() {
  WaitForPixels();
  SDL_Renderer* renderer = CurrentRenderer();
  if (!renderer || !pixmap || pixmap->width == 0 || pixmap->height == 0) return nullptr;
  if (target_ && target_generation_ != RendererGeneration()) target_ = nullptr;
  if (!target_) {
    target_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pixmap->width,
                                pixmap->height);
    target_generation_ = RendererGeneration();
  }
  return target_;
}

void TImage::WaitForPixels() {
  if (!pending_) return;
  // Moved out and cleared before it runs, because the fetch itself calls SharePixels, which resets
  // pending_, and OwnPixels, which comes back here. Left in place, it would be destroyed while
  // running or start over.
  const auto fetch = std::move(pending_);
  pending_ = nullptr;
  fetch(*this);
}

// The const is dropped because pixmap serves shared and own pixels alike; shared_ records that
// these must not be written until OwnPixels has run. A fetch still pending is cancelled, as it
// would later replace these pixels.
void TImage::SharePixels(const SharedPixmap& pixels) {
  pending_ = nullptr;
  pixmap = std::const_pointer_cast<TPixmap>(pixels);
  shared_ = true;
  MarkDirty();
}

// Must come before any write to pixmap: it swaps shared pixels for a private copy, so the cache
// and the other images of the file keep theirs. The copy looks the same, so marking the image
// dirty is left to whoever then writes.
void TImage::OwnPixels() {
  WaitForPixels();
  if (!shared_) return;
  if (pixmap) pixmap = std::make_shared<TPixmap>(*pixmap);
  shared_ = false;
}

// For pixels that nobody else relies on, since later writes go straight into them. Size, frames
// and cells of the image are not adjusted, so the pixmap has to fit them.
void TImage::TakePixels(Pixmap pixels) {
  pending_ = nullptr;
  pixmap = std::move(pixels);
  shared_ = false;
  MarkDirty();
}

SDL_Texture* TImage::Texture() {
  WaitForPixels();
  SDL_Renderer* renderer = CurrentRenderer();
  if (!renderer || !pixmap || pixmap->width == 0 || pixmap->height == 0) return nullptr;
  // SDL frees a renderer's textures along with it, so a texture of an older generation is dropped
  // here and not destroyed.
  if (texture_ && renderer_generation_ != RendererGeneration()) texture_ = nullptr;  // renderer gone with it
  if (!texture_) {
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pixmap->width,
                                 pixmap->height);
    if (!texture_) return nullptr;
    renderer_generation_ = RendererGeneration();
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    // Chosen when the texture is made; a later change of the flag has no effect until the texture
    // is made again.
    SDL_SetTextureScaleMode(texture_, (flags & FILTEREDIMAGE) ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // A new texture has undefined contents, so the upload below must follow.
    dirty_ = true;
  }
  if (dirty_) {
    // The pitch is in bytes: 400 for a row of 100 pixels. The pixmap must still have the size the
    // texture was made with.
    SDL_UpdateTexture(texture_, nullptr, pixmap->pixels.data(), pixmap->width * 4);
    dirty_ = false;
  }
  return texture_;
}

namespace {
// Pictures without an alpha channel lose their mask-colour pixels; pictures with real alpha keep
// their dark outlines.
void ApplyMask(TImage& img) {
  if (!(img.flags & MASKEDIMAGE) || img.pixmap->has_alpha) return;
  int r, g, b;
  GetMaskColor(r, g, b);
  // Compared without the alpha byte: 255, 0, 255 gives the key 0xFF00FF, which matches 0xFFFF00FF.
  const std::uint32_t key = (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
  // Pixels from a file are shared with the cache; masking them there would change the picture for
  // later images with other flags or another mask colour.
  img.OwnPixels();
  for (auto& p : img.pixmap->pixels)
    if ((p & 0xFFFFFF) == key) p = 0;
}

int ResolveFlags(int flags) { return flags == -1 ? DEFAULT_IMAGE_FLAGS : flags; }

// An image of frames cut from a pixmap of pw x ph, still without its pixels; null when the frames
// do not fit.
Image FramedImage(int pw, int ph, int cell_w, int cell_h, int first, int count, int flags) {
  if (cell_w <= 0 || cell_h <= 0 || count <= 0 || first < 0) return nullptr;
  const int per_row = pw / cell_w;
  const int rows = ph / cell_h;
  // Cells are counted row by row, and leftover columns and rows are not used. A 100 x 64 sheet
  // with 32 x 32 cells has 3 per row in 2 rows, so first + count may be up to 6, and frame 4 lies
  // at (32, 32).
  if (per_row <= 0 || rows <= 0 || first + count > per_row * rows) return nullptr;
  auto img = std::make_shared<TImage>();
  img->flags = ResolveFlags(flags);
  img->width = cell_w;
  img->height = cell_h;
  img->frames = count;
  for (int i = first; i < first + count; ++i) img->cells.emplace_back((i % per_row) * cell_w, (i / per_row) * cell_h);
  return img;
}

// Over pixels of its own.
Image OwnedImage(Pixmap pm, int cell_w, int cell_h, int first, int count, int flags) {
  if (!pm) return nullptr;
  Image img = FramedImage(pm->width, pm->height, cell_w, cell_h, first, count, flags);
  if (!img) return nullptr;
  img->pixmap = std::move(pm);
  ApplyMask(*img);
  return img;
}

// Over a picture file's decoded pixels, shared with every other image of that file.
Image FileImage(const std::string& path, int cell_w, int cell_h, int first, int count, int flags) {
  const SharedPixmap pm = CachedPixmapPNG(path);
  if (!pm) return nullptr;
  // A cell width of 0 asks for the whole picture as a single frame.
  if (cell_w == 0) cell_w = pm->width, cell_h = pm->height;
  Image img = FramedImage(pm->width, pm->height, cell_w, cell_h, first, count, flags);
  if (!img) return nullptr;
  img->SharePixels(pm);
  ApplyMask(*img);
  return img;
}
}  // namespace

Image LoadImage(const std::string& path, int flags) { return FileImage(path, 0, 0, 0, 1, flags); }

namespace {
// The size a PNG file announces in its header, read without decoding it.
bool PngSize(const std::string& path, int& w, int& h) {
  // Enough for the signature (8 bytes), the first chunk's length and type (4 each), and the width
  // and height (4 each).
  std::uint8_t head[24];
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  const bool read = std::fread(head, 1, sizeof head, f) == sizeof head;
  std::fclose(f);
  if (!read || png_sig_cmp(head, 0, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  const auto big_endian = [&](int at) {
    return (std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) | (std::uint32_t(head[at + 2]) << 8) |
           head[at + 3];
  };
  const std::uint32_t pw = big_endian(16), ph = big_endian(20);
  // The same limits as in ReadPngLayout, so no size is promised for a picture the decoder would
  // refuse.
  if (pw == 0 || ph == 0 || pw > kMaxPngSide || ph > kMaxPngSide) return false;
  w = static_cast<int>(pw);
  h = static_cast<int>(ph);
  return true;
}
}  // namespace

Image LoadImageWhenDecoded(const std::string& path, int flags) {
  FileStamp stamp;
  int w = 0, h = 0;
  const std::string key = AbsolutePath(path);
  // Waiting pays off when a prefetch has the picture in hand and the cache does not. In all other
  // cases, and when the header cannot be read, the image is loaded at once.
  if (!StampOf(path, stamp) || Lookup(key, stamp) || !Prefetched().Has(key) || !PngSize(path, w, h))
    return LoadImage(path, flags);
  Image img = FramedImage(w, h, w, h, 0, 1, flags);
  if (!img) return LoadImage(path, flags);
  // Runs at the first WaitForPixels. It is handed the image as an argument; holding a shared
  // pointer to it would make the image keep itself alive. The mask colour applied is the one set
  // when the pixels arrive, not when the image was asked for.
  img->AwaitPixels([path](TImage& self) {
    const SharedPixmap pm = CachedPixmapPNG(path);
    if (!pm) return;  // unreadable after all: an image without pixels draws nothing
    self.width = pm->width;  // the file may have changed since its header was read
    self.height = pm->height;
    self.SharePixels(pm);
    ApplyMask(self);
  });
  return img;
}

Image LoadImage(const Pixmap& pm, int flags) {
  if (!pm) return nullptr;
  // Copied because masking may change the pixels, and the caller keeps its own pixmap.
  return OwnedImage(CopyPixmap(pm), pm->width, pm->height, 0, 1, flags);
}

Image LoadAnimImage(const std::string& path, int cell_w, int cell_h, int first, int count, int flags) {
  // FileImage takes a width of 0 for the whole picture, so it has to be turned away here.
  if (cell_w <= 0 || cell_h <= 0) return nullptr;
  return FileImage(path, cell_w, cell_h, first, count, flags);
}

Image LoadAnimImage(const Pixmap& pm, int cell_w, int cell_h, int first, int count, int flags) {
  return OwnedImage(CopyPixmap(pm), cell_w, cell_h, first, count, flags);
}

Image CreateImage(int w, int h, int frames, int flags) {
  if (w <= 0 || h <= 0 || frames <= 0) return nullptr;
  // The frames lie side by side in one row: frame i starts at column i * w.
  return OwnedImage(CreatePixmap(w * frames, h), w, h, 0, frames, flags);
}

// Does ahead of time what the first draw, off-screen drawing or grab would need; uses is a set of
// bits. The spare pixmap is what GrabImage gives to ReadPixels to read into.
void PrepareImage(const Image& img, int uses) {
  if (!img) return;
  if (uses & DRAWN) img->Texture();
  if (uses & DRAWN_INTO) img->TargetTexture();
  if ((uses & GRABBED_INTO) && !img->spare) img->spare = CreatePixmap(img->width, img->height);
}

void MidHandleImage(const Image& img) {
  if (img) SetImageHandle(img, img->width / 2.0f, img->height / 2.0f);
}

void SetImageHandle(const Image& img, float x, float y) {
  if (!img) return;
  img->handle_x = x;
  img->handle_y = y;
}

int ImageWidth(const Image& img) { return img ? img->width : 0; }
int ImageHeight(const Image& img) { return img ? img->height : 0; }

namespace {
// The image pointer serves for comparison and is not followed. The pixmap is held here so that
// UnlockImage can find what was written into it.
std::vector<std::pair<TImage*, std::pair<int, Pixmap>>> locked;  // image, frame, pixmap handed out
}

// Hands out a copy of the frame. Writes to it reach the image when UnlockImage is called for the
// same frame.
Pixmap LockImage(const Image& img, int frame, bool /*read*/, bool /*write*/) {
  if (!img || frame < 0 || frame >= img->frames) return nullptr;
  img->WaitForPixels();
  const auto [cx, cy] = img->cells[frame];
  Pixmap pm = PixmapWindow(img->pixmap, cx, cy, img->width, img->height);
  locked.push_back({img.get(), {frame, pm}});
  return pm;
}

void UnlockImage(const Image& img, int frame) {
  if (!img) return;
  // Goes from the newest lock to the oldest, so when a frame is locked twice, the later lock is
  // written back first.
  for (auto it = locked.rbegin(); it != locked.rend(); ++it) {
    if (it->first != img.get() || it->second.first != frame) continue;
    const Pixmap pm = it->second.second;
    const auto [cx, cy] = img->cells[frame];
    img->OwnPixels();
    for (int y = 0; y < std::min(pm->height, img->height); ++y)
      for (int x = 0; x < std::min(pm->width, img->width); ++x) WritePixel(img->pixmap, cx + x, cy + y, pm->At(x, y));
    img->MarkDirty();
    // A reverse iterator's base is one place past the element it refers to; stepping on by one
    // first makes base point at this very entry.
    locked.erase(std::next(it).base());
    return;
  }
}

void GrabImage(const Image& img, int x, int y, int frame) {
  if (!img || frame < 0 || frame >= img->frames) return;
  // Must come before measuring, as the arriving pixels may change the image's width and height.
  img->WaitForPixels();
  float px, py;
  ToPixels(static_cast<float>(x), static_cast<float>(y), px, py);
  float px2, py2;
  ToPixels(static_cast<float>(x + img->width), static_cast<float>(y + img->height), px2, py2);
  // Both corners are mapped, so the size follows the projection: at two pixels per unit, a
  // 100-unit image reads 200 pixels, which are then scaled back to 100. At least one pixel is read
  // however small the scale.
  const int pw = std::max(1, static_cast<int>(std::lround(px2 - px)));
  const int ph = std::max(1, static_cast<int>(std::lround(py2 - py)));
  Pixmap grabbed =
      ReadPixels(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)), pw, ph, std::move(img->spare));
  if (!grabbed) return;
  if (grabbed->width != img->width || grabbed->height != img->height) grabbed = ResizePixmap(grabbed, img->width, img->height);
  // A grab of a masked image keys out the mask colour, as a load would.
  int mr, mg, mb;
  GetMaskColor(mr, mg, mb);
  const std::uint32_t key = (std::uint32_t(mr) << 16) | (std::uint32_t(mg) << 8) | std::uint32_t(mb);
  const bool masked = (img->flags & MASKEDIMAGE) != 0;
  for (std::uint32_t& p : grabbed->pixels) {
    // What was on the surface becomes opaque whatever alpha was read back; then the mask colour is
    // cut out.
    p |= 0xFF000000u;
    if (masked && (p & 0xFFFFFF) == key) p = 0;
  }
  // A grab of the whole picture becomes its pixels: nothing of the old ones is left to keep.
  if (img->frames == 1 && img->pixmap && img->pixmap->width == img->width && img->pixmap->height == img->height) {
    // The replacement pixmap takes over the flag of the old one, so the image's alpha status does
    // not change with the grab.
    grabbed->has_alpha = img->pixmap->has_alpha;
    img->TakePixels(std::move(grabbed));
    return;
  }
  const auto [cx, cy] = img->cells[frame];
  img->OwnPixels();
  // Copies row by row into the frame's cell, as a sheet's rows are longer than the frame's. The
  // resize above guarantees that grabbed has exactly the frame's size.
  for (int yy = 0; yy < img->height; ++yy)
    std::copy_n(&grabbed->pixels[static_cast<std::size_t>(yy) * img->width], img->width,
                &img->pixmap->pixels[static_cast<std::size_t>(cy + yy) * img->pixmap->width + cx]);
  img->MarkDirty();
}

}  // namespace plat
