/*
 * Text helpers that take their input by const reference, return new values and keep no state
 * between calls. Searching, slicing and case changes work on single bytes, so they expect Latin-1;
 * Utf8ToLatin1 and Latin1ToUtf8 convert where text enters or leaves that form. The float versions
 * of the number conversions go through the double ones, and the path helpers all rest on NameStart
 * and ExtDot.
 */
#include "platform/strings.hpp"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace plat {

int Len(const std::string& s) { return static_cast<int>(s.size()); }

std::string Mid(const std::string& s, int start, int count) {
  // Positions before the first character eat into the count, as the framework does.
  if (start < 1) {
    // Mid("abcdef", 0, 3) becomes start 1, count 2 and gives "ab".
    if (count >= 0) count += start - 1;
    start = 1;
  }
  const std::size_t from = static_cast<std::size_t>(start - 1);
  // A start beyond the text gives an empty string here; substr would throw for a position past the
  // end.
  if (from >= s.size() || count == 0) return "";
  // A negative count, the default, means everything to the end.
  if (count < 0) return s.substr(from);
  return s.substr(from, static_cast<std::size_t>(count));
}

namespace {
unsigned char UpperLatin1(unsigned char c) {
  // Small letters lie 32 above their capitals, so 0xE9 becomes 0xC9. 0xF7 is the division sign in
  // the middle of the letters, and 0xFF has no capital within Latin-1; both stay as they are.
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
  return c;
}
unsigned char LowerLatin1(unsigned char c) {
  // 0xD7 is the multiplication sign, and 0xDF has no partner 32 above it, so neither changes.
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  return c;
}
}  // namespace

std::string StringToUpper(const std::string& s) {
  std::string r = s;
  for (auto& c : r) c = static_cast<char>(UpperLatin1(static_cast<unsigned char>(c)));
  return r;
}

std::string StringToLower(const std::string& s) {
  std::string r = s;
  for (auto& c : r) c = static_cast<char>(LowerLatin1(static_cast<unsigned char>(c)));
  return r;
}

// Strips control characters as well as spaces. The unsigned casts matter: as a signed char, an
// accented letter would be negative and count as blank.
std::string Trim(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= 32) ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= 32) --b;
  return s.substr(a, b - a);
}

