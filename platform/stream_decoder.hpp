#pragma once
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// One music stream's Ogg Vorbis decoding, done a few pieces ahead on the shared decoding thread so
// that the main thread only hands finished pieces to the output. The stream never holds more pieces
// (ready, being decoded or with the output) than it has been granted: memory stays bounded.
class StreamDecoder {
 public:
  explicit StreamDecoder(bool loop);
  ~StreamDecoder();
  StreamDecoder(const StreamDecoder&) = delete;
  StreamDecoder& operator=(const StreamDecoder&) = delete;

  // On the calling thread, before Start: reads only the headers, enough to tell a track from a file
  // that is missing or not Ogg Vorbis. Null info when it is not.
  const vorbis_info* OpenHeaders(const std::string& path);
  // On the calling thread, instead of Start: the rest of the open. The track's length in ms, or -1.
  long OpenWhole();

  // Hands the stream to the decoding thread, which may decode `pieces` pieces of `piece_bytes` ahead.
  static void Start(const std::shared_ptr<StreamDecoder>& d, int pieces, std::size_t piece_bytes);
  void Grant(int pieces);                  // the output gave back that many buffers
  std::optional<std::vector<char>> Take();  // a decoded piece, if one is ready
  bool Drained() const;                    // the end was reached and every piece taken
  void Cancel();                           // no more decoding; never waits for the thread

 private:
  friend class DecodingThread;
  bool OpenRest();
  bool Wanted() const { return !cancelled_ && !ended_ && granted_ > 0; }
  // Decoding thread only, without the lock. True at the end of the track.
  bool DecodePiece(std::vector<char>* pcm);

  OggVorbis_File vf_{};
  std::FILE* file_ = nullptr;  // ours until the headers are read, then the decoder's
  bool headers_ = false, whole_ = false;
  const bool loop_;
  std::size_t piece_bytes_ = 0;
  std::atomic<bool> cancelled_{false};
  // Under the decoding thread's lock:
  int granted_ = 0;
  bool ended_ = false;
  std::deque<std::vector<char>> ready_;
};

// Test double: the next piece decoded throws.
void FailNextMusicPieceForTests();

}  // namespace plat
