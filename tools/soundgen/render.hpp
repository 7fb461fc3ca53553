#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace sg {

// Mono samples of the effect called `name` in the effect list.
std::vector<float> RenderEffect(const std::string& list_path, const std::string& name);
// Interleaved stereo samples of a whole track.
std::vector<float> RenderSong(const std::string& song_path);

// The data files are lines of words; a word "key=value" sets a parameter.
struct Params {
  std::map<std::string, std::string> kv;
  std::string where;  // for error messages
  bool Has(const std::string& k) const { return kv.count(k) != 0; }
  double Num(const std::string& k, double def) const;
  std::string Str(const std::string& k, const std::string& def) const;
  std::vector<double> List(const std::string& k) const;  // "1,2,3"
};
std::vector<std::string> SplitWords(const std::string& line);  // '#' at the start of a word starts a comment
Params ParseParams(const std::vector<std::string>& words, std::size_t from, const std::string& where);
std::vector<std::string> ReadLines(const std::string& path);

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace sg