bool StringStartsWith(const std::string& s, const std::string& prefix) {
  return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

bool StringEndsWith(const std::string& s, const std::string& suffix) {
  // The size test comes first because the subtraction would wrap around for a suffix longer than
  // the text.
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Positions here are 0-based, unlike those of Mid: add 1 to a result before passing it there.
int StringFind(const std::string& s, const std::string& sub, int start) {
  if (start < 0) start = 0;
  const auto pos = s.find(sub, static_cast<std::size_t>(start));
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

std::string StringReplace(const std::string& s, const std::string& from, const std::string& to) {
  // An empty pattern matches everywhere without moving pos on, so the loop would never end.
  if (from.empty()) return s;
  std::string r;
  std::size_t pos = 0;
  for (;;) {
    const auto hit = s.find(from, pos);
    if (hit == std::string::npos) break;
    r.append(s, pos, hit - pos).append(to);
    // The search resumes behind the match and never looks at inserted text: replacing "aa" with
    // "b" in "aaa" gives "ba".
    pos = hit + from.size();
  }
  return r.append(s, pos, std::string::npos);
}

std::vector<std::string> StringSplit(const std::string& s, const std::string& sep) {
  std::vector<std::string> parts;
  if (sep.empty()) {
    parts.push_back(s);
    return parts;
  }
  std::size_t pos = 0;
  for (;;) {
    const auto hit = s.find(sep, pos);
    if (hit == std::string::npos) break;
    parts.push_back(s.substr(pos, hit - pos));
    pos = hit + sep.size();
  }
  // The piece behind the last separator is added even when empty, so "a," gives "a" and "", and an
  // empty text gives one empty piece.
  parts.push_back(s.substr(pos));
  return parts;
}

std::string StringFromChar(int code) { return std::string(1, static_cast<char>(code & 0xFF)); }

std::string StringFromInt(int v) { return std::to_string(v); }

// Widening is exact, so the float's own rounding shows: 0.1f gives "0.100000001".
std::string StringFromFloat(float v) { return StringFromDouble(static_cast<double>(v)); }

std::string StringFromDouble(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  char buf[64];
  // %#.9g keeps trailing zeros; drop a lone trailing point ("5." -> "5.00000000" stays).
  std::snprintf(buf, sizeof buf, "%#.9g", v);
  std::string r = buf;
  // Nine digits before the point leave nothing behind it: 123456789 prints as "123456789." and
  // loses the point.
  if (!r.empty() && r.back() == '.') r.pop_back();
  return r;
}

int StringToInt(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
  long long v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    v = v * 10 + (s[i] - '0');
    // The cap also keeps the next multiplication by ten within long long. "4294967295" comes out
    // as -1.
    if (v > 4294967296LL) v = 4294967296LL;  // saturate, then wrap like a 32-bit int would
  }
  if (neg) v = -v;
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

float StringToFloat(const std::string& s) { return static_cast<float>(StringToDouble(s)); }

double StringToDouble(const std::string& s) {
  const char* begin = s.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  return end == begin ? 0.0 : v;
}

int FloatToInt(double v) {
  // NaN compares false with both limits, and casting it or an out-of-range value to int is
  // undefined, so these cases are settled before the cast.
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT_MAX;
  if (v <= -2147483648.0) return INT_MIN;
  return static_cast<int>(v);
}

std::string Utf8ToLatin1(const std::string& in) {
  std::string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size();) {
    const unsigned char c = static_cast<unsigned char>(in[i]);
    unsigned int cp = c;
    int extra = 0;
    if (c >= 0xF0 && c < 0xF8) cp = c & 0x07, extra = 3;
    else if (c >= 0xE0) cp = c & 0x0F, extra = 2;
    else if (c >= 0xC0) cp = c & 0x1F, extra = 1;
    ++i;
    for (int k = 0; k < extra && i < in.size(); ++k, ++i) {
      const unsigned char cc = static_cast<unsigned char>(in[i]);
      // A byte that doesn't continue the sequence is left unread, and the outer loop decodes it as
      // a character of its own.
      if ((cc & 0xC0) != 0x80) break;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(static_cast<char>(cp & 0xFF));
  }
  return out;
}

std::string Latin1ToUtf8(const std::string& in) {
  std::string out;
  out.reserve(in.size());
  for (unsigned char c : in) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      // The two top bits go into the lead byte, the lower six into the second: 0xE9 becomes C3 A9.
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

namespace {
std::size_t NameStart(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? 0 : slash + 1;
}
std::size_t ExtDot(const std::string& path) {
  const auto dot = path.find_last_of('.');
  // A dot in a folder name is no extension: "a.b/c" has none. A leading dot does count, so ".cfg"
  // has the extension "cfg" and an empty stem.
  return (dot == std::string::npos || dot < NameStart(path)) ? std::string::npos : dot;
}
}  // namespace

std::string ExtractExt(const std::string& path) {
  const auto dot = ExtDot(path);
  return dot == std::string::npos ? "" : path.substr(dot + 1);
}
std::string StripExt(const std::string& path) {
  const auto dot = ExtDot(path);
  return dot == std::string::npos ? path : path.substr(0, dot);
}
std::string StripDir(const std::string& path) { return path.substr(NameStart(path)); }
std::string StripAll(const std::string& path) { return StripExt(StripDir(path)); }
std::string ExtractDir(const std::string& path) {
  const auto start = NameStart(path);
  return start == 0 ? "" : path.substr(0, start - 1);
}

}  // namespace plat
