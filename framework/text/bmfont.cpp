/*
 * Loads a binary bitmap font and measures and draws text with it, optionally with a blurred shadow
 * or a texture laid over the glyphs. Init walks the font's blocks in file order: the page and
 * character blocks rely on the packed flag read earlier, and kerning relies on the character list.
 * A glyph is known everywhere by its index, the same in all the per-glyph arrays and in IdStr.
 * Image is the page set being drawn; DrawText swaps in ShadowImage for its shadow pass. Measuring
 * and drawing advance the pen by the same sums, so alignment holds only while the two stay in
 * step.
 */
#include "framework/text/bmfont.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

#include "platform/graphics.hpp"
#include "platform/strings.hpp"

namespace {

bool Has(const std::string& set, unsigned char c) { return set.find(static_cast<char>(c)) != std::string::npos; }

// A block never reaches past the data that is really there, so a damaged size cannot make the reader
// allocate for glyphs that do not exist.
int ClampToStream(const plat::Stream& s, int size) {
  // A version 2 size below 4 turns negative once Init has taken 4 off; it counts as an empty
  // block.
  if (size < 0) return 0;
  return std::min(size, std::max(0, s->Size() - s->Pos()));
}

// Moves forward only, so a block shorter than its fixed fields never sends the reader back over
// bytes it has used.
void Skip(const plat::Stream& s, int n) {
  if (n > 0) s->Seek(s->Pos() + n);
}

}  // namespace

void TBMFont::OnCallBack(int, float, float) {}

// The result is never null: when the file cannot be opened the font simply has no glyphs, FindChar
// answers -1 and nothing is drawn.
std::shared_ptr<TBMFont> TBMFont::Create(const std::string& folder, const std::string& file) {
  auto font = std::make_shared<TBMFont>();
  font->Init(folder, file);
  return font;
}

void TBMFont::Init(const std::string& folder, const std::string& file) {
  // Stays 0 unless the file starts with "BMF". Blocks are read for versions 2 and 3 only.
  BMFVersion = 0;
  const plat::Stream s = plat::ReadStream("littleendian::" + folder + file);
  if (s) {
    if (plat::ReadString(s, 3) == "BMF") BMFVersion = plat::ReadByte(s);
    if (BMFVersion == 2 || BMFVersion == 3) {
      // A font has one page block. Each further one would size the pages by the count the first
      // left behind (four times larger when packed): a few bytes of repeated blocks asked for
      // gigabytes.
      bool pages_read = false;
      for (;;) {
        const int type = plat::ReadByte(s);
        if (type == 0) break;
        int size = plat::ReadInt(s);
        // Version 2 sizes count four bytes more than the block's content, so a stored 24 means 20
        // bytes to read.
        if (BMFVersion == 2) size -= 4;
        size = ClampToStream(s, size);
        switch (type) {
          case 1:
            LoadInfo(s, size);
            break;
          case 2: {
            LineHeight = plat::ReadShort(s);
            Base = plat::ReadShort(s);
            ScaleW = plat::ReadShort(s);
            ScaleH = plat::ReadShort(s);
            Pages = plat::ReadShort(s);
            const int bits = plat::ReadByte(s);
            // The lowest bit says that glyphs share a page by colour channel. LoadPages and
            // LoadCharacters both test it, so this block has to come before theirs.
            Packed = bits & 1;
            if (BMFVersion == 2) {
              Encoded = (bits >> 1) & 1;
            } else {
              AlphaChannel = static_cast<std::uint8_t>(plat::ReadByte(s));
              RedChannel = static_cast<std::uint8_t>(plat::ReadByte(s));
              GreenChannel = static_cast<std::uint8_t>(plat::ReadByte(s));
              BlueChannel = static_cast<std::uint8_t>(plat::ReadByte(s));
            }
            break;
          }
          case 3:
            if (pages_read) {
              Skip(s, size);
              break;
            }
            pages_read = true;
            LoadPages(folder, plat::ReadString(s, size));
            break;
          case 4:
            LoadCharacters(s, size);
            break;
          case 5:
            LoadKerning(s, size);
            break;
          default:
            Skip(s, size);
            break;
        }
      }
    }
    plat::CloseStream(s);
  }
  // Drawing options start from these defaults whether or not a file was read. Align -1 starts
  // lines at x, 0 centres them on x and 1 ends them there.
  HSpacing = 0;
  VSpacing = 0;
  Align = -1;
  Shadow = 0;
  DrawingShadow = 0;
  Slant = 0;
}

