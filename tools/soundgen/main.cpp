// soundgen: makes one effect or one music track from the note and envelope data in assets/audio/.
//   soundgen effect <effects.txt> <name> <out.ogg>   one effect of the effect list
//   soundgen song <track.song> <out.ogg>            one music track
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "dsp.hpp"
#include "render.hpp"

namespace sg {

// Entry n - 1 of the result holds the amplitude of harmonic n, so the fundamental is at index 0.
// An unknown name ends the process with status 2 instead of throwing, so the catch in main doesn't
// see it.
std::vector<double> WaveHarmonics(const std::string& wave, int count) {
  std::vector<double> h(count, 0.0);
  for (int n = 1; n <= count; ++n) {
    double v = 0;
    if (wave == "sine") {
      v = n == 1 ? 1 : 0;
    } else if (wave == "tri") {
      // Odd harmonics only, with alternating sign: n = 1 gives 1, n = 3 gives -1/9, n = 5 gives
      // 1/25.
      v = n % 2 ? 1.0 / (n * n) * ((n / 2) % 2 ? -1 : 1) : 0;
    } else if (wave == "saw") {
      v = 1.0 / n;
    } else if (wave == "square") {
      v = n % 2 ? 1.0 / n : 0;
    } else if (wave == "soft") {  // a rounded saw: strong low partials, quick fall-off
      // n = 1 gives 1 and n = 2 gives 1 / 3.2 = 0.3125, against 0.5 for the saw.
      v = 1.0 / (n * n * 0.6 + 0.4 * n);
    } else if (wave == "reed") {  // clarinet-like: odd partials, a few even ones
      v = n % 2 ? 1.0 / n : 0.18 / n;
    } else if (wave == "organ") {  // flue pipes: fundamental, octave, twelfth, fifteenth
      static const double pipes[] = {1.0, 0.55, 0.35, 0.3, 0.0, 0.18, 0.0, 0.12};
      v = n <= 8 ? pipes[n - 1] : 0;
    } else {
      std::fprintf(stderr, "soundgen: unknown wave '%s'\n", wave.c_str());
      std::exit(2);
    }
    h[n - 1] = v;
  }
  return h;
}

// Puts 4 ms of zeros in front; the samples are interleaved, so the count is scaled by the number
// of channels.
void OpenWithSilence(std::vector<float>& samples, int channels) {
  samples.insert(samples.begin(), static_cast<std::size_t>(kRate * 4 / 1000 * channels), 0.0f);
}

// Scales the loudest sample to dbfs and returns the old peak. With -3 dBFS the target is about
// 0.708, so a peak of 0.5 gets a gain of about 1.416. One gain for all channels keeps the stereo
// balance.
double NormalizePeak(std::vector<float>& samples, double dbfs) {
  double peak = 0;
  for (float s : samples) peak = std::fmax(peak, std::fabs(s));
  // Silent or empty input stays as it is; this also avoids dividing by zero.
  if (peak <= 0) return 0;
  double gain = std::pow(10.0, dbfs / 20.0) / peak;
  for (float& s : samples) s = static_cast<float>(s * gain);
  return peak;
}

// Encodes interleaved samples; channels must not be zero. A false result can leave a partial file
// behind, which main removes.
bool WriteOgg(const std::string& path, const std::vector<float>& samples, int channels, float quality) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, kRate, quality) != 0) {
    std::fclose(out);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "qvx soundgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x51565821);  // fixed serial: the same input gives the same file
  ogg_packet header, header_comm, header_code;
  vorbis_analysis_headerout(&vd, &vc, &header, &header_comm, &header_code);
  // Vorbis needs its three headers in this order before any audio. The flush below forces them
  // out, so audio starts on a fresh page.
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &header_comm);
  ogg_stream_packetin(&os, &header_code);
  ogg_page og;
  // Once a write fails this stays false and later writes are skipped, but encoding runs on to the
  // cleanup.
  bool ok = true;
  auto write_page = [&](const ogg_page& p) {
    ok = ok && std::fwrite(p.header, 1, p.header_len, out) == static_cast<size_t>(p.header_len);
    ok = ok && std::fwrite(p.body, 1, p.body_len, out) == static_cast<size_t>(p.body_len);
  };
  while (ogg_stream_flush(&os, &og)) write_page(og);

  const long frames = static_cast<long>(samples.size() / channels);
  const long chunk = 4096;
  ogg_packet op;
  // The loop has no end condition because it needs one extra pass to finish the stream: 5000
  // frames give n = 4096, 904, then -3192.
  for (long at = 0;; at += chunk) {
    long n = std::min(chunk, frames - at);
    if (n <= 0) {
      // Zero frames tells the encoder that the input has ended. The last blocks still have to be
      // drained below, so the break comes after that.
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (long i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buf[c][i] = samples[(at + i) * channels + c];
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
    }
    // A chunk can yield no block or several, since the encoder buffers input until it has enough.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) write_page(og);
      }
    }
    if (n <= 0) break;
  }
  while (ogg_stream_flush(&os, &og)) write_page(og);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  // fclose comes first so that it runs even after a failed write; it can itself fail while
  // flushing buffered data.
  ok = std::fclose(out) == 0 && ok;
  return ok;
}

}  // namespace sg

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  std::vector<float> pcm;
  int channels = 0;
  std::string out;
  float quality = 0.4f;
  try {
    // argc includes the program name, hence 5 for three arguments after the mode.
    if (mode == "effect" && argc == 5) {
      pcm = sg::RenderEffect(argv[2], argv[3]);
      channels = 1;
      out = argv[4];
      quality = 0.5f;
    } else if (mode == "song" && argc == 4) {
      pcm = sg::RenderSong(argv[2]);
      channels = 2;
      out = argv[3];
      quality = 0.35f;
    } else {
      std::fprintf(stderr, "usage: soundgen effect <effects.txt> <name> <out.ogg>\n"
                           "       soundgen song <track.song> <out.ogg>\n");
      return 2;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soundgen: %s\n", e.what());
    return 1;
  }
  // Measured here because NormalizePeak then overwrites the rendered level; the max keeps an empty
  // result from dividing by zero.
  if (std::getenv("SOUNDGEN_VERBOSE")) {
    double sum = 0;
    for (float v : pcm) sum += static_cast<double>(v) * v;
    std::fprintf(stderr, "%s: rms before scaling %.4f\n", out.c_str(), std::sqrt(sum / std::max<std::size_t>(pcm.size(), 1)));
  }
  sg::NormalizePeak(pcm, -3.0);
  sg::OpenWithSilence(pcm, channels);
  if (!sg::WriteOgg(out, pcm, channels, quality)) {
    std::fprintf(stderr, "soundgen: cannot write %s\n", out.c_str());
    std::remove(out.c_str());
    return 1;
  }
  return 0;
}
