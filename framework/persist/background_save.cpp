/*
 * Queues file saves and makes them one at a time on a single worker thread. Add puts a job in the
 * queue and starts the thread when there is none; Run takes jobs out, builds their bytes, writes
 * them and reports the outcome. The queue and the busy and stopping flags are shared under one
 * mutex, which is released while a job runs so that callers can keep adding. FinishBackgroundSaves
 * first runs the postponed requests, then waits for the queue to drain.
 */
#include "framework/persist/background_save.hpp"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "framework/persist/safe_save.hpp"
#include "platform/system.hpp"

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

  // Never throws: a save that throws is said on the console and heard as not saved.
  void Run() const {
    // Stays false when Save throws, so done still hears a result. The two calls are guarded apart
    // because an exception leaving the thread's function would end the process.
    bool saved = false;
    Guarded("Saving", [&] { saved = Save(); });
    if (done) Guarded("After saving", [&] { done(saved); });
  }

  template <typename Step>
  void Guarded(const char* what, Step step) const {
    try {
      step();
    } catch (const std::exception& e) {
      plat::Print(std::string(what) + " " + path + " failed: " + e.what());
    } catch (...) {
      plat::Print(std::string(what) + " " + path + " failed.");
    }
  }
};

std::atomic<bool> refuse_thread{false};

// One saving thread, started with the first save and joined when the process ends.
class BackgroundSaver {
 public:
  ~BackgroundSaver() { StopWorker(); }

  // Once every save asked for is made.
  void StopWorker() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    // Joined without the mutex, which the worker needs to empty the queue. Clearing stopping_
    // afterwards lets a later Add start a new thread.
    if (worker_.joinable()) worker_.join();
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = false;
  }

  void Add(Job job) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      bool replaced = false;
      for (Job& waiting : queue_)
        if (waiting.path == job.path) {
          // The newer job takes the older one's place: with A and B waiting, a new A still goes
          // before B. The older job's done is never called. A job already running has left the
          // queue, so a newer save of its file waits behind it.
          waiting = std::move(job);
          replaced = true;
          break;
        }
      if (!replaced) queue_.push_back(std::move(job));
      if (!worker_.joinable() && !StartWorker()) {
        RunHere(lock);
        return;
      }
    }
    wake_.notify_all();
  }

  void Finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    // busy_ is needed because a job leaves the queue before it runs. Waiting here from inside make
    // or done would never end, as that job itself keeps busy_ set.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
  }

 private:
  bool StartWorker() {
    try {
      if (refuse_thread) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      worker_ = std::thread([this] { Run(); });
      return true;
    } catch (const std::system_error& e) {
      if (!said_no_thread_) plat::Print(std::string("No thread to save in, saving as asked: ") + e.what());
      said_no_thread_ = true;
      return false;
    }
  }

  // Without a saving thread the queue holds just the save asked for now.
  void RunHere(std::unique_lock<std::mutex>& lock) {
    Job job = std::move(queue_.front());
    queue_.clear();
    busy_ = true;
    lock.unlock();
    job.Run();
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }

  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, with nothing left to save
      Job job = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
      lock.unlock();
      job.Run();
      job = Job{};  // lets go of what it held while the main thread may still be waiting
      lock.lock();
      busy_ = false;
      // Waiters also need an empty queue, so waking them between jobs would be no use.
      if (queue_.empty()) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  bool said_no_thread_ = false;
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
  // The list is emptied before the calls, so each request runs once, and one added meanwhile is
  // kept for the next finish.
  for (const auto& ask : std::exchange(SavesNotYetAsked(), {})) ask();
  Saver().Finish();
}

void RefuseSavingThreadForTests(bool on) {
  // Set before the worker stops, so that the next save already finds the refusal.
  refuse_thread = on;
  if (on) Saver().StopWorker();  // the next save needs a thread again
}
