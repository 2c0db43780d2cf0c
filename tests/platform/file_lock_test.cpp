// The advisory file lock: one holder at a time, the holder's id for the one refused, and a lock
// that goes with its holder, also when the holder is killed.
#include "platform/file_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/child_process.h"
#include "support/test_paths.h"

namespace {

TEST(FileLock, OneHolderAtATimeAndTheRefusedOneLearnsItsId) {
  testsupport::TempDir dir;
  const std::string path = (dir / "night.lock").string();
  int holder = -1;
  std::string error;
  {
    auto first = platform::FileLock::TryAcquire(path, &holder, &error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(holder, 0);
    // A second open of the file is refused even in the same process, and told who holds it.
    EXPECT_FALSE(platform::FileLock::TryAcquire(path, &holder, &error));
    EXPECT_EQ(holder, getpid());
  }
  // The lock goes with its holder; the file stays and is taken again.
  EXPECT_TRUE(platform::FileLock::TryAcquire(path, &holder, &error)) << error;

  error.clear();
  EXPECT_FALSE(platform::FileLock::TryAcquire((dir / "no" / "such.lock").string(), &holder, &error));
  EXPECT_NE(error.find("such.lock"), std::string::npos) << error;
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST(FileLock, AKilledHoldersLockNeverBlocks) {
  testsupport::TempDir dir;
  const std::string path = (dir / "night.lock").string();
  std::atomic<bool> stop{false};
  platform::ChildOptions options;
  options.cancelRequested = [&stop] { return stop.load(); };
  // flock(1) holds the lock itself (-o: the command it waits for does not inherit it).
  std::thread holder([&] { platform::ChildProcess::Run({"flock", "-o", path, "sleep", "600"}, options); });
  // Wait until the other process holds the lock.
  bool held = false;
  for (int i = 0; i < 6000 && !held; ++i) {
    int pid = 0;
    std::string error;
    held = platform::FileLock::TryAcquire(path, &pid, &error) == nullptr && error.empty();
    if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  stop = true;  // the holder is killed (SIGKILL), with no chance to unlock
  holder.join();
  ASSERT_TRUE(held);
  std::string error;
  EXPECT_TRUE(platform::FileLock::TryAcquire(path, nullptr, &error)) << error;
}

}  // namespace
