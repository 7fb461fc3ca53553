#pragma once
// Small building blocks shared by the effect and the music renderers.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace sg {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Deterministic noise, so every build makes the same files.
struct Noise {
  std::uint32_t s = 0x9e3779b9u;
  explicit Noise(std::uint32_t seed = 1) : s(seed * 2654435761u + 12345u) {}
  double Next() {  // -1..1
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return (s / 4294967295.0) * 2.0 - 1.0;
  }
};

// Zero-delay-feedback state-variable filter: stays stable while its cutoff moves.
struct Svf {
  double ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1.4;
  void Set(double cutoff, double q = 0.707) {
    cutoff = std::fmin(std::fmax(cutoff, 10.0), kRate * 0.45);
    double g = std::tan(kPi * cutoff / kRate);
    k = 1.0 / q;
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  // Returns low-pass; band and high through the out-parameters.
  double Run(double v0, double* band = nullptr, double* high = nullptr) {
    double v3 = v0 - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    if (band) *band = v1;
    if (high) *high = v0 - k * v1 - v2;
    return v2;
  }
};

// A plain room: damped feedback combs in parallel, then allpass diffusers, one set per side with
// slightly different lengths so the tail is wide.
class Reverb {
 public:
  explicit Reverb(double room = 0.75, double damp = 0.35) {
    static const int combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int alls[] = {556, 441, 341, 225};
    for (int side = 0; side < 2; ++side) {
      for (int c : combs) comb_[side].push_back(Comb(c + side * 23, room, damp));
      for (int a : alls) all_[side].push_back(Allpass(a + side * 23));
    }
  }
  void Run(double in, double* l, double* r) {
    double out[2];
    for (int side = 0; side < 2; ++side) {
      double acc = 0;
      for (auto& c : comb_[side]) acc += c.Run(in);
      for (auto& a : all_[side]) acc = a.Run(acc);
      out[side] = acc;
    }
    *l = out[0];
    *r = out[1];
  }

 private:
  struct Comb {
    std::vector<double> buf;
    std::size_t pos = 0;
    double fb, damp, store = 0;
    Comb(int n, double room, double d) : buf(n, 0.0), fb(room), damp(d) {}
    double Run(double in) {
      double out = buf[pos];
      store = out * (1 - damp) + store * damp;
      buf[pos] = in + store * fb;
      if (++pos == buf.size()) pos = 0;
      return out;
    }
  };
  struct Allpass {
    std::vector<double> buf;
    std::size_t pos = 0;
    explicit Allpass(int n) : buf(n, 0.0) {}
    double Run(double in) {
      double b = buf[pos];
      buf[pos] = in + b * 0.5;
      if (++pos == buf.size()) pos = 0;
      return b - in;
    }
  };
  std::vector<Comb> comb_[2];
  std::vector<Allpass> all_[2];
};

// Harmonic amplitudes of the named waves ("sine", "tri", "saw", "square", "organ", "reed", "soft").
std::vector<double> WaveHarmonics(const std::string& wave, int count);

// Encodes interleaved float samples (-1..1) as Ogg Vorbis. False on failure.
bool WriteOgg(const std::string& path, const std::vector<float>& samples, int channels, float quality);

// Scales so the peak sits at the given level in dBFS; returns the peak before scaling.
double NormalizePeak(std::vector<float>& samples, double dbfs);

// Puts a few milliseconds of silence before the first sample: a sound that starts on the very first
// sample of a file comes out of the encoder as a step there, a click.
void OpenWithSilence(std::vector<float>& samples, int channels);

}  // namespace sg
