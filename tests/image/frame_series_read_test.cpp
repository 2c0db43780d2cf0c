#include "image/frame_series_read.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/dispatch.h"
#include "platform/machine.h"

namespace {

// Every file is read once, and never more at a time than asked for or than the pool has threads.
TEST(FrameSeriesRead, ReadsEveryFileOnceWithinTheReaderLimit) {
  struct Case {
    size_t count;
    int maxReaders;
  };
  const int pool = platform::PoolThreadCount();
  for (const Case c : {Case{0, 8}, Case{1, 8}, Case{35, 8}, Case{35, 2}, Case{5, 1}, Case{9, 0}}) {
    std::vector<std::atomic<int>> reads(c.count);
    std::atomic<int> running{0}, most{0};
    const bool ok = ReadFrameSeries(c.count, c.maxReaders, [&](size_t i) {
      const int now = running.fetch_add(1) + 1;
      for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
      }
      std::this_thread::sleep_for(std::chrono::microseconds(300));
      reads[i].fetch_add(1);
      running.fetch_sub(1);
      return true;
    });
    EXPECT_TRUE(ok);
    for (size_t i = 0; i < c.count; ++i) ASSERT_EQ(reads[i].load(), 1) << c.count << " files, file " << i;
    EXPECT_LE(most.load(), std::max(1, std::min(c.maxReaders, pool))) << c.count << " files";
  }
}

// A failed read starts no further file; with one reader the files after it stay unread.
TEST(FrameSeriesRead, AFailedReadStopsTheSeries) {
  std::vector<size_t> order;
  EXPECT_FALSE(ReadFrameSeries(10, 1, [&](size_t i) {
    order.push_back(i);
    return i != 3;
  }));
  EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2, 3}));

  std::vector<std::atomic<int>> reads(200);
  EXPECT_FALSE(ReadFrameSeries(reads.size(), 8, [&](size_t i) {
    reads[i].fetch_add(1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    return i != 0;
  }));
  int read = 0;
  for (auto& r : reads) {
    ASSERT_LE(r.load(), 1);
    read += r.load();
  }
  EXPECT_LT(read, 200) << "files kept being started after the failure";
}

// With a file for every pool thread, the per-file work does not split again over the pool; with
// fewer files than threads it may.
TEST(FrameSeriesRead, EachFileStaysOnItsWorkerWhenEveryThreadHasOne) {
  const int pool = platform::PoolThreadCount();
  std::mutex mutex;
  std::vector<std::pair<size_t, size_t>> calls;
  bool otherThread = false;
  ReadFrameSeries(static_cast<size_t>(pool) * 3, pool, [&](size_t) {
    const std::thread::id worker = std::this_thread::get_id();
    platform::ParallelForOnCores(1000, 10, [&](size_t b, size_t e) {
      const std::lock_guard<std::mutex> lock(mutex);
      calls.emplace_back(b, e);
      if (std::this_thread::get_id() != worker) otherThread = true;
    });
    return true;
  });
  EXPECT_FALSE(otherThread);
  ASSERT_EQ(calls.size(), static_cast<size_t>(pool) * 3);
  for (const auto& call : calls) EXPECT_EQ(call, (std::pair<size_t, size_t>{0, 1000}));

  if (platform::ProcessorCount() < 2) GTEST_SKIP() << "one processor: never split";
  calls.clear();
  ReadFrameSeries(1, pool, [&](size_t) {
    platform::ParallelForOnCores(1000, 10, [&](size_t b, size_t e) {
      const std::lock_guard<std::mutex> lock(mutex);
      calls.emplace_back(b, e);
    });
    return true;
  });
  EXPECT_EQ(calls.size(), 100u) << "a lone file keeps its own split";
}

}  // namespace
