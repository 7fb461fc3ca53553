#include "framework/persist/background_save.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "framework/persist/safe_save.hpp"

namespace {

struct Job {
  std::string path;
  FileBytesMaker make;
  std::function<void(bool)> done;

  bool Save() const {
    std::vector<std::uint8_t> bytes;
    if (!make(bytes)) return false;
    return SaveFileAtomically(path, [&bytes](const plat::Stream& s) { s->Write(bytes.data(), bytes.size()); });
  }
};

// One saving thread, started with the first save and joined when the process ends.
class BackgroundSaver {
 public:
  ~BackgroundSaver() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
  }

  void Add(Job job) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      bool replaced = false;
      for (Job& waiting : queue_)
        if (waiting.path == job.path) {
          waiting = std::move(job);
          replaced = true;
          break;
        }
      if (!replaced) queue_.push_back(std::move(job));
      if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
  }

  void Finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, with nothing left to save
      Job job = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
      lock.unlock();
      const bool saved = job.Save();
      if (job.done) job.done(saved);
      job = Job{};  // lets go of what it held while the main thread may still be waiting
      lock.lock();
      busy_ = false;
      if (queue_.empty()) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

BackgroundSaver& Saver() {
  static BackgroundSaver saver;
  return saver;
}

}  // namespace

void SaveFileInBackground(const std::string& path, FileBytesMaker make, std::function<void(bool saved)> done) {
  Saver().Add(Job{path, std::move(make), std::move(done)});
}

namespace {
std::vector<std::function<void()>>& SavesNotYetAsked() {
  static std::vector<std::function<void()>> asks;
  return asks;
}
}  // namespace

void BeforeFinishingSaves(std::function<void()> ask) { SavesNotYetAsked().push_back(std::move(ask)); }

void FinishBackgroundSaves() {
  for (const auto& ask : std::exchange(SavesNotYetAsked(), {})) ask();
  Saver().Finish();
}
