// Music: a track is a tempo, a few instruments, phrases of notes or chord symbols, and voices that
// play phrases on an instrument. Chord phrases are voiced by the voice's style (held chords,
// arpeggios or a bass line), so one progression can drive several parts.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

#include "dsp.hpp"
#include "render.hpp"

namespace sg {
namespace {

// Times are in seconds. cut and cutenv are multiples of the note's frequency, so the filter tracks
// pitch, and a cut of 0 leaves it out. detune is the distance between the two oscillators in
// cents, and vibdepth is in semitones. d is a time constant for osc and percussion, but for pluck
// it is the time the string takes to lose about 60 dB.
struct Instrument {
  std::string kind = "osc";  // osc, pluck, kick, hat, snare
  std::vector<std::vector<float>> tables;  // one band-limited cycle per octave
  double a = 0.01, d = 0.3, s = 0.7, r = 0.2;
  double cut = 0, cutenv = 0, cutd = 0.2, q = 0.7;
  double detune = 0, spread = 0, gain = 0.5, pan = 0, send = 1;
  double vibrate = 5, vibdepth = 0, vibdelay = 0.25;
  double bright = 0.5;  // pluck excitation
};

constexpr int kTable = 2048;
constexpr int kOctaves = 11;
// Highest frequency that table k serves. RenderEvent picks tables by this same function, so the
// harmonic limit in BuildTables and the choice of table have to stay in step.
double TableTop(int k) { return 32.70319566 * std::pow(2.0, k); }  // C1 upwards

// Sums sines into one cycle per octave, keeping just the harmonics that stay below 17 kHz at the
// top of that octave, so high notes don't alias. Table 5 tops out at 1046.5 Hz and gets at most 16
// harmonics; the highest tables keep the fundamental alone.
void BuildTables(Instrument& in, const std::vector<double>& harm) {
  in.tables.assign(kOctaves, std::vector<float>(kTable + 1, 0.0f));
  for (int k = 0; k < kOctaves; ++k) {
    int count = std::max(1, static_cast<int>(17000.0 / TableTop(k)));
    count = std::min<int>(count, static_cast<int>(harm.size()));
    double peak = 0;
    std::vector<double> t(kTable, 0.0);
    for (int i = 0; i < kTable; ++i) {
      for (int n = 1; n <= count; ++n) t[i] += harm[n - 1] * std::sin(2 * kPi * n * i / kTable);
      peak = std::fmax(peak, std::fabs(t[i]));
    }
    // Each table is scaled by its own peak, so losing harmonics from octave to octave doesn't
    // change the peak level. An all-zero cycle stays silent instead of dividing by zero.
    for (int i = 0; i < kTable; ++i) in.tables[k][i] = static_cast<float>(peak > 0 ? t[i] / peak : 0);
    // The extra last sample repeats the first, so interpolation can read tab[ip + 1] without
    // wrapping the index.
    in.tables[k][kTable] = in.tables[k][0];
  }
}

// In a note phrase, midi holds the notes struck together. In a chord phrase, root and bass are
// pitch classes 0 to 11, with bass at -1 when the symbol has no slash, and tones are semitones
// above the root.
struct Token {
  bool rest = false;
  std::vector<int> midi;  // notes of a note phrase
  // chord phrases
  int root = 0, bass = -1;
  std::vector<int> tones;
  double beats = 1, vel = 1;
};

struct Phrase {
  bool chords = false;
  std::vector<Token> tokens;
};

// One note in final units: seconds and hertz, with tempo, transposition and jitter already
// applied. inst is borrowed from Song::insts, which owns the instrument.
struct Event {
  double time, dur;
  double freq, vel, pan;
  const Instrument* inst;
};

// Reads one pitch at the start of s and reports in used how many characters it took. "c4" gives 12
// * 5 + 0 = 60 and "eb3" gives 12 * 4 + 3 = 51. Without an octave the result is a bare pitch class
// that accidentals can push outside 0 to 11 ("cb" is -1), so chord parsing folds it.
int ParsePitch(const std::string& s, std::size_t* used, const std::string& where) {
  static const int pcs[] = {9, 11, 0, 2, 4, 5, 7};  // a..g
  std::size_t i = 0;
  char c = static_cast<char>(std::tolower(s[0]));
  if (c < 'a' || c > 'g') throw Error(where + ": bad pitch '" + s + "'");
  int pc = pcs[c - 'a'];
  ++i;
  while (i < s.size() && (s[i] == '#' || s[i] == 'b')) pc += s[i++] == '#' ? 1 : -1;
  std::size_t j = i;
  while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '-')) ++j;
  if (j == i) {  // no octave: a pitch class only
    *used = i;
    return pc;
  }
  int oct = std::atoi(s.substr(i, j - i).c_str());
  *used = j;
  return 12 * (oct + 1) + pc;
}