void TBMFont::LoadInfo(const plat::Stream& s, int size) {
  FontSize = static_cast<std::uint16_t>(plat::ReadShort(s));
  const int flags = plat::ReadByte(s);
  // One bit per style, from the top down: flags of 0xC0 give bold and italic.
  Bold = (flags & 0x80) ? 1 : 0;
  Italic = (flags & 0x40) ? 1 : 0;
  Unicode = (flags & 0x20) ? 1 : 0;
  Smooth = (flags & 0x10) ? 1 : 0;
  CharSet = static_cast<std::uint8_t>(plat::ReadByte(s));
  StretchH = static_cast<std::uint16_t>(plat::ReadShort(s));
  AA = static_cast<std::uint8_t>(plat::ReadByte(s));
  PaddingUp = static_cast<std::uint8_t>(plat::ReadByte(s));
  PaddingRight = static_cast<std::uint8_t>(plat::ReadByte(s));
  SpacingHoriz = static_cast<std::uint8_t>(plat::ReadByte(s));
  SpacingVert = static_cast<std::uint8_t>(plat::ReadByte(s));
  Outline = static_cast<std::uint8_t>(plat::ReadByte(s));
  // The fields above take 12 bytes; the rest of the block is passed over so that the next byte
  // read is a block type.
  Skip(s, size - 12);
}

// Smallest power of two that is not below n: 200 gives 256, 256 stays, and 0 or less gives 1. The
// 1 << 30 bound keeps the doubling from overflowing.
int TBMFont::Pow2Size(int n) {
  int p = 1;
  while (p < n && p < (1 << 30)) p *= 2;
  return p;
}

void TBMFont::LoadPages(const std::string& folder, const std::string& names) {
  // The page count fixes the number of entries. Surplus names are ignored, and pages without a
  // name stay null.
  BMFImage.assign(static_cast<std::size_t>(std::max(0, Pages)), nullptr);
  // The names are split at spaces; each piece ends at its first NUL. The published layout ends every
  // name with a NUL and puts the next right after it, so the text after a NUL names the next page.
  std::vector<std::string> files;
  for (const std::string& piece : plat::StringSplit(names, " ")) {
    std::size_t start = 0;
    bool first = true;
    while (start <= piece.size()) {
      const std::size_t nul = piece.find('\0', start);
      const std::string name = piece.substr(start, nul == std::string::npos ? std::string::npos : nul - start);
      // A piece's first name is kept even when empty, so it still uses up a page number. Later
      // empty ones are dropped: "a.png", NUL, "b.png", NUL gives two names, not three.
      if (first || !name.empty()) files.push_back(name);
      first = false;
      if (nul == std::string::npos) break;
      start = nul + 1;
    }
  }
  // A file named by several pages is loaded once and shared: a 16 KB font naming one picture of
  // the game 2,000 times took 3.7 GB.
  std::map<std::string, plat::Image> loaded;
  for (std::size_t i = 0; i < BMFImage.size() && i < files.size(); ++i) {
    if (files[i].empty()) continue;
    // The entry is made before loading, so a picture that fails to load is remembered as null and
    // not tried again for the next page naming it.
    const auto [it, first_time] = loaded.try_emplace(files[i]);
    if (first_time) {
      it->second = plat::LoadImage(folder + files[i], 3);
      if (it->second) plat::SetImageHandle(it->second, 0, 0);
    }
    BMFImage[i] = it->second;
  }
  // Has to happen before the sizes and the three page sets are taken from BMFImage, so that they
  // all have four entries per packed page.
  if (Packed) DecodeChannels();
  ImageW.clear();
  ImageH.clear();
  for (const plat::Image& img : BMFImage) {
    ImageW.push_back(Pow2Size(plat::ImageWidth(img)));
    ImageH.push_back(Pow2Size(plat::ImageHeight(img)));
  }
  Image = BMFImage;
  CustomImage = BMFImage;
  ShadowImage = BMFImage;
  EnableCustomTexture(0);
}

