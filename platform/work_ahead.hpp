#pragma once
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace plat {

// Named jobs run ahead on a few threads, so that their results are ready when asked for. Asking
// for a job not started yet runs it on the asking thread rather than waiting behind the others.
// A job that throws is done with nothing to show: the one who asks does the work itself.
template <typename Result>
class WorkAhead {
 public:
  using Job = std::function<Result()>;

  ~WorkAhead() { StopWorkers(); }

  // Back to no job at all, as in a new process: what waits is dropped, what runs is waited for,
  // and results nobody took are thrown away.
  void Forget() {
    StopWorkers();
    const std::lock_guard<std::mutex> lock(mutex_);
    results_.clear();
  }

  // Jobs run in the order given.
  void Start(std::vector<std::pair<std::string, Job>> jobs, int threads) {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (auto& job : jobs) waiting_.push_back(std::move(job));
    for (int i = 0; i < threads; ++i) workers_.push_back(std::async(std::launch::async, [this] { Work(); }));
  }

  // Whether the job is waiting, under way or done and not taken yet.
  bool Has(const std::string& name) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return running_.contains(name) || results_.contains(name) ||
           std::any_of(waiting_.begin(), waiting_.end(), [&](const auto& j) { return j.first == name; });
  }

  // The job's result, once; nothing when no such job was started, it failed, or it was taken already.
  std::optional<Result> Take(const std::string& name) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto queued = std::find_if(waiting_.begin(), waiting_.end(), [&](const auto& j) { return j.first == name; });
    if (queued != waiting_.end()) {
      Job job = std::move(queued->second);
      waiting_.erase(queued);
      lock.unlock();
      return Run(job);
    }
    done_.wait(lock, [&] { return !running_.contains(name); });
    const auto it = results_.find(name);
    if (it == results_.end()) return std::nullopt;
    std::optional<Result> r = std::move(it->second);
    results_.erase(it);
    return r;
  }

 private:
  static std::optional<Result> Run(const Job& job) {
    try {
      return job();
    } catch (...) {
      return std::nullopt;
    }
  }

  void Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!waiting_.empty()) {
      auto [name, job] = std::move(waiting_.front());
      waiting_.pop_front();
      running_.insert(name);
      lock.unlock();
      std::optional<Result> r = Run(job);
      lock.lock();
      if (r) results_.insert_or_assign(name, std::move(*r));
      running_.erase(name);
      done_.notify_all();
    }
  }

  void StopWorkers() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      waiting_.clear();
    }
    workers_.clear();  // waits for the jobs under way
  }

  std::mutex mutex_;
  std::condition_variable done_;
  std::deque<std::pair<std::string, Job>> waiting_;
  std::set<std::string> running_;
  std::map<std::string, Result> results_;
  std::vector<std::future<void>> workers_;
};

}  // namespace plat
