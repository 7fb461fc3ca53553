// Effects: each is a few layers ("tone" or "noise") with a start, a length, a pitch glide and an
// attack / exponential decay envelope. Every layer fades in and out over a few milliseconds, so no
// effect clicks at either end.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "dsp.hpp"
#include "render.hpp"

namespace sg {

// Throws unless the whole value parses, so "12ms" and an empty value are errors; only an absent
// key falls back to `def`.
double Params::Num(const std::string& k, double def) const {
  auto it = kv.find(k);
  if (it == kv.end()) return def;
  char* end = nullptr;
  double v = std::strtod(it->second.c_str(), &end);
  if (end == it->second.c_str() || *end) throw Error(where + ": '" + k + "' is not a number");
  return v;
}

std::string Params::Str(const std::string& k, const std::string& def) const {
  auto it = kv.find(k);
  return it == kv.end() ? def : it->second;
}

// Gives an empty list for an absent key. Unlike `Num`, an entry that is not a number becomes 0
// without an error.
std::vector<double> Params::List(const std::string& k) const {
  std::vector<double> out;
  std::string s = Str(k, "");
  std::stringstream ss(s);
  std::string item;
  while (std::getline(ss, item, ',')) out.push_back(std::atof(item.c_str()));
  return out;
}

std::vector<std::string> SplitWords(const std::string& line) {
  // '#' starts a comment only at the start of a word: "f#4" is a pitch.
  std::string s = line;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(s[i - 1])))) {
      s.resize(i);
      break;
    }
  std::stringstream ss(s);
  std::vector<std::string> words;
  std::string w;
  while (ss >> w) words.push_back(w);
  return words;
}

// `from` skips the words the caller has read itself: 1 for a layer, 2 for an effect header with
// its name. Each word splits at its first '=', and a repeated key keeps its last value.
Params ParseParams(const std::vector<std::string>& words, std::size_t from, const std::string& where) {
  Params p;
  p.where = where;
  for (std::size_t i = from; i < words.size(); ++i) {
    auto eq = words[i].find('=');
    if (eq == std::string::npos) throw Error(where + ": expected key=value, got '" + words[i] + "'");
    p.kv[words[i].substr(0, eq)] = words[i].substr(eq + 1);
  }
  return p;
}

// Blank lines are kept, so that index + 1 is the line number shown in error messages.
std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw Error("cannot read " + path);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

namespace {

// Short enough to keep a struck attack sharp, long enough that it is not a step.
constexpr double kFadeIn = 0.0015;

// Mixes one layer into `out`. The caller passes the same `noise` to every layer of an effect, so a
// second noise layer continues the sequence instead of repeating it.
void RenderLayer(const std::string& kind, const Params& p, std::vector<float>& out, Noise& noise) {
  const double at = p.Num("at", 0), dur = p.Num("dur", 0.1);
  const double attack = std::fmax(p.Num("a", 0.002), 0.001);
  const double decay = p.Num("decay", 0);
  // A short layer spends at most its last third fading: with `dur` 0.015 the default 0.01 becomes
  // 0.005.
  const double fade = std::fmin(p.Num("r", 0.01), dur / 3);
  const double gain = p.Num("gain", 1);
  // Without "to" the pitch holds still. The floor on `glide` keeps the division by it below
  // defined.
  const double f0 = p.Num("f", 440), f1 = p.Num("to", f0), glide = std::fmax(p.Num("glide", dur), 1e-3);
  const std::vector<double> vib = p.List("vib");  // rate, depth in semitones
  const std::vector<double> am = p.List("am");    // rate, depth 0..1

  std::vector<double> ratio, amp;
  if (p.Has("partials")) {  // ratio:amp,ratio:amp
    std::stringstream ss(p.Str("partials", ""));
    std::string item;
    while (std::getline(ss, item, ',')) {
      // An entry without a colon gets amplitude 1: "1:0.8,2.5" gives ratios 1 and 2.5 at 0.8 and
      // 1.
      auto c = item.find(':');
      ratio.push_back(std::atof(item.substr(0, c).c_str()));
      amp.push_back(c == std::string::npos ? 1.0 : std::atof(item.substr(c + 1).c_str()));
    }
  } else {
    std::vector<double> h = WaveHarmonics(p.Str("wave", "sine"), 40);
    for (std::size_t n = 0; n < h.size(); ++n)
      if (h[n] != 0) {
        ratio.push_back(n + 1.0);
        amp.push_back(h[n]);
      }
  }

  Svf filter;
  // One filter per layer: "hp" wins over "bp", and "bp" over "lp".
  const std::string ftype = p.Has("hp") ? "hp" : p.Has("bp") ? "bp" : p.Has("lp") ? "lp" : "";
  const double fcut0 = ftype.empty() ? 0 : p.Num(ftype, 1000);
  const double fcut1 = p.Num("fto", fcut0);
  const double q = p.Num("q", 0.707);

  const long start = static_cast<long>(at * kRate), n = static_cast<long>(dur * kRate);
  // Only grows the buffer, since earlier layers may already reach further.
  if (static_cast<long>(out.size()) < start + n) out.resize(start + n, 0.0f);
  double phase = 0;
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double g = std::fmin(t / glide, 1.0);
    // Glides by equal musical steps in equal times: 440 to 880 passes about 622 halfway. Both ends
    // must be above zero.
    double f = f0 * std::pow(f1 / f0, g);
    if (vib.size() == 2) f *= std::pow(2.0, vib[1] * std::sin(2 * kPi * vib[0] * t) / 12.0);
    double env = std::fmin(t / attack, 1.0);
    if (t < kFadeIn) env *= 0.5 - 0.5 * std::cos(kPi * t / kFadeIn);
    // The level falls to about 37% for every `decay` seconds after the attack.
    if (decay > 0) env *= std::exp(-std::fmax(t - attack, 0.0) / decay);
    const double left = dur - t;
    if (left < fade) env *= 0.5 - 0.5 * std::cos(kPi * left / fade);
    // Tremolo only lowers the level, between 1 and 1 - depth.
    if (am.size() == 2) env *= 1.0 - am[1] * (0.5 + 0.5 * std::sin(2 * kPi * am[0] * t));

    double v = 0;
    if (kind == "noise") {
      v = noise.Next();
    } else {
      // Partials from 19845 Hz up are left out to avoid aliasing, tested per sample because `f`
      // moves. At 880 Hz the 22nd harmonic (19360) sounds and the 23rd (20240) does not.
      for (std::size_t k = 0; k < ratio.size(); ++k)
        if (f * ratio[k] < kRate * 0.45) v += amp[k] * std::sin(phase * ratio[k]);
      // Summing the phase step by step keeps the wave continuous while the pitch changes;
      // computing it as f * t would make it jump.
      phase += 2 * kPi * f / kRate;
      if (phase > 2 * kPi * 1000) phase = std::fmod(phase, 2 * kPi);
    }
    if (!ftype.empty()) {
      // Recomputed every 16 samples to spare the tangent and power. Sample 0 is included, so the
      // coefficients are set before the first `Run`. The sweep spans the layer's length, not
      // `glide`.
      if (i % 16 == 0) filter.Set(fcut0 * std::pow(fcut1 / fcut0, std::fmin(t / dur, 1.0)), q);
      double band, high;
      double low = filter.Run(v, &band, &high);
      v = ftype == "lp" ? low : ftype == "hp" ? high : band;
    }
    out[start + i] += static_cast<float>(v * env * gain);
  }
}

}  // namespace

