// Jobs run ahead: a job that throws is over, with nothing to show, for whoever asks for it.
#include "platform/work_ahead.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

using Ahead = plat::WorkAhead<int>;

// Take on a thread of its own, so that a take that never returns fails the test instead of
// hanging it (the stuck thread then keeps the jobs alive).
std::future<std::optional<int>> TakeApart(const std::shared_ptr<Ahead>& ahead, const std::string& name) {
  auto taken = std::make_shared<std::promise<std::optional<int>>>();
  std::future<std::optional<int>> f = taken->get_future();
  std::thread([ahead, name, taken] { taken->set_value(ahead->Take(name)); }).detach();
  return f;
}

TEST(WorkAhead, AJobThatThrowsIsDoneWithNothingAndItsWorkerGoesOn) {
  auto ahead = std::make_shared<Ahead>();
  std::promise<void> started, go;
  std::shared_future<void> going = go.get_future().share();
  std::vector<std::pair<std::string, Ahead::Job>> jobs;
  jobs.emplace_back("bad", [&started, going]() -> int {
    started.set_value();
    going.wait();
    throw std::runtime_error("no memory for the picture");
  });
  jobs.emplace_back("next", [] { return 7; });
  ahead->Start(std::move(jobs), 1);
  started.get_future().wait();  // under way on the worker, not waiting for a taker
  auto bad = TakeApart(ahead, "bad");
  go.set_value();
  ASSERT_EQ(bad.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the load waits for ever";
  EXPECT_EQ(bad.get(), std::nullopt);
  EXPECT_FALSE(ahead->Has("bad"));
  auto next = TakeApart(ahead, "next");
  ASSERT_EQ(next.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(next.get(), 7);
}

TEST(WorkAhead, AJobThatThrowsOnTheAskingThreadGivesNothing) {
  Ahead ahead;
  std::promise<void> go;
  std::shared_future<void> going = go.get_future().share();
  std::vector<std::pair<std::string, Ahead::Job>> jobs;
  jobs.emplace_back("busy", [going] {
    going.wait();
    return 1;
  });
  jobs.emplace_back("bad", []() -> int { throw std::bad_alloc(); });
  ahead.Start(std::move(jobs), 1);
  EXPECT_EQ(ahead.Take("bad"), std::nullopt);  // still waiting behind "busy": run here
  go.set_value();
  EXPECT_EQ(ahead.Take("busy"), 1);
}

}  // namespace