// Turns each packed page into four white images whose alpha is one colour channel of the original,
// in the order blue, green, red, alpha. LoadCharacters computes page indexes from that order.
void TBMFont::DecodeChannels() {
  std::vector<plat::Image> split;
  static const int kShift[4] = {24, 16, 8, 0};  // blue, green, red, alpha
  // A page shared by several entries is split once, for the same reason it is loaded once.
  std::map<const plat::TImage*, std::array<plat::Image, 4>> decoded;
  for (const plat::Image& page : BMFImage) {
    if (!page || !page->pixmap) {
      // A page that is absent still takes four places, otherwise the indexes of the pages after it
      // would shift.
      split.insert(split.end(), 4, nullptr);
      continue;
    }
    const auto [it, first_time] = decoded.try_emplace(page.get());
    for (int c = 0; c < 4 && first_time; ++c) {
      const plat::Pixmap& src = page->pixmap;
      const plat::Pixmap out = plat::CreatePixmap(src->width, src->height);
      for (std::size_t i = 0; i < src->pixels.size(); ++i) {
        // The shift moves the wanted channel into the alpha byte and the mask makes the colour
        // white: 0x80402010 gives 0x10FFFFFF for blue and 0x40FFFFFF for red.
        out->pixels[i] = (src->pixels[i] << kShift[c]) | 0x00FFFFFFu;
      }
      it->second[c] = plat::LoadImage(out, page->flags);
      plat::SetImageHandle(it->second[c], 0, 0);
    }
    split.insert(split.end(), it->second.begin(), it->second.end());
  }
  BMFImage = split;
  Pages *= 4;
}

void TBMFont::LoadCharacters(const plat::Stream& s, int size) {
  // A record is 18 bytes with a two-byte id, 20 with a four-byte one: 100 bytes in version 3 hold
  // 5 glyphs.
  const int count = size / (BMFVersion == 2 ? 18 : 20);
  // Codes below 256 that the font does not list keep this 0, so FindChar gives them the first
  // glyph in the file.
  std::fill(std::begin(ASCII), std::end(ASCII), 0);
  IdStr.clear();
  const auto n = static_cast<std::size_t>(count);
  Id.assign(n, 0);
  X.assign(n, 0);
  Y.assign(n, 0);
  Width.assign(n, 0);
  Height.assign(n, 0);
  XOffset.assign(n, 0);
  YOffset.assign(n, 0);
  XAdvance.assign(n, 0);
  Page.assign(n, 0);
  for (int i = 0; i < count; ++i) {
    const int id = BMFVersion == 2 ? plat::ReadShort(s) : plat::ReadInt(s);
    Id[i] = id;
    if (id >= 0 && id < 256) ASCII[id] = i;
    // One unit is added per glyph, so a position in IdStr is a glyph index. FindChar and
    // LoadKerning depend on that.
    IdStr.push_back(static_cast<char16_t>(id & 0xFFFF));
    X[i] = static_cast<std::uint16_t>(plat::ReadShort(s));
    Y[i] = static_cast<std::uint16_t>(plat::ReadShort(s));
    Width[i] = static_cast<std::uint16_t>(plat::ReadShort(s));
    Height[i] = static_cast<std::uint16_t>(plat::ReadShort(s));
    // Offsets and advance are stored as raw 16-bit values; readers must pass them through
    // SignedShort to get negative ones back.
    XOffset[i] = static_cast<std::uint16_t>(plat::ReadShort(s));
    YOffset[i] = static_cast<std::uint16_t>(plat::ReadShort(s));
    XAdvance[i] = static_cast<std::uint16_t>(plat::ReadShort(s));
    const int page = plat::ReadByte(s);
    const int channel = plat::ReadByte(s);
    Page[i] = static_cast<std::uint8_t>(page);
    if (Packed) {
      // Channel bits 1, 2, 4 and 8 become offsets 0 to 3, matching DecodeChannels: page 1 with
      // channel 4 is image 1 * 4 + 2 = 6. Other values fall back to 0.
      const int offset = channel == 2 ? 1 : channel == 4 ? 2 : channel == 8 ? 3 : 0;
      Page[i] = static_cast<std::uint8_t>(page * 4 + offset);
    }
  }
  // Kerning starts afresh with one empty list per glyph. A kerning block must therefore follow
  // this one, or its pairs would be lost.
  Kerning = 0;
  KerningChars.assign(n, std::u16string());
  KerningValue.assign(n, std::string());
}

// Reads the low 16 bits as a signed number: 65533 becomes -3.
int TBMFont::SignedShort(int v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF)); }

int TBMFont::SignedByte(int v) { return static_cast<std::int8_t>(static_cast<std::uint8_t>(v & 0xFF)); }

