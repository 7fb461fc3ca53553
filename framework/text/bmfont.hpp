#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/image.hpp"
#include "platform/stream.hpp"

// A bitmap font: glyph rectangles cut out of page images and placed by the metrics of a binary font
// file (magic "BMF", versions 2 and 3). Measures and draws under the global render state. The reader
// takes some bytes of the layout in its own way (the spacing bytes, the flag bits, the font size read
// unsigned, kerning kept in 8 bits); every measure in the game depends on those readings.
class TBMFont {
 public:
  virtual ~TBMFont() = default;

  std::vector<plat::Image> BMFImage;
  std::vector<plat::Image> CustomImage;
  std::vector<plat::Image> ShadowImage;
  int DrawingShadow = 0;
  std::vector<plat::Image> Image;
  std::vector<int> ImageW, ImageH;
  int BMFVersion = 0;
  int Shadow = 0;
  int ShadowX = 0, ShadowY = 0;
  float HSpacing = 0.0f;
  float VSpacing = 0.0f;
  int Kerning = 0;
  int Align = 0;
  float Slant = 0.0f;
  std::uint16_t FontSize = 0;
  std::uint8_t Bold = 0, Italic = 0, Unicode = 0, Smooth = 0;
  std::uint8_t CharSet = 0;
  std::uint16_t StretchH = 0;
  std::uint8_t AA = 0, PaddingUp = 0, PaddingRight = 0, SpacingHoriz = 0, SpacingVert = 0, Outline = 0;
  int LineHeight = 0, Base = 0, ScaleW = 0, ScaleH = 0, Pages = 0;
  std::uint8_t Packed = 0, Encoded = 0;
  std::uint8_t AlphaChannel = 0, RedChannel = 0, GreenChannel = 0, BlueChannel = 0;
  std::u16string IdStr;
  std::vector<int> Id;
  std::vector<std::uint16_t> X, Y, Width, Height;
  std::vector<std::uint16_t> XOffset, YOffset, XAdvance;
  std::vector<std::uint8_t> Page;
  int ASCII[256] = {};
  std::vector<std::u16string> KerningChars;
  std::vector<std::string> KerningValue;
  float XScale = 1.0f, YScale = 1.0f;
  std::string LastText;
  float LastWidth = 0.0f, LastXScale = 1.0f, LastYScale = 1.0f, LastLine = -1.0f;
  float dx = 0.0f, dy = 0.0f;
  std::string CallBackChars;
  std::string SkipChars;

  // Called for each character of CallBackChars as it is drawn, with the pen position in screen units.
  virtual void OnCallBack(int code, float x, float y);

  static std::shared_ptr<TBMFont> Create(const std::string& folder, const std::string& file);
  void Init(const std::string& folder, const std::string& file);
  void LoadInfo(const plat::Stream& stream, int size);
  static int Pow2Size(int n);
  void LoadPages(const std::string& folder, const std::string& names);
  void LoadCharacters(const plat::Stream& stream, int size);
  static int SignedShort(int v);
  static int SignedByte(int v);
  int FindChar(int code) const;
  void LoadKerning(const plat::Stream& stream, int size);
  float TextHeight(const std::string& text);
  float TextWidth(const std::string& text, int line = -1);
  void DrawText(const std::string& text, float x, float y);
  static int ClipByte(int v);
  void ApplyTexture(const plat::Image& texture);
  void EnableCustomTexture(int flag);
  void DecodeChannels();
  void CreateShadow(float blur, int intensity);

 private:
  float Kern(int previous, int code) const;
  float LineStart(const std::string& text, int line);
};
