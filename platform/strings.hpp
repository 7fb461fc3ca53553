#pragma once
#include <string>
#include <vector>

// Text is a std::string with one byte per character (Latin-1). These are the string helpers the game
// uses, with the game framework's semantics: 1-based Mid, decimal numbers, 9 significant digits for
// floats with trailing zeros kept.
namespace plat {

int Len(const std::string& s);
std::string Mid(const std::string& s, int start, int count = -1);  // start is 1-based
std::string StringToUpper(const std::string& s);
std::string StringToLower(const std::string& s);
std::string Trim(const std::string& s);
bool StringStartsWith(const std::string& s, const std::string& prefix);
bool StringEndsWith(const std::string& s, const std::string& suffix);
int StringFind(const std::string& s, const std::string& sub, int start = 0);  // -1 when absent
std::string StringReplace(const std::string& s, const std::string& from, const std::string& to);
std::vector<std::string> StringSplit(const std::string& s, const std::string& sep);  // keeps empty pieces
std::string StringFromChar(int code);
std::string StringFromInt(int v);
std::string StringFromFloat(float v);   // 9 significant digits, trailing zeros kept
std::string StringFromDouble(double v);
int StringToInt(const std::string& s);      // leading decimal integer; 0 when none
float StringToFloat(const std::string& s);
double StringToDouble(const std::string& s);

// Converting floating point to int truncates toward zero; NaN gives 0 and values out of range clamp.
int FloatToInt(double v);

// Edges of the one-byte-per-character world.
std::string Utf8ToLatin1(const std::string& utf8);  // characters above 255 keep their low 8 bits
std::string Latin1ToUtf8(const std::string& latin1);

// File-name helpers.
std::string ExtractExt(const std::string& path);   // "a/b.prf" -> "prf"
std::string StripExt(const std::string& path);     // "a/b.prf" -> "a/b"
std::string StripDir(const std::string& path);     // "a/b.prf" -> "b.prf"
std::string StripAll(const std::string& path);     // "a/b.prf" -> "b"
std::string ExtractDir(const std::string& path);   // "a/b.prf" -> "a"

}  // namespace plat