// Returns a glyph index or -1. Codes below 256 use the ASCII table; higher ones are searched for
// in IdStr, where a code the font lacks gives -1.
int TBMFont::FindChar(int code) const {
  // Without glyphs there is nothing to fall back on.
  if (IdStr.empty()) return -1;
  code &= 0xFFFF;
  if (code < 256) return ASCII[code];
  const std::size_t at = IdStr.find(static_cast<char16_t>(code));
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

void TBMFont::LoadKerning(const plat::Stream& s, int size) {
  const int count = size / (BMFVersion == 2 ? 6 : 10);
  for (int i = 0; i < count; ++i) {
    const int first = BMFVersion == 2 ? plat::ReadShort(s) : plat::ReadInt(s);
    const int second = BMFVersion == 2 ? plat::ReadShort(s) : plat::ReadInt(s);
    const int amount = plat::ReadShort(s);
    const std::size_t g = IdStr.find(static_cast<char16_t>(first & 0xFFFF));
    // All three fields are read before this test, so a pair with an unknown first character is
    // dropped without losing the record boundary.
    if (g == std::u16string::npos) continue;
    KerningChars[g].push_back(static_cast<char16_t>(second & 0xFFFF));
    // Appended in step with KerningChars, so the same position in both strings is one pair. The
    // amount is kept in one byte: -2 is stored as 0xFE, and SignedByte turns it back.
    KerningValue[g].push_back(static_cast<char>(amount & 0xFF));
    Kerning = 1;
  }
}

// The first argument is a glyph index, the second a character code. Callers pass -1 at the start
// of a line, where there is nothing to kern against.
float TBMFont::Kern(int previous, int code) const {
  if (!Kerning || previous < 0) return 0.0f;
  const std::size_t k = KerningChars[previous].find(static_cast<char16_t>(code & 0xFFFF));
  if (k == std::u16string::npos) return 0.0f;
  return static_cast<float>(SignedByte(static_cast<unsigned char>(KerningValue[previous][k])));
}

// Counts newlines plus one, so empty text is one line high. Two lines at size 20, spacing 1 and
// scale 2 measure 2 * 2 * 21 = 84.
float TBMFont::TextHeight(const std::string& text) {
  plat::GetScale(XScale, YScale);
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  return static_cast<float>(lines) * YScale * (static_cast<float>(FontSize) + SpacingVert + VSpacing);
}

// Scaled width of one line, or of the widest line when line is -1. The last answer is kept and
// returned again while text, scale and line stay the same. XScale is refreshed first, which
// LineStart relies on.
float TBMFont::TextWidth(const std::string& text, int line) {
  plat::GetScale(XScale, YScale);
  const float key_line = static_cast<float>(line);
  if (text == LastText && XScale == LastXScale && YScale == LastYScale && key_line == LastLine) return LastWidth;
  LastText = text;
  LastXScale = XScale;
  LastYScale = YScale;
  LastLine = key_line;

  float widest = 0.0f, current = 0.0f;
  int line_number = 0, previous = -1;
  for (std::size_t j = 0; j < text.size(); ++j) {
    const auto c = static_cast<unsigned char>(text[j]);
    if (c == '\n') {
      widest = std::max(widest, current);
      ++line_number;
      previous = -1;
      current = 0.0f;
      continue;
    }
    if (line != -1 && line != line_number) continue;
    const int g = FindChar(c);
    // A skipped character leaves previous alone, so kerning applies between its neighbours.
    if (g < 0 || Has(SkipChars, c)) continue;
    current += Kern(previous, c);
    current += static_cast<float>(SignedShort(XAdvance[g]));
    // No spacing follows the last character of the text: advances 10 and 12 with spacing 1 give 10
    // + 1 + 12 = 23.
    if (j + 1 != text.size()) current += SpacingHoriz + HSpacing;
    previous = g;
  }
  // The last line has no newline to record it, so it is compared here.
  LastWidth = XScale * std::max(widest, current);
  return LastWidth;
}

float TBMFont::LineStart(const std::string& text, int line) {
  const float w = TextWidth(text, line);
  // At a zero scale nothing shows; keep the pen finite.
  if (XScale == 0.0f) return 0.0f;
  // TextWidth is already scaled and DrawText multiplies the pen by XScale again, hence the
  // division. A width of 80 at scale 2 gives -40, which lands 80 left of x.
  if (Align == 1) return -w / XScale;
  if (Align == 0) return -w / XScale / 2.0f;
  return 0.0f;
}

void TBMFont::DrawText(const std::string& text, float x, float y) {
  // The shadow is drawn first, beneath the text, by calling DrawText again with the shadow pages.
  // DrawingShadow stops that inner call from entering this block again.
  if (Shadow && !DrawingShadow) {
    DrawingShadow = 1;
    const std::vector<plat::Image> pages = Image;
    Image = ShadowImage;
    const int blend = plat::GetBlend();
    const float alpha = plat::GetAlpha();
    int r, g, b;
    plat::GetColor(r, g, b);
    plat::SetBlend(plat::SHADEBLEND);
    DrawText(text, x + static_cast<float>(ShadowX), y + static_cast<float>(ShadowY));
    // The inner call sets the colour to white for its glyphs, so the caller's colour, blend and
    // alpha are put back before the text itself is drawn.
    plat::SetColor(r, g, b);
    plat::SetBlend(blend);
    plat::SetAlpha(alpha);
    Image = pages;
    DrawingShadow = 0;
  }

  int previous = -1, line_number = 0;
  float cy = 0.0f;
  dx = 0.0f;
  dy = 0.0f;
  float cx = LineStart(text, 0);
  const float line_distance = static_cast<float>(FontSize) + SpacingVert + VSpacing;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Called before kerning moves the pen, and also for characters SkipChars then hides. With a
    // shadow it runs twice per character, once in each pass.
    if (Has(CallBackChars, c)) OnCallBack(c, x + XScale * cx, y + YScale * cy);
    if (Has(SkipChars, c)) continue;
    if (c == '\n') {
      cy += line_distance;
      ++line_number;
      previous = -1;
      cx = LineStart(text, line_number);
      continue;
    }
    const int g = FindChar(c);
    if (g < 0) continue;
    cx += Kern(previous, c);

    const std::size_t p = Page[g];
    float sx = X[g], sy = Y[g], sw = Width[g], sh = Height[g];
    if (DrawingShadow) {
      // The source rectangle grows into the space around the glyph to take in the blur: with
      // paddings and spacings of 2 it starts 1 pixel earlier and is 2 larger each way. White
      // leaves the shadow page's own grey unchanged.
      sx -= SpacingHoriz / 2;
      sy -= PaddingUp / 2;
      sw += (SpacingHoriz + PaddingRight) / 2;
      sh += (PaddingUp + SpacingVert) / 2;
      plat::SetColor(255, 255, 255);
    }
    // A glyph whose page the font does not have is not drawn; it still takes its place in the line,
    // so that drawing agrees with measuring.
    if (p < Image.size() && Image[p]) {
      const float px = x + XScale * (cx + SignedShort(XOffset[g]) + dx);
      const float py = y + YScale * (cy + SignedShort(YOffset[g]) + dy);
      plat::DrawImageRect(Image[p], px, py, sw, sh, sx, sy, sw, sh);
    }
    cx += SpacingHoriz + SignedShort(XAdvance[g]) + HSpacing;
    previous = g;
  }
}

