#include "platform/audio.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <future>

#include "platform/clock.hpp"
#include "platform/filesys.hpp"
#include "platform/input.hpp"
#include "platform/stream_decoder.hpp"
#include "platform/strings.hpp"
#include "platform/work_ahead.hpp"

namespace plat {

namespace {

constexpr int kStreamBuffers = 4;

struct Voice;

// A device opened, with its context when one could be made.
struct OpenedDevice {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
};

std::atomic<int> device_opens{0};

OpenedDevice OpenDevice(const char* name, bool with_context) {
  OpenedDevice d;
  d.device = alcOpenDevice(name);
  ++device_opens;
  if (d.device && with_context) d.context = alcCreateContext(d.device, nullptr);
  return d;
}

void CloseDevice(OpenedDevice& d) {
  if (d.context) alcDestroyContext(d.context);
  if (d.device) alcCloseDevice(d.device);
  d = {};
}

struct Output {
  OpenedDevice current;  // the one playing
  // Every open and close starts a new generation; sounds and channels of an older one are inert.
  unsigned gen = 1;
  bool live = false;
  std::string driver = "Null";
  bool openal_registered = false;
  std::vector<std::string> drivers{"Null"};  // most recently registered first
  std::vector<std::shared_ptr<Voice>> orphans;  // unreferenced channels still sounding
  std::vector<std::weak_ptr<Voice>> voices;     // every channel, for refills and counting
  std::size_t stream_bytes = 64 * 1024;
  bool hooked = false;
  bool closes_at_exit = false;
  bool no_device = false;  // test double
  // The default device, opened ahead or by the usability check, kept for the driver selection.
  std::future<OpenedDevice> ahead;
  OpenedDevice spare;
};

// Channels held by the game's globals are released after main returns, in no order we control:
// this bookkeeping therefore lives until the process ends (the device itself closes at exit).
Output& Out() {
  static Output* out = new Output;
  return *out;
}

void AudioPollHook() { UpdateAudio(); }

void CloseOutput();
void CloseAtExit() { CloseOutput(); }

void Hook() {
  if (!Out().hooked) {
    AddPollHook(&AudioPollHook);
    Out().hooked = true;
  }
}

ALenum FormatOf(int channels) { return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16; }

// A stream's buffers with the output; the decoding thread fills its pieces.
struct StreamState {
  std::shared_ptr<StreamDecoder> decoder;
  ALenum format = AL_FORMAT_STEREO16;
  long rate = 44100;
  std::size_t piece_bytes = 0;
  ALuint buffers[kStreamBuffers] = {};
  int made = 0;
  std::vector<ALuint> idle;  // buffers waiting for a decoded piece
  ~StreamState() {
    if (decoder) decoder->Cancel();
  }
};

struct Voice {
  unsigned gen = 0;  // 0: silent, timed on the game clock
  ALuint source = 0;
  Sound sound;
  std::string file;
  float volume = 1.0f;
  bool started = false, stopped = false, loop = false;
  long duration_ms = 0;
  int start_ms = 0;
  std::unique_ptr<StreamState> stream;

  bool Live() const { return gen != 0 && gen == Out().gen && Out().live; }