// Accepts a plain number or a fraction: "3/2" is 1.5 beats.
double ParseBeats(const std::string& s) {
  auto slash = s.find('/');
  if (slash != std::string::npos) return std::atof(s.substr(0, slash).c_str()) / std::atof(s.substr(slash + 1).c_str());
  return std::atof(s.c_str());
}

std::vector<int> ChordTones(const std::string& q, const std::string& where) {
  static const std::map<std::string, std::vector<int>> table = {
      {"", {0, 4, 7}},        {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},  {"maj7", {0, 4, 7, 11}},
      {"m7", {0, 3, 7, 10}},  {"dim", {0, 3, 6}},       {"dim7", {0, 3, 6, 9}}, {"sus4", {0, 5, 7}},
      {"sus2", {0, 2, 7}},    {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}},   {"add9", {0, 4, 7, 14}},
      {"aug", {0, 4, 8}},     {"9", {0, 4, 7, 10, 14}}, {"m9", {0, 3, 7, 10, 14}}, {"5", {0, 7}},
      {"maj9", {0, 4, 7, 11, 14}}};
  auto it = table.find(q);
  if (it == table.end()) throw Error(where + ": unknown chord quality '" + q + "'");
  return it->second;
}

struct Song {
  double tempo = 100;
  double reverb = 0.2, room = 0.75, damp = 0.35, tail = 3;
  std::map<std::string, std::unique_ptr<Instrument>> insts;
  std::map<std::string, Phrase> phrases;
  std::vector<Event> events;
  // Uses the tempo at the moment of the call. AddVoice converts beats while the song is still
  // being read, so a tempo statement affects the voices after it and not those before.
  double Sec(double beats) const { return beats * 60.0 / tempo; }
};

// last_beats carries over between calls: in "c4:1/2 e4 g4" all three notes last half a beat. A
// rest with a length changes it too. vel is just read here; callers update it on "v=" words.
Token ParseToken(const std::string& w, bool chords, double* last_beats, double* vel, const std::string& where) {
  Token t;
  auto colon = w.find(':');
  std::string head = w.substr(0, colon);
  if (colon != std::string::npos) *last_beats = ParseBeats(w.substr(colon + 1));
  t.beats = *last_beats;
  t.vel = *vel;
  if (head == "r" || head == "-") {
    t.rest = true;
    return t;
  }
  if (!chords) {
    std::size_t at = 0;
    // "c4+e4+g4" becomes 60, 64, 67. Each pass consumes at least the pitch letter or throws, so
    // the loop ends.
    while (at < head.size()) {
      std::size_t used = 0;
      t.midi.push_back(ParsePitch(head.substr(at), &used, where));
      at += used;
      if (at < head.size() && head[at] == '+') ++at;
    }
    return t;
  }
  std::size_t used = 0;
  // The double modulo is needed because % keeps the sign in C++: "cb" gives -1, which becomes 11.
  t.root = ((ParsePitch(head, &used, where) % 12) + 12) % 12;
  std::string rest = head.substr(used);
  auto slash = rest.find('/');
  // The bass note is cut off before the quality is looked up: "am7/g" gives root 9, bass 7 and
  // quality "m7". Slashes in a length can't interfere, since the part after the colon is already
  // gone.
  if (slash != std::string::npos) {
    std::size_t u2 = 0;
    t.bass = ((ParsePitch(rest.substr(slash + 1), &u2, where) % 12) + 12) % 12;
    rest = rest.substr(0, slash);
  }
  t.tones = ChordTones(rest, where);
  return t;
}