int TBMFont::ClipByte(int v) { return std::clamp(v, 0, 255); }

// Switches between page sets already in memory; BMFImage is left alone, so the plain look can
// return without reloading.
void TBMFont::EnableCustomTexture(int flag) { Image = flag ? CustomImage : BMFImage; }

// Builds pages whose glyph colours are multiplied by the texture, then makes them the active set.
// It starts from BMFImage each time, so a second texture replaces the first instead of adding to
// it. Without a texture the font goes back to its plain pages.
void TBMFont::ApplyTexture(const plat::Image& texture) {
  if (!texture || !texture->pixmap) {
    Image = BMFImage;
    CustomImage = BMFImage;
    EnableCustomTexture(0);
    return;
  }
  const plat::Pixmap& tex = texture->pixmap;
  const int tw = tex->width, th = tex->height;
  // A page set of its own, so that the plain pages stay as loaded.
  CustomImage.assign(BMFImage.size(), nullptr);
  for (std::size_t p = 0; p < BMFImage.size(); ++p) {
    const plat::Image& page = BMFImage[p];
    if (!page || !page->pixmap) continue;
    const plat::Pixmap out = plat::CreatePixmap(page->pixmap->width, page->pixmap->height);
    plat::ClearPixels(out, 0);
    for (std::size_t g = 0; g < Page.size(); ++g) {
      if (Page[g] != p) continue;
      for (int k = 0; k < Height[g]; ++k) {
        for (int l = 0; l < Width[g]; ++l) {
          // The texture's centre is laid on the middle of the glyph's advance: width 64, offset 1
          // and advance 20 start at 32 + 1 - 10 = 23. Clamping repeats the edge pixels for glyphs
          // larger than the texture.
          const int mx = std::clamp(tw / 2 + SignedShort(XOffset[g]) + l - SignedShort(XAdvance[g]) / 2, 0, tw - 1);
          const int my = std::clamp(th / 2 + SignedShort(YOffset[g]) + k - FontSize / 2, 0, th - 1);
          const std::uint32_t gp = plat::ReadPixel(page->pixmap, X[g] + l, Y[g] + k);
          const std::uint32_t tp = plat::ReadPixel(tex, mx, my);
          // Only the colour is textured; the glyph keeps its own alpha and so its outline.
          std::uint32_t px = gp & 0xFF000000u;
          for (int shift = 0; shift <= 16; shift += 8) {
            const int gc = static_cast<int>((gp >> shift) & 0xFF), tc = static_cast<int>((tp >> shift) & 0xFF);
            // Dividing by 192 makes a texture value of 192 neutral. Brighter values lighten, so
            // 255 * 255 / 192 = 338 has to be clipped to 255.
            px |= static_cast<std::uint32_t>(ClipByte(gc * tc / 192)) << shift;
          }
          plat::WritePixel(out, X[g] + l, Y[g] + k, px);
        }
      }
    }
    CustomImage[p] = plat::LoadImage(out, 3);
    plat::SetImageHandle(CustomImage[p], 0, 0);
  }
  EnableCustomTexture(1);
}

