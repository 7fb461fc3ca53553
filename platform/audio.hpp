#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Sound effects and streamed music. OpenAL Soft plays them; Ogg Vorbis files are decoded by
// libvorbisfile. Until a usable OpenAL driver is selected a silent back end stands in: it keeps the
// same channel semantics (a channel plays for the length of its sound on the game clock), so the
// game behaves alike with or without a device.
namespace plat {

class TSound;
class TChannel;
using Sound = std::shared_ptr<TSound>;
using Channel = std::shared_ptr<TChannel>;

// Starts opening the default output on a thread of its own, as early as start-up allows, so that
// EnableOpenALAudio and SetAudioDriver("OpenAL") find it open (they wait for it if need be).
void PrepareAudioOutput();
// True when OpenAL can open an output; then registers its drivers ("OpenAL" and one per device).
// The default device opened to find out is kept for SetAudioDriver("OpenAL").
bool EnableOpenALAudio();
// Names of the registered drivers, most recently registered first. "Null" (silence) is always there.
std::vector<std::string> AudioDrivers();
// Selects a driver by name, ignoring case. False leaves the current output as it was.
bool SetAudioDriver(const std::string& name);
std::string CurrentAudioDriver();
// Closes the output; every sound and channel made so far falls silent. Back to "Null".
void ShutdownAudio();

// A whole effect decoded into memory. Null when the file is missing or not Ogg Vorbis.
Sound LoadSound(const std::string& path, int flags = 0);
// Starts decoding effects on threads of their own, so that their LoadSound later only waits for
// what is not done yet and hands the samples to the output.
void PrefetchSounds(const std::vector<std::string>& paths);
// Drops every effect decoded ahead and not taken (a job under way is waited for).
void ForgetPrefetchedSounds();

// A new channel, paused, ready to play the sound from its start. Every call makes a new channel, so
// one sound can play several times at once. A channel that nobody references any more plays to its
// end and then frees itself. Null only for a null sound.
Channel CueSound(const Sound& sound);
void ResumeChannel(const Channel& ch);  // starts a cued (paused) channel
void StopChannel(const Channel& ch);   // for good; the channel's voice is freed
void SetChannelVolume(const Channel& ch, float volume);  // 0.0 to 1.0
float ChannelVolume(const Channel& ch);
bool ChannelPlaying(const Channel& ch);  // started, not yet at its end, not stopped
std::string ChannelFile(const Channel& ch);  // the file it plays ("" for null)

// Streamed Ogg Vorbis music: a few buffers decoded ahead on a thread of its own; every input poll
// (PollSystem) queues the pieces decoded meanwhile, so a track may start a few ms after it was asked
// for. Null when the file cannot be opened or is not Ogg Vorbis (only its headers are read here).
Channel CreateMusicStream(const std::string& path, bool loop, bool paused);
// What the streams decode per buffer; a test may make it small to see refills happen.
void SetStreamBufferBytes(std::size_t bytes);
// PCM bytes a stream holds queued or ready to queue (0 for effects and for the silent back end).
std::size_t StreamHeldBytes(const Channel& ch);
// Buffers of a stream with the output, played or not (for checks).
int StreamBuffersQueued(const Channel& ch);
// Refills streams and frees finished unreferenced channels. The input poll runs it; so may a test.
void UpdateAudio();
// Channels that are still sounding, referenced or not.
int ActiveChannelCount();

// A whole Ogg Vorbis file as 16-bit interleaved PCM (for checks and measurements, not for play).
struct DecodedAudio {
  int channels = 0;
  int rate = 0;
  std::vector<std::int16_t> samples;
};
bool DecodeOggFile(const std::string& path, DecodedAudio* out);

// Test double: behave as a machine where OpenAL opens no device.
void ForceNoAudioDevice(bool on);
// Output devices opened so far (for checks).
int AudioDeviceOpens();

}  // namespace plat