// Chord tones placed nearest to a centre pitch, so successive chords move smoothly.
std::vector<int> Voicing(const Token& t, int center) {
  std::vector<int> out;
  for (int iv : t.tones) {
    int pc = (t.root + iv) % 12;
    // Picks the one note of this pitch class between center - 6 and center + 5. Around g4 (67) the
    // window is 61 to 72, so C major becomes 64, 67, 72 and A minor 64, 69, 72; just one note
    // moves.
    int m = center - 6 + ((pc - (center - 6)) % 12 + 12) % 12;
    out.push_back(m);
  }
  // Arpeggio patterns index this list from the lowest note up, so it must be sorted; unique also
  // relies on equal notes being adjacent.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

double Freq(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void ParseInstrument(Song& song, const std::string& name, const Params& p) {
  auto in = std::make_unique<Instrument>();
  in->kind = p.Str("kind", "osc");
  in->a = p.Num("a", in->a);
  in->d = p.Num("d", in->d);
  in->s = p.Num("s", in->s);
  in->r = p.Num("r", in->r);
  in->cut = p.Num("cut", 0);
  in->cutenv = p.Num("cutenv", 0);
  in->cutd = p.Num("cutd", 0.2);
  in->q = p.Num("q", 0.7);
  in->detune = p.Num("detune", 0);
  in->spread = p.Num("spread", 0.3);
  in->gain = p.Num("gain", 0.5);
  in->pan = p.Num("pan", 0);
  in->send = p.Num("send", 1);
  std::vector<double> vib = p.List("vib");
  // vib takes exactly two values, rate in hertz and depth in semitones. With another count the
  // defaults stay, and their depth of 0 means no vibrato.
  if (vib.size() == 2) {
    in->vibrate = vib[0];
    in->vibdepth = vib[1];
  }
  in->vibdelay = p.Num("vibdelay", 0.25);
  in->bright = p.Num("bright", 0.5);
  // harm lists the amplitudes of harmonics 1, 2, 3 and so on, and takes precedence over wave.
  std::vector<double> harm = p.Has("harm") ? p.List("harm") : WaveHarmonics(p.Str("wave", "sine"), 48);
  if (in->kind == "osc") BuildTables(*in, harm);
  song.insts[name] = std::move(in);
}

// Turns one voice statement into events in two steps: the items are flattened into tokens, then a
// running beat walks over them and the style decides which notes each token produces. The
// instrument and phrases must be defined earlier in the song file, since lookups happen right
// here.
void AddVoice(Song& song, const std::string& name, const Params& p, const std::vector<std::string>& items,
              const std::string& where) {
  auto it = song.insts.find(p.Str("inst", ""));
  if (it == song.insts.end()) throw Error(where + ": voice " + name + " has no known inst");
  const Instrument* inst = it->second.get();
  const std::string style = p.Str("style", "notes");
  const bool chords = style != "notes";
  double beat = p.Num("start", 0);
  const double legato = p.Num("legato", 0.95), vel_scale = p.Num("vel", 1), pan = p.Num("pan", 0);
  const double step = p.Num("step", 0), human = p.Num("human", 0.006);
  // hold is the length of an arpeggio note before legato is applied. Larger than step, it makes
  // notes overlap and can carry the last one past the end of its chord.
  const double hold = p.Num("hold", step);
  const int shift = static_cast<int>(p.Num("shift", 0));
  std::size_t used = 0;
  const int center = ParsePitch(p.Str("center", style == "bass" ? "e2" : "g4"), &used, where);
  std::vector<std::string> pat;
  {
    std::string ps = p.Str("pat", style == "bass" ? "R" : "0,1,2");
    std::size_t a = 0;
    // The <= lets even an empty text yield one cell, so pat never has zero entries and the modulo
    // by pat.size() below can't divide by zero.
    while (a <= ps.size()) {
      std::size_t b = ps.find(',', a);
      if (b == std::string::npos) b = ps.size();
      pat.push_back(ps.substr(a, b - a));
      a = b + 1;
    }
  }
  // Seeding from the voice's name with a local generator means that adding or reordering other
  // voices leaves this one's jitter unchanged.
  Noise jitter(static_cast<std::uint32_t>(std::hash<std::string>{}(name)));

  auto emit = [&](double at_beat, double beats, int midi, double vel) {
    Event e;
    // Every note draws two jitter values, first for time and then for velocity. Another draw added
    // here would shift the variation of all later notes in the voice.
    e.time = song.Sec(at_beat) + human * jitter.Next();
    // Jitter can pull a note at beat 0 before the start, and RenderEvent uses the time as a buffer
    // index.
    if (e.time < 0) e.time = 0;
    e.dur = song.Sec(beats);
    e.freq = Freq(midi);
    e.vel = vel * vel_scale * (1.0 + 0.04 * jitter.Next());
    e.pan = pan;
    e.inst = inst;
    song.events.push_back(e);
  };

  // Expand the items into one token list: phrase names (with *repeat and ^transpose) or inline tokens.
  std::vector<Token> tokens;
  double last_beats = 1, vel = 1;
  for (const std::string& item : items) {
    // A colon marks an inline token, so an inline note needs a length: "c4:1" is a note, while
    // "c4" is looked up as a phrase name. Rests are exempt.
    if (item.find(':') != std::string::npos || item == "r" || item == "-") {
      tokens.push_back(ParseToken(item, chords, &last_beats, &vel, where));
      continue;
    }
    // Applies to the inline tokens that follow; phrase tokens keep the velocity stored when the
    // phrase was parsed.
    if (item.rfind("v=", 0) == 0) {
      vel = std::atof(item.c_str() + 2);
      continue;
    }
    std::string ref = item;
    int times = 1, transpose = 0;
    auto star = ref.find('*'), caret = ref.find('^');
    if (star != std::string::npos) times = std::atoi(ref.c_str() + star + 1);
    if (caret != std::string::npos) transpose = std::atoi(ref.c_str() + caret + 1);
    // npos is the largest value, so min finds the end of the name whether one, both or neither
    // mark is present. atoi stops at the other mark, so "riff*2^-3" and "riff^-3*2" mean the same.
    ref = ref.substr(0, std::min(star, caret));
    auto ph = song.phrases.find(ref);
    if (ph == song.phrases.end()) throw Error(where + ": unknown phrase '" + ref + "'");
    if (ph->second.chords != chords) throw Error(where + ": phrase '" + ref + "' does not suit style " + style);
    for (int k = 0; k < times; ++k)
      for (Token t : ph->second.tokens) {
        // t is a copy, so repeats don't accumulate the transposition in the stored phrase. Chord
        // roots wrap within the octave: ^12 raises a note phrase by an octave but leaves a chord
        // phrase unchanged, and shift is what moves its register.
        for (int& m : t.midi) m += transpose;
        t.root = ((t.root + transpose) % 12 + 12) % 12;
        if (t.bass >= 0) t.bass = ((t.bass + transpose) % 12 + 12) % 12;
        tokens.push_back(t);
      }
  }

  for (const Token& t : tokens) {
    if (!t.rest) {
      if (style == "notes") {
        for (int m : t.midi) emit(beat, t.beats * legato, m + shift, t.vel);
      } else if (style == "block") {
        std::vector<int> v = Voicing(t, center);
        double len = step > 0 ? step : t.beats;
        // The small margin absorbs rounding: ten steps of 0.1 add up to just under 1 and would
        // otherwise strike an eleventh time. A last strike that doesn't fit is shortened, so 4
        // beats with step 1.5 give lengths 1.5, 1.5 and 1 before legato.
        for (double b = 0; b < t.beats - 1e-6; b += len)
          for (int m : v) emit(beat + b, std::min(len, t.beats - b) * legato, m + shift, t.vel);
      } else if (style == "arp") {
        if (step <= 0) throw Error(where + ": an arp needs step>0");
        std::vector<int> v = Voicing(t, center);
        // The pattern restarts with each chord instead of running on across chords.
        std::size_t k = 0;
        for (double b = 0; b < t.beats - 1e-6; b += step, ++k) {
          const std::string& cell = pat[k % pat.size()];
          if (cell == "-" || cell.empty()) continue;
          int idx = std::atoi(cell.c_str());
          int n = static_cast<int>(v.size());
          // Indexes beyond the chord continue in neighbouring octaves, using division that rounds
          // down. With the notes 64, 67, 72, index 3 gives 64 + 12 = 76 and index -1 gives 72 - 12
          // = 60.
          int m = v[((idx % n) + n) % n] + 12 * (idx >= 0 ? idx / n : (idx - n + 1) / n);
          emit(beat + b, hold * legato, m + shift, t.vel);
        }
      } else if (style == "bass") {
        // A slash bass replaces the root, and the note is placed in the same 12-note window as in
        // Voicing: C around e2 (40) gives 36.
        int root = t.bass >= 0 ? t.bass : t.root;
        int base = center - 6 + ((root - (center - 6)) % 12 + 12) % 12;
        std::size_t k = 0;
        double len = step > 0 ? step : t.beats;
        for (double b = 0; b < t.beats - 1e-6; b += len, ++k) {
          const std::string& cell = pat[k % pat.size()];
          // Cells without a case of their own, such as "R", play this base note. "L" lands on the
          // chord's fifth in the octave below: from C at 36 down to G at 31.
          int m = base;
          if (cell == "-") continue;
          if (cell == "5") m = base + 7;
          if (cell == "8") m = base + 12;
          if (cell == "3") m = base + (t.tones.size() > 1 ? t.tones[1] : 4);
          if (cell == "L") m = base - 5;  // the fifth below
          emit(beat + b, std::min(len, t.beats - b) * legato, m + shift, t.vel);
        }
      } else {
        throw Error(where + ": unknown style " + style);
      }
    }
    // Rests advance the beat as well, which is how they leave a gap.
    beat += t.beats;
  }
  if (std::getenv("SOUNDGEN_VERBOSE")) std::fprintf(stderr, "%s: voice %s ends at beat %g\n", where.c_str(), name.c_str(), beat);
}

// --- rendering -----------------------------------------------------------------------------------

void Pan(double pan, double* l, double* r) {
  // Instrument pan, voice pan and spread are added by the callers and may exceed the range. The
  // angle then runs from 0 to a quarter turn, so l² + r² is 1 at every position and the centre
  // gives about 0.707 on both sides.
  pan = std::fmax(-1.0, std::fmin(1.0, pan));
  double a = (pan + 1) * kPi / 4;
  *l = std::cos(a);
  *r = std::sin(a);
}

// Linear attack, exponential decay towards s, then a half-cosine release. The release starts from
// the level actually reached at dur: a 5 ms note with a 10 ms attack fades from 0.5 instead of
// jumping to full level.
double Envelope(const Instrument& in, double t, double dur) {
  auto held = [&](double x) {
    if (x < in.a) return x / in.a;
    return in.s + (1 - in.s) * std::exp(-(x - in.a) / std::fmax(in.d, 1e-3));
  };
  if (t < dur) return held(t);
  double x = (t - dur) / std::fmax(in.r, 1e-3);
  if (x >= 1) return 0;
  return held(dur) * (0.5 + 0.5 * std::cos(kPi * x));
}

// Mixes one event into the buffers by adding, so events may overlap and come in any time order.
// The noise generator is shared by all events, though, so reordering them changes the noise that
// plucks, hats and snares receive.
void RenderEvent(const Event& e, std::vector<float>& L, std::vector<float>& R, std::vector<float>& send,
                 Noise& noise) {
  const Instrument& in = *e.inst;
  const long start = static_cast<long>(e.time * kRate);
  const double length = e.dur + in.r;
  const long n = static_cast<long>(length * kRate) + 1;
  // The three buffers grow together and stay equally long; the loops below index them with the
  // same position.
  if (static_cast<long>(L.size()) < start + n) {
    L.resize(start + n, 0.0f);
    R.resize(start + n, 0.0f);
    send.resize(start + n, 0.0f);
  }
  double gl, gr;
  Pan(in.pan + e.pan, &gl, &gr);
  const double amp = in.gain * e.vel;
  Svf filter;
  const bool filtered = in.cut > 0;

  if (in.kind == "osc") {
    int k = 0;
    while (k < kOctaves - 1 && TableTop(k) < e.freq) ++k;
    const std::vector<float>& tab = in.tables[k];
    const int oscs = in.detune > 0 ? 2 : 1;
    // Different starting phases keep the two detuned copies from beginning in step and sounding
    // like a single louder one.
    double phase[2] = {0.0, 0.37};
    double dl[2], dr[2];
    Pan(in.pan + e.pan - in.spread, &dl[0], &dr[0]);
    Pan(in.pan + e.pan + in.spread, &dl[1], &dr[1]);
    if (oscs == 1) dl[0] = gl, dr[0] = gr;
    for (long i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kRate;
      double env = Envelope(in, t, e.dur);
      double f = e.freq;
      if (in.vibdepth > 0 && t > in.vibdelay) {
        // Vibrato fades in over 0.4 s once the delay has passed, so the pitch doesn't jump.
        double ramp = std::fmin((t - in.vibdelay) / 0.4, 1.0);
        f *= std::pow(2.0, ramp * in.vibdepth * std::sin(2 * kPi * in.vibrate * t) / 12.0);
      }
      // The cutoff is refreshed every 32 samples to save work, and sample 0 is included so the
      // filter is set before its first run. At 440 Hz, cut=2 and cutenv=6 sweep from 3520 Hz down
      // towards 880 Hz.
      if (filtered && i % 32 == 0)
        filter.Set(e.freq * (in.cut + in.cutenv * std::exp(-t / in.cutd)), in.q);
      double vl = 0, vr = 0;
      for (int o = 0; o < oscs; ++o) {
        double cents = oscs == 2 ? (o == 0 ? -in.detune / 2 : in.detune / 2) : 0;
        double inc = f * std::pow(2.0, cents / 1200.0) / kRate;
        double pos = phase[o] * kTable;
        int ip = static_cast<int>(pos);
        double fr = pos - ip;
        double v = tab[ip] + (tab[ip + 1] - tab[ip]) * fr;
        phase[o] += inc;
        // Keeps the phase in [0, 1), so ip stays below kTable and ip + 1 reaches the repeated
        // sample at most.
        phase[o] -= std::floor(phase[o]);
        vl += v * dl[o];
        vr += v * dr[o];
      }
      if (oscs == 2) vl *= 0.6, vr *= 0.6;
      if (filtered) {
        // one filter on the sum keeps it cheap; the stereo image comes from the two oscillators
        double mid = 0.5 * (vl + vr), side = 0.5 * (vl - vr);
        // The difference between the channels bypasses the filter and returns at half strength, so
        // a filtered sound is narrower than an unfiltered one.
        double fm = filter.Run(mid);
        vl = fm + side * 0.5;
        vr = fm - side * 0.5;
      }
      const double g = amp * env;
      L[start + i] += static_cast<float>(vl * g);
      R[start + i] += static_cast<float>(vr * g);
      send[start + i] += static_cast<float>(0.5 * (vl + vr) * g * in.send);
    }
  } else if (in.kind == "pluck") {
    // A plucked string: a noise burst circulating in a tuned, slightly lossy delay line.
    const double D = kRate / e.freq - 0.5;
    int N = static_cast<int>(std::floor(D - 0.1));
    if (N < 2) N = 2;
    const double frac = D - N;
    const double C = (1 - frac) / (1 + frac);
    std::vector<double> buf(N);
    double lp = 0;
    for (int i = 0; i < N; ++i) {
      // One-pole smoothing of the burst: bright=1 passes the noise unchanged, lower values give a
      // duller pluck.
      lp += in.bright * (noise.Next() - lp);
      buf[i] = lp;
    }
    // The averaging doesn't reduce a constant offset, so it would circulate with the string and
    // die away slowly; it is removed first.
    double mean = 0;
    for (double v : buf) mean += v;
    mean /= N;
    for (double& v : buf) v -= mean;
    // Gain per trip round the loop. In d seconds there are d * freq trips, which together multiply
    // to 10^-3.
    const double loss = std::pow(10.0, -3.0 / (std::fmax(in.d, 0.05) * e.freq));
    double prev = 0, ax = 0, ay = 0;
    int pos = 0;
    if (filtered) filter.Set(std::fmin(e.freq * in.cut, 16000.0), in.q);
    for (long i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kRate;
      double out = buf[pos];
      double avg = 0.5 * (out + prev) * loss;
      prev = out;
      double ap = C * avg + ax - C * ay;
      ax = avg;
      ay = ap;
      buf[pos] = ap;
      if (++pos == N) pos = 0;
      double v = filtered ? filter.Run(out) : out;
      double env = std::fmin(t / 0.002, 1.0);
      if (t > e.dur) env *= std::fmax(0.0, 0.5 + 0.5 * std::cos(kPi * std::fmin((t - e.dur) / in.r, 1.0)));
      const double g = amp * env * 2.0;
      L[start + i] += static_cast<float>(v * g * gl);
      R[start + i] += static_cast<float>(v * g * gr);
      send[start + i] += static_cast<float>(v * g * 0.7 * in.send);
    }
  } else {  // percussion: pitch is ignored
    Svf band;
    if (in.kind == "hat") band.Set(7500, 0.8);
    if (in.kind == "snare") band.Set(2200, 0.9);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kRate;
      double v = 0;
      // The decay runs from the start of the hit; the note's length just sets where the sound is
      // cut off.
      double env = std::exp(-t / std::fmax(in.d, 1e-3)) * std::fmin(t / 0.0015, 1.0);
      // The decay may not have finished by then, so the last 10 ms ramp to zero to avoid a click.
      if (t > length - 0.01) env *= std::fmax(0.0, (length - t) / 0.01);
      if (in.kind == "kick") {
        // The pitch drops from 128 Hz towards 48 Hz. Adding up the phase keeps the sine continuous
        // while its frequency changes.
        phase += 2 * kPi * (48 + 80 * std::exp(-t / 0.035)) / kRate;
        v = std::sin(phase);
      } else if (in.kind == "hat") {
        double bp, hp;
        band.Run(noise.Next(), &bp, &hp);
        v = hp;
      } else if (in.kind == "snare") {
        double bp;
        band.Run(noise.Next(), &bp);
        phase += 2 * kPi * 185 / kRate;
        v = bp * 1.5 + 0.5 * std::sin(phase) * std::exp(-t / 0.04);
      }
      const double g = amp * env;
      L[start + i] += static_cast<float>(v * g * gl);
      R[start + i] += static_cast<float>(v * g * gr);
      send[start + i] += static_cast<float>(v * g * 0.5 * in.send);
    }
  }
}

}  // namespace