// Returns mono samples, neither normalized nor clamped, so overlapping layers can sum past 1.
std::vector<float> RenderEffect(const std::string& list_path, const std::string& name) {
  std::vector<std::string> lines = ReadLines(list_path);
  std::vector<float> out;
  bool inside = false, found = false;
  double len = 0, reverb = 0;
  // Seeded from the name alone, so editing other effects in the list leaves this one's noise
  // unchanged.
  Noise noise(static_cast<std::uint32_t>(std::hash<std::string>{}(name)));
  for (std::size_t ln = 0; ln < lines.size(); ++ln) {
    std::vector<std::string> w = SplitWords(lines[ln]);
    if (w.empty()) continue;
    const std::string where = list_path + ":" + std::to_string(ln + 1);
    if (w[0] == "effect") {
      // The next header ends the effect, so of two with the same name the first is used.
      if (inside) break;
      inside = w.size() > 1 && w[1] == name;
      if (inside) {
        found = true;
        Params p = ParseParams(w, 2, where);
        len = p.Num("len", 0);
        reverb = p.Num("reverb", 0);
      }
    } else if (inside) {
      if (w[0] != "tone" && w[0] != "noise") throw Error(where + ": unknown layer '" + w[0] + "'");
      RenderLayer(w[0], ParseParams(w, 1, where), out, noise);
    }
  }
  if (!found) throw Error("no effect named " + name + " in " + list_path);
  // Cuts or pads with silence to `len`, after the layers and before the reverb, whose tail gets no
  // room beyond this length.
  if (len > 0) out.resize(static_cast<std::size_t>(len * kRate), 0.0f);
  if (reverb > 0) {
    Reverb room(0.6, 0.4);
    for (float& s : out) {
      double l, r;
      // Scaled down because eight combs add up inside; the two sides are then averaged into the
      // mono signal on top of the dry sound.
      room.Run(s * 0.1, &l, &r);
      s = static_cast<float>(s + reverb * 0.5 * (l + r));
    }
    // The tail still rings where the effect ends: let it out gently.
    const std::size_t fade = std::min<std::size_t>(out.size() / 4, kRate / 10);
    // Runs backwards from the last sample, which becomes 0, over a quarter of the sound or 0.1 s,
    // whichever is shorter.
    for (std::size_t i = 0; i < fade; ++i)
      out[out.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / fade));
  }
  return out;
}

}  // namespace sg