  bool Playing() const {
    if (!started || stopped) return false;
    if (gen == 0) return loop || MilliSecs() - start_ms < duration_ms;
    if (!Live()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return true;
    return stream && !stream->decoder->Drained();  // starved: a later poll refills and restarts it
  }

  void Stop() {
    if (Live()) {
      alSourceStop(source);
      alSourcei(source, AL_BUFFER, 0);
      alDeleteSources(1, &source);
      if (stream && stream->made) alDeleteBuffers(stream->made, stream->buffers);
    }
    source = 0;
    stream.reset();
    stopped = true;
  }

  ~Voice() { Stop(); }
};

}  // namespace

// --- the pieces the header names ---------------------------------------------------------------

class TSound {
 public:
  std::string path;
  unsigned gen = 0;
  ALuint buffer = 0;
  long frames = 0;
  long rate = 44100;
  ~TSound() {
    if (buffer && gen == Out().gen && Out().live) alDeleteBuffers(1, &buffer);
  }
};

class TChannel {
 public:
  ~TChannel() {
    // Nobody holds this channel any more: let it ring out; UpdateAudio frees it at its end.
    if (voice_ && voice_->Playing()) Out().orphans.push_back(std::move(voice_));
  }
  std::shared_ptr<Voice> voice_;
};

namespace {

// Played buffers go back to the decoder as room for new pieces; pieces it has finished are queued.
// Nothing is decoded here.
void Refill(Voice& v) {
  if (!v.Live() || !v.stream || v.stopped) return;
  StreamState& s = *v.stream;
  ALint processed = 0;
  alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
  if (processed > 0) {
    for (int i = 0; i < processed; ++i) {
      ALuint b = 0;
      alSourceUnqueueBuffers(v.source, 1, &b);
      s.idle.push_back(b);
    }
    s.decoder->Grant(processed);
  }
  while (!s.idle.empty()) {
    const std::optional<std::vector<char>> pcm = s.decoder->Take();
    if (!pcm) break;
    alBufferData(s.idle.back(), s.format, pcm->data(), static_cast<ALsizei>(pcm->size()), static_cast<ALsizei>(s.rate));
    alSourceQueueBuffers(v.source, 1, &s.idle.back());
    s.idle.pop_back();
  }
  ALint queued = 0, state = AL_STOPPED;
  alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  if (v.started && state != AL_PLAYING && queued > 0) alSourcePlay(v.source);
}

// A new source; when the device has no more, the finished unreferenced ones go first.
ALuint NewSource() {
  for (int attempt = 0; attempt < 2; ++attempt) {
    alGetError();
    ALuint src = 0;
    alGenSources(1, &src);
    if (alGetError() == AL_NO_ERROR) return src;
    UpdateAudio();
  }
  return 0;
}

Channel Wrap(const std::shared_ptr<Voice>& v) {
  Out().voices.push_back(v);
  auto ch = std::make_shared<TChannel>();
  ch->voice_ = v;
  return ch;
}

// The default device: the one kept aside, else the one being opened ahead, else one opened now.
// The device being opened ahead, once it is open, is kept aside.
void SettleAhead() {
  Output& o = Out();
  if (o.ahead.valid()) o.spare = o.ahead.get();
}

OpenedDevice TakeDefaultDevice() {
  Output& o = Out();
  SettleAhead();
  if (o.spare.device) return std::exchange(o.spare, {});
  return OpenDevice(nullptr, false);
}

void ReleaseSpare() {
  SettleAhead();
  CloseDevice(Out().spare);
}

void CloseAtExitOnce() {
  Output& o = Out();
  // The device closes before the game's globals let go of their sounds; those then find the output
  // gone and touch nothing.
  if (!o.closes_at_exit) o.closes_at_exit = std::atexit(&CloseAtExit) == 0;
}

void CloseOutput() {
  Output& o = Out();
  for (auto& w : o.voices)
    if (auto v = w.lock()) v->Stop();
  o.orphans.clear();
  o.voices.clear();
  ReleaseSpare();
  if (o.current.context) alcMakeContextCurrent(nullptr);
  CloseDevice(o.current);
  o.live = false;
  ++o.gen;
  o.driver = "Null";
}

}  // namespace

void PrepareAudioOutput() {
  Output& o = Out();
  if (o.no_device || o.ahead.valid() || o.spare.device || o.live) return;
  CloseAtExitOnce();
  o.ahead = std::async(std::launch::async, [] { return OpenDevice(nullptr, true); });
}

bool EnableOpenALAudio() {
  Output& o = Out();
  if (o.no_device) return false;
  if (o.openal_registered) return true;
  // The device that answers the question is the one the driver selection then plays through.
  o.spare = TakeDefaultDevice();
  if (!o.spare.device) return false;
  CloseAtExitOnce();
  const ALCenum which = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") ? ALC_ALL_DEVICES_SPECIFIER
                                                                               : ALC_DEVICE_SPECIFIER;
  if (const ALCchar* list = alcGetString(nullptr, which)) {
    for (const ALCchar* p = list; *p; p += std::char_traits<char>::length(p) + 1)
      o.drivers.insert(o.drivers.begin(), std::string("OpenAL ") + p);
  }
  o.drivers.insert(o.drivers.begin(), "OpenAL");
  o.openal_registered = true;
  return true;
}

std::vector<std::string> AudioDrivers() { return Out().drivers; }

std::string CurrentAudioDriver() { return Out().driver; }

bool SetAudioDriver(const std::string& name) {
  Output& o = Out();
  auto it = std::find_if(o.drivers.begin(), o.drivers.end(),
                         [&](const std::string& d) { return StringToLower(d) == StringToLower(name); });
  if (it == o.drivers.end()) return false;
  const std::string chosen = *it;
  if (chosen == "Null") {
    CloseOutput();
    return true;
  }
  if (o.no_device) return false;
  OpenedDevice d = chosen == "OpenAL" ? TakeDefaultDevice() : OpenDevice(chosen.substr(7).c_str(), false);
  if (!d.device) return false;
  if (!d.context) d.context = alcCreateContext(d.device, nullptr);
  if (!d.context) {
    CloseDevice(d);
    return false;
  }
  CloseOutput();
  if (!alcMakeContextCurrent(d.context)) {
    CloseDevice(d);
    return false;
  }
  o.current = d;
  o.live = true;
  o.driver = chosen;
  Hook();
  CloseAtExitOnce();
  return true;
}

void ShutdownAudio() { CloseOutput(); }

namespace {

// An effect file read to its end, away from the output (safe on any thread).
struct DecodedEffect {
  bool opened = false;
  int channels = 0;
  long rate = 0;
  ogg_int64_t frames = 0;  // as the file announces them
  std::vector<char> pcm;
};

DecodedEffect DecodeEffect(const std::string& path, bool whole) {
  DecodedEffect d;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return d;
  d.opened = true;
  const vorbis_info* info = ov_info(&vf, -1);
  d.channels = info ? info->channels : 0;
  d.rate = info ? info->rate : 0;
  d.frames = ov_pcm_total(&vf, -1);
  if (whole && d.channels >= 1 && d.channels <= 2 && d.rate > 0) {
    char chunk[16384];
    for (;;) {
      int bitstream = 0;
      long got = ov_read(&vf, chunk, sizeof chunk, 0, 2, 1, &bitstream);
      if (got == OV_HOLE) continue;
      if (got <= 0) break;
      d.pcm.insert(d.pcm.end(), chunk, chunk + got);
    }
  }
  ov_clear(&vf);
  return d;
}

// Keyed by AbsolutePath, and decoding that path, since the current folder may change before the
// job runs.
WorkAhead<DecodedEffect>& Prefetched() {
  static WorkAhead<DecodedEffect> ahead;
  return ahead;
}

// One that failed ahead is tried again: the file may have come meanwhile.
DecodedEffect TakeDecoded(const std::string& path) {
  if (auto d = Prefetched().Take(AbsolutePath(path)); d && d->opened && !d->pcm.empty()) return std::move(*d);
  return DecodeEffect(path, Out().live);
}

}  // namespace

void PrefetchSounds(const std::vector<std::string>& paths) {
  std::vector<std::pair<std::string, WorkAhead<DecodedEffect>::Job>> jobs;
  for (const std::string& path : paths) {
    std::string absolute = AbsolutePath(path);
    jobs.emplace_back(absolute, [absolute] { return DecodeEffect(absolute, true); });
  }
  Prefetched().Start(std::move(jobs), 3);
}

void ForgetPrefetchedSounds() { Prefetched().Forget(); }

Sound LoadSound(const std::string& path, int /*flags*/) {
  Hook();
  const DecodedEffect d = TakeDecoded(path);
  if (!d.opened || d.channels < 1 || d.channels > 2 || d.rate <= 0) return nullptr;
  auto snd = std::make_shared<TSound>();
  snd->path = path;
  snd->rate = d.rate;
  if (Out().live) {
    if (d.pcm.empty()) return nullptr;
    snd->frames = static_cast<long>(d.pcm.size() / (2 * d.channels));
    alGetError();
    alGenBuffers(1, &snd->buffer);
    alBufferData(snd->buffer, FormatOf(d.channels), d.pcm.data(), static_cast<ALsizei>(d.pcm.size()),
                 static_cast<ALsizei>(snd->rate));
    if (alGetError() != AL_NO_ERROR) return nullptr;
    snd->gen = Out().gen;
  } else {
    if (d.frames <= 0) return nullptr;
    snd->frames = static_cast<long>(d.frames);
  }
  return snd;
}

Channel CueSound(const Sound& sound) {
  if (!sound) return nullptr;
  Hook();
  UpdateAudio();
  auto v = std::make_shared<Voice>();
  v->sound = sound;
  v->file = sound->path;
  v->duration_ms = sound->rate > 0 ? static_cast<long>(sound->frames * 1000 / sound->rate) : 0;
  if (sound->buffer && sound->gen == Out().gen && Out().live) {
    v->source = NewSource();
    if (v->source) {
      v->gen = Out().gen;
      alSourcei(v->source, AL_BUFFER, static_cast<ALint>(sound->buffer));
      alSourcei(v->source, AL_LOOPING, AL_FALSE);
      alSourcef(v->source, AL_GAIN, v->volume);
    }
  }
  return Wrap(v);
}

void ResumeChannel(const Channel& ch) {
  if (!ch || !ch->voice_) return;
  Voice& v = *ch->voice_;
  if (v.started || v.stopped) return;
  v.started = true;
  v.start_ms = MilliSecs();
  if (v.Live()) alSourcePlay(v.source);
}

void StopChannel(const Channel& ch) {
  if (ch && ch->voice_) ch->voice_->Stop();
}

void SetChannelVolume(const Channel& ch, float volume) {
  if (!ch || !ch->voice_) return;
  Voice& v = *ch->voice_;
  v.volume = std::clamp(volume, 0.0f, 1.0f);
  if (v.Live()) alSourcef(v.source, AL_GAIN, v.volume);
}

float ChannelVolume(const Channel& ch) { return ch && ch->voice_ ? ch->voice_->volume : 0.0f; }

bool ChannelPlaying(const Channel& ch) { return ch && ch->voice_ && ch->voice_->Playing(); }

std::string ChannelFile(const Channel& ch) { return ch && ch->voice_ ? ch->voice_->file : ""; }

namespace {

// The stream's buffers, handed to the decoding thread; the first pieces reach the output at a later
// poll.
std::unique_ptr<StreamState> StartStream(std::shared_ptr<StreamDecoder> decoder, int channels, long rate) {
  auto s = std::make_unique<StreamState>();
  s->decoder = std::move(decoder);
  s->format = FormatOf(channels);
  s->rate = rate;
  // Whole sample frames per piece, so a buffer never splits a stereo pair.
  const std::size_t frame = static_cast<std::size_t>(2 * channels);
  s->piece_bytes = std::max(frame, Out().stream_bytes / frame * frame);
  alGetError();
  alGenBuffers(kStreamBuffers, s->buffers);
  if (alGetError() == AL_NO_ERROR) s->made = kStreamBuffers;
  s->idle.assign(s->buffers, s->buffers + s->made);
  StreamDecoder::Start(s->decoder, s->made, s->piece_bytes);
  return s;
}

}  // namespace

Channel CreateMusicStream(const std::string& path, bool loop, bool paused) {
  Hook();
  auto decoder = std::make_shared<StreamDecoder>(loop);
  const vorbis_info* info = decoder->OpenHeaders(path);
  if (!info) return nullptr;
  const int channels = info->channels;  // read before the decoding thread owns the decoder
  const long rate = info->rate;
  auto v = std::make_shared<Voice>();
  v->file = path;
  v->loop = loop;
  if (Out().live) v->source = NewSource();
  if (v->source) {
    v->gen = Out().gen;
    v->stream = StartStream(std::move(decoder), channels, rate);
    alSourcef(v->source, AL_GAIN, v->volume);
  } else {
    // Without a device the stream only keeps time: nothing is decoded.
    v->duration_ms = decoder->OpenWhole();
    if (v->duration_ms < 0) return nullptr;
  }
  Channel ch = Wrap(v);
  if (!paused) ResumeChannel(ch);
  return ch;
}

void SetStreamBufferBytes(std::size_t bytes) { Out().stream_bytes = std::max<std::size_t>(bytes, 1024); }

std::size_t StreamHeldBytes(const Channel& ch) {
  if (!ch || !ch->voice_ || !ch->voice_->stream) return 0;
  const StreamState& s = *ch->voice_->stream;
  return s.piece_bytes * (s.made + 1);  // the buffers with the output and the piece being decoded
}

int StreamBuffersQueued(const Channel& ch) {
  if (!ch || !ch->voice_ || !ch->voice_->stream || !ch->voice_->Live()) return 0;
  ALint queued = 0;
  alGetSourcei(ch->voice_->source, AL_BUFFERS_QUEUED, &queued);
  return queued;
}

void UpdateAudio() {
  Output& o = Out();
  // Refill first: a starved stream counts as playing until it has been given its next buffers.
  for (std::size_t i = 0; i < o.voices.size(); ++i)
    if (auto v = o.voices[i].lock()) Refill(*v);
  o.orphans.erase(std::remove_if(o.orphans.begin(), o.orphans.end(),
                                 [](const std::shared_ptr<Voice>& v) { return !v->Playing(); }),
                  o.orphans.end());
  o.voices.erase(std::remove_if(o.voices.begin(), o.voices.end(),
                                [](const std::weak_ptr<Voice>& w) { return w.expired(); }),
                 o.voices.end());
}

int ActiveChannelCount() {
  int n = 0;
  for (const auto& w : Out().voices)
    if (auto v = w.lock(); v && v->Playing()) ++n;
  return n;
}

bool DecodeOggFile(const std::string& path, DecodedAudio* out) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return false;
  const vorbis_info* info = ov_info(&vf, -1);
  out->channels = info ? info->channels : 0;
  out->rate = info ? static_cast<int>(info->rate) : 0;
  out->samples.clear();
  char chunk[16384];
  bool ok = true;
  for (;;) {
    int bitstream = 0;
    long got = ov_read(&vf, chunk, sizeof chunk, 0, 2, 1, &bitstream);
    if (got == 0) break;
    if (got < 0) {
      ok = false;
      break;
    }
    const std::size_t at = out->samples.size();
    out->samples.resize(at + static_cast<std::size_t>(got) / 2);
    std::memcpy(out->samples.data() + at, chunk, static_cast<std::size_t>(got) / 2 * 2);
  }
  ov_clear(&vf);
  return ok && out->channels > 0;
}

void ForceNoAudioDevice(bool on) { Out().no_device = on; }

int AudioDeviceOpens() { return device_opens; }

}  // namespace plat
