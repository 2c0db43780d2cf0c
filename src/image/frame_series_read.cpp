// Reading the files of a series in parallel, one file per worker.
#include "image/frame_series_read.h"

#include <algorithm>
#include <atomic>
#include <optional>

#include "platform/dispatch.h"

// Hands out file indexes from one atomic counter to a limited number of pool tasks, then waits for
// them all, which also keeps the locals they capture by reference alive.
bool ReadFrameSeries(size_t count, int maxReaders, const std::function<bool(size_t index)>& read) {
  if (count == 0) return true;
  const size_t pool = static_cast<size_t>(std::max(platform::PoolThreadCount(), 1));
  const size_t readers = std::min({count, static_cast<size_t>(std::max(maxReaders, 1)), pool});
  const bool inlineEach = readers >= pool;
  std::atomic<size_t> next{0};
  std::atomic<bool> stopped{false};
  platform::DispatchGroup group;
  for (size_t r = 0; r < readers; ++r) {
    group.Async([&] {
      std::optional<platform::InlineParallelScope> scope;
      if (inlineEach) scope.emplace();
      while (!stopped.load(std::memory_order_relaxed)) {
        // The atomic increment gives each index to one task; a value past the end tells that task
        // to finish.
        const size_t i = next.fetch_add(1);
        if (i >= count) return;
        if (!read(i)) stopped = true;
      }
    });
  }
  group.Wait();
  return !stopped;
}
