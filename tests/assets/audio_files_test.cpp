// The generated effects and music, checked as the game will hear them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/audio.hpp"

namespace {

// What a file should turn out to be. The channel count also sets the limits: 1 is held to those
// for effects, 2 to those for music.
struct Planned {
  const char* file;
  double seconds;
  int channels;
};

constexpr Planned kFiles[] = {
    {"Boton.ogg", 0.07, 1},           {"Comprar.ogg", 0.55, 1},     {"ExitoCarita.ogg", 1.3, 1},
    {"Simbolos.ogg", 0.7, 1},         {"Coinc-Niv1.ogg", 0.6, 1},   {"Coinc-Niv2.ogg", 0.6, 1},
    {"Coinc-Niv3.ogg", 0.6, 1},       {"Coinc-Niv4.ogg", 0.65, 1},  {"Coinc-Niv5.ogg", 0.7, 1},
    {"Coinc-Niv6.ogg", 0.75, 1},      {"Coinc-Niv7.ogg", 0.9, 1},   {"Contador.ogg", 0.05, 1},
    {"Deshacer.ogg", 0.2, 1},         {"Enojo.ogg", 0.7, 1},        {"Operacion.ogg", 0.45, 1},
    {"SumaValor.ogg", 0.3, 1},        {"Vender.ogg", 0.6, 1},       {"RestaValor.ogg", 0.32, 1},
    {"Calculo-Cortina.ogg", 1.45, 1}, {"MenuPrincipal.ogg", 67.4, 2}, {"HighScores.ogg", 86.5, 2},
    {"EndLevel.ogg", 70.8, 2},        {"Juego.ogg", 137.9, 2},      {"CanonD.ogg", 96.1, 2},
    {"NocturneF.ogg", 92.3, 2},       {"ToccataF.ogg", 77.1, 2},
};

// The floor keeps log10 away from zero: full silence gives -180 dB, while half of full scale gives
// about -6 dB.
double Db(double amplitude) { return 20.0 * std::log10(std::fmax(amplitude, 1e-9)); }

// The range counts single samples, not frames, so in stereo it takes in both channels. An end past
// the data is cut short, and -32768 gives exactly 1.0.
double PeakOf(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  int peak = 0;
  for (std::size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return peak / 32768.0;
}

TEST(AudioFiles, EveryFileDecodesWithItsPlannedLengthAndSaneLevels) {
  for (const Planned& p : kFiles) {
    SCOPED_TRACE(p.file);
    plat::DecodedAudio a;
    ASSERT_TRUE(plat::DecodeOggFile(p.file, &a));
    EXPECT_EQ(a.rate, 44100);
    ASSERT_EQ(a.channels, p.channels);
    const double seconds = static_cast<double>(a.samples.size()) / a.channels / a.rate;
    EXPECT_NEAR(seconds, p.seconds, p.channels == 1 ? 0.01 : 0.5);
    if (p.channels == 1) {
      EXPECT_GE(seconds, 0.05);
      EXPECT_LE(seconds, 1.5);
    } else {
      EXPECT_GE(seconds, 60.0);
      EXPECT_LE(seconds, 150.0);
    }

    const double peak = PeakOf(a.samples, 0, a.samples.size());
    EXPECT_NEAR(Db(peak), -3.0, 1.5);  // and so far from clipping
    double sum = 0;
    for (std::int16_t v : a.samples) sum += static_cast<double>(v) * v;
    const double rms = std::sqrt(sum / a.samples.size()) / 32768.0;
    EXPECT_GT(Db(rms), p.channels == 1 ? -30.0 : -25.0);  // not silent

    // No click: each file starts from and ends in near silence (first and last 2 ms). The struck
    // attacks (the button's click, coins, chimes) are meant sharp; they come after the file's few
    // milliseconds of silence and fade in over 1.5 ms, so none starts on a step.
    const std::size_t edge = static_cast<std::size_t>(a.rate / 500 * a.channels);
    EXPECT_LT(Db(PeakOf(a.samples, 0, edge)), -30.0);
    EXPECT_LT(Db(PeakOf(a.samples, a.samples.size() - edge, a.samples.size())), -30.0);
  }
}

// The opening tone of each level's chime, counted by its zero crossings, rises with the level.
TEST(AudioFiles, MatchChimesRiseStepByStep) {
  int previous = 0;
  for (int level = 1; level <= 7; ++level) {
    SCOPED_TRACE(level);
    plat::DecodedAudio a;
    ASSERT_TRUE(plat::DecodeOggFile("Coinc-Niv" + std::to_string(level) + ".ogg", &a));
    int crossings = 0;
    // Looks at the first 50 ms, 2205 samples at 44100 Hz. A tone crosses zero twice a cycle, so
    // 440 Hz would give about 44 crossings. Zero counts as positive, so a run of zeros adds none.
    for (std::size_t i = 1; i < a.samples.size() && i < static_cast<std::size_t>(a.rate / 20); ++i)
      if ((a.samples[i - 1] < 0) != (a.samples[i] < 0)) ++crossings;
    // Strictly greater, so two levels with equal counts fail, and the first chime needs at least
    // one crossing.
    EXPECT_GT(crossings, previous);
    previous = crossings;
  }
}

}  // namespace