// Builds the shadow pages from the alpha of the page set in use and turns the shadow on. The blur
// is the number of copies per axis; at 0 the loops do not run and the pages come out white, which
// shows no shadow.
void TBMFont::CreateShadow(float blur, int intensity) {
  if (intensity == 0) {
    ShadowImage = Image;
    return;
  }
  plat::GetScale(XScale, YScale);
  const int n = plat::FloatToInt(blur);
  const float level = static_cast<float>(std::clamp(intensity, 0, 255));
  // The blur is composed in memory, as n x n alpha-blended copies of the page over black, each
  // drawn in the shadow's grey; the screen is left as it was.
  ShadowImage.assign(Image.size(), nullptr);
  for (std::size_t p = 0; p < Image.size(); ++p) {
    const plat::Image& page = Image[p];
    if (!page || !page->pixmap) continue;
    const plat::Pixmap& src = page->pixmap;
    const int w = src->width, h = src->height;
    std::vector<float> acc(static_cast<std::size_t>(w) * h, 0.0f);
    for (int m = 0; m < n; ++m) {
      // Weights rise from sin 45 at the first copy to 1 in the middle and fall again: for n = 4
      // they are about 0.71 at m = 0 and 1 at m = 2.
      const float wm = std::max(0.0f, static_cast<float>(std::sin((45.0 + 90.0 * m / n) * std::numbers::pi / 180.0)));
      for (int l = 0; l < n; ++l) {
        const float wl = std::max(0.0f, static_cast<float>(std::sin((45.0 + 90.0 * l / n) * std::numbers::pi / 180.0)));
        const float a = (wm + wl) / static_cast<float>(n * n);
        for (int v = 0; v < h; ++v) {
          for (int u = 0; u < w; ++u) {
            // Subtracting n / 2 spreads the copies around the original position; without it the
            // blur would drift right and down.
            const int su = u - m + n / 2, sv = v - l + n / 2;
            const float ga = static_cast<float>(plat::ReadPixel(src, su, sv) >> 24) / 255.0f;
            float& d = acc[static_cast<std::size_t>(v) * w + u];
            const float k = std::min(1.0f, ga * a);
            // Each copy covers part of what is there, so the sum nears level but cannot pass it:
            // level 200 with k 0.125 gives 25, then 46.875.
            d = level * k + d * (1.0f - k);
          }
        }
      }
    }
    const plat::Pixmap out = plat::CreatePixmap(w, h);
    for (std::size_t i = 0; i < acc.size(); ++i) {
      // Inverted because the pages are drawn with SHADEBLEND, which multiplies: white leaves the
      // background alone and darker grey dims it. An accumulated 46.875 becomes 255 - 47 = 208.
      const auto c = static_cast<std::uint32_t>(255 - ClipByte(plat::FloatToInt(acc[i] + 0.5f)));
      out->pixels[i] = 0xFF000000u | (c << 16) | (c << 8) | c;
    }
    ShadowImage[p] = plat::LoadImage(out, 3);
    plat::SetImageHandle(ShadowImage[p], 0, 0);
  }
  Shadow = 1;
}