std::vector<float> RenderSong(const std::string& song_path) {
  std::vector<std::string> lines = ReadLines(song_path);
  Song song;
  // Statements may continue on indented lines.
  std::vector<std::pair<std::vector<std::string>, std::string>> statements;
  for (std::size_t ln = 0; ln < lines.size(); ++ln) {
    std::vector<std::string> w = SplitWords(lines[ln]);
    if (w.empty()) continue;
    // Blank lines are skipped above and so don't end a statement. Errors in continuation lines are
    // reported with the number of the statement's first line.
    bool indented = !lines[ln].empty() && (lines[ln][0] == ' ' || lines[ln][0] == '\t');
    if (indented && !statements.empty())
      statements.back().first.insert(statements.back().first.end(), w.begin(), w.end());
    else
      statements.push_back({w, song_path + ":" + std::to_string(ln + 1)});
  }
  // Statements run once, in file order, so instruments and phrases must precede the voices that
  // use them. Reverb and tail settings are read after this loop and may stand anywhere.
  for (auto& [w, where] : statements) {
    const std::string& cmd = w[0];
    if (cmd == "tempo") {
      song.tempo = std::atof(w.at(1).c_str());
    } else if (cmd == "reverb") {
      Params p = ParseParams(w, 1, where);
      song.reverb = p.Num("mix", song.reverb);
      song.room = p.Num("room", song.room);
      song.damp = p.Num("damp", song.damp);
    } else if (cmd == "tail") {
      song.tail = std::atof(w.at(1).c_str());
    } else if (cmd == "inst") {
      ParseInstrument(song, w.at(1), ParseParams(w, 2, where));
    } else if (cmd == "phrase" || cmd == "chords") {
      std::string name = w.at(1);
      if (name.empty() || name.back() != ':') throw Error(where + ": expected 'name:'");
      name.pop_back();
      Phrase ph;
      ph.chords = cmd == "chords";
      // Length and velocity start afresh in each phrase, so one phrase can't affect the next.
      double last = 1, vel = 1;
      for (std::size_t i = 2; i < w.size(); ++i) {
        if (w[i].rfind("v=", 0) == 0) {
          vel = std::atof(w[i].c_str() + 2);
          continue;
        }
        ph.tokens.push_back(ParseToken(w[i], ph.chords, &last, &vel, where));
      }
      song.phrases[name] = ph;
    } else if (cmd == "voice") {
      std::vector<std::string> params, items;
      bool after = false;
      for (std::size_t i = 2; i < w.size(); ++i) {
        if (after) {
          items.push_back(w[i]);
        } else if (w[i] == ":") {
          // The first colon, alone or at the end of a parameter word, closes the parameters. Later
          // words go to items untouched, since their colons introduce note lengths.
          after = true;
        } else if (w[i].back() == ':') {
          params.push_back(w[i].substr(0, w[i].size() - 1));
          after = true;
        } else {
          params.push_back(w[i]);
        }
      }
      if (!after) throw Error(where + ": voice without ':'");
      AddVoice(song, w.at(1), ParseParams(params, 0, where), items, where);
    } else {
      throw Error(where + ": unknown statement '" + cmd + "'");
    }
  }
  if (song.events.empty()) throw Error(song_path + ": no notes");

  std::vector<float> L, R, send;
  // The fixed seed gives the same noise sequence on every run.
  Noise noise(7);
  for (const Event& e : song.events) RenderEvent(e, L, R, send, noise);
  // Extra silence after the last note gives the reverb time to ring out.
  const std::size_t total = L.size() + static_cast<std::size_t>(song.tail * kRate);
  L.resize(total, 0.0f);
  R.resize(total, 0.0f);
  send.resize(total, 0.0f);

  // A short pre-delay before the room makes it sound like a space rather than a smear.
  Reverb room(song.room, song.damp);
  const std::size_t pre = kRate * 18 / 1000;
  std::vector<float> out(total * 2);
  for (std::size_t i = 0; i < total; ++i) {
    double wl, wr;
    // The room also runs during the pre-delay, on silence, and the dry signal isn't delayed.
    room.Run(i >= pre ? send[i - pre] * 0.05 : 0.0, &wl, &wr);
    out[2 * i] = static_cast<float>(L[i] + song.reverb * wl);
    out[2 * i + 1] = static_cast<float>(R[i] + song.reverb * wr);
  }
  // The last of the tail fades to nothing, so the track never ends on a cut.
  const std::size_t fade = std::min<std::size_t>(total / 4, static_cast<std::size_t>(song.tail * 0.6 * kRate));
  for (std::size_t i = 0; i < fade; ++i) {
    float g = static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / fade));
    out[2 * (total - 1 - i)] *= g;
    out[2 * (total - 1 - i) + 1] *= g;
  }
  return out;
}

}  // namespace sg
