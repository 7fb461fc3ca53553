#include "platform/stream_decoder.hpp"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/system.hpp"

namespace plat {

// The one thread that decodes every music stream, a piece at a time in turn. It lives as long as
// the process: streams are stopped from the game's globals after main returns, in no order we
// control, and must still find it.
class DecodingThread {
 public:
  static DecodingThread& Get() {
    static DecodingThread* one = new DecodingThread;
    return *one;
  }

  void Add(const std::shared_ptr<StreamDecoder>& d) {
    const std::lock_guard<std::mutex> lock(mutex);
    streams_.push_back(d);
    wake.notify_one();
  }

  void Remove(const StreamDecoder* d) {
    std::erase_if(streams_, [d](const std::shared_ptr<StreamDecoder>& s) { return s.get() == d; });
  }

  std::mutex mutex;
  std::condition_variable wake;

 private:
  DecodingThread() { std::thread([this] { Run(); }).detach(); }

  // The first stream that may decode, moved to the back so that streams take turns.
  std::shared_ptr<StreamDecoder> NextWanted() {
    const auto it = std::find_if(streams_.begin(), streams_.end(), [](const auto& s) { return s->Wanted(); });
    if (it == streams_.end()) return nullptr;
    std::shared_ptr<StreamDecoder> d = *it;
    streams_.erase(it);
    streams_.push_back(d);
    return d;
  }

  void Run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      std::shared_ptr<StreamDecoder> d = NextWanted();
      if (!d) {
        wake.wait(lock);
        continue;
      }
      --d->granted_;
      lock.unlock();
      std::vector<char> pcm;
      const bool ended = DecodeOrEnd(*d, &pcm);
      lock.lock();
      if (!pcm.empty()) d->ready_.push_back(std::move(pcm));
      if (ended) {
        d->ended_ = true;
        Remove(d.get());
      }
      // A stream cancelled meanwhile dies here, away from the main thread.
      lock.unlock();
      d.reset();
      lock.lock();
    }
  }

  // A piece that throws ends its stream, said once on the console; the other streams play on.
  static bool DecodeOrEnd(StreamDecoder& d, std::vector<char>* pcm) {
    try {
      return d.DecodePiece(pcm);
    } catch (const std::exception& e) {
      Print(std::string("Music stopped: ") + e.what());
    } catch (...) {
      Print("Music stopped.");
    }
    pcm->clear();
    return true;
  }

  std::vector<std::shared_ptr<StreamDecoder>> streams_;
};

namespace {
std::atomic<bool> fail_next_piece{false};
}  // namespace

void FailNextMusicPieceForTests() { fail_next_piece = true; }

StreamDecoder::StreamDecoder(bool loop) : loop_(loop) {}

StreamDecoder::~StreamDecoder() {
  if (headers_) ov_clear(&vf_);  // closes the file
  else if (file_) std::fclose(file_);
}

const vorbis_info* StreamDecoder::OpenHeaders(const std::string& path) {
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_ || ov_test(file_, &vf_, nullptr, 0) != 0) return nullptr;  // the file stays ours
  headers_ = true;
  const vorbis_info* info = ov_info(&vf_, -1);
  return info && info->channels >= 1 && info->channels <= 2 && info->rate > 0 ? info : nullptr;
}

bool StreamDecoder::OpenRest() {
  if (whole_) return true;
  if (!headers_) return false;
  if (ov_test_open(&vf_) != 0) {
    headers_ = false;  // the decoder let go of everything but the file
    return false;
  }
  whole_ = true;
  return true;
}

long StreamDecoder::OpenWhole() { return OpenRest() ? static_cast<long>(ov_time_total(&vf_, -1) * 1000.0) : -1; }

void StreamDecoder::Start(const std::shared_ptr<StreamDecoder>& d, int pieces, std::size_t piece_bytes) {
  d->piece_bytes_ = piece_bytes;
  d->granted_ = pieces;
  d->ended_ = pieces <= 0;  // no buffer to play it in: it ends at once
  if (!d->ended_) DecodingThread::Get().Add(d);
}

void StreamDecoder::Grant(int pieces) {
  DecodingThread& t = DecodingThread::Get();
  const std::lock_guard<std::mutex> lock(t.mutex);
  granted_ += pieces;
  t.wake.notify_one();
}

std::optional<std::vector<char>> StreamDecoder::Take() {
  const std::lock_guard<std::mutex> lock(DecodingThread::Get().mutex);
  if (ready_.empty()) return std::nullopt;
  std::vector<char> pcm = std::move(ready_.front());
  ready_.pop_front();
  return pcm;
}

bool StreamDecoder::Drained() const {
  const std::lock_guard<std::mutex> lock(DecodingThread::Get().mutex);
  return ended_ && ready_.empty();
}

void StreamDecoder::Cancel() {
  cancelled_ = true;
  DecodingThread& t = DecodingThread::Get();
  const std::lock_guard<std::mutex> lock(t.mutex);
  t.Remove(this);
}

bool StreamDecoder::DecodePiece(std::vector<char>* pcm) {
  if (fail_next_piece.exchange(false)) throw std::runtime_error("a piece that cannot be decoded");
  if (!OpenRest()) return true;
  pcm->resize(piece_bytes_);
  std::size_t filled = 0;
  bool rewound = false, ended = false;
  while (filled < pcm->size() && !cancelled_) {
    int bitstream = 0;
    const long got = ov_read(&vf_, pcm->data() + filled, static_cast<int>(pcm->size() - filled), 0, 2, 1, &bitstream);
    if (got > 0) {
      filled += static_cast<std::size_t>(got);
      rewound = false;
    } else if (got == 0) {
      if (!loop_ || rewound || ov_pcm_seek(&vf_, 0) != 0) {
        ended = true;
        break;
      }
      rewound = true;  // an empty file must not spin forever
    } else if (got != OV_HOLE) {
      ended = true;  // a damaged file ends where the damage begins
      break;
    }
  }
  pcm->resize(filled);
  return ended;
}

}  // namespace plat
