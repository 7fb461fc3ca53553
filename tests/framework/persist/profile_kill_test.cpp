// A player's progress must survive the game being killed in the middle of a save: a child process
// saves one profile over and over, its fields (and its length) changing each time, and is killed
// with SIGKILL at random moments. After every kill the file has to be exactly the last save that
// finished or the one that was under way.
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <thread>

#include "framework/persist/profile.hpp"
#include "framework/persist/safe_save.hpp"
#include "persist_fixture.hpp"

namespace {

// What the child and the parent share: the number of the save under way and of the last finished.
struct SaveProgress {
  std::atomic<int> started{0};
  std::atomic<int> done{0};
  std::atomic<bool> running{false};
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// Save number k: every kind of field moves, and the name's length with it, so that a file mixed
// from two saves, or cut short, cannot pass for either.
void Contents(T_profile& p, int k) {
  p.Player_Name = "Ann" + std::string(static_cast<std::size_t>(k % 13), static_cast<char>('a' + k % 26));
  p.Player_Score = k;
  p.Player_Money = -k;
  for (int i = 0; i < 9; ++i) p.Arr_Inventario[i] = k * 10 + i;
  p.Arr_Cups_Won = {k % 3, k % 5, k % 7};
  p.byte_Volume_Music = static_cast<std::uint8_t>(k);
  p.flt_LastFace_X = static_cast<float>(k) * 0.5f;
  p.int_Reserved = k * 3;
  std::string id = std::to_string(k);
  p.str_Online_id = std::string(40 - id.size(), '0') + id;
}

class ProfileKillTest : public PersistTest {
 protected:
  void TearDown() override {
    if (progress_ != MAP_FAILED) munmap(progress_, sizeof(SaveProgress));
    PersistTest::TearDown();
  }

  std::string Prf(const std::string& number) const { return Data_Folder + number + ".prf"; }

  // The exact bytes save k leaves, written by the same code into a file of another number.
  const std::vector<std::uint8_t>& Expected(int k) {
    auto it = expected_.find(k);
    if (it != expected_.end()) return it->second;
    T_profile p;
    p.MyFile_name = "2";
    p.Str_AchBack = ach_back_;
    Contents(p, k);
    EXPECT_TRUE(p.SaveMe());
    return expected_[k] = ReadBytes(Prf("2"));
  }

  void* progress_ = MAP_FAILED;
  std::string ach_back_;
  std::map<int, std::vector<std::uint8_t>> expected_;
};

TEST_F(ProfileKillTest, ThousandKillsDuringSavesLeaveNoTornProfile) {
  constexpr int kKills = 1000;
  progress_ = mmap(nullptr, sizeof(SaveProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(progress_, MAP_FAILED);
  SaveProgress* const progress = std::construct_at(static_cast<SaveProgress*>(progress_));

  ach_back_ = Data_Folder + "achiBackDef03.png";
  T_profile p;
  p.MyFile_name = "3";
  p.Str_AchBack = ach_back_;
  Contents(p, 0);
  ASSERT_TRUE(p.SaveMe());

  // The kills are spread over a few saves' time after the child starts its loop.
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(p.SaveMe());
  const auto save_us = std::max<long>(
      1, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count() / 20);
  std::mt19937 rng(20261221);
  std::uniform_int_distribution<long> delay(0, 3 * save_us);

  int torn = 0, mid_save = 0, kept_previous = 0, took_new = 0;
  for (int round = 0; round < kKills; ++round) {
    const int start = progress->done.load() + 1;
    progress->started = start - 1;
    progress->running = false;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      progress->running = true;
      for (int k = start;; ++k) {
        progress->started = k;
        Contents(p, k);
        p.SaveMe();
        progress->done = k;
      }
    }
    while (!progress->running.load()) std::this_thread::yield();
    usleep(static_cast<useconds_t>(delay(rng)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    const int started = progress->started, done = progress->done;
    const auto file = ReadBytes(Prf("3"));
    const bool is_previous = file == Expected(done);
    const bool is_new = started != done && file == Expected(started);
    T_profile loaded;
    loaded.MyFile_name = "3";
    const bool loads = loaded.LoadMe() && (loaded.Player_Score == done || loaded.Player_Score == started);
    if ((!is_previous && !is_new) || !loads) {
      ++torn;
      ADD_FAILURE() << "kill " << round << ": the profile is neither save " << done << " nor save " << started;
    }
    if (started != done) ++mid_save;
    kept_previous += is_previous && started != done;
    took_new += is_new;
    // The next child goes on from what the file holds.
    progress->done = is_new ? started : done;
  }
  std::printf("%d torn profiles out of %d kills (%d inside a save: %d kept the previous save, %d the new one; "
              "kills spread over %ld us)\n",
              torn, kKills, mid_save, kept_previous, took_new, 3 * save_us);
  EXPECT_EQ(torn, 0);
  EXPECT_GT(mid_save, 0) << "no kill landed inside a save";
}

}  // namespace
